/*
 * Reads the input rows booked on the chosen croppings within a period and turns them into
 * printable report lines. The item reports share Postenbericht, which creates one line per chosen
 * item and lets the derived Zeile add each matching row to it. The working-hour report instead
 * makes one line per input row and groups them by worker or machine. Both run the same query and
 * the same field part check, and both stop at the first accepted row in the mode "TestUebergabe".
 * Errors are caught row by row, so a failing row does not end the run.
 */
#include "reports/operating/Betriebsberichte.h"

#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtssprache.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace fq {

namespace {

// The names are decoded as UTF-8 because some of them contain umlauts, such as MBFläche.
Zahl feld(Recordset& rs, const char* name) { return Zahlwert(Feldwert(rs, QString::fromUtf8(name))); }

// An absent factor makes the product absent instead of zero, and plus then leaves the sum as it
// is.
Zahl mal(const Zahl& a, const Zahl& b) { return a && b ? Zahl(*a * *b) : std::nullopt; }

// A share in percent of a figure.
Zahl prozent(const Zahl& wert, const Zahl& anteil) { return wert && anteil ? Zahl(*wert / 100 * *anteil) : std::nullopt; }

// One addition into a line's sum, stored again through the fixed-point type; an absent figure adds nothing.
void plus(Currency& summe, const Zahl& wert)
{
    if (wert)
        summe = Currency::fromDouble(summe.toDouble() + *wert);
}

// The item's number, a blank and its name.
QString postenname(const Stammzeilen::Zeile& posten, const QString& namensfeld)
{
    return Textwert(Stammzeilen::wert(posten, QStringLiteral("nummer"))) + QLatin1Char(' ')
           + Textwert(Stammzeilen::wert(posten, namensfeld));
}

// A missing part number is treated as part 0, which also keeps null and empty values away from
// CInt.
std::int16_t teil(const Variant& v) { return v.isNull() || v.isEmpty() ? std::int16_t(0) : CInt(v); }

// Without a selection function each row passes. With one, a row that names no field is rejected
// before CLng could meet a null.
bool aufGewaehltemTeil(const Betriebsauswahl& a, Recordset& rs)
{
    if (!a.schlagGewaehlt)
        return true;
    const Variant feldstueck = Feldwert(rs, QStringLiteral("MFeldstück"));
    return !feldstueck.isNull() && a.schlagGewaehlt(CLng(feldstueck), teil(Feldwert(rs, QStringLiteral("MTeil"))));
}

} // namespace

// --- the lines ----------------------------------------------------------------------------------------------

ErtragsZeile ErtragsZeile::Muster()
{
    const Currency zehn = Currency::fromDouble(10);
    return {QStringLiteral("Bezeichnung"), zehn, zehn, zehn, zehn, zehn};
}

void ErtragsZeile::werte(Zeilenschreiber& s) const
{
    s.text("Datenzeile.Bezeichnung", Bezeichnung);
    s.zahl("Datenzeile.Betrag", Betrag.toDouble());
    s.zahl("Datenzeile.kg", kg.toDouble());
    s.zahl("Datenzeile.EntzugKgN", EntzugKgN.toDouble());
    s.zahl("Datenzeile.EntzugKgP2O5", EntzugKgP2O5.toDouble());
    s.zahl("Datenzeile.EntzugKgK2O", EntzugKgK2O.toDouble());
    // The price is not kept in the line but worked out from its two totals at the moment of
    // writing, so it covers all the rows added until then.
    s.zahl("Datenzeile.Preis", Mittelpreis(Betrag, kg));
}

BetriebsmittelZeile BetriebsmittelZeile::Muster()
{
    const Currency zehn = Currency::fromDouble(10);
    return {QStringLiteral("Bezeichnung"), zehn, zehn, zehn, zehn, zehn, zehn, zehn, zehn, QStringLiteral("kg"), zehn};
}

void BetriebsmittelZeile::werte(Zeilenschreiber& s) const
{
    s.text("Datenzeile.Bezeichnung", Bezeichnung);
    s.zahl("Datenzeile.Betrag", Betrag.toDouble());
    s.zahl("Datenzeile.kg", kg.toDouble());
    s.zahl("Datenzeile.NAbLager", NAbLager.toDouble());
    s.zahl("Datenzeile.NFeldf", NFeldf.toDouble());
    s.zahl("Datenzeile.NOepul", NOepul.toDouble());
    s.zahl("Datenzeile.NCC", NCC.toDouble());
    s.zahl("Datenzeile.P2O5", P2O5.toDouble());
    s.zahl("Datenzeile.K2O", K2O.toDouble());
    s.zahl("Datenzeile.Preis", Mittelpreis(Betrag, kg));
    // Once units differ, Menge has added up unlike things: 200 of one unit and 5 of another give
    // 205, which measures nothing. The line then shows its kilogram total, with "kg" as the unit
    // and the price per kilogram, so the three figures still belong together.
    const Currency menge = einheitenGemischt ? kg : Menge;
    s.zahl("Datenzeile.Menge", menge.toDouble());
    s.text("Datenzeile.Einheit", einheitenGemischt ? QStringLiteral("kg") : Einheit);
    s.zahl("Datenzeile.PreisProEinheit", Mittelpreis(Betrag, menge));
}

EinsatzstundenZeile EinsatzstundenZeile::Muster()
{
    EinsatzstundenZeile z;
    // Datum is a text field, so the sample carries today's date as eight digits: year, month, day.
    z.Datum = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    z.Taetigkeit = QStringLiteral("Stoppelsturz");
    z.SchlagNr = 5;
    z.SchlagBezeichnung = QStringLiteral("Schlag");
    z.Teil = 1;
    z.AK_MaschineBezeichnung = QStringLiteral("AK/Maschine");
    z.Stunden = Currency::fromDouble(10);
    z.BetragProStunde = Currency::fromDouble(20);
    // Kept in step with the two figures above: 10 hours at 20 make 200, the same product that the
    // report's Zeile forms for real rows.
    z.Betrag = Currency::fromDouble(200);
    return z;
}

void EinsatzstundenZeile::werte(Zeilenschreiber& s) const
{
    s.text("Datenzeile.Datum", Datum);
    s.text("Datenzeile.Taetigkeit", Taetigkeit);
    s.zahl("Datenzeile.SchlagNr", SchlagNr);
    s.text("Datenzeile.SchlagBezeichnung", SchlagBezeichnung);
    s.zahl("Datenzeile.Teil", Teil);
    s.text("Datenzeile.AK_MaschineBezeichnung", AK_MaschineBezeichnung);
    s.zahl("Datenzeile.Stunden", Stunden.toDouble());
    s.zahl("Datenzeile.BetragProStunde", BetragProStunde.toDouble());
    s.zahl("Datenzeile.Betrag", Betrag.toDouble());
}

// --- the input lines ----------------------------------------------------------------------------------------

bool EingabezeilenOeffnen(DataSource& quelle, const Betriebsauswahl& a)
{
    OeffnenOptionen o;
    // Values are bound by position. Those for the cropping condition come first because its text
    // stands in the subquery, ahead of the two date marks; moving a condition in the statement
    // means moving its values here as well.
    o.werte = a.anbau.werte;
    o.werte << Variant(a.datumVon) << Variant(a.datumBis);
    // The columns of the measure get names with a leading M, which keeps them apart from equally
    // named ones in E.*. Both date limits are inclusive, and the inner join drops measures without
    // an input row. E.Lnummer comes last in the sort so that rows of the same date, kind and field
    // have a fixed order.
    return DatenOeffnen(
        a.gruppe.detailtabelle, quelle,
        QStringLiteral("Select E.*, M.datum as MDatum, M.Maßnahmenartbezeichnung as MArt, M.feldstück as MFeldstück, "
                       "M.feldstücknummer as MFeldNr, M.feldstückbezeichnung as MFeldName, M.Teil as MTeil, "
                       "M.BFläche as MBFläche from Maßnahmen as M inner join ")
            + a.gruppe.detailtabelle
            + QStringLiteral(" as E on E.Maßnahme = M.Lnummer where M.Anbau in (SELECT Lnummer FROM Anbau where ")
            + a.anbau.text
            + QStringLiteral(") and M.Datum >= ? and M.Datum <= ? order by M.Datum, M.Maßnahmenartbezeichnung, "
                             "M.feldstückbezeichnung, E.Lnummer"),
        o);
}

// --- the item reports ---------------------------------------------------------------------------------------

Postenbericht::Postenbericht(Form& fenster, const QString& fehlertext, std::function<void()> keineDatenMelden)
    : m_app(fenster.app()),
      m_fehlertext(fehlertext),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_eingabe(&fenster, QStringLiteral("datPostenEingabe")),
      m_stammquelle(&fenster, QStringLiteral("datPostenStamm"))
{
}

void Postenbericht::melden(const RuntimeError& fehler)
{
    // Errors are reported until FehlerMelden returns false; after that the rest of the run stays
    // silent. DatenAufbereiten clears the flag for the next run.
    if (!m_gemeldet)
        m_gemeldet = !FehlerMelden(m_app, m_fehlertext, fehler, Fehlermodus::Teilung);
}

std::optional<Stammzeilen::Einheit> Postenbericht::einheit(Recordset& eingabe)
{
    // The lookup has its own data source because m_eingabe is still being walked when Zeile asks
    // for a unit.
    return m_stamm.einheit(Feldwert(eingabe, QStringLiteral("einheit")), m_stammquelle);
}

// Works in two passes: first the chosen items get their numbered, named lines, then the input rows
// are read once and added to the line of their item. The derived report takes part through
// anlegen, benennen, Zeile and DatenUebergabe.
void Postenbericht::DatenAufbereiten(const QString& modus, const Betriebsauswahl& auswahl, std::int16_t& keineDaten)
{
    const bool test = modus == QLatin1String("TestUebergabe");
    m_auswahl = auswahl;
    m_stamm.neuerLauf();
    m_gemeldet = false;
    ZeilenNummer = 0;
    anlegen(std::int32_t(auswahl.posten.size()));

    // Every chosen item has its line in list order, named after its item row.
    QHash<std::int32_t, std::int32_t> zeileVon;
    bool benannt = false;
    for (std::int32_t i = 1; i <= std::int32_t(auswahl.posten.size()); ++i) {
        const std::int32_t schluessel = auswahl.posten[size_t(i - 1)];
        m_app.DoEvents();
        try {
            if (const Stammzeilen::Zeile* p = m_stamm.zeile(auswahl.gruppe.stammtabelle, Variant(schluessel), m_stammquelle)) {
                benennen(i, postenname(*p, auswahl.gruppe.namensfeld));
                zeileVon.insert(schluessel, i);
                benannt = true;
            }
        } catch (const RuntimeError& e) {
            melden(e);
        }
    }

    bool gefunden = false;
    try {
        // If not one item could be named, no row could find a line, so the query is not run and
        // the no-data message follows.
        if (benannt && EingabezeilenOeffnen(m_eingabe, auswahl)) {
            Recordset& rs = m_eingabe.recordset();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                try {
                    // The part check comes before gefunden is set, while the item is looked up
                    // after it. The no-data message therefore appears only if no row passed the
                    // part check, not when the rows merely belong to other items.
                    if (!aufGewaehltemTeil(auswahl, rs))
                        continue;
                    gefunden = true;
                    // One accepted row is enough to show that there is data, so the test run hands
                    // over at once and skips the sums. If no row is accepted, it goes on to the
                    // normal end below.
                    if (test) {
                        DatenUebergabe(1);
                        return;
                    }
                    const Variant posten = Feldwert(rs, auswahl.gruppe.verweis);
                    // Null and empty references go straight to the end iterator, because CLng must
                    // not be given them.
                    const auto it = posten.isNull() || posten.isEmpty() ? zeileVon.end() : zeileVon.find(CLng(posten));
                    if (it == zeileVon.end())
                        continue;
                    // Zeile takes its target line from this member, so it has to be set before the
                    // call.
                    ZeilenNummer = *it;
                    Zeile(rs);
                } catch (const RuntimeError& e) {
                    melden(e);
                }
            }
        }
    } catch (const RuntimeError& e) {
        melden(e);
    }
    // Reached after caught errors too, so the sums gathered up to then are still handed over.
    // keineDaten is changed only when nothing was found.
    DatenUebergabe(2);
    if (!gefunden) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
}

Ertragsbericht::Ertragsbericht(Form& fenster, std::function<void()> keineDatenMelden)
    : Postenbericht(fenster, QStringLiteral("Auswertung Betriebserträge"), std::move(keineDatenMelden)),
      ErtragsZeilen(fenster.app())
{
    // The function reads art when it is called, not when it is stored, so the window can set
    // another kind before each run. It captures this, which ties it to this one report object.
    ErtragsZeilen.variablen = [this](Zeilenschreiber& s) {
        s.zahl("SummeZeilen", ErtragsZeilen.ZeilenAnzahl());
        s.wahr("AnzeigeEntzug", art == Art::Erntegut || art == Art::Ernterueckstand);
    };
}

void Ertragsbericht::Zeile(Recordset& e)
{
    ErtragsZeile& z = ErtragsZeilen(1, ZeilenNummer);
    const std::optional<Stammzeilen::Einheit> u = einheit(e);
    // A row without a known unit leaves before the first addition, so weight, amount and nutrients
    // skip it together.
    if (!u)
        return;
    const Zahl bflaeche = feld(e, "MBFläche");
    const Mengen m = MengenBerechnen(MengenLesen(e, bflaeche, u->faktor));
    // A payment counts in its own unit.
    plus(z.kg, art == Art::Ausgleichszahlung ? m.mengeProSchlag : m.kgProSchlag);
    plus(z.Betrag, m.betragProSchlag);
    // Example: 6000 kg with a recorded figure of 2 add 6000 / 100 * 2 = 120 kg. Payments reach
    // neither branch, which fits AnzeigeEntzug being off for them.
    if (art == Art::Erntegut) {
        // The withdrawal is recorded per 100 kg of the harvest.
        plus(z.EntzugKgN, prozent(m.kgProSchlag, feld(e, "GesamtentzugN")));
        plus(z.EntzugKgP2O5, prozent(m.kgProSchlag, feld(e, "GesamtentzugP")));
        plus(z.EntzugKgK2O, prozent(m.kgProSchlag, feld(e, "GesamtentzugK")));
    } else if (art == Art::Ernterueckstand) {
        // A residue left on the field returns its nutrients per hectare of the treated area, however it was entered.
        const Zahl abtransportiert = feld(e, "Abtransportiert");
        // An absent entry does not count as left on the field; the figure must be there and be 0.
        // With 20 per hectare on 3 hectares, 60 is then added.
        if (abtransportiert && *abtransportiert == 0) {
            plus(z.EntzugKgN, mal(feld(e, "RücklieferungN"), bflaeche));
            plus(z.EntzugKgP2O5, mal(feld(e, "RücklieferungP"), bflaeche));
            plus(z.EntzugKgK2O, mal(feld(e, "RücklieferungK"), bflaeche));
        }
    }
}

Betriebsmittelbericht::Betriebsmittelbericht(Form& fenster, std::function<void()> keineDatenMelden)
    : Postenbericht(fenster, QStringLiteral("Auswertung Betriebsmittel"), std::move(keineDatenMelden)),
      BetriebsmittelZeilen(fenster.app())
{
    BetriebsmittelZeilen.variablen = [this](Zeilenschreiber& s) { s.zahl("SummeZeilen", BetriebsmittelZeilen.ZeilenAnzahl()); };
}

void Betriebsmittelbericht::Zeile(Recordset& e)
{
    BetriebsmittelZeile& z = BetriebsmittelZeilen(1, ZeilenNummer);
    const std::optional<Stammzeilen::Einheit> u = einheit(e);
    if (!u)
        return;
    const Mengen m = MengenBerechnen(MengenLesen(e, feld(e, "MBFläche"), u->faktor));
    plus(z.kg, m.kgProSchlag);
    plus(z.Betrag, m.betragProSchlag);
    // The first row sets the line's unit and later rows are compared with it. mengeGezaehlt marks
    // that a row has been counted, so a unit with an empty short name still counts as set. The
    // mixed flag is not taken back when a matching unit follows, and werte then switches to
    // kilograms.
    if (!z.mengeGezaehlt)
        z.Einheit = BerichtsEinheit(u->kurz);
    else if (BerichtsEinheit(u->kurz) != z.Einheit)
        z.einheitenGemischt = true;
    z.mengeGezaehlt = true;
    plus(z.Menge, m.mengeProSchlag);
    // Weight, amount and quantity are complete here; the nutrients are added for fertilisers
    // alone.
    if (!duenger)
        return;
    // The nitrogen as stored, then effective in the field by the line's factor, and of that what the programme
    // and Cross Compliance rules count.
    const Zahl n = prozent(m.kgProSchlag, feld(e, "N"));
    // The percentages build on each other. With 1000 kg and N at 10, n is 100; a first factor of
    // 50 makes feldwirksam 50. A factor of 80 in FaktorJÖPUL2007 then counts 40, and FaktorCC
    // again starts from the 50, not from the 40. An absent factor leaves out just the sums that
    // depend on it.
    const Zahl feldwirksam = prozent(n, feld(e, "FaktorAÖPUL2007"));
    plus(z.NAbLager, n);
    plus(z.NFeldf, feldwirksam);
    plus(z.NOepul, prozent(feldwirksam, feld(e, "FaktorJÖPUL2007")));
    plus(z.NCC, prozent(feldwirksam, feld(e, "FaktorCC")));
    plus(z.P2O5, prozent(m.kgProSchlag, feld(e, "p")));
    plus(z.K2O, prozent(m.kgProSchlag, feld(e, "k")));
}

// --- the working-hour report --------------------------------------------------------------------------------

Einsatzstundenbericht::Einsatzstundenbericht(Form& fenster, std::function<void()> keineDatenMelden)
    : Auswertungszeilen(fenster.app()),
      m_app(fenster.app()),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_eingabe(&fenster, QStringLiteral("datStundenEingabe")),
      m_stammquelle(&fenster, QStringLiteral("datStundenStamm"))
{
    Auswertungszeilen.ueberlaufMelden = true;
}

// Builds a finished line from one input row. A missing field number or part becomes 0, and the
// name comes from the caller, which has already looked it up.
EinsatzstundenZeile Einsatzstundenbericht::Zeile(Recordset& e, const QString& name)
{
    EinsatzstundenZeile z;
    z.Datum = Textwert(Feldwert(e, QStringLiteral("MDatum")));
    z.Taetigkeit = Textwert(Feldwert(e, QStringLiteral("MArt")));
    z.SchlagNr = feld(e, "MFeldNr").value_or(0);
    z.SchlagBezeichnung = Textwert(Feldwert(e, QStringLiteral("MFeldName")));
    z.Teil = feld(e, "MTeil").value_or(0);
    z.AK_MaschineBezeichnung = name;
    // Hours entered per hectare count on the treated area.
    const Eingabewerte w = StundenLesen(e, feld(e, "MBFläche"));
    Speichern(z.Stunden, MengenBerechnen(w).mengeProSchlag);
    Speichern(z.BetragProStunde, w.preis);
    // Multiplies the hours and the rate as stored in the fixed-point fields, so the amount agrees
    // with the two figures beside it: 2.5 hours at 12 give 30. Both fields must be filled first.
    z.Betrag = Currency::fromDouble(z.Stunden.toDouble() * z.BetragProStunde.toDouble());
    return z;
}

void Einsatzstundenbericht::DatenAufbereiten(const QString& modus, const Betriebsauswahl& auswahl,
                                             std::int16_t& keineDaten)
{
    const bool test = modus == QLatin1String("TestUebergabe");
    const QString fehlertext = QStringLiteral("Auswertung Einsatzstunden");
    bool gemeldet = false;
    // Works like Postenbericht::melden, with a local flag that starts afresh in each run.
    const auto melden = [&](const RuntimeError& e) {
        if (!gemeldet)
            gemeldet = !FehlerMelden(m_app, fehlertext, e, Fehlermodus::Teilung);
    };
    m_stamm.neuerLauf();
    // The number of lines depends on the rows found, so the report starts empty and grows by
    // anfuegen.
    Auswertungszeilen.anlegen(0);

    // The names of the chosen workers or machines that still have their row.
    QHash<std::int32_t, QString> namen;
    // The map gives the printed name and also acts as the filter for the rows below: a chosen key
    // whose row is gone is not entered, so its hours are left out.
    for (const std::int32_t schluessel : auswahl.posten) {
        try {
            if (const Stammzeilen::Zeile* p = m_stamm.zeile(auswahl.gruppe.stammtabelle, Variant(schluessel), m_stammquelle))
                namen.insert(schluessel, Trim(Textwert(Stammzeilen::wert(*p, auswahl.gruppe.namensfeld))));
        } catch (const RuntimeError& e) {
            melden(e);
        }
    }

    // The lines of each chosen entry, in the query's order.
    QHash<std::int32_t, std::vector<EinsatzstundenZeile>> zeilen;
    bool gefunden = false;
    try {
        if (!namen.isEmpty() && EingabezeilenOeffnen(m_eingabe, auswahl)) {
            Recordset& rs = m_eingabe.recordset();
            for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
                try {
                    if (!aufGewaehltemTeil(auswahl, rs))
                        continue;
                    gefunden = true;
                    if (test) {
                        // The report has no lines yet, so the test run adds an empty one before
                        // handing over.
                        Auswertungszeilen.anfuegen();
                        Auswertungszeilen.DatenUebergabe(1);
                        return;
                    }
                    const Variant wer = Feldwert(rs, auswahl.gruppe.verweis);
                    const auto name = wer.isNull() || wer.isEmpty() ? namen.end() : namen.find(CLng(wer));
                    if (name != namen.end())
                        zeilen[CLng(wer)].push_back(Zeile(rs, *name));
                } catch (const RuntimeError& e) {
                    melden(e);
                }
            }
        }
    } catch (const RuntimeError& e) {
        melden(e);
    }
    // The query delivers the rows by date across all keys; here they are put into list order,
    // keeping the date order within each key. If rows arrive for 3, 7, 3 and the list holds 7
    // before 3, the line of 7 is printed first, then both lines of 3. A key without rows yields an
    // empty vector and adds nothing.
    for (const std::int32_t schluessel : auswahl.posten) {
        m_app.DoEvents();
        for (const EinsatzstundenZeile& z : zeilen.value(schluessel))
            Auswertungszeilen(1, Auswertungszeilen.anfuegen()) = z;
        // A key chosen twice prints its lines once.
        zeilen.remove(schluessel);
    }
    Auswertungszeilen.DatenUebergabe(2);
    if (!gefunden) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
}

} // namespace fq

/*
 * Evaluates the chosen cropping records group by group: DatenAufbereiten stores the selection and
 * starts either the walk by field or the walk by crop or variety. Both walks open their records
 * through anbauOeffnen, fill the header in puffer, feed the measures to m_zeilen and then have the
 * group printed. All these steps share puffer, so its Variablen must run before a group's first
 * measure. DatenSchreiben finally reads header and line back from puffer and defines each value in
 * the print job by name.
 */
#include "reports/margin/Deckungsbeitragsbericht.h"

#include "data/Datenzugriff.h"
#include "data/Stammnamen.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/report/ReportStatus.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtssprache.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Mengenberechnung.h"

namespace fq {

namespace {

const QString Fehlertext = QStringLiteral("Auswertung Deckungsbeitrag");

// Hands every value of one line to `definieren` (name, kind 1 number, 3 Boolean or 4 text, number, text), in the
// projects' order.
using Definierer = std::function<void(const QString& name, int art, double zahl, const QString& text)>;

// The one list of names serves both the printed values and DeckungsbeitragNamen, so a field added,
// renamed or moved here changes both at once and must match the report projects.
void werteDurchgehen(const DBKopfsatz& k, const DBZeile& z, bool seitenwechsel, const Definierer& d)
{
    // The names contain umlauts, as in "Fläche", and are therefore decoded as UTF-8.
    const auto t = [&](const char* name, const QString& wert) { d(QString::fromUtf8(name), 4, 0, wert); };
    const auto n = [&](const char* name, double wert) { d(QString::fromUtf8(name), 1, wert, QString()); };
    const auto c = [&](const char* name, Currency wert) { n(name, wert.toDouble()); };
    // True travels as -1 and false as 0, in the number argument; DatenSchreiben narrows it to 16
    // bits for kind 3.
    const auto b = [&](const char* name, bool wert) { d(QString::fromUtf8(name), 3, wert ? -1 : 0, QString()); };
    t("FeldstückNummer", k.FeldstueckNummer);
    t("FeldstückBezeichnung", k.FeldstueckBezeichnung);
    n("KulturNummer", k.KulturNummer);
    t("KulturBezeichnung", k.KulturBezeichnung);
    n("SorteNummer", k.SorteNummer);
    t("SorteBezeichnung", k.SorteBezeichnung);
    n("VorfruchtKulturNummer", k.VorfruchtKulturNummer);
    t("VorfruchtKulturBezeichnung", k.VorfruchtKulturBezeichnung);
    n("VorfruchtSorteNummer", k.VorfruchtSorteNummer);
    t("VorfruchtSorteBezeichnung", k.VorfruchtSorteBezeichnung);
    t("Erntejahr", k.Erntejahr);
    c("TeilFlaeche", k.TeilFlaeche);
    c("GesamtFlaeche", k.GesamtFlaeche);
    n("Teil", k.Teil);
    t("Bezeichnung1", z.Bezeichnung1);
    t("Bezeichnung2", z.Bezeichnung2);
    t("Bezeichnung3", z.Bezeichnung3);
    t("Bezeichnung4", z.Bezeichnung4);
    t("Bezeichnung5", z.Bezeichnung5);
    t("StatusAusgabeDatenblock1", z.StatusAusgabeDatenblock1);
    t("StatusAusgabeDatenblock2", z.StatusAusgabeDatenblock2);
    t("StatusAusgabeDatenblock3", z.StatusAusgabeDatenblock3);
    t("StatusAusgabeDatenblock4", z.StatusAusgabeDatenblock4);
    t("StatusAusgabeDatenblock5", z.StatusAusgabeDatenblock5);
    t("Einheit", z.Einheit);
    n("AnzahlBelege", z.AnzahlBelege);
    c("BetragProHa", z.BetragProHa);
    c("BetragProSchlag", z.BetragProSchlag);
    c("MengeEinheitProHa", z.MengeEinheitProHa);
    c("MengeEinheitProSchlag", z.MengeEinheitProSchlag);
    c("PreisProEinheit", z.PreisProEinheit);
    c("TM", z.TM);
    c("Fläche", z.Flaeche);
    c("BetragProAKH", z.BetragProAKH);
    c("BetragProKgErntegut", z.BetragProKgErntegut);
    c("KostenProHaInKgErntegut", z.KostenProHaInKgErntegut);
    c("KostenProKgTM", z.KostenProKgTM);
    c("KostenProMjMe", z.KostenProMjMe);
    c("KostenProMjNel", z.KostenProMjNel);
    b("FelderAusblenden", z.FelderAusblenden != 0);
    // The page break is not part of the stored line; it comes from the caller for each printed
    // line.
    b("SeitenWechsel", seitenwechsel);
}

bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

QString text(Recordset& rs, const char* name)
{
    const Variant v = Feldwert(rs, QString::fromUtf8(name));
    return leer(v) ? QString() : CStr(v);
}

// A missing value becomes 0, which the callers treat as a normal case: part 0, for example, adds
// no "/0" to the field number.
std::int32_t ganz(Recordset& rs, const char* name)
{
    const Variant v = Feldwert(rs, QString::fromUtf8(name));
    return leer(v) ? 0 : CLng(v);
}

Currency flaeche(Recordset& rs)
{
    const Variant v = Feldwert(rs, QStringLiteral("teilfläche"));
    return leer(v) ? Currency{} : CCur(v);
}

} // namespace

QStringList DeckungsbeitragNamen()
{
    QStringList namen;
    // A blank header and line are enough here, since only the names are collected and the values
    // are dropped.
    werteDurchgehen(DBKopfsatz{}, DBZeile{}, false,
                    [&](const QString& name, int, double, const QString&) { namen << name; });
    return namen;
}

// m_zeilen receives m_eingabe, m_stamm and puffer, so it has to stay declared after them in the
// class; members are built in declaration order, whatever the order written here.
Deckungsbeitragsbericht::Deckungsbeitragsbericht(Form& fenster, std::function<void()> keineDatenMelden)
    : m_app(fenster.app()),
      m_keineDatenMelden(std::move(keineDatenMelden)),
      m_anbau(&fenster, QStringLiteral("datDeckungsbeitragAnbau")),
      m_vorfrucht(&fenster, QStringLiteral("datDeckungsbeitragVorfrucht")),
      m_massnahmen(&fenster, QStringLiteral("datDeckungsbeitragMassnahmen")),
      m_eingabe(&fenster, QStringLiteral("datDeckungsbeitragEingabe")),
      m_stamm(&fenster, QStringLiteral("datDeckungsbeitragStamm")),
      m_einstellungen(&fenster, QStringLiteral("datDeckungsbeitragEinstellungen")),
      m_zeilen(m_app, m_eingabe, m_stamm, puffer, Fehlertext)
{
}

void Deckungsbeitragsbericht::DatenSchreiben(int prozentWert, int block, int zeile, bool seitenwechsel)
{
    LLFortschritt(m_app, std::int16_t(prozentWert));
    // DBZeilen raises a subscript error for a line that does not exist, before any value of it is
    // defined.
    werteDurchgehen(puffer.DBKopf, puffer.DBZeilen(block, zeile), seitenwechsel,
                    [&](const QString& name, int art, double zahl, const QString& text) {
                        if (art == 4)
                            LLWertDefinieren(m_app, 4, true, name, 0, 0, text);
                        else if (art == 3)
                            LLWertDefinieren(m_app, 3, true, name, 0, std::int16_t(zahl));
                        else
                            LLWertDefinieren(m_app, 1, true, name, zahl);
                    });
    // Comes after all definitions, because the record is printed with the values defined up to
    // this point.
    LLDatensatzDrucken(m_app);
}

// Overwrites the whole header with fixed sample values, so that what the designer shows does not
// depend on the record that happened to pass; only the year is supplied.
void Deckungsbeitragsbericht::musterkopf(int jahr)
{
    DBKopfsatz& k = puffer.DBKopf;
    k.Erntejahr = QString::number(jahr);
    k.FeldstueckNummer = QStringLiteral("1");
    k.FeldstueckBezeichnung = QStringLiteral("Schlag");
    k.Teil = 0;
    k.KulturNummer = k.SorteNummer = k.VorfruchtKulturNummer = k.VorfruchtSorteNummer = 1;
    k.KulturBezeichnung = k.VorfruchtKulturBezeichnung = QStringLiteral("Kultur");
    k.SorteBezeichnung = k.VorfruchtSorteBezeichnung = QStringLiteral("Sorte");
    k.GesamtFlaeche = Currency::fromDouble(10);
    k.TeilFlaeche = Currency::fromDouble(5);
}

// The previous crop of a field's header: the main crop of the actual plan on the same field and part one harvest
// year earlier.
void Deckungsbeitragsbericht::vorfrucht(Recordset& anbau)
{
    DBKopfsatz& k = puffer.DBKopf;
    // The "none" values are set first, so that both early returns below leave a complete header
    // and not the previous crop of the field printed before.
    k.VorfruchtKulturNummer = k.VorfruchtSorteNummer = 0;
    k.VorfruchtKulturBezeichnung = m_keineKultur;
    k.VorfruchtSorteBezeichnung = m_keineSorte;
    const Variant jahr = Feldwert(anbau, QStringLiteral("Jahr"));
    if (leer(jahr))
        return;
    OeffnenOptionen o;
    // The order must match the three placeholders. A record of field piece 12, part 0, year 2024
    // binds 12, 0 and 2023.
    o.werte = {Variant(ganz(anbau, "feldstück")), Variant(ganz(anbau, "Teil")), Variant(CLng(jahr) - 1)};
    if (!DatenOeffnen(QStringLiteral("Anbau"), m_vorfrucht,
                      QStringLiteral("Select * from Anbau where Feldstück = ? and Teil = ? and Jahr = ? "
                                     "and Variante = 0 and Frucht = 1"),
                      o))
        return;
    Recordset& v = m_vorfrucht.recordset();
    k.VorfruchtKulturNummer = ganz(v, "kulturnummer");
    k.VorfruchtKulturBezeichnung = text(v, "kulturbezeichnung");
    k.VorfruchtSorteNummer = ganz(v, "Sortenummer");
    k.VorfruchtSorteBezeichnung = text(v, "SorteBezeichnung");
}

// The header of a group by field; false when the record does not pass the field list.
bool Deckungsbeitragsbericht::gruppeBeginnen(Recordset& anbau, bool nachFeld)
{
    // Without a callback every record passes. A missing part is checked as part 0.
    const bool gewaehlt = !m_auswahl.schlagGewaehlt
                          || m_auswahl.schlagGewaehlt(ganz(anbau, "feldstück"), std::int16_t(ganz(anbau, "Teil")));
    // For crop and variety groups only the verdict is wanted, as nachGruppen fills the header
    // itself. A refused record returns here before the buffer is touched.
    if (!nachFeld || !gewaehlt)
        return gewaehlt;
    // Clears the figures and lines of the group before; without it the measures of this record
    // would be added to them.
    puffer.Variablen(anbau);
    DBKopfsatz& k = puffer.DBKopf;
    k.Erntejahr = text(anbau, "Jahr");
    k.FeldstueckNummer = text(anbau, "feldstücknummer");
    k.FeldstueckBezeichnung = text(anbau, "feldstückbezeichnung");
    k.Teil = ganz(anbau, "Teil");
    k.KulturNummer = ganz(anbau, "kulturnummer");
    k.KulturBezeichnung = text(anbau, "kulturbezeichnung");
    k.SorteNummer = ganz(anbau, "Sortenummer");
    k.SorteBezeichnung = text(anbau, "SorteBezeichnung");
    // The total area is used by the crop and variety groups; a single cropping record carries its
    // own area in TeilFlaeche.
    k.GesamtFlaeche = Currency{};
    k.TeilFlaeche = flaeche(anbau);
    vorfrucht(anbau);
    return true;
}

// The measures of a cropping record in the period into the current group; in the sample pass only the sample is
// handed over (true: the pass ends).
bool Deckungsbeitragsbericht::massnahmen(Recordset& anbau, bool test)
{
    OeffnenOptionen o;
    // The dates are compared in the "yyyymmdd" form, where the order of the text is the order of
    // the days; both ends belong to the period.
    o.werte = {Feldwert(anbau, QStringLiteral("lnummer")), Variant(m_auswahl.datumVon), Variant(m_auswahl.datumBis)};
    const bool gefunden = DatenOeffnen(QStringLiteral("Maßnahmen"), m_massnahmen,
                                       QStringLiteral("Select * from Maßnahmen where Anbau = ? and Datum >= ? and "
                                                      "Datum <= ? order by Maßnahmenartbezeichnung"),
                                       o);
    // The sample replaces the header just built from the record. Returning true makes either walk
    // stop, so at most one sample is handed over per run.
    if (test) {
        musterkopf(m_auswahl.musterjahr);
        DatenUebergabe(1);
        return true;
    }
    // A record without measures is no error: it adds no lines, and the walk goes on as usual.
    if (gefunden)
        for (Recordset& m = m_massnahmen.recordset(); !m.IsEOF(); m.MoveNext())
            m_zeilen.Zeile(m);
    return false;
}

// Crop or variety grouping: the record's year and field into the header's year and field lists.
void Deckungsbeitragsbericht::listenschritt(Recordset& anbau)
{
    // With the word "Erntejahr" untranslated, field 5 and field 7 part 2 in 2023 followed by field
    // 5 in 2024 give the years "2023, 2024" and the fields " Erntejahr 2023: 5, 7/2 | Erntejahr
    // 2024: 5". The records must arrive sorted by year, because a field is added only to the
    // section begun last.
    const QString jahr = text(anbau, "Jahr");
    const std::int32_t teil = ganz(anbau, "Teil");
    const QString feld = text(anbau, "feldstücknummer") + (teil > 0 ? QLatin1Char('/') + QString::number(teil) : QString());
    if (!m_jahre.split(QStringLiteral(", ")).contains(jahr)) {
        if (!m_jahre.isEmpty())
            m_jahre += QStringLiteral(", ");
        m_jahre += jahr;
        m_felder += (m_felder.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" | ")) + BerichtsWort(QStringLiteral("Erntejahr"))
                    + u' ' + jahr + QStringLiteral(": ") + feld;
        // Points just behind the last ": ", where the first field of the new year stands. For "
        // Erntejahr 2023: 5" the colon is at 15, so the section begins at 17.
        m_jahresbeginn = int(m_felder.lastIndexOf(QStringLiteral(": "))) + 2;
    } else {
        // A field is named once per year: the entries of the year's section are compared whole, so that field 5
        // is not taken for field 51.
        if (!m_felder.mid(m_jahresbeginn).split(QStringLiteral(", ")).contains(feld))
            m_felder += QStringLiteral(", ") + feld;
    }
    DBKopfsatz& k = puffer.DBKopf;
    k.Erntejahr = m_jahre;
    k.FeldstueckNummer = m_felder;
    // The total is the sum reached so far, so after the group's last record it is complete;
    // TeilFlaeche simply keeps the area of the latest record.
    k.GesamtFlaeche = Currency::fromDouble(puffer.Flaeche);
    k.TeilFlaeche = flaeche(anbau);
}

std::optional<bool> Deckungsbeitragsbericht::anbauOeffnen(const QString& bedingung, const QList<Variant>& werte,
                                                          const QString& ordnung, std::int16_t& keineDaten)
{
    // The filter's condition must not be empty, since it follows "where" directly and `bedingung`
    // begins with " and ". The values are joined in the same order as the texts, so a group's key
    // fills the last placeholder.
    const QString auswahl = m_auswahl.anbau.text + bedingung;
    const QList<Variant> auswahlwerte = m_auswahl.anbau.werte + werte;
    bool gefunden = false;
    try {
        OeffnenOptionen o;
        o.werte = auswahlwerte;
        o.letzteZeile = true;
        gefunden = DatenOeffnen(QStringLiteral("Anbau"), m_anbau, QStringLiteral("SELECT * FROM Anbau where ") + auswahl + ordnung, o);
    } catch (const RuntimeError& e) {
        // A refused query ends the run: nothing of an earlier one may be printed.
        m_anbau.release();
        FehlerMelden(m_app, Fehlertext, e, Fehlermodus::Teilung);
        // Set here because the walks return false after a refused query, and DatenAufbereiten then
        // neither reports missing data nor sets the flag.
        keineDaten = 1;
        return std::nullopt;
    }
    // The input lines of every measure of these records in the period, one query per table.
    if (gefunden)
        m_zeilen.anbauVorlesen(auswahl, auswahlwerte, m_auswahl.datumVon, m_auswahl.datumBis);
    return gefunden;
}

bool Deckungsbeitragsbericht::gruppeDrucken()
{
    DatenUebergabe(2);
    // Only the user's abort ends the walk; with any other status the next group follows.
    return LLErgebnis == report::status::UserAborted;
}

bool Deckungsbeitragsbericht::nachFeld(bool test, std::int16_t& keineDaten)
{
    const std::optional<bool> gefunden = anbauOeffnen(QString(), {}, QStringLiteral(" order by feldstücknummer,teil"), keineDaten);
    if (!gefunden)
        return false;
    // Without any cropping record the run ends silently, with nothing handed over.
    if (!*gefunden)
        return false;
    Recordset& anbau = m_anbau.recordset();
    AnbauAnzahl = anbau.RecordCount();
    bool ausgewertet = false;
    for (anbau.MoveFirst(); !anbau.IsEOF(); anbau.MoveNext()) {
        m_app.DoEvents();
        // The try block sits inside the loop, so an error costs one cropping record and not the
        // rest of the run.
        try {
            if (!gruppeBeginnen(anbau, true))
                continue;
            // Set before the measures are evaluated: a record that fails there has its own error
            // message and must not also lead to the message that there is nothing to print.
            ausgewertet = true;
            if (massnahmen(anbau, test))
                return false;
            if (gruppeDrucken())
                return false;
        } catch (const RuntimeError& e) {
            // This cropping record ends here; the next one is printed.
            FehlerMelden(m_app, Fehlertext, e, Fehlermodus::Teilung);
        }
    }
    return !ausgewertet;
}

bool Deckungsbeitragsbericht::nachGruppen(bool test, std::int16_t& keineDaten)
{
    // The column name can only be one of these two literals and goes into the query as text; the
    // key itself is bound as a value.
    const QString schluessel = m_auswahl.gruppierung == 2 ? QStringLiteral("Kultur") : QStringLiteral("Sorte");
    // Counts the chosen keys, including those for which no cropping record is found.
    AnbauAnzahl = std::int32_t(m_auswahl.gruppen.size());
    bool ausgewertet = false;
    // Walked from the last chosen entry to the first.
    for (auto gruppe = m_auswahl.gruppen.rbegin(); gruppe != m_auswahl.gruppen.rend(); ++gruppe) {
        m_app.DoEvents();
        const std::optional<bool> gefunden = anbauOeffnen(QStringLiteral(" and ") + schluessel + QStringLiteral(" = ?"),
                                                          {Variant(*gruppe)},
                                                          QStringLiteral(" order by jahr,feldstücknummer,teil"), keineDaten);
        if (!gefunden)
            return false;
        // A key without records is passed over. If this happens to all of them, the walk returns
        // true and the user is told, unlike the walk by field, which ends silently without
        // records.
        if (!*gefunden)
            continue;
        try {
            Recordset& anbau = m_anbau.recordset();
            // The lists belong to one group; left standing, they would carry its years and fields
            // into the next header.
            m_jahre.clear();
            m_felder.clear();
            m_jahresbeginn = 0;
            // The group's area counts only the records whose measures it evaluates.
            puffer.Variablen(anbau);
            // Variablen has just set the area to that of the first record, which Variablen2 adds
            // again in the loop. With areas 3, 4 and 2 and the second record refused, the sum is
            // 5.
            puffer.Flaeche = 0;
            DBKopfsatz& k = puffer.DBKopf;
            // Crop and variety are taken from the group's first record. When grouping by crop, the
            // variety shown is therefore just that record's.
            k.KulturNummer = ganz(anbau, "kulturnummer");
            k.KulturBezeichnung = text(anbau, "kulturbezeichnung");
            k.SorteNummer = ganz(anbau, "Sortenummer");
            k.SorteBezeichnung = text(anbau, "SorteBezeichnung");
            // In these groups Teil holds the number of cropping records found, not a part of a
            // field.
            k.Teil = anbau.RecordCount();
            // A group can span many fields and years, so it has no single previous crop and the
            // header names none.
            k.VorfruchtKulturNummer = k.VorfruchtSorteNummer = 0;
            k.VorfruchtKulturBezeichnung = m_keineKultur;
            k.VorfruchtSorteBezeichnung = m_keineSorte;
            for (; !anbau.IsEOF(); anbau.MoveNext()) {
                const bool gewaehlt = gruppeBeginnen(anbau, false);
                // Must come before listenschritt, which copies the running area into the header.
                if (gewaehlt)
                    puffer.Variablen2(anbau);
                listenschritt(anbau);
                if (!gewaehlt)
                    continue;
                ausgewertet = true;
                if (massnahmen(anbau, test))
                    return false;
            }
            // Reached in the sample pass only if no record of this group passed the field list;
            // the next group is then tried and nothing is printed for this one.
            if (test)
                continue;
            if (gruppeDrucken())
                return false;
        } catch (const RuntimeError& e) {
            FehlerMelden(m_app, Fehlertext, e, Fehlermodus::Teilung);
        }
    }
    return !ausgewertet;
}

void Deckungsbeitragsbericht::DatenAufbereiten(const QString& modus, const Deckungsbeitragsauswahl& auswahl,
                                               std::int16_t& keineDaten)
{
    const bool test = modus == QLatin1String("TestUebergabe");
    m_auswahl = auswahl;
    m_zeilen.neuerLauf();
    m_preiseGemeldet = false;
    // The sample pass can do without the farm's own names, because musterkopf overwrites the
    // previous crop anyway.
    if (!test) {
        m_keineKultur = EingebauterName(QStringLiteral("Kulturen"), QStringLiteral("keine Kultur"));
        m_keineSorte = EingebauterName(QStringLiteral("Sorten"), QStringLiteral("keine Sorte"));
    }
    bool nichts = false;
    // Any grouping other than 1, 2 or 3 evaluates nothing and gives no message.
    if (auswahl.gruppierung == 1)
        nichts = nachFeld(test, keineDaten);
    else if (auswahl.gruppierung == 2 || auswahl.gruppierung == 3)
        nichts = nachGruppen(test, keineDaten);
    // `nichts` stays false after a refused query, an abort or a finished sample, so the message
    // appears only when no record was evaluated. Otherwise keineDaten is left as the walk left it.
    if (nichts) {
        m_keineDatenMelden();
        keineDaten = 1;
    }
}

} // namespace fq

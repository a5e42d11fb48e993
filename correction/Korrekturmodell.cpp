/*
 * Loads the active items of one category as correction rows, measures chosen rows against recorded
 * measure lines and writes their prices back to the database. The table `kategorien` names the
 * tables and fields per category, so one set of loops serves all ten; seed branches off because
 * its price hangs on variety and grade. The path runs from modusladen over auswaehlen to
 * massnahmenberechnen, then komprimieren and speichern, each building on `Modus` and the two
 * 1-based row vectors the step before left behind. Quantities are compared in kilograms through
 * the unit factors, while a row's price stays per unit of the item. Counting and saving pick the
 * measures to correct through the same massnahmenLesen call, so they cover the same measure rows
 * as long as the data stays the same.
 */
#include "correction/Korrekturmodell.h"

#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace fq {

namespace {

// Several table and field names hold umlauts or ß, so literals must be read as UTF-8 before they
// go into SQL or a field lookup.
QString q(const char* text) { return QString::fromUtf8(text); }

// One category's names as the loops need them. The strings are placed into SQL text and field
// lookups as they stand, so each must match the database schema.
struct Kategorie {
    const char* stammtabelle;
    const char* namensfeld;
    const char* stammpreis;         // seed: the five grade prices instead
    const char* eingabetabelle;
    const char* schluesselfeld;     // the item's key in the input line
    const char* mengenfeld;
    const char* preisfeld;          // the line's price
    const char* flaechenfeld;       // 1: quantity and price per hectare
    int lagerart;                   // Art of the automatic stock booking; -1: none
    const char* mengenwort;
};

// Indexed directly by `Modus`: the blank entry 0 lets category 1 sit at index 1, and the order of
// the rows must follow the category numbers given in the header. Reordering them would send prices
// to another table.
const std::array<Kategorie, 11> kategorien{{
    {"", "", "", "", "", "", "", "", -1, ""},
    {"Maschinen", "bezeichnung", "Kosten", "Maßnahmenmaschinen", "Maschine", "Stunden", "Kosten", "Kosteneingabe", -1, "h"},
    {"Arbeitskräfte", "Name", "Kosten", "Maßnahmenarbeitskräfte", "Arbeitskraft", "Stunden", "Kosten", "Kosteneingabe", -1, "h"},
    {"Sorten", "bezeichnung", "", "Maßnahmensaatgut", "Saatgut", "menge", "preis", "Preiseingabe", 0, "kg"},
    {"Dünger", "bezeichnung", "preis", "Maßnahmendünger", "Dünger", "menge", "preis", "Preiseingabe", 1, "kg"},
    {"Pflanzenschutzmittel", "bezeichnung", "preis", "Maßnahmenpflschm", "Pflschm", "menge", "preis", "Preiseingabe", 2, "kg"},
    {"Artikel", "bezeichnung", "preis", "Maßnahmenartikel", "Artikel", "menge", "preis", "Preiseingabe", -1, "Eh"},
    {"Erntegüter", "bezeichnung", "preis", "Maßnahmenerntegüter", "Erntegut", "menge", "preis", "Preiseingabe", 3, "kg"},
    {"Ernterückstände", "bezeichnung", "preis", "Maßnahmenernterückstände", "Ernterückstand", "menge", "preis", "Preiseingabe", 4, "kg"},
    {"Nebenleistungen", "bezeichnung", "betrag", "Maßnahmennebenleistungen", "Nebenleistung", "menge", "preis", "Preiseingabe", -1, "Eh"},
    {"Ausgleichszahlungen", "bezeichnung", "betrag", "Maßnahmenausgleichszahlungen", "Ausgleichszahlung", "menge", "preis", "Preiseingabe", -1, "Eh"},
}};

// The seed grade slots of a variety and their prices, in slot order.
const std::array<std::pair<const char*, const char*>, 5> saatstufen{{
    {"saatstufe1", "preis1"}, {"saatstufe2", "Preis2"}, {"saatstufe3", "Preis3"}, {"saatstufe4", "Preis4"}, {"saatstufe5", "Preis5"}}};

// The one checked way into the table: a number outside 1 to 10 raises error 5 before it can serve
// as an index, which also keeps the blank entry 0 out of the SQL.
const Kategorie& kategorie(std::int16_t modus)
{
    if (modus < 1 || modus > Korrekturmodell::Kategorien)
        raise(5);
    return kategorien[size_t(modus)];
}

// Machines and workers (1 and 2) are priced per hour and have no unit row, so their factors are
// never looked up; the calculations use 1 in their place or skip the conversion.
bool mitEinheit(std::int16_t modus) { return modus >= 3; }

Database betrieb() { return Database::open(Betriebspfad()); }

// These three readers turn Null into 0 or an empty text, which suits keys and flags.
std::int32_t Zahl(const Variant& v) { return CLng(Nz(v, 0)); }
std::int16_t Kurz(const Variant& v) { return CInt(Nz(v, 0)); }
QString Text(const Variant& v) { return CStr(Nz(v, QString())); }
// Tells a missing value from a stored 0, which Zahl can't do; used where a missing value must drop
// the line or item instead of counting as 0.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }

struct Einheitzeile {
    std::int16_t nummer = 0;
    QString bezeichnung;
    QString kurz;
    Currency faktor;             // 0 read as 1
};

// The map is keyed by `lnummer`, the key that items and lines hold in `einheit`; the displayed
// `nummer` is mere data of the entry.
std::map<std::int32_t, Einheitzeile> einheitenLesen(const Database& db)
{
    std::map<std::int32_t, Einheitzeile> e;
    auto rs = db.openRecordset(q("Select * from Einheiten"));
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        Einheitzeile z;
        z.nummer = Kurz(rs->Fields(q("nummer")).Value());
        z.bezeichnung = Left(Text(rs->Fields(q("bezeichnung")).Value()), 20);
        const Einheitangabe einheit = EinheitLesen(*rs);
        z.kurz = Left(einheit.kurz, 5);
        z.faktor = Currency::fromDouble(einheit.rohfaktor);
        // speichern divides by the item's factor, so 0 must not survive. The test comes after the
        // conversion, so a raw factor that becomes 0 as Currency is turned into 1 as well.
        if (z.faktor == Currency{})
            z.faktor = Currency::fromScaled(Currency::Scale);
        e[Zahl(rs->Fields(q("lnummer")).Value())] = z;
    }
    return e;
}

// A measure row of a side: its worked area (Null when the row has none) and the measure it belongs to.
struct Massnahmenzeile {
    // Kept as a Variant so that a missing area stays distinct from an area of 0:
    // massnahmenberechnen leaves out lines on a row without an area.
    Variant flaeche;
    std::int64_t massnahme = 0;
};

// The measure rows of a side by key. A measure entered for several plots is one row per plot under one measure
// number; with `ganz` a measure one of whose rows passes comes with every row of its number, so that its plots
// keep one price. A row without a number (0) stands for itself.
QHash<std::int32_t, Massnahmenzeile> massnahmenLesen(const Database& db, const Massnahmenwahl& wahl, bool ganz)
{
    QHash<std::int32_t, Massnahmenzeile> m;
    // Without a cropping record the `in (...)` list below would be empty, so the query is not run
    // at all.
    if (wahl.anbau.isEmpty())
        return m;
    QStringList schluessel;
    for (std::int32_t a : wahl.anbau)
        schluessel << QString::number(a);
    // The cropping keys are integers and can be joined into the text; the dates are bound as
    // parameters. Both bounds have the fixed form YYYYMMDD, so comparing them as they stand gives
    // calendar order.
    auto rs = db.openRecordset(q("Select Lnummer, BFläche, Nummer from Maßnahmen where Anbau in (") + schluessel.join(u',')
                                   + q(") and Datum >= ? and Datum <= ?"),
                               {wahl.von, wahl.bis});
    QSet<std::int32_t> nummern;
    const auto lesen = [&](Recordset& r) {
        const std::int32_t lnummer = Zahl(r.Fields(0).Value());
        const std::int32_t nummer = Zahl(r.Fields(2).Value());
        // A row without a measure number is grouped under its negated key, so it can't fall
        // together with a real measure: row 12 without a number goes under -12, measure number 12
        // under 12. Inserting a key again replaces its entry, so a row met in both passes is held
        // once.
        m.insert(lnummer, {r.Fields(1).Value(), nummer > 0 ? std::int64_t(nummer) : -std::int64_t(lnummer)});
        return nummer;
    };
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        if (const std::int32_t nummer = lesen(*rs); ganz && nummer > 0)
            nummern.insert(nummer);
    }
    // Also the way out when `ganz` is false, since no number was collected then.
    if (nummern.isEmpty())
        return m;
    // The other plot rows of those measures, wherever they lie.
    auto alle = db.openRecordset(q("Select Lnummer, BFläche, Nummer from Maßnahmen where Nummer > 0"));
    for (int i = 0; i < alle->RecordCount(); ++i) {
        alle->setAbsolutePosition(i);
        // Neither dates nor cropping records are tested in this pass. If rows 5 and 6 share number
        // 9 and only row 5 passed the filter, row 6 is added here.
        if (nummern.contains(Zahl(alle->Fields(2).Value())))
            lesen(*alle);
    }
    return m;
}

// The sum returns to Currency after every line, so rounding happens at each step and not once at
// the end.
Currency plus(Currency summe, double wert) { return Currency::fromDouble(summe.toDouble() + wert); }

// The correction window's status line for the item: its text of `schritt` with the item's number and name.
QString statustext(const char* schritt, const Korrekturdatensatz& z)
{
    // text keys: Korrektur/pan4b//*
    return TextHolen(QStringLiteral("Korrektur"), QStringLiteral("pan4b"), QString(), QString::fromUtf8(schritt))
        .arg(QString::number(z.Nummer), Trim(z.Bezeichnung));
}

// The lines of one item, in key order.
std::shared_ptr<Recordset> zeilenLesen(const Database& db, const Kategorie& k, const Korrekturdatensatz& z)
{
    // speichern pairs these lines with the stock bookings by position, so the order by Lnummer is
    // part of the result and must stay.
    return db.openRecordset(QStringLiteral("Select * from [%1] where [%2] = ? order by Lnummer")
                                .arg(q(k.eingabetabelle), q(k.schluesselfeld)),
                            {z.Lnummer});
}

// The factor of a line's own unit; a line without a known unit is taken to be in the item's unit.
Currency zeilenfaktor(Recordset& rs, const std::map<std::int32_t, Einheitzeile>& einheiten,
                      const Korrekturdatensatz& z)
{
    const Variant e = rs.Fields(q("einheit")).Value();
    if (!leer(e)) {
        auto it = einheiten.find(Zahl(e));
        if (it != einheiten.end())
            return it->second.faktor;
    }
    return z.Faktor;
}

} // namespace

QString Korrekturmodell::Stammtabelle(std::int16_t modus) { return q(kategorie(modus).stammtabelle); }
QString Korrekturmodell::Eingabetabelle(std::int16_t modus) { return q(kategorie(modus).eingabetabelle); }
QString Korrekturmodell::Mengenwort(std::int16_t modus) { return q(kategorie(modus).mengenwort); }

QString Korrekturmodell::Eintragstext(const Korrekturdatensatz& z, std::int16_t modus)
{
    // Padding with five blanks and cutting to the last five characters aligns the number: 7
    // becomes four blanks and "7". A 16-bit number has at most five digits, so no digit is lost.
    QString text = Right(Space(5) + QString::number(z.Nummer), 5) + QLatin1Char(' ') + Trim(z.Bezeichnung);
    if (modus == 3)
        text += QLatin1Char(' ') + Trim(z.SaatstufeKurz);
    return text;
}

QString Korrekturmodell::Zeilentext(const Korrekturdatensatz& z)
{
    return Right(Space(5) + QString::number(z.Nummer), 5) + QLatin1Char(' ') + Trim(z.Bezeichnung) + QLatin1Char(' ')
           + Trim(z.SaatstufeKurz);
}

int Korrekturmodell::Prozent(int j, int n)
{
    // Guards the division below; an item without lines gives 0.
    if (n <= 0)
        return 0;
    const double p = std::nearbyint(100.0 / double(n) * double(j));
    return int(std::clamp(p, 0.0, 100.0));
}

void Korrekturmodell::modusladen(std::int16_t modus)
{
    // Looked up before anything is changed, so a wrong number raises its error with `Modus` and
    // the list still as they were.
    const Kategorie& k = kategorie(modus);
    Modus = modus;
    // `Korrekturauswahl` is not touched here: it keeps rows of the former category until
    // auswaehlen runs, although `Modus` already names the new one.
    Korrekturliste.assign(1, Korrekturdatensatz{});
    // The rows gather in a local vector that replaces the list at the very end, so an error
    // halfway never leaves part of a category behind.
    std::vector<Korrekturdatensatz> liste(1);

    const Database db = betrieb();
    std::map<std::int32_t, Einheitzeile> einheiten;
    if (mitEinheit(modus))
        einheiten = einheitenLesen(db);
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM [%1] where aktiv = 1 order by Nummer").arg(q(k.stammtabelle)));
    // Copies the unit into the row and tells whether there was one; on false the caller drops the
    // item, because its price could not be converted.
    const auto einheitSetzen = [&](Korrekturdatensatz& z, const Variant& schluessel) {
        if (leer(schluessel))
            return false;
        auto it = einheiten.find(Zahl(schluessel));
        if (it == einheiten.end())
            return false;
        z.Einheit = it->first;
        z.EinheitNummer = it->second.nummer;
        z.EinheitBezeichnung = it->second.bezeichnung;
        z.EinheitKurz = it->second.kurz;
        z.Faktor = it->second.faktor;
        return true;
    };
    const auto preisSetzen = [](Korrekturdatensatz& z, const Variant& preis) {
        // Both start equal. `Stammpreis` then stays as loaded, so that massnahmenberechnen can go
        // back to it before each new average.
        z.Preis = z.Stammpreis = CCur(Nz(preis, 0));
    };

    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        Korrekturdatensatz z;
        z.Lnummer = Zahl(rs->Fields(q("lnummer")).Value());
        z.Nummer = Kurz(rs->Fields(q("nummer")).Value());
        z.Bezeichnung = Left(Text(rs->Fields(q(k.namensfeld)).Value()), 36);
        // Rows priced by the hour end here with `Faktor` still 0; later code asks mitEinheit
        // before it uses the factor.
        if (!mitEinheit(modus)) {
            z.EinheitKurz = q("h");
            preisSetzen(z, rs->Fields(q(k.stammpreis)).Value());
            liste.push_back(z);
            continue;
        }
        if (modus != 3) {
            if (!einheitSetzen(z, rs->Fields(q("einheit")).Value()))
                continue;
            preisSetzen(z, rs->Fields(q(k.stammpreis)).Value());
            liste.push_back(z);
            continue;
        }
        if (!einheitSetzen(z, rs->Fields(q("einheit")).Value()))
            continue;
        // A variety turns into one row per filled grade slot, each a copy of `z` with its own
        // grade and price. With grades in slots 1 and 3 it gives two rows, with no usable slot
        // none.
        for (const auto& [stufenfeld, preisfeld] : saatstufen) {
            const Variant stufe = rs->Fields(q(stufenfeld)).Value();
            if (leer(stufe) || Zahl(stufe) == StandardSaatstufe)
                continue;
            auto g = db.openRecordset(q("SELECT * FROM Saatstufen where lnummer = ?"), {Zahl(stufe)});
            if (g->RecordCount() == 0)
                continue;
            g->MoveFirst();
            Korrekturdatensatz s = z;
            s.Saatstufe = Zahl(g->Fields(q("lnummer")).Value());
            s.SaatstufeNummer = Kurz(g->Fields(q("nummer")).Value());
            s.SaatstufeBezeichnung = Left(Text(g->Fields(q("bezeichnung")).Value()), 20);
            s.SaatstufeKurz = Left(Text(g->Fields(q("Kurzbezeichnung")).Value()), 5);
            preisSetzen(s, rs->Fields(q(preisfeld)).Value());
            liste.push_back(s);
        }
    }
    Korrekturliste = std::move(liste);
}

void Korrekturmodell::auswaehlen(const std::vector<int>& eintraege)
{
    // The chosen rows are copies, so computing and editing prices leaves `Korrekturliste` as
    // loaded. Entry 0 of the list box is element 1 of the vector; entries outside the list are
    // passed over.
    Korrekturauswahl.assign(1, Korrekturdatensatz{});
    for (int e : eintraege)
        if (e >= 0 && e < AnzahlListe())
            Korrekturauswahl.push_back(Korrekturliste[size_t(e) + 1]);
}

void Korrekturmodell::massnahmenberechnen(const Massnahmenwahl* berechnung, const Massnahmenwahl* korrektur,
                                          const Korrekturfortschritt& fortschritt)
{
    const Kategorie& k = kategorie(Modus);
    const Database db = betrieb();
    using Zeilen = QHash<std::int32_t, Massnahmenzeile>;
    // The computing side takes just the plot rows that pass its own filter, without the other
    // plots of their measures. A side that was not asked for stays an empty hash and matches
    // nothing.
    const Zeilen seite1 = berechnung ? massnahmenLesen(db, *berechnung, false) : Zeilen{};
    // The correcting side counts what the save writes: whole measures.
    const Zeilen seite2 = korrektur ? massnahmenLesen(db, *korrektur, true) : Zeilen{};
    std::map<std::int32_t, Einheitzeile> einheiten;
    if (mitEinheit(Modus))
        einheiten = einheitenLesen(db);

    for (size_t r = 1; r < Korrekturauswahl.size(); ++r) {
        Korrekturdatensatz& z = Korrekturauswahl[r];
        // Either callback may be unset, and calling an empty std::function would throw.
        if (fortschritt.status)
            fortschritt.status(statustext("analysieren", z));
        if (fortschritt.prozent)
            fortschritt.prozent(0);
        // Everything counted is cleared first, so the method can run again over the same selection
        // without adding to old sums.
        z.AnzahlBerechnung = z.AnzahlKorrektur = 0;
        z.MengeBerechnung = z.MengeKorrektur = z.SummeMenge = z.SummeKosten = z.SummeMengeKorrektur = Currency{};
        // A new average discards typed prices and starts from the master price. When just the
        // correcting side is counted, the current price and the mark of a typed one are kept.
        if (berechnung) {
            z.Preis = z.Stammpreis;
            z.Bearbeitet = false;
        }
        z.OhneDurchschnitt = false;

        // The lines are the same on every plot of a measure: a measure counts its lines once, those of the row
        // that holds the most of them, and its quantity on all its plots.
        std::map<std::int64_t, std::map<std::int32_t, std::int32_t>> korrekturzeilen;
        auto rs = zeilenLesen(db, k, z);
        const int n = rs->RecordCount();
        for (int j = 1; j <= n; ++j) {
            rs->setAbsolutePosition(j - 1);
            if (fortschritt.prozent)
                fortschritt.prozent(Prozent(j, n));
            const Variant menge = rs->Fields(q(k.mengenfeld)).Value();
            const Variant preis = rs->Fields(q(k.preisfeld)).Value();
            // A line lacking quantity or price is left out of counts and sums. A quantity of 0 is
            // no missing value: the line is counted but adds nothing to the quantity.
            if (leer(menge) || leer(preis))
                continue;
            // zeilenLesen finds the lines by variety alone, so lines of the variety's other grades
            // are sorted out here.
            if (Modus == 3) {
                const Variant stufe = rs->Fields(q("saatstufe")).Value();
                if (leer(stufe) || Zahl(stufe) != z.Saatstufe)
                    continue;
            }
            const bool jeHektar = Zahl(rs->Fields(q(k.flaechenfeld)).Value()) == 1;
            const std::int32_t massnahme = Zahl(rs->Fields(q("Maßnahme")).Value());
            const double f = mitEinheit(Modus) ? zeilenfaktor(*rs, einheiten, z).toDouble() : 1.0;
            const double F = mitEinheit(Modus) ? z.Faktor.toDouble() : 1.0;
            // The line's quantity in kilograms of its own unit, its money on the scale of the item's unit, so
            // that money over quantity is the price per unit of the item.
            const auto messen = [&](const Variant& flaeche, double& menge_, double& geld) {
                // Applies to every line, also to one whose quantity is not per hectare: without an
                // area on the plot row it counts on neither side.
                if (leer(flaeche))
                    return false;
                const double a = jeHektar ? CDbl(flaeche) : 1.0;
                menge_ = CDbl(menge) * a * f;
                // Example: 3 units of 100 kg at 20 each, for an item priced per 50 kg, give a
                // quantity of 300 and money of 3 * 20 * 50 = 3000. 3000 / 300 is 10, the price per
                // 50 kg. A per-hectare line multiplies both by the area, which cancels out in the
                // price but weights the line in the average.
                geld = CDbl(menge) * a * CDbl(preis) * F;
                return true;
            };
            double m = 0;
            double geld = 0;
            if (auto it = seite1.find(massnahme); berechnung && it != seite1.end() && messen(it->flaeche, m, geld)) {
                ++z.AnzahlBerechnung;
                z.SummeMenge = plus(z.SummeMenge, m);
                z.SummeKosten = plus(z.SummeKosten, geld);
            }
            if (auto it = seite2.find(massnahme); korrektur && it != seite2.end() && messen(it->flaeche, m, geld)) {
                // Lines are counted per plot row within their measure. A measure on rows 5 and 6
                // with two lines on each ends as 2 and 2 and adds 2 to `AnzahlKorrektur`, while
                // the quantities of all four lines are summed.
                ++korrekturzeilen[it->massnahme][massnahme];
                z.SummeMengeKorrektur = plus(z.SummeMengeKorrektur, m);
            }
        }
        for (const auto& [massnahme, zeilen] : korrekturzeilen)
            z.AnzahlKorrektur += std::max_element(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) {
                                     // An inner map exists only once a line was counted in it, so
                                     // there is always a maximum to dereference.
                                     return a.second < b.second;
                                 })->second;
        // Guards the division. Lines may have been found and the sum still be 0; the row then
        // keeps its master price and is marked, so that zuSchreiben holds it back until a price is
        // typed.
        if (z.SummeMenge != Currency{}) {
            Currency schnitt = Currency::fromDouble(z.SummeKosten.toDouble() / z.SummeMenge.toDouble());
            z.Preis = Runden2(schnitt);
            z.MengeBerechnung = z.SummeMenge;
        } else if (berechnung) {
            z.OhneDurchschnitt = true;
        }
        if (z.SummeMengeKorrektur != Currency{})
            z.MengeKorrektur = z.SummeMengeKorrektur;
    }
}

void Korrekturmodell::komprimieren()
{
    std::vector<Korrekturdatensatz> puffer(1);
    for (size_t r = 1; r < Korrekturauswahl.size(); ++r) {
        const Korrekturdatensatz& z = Korrekturauswahl[r];
        // The counts are tested beside the quantities, so a row whose lines have a quantity of 0
        // stays.
        if (z.MengeBerechnung != Currency{} || z.AnzahlBerechnung != 0 || z.AnzahlKorrektur != 0
            || z.MengeKorrektur != Currency{})
            puffer.push_back(z);
    }
    // Later rows move up, so row numbers taken before this call no longer fit the selection.
    Korrekturauswahl = std::move(puffer);
}

QStringList Korrekturmodell::speichern(bool stammdaten, const Massnahmenwahl* massnahmen,
                                       const Korrekturfortschritt& fortschritt)
{
    const Kategorie& k = kategorie(Modus);
    Database db = betrieb();
    QStringList geschrieben;
    const auto merken = [&](const QString& tabelle) {
        if (!geschrieben.contains(tabelle))
            geschrieben << tabelle;
    };
    // Spans both targets. Leaving the method by an error, before the commit at the end, takes back
    // the master prices along with the lines and bookings.
    Transaction ganz(db);

    if (stammdaten) {
        for (size_t r = 1; r < Korrekturauswahl.size(); ++r) {
            const Korrekturdatensatz& z = Korrekturauswahl[r];
            if (!zuSchreiben(z))
                continue;
            auto rs = db.openRecordset(QStringLiteral("SELECT * FROM [%1] where lnummer = ?").arg(q(k.stammtabelle)),
                                       {z.Lnummer});
            // The master row may be gone since the list was loaded; the item is then skipped here,
            // while its measure lines are still handled below.
            if (rs->RecordCount() == 0)
                continue;
            rs->MoveFirst();
            rs->Edit();
            if (Modus == 3) {
                // The grade is looked up again in the stored row instead of remembering its slot,
                // so the price follows a grade that has moved to another slot since loading.
                for (const auto& [stufenfeld, preisfeld] : saatstufen)
                    if (Zahl(rs->Fields(q(stufenfeld)).Value()) == z.Saatstufe)
                        rs->Fields(q(preisfeld)).setValue(z.Preis);
            } else {
                rs->Fields(q(k.stammpreis)).setValue(z.Preis);
            }
            rs->Update();
            merken(q(k.stammtabelle));
        }
    }

    if (massnahmen) {
        // The measures are read afresh, not taken over from massnahmenberechnen, so the save goes
        // by what the database holds now.
        const QHash<std::int32_t, Massnahmenzeile> gewaehlt = massnahmenLesen(db, *massnahmen, true);
        std::map<std::int32_t, Einheitzeile> einheiten;
        if (mitEinheit(Modus))
            einheiten = einheitenLesen(db);
        const bool mitLager = k.lagerart >= 0;
        for (size_t r = 1; r < Korrekturauswahl.size(); ++r) {
            const Korrekturdatensatz& z = Korrekturauswahl[r];
            if (fortschritt.status)
                fortschritt.status(statustext("speichern", z));
            if (fortschritt.prozent)
                fortschritt.prozent(0);
            if (!zuSchreiben(z))
                continue;
            auto rs = zeilenLesen(db, k, z);
            const int n = rs->RecordCount();
            // The new price of each booked line, by measure row and store, in line order: the measure's save
            // booked the lines of its first plot row in that order.
            std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::optional<double>>> gebucht;
            // Runs over all lines of the item, including those of measures that were not chosen,
            // because the positions within a store must be complete.
            for (int j = 1; j <= n; ++j) {
                rs->setAbsolutePosition(j - 1);
                if (fortschritt.prozent)
                    fortschritt.prozent(Prozent(j, n));
                const std::int32_t massnahme = Zahl(rs->Fields(q("Maßnahme")).Value());
                const bool lagerzeile = mitLager && Zahl(rs->Fields(q("Lagerstelle")).Value()) != StandardLagerstelle;
                auto& buchungen = gebucht[{massnahme, lagerzeile ? Zahl(rs->Fields(q("Lagerstelle")).Value()) : 0}];
                // The empty place is added before the filters below. With a line of grade A and
                // then one of grade B in the same store, correcting B gives {empty, price}, so the
                // second booking is changed and the first left alone. Adding it after the filters
                // would put B's price on A's booking.
                if (lagerzeile)
                    buchungen.emplace_back();
                if (!gewaehlt.contains(massnahme))
                    continue;
                if (Modus == 3 && Zahl(rs->Fields(q("saatstufe")).Value()) != z.Saatstufe)
                    continue;
                double preis = z.Preis.toDouble();
                // The reverse of the conversion in massnahmenberechnen: 10 per 50 kg becomes 10 *
                // 100 / 50 = 20 on a line in units of 100 kg. The divisor is not 0, because
                // einheitenLesen replaces such factors.
                if (mitEinheit(Modus))
                    preis = preis * zeilenfaktor(*rs, einheiten, z).toDouble() / z.Faktor.toDouble();
                rs->Edit();
                rs->Fields(q(k.preisfeld)).setValue(preis);
                rs->Update();
                merken(q(k.eingabetabelle));
                // Fills the place added for this same line a few steps above, so nothing else may
                // be appended in between.
                if (lagerzeile)
                    buchungen.back() = preis;
            }
            if (!mitLager)
                continue;
            for (const auto& [wo, preise] : gebucht) {
                // Store 0 collects the lines without a stock booking; groups in which no line was
                // rewritten need no query.
                if (wo.second == 0 || std::none_of(preise.begin(), preise.end(), [](const auto& p) { return p.has_value(); }))
                    continue;
                auto b = db.openRecordset(q("Select * from Lagerbuchungen where Maßnahme = ? and Artikel = ? and Art = ? "
                                            "and Lager = ? order by Lnummer"),
                                          {wo.first, z.Lnummer, k.lagerart, wo.second});
                // The shorter of the two sequences ends the pairing, so bookings beyond the lines,
                // or lines beyond the bookings, are left alone. A plot row without bookings gives
                // an empty recordset and no pass.
                for (int i = 0; i < b->RecordCount() && size_t(i) < preise.size(); ++i) {
                    if (!preise[size_t(i)])
                        continue;
                    b->setAbsolutePosition(i);
                    b->Edit();
                    const double preis = *preise[size_t(i)];
                    b->Fields(q("Preis")).setValue(preis);
                    // The amount must follow the price: a quantity of 40 at 2.5 gives 100. A
                    // missing quantity counts as 0 and gives an amount of 0.
                    b->Fields(q("Betrag")).setValue(CDbl(Nz(b->Fields(q("Menge")).Value(), 0)) * preis);
                    b->Update();
                    merken(q("Lagerbuchungen"));
                }
            }
        }
    }
    // Nothing is stored for good before this point, so the table names are handed back only when
    // their changes stand.
    ganz.commit();
    return geschrieben;
}

} // namespace fq

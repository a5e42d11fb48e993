/*
 * Works out the stock of each article in the chosen stores on a key date and hands it to the
 * report line by line. One grouped query sums the bookings up to that date, and each group becomes
 * an entry in LagerBestandZeilen, completed with unit, weight factor and area from the article's
 * master row. DatenAufbereiten starts the run, and zeilenAufbereiten then calls NeuesObject, fills
 * the entry and calls DatenSchreiben, in that order for every line. Entry 0 is kept for the sample
 * line of a test handover, so real lines start at 1.
 */
#include "reports/stock/AusLagerBestand.h"

#include "data/Datenpfad.h"
#include "data/Einheitgewicht.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtssprache.h"
#include "reports/Berichtsuebergabe.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <utility>

namespace fq {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// What a line shows of an article's master row and its unit.
struct Stammangaben {
    // Stays false when the article kind is unknown or its table has no row for the key; the other
    // fields then keep their defaults.
    bool gefunden = false;
    Variant einheit;
    // Quantity per hectare, used as a divisor; 0 means no area can be worked out.
    double aufwand = 0;
    QString kurzbezeichnung;
    std::optional<double> faktor;   // kilograms per unit; none for a count unit
};

} // namespace

AusLagerBestand::AusLagerBestand(Application& app)
    : Lagerbericht(app, QStringLiteral("AusLagerBestand"), QStringLiteral("Auswertung Lagerbestand")),
      panDatum(this, QStringLiteral("panDatum")),
      txtDatum(this, QStringLiteral("txtDatum"))
{
    setWidth(7400);
    setHeight(4200);
    panDatum.setCaption(QStringLiteral(" Stichtag:"));
    Enterfolge({&lstLagerstelle, &txtDatum});
    using namespace layout;
    setLayout(column({
        row({group(fraLagerstelle, {item(lstLagerstelle, 1, 26, 6), row({item(cmdLagerstelle), stretch()})}),
             column({field(panDatum, txtDatum, 11), stretch()})}),
        Druckbereich(),
    }));
}

void AusLagerBestand::FormularLaden()
{
    // The default is today in the stored form yyyyMMdd; the query binds the stored text, while the
    // printed key date uses text().
    txtDatum.setStoredText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    LagerstellenLaden();
}

void AusLagerBestand::NeuesObject(std::int32_t zeile)
{
    // The list only grows here, and growing can move its entries, so take a reference to a line
    // after this call, not before.
    if (std::int32_t(LagerBestandZeilen.size()) <= zeile)
        LagerBestandZeilen.resize(size_t(zeile) + 1);
    // Every line but 0 is reset to an empty one, because the caller leaves area and quantity per
    // hectare untouched when the article has none.
    LagerBestandZeilen[size_t(zeile)] =
        zeile == 0 ? LagerBestandZeile{QStringLiteral("Düngerdepot"), QStringLiteral("Dünger Nitramoncal"), 40,
                                       QStringLiteral("dt"), 1, 20, 10}
                   : LagerBestandZeile{};
}

void AusLagerBestand::DatenSchreiben(std::int16_t prozentWert, std::int32_t zeile)
{
    // The entry must already exist through NeuesObject; at() throws for an index beyond the list.
    const LagerBestandZeile& z = LagerBestandZeilen.at(size_t(zeile));
    Schreiben(prozentWert, [&] {
        const auto text = [this](const char* name, const QString& wert) { LLWertDefinieren(app(), 4, true, s(name), 0, 0, wert); };
        const auto zahl = [this](const char* name, double wert) { LLWertDefinieren(app(), 1, true, s(name), wert); };
        text("Datenzeile.LagerstelleBezeichnung", z.LagerstelleBezeichnung);
        text("Datenzeile.ArtikelBezeichnung", z.ArtikelBezeichnung);
        text("Datenzeile.Einheit", z.Einheit);
        // A count unit weighs nothing: its line's kilograms are Null, and so is any figure a project forms of them.
        LLZahlDefinieren(app(), s("Datenzeile.Faktor"), z.Faktor);
        // With a stock of 12 units and a factor of 50 the line reports 600 kg.
        LLZahlDefinieren(app(), s("Datenzeile.BestandKg"),
                         z.Faktor ? std::optional<double>(z.Menge * *z.Faktor) : std::nullopt);
        zahl("Datenzeile.Menge", z.Menge);
        zahl("Datenzeile.EinheitProHa", z.EinheitProHa);
        zahl("Datenzeile.Ha", z.Ha);
        text("Datenzeile.Stichtag", txtDatum.text());
    });
}

void AusLagerBestand::DatenAufbereiten(const QString& modus)
{
    Aufbereiten([&](const QString& lager) { return zeilenAufbereiten(lager, modus == QLatin1String("TestUebergabe")); });
}

// One line per store, article kind and article key: an article renamed between its bookings still adds up in one
// line, and two articles of one name stay apart.
bool AusLagerBestand::zeilenAufbereiten(const QString& lager, bool probe)
{
    Database db = Database::open(Betriebspfad());
    // ZuAb = 0 marks a receipt and any other number an issue. Bookings on the key date itself
    // count. The inner join drops bookings whose store has no row in Lagerstellen.
    auto rs = db.openRecordset(
        QStringLiteral("SELECT Lagerstellen.Bezeichnung AS Lagername, Lagerbuchungen.Lager AS Lagerschluessel, "
                       "Lagerbuchungen.Art AS Artikelart, Lagerbuchungen.Artikel AS Artikelschluessel, "
                       "Max(Lagerbuchungen.ArtikelBezeichnung) AS Artikelname, "
                       "Sum(IIf(Lagerbuchungen.ZuAb = 0, Lagerbuchungen.Menge, 0)) AS Zugang, "
                       "Sum(IIf(Lagerbuchungen.ZuAb = 0, 0, Lagerbuchungen.Menge)) AS Abgang, Count(*) AS Buchungen "
                       "FROM Lagerstellen INNER JOIN Lagerbuchungen ON Lagerstellen.Lnummer = Lagerbuchungen.Lager "
                       "where Lagerbuchungen.Lager in (")
            + lager
            + QStringLiteral(") and Lagerbuchungen.Datum <= ? "
                             "group by Lagerstellen.Bezeichnung, Lagerbuchungen.Lager, Lagerbuchungen.Art, Lagerbuchungen.Artikel "
                             "order by Lagerstellen.Bezeichnung, Lagerbuchungen.Art, Max(Lagerbuchungen.ArtikelBezeichnung), "
                             "Lagerbuchungen.Artikel"),
        {txtDatum.storedText()});
    const int zeilen = rs->RecordCount();
    if (zeilen == 0)
        return false;
    // The test handover comes after the check for bookings, so a selection without any returns
    // false here too. It writes only the sample line and reads no master data.
    if (probe) {
        NeuesObject(0);
        DatenSchreiben(100, 0);
        return true;
    }
    // Progress is measured in bookings rather than lines, so the total is needed before the first
    // line is written.
    std::int32_t buchungen = 0;
    for (int i = 0; i < zeilen; ++i)
        buchungen += CLng(rs->valueAt(i, rs->fieldIndex(QStringLiteral("Buchungen"))));

    std::map<std::pair<std::int32_t, std::int32_t>, Stammangaben> stamm;
    // Looks up an article's master data once per kind and key. The returned reference stays valid
    // while further articles are added, since a std::map does not move its entries.
    const auto stammangaben = [&](std::int32_t art, const Variant& artikel) -> const Stammangaben& {
        const std::int32_t schluessel = CLng(Nz(artikel, 0));
        // The entry is created before the lookup, so an article that is not found is remembered as
        // well and not queried again.
        auto [it, neu] = stamm.try_emplace({art, schluessel});
        const Lagerberichtsart* a = LagerberichtsartVon(art);
        if (!neu || !a)
            return it->second;
        Stammangaben& g = it->second;
        // Table and column names cannot be bound as parameters, so they come from the kind's
        // entry; only the key is bound.
        auto m = db.openRecordset(QStringLiteral("Select einheit, [%1] from [%2] where Lnummer = ?")
                                      .arg(s(a->aufwandfeld), s(a->tabelle)),
                                  {schluessel});
        if (m->RecordCount() == 0)
            return g;
        // Set only once the kind is known to exist, which is what lets the caller dereference
        // LagerberichtsartVon(art) after testing this flag.
        g.gefunden = true;
        g.einheit = m->Fields(0).Value();
        g.aufwand = CDbl(Nz(m->Fields(1).Value(), 0));
        if (!g.einheit.isNull() && !g.einheit.isEmpty()) {
            auto e = db.openRecordset(QStringLiteral("Select Kurzbezeichnung, faktor from Einheiten where Lnummer = ?"),
                                      {g.einheit});
            if (e->RecordCount() > 0) {
                const Einheitangabe einheit = EinheitLesen(*e);
                g.kurzbezeichnung = einheit.kurz;
                g.faktor = einheit.faktor;
            }
        }
        return g;
    };

    // Drops the lines of an earlier run but keeps entry 0; NeuesObject never shrinks the list.
    LagerBestandZeilen.resize(1);
    std::int32_t bisher = 0;
    for (int i = 0; i < zeilen; ++i) {
        rs->setAbsolutePosition(i);
        const auto w = [&rs](const char* feld) { return rs->Fields(s(feld)).Value(); };
        // Groups of 3, 1 and 6 bookings bring this to 3, 4 and 10, so LLProzent is given 4, 5 and
        // 11 out of 10.
        bisher += CLng(w("Buchungen"));
        const std::int32_t zeile = i + 1;
        NeuesObject(zeile);
        LagerBestandZeile& z = LagerBestandZeilen[size_t(zeile)];
        z.LagerstelleBezeichnung = Trim(CStr(Nz(w("Lagername"), QString())));
        // Receipts of 100 and issues of 30 leave 70; the result is negative when more was issued
        // than received.
        z.Menge = CDbl(Nz(w("Zugang"), 0)) - CDbl(Nz(w("Abgang"), 0));
        const std::int32_t art = CLng(Nz(w("Artikelart"), -1));
        const QString name = Trim(CStr(Nz(w("Artikelname"), QString())));
        const Stammangaben& g = stammangaben(art, w("Artikelschluessel"));
        // Without its master row the line names the article as booked and covers no area.
        z.ArtikelBezeichnung = g.gefunden ? BerichtsWort(s(LagerberichtsartVon(art)->kurzname)) + u' ' + name : name;
        z.Einheit = BerichtsEinheit(g.kurzbezeichnung);
        z.Faktor = g.faktor;
        // Guards the division: 60 units at 4 per hectare cover 15 ha, while without a rate both
        // fields keep their defaults from NeuesObject.
        if (g.aufwand != 0) {
            z.EinheitProHa = g.aufwand;
            z.Ha = z.Menge / g.aufwand;
        }
        // The line stands where the next group begins, so the last would report more than the whole.
        DatenSchreiben(std::min<std::int16_t>(100, LLProzent(bisher + 1, buchungen)), zeile);
    }
    return true;
}

} // namespace fq

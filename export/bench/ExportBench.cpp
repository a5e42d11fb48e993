// The working-group export of one large farm year: 300 fields, 5,000 measure rows and 20,000 input lines
// (machines, workers, fertiliser, plant protection, seed and harvest), the whole file written into memory; and the
// window's area and livestock figures of that year. Aims: the export under 3 s, the figures under 100 ms.

#include "export/Arbeitskreisexport.h"
#include "export/Exportdatei.h"
#include "export/Exportflaechen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// Times two calls against a synthetic farm that betriebFuellen writes into a file database.
// Exportbetrieb holds the folder, the test driver and the filled file, and both benchmarks fetch
// it before their timed loop, so filling does not count. The export benchmark opens the database
// anew in each iteration and writes into an Exportdatei, while the area benchmark keeps one
// connection. The measure dates are built on a literal 2015, so this constant and that text have
// to change together.
constexpr int Jahr = 2015;

// Numbers and row keys alike go in as doubles, which hold a 32-bit key exactly; costs, the unit
// factor and the areas of cropping and measure rows go through geld as Currency.
Variant w(double v) { return Variant(v); }
Variant geld(double v) { return Variant(Currency::fromDouble(v)); }
Variant text(const char* t) { return Variant(QString::fromUtf8(t)); }

void betriebFuellen(Database& db)
{
    // Each call opens a recordset of its own. For a master row it lives just for the one insert;
    // the tables filled in the loop are opened once below and stay open.
    const auto tabelle = [&](const char* name) {
        return db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(name)));
    };
    // Hands back the key of the new row, which later rows store as their reference. Hence the
    // order: master rows, then field, cropping, measure and its input lines.
    const auto stamm = [&](const char* name, const bench::Werte& werte) { return bench::anfuegen(*tabelle(name), werte); };
    const std::int32_t kg = stamm("Einheiten", {{"nummer", w(50)}, {"bezeichnung", text("Kilo")}, {"Kurzbezeichnung", text("kg")},
                                                {"faktor", geld(1)}});
    const std::int32_t weizen = stamm("Kulturen", {{"nummer", w(50)}, {"bezeichnung", text("Weizen")}, {"Balisnummer", w(311)},
                                                   {"Kulturgruppe", w(2)}, {"Nutzungsart", w(0)}});
    const std::int32_t art = stamm("Maßnahmenarten", {{"Nummer", w(90)}, {"Bezeichnung", text("Arbeit")}, {"Balisnummer", w(1)}});
    const std::int32_t maschine = stamm("Maschinen", {{"nummer", w(50)}, {"bezeichnung", text("Traktor")}, {"Balisnummer", w(2)},
                                                      {"FKosten", geld(10)}, {"Eigentumsanteil", w(100)}});
    const std::int32_t ak = stamm("Arbeitskräfte", {{"nummer", w(50)}, {"Name", text("Hans")}, {"Balisnummer", w(3)},
                                                    {"Kosten", geld(15)}});
    const std::int32_t duenger = stamm("Dünger", {{"nummer", w(50)}, {"bezeichnung", text("NAC")}, {"Balisnummer", w(4)}, {"Art", w(1)}});
    const std::int32_t mittel = stamm("Pflanzenschutzmittel", {{"nummer", w(50)}, {"bezeichnung", text("Fungi")}, {"Balisnummer", w(5)}});
    const std::int32_t sorte = stamm("Sorten", {{"nummer", w(50)}, {"bezeichnung", text("Capo")}, {"Balisnummer", w(6)}});
    const std::int32_t ernte = stamm("Erntegüter", {{"nummer", w(50)}, {"bezeichnung", text("Korn")}, {"Balisnummer", w(7)}});
    auto feldstuecke = tabelle("Feldstücke");
    auto anbau = tabelle("Anbau");
    auto massnahmen = tabelle("Maßnahmen");
    auto maschinen = tabelle("Maßnahmenmaschinen");
    auto arbeit = tabelle("Maßnahmenarbeitskräfte");
    auto dung = tabelle("Maßnahmendünger");
    auto psm = tabelle("Maßnahmenpflschm");
    auto saat = tabelle("Maßnahmensaatgut");
    auto ern = tabelle("Maßnahmenerntegüter");
    int zeilen = 0;
    const int felder = bench::umfang(300, 15);
    for (int feld = 1; feld <= felder; ++feld) {
        const std::int32_t fs = bench::anfuegen(*feldstuecke, {{"nummer", w(feld)}, {"bezeichnung", Variant(QStringLiteral("Feld %1").arg(feld))},
                                                               {"fläche", w(2.5)}, {"grundstücksfläche", w(2.5)}, {"Ertragsmeßzahl", w(12500)}});
        // Overwritten in each pass of the year loop, so it ends on the key of the 2015 row, and
        // the measures below hang on that one. Running the years in another order would attach
        // them to another year's cropping.
        std::int32_t a = 0;
        for (int j = Jahr - 2; j <= Jahr; ++j)
            a = bench::anfuegen(*anbau, {{"Jahr", w(j)}, {"Variante", w(0)}, {"feldstück", w(fs)}, {"feldstücknummer", w(feld)},
                                         {"feldstückbezeichnung", Variant(QStringLiteral("Feld %1").arg(feld))}, {"Teil", w(0)},
                                         {"frucht", w(1)}, {"kultur", w(weizen)}, {"teilfläche", geld(2.5)},
                                         {"Gesamtfläche", geld(2.5)}, {"bodenschwere", w(2)}});
        const int anzahl = feld <= felder * 2 / 3 ? 17 : 16;   // 200 × 17 + 100 × 16 = 5,000 measure rows
        for (int m = 0; m < anzahl; ++m) {
            const std::int32_t id = bench::anfuegen(
                *massnahmen, {{"anbau", w(a)}, {"Jahr", w(Jahr)}, {"feldstück", w(fs)}, {"feldstücknummer", w(feld)}, {"Teil", w(0)},
                              {"datum", Variant(QStringLiteral("2015%1%2").arg(m / 2 + 1, 2, 10, QLatin1Char('0')).arg(m % 2 + 10))},
                              {"MaßnahmenArt", w(art)}, {"Maßnahmenartbezeichnung", text("Arbeit")}, {"fläche", geld(2.5)},
                              {"BFläche", geld(2.5)}});
            const bench::Werte menge{{"Maßnahme", w(id)}, {"einheit", w(kg)}, {"menge", w(100)}, {"preis", w(0.5)}, {"Preiseingabe", w(1)}};
            // Copies the shared quantity columns and adds the one reference column in which these
            // tables differ, so menge stays unchanged for the next table.
            auto mit = [&](const char* feld, std::int32_t wert) {
                auto werte = menge;
                werte.push_back({feld, w(wert)});
                return werte;
            };
            bench::anfuegen(*maschinen, {{"Maßnahme", w(id)}, {"maschine", w(maschine)}, {"Stunden", w(1)}, {"Kosten", geld(30)},
                                         {"Kosteneingabe", w(1)}});
            bench::anfuegen(*arbeit, {{"Maßnahme", w(id)}, {"arbeitskraft", w(ak)}, {"Stunden", w(1)}, {"Kosten", geld(15)},
                                      {"Kosteneingabe", w(1)}});
            // The first measure of a field sows, the last harvests and those between fertilise.
            // One of the three branches runs for each measure; with machine, worker and plant
            // protection that makes the four lines counted below.
            if (m == 0)
                bench::anfuegen(*saat, mit("Saatgut", sorte));
            else if (m == anzahl - 1)
                bench::anfuegen(*ern, mit("Erntegut", ernte));
            else
                bench::anfuegen(*dung, mit("dünger", duenger));
            bench::anfuegen(*psm, mit("pflschm", mittel));
            zeilen += 4;
        }
    }
    // 5,000 measures × 4 lines = 20,000 at full size; a small run is exempt. Qt drops the check
    // when QT_NO_DEBUG is defined, so nothing with a side effect belongs in it.
    Q_ASSERT(bench::klein() || zeilen == 20000);
}

// The folder has to exist before the file in it is opened. The filling runs in one transaction, so
// the rows are committed together instead of one by one, and its connection ends with the
// constructor.
struct Exportbetrieb {
    bench::Benchordner ordner;
    TestDriver driver;
    Exportbetrieb()
    {
        GlobaleZuruecksetzen();
        ordner.anlegen();
        Database db = Database::open(ordner.datei());
        Transaction t(db);
        betriebFuellen(db);
        t.commit();
    }
};

// The measured time includes opening the database, building the writer and tearing both down.
// Errors are counted over the iterations and fail the benchmark after the loop, because a run that
// stopped early would merely look fast. The byte count is that of the last iteration.
void BM_ExportEinesJahres(benchmark::State& state)
{
    Exportbetrieb& b = bench::einmalig<Exportbetrieb>();
    Exporteinstellungen e;
    e.jahr = QString::number(Jahr);
    e.netto = true;
    e.umstellung = QStringLiteral("keine");
    qsizetype bytes = 0;
    int fehler = 0;
    for (auto _ : state) {
        Exportdatei datei;
        Arbeitskreisexport writer(b.driver.app(), Database::open(b.ordner.datei()), e);
        writer.fehler = [&](const QString&) { ++fehler; };
        writer.schreiben(datei);
        bytes = datei.inhalt().size();
    }
    if (fehler > 0)
        state.SkipWithError("the export reported errors");
    state.counters["Bytes"] = double(bytes);
}
BENCHMARK(BM_ExportEinesJahres)->Unit(benchmark::kMillisecond)->Iterations(3);

// The connection is opened before the loop, so the calculation is timed without it. The counter
// shows the last usable area; at full size the cropping rows of 2015 add up to 300 × 2.5 ha = 750
// ha.
void BM_FlaechenDesJahres(benchmark::State& state)
{
    Exportbetrieb& b = bench::einmalig<Exportbetrieb>();
    Database db = Database::open(b.ordner.datei());
    double flaeche = 0;
    for (auto _ : state)
        flaeche = ExportflaechenBerechnen(db, Jahr).nutzflaeche.toDouble();
    state.counters["ha"] = flaeche;
}
BENCHMARK(BM_FlaechenDesJahres)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

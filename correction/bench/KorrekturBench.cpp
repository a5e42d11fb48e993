// The price correction over 200 fertilisers and 50,000 fertiliser lines in 5,000 measures of ten harvest years
// (500 cropping records). Aims: counting both sides on entering the grid under 1 s; saving the prices into the
// measures' lines under 2 s.

#include "correction/Korrekturmodell.h"
#include "data/Standardwerte.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

// The test farm both benchmarks work on through betrieb(). Saving changes the prices of its lines,
// so a new benchmark must not count on the prices set here.
struct Betrieb {
    bench::Benchordner ordner;
    TestDriver driver;
    // The dates span all ten harvest years; the constructor adds the key of every cropping record,
    // so no line is filtered out.
    Massnahmenwahl wahl{{}, u"20170101"_s, u"20261231"_s};
    int zeilenJeDuenger = 0;   // the lines of each fertiliser, all of them chosen

    Betrieb()
    {
        ordner.anlegen();
        ordner.db = Database::open(ordner.datei());
        StandardwerteLaden();
        Database& db = ordner.db;
        // One transaction holds all the inserts, so they share a single commit at the end.
        Transaction alle(db);
        auto einheiten = db.openRecordset(u"Select Lnummer from Einheiten where nummer = 1"_s);
        einheiten->MoveFirst();
        const std::int32_t kg = einheiten->Fields(0).Value().toLong();
        // The condition keeps existing rows out of the recordset, which serves only for appending;
        // the same goes for the three below.
        auto duenger = db.openRecordset(u"Select * from Dünger where Lnummer = 0"_s);
        std::vector<std::int32_t> d;
        for (int i = 1; i <= 200; ++i)
            d.push_back(bench::anfuegen(*duenger, {{u"nummer"_s, i}, {u"bezeichnung"_s, u"Dünger %1"_s.arg(i)},
                                                   {u"aktiv"_s, 1}, {u"einheit"_s, kg}, {u"preis"_s, 0.3}}));
        auto anbau = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
        auto massnahmen = db.openRecordset(u"Select * from Maßnahmen where Lnummer = 0"_s);
        auto zeilen = db.openRecordset(u"Select * from Maßnahmendünger where Lnummer = 0"_s);
        // Runs on over all measures and is a multiple of ten when a measure starts, so n / 10 + 1
        // numbers them 1, 2, 3 and so on: n = 20 gives measure 3.
        int n = 0;
        const int letztesJahr = 2017 + bench::umfang(10, 2) - 1;
        for (int jahr = 2017; jahr <= letztesJahr; ++jahr)
            for (int f = 1; f <= bench::umfang(50, 5); ++f) {
                const std::int32_t a = bench::anfuegen(*anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0},
                                                                {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                                                                {u"frucht"_s, 1}, {u"teilfläche"_s, 2}});
                wahl.anbau << a;
                // The measures of a year fall on the 15th of January to October; m = 3 in 2017
                // gives "20170315".
                for (int m = 1; m <= 10; ++m) {
                    const std::int32_t mass = bench::anfuegen(
                        *massnahmen, {{u"anbau"_s, a}, {u"Jahr"_s, jahr}, {u"Nummer"_s, n / 10 + 1},
                                      {u"datum"_s, u"%1%2%3"_s.arg(jahr).arg(m, 2, 10, QLatin1Char('0')).arg(15)},
                                      {u"fläche"_s, 2}, {u"BFläche"_s, 2}});
                    // The fertilisers take turns, so 20 measures use each of the 200 once. As 200
                    // is a multiple of ten, a fertiliser meets the same z every time: d[13] always
                    // comes with z = 3, at 103 and a price of 0.33.
                    for (int z = 0; z < 10; ++z)
                        bench::anfuegen(*zeilen, {{u"Maßnahme"_s, mass}, {u"dünger"_s, d[size_t(n++ % 200)]},
                                                  {u"menge"_s, 100 + z}, {u"preis"_s, 0.3 + 0.01 * z},
                                                  {u"Preiseingabe"_s, z % 2}, {u"einheit"_s, kg}});
                }
            }
        alle.commit();
        // At full size 50,000 / 200 = 250. Each cropping record adds 100 lines, so the division is
        // exact only for an even number of records.
        zeilenJeDuenger = n / 200;
    }

    // Gives each benchmark a model of its own with every entry of the list chosen. The mode is
    // loaded first, because AnzahlListe() is read from the model afterwards.
    Korrekturmodell gewaehlt() const
    {
        Korrekturmodell m;
        m.modusladen(4);
        std::vector<int> alle;
        for (int i = 0; i < m.AnzahlListe(); ++i)
            alle.push_back(i);
        m.auswaehlen(alle);
        return m;
    }
};

Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

void EnteringTheGridCountsBothSides(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Korrekturmodell m = b.gewaehlt();
    for (auto _ : state) {
        m.massnahmenberechnen(&b.wahl, &b.wahl);
        benchmark::DoNotOptimize(m.Korrekturauswahl.back().AnzahlKorrektur);
    }
    // Checked outside the timed loop, on the first fertiliser only. Entries are used from index 1,
    // here as in the saving below.
    if (m.Korrekturauswahl[1].AnzahlKorrektur != b.zeilenJeDuenger)
        state.SkipWithError("not every line counted");
}
BENCHMARK(EnteringTheGridCountsBothSides)->Unit(benchmark::kMillisecond)->Iterations(3);

void SavingIntoTheMeasures(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Korrekturmodell m = b.gewaehlt();
    for (auto _ : state) {
        // The price is set again in every pass and is part of the measured time; from the second
        // pass on the same 0.4 is saved once more.
        for (size_t r = 1; r < m.Korrekturauswahl.size(); ++r)
            m.Korrekturauswahl[r].Preis = Currency::fromDouble(0.4);
        benchmark::DoNotOptimize(m.speichern(false, &b.wahl));
    }
}
BENCHMARK(SavingIntoTheMeasures)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

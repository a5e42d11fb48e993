// The farm-manure accumulation of a large farm year: 300 livestock rows feeding 40 farm manures, a third of them
// into a second manure as well. Aims: the nitrogen calculation stored under 200 ms; the nitrogen sheet (14 pages)
// and the phosphorus sheet each drawn and shown under 1 s.

#include "data/Mengenanfall.h"
#include "reports/records/Anfallbericht.h"
#include "reports/records/bench/Vorschaubank.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

struct Betrieb : bench::Vorschaubetrieb {
    Betrieb()
    {
        fuellen([&] {
            auto einheit = db.openRecordset(u"Select Lnummer from Einheiten where nummer = 0"_s);
            // The key of the unit with nummer 0 is read once here, since all the manures added
            // below carry the same unit.
            const Variant einheitKey = einheit->Fields(0).Value();
            auto duenger = db.openRecordset(u"Select * from Dünger"_s);
            // Holds the numbers anfuegen returns, by which the livestock rows name their manures;
            // the manures therefore have to be added first.
            std::vector<std::int32_t> manures;
            for (int d = 1; d <= 40; ++d)
                manures.push_back(anfuegen(*duenger, {{u"nummer"_s, 500 + d},
                                                      {u"bezeichnung"_s, u"Wirtschaftsdünger %1"_s.arg(d)},
                                                      {u"Art"_s, 1}, {u"Aktiv"_s, 1}, {u"einheit"_s, einheitKey},
                                                      {u"anfall"_s, 1000.0 * d}, {u"N"_s, 0.5}, {u"p"_s, 0.2}}));
            auto vieh = db.openRecordset(u"Select * from Vieh"_s);
            // The rows go round the 40 manures: with 300 rows, the manures at index 0 to 19 are
            // fed by eight first links and the others by seven. The second link lies seven places
            // on, so it never meets the row's first one: row 39 feeds index 39 and, as 39 % 3 is
            // 0, also (39 + 7) % 40 = 6. Rows without a second manure carry 0 in its link and both
            // its amounts.
            for (int v = 0; v < bench::umfang(300, 30); ++v) {
                const bool zweiter = v % 3 == 0;
                anfuegen(*vieh, {{u"Jahr"_s, 2026}, {u"nummer"_s, 20000 + v},
                                 {u"bezeichnung"_s, u"Tierhaltung %1"_s.arg(v + 1)}, {u"stück"_s, 10.0 + v % 7},
                                 {u"stück2"_s, 9.5 + v % 7}, {u"entmistungssystem"_s, zweiter ? 2 : 1},
                                 {u"dünger"_s, manures[size_t(v % 40)]}, {u"AnfallN"_s, 30.0 + v % 11},
                                 {u"AnfallP"_s, 12.0 + v % 5},
                                 {u"Dünger2"_s, zweiter ? manures[size_t((v + 7) % 40)] : 0},
                                 {u"Anfall2N"_s, zweiter ? 6.0 : 0.0}, {u"Anfall2P"_s, zweiter ? 2.0 : 0.0}});
            }
        });
    }
};

} // namespace

static void BM_MengenanfallBerechnen(benchmark::State& state)
{
    // The calls in the loop don't name this object, yet it holds the filled farm and must live as
    // long as they run. Built before the loop, its filling stays out of the measured time.
    Betrieb betrieb;
    // The five iterations reckon the same year on the same farm; a result that is not empty ends
    // the run with an exception instead of giving a time.
    for (auto _ : state)
        if (!MengenanfallSpeichern(2026, Naehrstoff::Stickstoff).isEmpty())
            throw std::runtime_error("a manure without its quantity");
}
BENCHMARK(BM_MengenanfallBerechnen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument 0: the nitrogen sheet, 1: the phosphorus sheet.
static void BM_Anfallbericht(benchmark::State& state)
{
    Betrieb betrieb;
    const Naehrstoff naehrstoff = state.range(0) == 1 ? Naehrstoff::Phosphor : Naehrstoff::Stickstoff;
    bench::blaetterZeichnen(state, betrieb, [&] {
        AnfallberichtZeichnen(betrieb.driver.app(), naehrstoff, Aufzeichnungsauswahl{2026, u"2026"_s, {}});
    });
    // Without this check a drawing that shows no page would pass as a very fast one.
    if (betrieb.vorschauen.seiten == 0)
        state.SkipWithError("no sheet shown");
}
BENCHMARK(BM_Anfallbericht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

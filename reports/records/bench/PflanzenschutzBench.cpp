// The plant-protection record of the shipped sample farm's latest year, its window opened (which reads the farm's
// uses and lists what they lack) and its print button pressed for the preview (aim: under 1 s).

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/frmAus9.h"
#include "reports/records/AusPflanzenschutz.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

void BM_PflanzenschutzVorschau(benchmark::State& state)
{
    // The program folder holds the sample farm as shipped; the farm is opened where it lies.
    bench::berichtsbetrieb(u"Demobetrieb.0801"_s);
    TestDriver driver;
    std::size_t eintraege = 0;
    for (auto _ : state) {
        auto& f = driver.app().form<AusPflanzenschutz>();
        f.Show();
        f.cmdLL.setTag(u"0"_s);
        f.cmdLL_Click();
        if (!Berichtshost(driver.app()).ListLabel1().lastError().isEmpty())
            state.SkipWithError(Berichtshost(driver.app()).ListLabel1().lastError().toStdString().c_str());
        if (driver.boxCount() != 0)
            state.SkipWithError(driver.lastBox().prompt.toStdString().c_str());
        state.PauseTiming();
        eintraege = f.Eintraege().size();
        state.ResumeTiming();
        f.Unload();
    }
    state.counters["Eintraege"] = double(eintraege);
    if (eintraege == 0)
        state.SkipWithError("the record has no entries");
    LLVerbindungenSchliessen();
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_PflanzenschutzVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

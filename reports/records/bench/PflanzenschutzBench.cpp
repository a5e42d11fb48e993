// The plant-protection record of the shipped sample farm's latest year, its window opened (which reads the farm's
// uses and lists what they lack) and its print button pressed for the preview (aim: under 1 s).

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/frmAus9.h"
#include "reports/records/AusPflanzenschutz.h"
#include "testsupport/TestDriver.h"

#include <QFile>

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

// The resident set of the process in KiB, as /proc/self/status gives it.
double residentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(4096); !line.isEmpty(); line = status.readLine(4096))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The window's first opening in a process, on the sample farm as shipped (argument 1: its rows carry their plots'
// centroids) and as an older import left its rows (0: the centroids empty, computed through the geometry module,
// whose loading the first opening carries). Run each alone (--benchmark_filter), since a process loads the module
// once; the counter is what the opening added to the resident set.
void BM_PflanzenschutzFensterOeffnen(benchmark::State& state)
{
    bench::berichtsbetrieb(u"Demobetrieb.0801"_s);
    if (state.range(0) == 0) {
        const QString aelter = u"Demobetrieb ohne Schwerpunkte.0801"_s;
        if (!QFile::exists(bench::berichtsdatei(aelter))) {
            QFile::copy(bench::berichtsdatei(u"Demobetrieb.0801"_s), bench::berichtsdatei(aelter));
            Database db = Database::open(bench::berichtsdatei(aelter));
            for (auto rs = db.openRecordset(u"SELECT * FROM Geometrien"_s); !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields(u"Breite"_s).setValue(Variant());
                rs->Fields(u"Laenge"_s).setValue(Variant());
                rs->Update();
            }
        }
        bench::berichtsbetrieb(aelter);
    }
    TestDriver driver;
    double zuwachs = 0;
    for (auto _ : state) {
        const double vorher = residentKiB();
        auto& f = driver.app().form<AusPflanzenschutz>();
        f.Show();
        state.PauseTiming();
        zuwachs = residentKiB() - vorher;
        if (driver.boxCount() != 0)
            state.SkipWithError(driver.lastBox().prompt.toStdString().c_str());
        if (f.Eintraege().empty())
            state.SkipWithError("the record has no entries");
        f.Unload();
        state.ResumeTiming();
    }
    state.counters["RSS_MiB"] = zuwachs / 1024.0;
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_PflanzenschutzFensterOeffnen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

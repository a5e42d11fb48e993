// The model side of scrolling a 20,000-row list: what the view asks of the grid
// for every screenful (cell texts and row styles), from the first row to the last. Aim: no visible pause, under
// 50 ms a screenful.

#include "platform/forms/tests/DemoForm.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int rows() { return fq::bench::umfang(20000, 300); }
constexpr int Screenful = 30;

void BM_ScrollBoundGrid(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Bench.0801");
    fq::demo::createDemoDatabase(path, rows());
    fq::TestDriver driver;
    auto& form = driver.form<fq::demo::DemoForm>();
    form.openData(path);
    form.Show();
    fq::Grid& grid = form.grdSorten;
    grid.setFetchRowStyle(true);
    grid.onFetchRowStyle = [](int, const std::vector<fq::Variant>& values, fq::CellStyle& style) {
        if (values[0].toLong() == 0)
            style.foreColor = 0x808080;
    };
    for (auto _ : state) {
        for (int first = 0; first < grid.rowCount(); first += Screenful) {
            const int last = std::min(grid.rowCount(), first + Screenful);
            for (int r = first; r < last; ++r) {
                benchmark::DoNotOptimize(grid.rowStyle(r));
                for (int c = 0; c < grid.columnCount(); ++c)
                    benchmark::DoNotOptimize(grid.cellText(r, c));
            }
        }
    }
    // Seconds per 1,000 rows scrolled.
    state.counters["s_per_1000_rows"] =
        benchmark::Counter(rows() / 1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollBoundGrid)->Unit(benchmark::kMillisecond);

void BM_OpenBoundGrid(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Bench.0801");
    fq::demo::createDemoDatabase(path, rows());
    for (auto _ : state) {
        fq::TestDriver driver;
        auto& form = driver.form<fq::demo::DemoForm>();
        form.openData(path);
        benchmark::DoNotOptimize(form.grdSorten.rowCount());
    }
}
BENCHMARK(BM_OpenBoundGrid)->Unit(benchmark::kMillisecond);

} // namespace

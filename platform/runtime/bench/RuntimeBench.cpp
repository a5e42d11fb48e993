// Speed of the runtime's hot paths: formatting and reading numbers and dates,
// and text matching. Build target fq_runtime_bench; run it by hand (build/fq_runtime_bench). No aim of its own: it
// shows which of these paths a slower report or query spends its time in.

#include "platform/runtime/Conversions.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FormatGrouped(benchmark::State& state)
{
    double v = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fq::Format(fq::Variant(v), QStringLiteral("###,##0.00")));
        v += 0.25;
    }
}
BENCHMARK(BM_FormatGrouped);

void BM_FormatDate(benchmark::State& state)
{
    const fq::Variant d = fq::DateSerial(2015, 3, 17);
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::Format(d, QStringLiteral("dd.mm.yyyy")));
}
BENCHMARK(BM_FormatDate);

void BM_Val(benchmark::State& state)
{
    const QString text = QStringLiteral("  1 234.5e2abc");
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::Val(text));
}
BENCHMARK(BM_Val);

void BM_CDblRegional(benchmark::State& state)
{
    const fq::Variant text(QStringLiteral("1.234,5"));
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::CDbl(text));
}
BENCHMARK(BM_CDblRegional);

// Text compare and Like under "Option Compare Text" run once per row in queries.
void BM_TextCompare(benchmark::State& state)
{
    const QString a = QStringLiteral("Teilfläche Nord");
    const QString b = QStringLiteral("TEILFLÄCHE NORD");
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::TextCompare(a, b));
}
BENCHMARK(BM_TextCompare);

void BM_LikeText(benchmark::State& state)
{
    const QString text = QStringLiteral("Winterweizen Feldstück 12");
    const QString pattern = QStringLiteral("*FELD*[0-9]#");
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::LikeText(text, pattern));
}
BENCHMARK(BM_LikeText);

} // namespace

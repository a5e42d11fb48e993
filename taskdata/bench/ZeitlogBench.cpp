// The reading of a returned time log of 100,000 records (a long day's spraying at 1 Hz and more): its header and its
// binary file, every record checked, counted and its position taken into the extent. Aim: under 1 s.

#include "taskdata/Zeitlog.h"
#include "taskdata/tests/Rueckgabedateien.h"
#include "testsupport/Benchumfang.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;

void BM_Zeitlog100000Records(benchmark::State& state)
{
    const int anzahl = bench::umfang(100000, 1000);
    std::vector<test::Logrecord> records;
    records.reserve(size_t(anzahl));
    const QDate tag(2026, 5, 4);
    for (int i = 0; i < anzahl; ++i)
        records.push_back({tag, QTime::fromMSecsSinceStartOfDay(6 * 3600 * 1000 + i * 500), 48.2 + i * 1e-7,
                           15.6 + (i % 1000) * 1e-6, {{0, i}, {1, 100 + i % 7}}});
    const QByteArray kopf = test::Logkopf(2);
    const QByteArray daten = test::Logdaten(records);
    for (auto _ : state) {
        const taskdata::Zeitlog log =
            taskdata::ZeitlogLesen(taskdata::ZeitlogkopfLesen(kopf, QStringLiteral("TLG00001.XML")), daten,
                                   QStringLiteral("TLG00001.BIN"));
        if (log.records != anzahl)
            state.SkipWithError("records lost");
        benchmark::DoNotOptimize(log);
    }
}
BENCHMARK(BM_Zeitlog100000Records)->Unit(benchmark::kMillisecond);

} // namespace

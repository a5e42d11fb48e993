// What the very first start of a program folder adds to a later one, and what a later one does with the folder: the filling of the empty program folder from
// the shipped set (every file copied with its shipped time, each folder listed once), and the first opening of the
// sample farm it copied: its check and its comparison with the catalogue in full (`/0`, a copy that carries
// nothing), or the copy compared with the stamp the build laid beside the shipped farm and carrying both findings
// (`/1`). The catalogue is read once before the timing, as a process reads it once; its reading, which the process
// of a farm's first opening that carries nothing pays beside the check and the comparison, is a case of its own.

#include "data/Betriebsdatei.h"
#include "data/Betriebsschema.h"
#include "data/Datenpfad.h"
#include "data/UpgradeSchritte.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "ui/Globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

const QString& geliefert()
{
    static const QString ordner = QStringLiteral(FQ_RESOURCE_OUT);
    return ordner;
}

void BM_FillingOfAnEmptyProgramFolder(benchmark::State& state)
{
    qputenv("FQ_RESOURCE_DIR", geliefert().toLocal8Bit());
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir ordner;
        qputenv("FQ_PROGRAM_DIR", ordner.filePath(QStringLiteral("Velmo Flurantis")).toLocal8Bit());
        state.ResumeTiming();
        os::ensureProgramFolder();
        state.PauseTiming();
        ordner.remove();
        state.ResumeTiming();
    }
    qunsetenv("FQ_PROGRAM_DIR");
    qunsetenv("FQ_RESOURCE_DIR");
}
BENCHMARK(BM_FillingOfAnEmptyProgramFolder)->Unit(benchmark::kMillisecond);

// What every later start does with a program folder filled from the same set: the stamp read and, since the
// stamp keeps them, the status of each program-owned copy looked at.
void BM_LaterStartOfAFilledProgramFolder(benchmark::State& state)
{
    qputenv("FQ_RESOURCE_DIR", geliefert().toLocal8Bit());
    QTemporaryDir ordner;
    qputenv("FQ_PROGRAM_DIR", ordner.filePath(QStringLiteral("Velmo Flurantis")).toLocal8Bit());
    os::ensureProgramFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(os::ensureProgramFolder());
    qunsetenv("FQ_PROGRAM_DIR");
    qunsetenv("FQ_RESOURCE_DIR");
}
BENCHMARK(BM_LaterStartOfAFilledProgramFolder)->Unit(benchmark::kMicrosecond);

void BM_FirstOpeningOfTheCopiedSampleFarm(benchmark::State& state)
{
    const bool getragen = state.range(0) == 1;
    QTemporaryDir ordner;
    // The shipped farm as an installation has it: its time a day back.
    const QString beispiel = ordner.filePath(QStringLiteral("Demobetrieb.0801"));
    os::copyFile(os::joinPath(geliefert(), QStringLiteral("Demobetrieb.0801")), beispiel);
    os::copyFile(os::joinPath(geliefert(), QStringLiteral(".sample-farm")), ordner.filePath(QStringLiteral(".sample-farm")));
    {
        QFile f(beispiel);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    }
    Schemakatalog();
    int nummer = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A program folder of its own each time, and a settings folder that keeps no finding of an earlier round.
        const QString programm = ordner.filePath(QStringLiteral("p%1").arg(++nummer));
        QDir().mkpath(programm + QStringLiteral("/config"));
        qputenv("FQ_CONFIG_DIR", (programm + QStringLiteral("/config")).toLocal8Bit());
        DatenPfad = programm;
        BetriebDatei = QStringLiteral("Demobetrieb.0801");
        os::copyFile(beispiel, Betriebspfad(), os::CopyTime::Source);
        state.ResumeTiming();
        if (getragen)
            BeispielbetriebBefundeGeben(Betriebspfad(), beispiel);
        BetriebsdateiPruefen(Betriebspfad());
        benchmark::DoNotOptimize(ErgaenzungenFehlen());
    }
    qunsetenv("FQ_CONFIG_DIR");
}
BENCHMARK(BM_FirstOpeningOfTheCopiedSampleFarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadingOfTheSchemaCatalogue(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder()).tables().size());
}
BENCHMARK(BM_ReadingOfTheSchemaCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

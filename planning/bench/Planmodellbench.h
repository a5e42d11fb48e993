#pragma once

// What the benchmarks of every plan kind share: their farm in a program folder of their own, and the plan model's
// load and save as the plan editor runs them (the plan `plan` of `art` on the current farm, loaded and, for the
// save, saved unchanged once per iteration).

#include "data/Datenzugriff.h"
#include "planning/Planmodell.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace fq::bench {

inline QString planordner()
{
    static QTemporaryDir ordner;
    return ordner.path();
}

// Points the program, its program-wide values reset, at the farm file `datei` in the benchmark's program folder.
// With `anlegen` (the first call) the folder is first filled as the installed program's and the farm file copied
// from the master-data set. The farm file's path.
inline QString planbetriebEinstellen(const QString& datei, bool anlegen)
{
    GlobaleZuruecksetzen();
    const QString pfad = planordner();
    ProgrammPfad = DatenPfad = pfad;
    BetriebDatei = datei;
    Sprache = 1;
    BetriebsEinstellungen.AuswertungPfad = QStringLiteral(" ");
    const QString betrieb = os::joinPath(pfad, datei);
    if (anlegen) {
        qputenv("FQ_PROGRAM_DIR", pfad.toLocal8Bit());
        qputenv("FQ_CONFIG_DIR", os::joinPath(pfad, QStringLiteral("config")).toLocal8Bit());
        os::ensureProgramFolder();
        QFile::copy(os::joinPath(pfad, QStringLiteral("Stammdaten allgemein.0800")), betrieb);
    }
    return betrieb;
}

inline void planLadenMessen(benchmark::State& state, std::int32_t plan, const Planart& art, std::size_t schlaege)
{
    TestDriver driver;
    Planmodell m(art);
    for (auto _ : state)
        m.laden(plan);
    if (m.schlaege.size() != schlaege)
        state.SkipWithError("the plan has not the expected plots");
    DatenbankFreigeben(driver.app());
}

inline void planSpeichernMessen(benchmark::State& state, std::int32_t plan, const Planart& art)
{
    TestDriver driver;
    Planmodell m(art);
    m.laden(plan);
    for (auto _ : state)
        m.speichern(false);
    DatenbankFreigeben(driver.app());
}

} // namespace fq::bench

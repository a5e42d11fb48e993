#pragma once

// The plan model's load and save as the plan editor runs them, shared by the benchmarks of every plan kind: the
// plan `plan` of `art` on the current farm, loaded (and, for the save, saved unchanged) once per iteration.

#include "data/Datenzugriff.h"
#include "planning/Planmodell.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace fq::bench {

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

#pragma once

// The ground of the master-data window benchmarks: a bench farm that the benchmark fills in one transaction, the
// window opened from the hub as a user opens it, and the timings every list window is held to (list fill, a
// filter keystroke, moving to a row).

#include "masterdata/stamm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace fq::bench {

template <class F> struct Fensterbetrieb {
    Benchordner farm;
    TestDriver driver;
    F* fenster = nullptr;

    explicit Fensterbetrieb(const std::function<void(Database&)>& fuellen)
    {
        farm.anlegen();
        {
            Database db = Database::open(farm.datei());
            Transaction zusammen(db);
            fuellen(db);
            zusammen.commit();
        }
        StammdatenZeigen(driver.app());
        fenster = &driver.app().template form<F>();
        fenster->Show();
    }
    ~Fensterbetrieb()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

// The list query as the activity filter and the column heads run it.
template <class F> void ListeFuellen(benchmark::State& state, Fensterbetrieb<F>& betrieb)
{
    for (auto _ : state)
        betrieb.fenster->Anzeige();
    state.counters["Zeilen"] = betrieb.fenster->grdListe.rowCount();
}

// A keystroke in the name column's filter cell, narrowing and widening in turn.
template <class F>
void FilterTaste(benchmark::State& state, Fensterbetrieb<F>& betrieb, const QString& enger, const QString& weiter)
{
    F& f = *betrieb.fenster;
    int i = 0;
    for (auto _ : state) {
        f.grdListe.setFilterText(2, ++i % 2 ? enger : weiter);
        f.Anzeige();
    }
}

// Loading the row the list moved to, row after row.
template <class F> void ZeileLaden(benchmark::State& state, Fensterbetrieb<F>& betrieb, int zeilen)
{
    F& f = *betrieb.fenster;
    Recordset& rs = f.datListe.recordset();
    int zeile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rs.MoveFirst();
        rs.Move(++zeile % zeilen);
        state.ResumeTiming();
        f.Laden();
    }
}

// Registers the three timings on the bench farm B (a Fensterbetrieb made afresh for each) as
// BM_<prefix>ListeFuellen, BM_<prefix>FilterTaste and BM_<prefix>Laden; for a static initialiser.
template <class B> bool Listenbenchmarks(const std::string& praefix, QString enger, QString weiter, int zeilen)
{
    benchmark::RegisterBenchmark(("BM_" + praefix + "ListeFuellen").c_str(), [](benchmark::State& state) {
        B betrieb;
        ListeFuellen(state, betrieb);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + praefix + "FilterTaste").c_str(), [enger, weiter](benchmark::State& state) {
        B betrieb;
        FilterTaste(state, betrieb, enger, weiter);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + praefix + "Laden").c_str(), [zeilen](benchmark::State& state) {
        B betrieb;
        ZeileLaden(state, betrieb, zeilen);
    })->Unit(benchmark::kMillisecond);
    return true;
}

} // namespace fq::bench

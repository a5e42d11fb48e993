#pragma once

// The ground of the master-data window benchmarks: a bench farm that the benchmark fills in one transaction, the
// window opened from the hub as a user opens it, and the timings every list window is held to (list fill, a
// filter keystroke, moving to a row). A window's farm is made once and serves its benchmarks one after another;
// each benchmark leaves the window as it found it.

#include "masterdata/stamm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchsprache.h"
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

// A keystroke in the name column's filter cell, narrowing and widening in turn; the list is unfiltered again
// afterwards.
template <class F>
void FilterTaste(benchmark::State& state, Fensterbetrieb<F>& betrieb, const QString& enger, const QString& weiter)
{
    F& f = *betrieb.fenster;
    const QString vorher = f.grdListe.filterText(2);
    int i = 0;
    for (auto _ : state) {
        f.grdListe.setFilterText(2, ++i % 2 ? enger : weiter);
        f.Anzeige();
    }
    f.grdListe.setFilterText(2, vorher);
    f.Anzeige();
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

// The window opened from the hub as a user opens it (load, translation, list), in the case's language; it stays
// open afterwards, as the other timings find it.
template <class F> void FensterOeffnen(benchmark::State& state, Fensterbetrieb<F>& betrieb)
{
    const Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        betrieb.fenster->Unload();
        state.ResumeTiming();
        betrieb.fenster = &betrieb.driver.app().template form<F>();
        betrieb.fenster->Show();
    }
}

// Registers the four timings on the bench farm B (a Fensterbetrieb, made once for them) as BM_<prefix>Oeffnen (in
// each of the five languages), BM_<prefix>ListeFuellen, BM_<prefix>FilterTaste and BM_<prefix>Laden; for a static
// initialiser. `zeilen` tells the rows to move through at the size the benchmark runs at.
template <class B> bool Listenbenchmarks(const std::string& praefix, QString enger, QString weiter, int (*zeilen)())
{
    benchmark::RegisterBenchmark(("BM_" + praefix + "Oeffnen").c_str(), [](benchmark::State& state) {
        FensterOeffnen(state, nacheinander<B>());
    })->DenseRange(1, 5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + praefix + "ListeFuellen").c_str(), [](benchmark::State& state) {
        ListeFuellen(state, nacheinander<B>());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + praefix + "FilterTaste").c_str(), [enger, weiter](benchmark::State& state) {
        FilterTaste(state, nacheinander<B>(), enger, weiter);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_" + praefix + "Laden").c_str(), [zeilen](benchmark::State& state) {
        ZeileLaden(state, nacheinander<B>(), zeilen());
    })->Unit(benchmark::kMillisecond);
    return true;
}

} // namespace fq::bench

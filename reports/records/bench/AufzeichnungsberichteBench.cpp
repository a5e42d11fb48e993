// The whole-farm nutrient records of a large farm year, drawn and shown: 300 plots of 40 crops (and their
// previous-year plots with a pre-crop effect), none with a soil analysis, 60 livestock rows, 40 farm-manure
// transfers and 5,000 applied fertiliser lines of ten mineral fertilisers. Aims: the nitrogen record under 1 s,
// the phosphorus record (35 soil-analysis lookups a plot) under 1.5 s.

#include "data/Datenzugriff.h"
#include "reports/records/Phosphorbericht.h"
#include "reports/records/Stickstoffbericht.h"
#include "reports/records/bench/Vorschaubank.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

struct Betrieb : bench::Vorschaubetrieb {
    Betrieb()
    {
        fuellen([&] {
            auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
            // The numbers anfuegen returns for the crops, by which the plots below link to them;
            // the crops have to come before the plots.
            std::vector<std::int32_t> kultur;
            // The crops are alike but for every tenth, k = 0, 10, 20 and 30, whose Dwürdig is 0.
            // The yield bounds 40, 60, 80 and 100 are set to be met from both sides by the plots'
            // harvest quantities below.
            for (int k = 0; k < 40; ++k)
                kultur.push_back(anfuegen(*kulturen, {{u"nummer"_s, k + 1}, {u"bezeichnung"_s, u"Kultur %1"_s.arg(k + 1)},
                                                      {u"Dwürdig"_s, k % 10 == 0 ? 0 : 1}, {u"Ertragvon"_s, 40.0},
                                                      {u"Ertragbis"_s, 60.0}, {u"Ertragbis1"_s, 80.0},
                                                      {u"Ertragbis2"_s, 100.0}, {u"NCC"_s, 100.0}, {u"NCC2"_s, 140.0},
                                                      {u"NCC3"_s, 160.0}, {u"NCC4"_s, 180.0}, {u"NCC5"_s, 200.0},
                                                      {u"PÖPUL"_s, 20.0}, {u"PÖPUL2"_s, 30.0}, {u"PÖPUL3"_s, 40.0}}));
            auto anbau = db.openRecordset(u"Select * from Anbau"_s);
            auto massnahmen = db.openRecordset(u"Select * from Maßnahmen"_s);
            std::vector<std::int32_t> massnahme;
            // Both years get the same field piece numbers with the same crop, so a 2026 plot has
            // its counterpart of 2025 under the same f.
            for (int jahr : {2025, 2026})
                for (int f = 1; f <= bench::umfang(300, 20); ++f) {
                    // The values vary with f so that the plots don't all take the same path. The
                    // harvest quantity runs from 30 to 119, thus below the lowest and above the
                    // highest yield bound of the crops. The pre-crop effect is (f % 3) * 20, that
                    // is 0, 20 or 40: plot 5 gets 40, plot 6 gets 0. The area runs from 1.5 to
                    // 7.5.
                    const std::int32_t a = anfuegen(
                        *anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                                 {u"Teil"_s, 0}, {u"teilfläche"_s, Variant(Currency::fromDouble(1.5 + f % 7))},
                                 {u"kulturlaufnummer"_s, 5}, {u"Düngerplanung"_s, 1}, {u"Datum1"_s, u"________"_s},
                                 {u"kultur"_s, kultur[size_t(f % 40)]}, {u"frucht"_s, 1},
                                 {u"Erntegutmenge"_s, Variant(Currency::fromDouble(30 + f % 90))},
                                 {u"VorfruchtwirkungN"_s, Variant(Currency::fromDouble(f % 3 * 20))}});
                    // Only the plots of the recorded year get measures, five each, so 300 plots
                    // give 1,500. The fertiliser lines further down hang on these alone, and the
                    // 2025 plots stay without any.
                    if (jahr == 2026)
                        for (int m = 0; m < 5; ++m)
                            massnahme.push_back(anfuegen(*massnahmen, {{u"anbau"_s, a}, {u"BFläche"_s, 2}}));
                }
            auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
            // The fertiliser lines get a unit of their own with the factor 1, whose returned
            // number each of them names.
            const std::int32_t kg = anfuegen(*einheiten, {{u"nummer"_s, 99}, {u"faktor"_s, Variant(Currency::fromDouble(1))}});
            auto duenger = db.openRecordset(u"Select * from Dünger"_s);
            std::vector<std::int32_t> mineral;
            for (int d = 0; d < 10; ++d)
                mineral.push_back(anfuegen(*duenger, {{u"nummer"_s, 100 + d}, {u"bezeichnung"_s, u"Mineral %1"_s.arg(d)},
                                                      {u"Art"_s, 0}, {u"N"_s, 27.0}, {u"p"_s, 8.0}}));
            // The one farm manure serves the transfers below; the applied lines take the ten
            // mineral fertilisers only.
            const std::int32_t guelle =
                anfuegen(*duenger, {{u"nummer"_s, 200}, {u"bezeichnung"_s, u"Gülle"_s}, {u"Art"_s, 1}, {u"wdart"_s, 5}});
            auto linien = db.openRecordset(u"Select * from Maßnahmendünger"_s);
            for (int l = 0; l < bench::umfang(5000, 200); ++l)
                anfuegen(*linien, {{u"Maßnahme"_s, massnahme[size_t(l % int(massnahme.size()))]},
                                   {u"dünger"_s, mineral[size_t(l % 10)]}, {u"menge"_s, 100.0}, {u"einheit"_s, kg},
                                   {u"N"_s, 27.0}, {u"p"_s, 8.0}, {u"Preiseingabe"_s, l % 2}});
            auto vieh = db.openRecordset(u"Select * from Vieh"_s);
            // The livestock rows and the transfers have fixed numbers, 60 and 40, and don't go
            // through umfang as the plots and lines do. The manure system takes 0, 1 and 2 in
            // turn, twenty rows each.
            for (int v = 0; v < 60; ++v)
                anfuegen(*vieh, {{u"Jahr"_s, 2026}, {u"nummer"_s, v}, {u"bezeichnung"_s, u"Tier %1"_s.arg(v)},
                                 {u"stück"_s, 10.0}, {u"stück2"_s, 9.5}, {u"GVE1"_s, 0.6}, {u"entmistungssystem"_s, v % 3},
                                 {u"AnfallN"_s, 40.0}, {u"Anfall2N"_s, 10.0}});
            auto dtrans = db.openRecordset(u"Select * from Dtrans"_s);
            for (int t = 0; t < 40; ++t)
                anfuegen(*dtrans, {{u"Jahr"_s, 2026}, {u"Art"_s, 1}, {u"nummer"_s, t}, {u"bezeichnung"_s, u"Transfer %1"_s.arg(t)},
                                   {u"menge"_s, 20.0}, {u"Anfall1N"_s, 3.0}, {u"Anfall2N"_s, 0.5}, {u"Anfall3N"_s, 0.5},
                                   {u"dünger"_s, guelle}});
        });
    }
};

} // namespace

// Argument 0: the Cross Compliance rules, 1: the ÖPUL 2007 rules.
static void BM_Stickstoffbericht(benchmark::State& state)
{
    // Each argument runs this function anew and so builds a fresh farm; sheets drawn under one set
    // of rules are not carried on this object into the other's run.
    Betrieb betrieb;
    Stickstoffauswahl auswahl;
    auswahl.jahr = 2026;
    auswahl.jahrText = u"2026"_s;
    auswahl.geplant = false;
    const Stickstoffregeln& regeln = state.range(0) == 1 ? Oepul2007Stickstoffregeln() : CCStickstoffregeln();
    state.SetLabel(state.range(0) == 1 ? "ÖPUL 2007" : "CC");
    // The shown windows stay open as the user's would; the next run numbers past them.
    bench::blaetterZeichnen(state, betrieb, [&] { StickstoffberichtZeichnen(betrieb.driver.app(), regeln, auswahl); });
}
BENCHMARK(BM_Stickstoffbericht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Argument 0 takes the CC rules, 1 the ÖPUL 2007 rules, as in the nitrogen benchmark. Both
// benchmarks fill the farm by the same constructor, so their times compare over the same rows.
static void BM_Phosphorbericht(benchmark::State& state)
{
    Betrieb betrieb;
    Phosphorauswahl auswahl;
    auswahl.jahr = 2026;
    auswahl.jahrText = u"2026"_s;
    auswahl.geplant = false;
    const Phosphorregeln& regeln = state.range(0) == 1 ? Oepul2007Phosphorregeln() : CCPhosphorregeln();
    state.SetLabel(state.range(0) == 1 ? "ÖPUL 2007" : "CC");
    bench::blaetterZeichnen(state, betrieb, [&] { PhosphorberichtZeichnen(betrieb.driver.app(), regeln, auswahl); });
}
BENCHMARK(BM_Phosphorbericht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

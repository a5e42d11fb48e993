// The field-pieces window on a farm with 300 field pieces and 3,000 parcels: opening it (in each of the five
// languages), filling the list (aim: under 100 ms), loading a field piece with 40 parcels (aim: under 30 ms) and
// saving it with its parcels in one transaction (aim: under 50 ms); and the master-data hub the windows open from.

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/stamm.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

void fuellen(Database& db)
{
    auto besitzer = db.openRecordset(u"Select * from Eigentümer"_s);
    std::vector<std::int32_t> eigentuemer;
    for (int i = 1; i <= 50; ++i)
        eigentuemer.push_back(anfuegen(*besitzer, {{u"Aktiv"_s, 1}, {u"nummer"_s, i},
                                                   {u"Name"_s, u"Eigentümer %1"_s.arg(i)},
                                                   {u"Katgemeinde"_s, u"Gemeinde"_s}}));
    auto rs = db.openRecordset(u"Select Lnummer from Fruchtfolgen where nummer = 0"_s);
    rs->MoveFirst();
    const Variant fruchtfolge = rs->Fields(u"Lnummer"_s).Value();
    auto stuecke = db.openRecordset(u"Select * from Feldstücke"_s);
    auto teile = db.openRecordset(u"Select * from Grundstücke"_s);
    for (int s = 1; s <= bench::umfang(300, 20); ++s) {
        const std::int32_t schluessel =
            anfuegen(*stuecke, {{u"Aktiv"_s, 1}, {u"nummer"_s, s}, {u"bezeichnung"_s, u"Schlag %1"_s.arg(s)},
                                {u"faktor"_s, 100}, {u"Fruchtfolge"_s, fruchtfolge}, {u"Ertragserwartung"_s, 2},
                                {u"Anmerkung"_s, u" "_s}});
        // The first field piece has 40 parcels, the others 3,000 in all.
        const int anzahl = s == 1 ? 40 : bench::umfang(s <= 270 ? 10 : 9, 2);
        for (int g = 1; g <= anzahl; ++g)
            anfuegen(*teile, {{u"Aktiv"_s, 1}, {u"Feldstück"_s, schluessel}, {u"Nummer"_s, u"%1/%2"_s.arg(s).arg(g)},
                              {u"Katgemeinde"_s, u"Gemeinde"_s}, {u"grundstücksfläche"_s, 0.5},
                              {u"DKMFläche"_s, 0.5}, {u"fläche"_s, 0.5}, {u"Ertragsmeßzahl"_s, 2500},
                              {u"Eigentümer"_s, eigentuemer[size_t(g % 50)]}, {u"Rechtsverhältnis"_s, 2}});
    }
}

struct Betrieb : bench::Fensterbetrieb<frmFeldstuecke> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

} // namespace

// The window opened from the hub, in each of the five languages (aim: under 150 ms).
static void BM_FeldstueckeOeffnen(benchmark::State& state)
{
    bench::FensterOeffnen(state, bench::nacheinander<Betrieb>());
}
BENCHMARK(BM_FeldstueckeOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

static void BM_FeldstueckslisteFuellen(benchmark::State& state)
{
    bench::ListeFuellen(state, bench::nacheinander<Betrieb>());
}
BENCHMARK(BM_FeldstueckslisteFuellen)->Unit(benchmark::kMillisecond);

static void BM_FeldstueckMit40GrundstueckenLaden(benchmark::State& state)
{
    frmFeldstuecke& f = *bench::nacheinander<Betrieb>().fenster;
    f.datListe.recordset().MoveFirst();
    for (auto _ : state)
        f.Laden();
    state.counters["Grundstuecke"] = double(f.Grundstueckszeilen.size());
}
BENCHMARK(BM_FeldstueckMit40GrundstueckenLaden)->Unit(benchmark::kMillisecond);

static void BM_FeldstueckMit40GrundstueckenSpeichern(benchmark::State& state)
{
    frmFeldstuecke& f = *bench::nacheinander<Betrieb>().fenster;
    f.datListe.recordset().MoveFirst();
    f.Laden();
    for (auto _ : state) {
        f.pruefung.betreten();
        f.speichern();
    }
    state.counters["Grundstuecke"] = double(f.Grundstueckszeilen.size());
}
BENCHMARK(BM_FeldstueckMit40GrundstueckenSpeichern)->Unit(benchmark::kMillisecond);

namespace {

// The master-data hub on the same farm: its tree of the master-data kinds.
struct Stammdatenbetrieb : fq::bench::Fensterbetrieb<fq::stamm> {
    Stammdatenbetrieb() : Fensterbetrieb(fuellen) {}
};

} // namespace

// The hub opened from the main menu, in each of the five languages (aim: under 50 ms).
static void BM_StammdatenOeffnen(benchmark::State& state)
{
    fq::bench::FensterOeffnen(state, fq::bench::nacheinander<Stammdatenbetrieb>());
}
BENCHMARK(BM_StammdatenOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

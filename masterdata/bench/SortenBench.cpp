// The varieties window on a farm with 3,000 varieties, 300 crops and their seed grades and units: moving to a
// variety with its eleven lookups (aim: under 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmSorten.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int sortenzahl() { return bench::umfang(3000, 60); }

void fuellen(Database& db)
{
    // Appends rows numbered from 101 and returns their keys in insertion order; the varieties
    // below store these keys, so the three tables are filled first.
    auto lookup = [&](const QString& tabelle, int anzahl) {
        auto rs = db.openRecordset(u"Select * from [%1]"_s.arg(tabelle));
        std::vector<std::int32_t> schluessel;
        for (int i = 1; i <= anzahl; ++i)
            schluessel.push_back(anfuegen(*rs, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i},
                                                {u"bezeichnung"_s, u"Eintrag %1"_s.arg(i)}}));
        return schluessel;
    };
    const auto einheiten = lookup(u"Einheiten"_s, 20);
    const auto kulturen = lookup(u"Kulturen"_s, 300);
    const auto stufen = lookup(u"Saatstufen"_s, 10);
    auto sorten = db.openRecordset(u"Select * from Sorten"_s);
    for (int s = 1; s <= sortenzahl(); ++s) {
        // The modulus matches the 20 units added above: variety 20 wraps to index 0.
        Werte w{{u"Aktiv"_s, 1}, {u"nummer"_s, s}, {u"bezeichnung"_s, u"Sorte %1"_s.arg(s)},
                {u"einheit"_s, einheiten[size_t(s % 20)]}, {u"Kulturbezeichnung1"_s, u"Eintrag"_s},
                {u"Anmerkung"_s, u" "_s}};
        // Five consecutive crops and seed grades per variety, each index wrapped at its table's
        // size: variety 7 takes crops 8 to 12 but grades 8, 9, 0, 1 and 2.
        for (int k = 1; k <= 5; ++k) {
            w.emplace_back(u"Kultur%1"_s.arg(k), kulturen[size_t((s + k) % 300)]);
            w.emplace_back(u"saatstufe%1"_s.arg(k), stufen[size_t((s + k) % 10)]);
            w.emplace_back(u"Aufwandmenge%1"_s.arg(k), 180);
        }
        // The returned key is dropped, as no later row refers to a variety.
        anfuegen(*sorten, w);
    }
}

struct Betrieb : bench::Fensterbetrieb<frmSorten> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

} // namespace

// Passes the same count that bounds the loop in fuellen, so the number given here agrees with the
// varieties appended.
static void BM_SorteLaden(benchmark::State& state)
{
    bench::ZeileLaden(state, bench::nacheinander<Betrieb>(), sortenzahl());
}
BENCHMARK(BM_SorteLaden)->Unit(benchmark::kMillisecond);

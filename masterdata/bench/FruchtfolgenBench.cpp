// The crop rotations window on a farm with 200 rotations over 1,000 crops: filling the list and requerying it for
// a filter keystroke (aim: under 100 ms each), and moving to a rotation with its ten slot lists (aim: under
// 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmFruchtfolgen.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int kulturzahl() { return bench::umfang(1000, 40); }
int folgenzahl() { return bench::umfang(200, 20); }

void fuellen(Database& db)
{
    auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
    std::vector<std::int32_t> schluessel;
    for (int k = 1; k <= kulturzahl(); ++k)
        schluessel.push_back(anfuegen(*kulturen, {{u"Status"_s, 0}, {u"Aktiv"_s, k % 10 ? 1 : 0}, {u"nummer"_s, k},
                                                  {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)}}));
    auto folgen = db.openRecordset(u"Select * from Fruchtfolgen"_s);
    for (int f = 1; f <= folgenzahl(); ++f) {
        Werte w{{u"Status"_s, 0}, {u"Aktiv"_s, 1}, {u"nummer"_s, f}, {u"bezeichnung"_s, u"Folge %1"_s.arg(f)},
                {u"Anmerkung"_s, u" "_s}};
        for (int s = 1; s <= frmFruchtfolgen::SLOTS; ++s) {
            w.emplace_back(u"Kultur%1"_s.arg(s), schluessel[size_t((f * 7 + s) % kulturzahl())]);
            w.emplace_back(u"Art%1"_s.arg(s), s % 4);
        }
        anfuegen(*folgen, w);
    }
}

struct Betrieb : bench::Fensterbetrieb<frmFruchtfolgen> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

const bool angemeldet = bench::Listenbenchmarks<Betrieb>("Fruchtfolgen", u"Folge 1"_s, u"Folge"_s, folgenzahl);

} // namespace

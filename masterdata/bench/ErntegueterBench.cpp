// The harvest goods window on a farm with 1,000 harvest goods, each with ten quality criteria: filling the list
// and requerying it for a filter keystroke (aim: under 100 ms each), and moving to a harvest good with its eleven
// lookups (aim: under 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmErntegueter.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int gueterzahl() { return bench::umfang(1000, 40); }

void fuellen(Database& db)
{
    auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
    const std::int32_t dt = anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100}, {u"bezeichnung"_s, u"Dezitonne"_s}, {u"faktor"_s, 100}});
    auto kriterien = db.openRecordset(u"Select * from Qualitätskriterien"_s);
    std::vector<std::int32_t> kriterium;
    for (int i = 1; i <= 40; ++i)
        kriterium.push_back(anfuegen(*kriterien, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i}, {u"bezeichnung"_s, u"Kriterium %1"_s.arg(i)},
                                                   {u"einheit"_s, u"%"_s}, {u"Minimalwert"_s, i}, {u"Maximalwert"_s, 2 * i}}));
    auto gueter = db.openRecordset(u"Select * from Erntegüter"_s);
    for (int k = 1; k <= gueterzahl(); ++k) {
        Werte w{{u"Aktiv"_s, 1}, {u"nummer"_s, k}, {u"bezeichnung"_s, u"Erntegut %1"_s.arg(k)}, {u"einheit"_s, dt},
                {u"Ertrag"_s, 70}, {u"preis"_s, 18.5}, {u"GesamtentzugN"_s, 2.1}, {u"Anmerkung"_s, u" "_s}};
        for (int z = 1; z <= frmErntegueter::SLOTS; ++z) {
            w.emplace_back(u"Qualitätskriterium%1"_s.arg(z), kriterium[size_t((k + z) % 40)]);
            w.emplace_back(u"Minwert%1"_s.arg(z), z);
            w.emplace_back(u"Maxwert%1"_s.arg(z), 10 * z);
        }
        anfuegen(*gueter, w);
    }
}

struct Betrieb : bench::Fensterbetrieb<frmErntegueter> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

const bool angemeldet = bench::Listenbenchmarks<Betrieb>("Erntegueter", u"Erntegut 1"_s, u"Erntegut"_s, gueterzahl);

} // namespace

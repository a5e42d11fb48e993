// The measure types window on a farm with 500 types over 100 machines, 50 workers and 30 assessment kinds:
// filling the list and requerying it for a filter keystroke (aim: under 100 ms each), and moving to a type with
// its fifteen slot lists (aim: under 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmMassnahmenarten.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int artenzahl() { return bench::umfang(500, 30); }

void fuellen(Database& db)
{
    auto lookup = [&](const QString& tabelle, const QString& namensfeld, int anzahl) {
        auto rs = db.openRecordset(u"Select * from [%1]"_s.arg(tabelle));
        std::vector<std::int32_t> schluessel;
        for (int i = 1; i <= anzahl; ++i)
            schluessel.push_back(anfuegen(*rs, {{u"Aktiv"_s, i % 10 ? 1 : 0}, {u"nummer"_s, i}, {namensfeld, u"Eintrag %1"_s.arg(i)}}));
        return schluessel;
    };
    const auto maschinen = lookup(u"Maschinen"_s, u"bezeichnung"_s, 100);
    const auto arbeitskraefte = lookup(u"Arbeitskräfte"_s, u"Name"_s, 50);
    const auto bonituren = lookup(u"Bonituren"_s, u"bezeichnung"_s, 30);
    auto arten = db.openRecordset(u"Select * from [Maßnahmenarten]"_s);
    // Beside the template's types, numbered above them.
    for (int a = 1; a <= artenzahl(); ++a) {
        Werte w{{u"Status"_s, 0}, {u"Aktiv"_s, 1}, {u"Nummer"_s, 100 + a}, {u"Bezeichnung"_s, u"Maßnahme %1"_s.arg(a)},
                {u"Art"_s, a % 2}, {u"Gruppe"_s, a % 9}, {u"Anmerkung"_s, u" "_s}, {u"Balisnummer"_s, a % 13}};
        for (int s = 1; s <= frmMassnahmenarten::SLOTS; ++s) {
            w.emplace_back(u"Maschine%1"_s.arg(s), maschinen[size_t((a + s) % 100)]);
            w.emplace_back(u"Maschineh%1"_s.arg(s), 0.5 * s);
            w.emplace_back(u"Ak%1"_s.arg(s), arbeitskraefte[size_t((a + s) % 50)]);
            w.emplace_back(u"Akh%1"_s.arg(s), 0.25 * s);
            w.emplace_back(u"Bonitur%1"_s.arg(s), bonituren[size_t((a + s) % 30)]);
        }
        anfuegen(*arten, w);
    }
}

struct Betrieb : bench::Fensterbetrieb<frmMassnahmenarten> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

const bool angemeldet = bench::Listenbenchmarks<Betrieb>("Massnahmenarten", u"Maßnahme 1"_s, u"Maßnahme"_s, artenzahl);

} // namespace

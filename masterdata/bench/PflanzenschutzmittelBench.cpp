// The plant-protection products window on a farm with 2,000 products of ten components each: filling the list and
// requerying it for a filter keystroke (aim: under 100 ms each), and moving to a product with its unit, its ten
// components, their units and the total (aim: under 40 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmPflanzenschutzmittel.h"

#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int produkte() { return bench::umfang(2000, 40); }

void fuellen(Database& db)
{
    auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
    std::vector<std::int32_t> einheit;
    for (int i = 1; i <= 20; ++i)
        einheit.push_back(anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i},
                                                {u"bezeichnung"_s, u"Einheit %1"_s.arg(i)},
                                                {u"Kurzbezeichnung"_s, QString(QChar(u'a' + i))}}));
    auto mittel = db.openRecordset(u"Select * from Pflanzenschutzmittel"_s);
    std::vector<std::int32_t> schluessel;
    for (int p = 1; p <= produkte(); ++p) {
        Werte w{{u"Aktiv"_s, 1}, {u"nummer"_s, p}, {u"bezeichnung"_s, u"Mittel %1"_s.arg(p)},
                {u"einheit"_s, einheit[size_t(p % 20)]}, {u"gruppe"_s, p % 7}, {u"Aufwandmenge"_s, 1.5},
                {u"preis"_s, 12.5}, {u"Wartefrist"_s, 21}, {u"Mischung"_s, -1},
                {u"Registernummer"_s, u"%1-00"_s.arg(p)}, {u"Anmerkung"_s, u" "_s}};
        for (int k = 1; k <= 10; ++k) {
            w.emplace_back(u"Mittel%1"_s.arg(k), schluessel.empty() ? 0 : schluessel[size_t((p * k) % schluessel.size())]);
            w.emplace_back(u"Menge%1"_s.arg(k), 0.25 * k);
        }
        schluessel.push_back(anfuegen(*mittel, w));
    }
}

struct Betrieb : bench::Fensterbetrieb<frmPflanzenschutzmittel> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

const bool angemeldet =
    bench::Listenbenchmarks<Betrieb>("Pflanzenschutzmittel", u"Mittel 1"_s, u"Mittel"_s, produkte);

} // namespace

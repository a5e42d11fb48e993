// The fertilisers window on a farm with 1,000 fertilisers of every kind in 50 units and a BALIS catalogue of 500
// fertiliser codes: filling the list and requerying it for a filter keystroke (aim: under 100 ms each), and moving
// to a fertiliser with its unit lookup, farm-manure frame and BALIS entry (aim: under 30 ms).

#include "masterdata/bench/Stammbench.h"
#include "masterdata/frmDuenger.h"
#include "platform/os/FileSystem.h"
#include "ui/Globals.h"

#include <QFile>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

int duengerzahl() { return bench::umfang(1000, 40); }

void fuellen(Database& db)
{
    auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
    std::vector<std::int32_t> schluessel;
    for (int i = 1; i <= 50; ++i)
        schluessel.push_back(anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i},
                                                  {u"bezeichnung"_s, u"Einheit %1"_s.arg(i)}}));
    auto duenger = db.openRecordset(u"Select * from [Dünger]"_s);
    for (int k = 1; k <= duengerzahl(); ++k) {
        Werte w{{u"Aktiv"_s, 1}, {u"Verfügbar"_s, 1}, {u"nummer"_s, k}, {u"bezeichnung"_s, u"Dünger %1"_s.arg(k)},
                {u"Art"_s, k % 4}, {u"einheit"_s, schluessel[size_t(k % 50)]}, {u"wdart"_s, k % 13},
                {u"anfall"_s, 100}, {u"Schnellwirksam"_s, 40}, {u"N"_s, 12.5}, {u"p"_s, 4}, {u"k"_s, 8},
                {u"FaktorCC"_s, 70}, {u"Balisnummer"_s, 2 * (k % 250) + 1}, {u"Anmerkung"_s, u" "_s}};
        for (int n = 1; n <= 15; ++n)
            w.emplace_back(u"Nw%1"_s.arg(n), 50);
        anfuegen(*duenger, w);
    }
    // The catalogue in the data folder: every other line a fertiliser code.
    QFile katalog(os::joinPath(DatenPfad, u"balis.txt"_s));
    katalog.open(QIODevice::WriteOnly);
    for (int i = 0; i < 1000; ++i)
        katalog.write(u"001 %1  %2%3\n"_s.arg(i, 4, 10, QChar(u'0'))
                          .arg(u"Eintrag %1"_s.arg(i), -50)
                          .arg(i % 2 ? u"005"_s : u"002"_s)
                          .toLatin1());
}

struct Betrieb : bench::Fensterbetrieb<frmDuenger> {
    Betrieb() : Fensterbetrieb(fuellen) {}
};

const bool angemeldet = bench::Listenbenchmarks<Betrieb>("Duenger", u"Dünger 1"_s, u"Dünger"_s, duengerzahl);

} // namespace

// The fertilisers window on a farm with 1,000 fertilisers of every kind in 50 units: filling the list and
// requerying it for a filter keystroke (aim: under 100 ms each), and moving to a fertiliser with its unit lookup,
// farm-manure frame and BALIS entry (aim: under 30 ms).

#include "masterdata/frmDuenger.h"
#include "masterdata/stamm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/TestDriver.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

struct Betrieb {
    bench::Benchordner farm;
    TestDriver driver;
    frmDuenger* fenster = nullptr;

    Betrieb()
    {
        farm.anlegen();
        {
            Database db = Database::open(farm.datei());
            Transaction zusammen(db);
            auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
            std::vector<std::int32_t> schluessel;
            for (int i = 1; i <= 50; ++i)
                schluessel.push_back(anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i},
                                                          {u"bezeichnung"_s, u"Einheit %1"_s.arg(i)}}));
            auto duenger = db.openRecordset(u"Select * from [Dünger]"_s);
            for (int k = 1; k <= 1000; ++k) {
                Werte w{{u"Aktiv"_s, 1}, {u"Verfügbar"_s, 1}, {u"nummer"_s, k}, {u"bezeichnung"_s, u"Dünger %1"_s.arg(k)},
                        {u"Art"_s, k % 4}, {u"einheit"_s, schluessel[size_t(k % 50)]}, {u"wdart"_s, k % 13},
                        {u"anfall"_s, 100}, {u"Schnellwirksam"_s, 40}, {u"N"_s, 12.5}, {u"p"_s, 4}, {u"k"_s, 8},
                        {u"FaktorCC"_s, 70}, {u"Balisnummer"_s, k % 20}, {u"Anmerkung"_s, u" "_s}};
                for (int n = 1; n <= 15; ++n)
                    w.emplace_back(u"Nw%1"_s.arg(n), 50);
                anfuegen(*duenger, w);
            }
            zusammen.commit();
        }
        // A catalogue of 500 fertiliser codes among other categories' lines.
        QFile katalog(farm.ordner.filePath(u"balis.txt"_s));
        katalog.open(QIODevice::WriteOnly);
        for (int i = 0; i < 1000; ++i)
            katalog.write(u"001 %1  %2%3\n"_s.arg(i, 4, 10, QChar(u'0'))
                              .arg(u"Eintrag %1"_s.arg(i), -50)
                              .arg(i % 2 ? u"005"_s : u"002"_s)
                              .toLatin1());
        katalog.close();
        StammdatenZeigen(driver.app());
        fenster = &driver.app().form<frmDuenger>();
        fenster->Show();
    }
    ~Betrieb()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

} // namespace

static void BM_DuengerListeFuellen(benchmark::State& state)
{
    Betrieb betrieb;
    for (auto _ : state)
        betrieb.fenster->Anzeige();
    state.counters["Zeilen"] = betrieb.fenster->grdListe.rowCount();
}
BENCHMARK(BM_DuengerListeFuellen)->Unit(benchmark::kMillisecond);

static void BM_DuengerFilterTaste(benchmark::State& state)
{
    Betrieb betrieb;
    frmDuenger& f = *betrieb.fenster;
    int i = 0;
    for (auto _ : state) {
        f.grdListe.setFilterText(2, ++i % 2 ? u"Dünger 1"_s : u"Dünger"_s);
        f.Anzeige();
    }
}
BENCHMARK(BM_DuengerFilterTaste)->Unit(benchmark::kMillisecond);

static void BM_DuengerLaden(benchmark::State& state)
{
    Betrieb betrieb;
    frmDuenger& f = *betrieb.fenster;
    Recordset& rs = f.datListe.recordset();
    int zeile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rs.MoveFirst();
        rs.Move(++zeile % 1000);
        state.ResumeTiming();
        f.Laden();
    }
}
BENCHMARK(BM_DuengerLaden)->Unit(benchmark::kMillisecond);

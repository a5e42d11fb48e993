// The plant-protection products window on a farm with 2,000 products of ten components each: filling the list and
// requerying it for a filter keystroke (aim: under 100 ms each), and moving to a product with its unit, its ten
// components, their units and the total (aim: under 40 ms).

#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/stamm.h"
#include "platform/forms/Application.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;
using bench::anfuegen;
using bench::Werte;

constexpr int PRODUKTE = 2000;

struct Betrieb {
    bench::Benchordner farm;
    TestDriver driver;
    frmPflanzenschutzmittel* fenster = nullptr;

    Betrieb()
    {
        farm.anlegen();
        {
            Database db = Database::open(farm.datei());
            Transaction zusammen(db);
            auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
            std::vector<std::int32_t> einheit;
            for (int i = 1; i <= 20; ++i)
                einheit.push_back(anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + i},
                                                        {u"bezeichnung"_s, u"Einheit %1"_s.arg(i)},
                                                        {u"Kurzbezeichnung"_s, QString(QChar(u'a' + i))}}));
            auto mittel = db.openRecordset(u"Select * from Pflanzenschutzmittel"_s);
            std::vector<std::int32_t> schluessel;
            for (int p = 1; p <= PRODUKTE; ++p) {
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
            zusammen.commit();
        }
        StammdatenZeigen(driver.app());
        fenster = &driver.app().form<frmPflanzenschutzmittel>();
        fenster->Show();
    }
    ~Betrieb()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

} // namespace

static void BM_PflanzenschutzmittelListe(benchmark::State& state)
{
    Betrieb betrieb;
    for (auto _ : state)
        betrieb.fenster->Anzeige();
    state.counters["Zeilen"] = betrieb.fenster->grdListe.rowCount();
}
BENCHMARK(BM_PflanzenschutzmittelListe)->Unit(benchmark::kMillisecond);

static void BM_PflanzenschutzmittelFilterTaste(benchmark::State& state)
{
    Betrieb betrieb;
    frmPflanzenschutzmittel& f = *betrieb.fenster;
    int i = 0;
    for (auto _ : state) {
        f.grdListe.setFilterText(2, ++i % 2 ? u"Mittel 1"_s : u"Mittel"_s);
        f.Anzeige();
    }
}
BENCHMARK(BM_PflanzenschutzmittelFilterTaste)->Unit(benchmark::kMillisecond);

static void BM_PflanzenschutzmittelLaden(benchmark::State& state)
{
    Betrieb betrieb;
    frmPflanzenschutzmittel& f = *betrieb.fenster;
    Recordset& rs = f.datListe.recordset();
    int zeile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rs.MoveFirst();
        rs.Move(++zeile % rs.RecordCount());
        state.ResumeTiming();
        f.Laden();
    }
}
BENCHMARK(BM_PflanzenschutzmittelLaden)->Unit(benchmark::kMillisecond);

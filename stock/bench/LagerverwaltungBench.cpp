// The stock book on a farm with five stores and 20,000 bookings over five years, a tenth of them written by
// measures (500 bookings on the small size). Aim: the list fills on opening (in each of the five languages), and again
// after a filter keystroke or a sort change, in under 200 ms.

#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "stock/Lagerverwaltung.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

struct Betrieb : bench::Benchordner {
    TestDriver driver;

    Betrieb()
    {
        anlegen();
        db = Database::open(datei());
        StandardwerteLaden();
        Transaction zusammen(db);
        auto einheiten = db.openRecordset(u"Select * from Einheiten"_s);
        const std::int32_t kg = anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 101}, {u"Kurzbezeichnung"_s, u"kg"_s}});
        auto lager = db.openRecordset(u"Select * from Lagerstellen"_s);
        std::vector<std::int32_t> lagerstellen;
        for (int l = 1; l <= 5; ++l)
            lagerstellen.push_back(anfuegen(*lager, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + l}, {u"bezeichnung"_s, u"Lager %1"_s.arg(l)}}));
        auto duenger = db.openRecordset(u"Select * from Dünger"_s);
        std::vector<std::int32_t> artikel;
        for (int a = 1; a <= 200; ++a)
            artikel.push_back(anfuegen(*duenger, {{u"Aktiv"_s, 1}, {u"nummer"_s, 100 + a}, {u"bezeichnung"_s, u"Dünger %1"_s.arg(a)},
                                                  {u"einheit"_s, kg}, {u"preis"_s, 0.5}}));
        auto buchungen = db.openRecordset(u"Select * from Lagerbuchungen where Lnummer = 0"_s);
        const int anzahl = bench::umfang(20000, 500);
        for (int b = 0; b < anzahl; ++b) {
            buchungen->AddNew();
            const int a = b % 200;
            for (const auto& [feld, wert] : std::vector<std::pair<QString, Variant>>{
                     {u"Nummer"_s, b + 1}, {u"Lager"_s, lagerstellen[size_t(b % 5)]},
                     {u"Datum"_s, u"%1%2%3"_s.arg(2020 + b % 5).arg(1 + b % 12, 2, 10, QChar(u'0')).arg(1 + b % 28, 2, 10, QChar(u'0'))},
                     {u"ZuAb"_s, b % 3 == 0 ? 1 : 0}, {u"Text"_s, b % 3 == 0 ? u"Verbrauch"_s : u"Kauf"_s}, {u"Art"_s, 1},
                     {u"Artikel"_s, artikel[size_t(a)]}, {u"Artikelnummer"_s, a + 1},
                     {u"ArtikelBezeichnung"_s, u"Dünger %1"_s.arg(a + 1)}, {u"Menge"_s, 100.0}, {u"Preis"_s, 0.5},
                     {u"Betrag"_s, 50.0}, {u"Kz"_s, 0}, {u"Maßnahme"_s, b % 10 == 0 ? 1 : 0}})
                buchungen->Fields(feld).setValue(wert);
            buchungen->Update();
        }
        zusammen.commit();
    }
    ~Betrieb() { DatenbankFreigeben(driver.app()); }
};

// Filled once per process: every repetition measures the same farm.
Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

} // namespace

static void BM_LagerbuchOeffnen(benchmark::State& state)
{
    Betrieb& b = betrieb();
    const bench::Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        Lagerverwaltung& l = b.driver.form<Lagerverwaltung>();
        l.Show();
        benchmark::DoNotOptimize(l.grdLagerverwaltung.rowCount());
        l.Unload();
    }
}
// In each of the five languages.
BENCHMARK(BM_LagerbuchOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// 0: a keystroke in the "Artikel" filter cell and its removal; 1: a click on the "Text" head and on the "Nr" head.
static void BM_LagerbuchNeuAbfragen(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Lagerverwaltung& l = b.driver.form<Lagerverwaltung>();
    l.Show();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            l.grdLagerverwaltung.userEditFilter(5, u"D"_s);
            l.grdLagerverwaltung.userEditFilter(5, QString());
        } else {
            l.grdLagerverwaltung.userHeadClick(3);
            l.grdLagerverwaltung.userHeadClick(0);
        }
        benchmark::DoNotOptimize(l.grdLagerverwaltung.rowCount());
    }
    state.counters["Abfragen"] = benchmark::Counter(2.0 * double(state.iterations()));
    l.Unload();
}
BENCHMARK(BM_LagerbuchNeuAbfragen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The filter window on a farm of 300 fields over 20 years (6,000 cropping records, 20,000 measures): the load with
// the date range and every list (aim: 300 ms), a click in the year list that refills the five lists below (aim:
// 150 ms), and "Alle" of the years, which refills them once with every year.

#include "data/Datenzugriff.h"
#include "reports/filtershell/Berichtsfilter.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

// Sets both the years written and the range of list positions clicked in BM_JahrGeklickt, so the
// two stay in step.
int jahre() { return bench::umfang(20, 3); }

// Binds the frame to the field sheet's setting, so that the window can be built from the
// Application alone.
class Bankfenster : public Berichtsfilter {
public:
    explicit Bankfenster(Application& app) : Berichtsfilter(app, filterarten::Schlagblatt()) {}
};

struct Betrieb : bench::Benchordner {
    TestDriver driver;

    Betrieb()
    {
        anlegen();
        QDir(ordner.path()).mkpath(u"Reporte"_s);
        QFile projekt(ordner.filePath(u"Reporte/Schlagblatt_Standard.lst"_s));
        projekt.open(QIODevice::WriteOnly);
        projekt.write(R"({ "format": "flurantis-report", "version": 1, "kind": "list", "title": "Bank", "body": [] })");
        projekt.close();
        db = Database::open(datei());
        // One transaction spans all the inserts and is committed once after the last measure,
        // which spares a commit per row.
        Transaction zusammen(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
        // Keeps the value anfuegen returns for each crop; the cropping records below refer to
        // their crop by it.
        std::vector<std::int32_t> kultur;
        for (int k = 1; k <= 10; ++k)
            kultur.push_back(anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, k * 10},
                                                  {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)},
                                                  {u"Nutzungsart"_s, k % 3}}));
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        auto massnahmen = db.openRecordset(u"Select * from Maßnahmen"_s);
        // Counts across all years. With 300 fields a year brings 100 × 4 + 200 × 3 = 1,000
        // measures, so 20 years reach exactly the 20,000 at which the inner loop stops.
        int massnahme = 0;
        // The last year is 2020 at any size, matching the year stored as a setting at the end: 20
        // years run from 2001, three from 2018.
        for (int jahr = 2021 - jahre(); jahr <= 2020; ++jahr)
            for (int f = 1; f <= bench::umfang(300, 20); ++f) {
                // Moves each field on by one crop a year. Field 1 in 2020 gives 2021 % 10 = 1,
                // hence "Kultur 2" with number 20 and variety 1 * 2 + 1 = 3. Within one year a
                // crop falls only on odd or only on even fields, so it shows one variety; its
                // second appears once years of both parities are chosen.
                const int k = (f + jahr) % 10;
                const std::int32_t satz = anfuegen(
                    *anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                             {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)}, {u"Teil"_s, f % 7 == 0 ? 1 : 0},
                             {u"frucht"_s, 1 + f % 3}, {u"kultur"_s, kultur[size_t(k)]}, {u"kulturnummer"_s, k * 10 + 10},
                             {u"kulturbezeichnung"_s, u"Kultur %1"_s.arg(k + 1)}, {u"Sorte"_s, k * 2 + f % 2},
                             {u"Sortenummer"_s, k * 2 + f % 2}, {u"SorteBezeichnung"_s, u"Sorte %1"_s.arg(k * 2 + f % 2)},
                             {u"Codierung1"_s, f % 5 == 0 ? u" "_s : u"C%1"_s.arg(f % 4)}});
                // 20,000 measures: three or four per record.
                for (int m = 0; m < (f % 3 == 0 ? 4 : 3) && massnahme < 20000; ++m, ++massnahme)
                    anfuegen(*massnahmen, {{u"Anbau"_s, satz},
                                           {u"Datum"_s, u"%1%2%3"_s.arg(jahr).arg(3 + m, 2, 10, QLatin1Char('0')).arg(10)}});
            }
        zusammen.commit();
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, u"2020"_s);
    }
    // The body runs before the members are destroyed, so the driver's application still exists
    // when the database is released.
    ~Betrieb() { DatenbankFreigeben(driver.app()); }
};

Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

void BM_FensterLaden(benchmark::State& state)
{
    // Fetching the farm before the loop keeps the building of its data out of the measured time.
    Application& app = betrieb().driver.app();
    for (auto _ : state) {
        Bankfenster& f = app.form<Bankfenster>();
        f.Show();
        state.counters["Schläge"] = f.lstSchlag.listCount();
        state.counters["Sorten"] = f.lstSorte.listCount();
        // Closing the window is not measured, but it has to happen in each pass so that the next
        // one loads the window afresh.
        state.PauseTiming();
        f.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FensterLaden)->Unit(benchmark::kMillisecond);

void BM_JahrGeklickt(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Bankfenster& f = b.driver.app().form<Bankfenster>();
    f.Show();
    int jahr = 0;
    for (auto _ : state) {
        // Walks through the positions 0 to jahre() - 1 and starts again, so consecutive clicks
        // land on different years.
        b.driver.chooseListEntry(f.lstJahr, jahr++ % jahre());
        benchmark::DoNotOptimize(f.lstSchlag.listCount());
    }
    f.Unload();
}
BENCHMARK(BM_JahrGeklickt)->Unit(benchmark::kMillisecond);

// The window is opened once, outside the timing, and each pass measures one click on the button
// together with the refill it sets off.
void BM_AlleJahre(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Bankfenster& f = b.driver.app().form<Bankfenster>();
    f.Show();
    for (auto _ : state) {
        b.driver.click(f.cmdJahr);
        state.counters["Schläge"] = f.lstSchlag.listCount();
    }
    f.Unload();
}
BENCHMARK(BM_AlleJahre)->Unit(benchmark::kMillisecond);

} // namespace

// The cropping plan on a farm of realistic size: 300 field pieces over ten years (6,000 records), 2,000 measures
// with 20,000 input lines. A display run of one year's 600 records with overviews, totals and figures, as every
// filter keystroke runs it (aim: under 150 ms), and splitting a plot with 30 measures and 300 input lines (aim:
// under 200 ms).

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanTeilen.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/Benchumfang.h"
#include "data/Datenzugriff.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

constexpr int Letztes = 2019;

// The farm is made once per process; a split is undone after each run, so that every run splits the same plot.
struct Betrieb : bench::Benchordner {
    TestDriver driver;
    std::int32_t geteilt = 0;   // the plot with 30 measures

    // Fills the farm in one transaction, so the many thousand inserts are committed together. The
    // folder is made first, because datei() is opened from it.
    Betrieb()
    {
        anlegen();
        db = Database::open(datei());
        Transaction zusammen(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
        std::vector<std::int32_t> kultur;
        // The crops are spread so that the display run has something to add up in the greening
        // figures: indexes 0 to 14 are arable and 15 to 19 grassland, and the groups run through 0
        // to 5, of which 1 to 5 count as cereals.
        for (int k = 0; k < 20; ++k)
            kultur.push_back(anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, k + 1},
                                                  {u"bezeichnung"_s, u"Kultur %1"_s.arg(k + 1)},
                                                  {u"Nutzungsart"_s, k < 15 ? 0 : 1}, {u"Kulturgruppe"_s, k % 6},
                                                  {u"Greeningfaktor"_s, Variant(Currency::fromDouble(0.3))},
                                                  {u"FarbeKultur"_s, 0x00336699 + k}}));
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        auto massnahmen = db.openRecordset(u"Select * from Maßnahmen"_s);
        auto duenger = db.openRecordset(u"Select * from Maßnahmendünger"_s);
        const int feldstuecke = bench::umfang(300, 20);
        const int massnahmenzahl = bench::umfang(2000, 150);
        int gezaehlt = 0;
        // Counts back from the last year, so a smaller number of years drops the oldest ones: ten
        // years run from 2010 to 2019, three from 2017.
        for (int jahr = Letztes - bench::umfang(10, 3) + 1; jahr <= Letztes; ++jahr)
            for (int f = 1; f <= feldstuecke; ++f)
                for (int teil = 1; teil <= 2; ++teil) {
                    // Neighbouring plots get different crops. Field 1, part 1 in 2019 gives 2021 %
                    // 20 = 1, the second crop; part 2 gives 2, the third.
                    const std::int32_t k = kultur[size_t((f + jahr + teil) % 20)];
                    // Number and name of the field piece stand in the record itself; no
                    // field-piece rows are made for the keys from 10001 on.
                    const std::int32_t a = anfuegen(
                        *anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, 10000 + f},
                                 {u"feldstücknummer"_s, f}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)},
                                 {u"Teil"_s, teil}, {u"teilfläche"_s, 1.5 + f % 7}, {u"Teilflächeqm"_s, 1.5 + f % 7},
                                 {u"kultur"_s, k}, {u"kulturbezeichnung"_s, u"Kultur"_s}, {u"frucht"_s, teil == 2 && f % 5 == 0 ? 3 : 1},
                                 {u"Codierung1"_s, f % 3 == 0 ? u"AB"_s : u" "_s}, {u"Prämienstatus"_s, f % 11}});
                    // 2,000 measures: 30 on the plot to split, the rest spread over the last year.
                    const int anzahl = geteilt == 0 && jahr == Letztes ? 30 : (jahr == Letztes && gezaehlt < massnahmenzahl ? 3 : 0);
                    // `geteilt` is still 0 at the first plot of the last year, field 1 part 1, so
                    // that plot gets the 30 measures. Setting it here gives the later plots of
                    // that year at most 3.
                    if (anzahl == 30)
                        geteilt = a;
                    for (int m = 0; m < anzahl && gezaehlt < massnahmenzahl; ++m, ++gezaehlt) {
                        const std::int32_t ms = anfuegen(*massnahmen, {{u"anbau"_s, a}, {u"Nummer"_s, gezaehlt},
                                                                       {u"fläche"_s, 2}, {u"BFläche"_s, 2}});
                        // Ten lines for a measure make the 300 lines of the plot to split;
                        // Preiseingabe alternates between 0 and 1.
                        for (int z = 0; z < 10; ++z)
                            anfuegen(*duenger, {{u"Maßnahme"_s, ms}, {u"menge"_s, 100.0}, {u"Preiseingabe"_s, z % 2}});
                    }
                }
        zusammen.commit();
        // The list takes its year from this setting, so it has to be stored before a benchmark
        // opens the list.
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(Letztes));
    }
    // Runs while `driver` still exists, as members are destroyed after the destructor's body.
    ~Betrieb() { DatenbankFreigeben(driver.app()); }

    // What a split of the plot changes: the plot, its measures and their lines, and the rows it adds.
    struct Teilungsstand {
        std::vector<bench::Zeilenstand> zeilen;
        std::vector<std::pair<QString, Variant>> hoechste;   // each table's highest key before the split
    };

    // Must be taken before the first split. The queries go from the plot to its measures and on to
    // their lines, so the rows that a split may change are held with their old values.
    Teilungsstand vorDerTeilung()
    {
        Teilungsstand stand;
        const Variant plot(geteilt);
        stand.zeilen.emplace_back(db, u"select * from Anbau where Lnummer = ?"_s, QList<Variant>{plot});
        stand.zeilen.emplace_back(db, u"select * from Maßnahmen where anbau = ? order by Lnummer"_s, QList<Variant>{plot});
        stand.zeilen.emplace_back(db, u"select * from Maßnahmendünger where Maßnahme in (select Lnummer from Maßnahmen "
                                      u"where anbau = ?) order by Lnummer"_s, QList<Variant>{plot});
        // Rows added later are recognised by a key above these. Anbau has to stay first, because
        // BM_Schlagteilung reads its highest key with front().
        for (const QString& tabelle : {u"Anbau"_s, u"Maßnahmen"_s, u"Maßnahmendünger"_s})
            stand.hoechste.emplace_back(tabelle,
                                        db.openRecordset(u"select Max(Lnummer) from [%1]"_s.arg(tabelle))->Fields(0).Value());
        return stand;
    }

    // Removes the added rows and then writes the old values back, in one transaction, so that a
    // failure between the two steps does not leave a half-restored plot.
    void teilungZuruecknehmen(const Teilungsstand& stand)
    {
        Transaction zusammen(db);
        for (const auto& [tabelle, hoechste] : stand.hoechste) {
            auto neu = db.openRecordset(u"select * from [%1] where Lnummer > ?"_s.arg(tabelle), {hoechste});
            // Backwards, because deleting a row moves up the ones behind it; counting forwards
            // would skip rows.
            for (int i = neu->RecordCount() - 1; i >= 0; --i) {
                neu->setAbsolutePosition(i);
                neu->Delete();
            }
        }
        for (const bench::Zeilenstand& z : stand.zeilen)
            z.zurueckschreiben(db);
        zusammen.commit();
    }
};

} // namespace

static void BM_Anzeige(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    Anbauplan& plan = betrieb.driver.app().form<Anbauplan>();
    // Opened before the loop, so the time covers the display run alone and not the loading of the
    // window.
    plan.Show();
    for (auto _ : state)
        plan.Anzeige();
    state.counters["Zeilen"] = plan.grdAnbauplan.rowCount();
    plan.Unload();
}
BENCHMARK(BM_Anzeige)->Unit(benchmark::kMillisecond);

// The cropping plan opened on the last year, with its display run, in each of the five languages (aim: under 300 ms).
static void BM_AnbauplanOeffnen(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    // The argument runs from 1 to 5, one language for each registered case.
    const bench::Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        Anbauplan& plan = betrieb.driver.app().form<Anbauplan>();
        plan.Show();
        benchmark::DoNotOptimize(plan.grdAnbauplan.rowCount());
        state.PauseTiming();
        // Closing is left out of the time, but it has to happen in each round, or the next Show
        // would find the window already loaded.
        plan.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnbauplanOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

static void BM_Schlagteilung(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    Application& app = betrieb.driver.app();
    Anbauplan& plan = app.form<Anbauplan>();
    plan.Show();
    // One snapshot serves all rounds, since each round ends by going back to it.
    const Betrieb::Teilungsstand vorher = betrieb.vorDerTeilung();
    for (auto _ : state) {
        state.PauseTiming();
        plan.grdAnbauplan.setFilterText(1, u"Feld 1"_s);
        plan.Anzeige();
        // Makes the plot the list's current row. This has to come before the split window is
        // activated, since that window works on the row which is current at that moment.
        plan.datAnbauplan.recordset().FindFirst(u"lnummer = ?"_s, {Variant(betrieb.geteilt)});
        AnbauplanTeilen& teilen = app.form<AnbauplanTeilen>();
        teilen.Show();
        app.activate(teilen);
        // The plot has an area of 1.5 + 1 % 7 = 2.5, so 0.01 is a valid small part to split off.
        teilen.txtSchlag2.setValue(Variant(Currency::fromDouble(0.01)));
        state.ResumeTiming();
        // The only step inside the measured time; choosing the row, opening the window, checking
        // and undoing run while the clock is stopped.
        teilen.OKKlick();
        state.PauseTiming();
        // A split adds exactly one plot. Without this check, a refused split would show up as a
        // very fast one.
        if (betrieb.db.openRecordset(u"select * from Anbau where Lnummer > ?"_s, {vorher.hoechste.front().second})->RecordCount() != 1)
            state.SkipWithError("the plot was not split");
        betrieb.teilungZuruecknehmen(vorher);
        state.ResumeTiming();
    }
    // Compares the old rows with the snapshot after the last undo. A difference would mean that
    // the rounds did not all split the same plot, so the timing is reported as an error.
    for (const bench::Zeilenstand& z : vorher.zeilen)
        if (!z.unveraendert(betrieb.db))
            state.SkipWithError("the split was not undone");
    plan.Unload();
}
// The fixed count also bounds the work outside the clock, as each round opens the window and
// restores the plot.
BENCHMARK(BM_Schlagteilung)->Unit(benchmark::kMillisecond)->Iterations(5);

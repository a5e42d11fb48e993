// The fertiliser plans on a farm of 300 plots, each with a recorded fertiliser measure, and a plan of five lines on
// every plot (1,500 rows). Aims: the plan loads in under 300 ms; a quantity entered in a line with its sums, balance
// rows and overview in under 30 ms; a change of plot with its nutrient balance in under 50 ms; the save of the 1,500
// rows in under 500 ms; the application plan to PDF in under 3 s, the shopping list in under 1 s.

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "planning/Duengerplanung.h"
#include "planning/Planmodell.h"
#include "planning/bench/Planmodellbench.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/frmAus9.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

std::vector<std::int32_t> schluessel(Database& db, const QString& sql)
{
    std::vector<std::int32_t> k;
    auto rs = db.openRecordset(sql);
    for (int i = 0; i < rs->RecordCount(); ++i) {
        rs->setAbsolutePosition(i);
        k.push_back(CLng(rs->Fields(0).Value()));
    }
    return k;
}

int schlaege() { return bench::umfang(300, 20); }

// The farm, made once from the master-data set: the plots on its crops with a harvest good, a measure with one
// fertiliser line on each, and the plan.
std::int32_t betrieb()
{
    static std::int32_t plan = 0;
    bench::berichtsbetrieb(u"Duenger.0801"_s);
    LLFortschrittText = u"Drucken"_s;
    if (plan != 0)
        return plan;
    Database db = Database::open(bench::berichtsdatei(BetriebDatei));
    Transaction alle(db);
    const std::vector<std::int32_t> kulturen =
        schluessel(db, u"Select Lnummer from Kulturen where Erntegut > 0 and Nummer > 0 order by Nummer"_s);
    const std::vector<std::int32_t> duenger =
        schluessel(db, u"Select Lnummer from Dünger where Nummer > 0 and aktiv <> 0 order by Nummer"_s);
    const std::int32_t kg = schluessel(db, u"Select Lnummer from Einheiten where Faktor = 1 order by Nummer"_s).front();
    auto anbau = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
    auto mass = db.openRecordset(u"Select * from Maßnahmen where Lnummer = 0"_s);
    auto massduenger = db.openRecordset(u"Select * from Maßnahmendünger where Lnummer = 0"_s);
    std::vector<std::int32_t> plots;
    for (int f = 1; f <= schlaege(); ++f) {
        const std::int32_t a = anfuegen(
            *anbau, {{u"Jahr"_s, 2015}, {u"Variante"_s, 0}, {u"feldstück"_s, 1000 + f}, {u"feldstücknummer"_s, f},
                     {u"feldstückbezeichnung"_s, u"Schlag %1"_s.arg(f)}, {u"Teil"_s, 0}, {u"frucht"_s, 1},
                     {u"kultur"_s, kulturen[std::size_t(f) % kulturen.size()]}, {u"teilfläche"_s, 1.25},
                     {u"Ertragserwartung"_s, 1 + f % 5}, {u"Erntegutmenge"_s, 8}, {u"faktor"_s, 100}});
        plots.push_back(a);
        const std::int32_t m = anfuegen(*mass, {{u"anbau"_s, a}, {u"Jahr"_s, 2015}, {u"datum"_s, u"20150301"_s},
                                                {u"fläche"_s, 1.25}, {u"BFläche"_s, 1.25}});
        anfuegen(*massduenger, {{u"Maßnahme"_s, m}, {u"dünger"_s, duenger.front()}, {u"menge"_s, 200},
                                {u"einheit"_s, kg}, {u"Preiseingabe"_s, 1}, {u"N"_s, 27}, {u"FaktorAÖPUL2007"_s, 100},
                                {u"FaktorJÖPUL2007"_s, 100}, {u"FaktorCC"_s, 100}});
    }
    auto kopf = db.openRecordset(u"Select * from Düngerplan where Lnummer = 0"_s);
    plan = anfuegen(*kopf, {{u"nummer"_s, 1}, {u"bezeichnung"_s, u"Groß"_s}, {u"datum"_s, u"20150301"_s},
                            {u"Anmerkung"_s, u" "_s}, {u"Jahr"_s, 2015}, {u"GW"_s, 0}});
    auto zeilen = db.openRecordset(u"Select * from Düngerplandetails where Lnummer = 0"_s);
    for (std::size_t i = 0; i < plots.size(); ++i)
        for (int l = 0; l < 5; ++l)
            anfuegen(*zeilen, {{u"Düngerplan"_s, plan}, {u"Anbau"_s, plots[i]},
                               {u"dünger"_s, duenger[(i + std::size_t(l)) % duenger.size()]}, {u"Jahr"_s, 2015},
                               {u"datum"_s, u"20150410"_s}, {u"menge"_s, 150}, {u"preis"_s, 0.45},
                               {u"nummer"_s, l + 1}, {u"kz"_s, l % 2}});
    alle.commit();
    return plan;
}

// The plan window on the year and the editor on the plan.
struct Fenster {
    TestDriver driver;
    Duengerplanung* liste = nullptr;
    DuengerplanungDetails* editor = nullptr;
    explicit Fenster(std::int32_t plan)
    {
        StandardwerteLaden();
        liste = &driver.app().form<Duengerplanung>();
        liste->Show();
        liste->cbojahr.setText(u"2015"_s);
        liste->tab0.setCurrentTab(Duengerplanung::SeitePlaene);
        editor = &driver.app().form<DuengerplanungDetails>();
        editor->Show();
        editor->Laden(plan);
    }
    ~Fenster()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
        LLVerbindungenSchliessen();
        DatenbankFreigeben(driver.app());
    }
};

void BM_Plan1500ZeilenLaden(benchmark::State& state) { bench::planLadenMessen(state, betrieb(), Duengerplanart(), size_t(schlaege())); }
BENCHMARK(BM_Plan1500ZeilenLaden)->Unit(benchmark::kMillisecond);

void BM_Plan1500ZeilenSpeichern(benchmark::State& state) { bench::planSpeichernMessen(state, betrieb(), Duengerplanart()); }
BENCHMARK(BM_Plan1500ZeilenSpeichern)->Unit(benchmark::kMillisecond);

// The plan editor opened from the plan list on the plan of 1,500 rows, in each of the five languages (aim: under
// 500 ms).
void BM_PlaneditorOeffnen(benchmark::State& state)
{
    Fenster w(betrieb());
    const bench::Sprachfall sprache(state.range(0));
    const std::int32_t plan = betrieb();
    for (auto _ : state) {
        state.PauseTiming();
        w.editor->Unload();
        state.ResumeTiming();
        w.editor = &w.driver.app().form<DuengerplanungDetails>();
        w.editor->Show();
        w.editor->Laden(plan);
    }
    if (w.editor->modell.schlaege.size() != size_t(schlaege()))
        state.SkipWithError("the plan editor has not the plan's plots");
}
BENCHMARK(BM_PlaneditorOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// A quantity typed into a line and left: the line's nutrients, the plot's sums and remaining need, the overview.
void BM_MengeEingebenMitSummenUndUebersicht(benchmark::State& state)
{
    Fenster w(betrieb());
    Planreihe& r = w.editor->reihe(0);
    int i = 0;
    for (auto _ : state) {
        w.driver.focus(r.txtEinheitHa);
        w.driver.editText(r.txtEinheitHa, QString::number(100 + (++i % 50)));
        w.driver.focus(r.txtKostenEinheit);
    }
    if (w.editor->zeile(0).Menge != 100 + i % 50)
        state.SkipWithError("the quantity was not taken");
    state.counters["Boxen"] = double(w.driver.boxCount());
}
BENCHMARK(BM_MengeEingebenMitSummenUndUebersicht)->Unit(benchmark::kMillisecond);

// Another plot chosen in the grid: its lines, its nutrient balance, the sums and the overview.
void BM_SchlagwechselMitBilanz(benchmark::State& state)
{
    Fenster w(betrieb());
    int i = 0;
    for (auto _ : state)
        w.editor->grdschlaege.userChooseCell(++i % schlaege(), 1);
    state.counters["Boxen"] = double(w.driver.boxCount());
}
BENCHMARK(BM_SchlagwechselMitBilanz)->Unit(benchmark::kMillisecond);

// A list of the plan from the sample pass to the finished PDF.
void listePdf(benchmark::State& state, const QString& projekt)
{
    Fenster w(betrieb());
    Duengerplanung& l = *w.liste;
    l.cboLLFilter.setText(projekt);
    LLProjektPfad = os::joinPath(ProgrammPfad, u"Reporte/"_s + projekt + u".lst"_s);
    for (auto _ : state) {
        l.KeineDaten = 0;
        LLDrucken(w.driver.app(), l, 5, u"Duenger_Bench"_s);
    }
    state.counters["PDF-Bytes"] = double(QFile(Berichtshost(w.driver.app()).ListLabel1().exportedFile()).size());
    if (l.PlanListenZeilen.empty())
        state.SkipWithError("the list has no lines");
}

// The application plan of the 1,500 rows.
void BM_AusbringungsplanPdf(benchmark::State& state) { listePdf(state, u"Düngerplanung_Liste_Ausbringungsplan"_s); }
BENCHMARK(BM_AusbringungsplanPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shopping list of the plan, a line per fertiliser.
void BM_EinkaufslistePdf(benchmark::State& state) { listePdf(state, u"Düngerplanung_Liste_Einkaufsliste"_s); }
BENCHMARK(BM_EinkaufslistePdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The plan engine on a farm of 6,000 cropping records (1,200 field pieces of five parts, ten crops with two
// varieties each, five codings) and a plant-protection plan of 300 plots with three lines each. Aims: the plan
// loads in under 300 ms and saves in under 500 ms; a wizard click refills the lists after it in under 150 ms; the
// wizard writes a plan of 300 rows in under 300 ms; the shopping list and the application plan preview in under
// 1 s each. The seed plan on it (2,000 varieties, 300 plots with three lines): it loads in under 300 ms and saves in
// under 500 ms, a plot's variety list fills in under 20 ms, a bulk fill over all plots takes under 200 ms, and the
// shopping list of 400 lines and the application plan of 900 preview in under 1 s each.

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "planning/Pflanzenschutzplanung.h"
#include "planning/Planassistent.h"
#include "planning/Planmodell.h"
#include "planning/bench/Planmodellbench.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "planning/Planstatus.h"
#include "planning/Saatgutplanung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtsverbindungen.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

// The plots of the plans.
int planschlaege() { return bench::umfang(300, 20); }

// The farm, made once: the program folder filled from the resources, the master-data set with the records and
// the plan.
std::int32_t betrieb()
{
    static std::int32_t plan = 0;
    bench::berichtsbetrieb(u"Planung.0801"_s);
    if (plan != 0)
        return plan;
    Database db = Database::open(bench::berichtsdatei(BetriebDatei));
    Transaction alle(db);
    auto kulturen = db.openRecordset(u"Select * from Kulturen where Lnummer = 0"_s);
    auto sorten = db.openRecordset(u"Select * from Sorten where Lnummer = 0"_s);
    std::vector<std::int32_t> kultur, sorte;
    for (int k = 1; k <= 10; ++k) {
        kultur.push_back(anfuegen(*kulturen, {{u"nummer"_s, 900 + k}, {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)},
                                              {u"Nutzungsart"_s, k % 3}, {u"aktiv"_s, 1}}));
        for (int s = 1; s <= 2; ++s)
            sorte.push_back(anfuegen(*sorten, {{u"nummer"_s, 900 + k * 2 + s}, {u"bezeichnung"_s, u"Sorte %1"_s.arg(k * 10 + s)},
                                               {u"aktiv"_s, 1}}));
    }
    auto anbau = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
    std::vector<std::int32_t> plots;
    for (int f = 1; f <= bench::umfang(1200, 40); ++f)
        for (int teil = 1; teil <= 5; ++teil) {
            const int k = (f + teil) % 10;
            const int s = k * 2 + teil % 2;
            const std::int32_t a = anfuegen(
                *anbau, {{u"Jahr"_s, 2015}, {u"Variante"_s, 0}, {u"feldstück"_s, 1000 + f}, {u"feldstücknummer"_s, f},
                         {u"feldstückbezeichnung"_s, u"Schlag %1"_s.arg(f)}, {u"Teil"_s, teil}, {u"frucht"_s, 1},
                         {u"kultur"_s, kultur[size_t(k)]}, {u"kulturnummer"_s, 901 + k},
                         {u"kulturbezeichnung"_s, u"Kultur %1"_s.arg(k + 1)}, {u"Sorte"_s, sorte[size_t(s)]},
                         {u"Sortenummer"_s, 900 + s}, {u"SorteBezeichnung"_s, u"Sorte"_s}, {u"teilfläche"_s, 1.25},
                         {u"faktor"_s, 100}, {u"Codierung1"_s, f % 6 == 0 ? Variant::null() : Variant(u"C%1"_s.arg(f % 6))}});
            if (int(plots.size()) < planschlaege())
                plots.push_back(a);
        }
    auto mittel = db.openRecordset(u"Select Lnummer from Pflanzenschutzmittel where Nummer > 0 order by Nummer"_s);
    std::vector<std::int32_t> produkte;
    for (int i = 0; i < mittel->RecordCount(); ++i) {
        mittel->setAbsolutePosition(i);
        produkte.push_back(CLng(mittel->Fields(0).Value()));
    }
    auto kopf = db.openRecordset(u"Select * from PSMplan where Lnummer = 0"_s);
    plan = anfuegen(*kopf, {{u"Nummer"_s, 1}, {u"Bezeichnung"_s, u"Groß"_s}, {u"Datum"_s, u"20150301"_s},
                            {u"Anmerkung"_s, u" "_s}, {u"Jahr"_s, 2015}});
    auto zeilen = db.openRecordset(u"Select * from PSMplandetails where Lnummer = 0"_s);
    for (std::size_t i = 0; i < plots.size(); ++i)
        for (int l = 0; l < 3; ++l)
            anfuegen(*zeilen, {{u"PSMplan"_s, plan}, {u"Anbau"_s, plots[i]},
                               {u"Pflanzenschutzmittel"_s, produkte[(i + size_t(l)) % produkte.size()]},
                               {u"Jahr"_s, 2015}, {u"Datum"_s, u"20150410"_s}, {u"Menge"_s, 1.5}, {u"Preis"_s, 20},
                               {u"Nummer"_s, l + 1}, {u"KZ"_s, l % 2}});
    alle.commit();
    return plan;
}

void BM_Plan900ZeilenLaden(benchmark::State& state) { bench::planLadenMessen(state, betrieb(), Pflanzenschutzplanart(), size_t(planschlaege())); }
BENCHMARK(BM_Plan900ZeilenLaden)->Unit(benchmark::kMillisecond);

void BM_Plan900ZeilenSpeichern(benchmark::State& state) { bench::planSpeichernMessen(state, betrieb(), Pflanzenschutzplanart()); }
BENCHMARK(BM_Plan900ZeilenSpeichern)->Unit(benchmark::kMillisecond);

// The wizard open for a new plan; the user's steps run while it is shown, then it is cancelled.
void assistent(TestDriver& driver, const std::function<void(Planassistent&)>& tun)
{
    driver.onModal(u"dplassistent"_s, [&](Form& f) {
        tun(static_cast<Planassistent&>(f));
        if (auto* w = driver.app().loadedForm<Planassistent>())
            driver.click(w->cmdAbbrechen);
    });
    Planauftrag auftrag;
    auftrag.nummer = 2;
    auftrag.bezeichnung = u"PSM-Planung 2"_s;
    auftrag.datum = u"20150301"_s;
    auftrag.planjahr = auftrag.editorjahr = 2015;
    Planassistent::Oeffnen(driver.app(), Pflanzenschutzplanart(), auftrag);
}

// A click on a crop narrows the varieties, codings and fields.
void BM_AssistentKlickLaedtDieFolgendenListen(benchmark::State& state)
{
    betrieb();
    TestDriver driver;
    StandardwerteLaden();
    assistent(driver, [&](Planassistent& w) {
        for (auto _ : state)
            driver.toggleListEntry(w.lstKultur, 0);
        if (w.lstSchlag.listCount() == 0)
            state.SkipWithError("no fields listed");
    });
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_AssistentKlickLaedtDieFolgendenListen)->Unit(benchmark::kMillisecond);

// 300 of the 6,000 records (the first 300 field entries) become a plan of 300 rows.
void BM_AssistentSchreibt300Zeilen(benchmark::State& state)
{
    betrieb();
    TestDriver driver;
    StandardwerteLaden();
    for (auto _ : state) {
        state.PauseTiming();
        assistent(driver, [&](Planassistent& w) {
            for (int i = w.lstSchlag.listCount() - 1; i >= planschlaege(); --i)
                driver.toggleListEntry(w.lstSchlag, i);
            state.ResumeTiming();
            driver.click(w.cmdOK);
            state.PauseTiming();
        });
        if (PlanAssistentErgebnis != 1)
            state.SkipWithError("no plan written");
        state.ResumeTiming();
    }
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_AssistentSchreibt300Zeilen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A list of the plan window `F` on the year's first plan, from the print button to the finished preview (kept in
// memory: no window is shown).
template <class F> void listenvorschau(benchmark::State& state, const QString& projekt)
{
    TestDriver driver;
    F& f = driver.app().form<F>();
    f.Show();
    f.cbojahr.setText(u"2015"_s);
    f.cboLLFilter.setText(projekt);
    f.cmdLL.setTag(u"0"_s);
    for (auto _ : state)
        f.cmdLL_Click();
    state.counters["Zeilen"] = double(f.PlanListenZeilen.size());
    state.counters["Boxen"] = double(driver.boxCount());
    if (f.PlanListenZeilen.empty())
        state.SkipWithError("the list has no lines");
    f.Unload();
    LLVerbindungenSchliessen();
    DatenbankFreigeben(driver.app());
}

// The shopping list of the 900-row plan.
void BM_EinkaufslisteVorschau(benchmark::State& state)
{
    betrieb();
    listenvorschau<PSMplanung>(state, u"Pflanzenschutzmittelplanung_Liste_Einkaufsliste"_s);
}
BENCHMARK(BM_EinkaufslisteVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

// The application plan of the 900-row plan, a line per row.
void BM_AusbringungsplanVorschau(benchmark::State& state)
{
    betrieb();
    listenvorschau<PSMplanung>(state, u"Pflanzenschutzmittelplanung_Liste_Ausbringungsplan"_s);
}
BENCHMARK(BM_AusbringungsplanVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- seed plans -------------------------------------------------------------------------------------------------

// The seed plan on the same farm, made once: 2,000 varieties over the ten crops (each offering the first of three
// grades at its price) and a plan of 300 plots with three lines each, whose 900 rows use 400 variety and grade
// pairs.
std::int32_t saatplan()
{
    static std::int32_t plan = 0;
    betrieb();
    if (plan != 0)
        return plan;
    Database db = Database::open(bench::berichtsdatei(BetriebDatei));
    Transaction alle(db);
    auto stufen = db.openRecordset(u"Select * from Saatstufen where Lnummer = 0"_s);
    std::vector<std::int32_t> stufe;
    for (int s = 1; s <= 3; ++s)
        stufe.push_back(anfuegen(*stufen, {{u"nummer"_s, 900 + s}, {u"bezeichnung"_s, u"Stufe %1"_s.arg(s)},
                                           {u"Kurzbezeichnung"_s, u"S%1"_s.arg(s)}, {u"aktiv"_s, 1}}));
    std::vector<std::int32_t> kultur;
    auto k = db.openRecordset(u"Select Lnummer from Kulturen where Nummer > 900 order by Nummer"_s);
    for (int i = 0; i < k->RecordCount(); ++i) {
        k->setAbsolutePosition(i);
        kultur.push_back(CLng(k->Fields(0).Value()));
    }
    auto kg = db.openRecordset(u"Select Lnummer from Einheiten where Nummer = 1"_s);
    kg->MoveFirst();
    const Variant einheit = kg->Fields(0).Value();
    auto sorten = db.openRecordset(u"Select * from Sorten where Lnummer = 0"_s);
    std::vector<std::int32_t> sorte;
    for (int v = 1; v <= bench::umfang(2000, 100); ++v)
        sorte.push_back(anfuegen(*sorten, {{u"nummer"_s, 2000 + v}, {u"bezeichnung"_s, u"Saatsorte %1"_s.arg(v)},
                                           {u"aktiv"_s, 1}, {u"einheit"_s, einheit},
                                           {u"Kultur1"_s, kultur[size_t(v % 10)]},
                                           {u"saatstufe1"_s, stufe[size_t(v % 3)]}, {u"preis1"_s, 0.9}}));
    auto plots = db.openRecordset(u"Select Lnummer, Kultur from Anbau order by Lnummer"_s);
    auto kopf = db.openRecordset(u"Select * from Saatplan where Lnummer = 0"_s);
    plan = anfuegen(*kopf, {{u"Nummer"_s, 1}, {u"Bezeichnung"_s, u"Saat groß"_s}, {u"Datum"_s, u"20150301"_s},
                            {u"Anmerkung"_s, u" "_s}, {u"Jahr"_s, 2015}});
    auto zeilen = db.openRecordset(u"Select * from Saatplandetails where Lnummer = 0"_s);
    const int paare = bench::umfang(400, 40);
    for (int i = 0; i < planschlaege(); ++i) {
        plots->setAbsolutePosition(i);
        for (int l = 0; l < 3; ++l) {
            const int v = (i * 3 + l) % paare;
            anfuegen(*zeilen, {{u"Saatplan"_s, plan}, {u"Anbau"_s, plots->Fields(0).Value()},
                               {u"Saatgut"_s, sorte[size_t(v)]}, {u"Saatstufe"_s, stufe[size_t((v + 1) % 3)]},
                               {u"Jahr"_s, 2015}, {u"Datum"_s, u"20150410"_s}, {u"Menge"_s, 150}, {u"Preis"_s, 0.9},
                               {u"Nummer"_s, l + 1}, {u"KZ"_s, l % 2}});
        }
    }
    alle.commit();
    return plan;
}

void BM_Saatplan900ZeilenLaden(benchmark::State& state) { bench::planLadenMessen(state, saatplan(), Saatgutplanart(), size_t(planschlaege())); }
BENCHMARK(BM_Saatplan900ZeilenLaden)->Unit(benchmark::kMillisecond);

void BM_Saatplan900ZeilenSpeichern(benchmark::State& state) { bench::planSpeichernMessen(state, saatplan(), Saatgutplanart()); }
BENCHMARK(BM_Saatplan900ZeilenSpeichern)->Unit(benchmark::kMillisecond);

// The variety box of a plot's line gets the focus: the 200 of the 2,000 varieties its crop names fill the offer.
void BM_SortenlisteEinesSchlages(benchmark::State& state)
{
    const std::int32_t plan = saatplan();
    TestDriver driver;
    StandardwerteLaden();
    SaatplanAufruf = 0;
    SaatgutPlanungDetails& e = driver.app().form<SaatgutPlanungDetails>();
    e.Show();
    e.Laden(plan);
    Planreihe& r = e.reihe(0);
    for (auto _ : state) {
        driver.focus(r.cboduenger);
        state.PauseTiming();
        driver.focus(r.txtausbringdatum);
        state.ResumeTiming();
    }
    state.counters["Sorten"] = double(r.datduenger.recordset().rowCount());
    if (driver.boxCount() != 0)
        state.SkipWithError("a message was shown");
    e.Unload();
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_SortenlisteEinesSchlages)->Unit(benchmark::kMillisecond);

// A line's variety entered over all 300 plots (those of its crop take it, the others are named).
void BM_SaatMassenfuellungUeberAlleSchlaege(benchmark::State& state)
{
    const std::int32_t plan = saatplan();
    TestDriver driver;
    StandardwerteLaden();
    Planmodell m(Saatgutplanart());
    for (auto _ : state) {
        state.PauseTiming();
        m.laden(plan);
        std::vector<int> fremd;
        state.ResumeTiming();
        m.massenfuellen(0, 0, Massenfuellung::AlleMitMenge, 150, &fremd);
    }
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_SaatMassenfuellungUeberAlleSchlaege)->Unit(benchmark::kMillisecond);

// The shopping list of the seed plan, 400 lines.
void BM_SaatEinkaufsliste400ZeilenVorschau(benchmark::State& state)
{
    saatplan();
    listenvorschau<Saatgutplanung>(state, u"Saatgutplanung_Liste_Einkaufsliste"_s);
}
BENCHMARK(BM_SaatEinkaufsliste400ZeilenVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

// The application plan of the seed plan, 900 lines with their grades.
void BM_SaatAusbringungsplanVorschau(benchmark::State& state)
{
    saatplan();
    listenvorschau<Saatgutplanung>(state, u"Saatgutplanung_Liste_Ausbringungsplan"_s);
}
BENCHMARK(BM_SaatAusbringungsplanVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The cropping-plan wizard on a farm of 300 field pieces: new plots for all of them (aim: under 300 ms), a variant
// copy of 600 records (aim: under 500 ms) and the main-crop proposal over 600 plots (aim: under 1 s), each run as
// the wizard's OK runs it, in one transaction.

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanAssistent.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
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
using bench::Werte;

constexpr int Vorjahr = 2019;
constexpr int Planjahr = 2020;

// 300 active field pieces; the previous year holds two main-crop parts on each (600 records) with the crops of a
// four-crop rotation, and the plan year the same 600 plots without a crop. Made once: each run puts the farm back
// as it found it, outside the measured time.
struct Betrieb : bench::Benchordner {
    TestDriver driver;
    std::int32_t fruchtfolge = 0;

    Betrieb()
    {
        anlegen();
        db = Database::open(datei());
        auto standard = db.openRecordset(u"select Lnummer from Kulturen where aktiv = -1"_s);
        StandardKultur = standard->Fields(0).Value().toLong();
        Transaction zusammen(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
        std::vector<std::int32_t> kultur;
        for (int k = 0; k < 4; ++k)
            kultur.push_back(anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, k + 1},
                                                  {u"bezeichnung"_s, u"Kultur %1"_s.arg(k + 1)},
                                                  {u"Stickstoffmenge"_s, 150}, {u"Codierung1"_s, u"K"_s}}));
        Werte folge = {{u"Aktiv"_s, 1}, {u"nummer"_s, 1}, {u"bezeichnung"_s, u"Vierfeld"_s}};
        for (int s = 1; s <= 10; ++s) {
            folge.emplace_back(u"Kultur%1"_s.arg(s), s <= 4 ? kultur[size_t(s - 1)] : StandardKultur);
            folge.emplace_back(u"Art%1"_s.arg(s), 1);
        }
        fruchtfolge = anfuegen(*db.openRecordset(u"Select * from Fruchtfolgen"_s), folge);
        auto felder = db.openRecordset(u"Select * from Feldstücke"_s);
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        for (int f = 1; f <= bench::umfang(300, 20); ++f) {
            const std::int32_t feld = anfuegen(*felder, {{u"aktiv"_s, 1}, {u"nummer"_s, f},
                                                         {u"bezeichnung"_s, u"Feld %1"_s.arg(f)}, {u"fläche"_s, 3.1234},
                                                         {u"Stickstoffmenge"_s, 120}, {u"Codierung1"_s, u"F"_s}});
            for (int jahr : {Vorjahr, Planjahr})
                for (int teil = 1; teil <= 2; ++teil) {
                    const bool vorjahr = jahr == Vorjahr;
                    anfuegen(*anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, feld},
                                      {u"feldstücknummer"_s, f}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)},
                                      {u"Teil"_s, teil}, {u"teilfläche"_s, 1.5}, {u"Teilflächeqm"_s, 1.5},
                                      {u"kultur"_s, vorjahr ? kultur[size_t(f % 4)] : StandardKultur},
                                      {u"kulturnummer"_s, vorjahr ? f % 4 + 1 : 0}, {u"frucht"_s, 1},
                                      {u"Codierung1"_s, u" "_s}});
                }
        }
        zusammen.commit();
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(Planjahr));
    }
    ~Betrieb() { DatenbankFreigeben(driver.app()); }

    // The list on the plan year and the given variant, and the wizard open over it.
    AnbauplanAssistent& assistent(int variante)
    {
        Application& app = driver.app();
        EinstellungSpeichern(u"Anbauplan"_s, u"EinstellungVariante"_s, QString::number(variante));
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        AnbauplanAssistent& a = app.form<AnbauplanAssistent>();
        a.Show();
        app.activate(a);
        return a;
    }

    // Deletes the records of a plan (outside the measured time).
    void leeren(int jahr, int variante)
    {
        Transaction zusammen(db);
        auto rs = db.openRecordset(u"select * from Anbau where Jahr = ? and Variante = ?"_s, {jahr, variante});
        for (int i = rs->RecordCount() - 1; i >= 0; --i) {
            rs->setAbsolutePosition(i);
            rs->Delete();
        }
        zusammen.commit();
    }

    void schliessen()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

} // namespace

static void BM_NeueSchlaege(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    for (auto _ : state) {
        state.PauseTiming();
        AnbauplanAssistent& a = betrieb.assistent(1);
        a.AlleKlick();
        state.ResumeTiming();
        a.speichern(0);
        state.PauseTiming();
        state.counters["Schlaege"] = betrieb.db.openRecordset(u"select * from Anbau where Variante = 1"_s)->RecordCount();
        betrieb.schliessen();
        betrieb.leeren(Planjahr, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NeueSchlaege)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Variantenkopie(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    for (auto _ : state) {
        state.PauseTiming();
        AnbauplanAssistent& a = betrieb.assistent(2);
        // The plan year's actual plan: its 600 plots.
        for (int i = 0; i < a.lstAnbauplanKopieren.listCount(); ++i)
            a.lstAnbauplanKopieren.setSelected(i, a.lstAnbauplanKopieren.itemData(i) == Planjahr * 10);
        state.ResumeTiming();
        a.speichern(3);
        state.PauseTiming();
        state.counters["Kopien"] = betrieb.db.openRecordset(u"select * from Anbau where Variante = 2"_s)->RecordCount();
        betrieb.schliessen();
        betrieb.leeren(Planjahr, 2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Variantenkopie)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Anbauvorschlag(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    for (auto _ : state) {
        state.PauseTiming();
        AnbauplanAssistent& a = betrieb.assistent(0);
        a.cboFruchtfolge.setTag(QString::number(betrieb.fruchtfolge));
        state.ResumeTiming();
        a.speichern(4);
        state.PauseTiming();
        state.counters["Vorschlaege"] =
            betrieb.db.openRecordset(u"select * from Anbau where Jahr = 2020 and kulturnummer <> 0"_s)->RecordCount();
        betrieb.schliessen();
        // The plots lose their crops again for the next run.
        Transaction zusammen(betrieb.db);
        auto rs = betrieb.db.openRecordset(u"select * from Anbau where Jahr = 2020"_s);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            rs->Edit();
            rs->Fields(u"kultur"_s).setValue(StandardKultur);
            rs->Fields(u"kulturnummer"_s).setValue(0);
            rs->Update();
        }
        zusammen.commit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Anbauvorschlag)->Unit(benchmark::kMillisecond)->Iterations(5);

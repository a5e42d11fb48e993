// The fertiliser-planning window's record tabs on a farm of 20 harvest years, each with 200 livestock groups, 100
// farm-manure transfers, 100 fertiliser purchases and 5 fertiliser plans. Aims: a year change re-queries the
// livestock, transfer, purchase and plan lists and shows their first rows in under 150 ms; a move to the next
// livestock row that saves the edited one and shows the next in under 50 ms.

#include "data/Datenzugriff.h"
#include "planning/Duengerplanung.h"
#include "planning/Planung.h"
#include "planning/Viehbestand.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

constexpr int Letztes = 2026;

int viehJeJahr() { return bench::umfang(200, 20); }

// The farm is made once per process; a run puts back what it wrote, outside the measured time.
struct Betrieb : bench::Benchordner {
    TestDriver driver;

    Betrieb()
    {
        const int erstes = Letztes - bench::umfang(20, 3) + 1;
        anlegen();
        db = Database::open(datei());
        Transaction zusammen(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
        const std::int32_t kultur =
            anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, 1}, {u"bezeichnung"_s, u"Weizen"_s}, {u"Nutzungsart"_s, 0}});
        auto tierarten = db.openRecordset(u"Select * from Tierarten"_s);
        std::vector<std::int32_t> art;
        for (int t = 1; t <= 10; ++t)
            art.push_back(anfuegen(*tierarten, {{u"Aktiv"_s, 1}, {u"nummer"_s, t}, {u"bezeichnung"_s, u"Tierart %1"_s.arg(t)},
                                                {u"Kurzbezeichnung"_s, u"Art %1"_s.arg(t)}, {u"GVE1"_s, 0.5},
                                                {u"MengeG"_s, 9.2}, {u"AnfallN1G"_s, 42.0}, {u"AnfallP1G"_s, 19.0}}));
        auto duengerzeilen = db.openRecordset(u"Select * from Dünger"_s);
        std::vector<std::int32_t> duenger;
        for (int d = 1; d <= 30; ++d)
            duenger.push_back(anfuegen(*duengerzeilen, {{u"Aktiv"_s, 1}, {u"nummer"_s, d}, {u"bezeichnung"_s, u"Dünger %1"_s.arg(d)},
                                                        {u"Art"_s, d % 2}, {u"N"_s, 0.5}, {u"P"_s, 0.2}, {u"K"_s, 0.7}}));
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        auto vieh = db.openRecordset(u"Select * from Vieh"_s);
        auto dtrans = db.openRecordset(u"Select * from Dtrans"_s);
        auto plaene = db.openRecordset(u"Select * from Düngerplan"_s);
        for (int jahr = erstes; jahr <= Letztes; ++jahr) {
            anfuegen(*anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, 1}, {u"feldstücknummer"_s, 1},
                              {u"Teil"_s, 1}, {u"kultur"_s, kultur}, {u"frucht"_s, 1}, {u"teilfläche"_s, 2.0}});
            for (int n = 1; n <= viehJeJahr(); ++n)
                anfuegen(*vieh, {{u"Aktiv"_s, 1}, {u"TierartL"_s, art[size_t(n % 10)]}, {u"Jahr"_s, jahr},
                                 {u"nummer"_s, ViehnummerGespeichert(jahr, n)}, {u"bezeichnung60"_s, u"Gruppe %1"_s.arg(n)},
                                 {u"Codierung"_s, n % 4 == 0 ? u"OD"_s : u""_s}, {u"bezeichnung"_s, u"Gruppe %1"_s.arg(n)},
                                 {u"stück"_s, 10.0}, {u"stück2"_s, 9.0}, {u"GVE1"_s, 0.5}, {u"GVE2"_s, 0.5},
                                 {u"Nred1"_s, 0}, {u"Nred2"_s, 0}, {u"Pred"_s, 0}, {u"entmistungssystem"_s, 1},
                                 {u"dünger"_s, duenger[1]}, {u"menge"_s, 9.2}, {u"AnfallN"_s, 42.0}, {u"AnfallP"_s, 19.0},
                                 {u"AnfallK"_s, 55.0}, {u"AnfallfeldN"_s, 36.5}, {u"AnfallfeldP"_s, 19.0},
                                 {u"AnfallfeldK"_s, 55.0}, {u"Dünger2"_s, duenger[1]}, {u"menge2"_s, 0.0},
                                 {u"Anfall2N"_s, 0.0}, {u"Anfall2P"_s, 0.0}, {u"Anfall2K"_s, 0.0},
                                 {u"Anfallfeld2N"_s, 0.0}, {u"Anfallfeld2P"_s, 0.0}, {u"Anfallfeld2K"_s, 0.0}});
            for (int art = 1; art <= 2; ++art)
                for (int n = 1; n <= bench::umfang(100, 10); ++n)
                    anfuegen(*dtrans, {{u"Aktiv"_s, 1}, {u"Art"_s, art}, {u"Jahr"_s, jahr},
                                       {u"dünger"_s, duenger[size_t(n % 15) * 2 + (art == 1 ? 1 : 0)]}, {u"nummer"_s, n},
                                       {u"bezeichnung"_s, u"Zufuhr %1"_s.arg(n)}, {u"Codierung"_s, u""_s},
                                       {u"menge"_s, 100.0 * n}, {u"Anfall1N"_s, 5.0}, {u"Anfallfeld1N"_s, 4.0},
                                       {u"Anfall1P"_s, 2.0}, {u"Anfall1K"_s, 7.0}});
            for (int n = 1; n <= 5; ++n)
                anfuegen(*plaene, {{u"nummer"_s, (jahr - erstes) * 5 + n}, {u"bezeichnung"_s, u"Plan %1"_s.arg(n)},
                                   {u"Jahr"_s, jahr}, {u"datum"_s, u"20150301"_s}, {u"GW"_s, 0}, {u"ÖPUL"_s, 0},
                                   {u"Anmerkung"_s, u" "_s}, {u"monatvon"_s, 0}, {u"monatbis"_s, 0}});
        }
        zusammen.commit();
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(Letztes));
        AngemeldeteFenster().clear();
        PlanungEinrichten();
    }
    ~Betrieb()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
        DatenbankFreigeben(driver.app());
    }

    // The window on the last year, as a fresh start opens it.
    Duengerplanung& fenster()
    {
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(Letztes));
        Form& f = FensterLaden(driver.app(), u"Duengerplanung"_s);
        f.Show();
        // The bench folder holds no report projects: the print panel's notice at the window's load is no part of
        // the cases.
        driver.clearBoxes();
        return static_cast<Duengerplanung&>(f);
    }

    void schliessen()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

} // namespace

// Two years in turn: each choice queries the four lists and shows the first row of each record tab.
static void BM_JahrWechseln(benchmark::State& state)
{
    Betrieb& betrieb = bench::einmalig<Betrieb>();
    Duengerplanung& f = betrieb.fenster();
    const int letztes = f.cbojahr.listCount() - 2;
    int i = 0;
    for (auto _ : state)
        betrieb.driver.chooseListEntry(f.cbojahr, letztes - (i++ % 2));
    auto* vieh = static_cast<Viehbestand*>(f.seite(Duengerplanung::SeiteVieh));
    state.counters["Vieh"] = vieh->grid.rowCount();
    if (vieh->grid.rowCount() != viehJeJahr() || CLng(vieh->daten.recordset().Fields(u"Jahr"_s).Value()) != f.jahr())
        state.SkipWithError("not the chosen year's livestock rows");
    betrieb.schliessen();
}
BENCHMARK(BM_JahrWechseln)->Unit(benchmark::kMillisecond);

// The shown row touched, then the list moves on: the row is checked and written, the next one shown.
static void BM_ZeileWechselnUndSpeichern(benchmark::State& state)
{
    Betrieb& betrieb = bench::einmalig<Betrieb>();
    Duengerplanung& f = betrieb.fenster();
    auto& vieh = static_cast<Viehbestand&>(*f.seite(Duengerplanung::SeiteVieh));
    // Each livestock row as it stands, to put back the one a move wrote.
    std::map<std::int32_t, bench::Zeilenstand> vorher;
    {
        auto rs = betrieb.db.openRecordset(u"select Lnummer from Vieh where Jahr = ?"_s, {f.jahr()});
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            const std::int32_t lnummer = CLng(rs->Fields(0).Value());
            vorher.emplace(lnummer, bench::Zeilenstand(betrieb.db, u"select * from Vieh where Lnummer = ?"_s, {lnummer}));
        }
    }
    int zeile = 0;
    for (auto _ : state) {
        state.PauseTiming();
        betrieb.driver.focus(vieh.txtBezeichnung);
        const std::int32_t geschrieben = CLng(vieh.daten.recordset().Fields(u"Lnummer"_s).Value());
        zeile = (zeile + 1) % viehJeJahr();
        state.ResumeTiming();
        betrieb.driver.chooseGridCell(vieh.grid, zeile, 1);
        state.PauseTiming();
        if (const auto z = vorher.find(geschrieben); z != vorher.end())
            z->second.zurueckschreiben(betrieb.db);
        state.ResumeTiming();
    }
    if (betrieb.driver.boxCount() != 0)
        state.SkipWithError(betrieb.driver.lastBox().prompt.toStdString().c_str());
    else if (vieh.pruefung.touched())
        state.SkipWithError("the row was not saved");
    for (const auto& [lnummer, zeile] : vorher)
        if (!zeile.unveraendert(betrieb.db)) {
            state.SkipWithError("a saved livestock row was not put back");
            break;
        }
    betrieb.schliessen();
}
BENCHMARK(BM_ZeileWechselnUndSpeichern)->Unit(benchmark::kMillisecond);

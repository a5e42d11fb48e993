// The cropping-record editor on a year of 300 records: each ">>" step checks the record, saves nothing when no
// field was entered and loads the next one with its lookups (aim: under 40 ms a step), and saving a record with
// 30 measures, the row and its measures in one transaction (aim: under 50 ms).

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/Anbauplanung.h"
#include "cropplan/Anbaustatus.h"
#include "data/Datenzugriff.h"
#include "platform/forms/Application.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

constexpr int Jahr = 2020;

// Fixture holding one filled operation, its database and the driver. The two benchmarks take it by
// reference and share its rows, so a run leaves the windows closed behind it.
struct Betrieb : bench::Benchordner {
    TestDriver driver;
    std::int32_t mitMassnahmen = 0;

    Betrieb()
    {
        anlegen();
        AnbauplanungEinrichten();
        db = Database::open(datei());
        // Gives the first column of the first row as a number, or 0 when the query finds nothing.
        // The defaults below therefore become 0, not an error, if no matching row exists.
        auto erster = [this](const QString& sql) {
            auto rs = db.openRecordset(sql);
            return rs->RecordCount() ? rs->Fields(0).Value().toLong() : 0;
        };
        // These lookups ask for aktiv = -1 and run before the inserts, which write Aktiv as 1. The
        // bench's own crops and varieties can therefore not be picked as defaults.
        StandardKultur = erster(u"select Lnummer from Kulturen where aktiv = -1"_s);
        StandardSorte = erster(u"select Lnummer from Sorten where aktiv = -1"_s);
        StandardAusgleichszahlung = erster(u"select Lnummer from Ausgleichszahlungen where aktiv = -1"_s);
        const std::int32_t gruppe = erster(u"select Gruppe from Entwicklungsstadien where aktiv = 1"_s);
        // One transaction spans the inserts up to commit(), so filling the tables costs one commit
        // instead of one for each row.
        Transaction zusammen(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
        std::vector<std::int32_t> kultur;
        for (int k = 0; k < 20; ++k)
            kultur.push_back(anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, k + 1},
                                                  {u"bezeichnung"_s, u"Kultur %1"_s.arg(k + 1)},
                                                  {u"ECGruppe"_s, gruppe}, {u"Ertragvon"_s, 50}, {u"Ertragbis"_s, 60},
                                                  {u"Ertragbis1"_s, 70}, {u"Ertragbis2"_s, 80}}));
        auto sorten = db.openRecordset(u"Select * from Sorten"_s);
        // Three varieties for each crop: varieties 1, 21 and 41 (s = 0, 20, 40) hang on the first
        // crop.
        for (int s = 0; s < 60; ++s)
            anfuegen(*sorten, {{u"Aktiv"_s, 1}, {u"nummer"_s, s + 1}, {u"bezeichnung"_s, u"Sorte %1"_s.arg(s + 1)},
                               {u"Kultur1"_s, kultur[size_t(s % 20)]}});
        auto anbau = db.openRecordset(u"Select * from Anbau"_s);
        auto massnahmen = db.openRecordset(u"Select * from Maßnahmen"_s);
        // The modulo terms vary the records in a repeatable way: f = 8 gives area 1.5 + 1 = 2.5,
        // crop index 8 and status 8, and areas run from 1.5 to 7.5.
        for (int f = 1; f <= bench::umfang(300, 20); ++f) {
            bench::Werte w = {{u"Jahr"_s, Jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, 10000 + f}, {u"feldstücknummer"_s, f},
                       {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)}, {u"Teil"_s, 0}, {u"Gesamtfläche"_s, 9},
                       {u"teilfläche"_s, 1.5 + f % 7}, {u"Teilflächeqm"_s, 1.5 + f % 7},
                       {u"kultur"_s, kultur[size_t(f % 20)]}, {u"Sorte"_s, StandardSorte}, {u"frucht"_s, 1},
                       {u"Erntegutmenge"_s, 40 + f % 50}, {u"GesamtentzugN"_s, 150}, {u"Gründigkeit"_s, 1 + f % 3},
                       {u"Codierung1"_s, u" "_s}, {u"Prämienstatus"_s, f % 11}, {u"faktor"_s, 100},
                       {u"kulturlaufnummer"_s, 1}, {u"Datum1"_s, u"0"_s}, {u"Datum2"_s, u"20190301"_s}};
            for (int i = 1; i <= 8; ++i)
                w.emplace_back(u"ausgleichszahlung%1"_s.arg(i), StandardAusgleichszahlung);
            const std::int32_t a = anfuegen(*anbau, w);
            // Just the first record gets the 30 measures, numbered 0 to 29; the other records are
            // stepped through without any.
            if (f == 1) {
                mitMassnahmen = a;
                for (int m = 0; m < 30; ++m)
                    anfuegen(*massnahmen, {{u"anbau"_s, a}, {u"Nummer"_s, m}, {u"fläche"_s, 2.5}, {u"BFläche"_s, 2}});
            }
        }
        zusammen.commit();
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(Jahr));
    }
    // The body runs before the members are destroyed, so driver and its application still exist
    // when the database is released.
    ~Betrieb() { DatenbankFreigeben(driver.app()); }

    // The list on its first record and the editor opened on it, as "&Editieren" does.
    AnbauplanDetails& bearbeiten()
    {
        Application& app = driver.app();
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        plan.datAnbauplan.recordset().MoveFirst();
        // Set before EditKlick, so the editor opened by that call finds the flag already raised.
        AnbauLadenNoetig = 1;
        plan.EditKlick();
        return *app.loadedForm<AnbauplanDetails>();
    }

    // The windows closed again, for the next run.
    void schliessen()
    {
        for (Form* f : driver.app().forms())
            f->Unload();
    }
};

} // namespace

static void BM_Blaettern(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    AnbauplanDetails& editor = betrieb.bearbeiten();
    Recordset& liste = betrieb.driver.app().loadedForm<Anbauplan>()->datAnbauplan.recordset();
    for (auto _ : state) {
        // The position counts from zero: with 300 records, 298 still allows one step, while 299 is
        // the last record and sends the list back to the start.
        if (!editor.cmdweiter.enabled() || liste.AbsolutePosition() + 1 >= liste.RecordCount()) {
            // Rewinding and reloading stay outside the measured time; only WeiterKlick is counted.
            state.PauseTiming();
            liste.MoveFirst();
            editor.Laden();
            editor.cmdweiter.setEnabled(true);
            state.ResumeTiming();
        }
        editor.WeiterKlick();
    }
    state.counters["Datensaetze"] = liste.RecordCount();
    betrieb.schliessen();
}
BENCHMARK(BM_Blaettern)->Unit(benchmark::kMillisecond);

static void BM_Speichern(benchmark::State& state)
{
    Betrieb& betrieb = bench::nacheinander<Betrieb>();
    AnbauplanDetails& editor = betrieb.bearbeiten();
    // A field entered since the load: the record is touched and its 30 measures are written each time.
    betrieb.driver.focus(editor.txtArbeitszeitfaktor);
    for (auto _ : state) {
        state.PauseTiming();
        // The check after the loop expects a successful save to leave the record untouched, so the
        // entry is renewed before each save, outside the clock.
        editor.GotFocus();
        state.ResumeTiming();
        editor.speichern();
    }
    // Looks at the state after the last save only. It must come before schliessen(), which unloads
    // the editor that this reference names.
    if (AnbauKontrolleFehler != 0 || editor.pruefung().touched())
        state.SkipWithError("the save failed");
    betrieb.schliessen();
}
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);

// The measure wizard on an actual cropping plan of 2,000 records (400 field pieces, five parts each, ten crops with
// two varieties each, five codings). Aims: a click in a list refills the lists after it in under 100 ms; taking 300
// records over into the measure's plot rows takes under 300 ms.

#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "measures/Massnahme.h"
#include "measures/MassnahmenAssistent.h"
#include "measures/Massnahmeneditor.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

// Holds the measure itself and leaves the display calls empty, so the measured times contain the
// wizard's work and no redrawing of an editor.
struct Editor : Massnahmeneditor {
    Massnahme m;
    Massnahme& offeneMassnahme() override { return m; }
    QString anmerkung() const override { return m.Anmerkung; }
    void anmerkungSetzen(const QString& text) override { m.Anmerkung = text; }
    std::int16_t aktiveZeile() const override { return 0; }
    QString kostenText(int) const override { return QString(); }
    void schlagzeilenAnzeigen(std::int16_t) override {}
    void okFokussieren() override {}
};

// The records taken over.
int uebernommen() { return bench::umfang(300, 30); }

// Builds the plan once per object and lends it to the wizard. The destructor body runs before any
// member is destroyed, so the driver's application still exists when the database is released.
struct Plan {
    bench::Benchordner ordner;
    TestDriver driver;
    Editor editor;

    Plan()
    {
        ordner.anlegen();
        ordner.db = Database::open(ordner.datei());
        StandardwerteLaden();
        Database& db = ordner.db;
        // One transaction spans all the inserts up to the commit below, which spares a commit for
        // each record.
        Transaction alle(db);
        auto kulturen = db.openRecordset(u"Select * from Kulturen where Lnummer = 0"_s);
        auto sorten = db.openRecordset(u"Select * from Sorten where Lnummer = 0"_s);
        std::vector<std::int32_t> kultur, sorte;
        for (int k = 1; k <= 10; ++k) {
            kultur.push_back(bench::anfuegen(*kulturen, {{u"nummer"_s, k}, {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)},
                                                         {u"Nutzungsart"_s, k % 3}, {u"aktiv"_s, 1}}));
            // Two varieties are appended per crop, so those of the crop at index k sit at 2k and
            // 2k + 1. The plan records below rely on this order.
            for (int s = 1; s <= 2; ++s)
                sorte.push_back(bench::anfuegen(*sorten, {{u"nummer"_s, k * 10 + s},
                                                          {u"bezeichnung"_s, u"Sorte %1"_s.arg(k * 10 + s)},
                                                          {u"aktiv"_s, 1}}));
        }
        auto anbau = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
        for (int f = 1; f <= bench::umfang(400, 20); ++f)
            for (int teil = 1; teil <= 5; ++teil) {
                // Spreads the five parts of a field over five neighbouring crops. Field 9, part 3
                // gives k = 2 and s = 5: crop number 3 and variety number 32, the same variety
                // that sits at index 5 of the list.
                const int k = (f + teil) % 10;
                const int s = k * 2 + teil % 2;
                bench::anfuegen(*anbau, {{u"Jahr"_s, 2015}, {u"Variante"_s, 0}, {u"feldstück"_s, 1000 + f},
                                         {u"feldstücknummer"_s, f}, {u"feldstückbezeichnung"_s, u"Schlag %1"_s.arg(f)},
                                         {u"Teil"_s, teil}, {u"frucht"_s, 1}, {u"kultur"_s, kultur[size_t(k)]},
                                         {u"kulturnummer"_s, k + 1}, {u"kulturbezeichnung"_s, u"Kultur %1"_s.arg(k + 1)},
                                         {u"Sorte"_s, sorte[size_t(s)]}, {u"Sortenummer"_s, (k + 1) * 10 + s % 2 + 1},
                                         {u"SorteBezeichnung"_s, u"Sorte"_s}, {u"teilfläche"_s, 1.25},
                                         {u"Quadratmeter"_s, 12500}, {u"faktor"_s, 100},
                                         {u"Codierung1"_s, f % 6 == 0 ? Variant::null() : Variant(u"C%1"_s.arg(f % 6))}});
            }
        alle.commit();
        editor.m.zuruecksetzen();
    }
    ~Plan() { DatenbankFreigeben(driver.app()); }

    // Runs the user's steps while the wizard is open, then closes it.
    void offen(const std::function<void(MassnahmenAssistent&)>& tun)
    {
        // The steps are registered before the wizard opens, because they have to run while it is
        // open as a modal window.
        driver.onModal(u"MaßnahmenAssistent"_s, [&](Form& f) {
            tun(static_cast<MassnahmenAssistent&>(f));
            // The steps may have closed the wizard with OK already, so it is looked up again
            // instead of using f, and cancelled only if it is still loaded.
            if (auto* w = driver.app().loadedForm<MassnahmenAssistent>())
                driver.click(w->cmdAbbrechen);
        });
        MassnahmenAssistent::Oeffnen(driver.app(), editor);
    }
};

// A click on a crop narrows the varieties, codings and fields.
void BM_ListenklickLaedtDieFolgendenListen(benchmark::State& state)
{
    // The farm is built and the wizard opened outside the timed loop, so only the clicks count.
    Plan plan;
    plan.offen([&](MassnahmenAssistent& w) {
        // The same entry is clicked each time, so the rounds alternate between choosing it and
        // taking the choice back, and both directions enter the mean. `an` is true after an odd
        // number of clicks.
        bool an = false;
        for (auto _ : state) {
            plan.driver.toggleListEntry(w.lstKultur, 0);
            an = !an;
        }
        // Checked inside the callback, while the wizard and its lists still exist.
        if (w.lstSchlag.listCount() == 0 && an)
            state.SkipWithError("no fields listed");
    });
}
BENCHMARK(BM_ListenklickLaedtDieFolgendenListen)->Unit(benchmark::kMillisecond);

// 300 of the 2,000 records (the first 300 field entries): built and taken over in place of the measure's rows.
void BM_Uebernahme300Schlaege(benchmark::State& state)
{
    Plan plan;
    for (auto _ : state) {
        // The clock stands still while the wizard opens and the entries are set, runs for the
        // click on OK alone, and stops again for closing and checking.
        state.PauseTiming();
        plan.offen([&](MassnahmenAssistent& w) {
            // Clicks every entry from the wanted number on, last one first, so that only the first
            // ones are left to be taken over.
            for (int i = w.lstSchlag.listCount() - 1; i >= uebernommen(); --i)
                plan.driver.toggleListEntry(w.lstSchlag, i);
            state.ResumeTiming();
            plan.driver.click(w.cmdOK);
            state.PauseTiming();
        });
        // The measure is kept from round to round, so this also shows that the rows are replaced:
        // appending would give twice the number in the second round.
        if (plan.editor.m.SchlagAnzahl != uebernommen())
            state.SkipWithError("not every record taken over");
        // Pairs with the pause at the end of the callback, so that each round starts with a
        // running clock.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Uebernahme300Schlaege)->Unit(benchmark::kMillisecond);

} // namespace

// The farm window opened on the current farm of a data folder with ten farms, in each of the five languages: the
// folder's list, the switch to the current farm that its load makes and the master record on its pages (aim: under
// 100 ms; each language within 5 % of the other).

#include "farms/Betriebsverwaltung.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/TextFiles.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/TestDriver.h"
#include "data/Datenzugriff.h"
#include "ui/Globals.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// The main window as far as the farm window reaches into it: its caption and icon.
class Hauptfenster : public Form {
public:
    explicit Hauptfenster(Application& app) : Form(app, QStringLiteral("MDI0")) { setMdiForm(true); }
    Picture picFq{this, QStringLiteral("picFq")};
};

struct Betrieb : bench::Benchordner {
    TestDriver driver;

    Betrieb()
    {
        anlegen();
        for (int i = 1; i < 10; ++i)
            QFile::copy(datei(), ordner.filePath(QStringLiteral("Betrieb %1.0801").arg(i)));
        os::writeLineFile(ordner.filePath(QStringLiteral("PFAD.DAT")), DatenPfad);
        BetriebVorhanden = 1;
        BetriebsverwaltungEinrichten();
        driver.app().setMainForm(driver.app().form<Hauptfenster>());
    }
    ~Betrieb()
    {
        for (Form* f : driver.app().forms())
            if (f != driver.app().mainForm())
                f->Unload();
        DatenbankFreigeben(driver.app());
    }
};

void BM_BetriebeOeffnen(benchmark::State& state)
{
    Betrieb& b = bench::einmalig<Betrieb>();
    const bench::Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        Form& f = BetriebeOeffnen(b.driver.app());
        f.Show();
        state.PauseTiming();
        f.Unload();
        state.ResumeTiming();
    }
}
// In each of the five languages.
BENCHMARK(BM_BetriebeOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

} // namespace

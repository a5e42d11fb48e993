#pragma once

// What the record-sheet benchmarks draw into: a preview host that keeps the page count of the last sheet shown,
// the main window the preview window is placed in, and the benchmark farm that shows its sheets there.

#include "data/Datenzugriff.h"
#include "platform/pages/PagePreview.h"
#include "reports/tests/support/Vorschauaufnahme.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/frmaus0.h"

#include <benchmark/benchmark.h>

namespace fq::bench {

class Vorschauen : public PagePreviewHost {
public:
    int seiten = 0;
    void showPagePreview(std::shared_ptr<const PageDocument> document, const QString&, const PreviewPlace&,
                         std::function<void()>, std::function<void()>) override
    {
        seiten = document->pageCount();
    }
};

using test::Vorschauhauptfenster;

// A benchmark farm, open in `db`; the farm fills its rows, then shows its sheets from vorschauEinrichten() on.
struct Vorschaubetrieb : Benchordner {
    TestDriver driver;
    Vorschauen vorschauen;

    Vorschaubetrieb()
    {
        anlegen();
        db = Database::open(datei());
    }
    ~Vorschaubetrieb()
    {
        VorschauHostSetzen(nullptr);
        DatenbankFreigeben(driver.app());
    }
    void vorschauEinrichten()
    {
        driver.app().setMainForm(driver.app().form<Vorschauhauptfenster>());
        VorschauHostSetzen(&vorschauen);
    }
    // `zeilen` writes the farm's rows, in one transaction; then its sheets are shown in the preview.
    template <typename Zeilen>
    void fuellen(Zeilen&& zeilen)
    {
        Transaction zusammen(db);
        zeilen();
        zusammen.commit();
        vorschauEinrichten();
    }
};

// `zeichnen` draws and shows one sheet each round; the counter "Seiten" is the page count of the last one shown.
template <typename Zeichnen>
void blaetterZeichnen(benchmark::State& state, const Vorschaubetrieb& betrieb, Zeichnen&& zeichnen)
{
    for (auto _ : state)
        zeichnen();
    state.counters["Seiten"] = betrieb.vorschauen.seiten;
}

} // namespace fq::bench

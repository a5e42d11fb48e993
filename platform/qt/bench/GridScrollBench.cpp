// A grid bound to a 20,000-row recordset, opened and scrolled from the first to the
// last row through the Qt view: by the scroll bar a screenful at a time (each screen
// painted), and by the PageDown key, which moves the recordset row by row as the user
// would. Aim: under 50 ms per screenful.

#include "platform/forms/tests/DemoForm.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtView.h"
#include "testsupport/Benchumfang.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

int rows() { return fq::bench::umfang(20000, 300); }

const QString& demoFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("demo.0801"));
        fq::demo::createDemoDatabase(p, rows());
        return p;
    }();
    return path;
}

struct OpenGrid {
    fq::QtView view{QStringLiteral("Flurantis")};
    fq::demo::DemoForm& form = view.app().form<fq::demo::DemoForm>();
    QTableView* table = nullptr;

    OpenGrid()
    {
        form.openData(demoFile());
        form.Show();
        form.txtName.setText(QStringLiteral("Weizen"));   // the name's check lets the focus go
        form.tabSeiten.setCurrentTab(1);
        form.grdSorten.SetFocus();
        table = &static_cast<fq::GridBinding*>(view.binding(form.grdSorten))->table();
        QCoreApplication::processEvents();
    }
};

void BM_OpenFormWithGridOf20000Rows(benchmark::State& state)
{
    demoFile();
    for (auto _ : state) {
        OpenGrid open;
        open.table->viewport()->repaint();
        benchmark::DoNotOptimize(open.table->model()->rowCount());
    }
}
BENCHMARK(BM_OpenFormWithGridOf20000Rows)->Unit(benchmark::kMillisecond);

// Milliseconds per screenful and per 1,000 rows, from the time the loop took.
void reportPace(benchmark::State& state, double ms, int screens)
{
    state.counters["ms_per_1000_rows"] = ms / (double(state.iterations()) * rows() / 1000.0);
    if (screens > 0)
        state.counters["ms_per_screen"] = ms / (double(state.iterations()) * screens);
    state.SetItemsProcessed(int64_t(state.iterations()) * rows());
}

void BM_ScrollBarFirstToLastRow(benchmark::State& state)
{
    OpenGrid open;
    QScrollBar* bar = open.table->verticalScrollBar();
    int screens = 0;
    QElapsedTimer clock;
    qint64 ns = 0;
    for (auto _ : state) {
        bar->setValue(0);
        screens = 0;
        clock.start();
        // The model hands out more rows as the bar reaches its end, until all are there.
        while (bar->value() < bar->maximum() || open.table->model()->canFetchMore({})) {
            bar->setValue(bar->value() + bar->pageStep());
            open.table->viewport()->repaint();
            ++screens;
        }
        ns += clock.nsecsElapsed();
    }
    reportPace(state, double(ns) / 1e6, screens);
}
BENCHMARK(BM_ScrollBarFirstToLastRow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PageDownFirstToLastRow(benchmark::State& state)
{
    OpenGrid open;
    QElapsedTimer clock;
    qint64 ns = 0;
    const int screen = open.table->verticalScrollBar()->pageStep();
    for (auto _ : state) {
        open.form.grdSorten.setRow(0);
        clock.start();
        while (open.form.grdSorten.row() < rows() - 1) {
            QTest::keyClick(open.table, Qt::Key_PageDown);
            open.table->viewport()->repaint();
        }
        ns += clock.nsecsElapsed();
    }
    reportPace(state, double(ns) / 1e6, (rows() + screen - 1) / std::max(1, screen));
}
BENCHMARK(BM_PageDownFirstToLastRow)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

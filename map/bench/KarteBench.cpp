// The map of 2,000 plots in the real view, a frame at a time as the user pans it: the model moves the view and
// finds the labels that fit, the widget paints shapes, selection, labels and legend; panned near enough for the
// labels to stand, and the whole farm at once. Aim: under 30 ms a frame.

#include "map/Kartenmodell.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/QtView.h"
#include "testsupport/Benchumfang.h"

#include <QCoreApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace Qt::StringLiterals;

int plots() { return fq::bench::umfang(2000, 50); }

// Plots of 2 to 6 ha in rows, each a slanted quadrilateral with a notch so that no two are alike.
std::vector<fq::Kartenflaeche> betrieb(int anzahl)
{
    std::vector<fq::Kartenflaeche> flaechen;
    const int jeReihe = int(std::ceil(std::sqrt(anzahl)));
    for (int i = 0; i < anzahl; ++i) {
        const double x = 500000 + (i % jeReihe) * 260.0;
        const double y = 300000 + (i / jeReihe) * 180.0;
        const double w = 150 + (i * 37) % 90;
        const double h = 120 + (i * 53) % 50;
        fq::Kartenflaeche f;
        f.nummer = i + 1;
        f.ringe = {{QPointF(x, y), QPointF(x + w, y + 10), QPointF(x + w, y + h), QPointF(x + w / 2, y + h - 20),
                    QPointF(x + 15, y + h)}};
        f.kultur = i % 23 + 1;
        f.kulturname = u"Kultur %1"_s.arg(f.kultur);
        f.beschriftung = {u"Schlag %1"_s.arg(i + 1), f.kulturname, u"%1 ha"_s.arg(w * h / 10000, 0, 'f', 2)};
        flaechen.push_back(std::move(f));
    }
    return flaechen;
}

struct Kartenform : fq::Form {
    explicit Kartenform(fq::Application& app) : fq::Form(app, u"Kartenform"_s)
    {
        setLayout(fq::layout::column({fq::layout::item(karte, 1)}));
    }
    fq::MapSurface karte{this, u"karte"_s};
};

// The map window's surface in the real view at 1366 pixels wide, the model holding the farm fitted into it.
struct OffeneKarte {
    fq::QtView view{u"Flurantis"_s};
    Kartenform& form = view.app().form<Kartenform>();
    QWidget* widget = nullptr;
    fq::Kartenmodell modell;

    OffeneKarte()
    {
        form.Show();
        widget = view.binding(form.karte)->widget();
        widget->window()->resize(1366, 768);
        QCoreApplication::processEvents();
        modell.ansichtsgroesse(widget->size());
        modell.setzen(betrieb(plots()));
    }
    ~OffeneKarte() { form.Unload(); }

    // One frame: the view moved by `dx` pixels, the labels found again, the widget painted.
    void bild(double dx)
    {
        modell.handeln(form.karte, fq::MapSurface::Action::Drag, QPointF(), QPointF(dx, 0));
        widget->repaint();
    }
};

void BM_MapOf2000PlotsPannedFrameByFrame(benchmark::State& state)
{
    OffeneKarte karte;
    karte.modell.auswaehlen({1, 2, 3});
    karte.modell.zoomen(QPointF(karte.widget->width() / 2.0, karte.widget->height() / 2.0), 8);
    karte.modell.zeigen(karte.form.karte);
    int schritt = 0;
    for (auto _ : state)
        karte.bild((schritt++ % 20 < 10) ? 15 : -15);
    state.counters["plots"] = double(plots());
    state.counters["labels"] = double(karte.form.karte.labels().size());
}
BENCHMARK(BM_MapOf2000PlotsPannedFrameByFrame)->Unit(benchmark::kMillisecond);

void BM_MapOf2000PlotsFittedWhole(benchmark::State& state)
{
    OffeneKarte karte;
    karte.modell.zeigen(karte.form.karte);
    for (auto _ : state)
        karte.bild(0);
}
BENCHMARK(BM_MapOf2000PlotsFittedWhole)->Unit(benchmark::kMillisecond);

} // namespace

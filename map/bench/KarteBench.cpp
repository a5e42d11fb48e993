// The map of 2,000 and of 20,000 plots of 40 points each under their field pieces' outlines in the real view, a
// frame at a time as the user pans it: the model moves the view and finds the labels that fit, the widget paints
// shapes, outlines, selection, labels and legend; panned near enough for the labels to stand, and the whole farm at
// once; and panned on a base map whose tiles are in its MBTiles cache, each frame taking the view's tiles from the
// loader and painting them under the plots. Aim: under 30 ms a frame at 20,000 plots. And the memory the map of
// 50,000 plots takes.

#include "map/Grundkarte.h"
#include "map/Kartenmodell.h"
#include "platform/forms/Form.h"
#include "platform/forms/Layout.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/QtView.h"
#include "platform/tiles/TileCache.h"
#include "platform/tiles/TileLoader.h"
#include "testsupport/Benchumfang.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QDateTime>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>
#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;

// The farm's plots for the benchmark's argument: 2,000 or 20,000 at full size.
int plots(const benchmark::State& state) { return fq::bench::umfang(int(state.range(0)), 50); }

// Points along the edge from `a` to `b`, `a` included, the middle ones off the straight line by up to a metre, as
// a surveyed or digitised boundary bends.
void kante(fq::MapRing& ring, QPointF a, QPointF b, int punkte, int saat)
{
    const QPointF d = b - a;
    const double laenge = std::hypot(d.x(), d.y());
    const QPointF quer(-d.y() / laenge, d.x() / laenge);
    for (int k = 0; k < punkte; ++k) {
        const double versatz = k == 0 ? 0 : ((saat * 31 + k * 17) % 21 - 10) / 10.0;
        ring.push_back(a + d * (double(k) / punkte) + quer * versatz);
    }
}

// A quadrilateral of 40 points, 10 to each side, closed as the farm's WKB rings are.
fq::MapRing viereck(QPointF a, QPointF b, QPointF c, QPointF d, int saat)
{
    fq::MapRing ring;
    kante(ring, a, b, 10, saat);
    kante(ring, b, c, 10, saat + 1);
    kante(ring, c, d, 10, saat + 2);
    kante(ring, d, a, 10, saat + 3);
    ring.push_back(a);
    return ring;
}

// Plots of 2 to 6 ha in rows, each a slanted quadrilateral of 40 points so that no two are alike, two beside each
// other in one field piece whose outline (40 points too) the map draws over them.
struct Bankbetrieb {
    std::vector<fq::Kartenflaeche> flaechen;
    std::vector<std::vector<fq::MapRing>> feldstuecke;
};

Bankbetrieb betrieb(int anzahl)
{
    Bankbetrieb b;
    const int jeReihe = 2 * int(std::ceil(std::sqrt(anzahl) / 2));
    for (int i = 0; i < anzahl; ++i) {
        const double x = 500000 + (i % jeReihe) * 260.0;
        const double y = 300000 + (i / jeReihe) * 180.0;
        const double w = 150 + (i * 37) % 90;
        const double h = 120 + (i * 53) % 50;
        fq::Kartenflaeche f;
        f.nummer = i + 1;
        f.ringe = {viereck(QPointF(x, y), QPointF(x + w, y + 10), QPointF(x + w, y + h), QPointF(x + 15, y + h), i)};
        f.kultur = i % 23 + 1;
        f.kulturname = u"Kultur %1"_s.arg(f.kultur);
        f.beschriftung = {u"%1/%2"_s.arg(i / 2 + 1).arg(i % 2 + 1), f.kulturname, u"%1 ha"_s.arg(w * h / 10000, 0, 'f', 2)};
        b.flaechen.push_back(std::move(f));
        if (i % 2 == 0)
            b.feldstuecke.push_back({viereck(QPointF(x - 2, y - 2), QPointF(x + 262, y - 2), QPointF(x + 262, y + 172),
                                             QPointF(x - 2, y + 172), i)});
    }
    return b;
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

    explicit OffeneKarte(int anzahl)
    {
        form.Show();
        widget = view.binding(form.karte)->widget();
        widget->window()->resize(1366, 768);
        QCoreApplication::processEvents();
        modell.ansichtsgroesse(widget->size());
        Bankbetrieb b = betrieb(anzahl);
        modell.umrisseSetzen(std::move(b.feldstuecke));
        modell.setzen(std::move(b.flaechen));
    }
    ~OffeneKarte() { form.Unload(); }

    // Near enough for the labels of about 55 plots to stand, whatever the farm's size.
    void naeher()
    {
        modell.zoomen(QPointF(widget->width() / 2.0, widget->height() / 2.0), 8 * std::sqrt(modell.flaechen().size() / 2000.0));
    }

    // One frame: the view moved by `dx` pixels, the labels found again, the widget painted.
    void bild(double dx)
    {
        modell.handeln(form.karte, fq::MapSurface::Action::Drag, QPointF(), QPointF(dx, 0));
        widget->repaint();
    }
};

void BM_MapPannedFrameByFrame(benchmark::State& state)
{
    OffeneKarte karte(plots(state));
    karte.modell.auswaehlen({1, 2, 3});
    karte.naeher();
    karte.modell.zeigen(karte.form.karte);
    int schritt = 0;
    for (auto _ : state)
        karte.bild((schritt++ % 20 < 10) ? 15 : -15);
    state.counters["plots"] = double(plots(state));
    state.counters["labels"] = double(karte.form.karte.labels().size());
}
BENCHMARK(BM_MapPannedFrameByFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_MapFittedWhole(benchmark::State& state)
{
    OffeneKarte karte(plots(state));
    karte.modell.zeigen(karte.form.karte);
    for (auto _ : state)
        karte.bild(0);
}
BENCHMARK(BM_MapFittedWhole)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The map of 50,000 plots held and painted: the model's shapes, axes and labels, the surface's copy, the view's paths
// and batches. Run it alone (--benchmark_filter), so that the process's peak resident memory is this map's; the
// counters are that peak and what the map added to the resident memory before it.
void BM_MapMemory(benchmark::State& state)
{
    const auto spitzeMiB = [] {
        rusage r{};
        getrusage(RUSAGE_SELF, &r);
        return double(r.ru_maxrss) / 1024;   // KiB on Linux
    };
    const double vorher = spitzeMiB();
    for (auto _ : state) {
        OffeneKarte karte(plots(state));
        karte.modell.zeigen(karte.form.karte);
        karte.bild(0);
    }
    state.counters["peak_MiB"] = spitzeMiB();
    state.counters["map_MiB"] = spitzeMiB() - vorher;
}
BENCHMARK(BM_MapMemory)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A tile of its own colour, as a server sends it.
QByteArray kachel(int n)
{
    QImage image(fq::tiles::TilePixels, fq::tiles::TilePixels, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 60, 230));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::vector<fq::tiles::TileId> kachelnDerAnsicht(const fq::Kartenmodell& modell)
{
    return fq::KachelnDerAnsicht(modell.ansicht(), modell.groesse());
}

void BM_MapPannedOnCachedTiles(benchmark::State& state)
{
    OffeneKarte karte(plots(state));
    karte.naeher();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(u"Kacheln.mbtiles"_s);
    {
        // Every tile the panning shows, in the cache before the first frame.
        fq::tiles::TileCache cache(datei, u"bench"_s, u"bench"_s);
        std::vector<fq::tiles::TileId> alle = kachelnDerAnsicht(karte.modell);
        karte.modell.verschieben(QPointF(150, 0));
        for (const fq::tiles::TileId& t : kachelnDerAnsicht(karte.modell))
            alle.push_back(t);
        karte.modell.verschieben(QPointF(-150, 0));
        // Fresh for the benchmark's run: none is asked for again.
        const qint64 jetzt = QDateTime::currentSecsSinceEpoch();
        int n = 0;
        for (const fq::tiles::TileId& t : alle)
            cache.store(t, kachel(n++), u"png"_s, {jetzt, std::nullopt});
    }
    fq::tiles::TileLoader lader(u"file:///nowhere/{z}/{x}/{y}.png"_s, datei, {24 * 3600});
    const auto kachelnZeigen = [&] { karte.form.karte.setTiles(fq::Kachelbilder(lader.take(kachelnDerAnsicht(karte.modell)))); };
    karte.modell.zeigen(karte.form.karte);
    kachelnZeigen();
    int schritt = 0;
    for (auto _ : state) {
        karte.modell.handeln(karte.form.karte, fq::MapSurface::Action::Drag, QPointF(), QPointF((schritt++ % 20 < 10) ? 15 : -15, 0));
        kachelnZeigen();
        karte.widget->repaint();
    }
    state.counters["tiles"] = double(karte.form.karte.tiles().size());
    if (karte.form.karte.tiles().empty() || lader.requestsUnderWay() > 0)
        state.SkipWithError("the view's tiles were not all in the cache");
}
BENCHMARK(BM_MapPannedOnCachedTiles)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

#include "map/Kartenmodell.h"
#include "platform/forms/Form.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace fq {
namespace {

using namespace Qt::StringLiterals;

MapRing rechteck(double x, double y, double w, double h)
{
    return {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)};
}

// An U open to the north: its centroid lies in the gap between the arms.
MapRing hufeisen()
{
    return {QPointF(0, 0), QPointF(300, 0), QPointF(300, 300), QPointF(200, 300), QPointF(200, 100),
            QPointF(100, 100), QPointF(100, 300), QPointF(0, 300)};
}

Kartenflaeche flaeche(int nummer, std::vector<MapRing> ringe, int kultur = 0, QStringList beschriftung = {})
{
    Kartenflaeche f;
    f.nummer = nummer;
    f.ringe = std::move(ringe);
    f.kultur = kultur;
    f.kulturname = kultur ? u"Kultur %1"_s.arg(kultur) : QString();
    f.beschriftung = std::move(beschriftung);
    return f;
}

// Two plots 1 km apart east-west in a 600 × 400 view: a 100 m square with a 40 m hole, and a 50 m square
// overlapped by a third drawn after it.
Kartenmodell hof()
{
    Kartenmodell m;
    m.ansichtsgroesse(QSizeF(600, 400));
    m.setzen({flaeche(1, {rechteck(500000, 300000, 100, 100), rechteck(500030, 300030, 40, 40)}, 1),
              flaeche(2, {rechteck(501050, 300000, 50, 50)}, 2),
              flaeche(3, {rechteck(501075, 300000, 50, 50)}, 3)});
    return m;
}

TEST(Kartenmodell, FittingShowsTheWholeFarmNorthUpWithItsMargin)
{
    const Kartenmodell m = hof();
    // 1,125 m wide in 90 % of 600 pixels; the farm's middle in the view's.
    EXPECT_NEAR(m.ansicht().scale, 540.0 / 1125, 1e-9);
    const QPointF mitte = m.ansicht().toPixels(m.umfang().center());
    EXPECT_NEAR(mitte.x(), 300, 1e-6);
    EXPECT_NEAR(mitte.y(), 200, 1e-6);
    // North is up: the northern edge stands above the southern one.
    EXPECT_LT(m.ansicht().toPixels(QPointF(500000, 300100)).y(), m.ansicht().toPixels(QPointF(500000, 300000)).y());
    const QPointF zurueck = m.ansicht().toDrawing(m.ansicht().toPixels(QPointF(500123.5, 300077.25)));
    EXPECT_NEAR(zurueck.x(), 500123.5, 1e-6);
    EXPECT_NEAR(zurueck.y(), 300077.25, 1e-6);
}

// "The whole farm" frames the plots that lie together: a polygon far off the others (kept from an old import many
// kilometres away) is left out and named, a second group of the farm's larger than a quarter of the first is not.
TEST(Kartenmodell, TheWholeFarmFramesThePlotsThatLieTogetherAndNamesThoseFarOff)
{
    struct Fall {
        const char* was;
        std::vector<QPointF> ecken;   // south-west corners of 200 m squares
        std::vector<int> abseits;     // by their number, 1 from the first
    };
    const auto reihe = [](double x, double y, int n) {
        std::vector<QPointF> r;
        for (int i = 0; i < n; ++i)
            r.emplace_back(x + 250 * (i % 6), y + 250 * (i / 6));
        return r;
    };
    const auto und = [](std::vector<QPointF> a, const std::vector<QPointF>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Fall faelle[] = {
        {"one plot", {QPointF(600000, 400000)}, {}},
        {"a farm lying together", reihe(600000, 400000, 24), {}},
        {"a kept polygon 85 km off", und(reihe(600000, 400000, 24), {QPointF(685000, 400000)}), {25}},
        {"two off in two places", und(und({QPointF(520000, 390000)}, reihe(600000, 400000, 12)), {QPointF(600000, 460000)}),
         {1, 14}},
        {"a second group over a quarter as large, 30 km off", und(reihe(600000, 400000, 16), reihe(630000, 400000, 5)), {}},
        {"a second group a quarter as large, 30 km off", und(reihe(600000, 400000, 16), reihe(630000, 400000, 4)),
         {17, 18, 19, 20}},
        {"two plots far apart", {QPointF(600000, 400000), QPointF(685000, 400000)}, {}},
        {"plots 1.5 km apart are no gap", und(reihe(600000, 400000, 6), {QPointF(601500 + 1250, 400000)}), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::vector<Kartenflaeche> flaechen;
        QRectF zusammen;
        for (std::size_t i = 0; i < f.ecken.size(); ++i) {
            const int nummer = int(i) + 1;
            Kartenflaeche k = flaeche(nummer, {rechteck(f.ecken[i].x(), f.ecken[i].y(), 200, 200)}, 1, {QString::number(nummer)});
            k.name = u"%1 Acker"_s.arg(nummer);
            if (std::find(f.abseits.begin(), f.abseits.end(), nummer) == f.abseits.end())
                zusammen = zusammen.isNull() ? QRectF(f.ecken[i], QSizeF(200, 200)) : zusammen.united(QRectF(f.ecken[i], QSizeF(200, 200)));
            flaechen.push_back(std::move(k));
        }
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(800, 600));
        m.setzen(std::move(flaechen));
        EXPECT_EQ(m.abseits(), f.abseits);
        EXPECT_EQ(m.rahmen(), zusammen);
        QStringList namen;
        for (const int n : f.abseits)
            namen << u"%1 Acker"_s.arg(n);
        EXPECT_EQ(m.abseitsNamen(), namen.join(u", "_s));
        // Fitted, the plots that lie together fill the view and carry their numbers; zoomed out as far as it goes,
        // the view reaches the plots far off.
        const QRectF sichtbar(m.ansicht().toDrawing(QPointF(0, 0)), m.ansicht().toDrawing(QPointF(800, 600)));
        EXPECT_TRUE(sichtbar.normalized().contains(zusammen));
        EXPECT_NEAR(m.ansicht().scale, std::min(720 / zusammen.width(), 540 / zusammen.height()), 1e-9);
        for (int schritt = 0; schritt < 40; ++schritt)
            m.zoomen(QPointF(400, 300), 0.8);
        const QRectF weit(m.ansicht().toDrawing(QPointF(0, 0)), m.ansicht().toDrawing(QPointF(800, 600)));
        EXPECT_GE(weit.normalized().width(), m.umfang().width());
    }
}

// A plot of two parts (cut by a path, or repaired into two) carries its label once, on its larger part, wherever the
// parts lie; a hole in the larger part stays outside.
TEST(Kartenmodell, APlotOfSeveralPartsIsLabelledOnItsLargest)
{
    struct Fall {
        const char* was;
        std::vector<MapRing> ringe;
        QRectF groesster;
    };
    const Fall faelle[] = {
        {"the larger first", {rechteck(0, 0, 300, 300), rechteck(600, 500, 60, 60)}, QRectF(0, 0, 300, 300)},
        {"the larger last, far off the smaller", {rechteck(0, 0, 60, 60), rechteck(900, 700, 300, 300)}, QRectF(900, 700, 300, 300)},
        {"the larger with a hole at its middle", {rechteck(0, 900, 80, 80), rechteck(500, 0, 300, 300), rechteck(600, 100, 100, 100)},
         QRectF(500, 0, 300, 300)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(800, 800));
        m.setzen({flaeche(1, f.ringe, 1, {u"7/2"_s})});
        const std::vector<MapSurface::Label> labels = m.beschriftungen();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_TRUE(f.groesster.contains(labels[0].at)) << labels[0].at.x() << " " << labels[0].at.y();
        EXPECT_TRUE(ImInnern(f.ringe, labels[0].at)) << "not in the hole";
    }
}

TEST(Kartenmodell, ZoomKeepsThePointUnderThePointerAndPanMovesByPixels)
{
    struct Fall {
        const char* was;
        double faktor;
        double erwarteterMassstab;      // of the fitted one
    };
    const Fall faelle[] = {
        {"nearer", 2, 2},
        {"farther", 0.5, 0.5},
        {"past the nearest", 1e6, 50 / (540.0 / 1125)},
        {"past the farthest", 1e-6, 1.0 / 20},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Kartenmodell m = hof();
        const double eingepasst = m.ansicht().scale;
        const QPointF zeiger(123, 321);
        const QPointF vorher = m.ansicht().toDrawing(zeiger);
        m.zoomen(zeiger, f.faktor);
        EXPECT_NEAR(m.ansicht().scale / eingepasst, f.erwarteterMassstab, 1e-9);
        EXPECT_NEAR(m.ansicht().toDrawing(zeiger).x(), vorher.x(), 1e-6);
        EXPECT_NEAR(m.ansicht().toDrawing(zeiger).y(), vorher.y(), 1e-6);
    }
    Kartenmodell m = hof();
    const QPointF punkt(500050, 300050);
    const QPointF vorher = m.ansicht().toPixels(punkt);
    m.verschieben(QPointF(30, -20));
    EXPECT_NEAR(m.ansicht().toPixels(punkt).x(), vorher.x() + 30, 1e-6);
    EXPECT_NEAR(m.ansicht().toPixels(punkt).y(), vorher.y() - 20, 1e-6);
}

TEST(Kartenmodell, HitTestFindsThePlotUnderThePointer)
{
    struct Fall {
        const char* was;
        QPointF zeichnung;
        int nummer;                      // 0: none
    };
    const Fall faelle[] = {
        {"inside the ring", {500010, 300010}, 1},
        {"in the hole", {500050, 300050}, 0},
        {"between the plots", {500500, 300050}, 0},
        {"where only the earlier lies", {501060, 300010}, 2},
        {"where two overlap, the later drawn on top", {501090, 300010}, 3},
    };
    const Kartenmodell m = hof();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Kartenflaeche* t = m.treffer(m.ansicht().toPixels(f.zeichnung));
        EXPECT_EQ(t ? t->nummer : 0, f.nummer);
    }
    EXPECT_EQ(m.treffer(QPointF(-5, 10)), nullptr) << "a point outside the view hits nothing";
}

TEST(Kartenmodell, TheLabelPointHonoursHolesAndConcaveShapes)
{
    const QPointF u = Beschriftungspunkt({hufeisen()});
    EXPECT_TRUE(ImInnern({hufeisen()}, u)) << u.x() << " " << u.y();
    const QPointF ring = Beschriftungspunkt({rechteck(0, 0, 100, 100), rechteck(30, 30, 40, 40)});
    EXPECT_TRUE(ImInnern({rechteck(0, 0, 100, 100), rechteck(30, 30, 40, 40)}, ring));
}

TEST(Kartenmodell, ColoursComeFromTheCropThenAStablePaletteAndGreyWithoutCrop)
{
    struct Fall {
        const char* was;
        int kultur;
        std::optional<MapColour> eigene;
        MapColour erwartet;
    };
    const Fall faelle[] = {
        {"own colour", 7, 0x0a141e, 0x0a141e},
        {"own black", 7, 0x000000, 0x000000},
        {"no own colour: the palette's, again after its length", 1, std::nullopt, Kulturfarbe(17, std::nullopt)},
        {"no crop", 0, std::nullopt, 0xc8c8c8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_EQ(Kulturfarbe(f.kultur, f.eigene), f.erwartet);
    }
    EXPECT_NE(Kulturfarbe(1, std::nullopt), Kulturfarbe(2, std::nullopt)) << "neighbouring keys differ";

    Kartenmodell m = hof();
    const auto legende = m.legende();
    ASSERT_EQ(legende.size(), 3u);
    EXPECT_EQ(legende[0].text, u"Kultur 1"_s);
    EXPECT_EQ(legende[0].colour, Kulturfarbe(1, std::nullopt));

    // Crops 1 and 17 have one palette colour, and 2 the next: shown together, 1 keeps its colour, 17 takes the next
    // free one past 2's, and a plot without a crop stays grey.
    Kartenmodell zusammen;
    zusammen.setzen({flaeche(1, {rechteck(0, 0, 10, 10)}, 17), flaeche(2, {rechteck(20, 0, 10, 10)}, 2),
                     flaeche(3, {rechteck(40, 0, 10, 10)}, 1), flaeche(4, {rechteck(60, 0, 10, 10)}, 0)});
    const auto& z = zusammen.flaechen();
    EXPECT_EQ(zusammen.farbe(z[2]), Kulturfarbe(1, std::nullopt));
    EXPECT_EQ(zusammen.farbe(z[1]), Kulturfarbe(2, std::nullopt));
    EXPECT_EQ(zusammen.farbe(z[0]), Kulturfarbe(3, std::nullopt));
    EXPECT_EQ(zusammen.farbe(z[3]), 0xc8c8c8u);
    // Alone, 17 has the colour of its key.
    Kartenmodell allein;
    allein.setzen({flaeche(1, {rechteck(0, 0, 10, 10)}, 17)});
    EXPECT_EQ(allein.farbe(allein.flaechen()[0]), Kulturfarbe(17, std::nullopt));
}

TEST(Kartenmodell, LabelsStandWhereTheyFitWithAllLinesTheFirstOrNone)
{
    struct Fall {
        const char* was;
        double massstab;                 // pixels a metre
        int zeilen;                      // -1: no label
    };
    // A 200 × 200 m plot, its label 3 lines of at most 12 characters: about 86 × 43 pixels.
    const Fall faelle[] = {
        {"near", 1, 3},
        {"far enough for one line", 0.4, 1},
        {"too far for any", 0.05, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(800, 600));
        m.setzen({flaeche(5, {rechteck(0, 0, 200, 200)}, 1, {u"Hofbreite"_s, u"Winterweizen"_s, u"4,00 ha"_s})});
        m.zoomen(m.ansicht().toPixels(QPointF(100, 100)), f.massstab / m.ansicht().scale);
        const auto labels = m.beschriftungen();
        if (f.zeilen < 0) {
            EXPECT_TRUE(labels.empty());
            continue;
        }
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].lines.size(), f.zeilen);
        EXPECT_EQ(labels[0].lines[0], u"Hofbreite"_s);
    }
}

// A strip 300 m long and 16 m wide turned by `gedreht` about the origin.
MapRing streifen(double gedreht)
{
    const double b = gedreht * std::numbers::pi / 180;
    const QPointF u(std::cos(b), std::sin(b));
    const QPointF v(-u.y(), u.x());
    const QPointF a = -150 * u - 8 * v;
    return {a, a + 300 * u, a + 300 * u + 16 * v, a + 16 * v};
}

// At a pixel a metre the number of a narrow strip does not fit it level unless the strip lies level: it stands along
// the strip's long axis, read from left to right, its name and crop left out; the axis is the smallest rectangle's.
TEST(Kartenmodell, ANarrowStripsNumberStandsAlongItsLongAxis)
{
    struct Fall {
        double gedreht;
        double winkel;
    };
    const Fall faelle[] = {{0, 0}, {30, 30}, {-45, -45}, {80, 80}, {100, -80}, {210, 30}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gedreht);
        const Laengsachse achse = LaengsachseVon({streifen(f.gedreht)});
        EXPECT_NEAR(achse.laenge, 300, 1e-6);
        EXPECT_NEAR(achse.breite, 16, 1e-6);
        EXPECT_NEAR(achse.winkel, f.winkel, 1e-6);
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(800, 600));
        m.setzen({flaeche(4, {streifen(f.gedreht)}, 1, {u"17"_s, u"4 Lange Breite"_s, u"Winterweizen"_s})});
        m.zoomen(m.ansicht().toPixels(QPointF(0, 0)), 1 / m.ansicht().scale);
        const auto labels = m.beschriftungen();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].lines, QStringList{u"17"_s});
        EXPECT_NEAR(labels[0].angle, f.winkel, 1e-6);
    }
}

// A plot wide and low takes as many of its label's lines as it has room for, from the first on.
TEST(Kartenmodell, APlotTakesAsManyLinesAsFit)
{
    struct Fall {
        double hoehe;                    // metres, at a pixel a metre; a line is 14.3 pixels high
        int zeilen;
    };
    for (const Fall& f : {Fall{20, 1}, Fall{35, 2}, Fall{50, 3}, Fall{70, 4}}) {
        SCOPED_TRACE(f.hoehe);
        Kartenmodell m;
        m.ansichtsgroesse(QSizeF(800, 600));
        m.setzen({flaeche(5, {rechteck(0, 0, 400, f.hoehe)}, 1, {u"3"_s, u"12 Hofbreite"_s, u"Winterweizen"_s, u"4,00 ha"_s})});
        m.zoomen(m.ansicht().toPixels(QPointF(200, f.hoehe / 2)), 1 / m.ansicht().scale);
        const auto labels = m.beschriftungen();
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].lines.size(), f.zeilen);
        EXPECT_EQ(labels[0].angle, 0);
    }
}

// The search takes a plot's number on the map before any line that holds the text; the view then stands around
// the plot found, in its middle, and selects it.
TEST(Kartenmodell, ASearchFindsThePlotByItsNumberThenByItsNameAndTheViewGoesToIt)
{
    Kartenmodell m = hof();
    m.setzen({flaeche(1, {rechteck(500000, 300000, 100, 100)}, 1, {u"1"_s, u"12 Ried"_s}),
              flaeche(2, {rechteck(501050, 300000, 50, 50)}, 2, {u"2"_s, u"3 Kirchfeld"_s}),
              flaeche(3, {rechteck(501200, 300000, 50, 50)}, 3, {u"12"_s, u"4 Au"_s})});
    EXPECT_EQ(m.suchen(u" 12 "_s), 3);
    EXPECT_EQ(m.suchen(u"kirch"_s), 2);
    EXPECT_EQ(m.suchen(u"Ried"_s), 1);
    EXPECT_EQ(m.suchen(u"Heide"_s), 0);
    EXPECT_EQ(m.suchen(QString()), 0);

    ASSERT_TRUE(m.zeigenAuf(2));
    EXPECT_EQ(m.auswahl(), std::vector<int>{2});
    const Kartenflaeche* mitte = m.treffer(QPointF(300, 200));
    ASSERT_NE(mitte, nullptr);
    EXPECT_EQ(mitte->nummer, 2);
    EXPECT_NEAR(m.ansicht().scale, 400.0 / 3 / 50, 1e-9) << "the plot a third of the view's height";
    const MapTransform vorher = m.ansicht();
    EXPECT_FALSE(m.zeigenAuf(99));
    EXPECT_EQ(m.ansicht(), vorher);
}

TEST(Kartenmodell, SurfaceActionsSelectOpenAndHover)
{
    struct Kartenform : Form {
        explicit Kartenform(Application& app) : Form(app, u"Kartenform"_s) {}
        MapSurface karte{this, u"map"_s};
    };
    TestDriver fahrer;
    MapSurface& karte = fahrer.form<Kartenform>().karte;
    Kartenmodell m = hof();
    std::vector<int> geoeffnet;
    m.geoeffnet = [&](int n) { geoeffnet.push_back(n); };
    m.zeigen(karte);
    karte.onAction = [&](MapSurface::Action a, QPointF at, QPointF menge) { m.handeln(karte, a, at, menge); };
    const QPointF innen = m.ansicht().toPixels(QPointF(500010, 300010));

    karte.userAction(MapSurface::Action::Click, innen);
    EXPECT_EQ(karte.selectedIds(), std::vector<int>{1});
    karte.userAction(MapSurface::Action::Click, QPointF(1, 1));
    EXPECT_TRUE(karte.selectedIds().empty()) << "a click beside every plot clears the selection";
    karte.userAction(MapSurface::Action::DoubleClick, QPointF(1, 1));
    EXPECT_TRUE(geoeffnet.empty());
    karte.userAction(MapSurface::Action::DoubleClick, innen);
    EXPECT_EQ(geoeffnet, std::vector<int>{1});

    const MapTransform vorher = karte.transform();
    karte.userAction(MapSurface::Action::Wheel, innen, QPointF(1, 0));
    EXPECT_NEAR(karte.transform().scale, vorher.scale * 1.25, 1e-9);
    karte.userAction(MapSurface::Action::Resize, {}, QPointF(1200, 800));
    EXPECT_EQ(m.groesse(), QSizeF(1200, 800));
}

} // namespace
} // namespace fq

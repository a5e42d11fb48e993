// The map window in the real view on a 1366 × 768 screen, on the sample farm with a polygon for each plot of 2026:
// it stands whole in the work area, the map takes the window's room and shows every plot fitted, and a double
// click of the mouse on a plot opens its cropping record. Its picture goes to build/screenshots/karte.png. On a base
// map served by the test's own server, the tiles are painted under the plots with the attribution over them, and
// the plots' fills let them show through; on the plain ground the fills are opaque
// (build/screenshots/karte-grundkarte.png).

#include "cropplan/AnbauplanDetails.h"
#include "map/Grundkarte.h"
#include "map/Karte.h"
#include "map/tests/Kartenansicht.h"
#include "map/tests/Kartenbetrieb.h"
#include "platform/forms/Layout.h"
#include "platform/forms/MapSurface.h"
#include "platform/tiles/tests/TileTestSupport.h"
#include "ui/Einstellungen.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class KarteAnsicht : public Kartenansicht {
protected:
    KarteAnsicht() { KartengeometrieLeeren(db); }

    // The map window shown, its widget once the model has the size the view told it; none when it shows not.
    QWidget* karteZeigen(Karte& karte)
    {
        view.run([&] { karte.Show(); });
        QWidget* flaeche = view.widget(karte.mapKarte);
        if (!flaeche || !QTest::qWaitForWindowExposed(flaeche->window())
            || !QTest::qWaitFor([&] { return karte.modell().groesse() == QSizeF(flaeche->size()); }, 5000))
            return nullptr;
        return flaeche;
    }
    // The plots of 2026 in rows of five, 220 m apart.
    std::vector<Kartenschlag> schlaegeAnlegen()
    {
        const std::vector<Kartenschlag> schlaege = Kartenschlaege(db);
        EXPECT_GE(schlaege.size(), 4u);
        for (std::size_t i = 0; i < schlaege.size(); ++i)
            Kartengeometrie(db, schlaege[i].anbau, schlaege[i].feldstueck, 600000 + double(i % 5) * 220,
                            400000 - double(i / 5) * 220);
        return schlaege;
    }
    // A point inside a plot's square beside its south-western corner, away from its label and its outline.
    static QPointF nebenDerEcke(const MapSurface::Shape& schlag)
    {
        const MapRing& ring = schlag.rings.front();
        const auto [westen, osten] = std::minmax_element(ring.begin(), ring.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [sueden, norden] = std::minmax_element(ring.begin(), ring.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        return {westen->x() + (osten->x() - westen->x()) * 0.15, sueden->y() + (norden->y() - sueden->y()) * 0.15};
    }
};

TEST_F(KarteAnsicht, TheMapStandsWholeAndADoubleClickOfTheMouseOpensThePlot)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const std::vector<Kartenschlag> schlaege = schlaegeAnlegen();

    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    QWidget* flaeche = karteZeigen(karte);
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(karte.mapKarte.shapes().size(), schlaege.size());
    EXPECT_GT(flaeche->height(), 300) << "the map takes the window's room";

    EXPECT_TRUE(ganzImArbeitsbereich(karte.mapKarte));
    FensterZeichnen();
    BildschirmAufnehmen(u"karte"_s);

    // On the plain ground a plot's fill is its colour, opaque: beside its corner, away from its label.
    const QImage bild = flaeche->grab().toImage();
    const QPoint innen = karte.modell().ansicht().toPixels(nebenDerEcke(karte.mapKarte.shapes().front())).toPoint();
    EXPECT_FALSE(karte.mapKarte.onBaseMap());
    EXPECT_EQ(bild.pixelColor(innen).rgb(), QColor(QRgb(karte.mapKarte.shapes().front().fill)).rgb());

    // Every plot lies in the fitted view; the third is double-clicked in its middle.
    const Kartenschlag& ziel = schlaege[2];
    const QPointF mitte = karte.modell().ansicht().toPixels(QPointF(600000 + 2 * 220 + 100, 400000 + 100));
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, mitte.toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(view.app().loadedForm<AnbauplanDetails>() != nullptr, 5000);
    EXPECT_EQ(karte.mapKarte.selectedIds(), std::vector<int>{ziel.anbau});
}

// Zoomed in on the farm's north-eastern corner, the plots fill the map's lower left, where the legend stood: it
// moves to the upper left, over the plain ground north of the farm (build/screenshots/karte-legende.png).
TEST_F(KarteAnsicht, TheLegendStandsWhereItCoversNoPlot)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    schlaegeAnlegen();
    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    QWidget* flaeche = karteZeigen(karte);
    ASSERT_NE(flaeche, nullptr);
    const QPointF nordost = karte.modell().ansicht().toPixels(QPointF(600000 + 4 * 220 + 200, 400000 + 200));
    for (int i = 0; i < 3; ++i)
        view.run([&] { view.app().input().mapAction(karte.mapKarte, MapSurface::Action::Wheel, nordost, QPointF(2, 0)); });
    // The farm's corner near the middle of the view, its plots south-west of it.
    view.run([&] {
        const QPointF jetzt = karte.modell().ansicht().toPixels(QPointF(600000 + 4 * 220 + 200, 400000 + 200));
        view.app().input().mapAction(karte.mapKarte, MapSurface::Action::Drag, {},
                                     QPointF(flaeche->width() * 0.55, flaeche->height() * 0.6) - jetzt);
    });
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-legende"_s);
    const QImage bild = flaeche->grab().toImage();
    const auto weiss = [&](QPoint p) { return bild.pixelColor(p).lightness() > 245; };
    // Inside the legend's box, left of its swatches.
    EXPECT_FALSE(weiss(QPoint(8, bild.height() - 8))) << "a plot, no legend, in the lower left";
    EXPECT_TRUE(weiss(QPoint(8, 8))) << "the legend in the upper left";
}

// A polygon kept 85 km off the others: the map frames the plots that lie together, each numbered, and the line
// under the map names the one left out, whole (build/screenshots/karte-abseits.png).
TEST_F(KarteAnsicht, ThePlotsTogetherAreFramedAndTheOneFarOffIsNamedUnderTheMap)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const std::vector<Kartenschlag> schlaege = schlaegeAnlegen();
    {
        Transaction t(db);
        auto rs = db.openRecordset(u"Select * from Geometrien where Anbau = ?"_s, {Variant(schlaege.back().anbau)});
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
        rs.reset();
        t.commit();
    }
    Kartengeometrie(db, schlaege.back().anbau, schlaege.back().feldstueck, 685000, 400000);
    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    QWidget* flaeche = karteZeigen(karte);
    ASSERT_NE(flaeche, nullptr);
    ASSERT_EQ(karte.modell().abseits(), std::vector<int>{schlaege.back().anbau});
    EXPECT_EQ(karte.mapKarte.labels().size(), schlaege.size() - 1) << "every plot together numbered";
    QWidget* zeile = view.widget(karte.lblHinweis);
    ASSERT_TRUE(zeile != nullptr && zeile->inherits("QLabel"));
    EXPECT_TRUE(zeile->isVisible());
    const QString text = zeile->property("text").toString();
    EXPECT_EQ(text, karte.lblHinweis.caption());
    EXPECT_TRUE(text.contains(karte.modell().abseitsNamen())) << text.toStdString();
    EXPECT_LE(zeile->heightForWidth(zeile->width()), zeile->height()) << "the line stands whole";
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-abseits"_s);
}

// The sample farm with its shipped polygons, the map window maximised: every plot shows its number, the field
// pieces' outlines stand around the plots, and a number typed into the search box with Enter zooms the map to its
// plot (build/screenshots/karte-demobetrieb.png, karte-suche.png); the field pieces' layer names itself in its
// legend (karte-feldstuecke.png).
using KarteDemobetriebAnsicht = Kartenansicht;

TEST_F(KarteDemobetriebAnsicht, EveryPlotShowsItsNumberAndTheSearchBoxZoomsToOne)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    view.run([&] {
        karte.Show();
        karte.setWindowState(WindowState::Maximized);
    });
    QWidget* flaeche = view.widget(karte.mapKarte);
    ASSERT_NE(flaeche, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(flaeche->window()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return karte.modell().groesse() == QSizeF(flaeche->size()); }, 5000));
    EXPECT_FALSE(karte.mapKarte.outlines().empty());
    ASSERT_FALSE(karte.mapKarte.shapes().empty());
    EXPECT_EQ(karte.mapKarte.labels().size(), karte.mapKarte.shapes().size()) << "every plot numbered";
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-demobetrieb"_s);

    const Kartenflaeche& ziel = karte.modell().flaechen().at(6);
    QWidget* suche = view.widget(karte.txtSuche);
    ASSERT_NE(suche, nullptr);
    suche->setFocus();
    QTest::keyClicks(suche, ziel.beschriftung.front());
    QTest::keyClick(suche, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(karte.mapKarte.selectedIds(), std::vector<int>{ziel.nummer}, 5000);
    const Kartenflaeche* mitte = karte.modell().treffer(QPointF(flaeche->width() / 2.0, flaeche->height() / 2.0));
    ASSERT_NE(mitte, nullptr);
    EXPECT_EQ(mitte->nummer, ziel.nummer);
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-suche"_s);

    // The field pieces' layer: its legend's square in the layer's colour beside the layer's name.
    view.run([&] { view.app().input().click(karte.optFeldstuecke); });
    ASSERT_EQ(karte.mapKarte.legend().size(), 1u);
    EXPECT_EQ(karte.mapKarte.legend()[0].colour, karte.mapKarte.shapes().front().fill);
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-feldstuecke"_s);
}

// A surface of its own with 6,000 squares in two colours, more than the view draws one by one: drawn a colour at
// a time, each square shows its own colour inside and the ground between them.
struct Viereckform : Form {
    explicit Viereckform(Application& app) : Form(app, u"Viereckform"_s)
    {
        setLayout(layout::column({layout::item(karte, 1)}));
    }
    MapSurface karte{this, u"karte"_s};
};

TEST_F(KarteAnsicht, ThousandsOfShapesInViewAreDrawnAColourAtATime)
{
    Viereckform& form = view.app().form<Viereckform>();
    view.run([&] { form.Show(); });
    QWidget* flaeche = view.widget(form.karte);
    ASSERT_NE(flaeche, nullptr);
    flaeche->window()->resize(800, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(flaeche->window()));
    std::vector<MapSurface::Shape> formen;
    for (int i = 0; i < 6000; ++i) {
        const double x = (i % 100) * 10.0;
        const double y = (i / 100) * 10.0;
        formen.push_back({i + 1, {{QPointF(x, y), QPointF(x + 8, y), QPointF(x + 8, y + 8), QPointF(x, y + 8)}},
                          i % 2 ? 0x3366ccu : 0xcc6633u});
    }
    view.run([&] {
        form.karte.setShapes(std::move(formen));
        form.karte.setTransform({0.75, QPointF(0, 600)});
    });
    const QImage bild = flaeche->grab().toImage();
    const MapTransform& t = form.karte.transform();
    // The middles of the first two squares, and the gap between the first and the one above it.
    EXPECT_EQ(bild.pixelColor(t.toPixels(QPointF(4, 4)).toPoint()).rgb(), QColor(0xcc, 0x66, 0x33).rgb());
    EXPECT_EQ(bild.pixelColor(t.toPixels(QPointF(14, 4)).toPoint()).rgb(), QColor(0x33, 0x66, 0xcc).rgb());
    EXPECT_EQ(bild.pixelColor(t.toPixels(QPointF(4, 9.3)).toPoint()).rgb(), QColor(238, 238, 228).rgb());
    form.Unload();
}

TEST_F(KarteAnsicht, OnABaseMapTheTilesArePaintedUnderThePlotsWithTheAttribution)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    const std::vector<Kartenschlag> schlaege = schlaegeAnlegen();
    // Tiles in two colours of a chessboard, so that the picture shows where each lies.
    const QColor hell(120, 190, 120);
    const QByteArray a = tiles::test::pngTile(hell);
    const QByteArray b = tiles::test::pngTile(QColor(90, 160, 200));
    tiles::test::TileServer server([&](const QByteArray& pfad) {
        const QList<QByteArray> teile = pfad.split('/');
        const bool gerade = (teile.value(2).toInt() + teile.value(3).split('.').value(0).toInt()) % 2 == 0;
        return tiles::test::TileServer::Answer{200, gerade ? a : b};
    });
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(KachelquelleSpeichern({server.url(u"/{z}/{x}/{y}.png"_s), u"Grundkarte: basemap.at"_s}));

    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    QWidget* flaeche = karteZeigen(karte);
    ASSERT_NE(flaeche, nullptr);
    const std::size_t anzahl = KachelnDerAnsicht(karte.modell().ansicht(), karte.modell().groesse()).size();
    QTRY_COMPARE_WITH_TIMEOUT(karte.mapKarte.tiles().size(), anzahl, 10000);
    EXPECT_EQ(karte.mapKarte.shapes().size(), schlaege.size());
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-grundkarte"_s);

    // The corner beside every plot shows a tile, not the plain ground.
    const QImage bild = flaeche->grab().toImage();
    const QColor ecke = bild.pixelColor(3, 3);
    EXPECT_TRUE(ecke == hell || ecke == QColor(90, 160, 200)) << ecke.name().toStdString();
    // Inside a plot its fill lies over the tile, which shows through: between the two colours, equal to neither.
    EXPECT_TRUE(karte.mapKarte.onBaseMap());
    const QPoint innen = karte.modell().ansicht().toPixels(nebenDerEcke(karte.mapKarte.shapes().front())).toPoint();
    const QColor kachel = bild.pixelColor(innen);
    const QColor fuellung(QRgb(karte.mapKarte.shapes().front().fill));
    const double deckung = MapSurface::FillAlphaOnBaseMap / 255.0;
    EXPECT_NE(kachel.rgb(), fuellung.rgb());
    // Blended at the surface's opacity over one of the two tile colours.
    const auto gemischt = [&](const QColor& grund) {
        return std::abs(kachel.red() - (deckung * fuellung.red() + (1 - deckung) * grund.red())) <= 3
               && std::abs(kachel.green() - (deckung * fuellung.green() + (1 - deckung) * grund.green())) <= 3
               && std::abs(kachel.blue() - (deckung * fuellung.blue() + (1 - deckung) * grund.blue())) <= 3;
    };
    EXPECT_TRUE(gemischt(hell) || gemischt(QColor(90, 160, 200))) << kachel.name().toStdString();
    EXPECT_EQ(karte.mapKarte.attribution(), u"Grundkarte: basemap.at"_s);
    EXPECT_TRUE(karte.lblHinweis.caption().isEmpty()) << karte.lblHinweis.caption().toStdString();
}

} // namespace
} // namespace fq::test

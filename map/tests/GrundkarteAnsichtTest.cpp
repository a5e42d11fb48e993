// The map window in the real view on the sample farm, on a base map whose source answers every tile with more
// than a tile's bytes: the plots stand on the plain ground and the line under the map says why the tiles did not
// come (build/screenshots/karte-grundkarte-fehlt.png).

// The fixture's farm.
#include "platform/db/Database.h"
#include "map/Grundkarte.h"
#include "map/Karte.h"
#include "map/tests/Kartenansicht.h"
#include "map/tests/Kartenbetrieb.h"
#include "platform/tiles/tests/TileTestSupport.h"
#include "ui/Einstellungen.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST_F(Kartenansicht, ABaseMapWhoseAnswersAreTooLargeIsToldInTheLineUnderTheMap)
{
    KartengeometrieLeeren(db);
    const std::vector<Kartenschlag> schlaege = Kartenschlaege(db);
    for (std::size_t i = 0; i < schlaege.size(); ++i)
        Kartengeometrie(db, schlaege[i].anbau, schlaege[i].feldstueck, 600000 + double(i % 5) * 220,
                        400000 - double(i / 5) * 220);
    QByteArray zuGross = tiles::test::pngTile(Qt::green);
    zuGross.append(QByteArray(tiles::TileLoader::MaxTileBytes, '\0'));
    tiles::test::TileServer server([&](const QByteArray&) { return tiles::test::TileServer::Answer{200, zuGross}; });
    ASSERT_TRUE(server.listening());
    ASSERT_TRUE(KachelquelleSpeichern({server.url(u"/{z}/{x}/{y}.png"_s), u"Grundkarte: basemap.at"_s}));

    hauptfensterZeigen();
    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    view.run([&] { karte.Show(); });
    QWidget* flaeche = view.widget(karte.mapKarte);
    ASSERT_NE(flaeche, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(flaeche->window()));
    const QString grund = TextHolen(u"Karte"_s, u"mapKarte"_s, u"zuGross"_s, u"text"_s)
                              .arg(tiles::TileLoader::MaxTileBytes / (1024 * 1024));
    ASSERT_TRUE(QTest::qWaitFor([&] { return karte.lblHinweis.caption().contains(grund); }, 20000))
        << karte.lblHinweis.caption().toStdString();
    EXPECT_TRUE(karte.mapKarte.tiles().empty());
    EXPECT_EQ(karte.mapKarte.shapes().size(), schlaege.size());
    EXPECT_TRUE(ganzImArbeitsbereich(karte.lblHinweis));
    FensterZeichnen();
    BildschirmAufnehmen(u"karte-grundkarte-fehlt"_s);
}

} // namespace
} // namespace fq::test

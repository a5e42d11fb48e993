// The loader fetches what is not at hand without ever waiting for it, from a file:// template and from a local
// HTTP server the test runs: at most MaxRequests at a time, the tiles kept in the MBTiles cache and read from there
// first, a failed tile named with its reason and not asked again; a stale tile, by its server's word or the default
// age on a clock of the test's own, shown and fetched again, and kept where the network fails.

#include "platform/tiles/TileLoader.h"
#include "platform/tiles/tests/TileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace fq::tiles {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 Tag = 24 * 3600;

std::vector<TileId> reihe(int anzahl)
{
    std::vector<TileId> tiles;
    for (int i = 0; i < anzahl; ++i)
        tiles.push_back({16, 35740 + i, 22724});
    return tiles;
}

// Takes until every tile of `wanted` is at hand or has failed.
std::vector<Tile> alleHolen(TileLoader& loader, const std::vector<TileId>& wanted)
{
    std::vector<Tile> tiles = loader.take(wanted);
    (void)QTest::qWaitFor([&] {
        tiles = loader.take(wanted);
        return tiles.size() + std::size_t(loader.failureCount()) >= wanted.size() && loader.requestsUnderWay() == 0;
    }, 10000);
    return tiles;
}

TEST(TileLoader, TilesOfAFileTemplateComeLaterAndThenFromTheCache)
{
    QTemporaryDir dir;
    const QByteArray gruen = test::pngTile(Qt::green);
    for (const TileId& t : reihe(3)) {
        QDir().mkpath(dir.filePath(u"k/%1/%2"_s.arg(t.zoom).arg(t.column)));
        QFile f(dir.filePath(u"k/%1/%2/%3.png"_s.arg(t.zoom).arg(t.column).arg(t.row)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gruen);
    }
    const QString vorlage = QUrl::fromLocalFile(dir.filePath(u"k"_s)).toString() + u"/{z}/{x}/{y}.png"_s;
    const QString cache = dir.filePath(u"Kacheln.mbtiles"_s);
    {
        TileLoader loader(vorlage, cache, Tag);
        int gemeldet = 0;
        loader.arrived = [&] { ++gemeldet; };
        EXPECT_TRUE(loader.take(reihe(3)).empty()) << "nothing is at hand before the answers";
        EXPECT_EQ(gemeldet, 0);
        const std::vector<Tile> tiles = alleHolen(loader, reihe(3));
        ASSERT_EQ(tiles.size(), 3u);
        EXPECT_EQ(tiles[1].id, reihe(3)[1]);
        EXPECT_EQ(tiles[1].image, gruen);
        EXPECT_EQ(gemeldet, 3);
        EXPECT_EQ(loader.failureCount(), 0);
    }
    // The files gone, a new loader still has them: from the cache, at once.
    ASSERT_TRUE(QDir(dir.filePath(u"k"_s)).removeRecursively());
    TileLoader wieder(vorlage, cache, Tag);
    EXPECT_EQ(wieder.take(reihe(3)).size(), 3u);
    EXPECT_EQ(wieder.requestsUnderWay(), 0);
}

TEST(TileLoader, AtMostMaxRequestsAreOpenAtOnceAndAViewChangeDropsTheWaitingOnes)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer server([&](const QByteArray&) { return test::TileServer::Answer{200, rot}; });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), dir.filePath(u"K.mbtiles"_s), Tag);
    server.hold(true);
    loader.take(reihe(20));
    EXPECT_EQ(loader.requestsUnderWay(), TileLoader::MaxRequests);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.open() == TileLoader::MaxRequests; }, 10000));
    // The view moved on: of the first twenty only those under way still come, then the new view's two.
    const std::vector<TileId> neu = {{17, 1, 1}, {17, 1, 2}};
    loader.take(neu);
    server.hold(false);
    const std::vector<Tile> tiles = alleHolen(loader, neu);
    EXPECT_EQ(tiles.size(), 2u);
    EXPECT_EQ(server.requests(), TileLoader::MaxRequests + 2);
    EXPECT_LE(server.mostOpenAtOnce(), TileLoader::MaxRequests);
}

TEST(TileLoader, AFailedTileIsNamedWithItsReasonAndNotAskedAgain)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer server([&](const QByteArray& path) {
        if (path.startsWith("/16/35740/"))
            return test::TileServer::Answer{404, "not here"};
        if (path.startsWith("/16/35741/"))
            return test::TileServer::Answer{200, "<html>kein Bild</html>"};
        return test::TileServer::Answer{200, rot};
    });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), dir.filePath(u"K.mbtiles"_s), Tag);
    const std::vector<Tile> tiles = alleHolen(loader, reihe(3));
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].id, reihe(3)[2]);
    EXPECT_EQ(loader.failureCount(), 2);
    const int gefragt = server.requests();
    loader.take(reihe(3));
    EXPECT_EQ(loader.requestsUnderWay(), 0) << "a failed tile is not asked again";
    EXPECT_EQ(server.requests(), gefragt);

    struct Fall {
        QByteArray pfad;
        TileFailure::Kind art;
        int status;
    };
    for (const Fall& f : {Fall{"/16/35740/22724", TileFailure::Kind::Status, 404},
                          Fall{"/16/35741/22724", TileFailure::Kind::NotAnImage, 0}}) {
        TileLoader einzeln(server.url(u"/{z}/{x}/{y}.png"_s), QString(), Tag);
        const TileId t{16, QString::fromLatin1(f.pfad.split('/').value(2)).toInt(), 22724};
        alleHolen(einzeln, {t});
        ASSERT_EQ(einzeln.failureCount(), 1) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().kind, f.art) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().status, f.status) << f.pfad.constData();
        EXPECT_TRUE(einzeln.lastFailure().url.endsWith(QString::fromLatin1(f.pfad) + u".png"_s))
            << einzeln.lastFailure().url.toStdString();
    }
    // Nobody listening: a network failure with Qt's own words.
    TileLoader niemand(u"http://127.0.0.1:1/{z}/{x}/{y}.png"_s, QString(), Tag);
    alleHolen(niemand, {{1, 0, 0}});
    ASSERT_EQ(niemand.failureCount(), 1);
    EXPECT_EQ(niemand.lastFailure().kind, TileFailure::Kind::Network);
    EXPECT_FALSE(niemand.lastFailure().detail.isEmpty());
}

// Without a cache, a tile memory let go for newer ones is fetched again when the view comes back to it.
TEST(TileLoader, ATileMemoryLetGoComesAgainWithoutACache)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer server([&](const QByteArray&) { return test::TileServer::Answer{200, rot}; });
    ASSERT_TRUE(server.listening());
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString(), Tag);
    ASSERT_EQ(alleHolen(loader, reihe(3)).size(), 3u);
    // Six views of a hundred new tiles each, more than memory holds.
    for (int ansicht = 0; ansicht < 6; ++ansicht) {
        std::vector<TileId> weiter;
        for (int i = 0; i < 100; ++i)
            weiter.push_back({16, 35740 + i, 22725 + ansicht});
        ASSERT_EQ(alleHolen(loader, weiter).size(), 100u) << ansicht;
    }
    EXPECT_EQ(alleHolen(loader, reihe(3)).size(), 3u);
    EXPECT_EQ(server.requests(), 3 + 600 + 3);
    EXPECT_EQ(loader.failureCount(), 0);
}

TEST(TileLoader, ALoaderGoingWhileTilesAreUnderWayTellsNobody)
{
    test::TileServer server([](const QByteArray&) { return test::TileServer::Answer{200, test::pngTile(Qt::red)}; });
    server.hold(true);
    bool gemeldet = false;
    {
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString(), Tag);
        loader.arrived = [&] { gemeldet = true; };
        loader.take(reihe(3));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.open() == 3; }, 10000));
    }
    server.hold(false);
    // Once a later event of the loop has come.
    bool spaeter = false;
    QTimer::singleShot(0, [&] { spaeter = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return spaeter; }, 10000));
    EXPECT_FALSE(gemeldet);
}

// Three tiles: the first its server gives an hour (max-age), the second two hours (Expires against Date), the
// third nothing, so that it keeps the default age of a day. Each loader stands for the map opened at a later time.
TEST(TileLoader, AStaleTileIsShownAndFetchedAgainAndWithoutANetworkItStays)
{
    const qint64 neujahr = 1767225600;   // 1 January 2026, 00:00 UTC
    qint64 jetzt = neujahr;
    const TileLoader::Clock uhr = [&] { return jetzt; };
    QByteArray bild = test::pngTile(Qt::red);
    QHash<QByteArray, int> gefragt;
    test::TileServer server([&](const QByteArray& pfad) {
        const QByteArray spalte = pfad.split('/').value(2);
        ++gefragt[spalte];
        const QByteArray kopf = spalte == "35740" ? "Cache-Control: public, max-age=3600\r\n"
                                : spalte == "35741" ? "Date: Mon, 05 Jan 2026 10:00:00 GMT\r\nExpires: Mon, 05 Jan 2026 12:00:00 GMT\r\n"
                                                    : QByteArray();
        return test::TileServer::Answer{200, bild, kopf};
    });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    const QString vorlage = server.url(u"/{z}/{x}/{y}.png"_s);
    const std::vector<TileId> drei = reihe(3);
    {
        TileLoader loader(vorlage, cache, Tag, uhr);
        ASSERT_EQ(alleHolen(loader, drei).size(), 3u);
    }
    ASSERT_EQ(server.requests(), 3);
    const QByteArray rot = bild;
    bild = test::pngTile(Qt::blue);

    struct Schritt {
        qint64 spaeter;                 // seconds after the first fetch
        std::vector<QByteArray> neu;    // the columns fetched again
    };
    // Each fetch again starts the tile's time anew: the first is stale an hour after its last fetch.
    const Schritt schritte[] = {
        {1800, {}},
        {3600, {"35740"}},
        {7199, {}},
        {7200, {"35740", "35741"}},
        {Tag - 1, {"35740", "35741"}},
        {Tag, {"35742"}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.spaeter);
        jetzt = neujahr + s.spaeter;
        const QHash<QByteArray, int> vorher = gefragt;
        TileLoader loader(vorlage, cache, Tag, uhr);
        // The stale ones are at hand at once, as they were.
        const std::vector<Tile> sofort = loader.take(drei);
        ASSERT_EQ(sofort.size(), 3u);
        EXPECT_EQ(loader.requestsUnderWay(), int(s.neu.size()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader.requestsUnderWay() == 0; }, 10000));
        const std::vector<Tile> danach = loader.take(drei);
        ASSERT_EQ(danach.size(), 3u);
        for (std::size_t i = 0; i < drei.size(); ++i) {
            const QByteArray spalte = QByteArray::number(drei[i].column);
            const bool neu = std::find(s.neu.begin(), s.neu.end(), spalte) != s.neu.end();
            EXPECT_EQ(gefragt.value(spalte), vorher.value(spalte) + (neu ? 1 : 0)) << spalte.constData();
            if (neu)
                EXPECT_EQ(danach[i].image, bild) << "the new tile replaces the stale one: " << spalte.constData();
        }
        EXPECT_EQ(loader.requestsUnderWay(), 0) << "a tile is fetched again once in a loader's life";
        EXPECT_EQ(loader.failureCount(), 0);
    }
    // The cache holds the new tiles and their times.
    {
        TileCache gespeichert(cache, {}, {});
        const std::optional<TileCache::Stored> t = gespeichert.tile(drei[0]);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->image, bild);
        EXPECT_EQ(t->dates, (TileDates{neujahr + Tag - 1, neujahr + Tag - 1 + 3600}));
        EXPECT_EQ(gespeichert.tile(drei[2])->dates, (TileDates{neujahr + Tag, std::nullopt}));
    }

    // Without a network every tile is stale and stays shown; nothing is missing, and nothing asked twice.
    jetzt = neujahr + 10 * Tag;
    TileLoader offline(u"http://127.0.0.1:1/{z}/{x}/{y}.png"_s, cache, Tag, uhr);
    EXPECT_EQ(alleHolen(offline, drei).size(), 3u);
    EXPECT_EQ(offline.failureCount(), 0);
    const std::vector<Tile> stehen = offline.take(drei);
    ASSERT_EQ(stehen.size(), 3u);
    EXPECT_EQ(stehen[0].image, bild);
    EXPECT_EQ(offline.requestsUnderWay(), 0);
    EXPECT_NE(rot, bild);
}

} // namespace
} // namespace fq::tiles

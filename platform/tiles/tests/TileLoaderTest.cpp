// The loader fetches what is not at hand without ever waiting for it, from a file:// template and from a local
// HTTP server the test runs: at most MaxRequests at a time, the tiles kept in the MBTiles cache and read from there
// first, a failed tile named with its reason and not asked again.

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
        TileLoader loader(vorlage, cache);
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
    TileLoader wieder(vorlage, cache);
    EXPECT_EQ(wieder.take(reihe(3)).size(), 3u);
    EXPECT_EQ(wieder.requestsUnderWay(), 0);
}

TEST(TileLoader, AtMostMaxRequestsAreOpenAtOnceAndAViewChangeDropsTheWaitingOnes)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer server([&](const QByteArray&) { return test::TileServer::Answer{200, rot}; });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), dir.filePath(u"K.mbtiles"_s));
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
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), dir.filePath(u"K.mbtiles"_s));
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
        TileLoader einzeln(server.url(u"/{z}/{x}/{y}.png"_s), QString());
        const TileId t{16, QString::fromLatin1(f.pfad.split('/').value(2)).toInt(), 22724};
        alleHolen(einzeln, {t});
        ASSERT_EQ(einzeln.failureCount(), 1) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().kind, f.art) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().status, f.status) << f.pfad.constData();
        EXPECT_TRUE(einzeln.lastFailure().url.endsWith(QString::fromLatin1(f.pfad) + u".png"_s))
            << einzeln.lastFailure().url.toStdString();
    }
    // Nobody listening: a network failure with Qt's own words.
    TileLoader niemand(u"http://127.0.0.1:1/{z}/{x}/{y}.png"_s, QString());
    alleHolen(niemand, {{1, 0, 0}});
    ASSERT_EQ(niemand.failureCount(), 1);
    EXPECT_EQ(niemand.lastFailure().kind, TileFailure::Kind::Network);
    EXPECT_FALSE(niemand.lastFailure().detail.isEmpty());
}

TEST(TileLoader, ALoaderGoingWhileTilesAreUnderWayTellsNobody)
{
    test::TileServer server([](const QByteArray&) { return test::TileServer::Answer{200, test::pngTile(Qt::red)}; });
    server.hold(true);
    bool gemeldet = false;
    {
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString());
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

} // namespace
} // namespace fq::tiles

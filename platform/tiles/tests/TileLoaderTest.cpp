// The loader fetches what is not at hand without ever waiting for it, from a file:// template and from a local
// HTTP server the test runs: at most MaxRequests at a time, the tiles kept in the MBTiles cache and read from there
// first, a failed tile named with its reason and not asked again; a stale tile, by its server's word or the default
// age on a clock of the test's own, shown and fetched again, and kept where the network fails.

#include "platform/tiles/TileLoader.h"
#include "platform/tiles/tests/TileTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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

bool imSpeicher(const QString& cache, const TileId& id)
{
    TileCache gespeichert(cache, {}, {});
    return gespeichert.tile(id).has_value();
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
        TileLoader loader(vorlage, cache, {Tag});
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
    TileLoader wieder(vorlage, cache, {Tag});
    EXPECT_EQ(wieder.take(reihe(3)).size(), 3u);
    EXPECT_EQ(wieder.requestsUnderWay(), 0);
}

TEST(TileLoader, AtMostMaxRequestsAreOpenAtOnceAndAViewChangeDropsTheWaitingOnes)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer server([&](const QByteArray&) { return test::TileServer::Answer{200, rot}; });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), dir.filePath(u"K.mbtiles"_s), {Tag});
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
        // A PNG's signature and header, then zeros to the bound: a format by its first bytes, no image.
        if (path.startsWith("/16/35742/"))
            return test::TileServer::Answer{200, rot.left(33) + QByteArray(TileLoader::MaxTileBytes - 33, '\0')};
        return test::TileServer::Answer{200, rot};
    });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    {
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), cache, {Tag});
        const std::vector<Tile> tiles = alleHolen(loader, reihe(4));
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].id, reihe(4)[3]);
        EXPECT_EQ(loader.failureCount(), 3);
        const int gefragt = server.requests();
        loader.take(reihe(4));
        EXPECT_EQ(loader.requestsUnderWay(), 0) << "a failed tile is not asked again";
        EXPECT_EQ(server.requests(), gefragt);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(imSpeicher(cache, reihe(4)[std::size_t(i)])) << i;

    struct Fall {
        QByteArray pfad;
        TileFailure::Kind art;
        int status;
    };
    for (const Fall& f : {Fall{"/16/35740/22724", TileFailure::Kind::Status, 404},
                          Fall{"/16/35741/22724", TileFailure::Kind::NotAnImage, 0},
                          Fall{"/16/35742/22724", TileFailure::Kind::NotAnImage, 0}}) {
        TileLoader einzeln(server.url(u"/{z}/{x}/{y}.png"_s), QString(), {Tag});
        const TileId t{16, QString::fromLatin1(f.pfad.split('/').value(2)).toInt(), 22724};
        alleHolen(einzeln, {t});
        ASSERT_EQ(einzeln.failureCount(), 1) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().kind, f.art) << f.pfad.constData();
        EXPECT_EQ(einzeln.lastFailure().status, f.status) << f.pfad.constData();
        EXPECT_TRUE(einzeln.lastFailure().url.endsWith(QString::fromLatin1(f.pfad) + u".png"_s))
            << einzeln.lastFailure().url.toStdString();
    }
    // Nobody listening: a network failure with Qt's own words.
    TileLoader niemand(u"http://127.0.0.1:1/{z}/{x}/{y}.png"_s, QString(), {Tag});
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
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString(), {Tag});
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
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString(), {Tag});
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
        TileLoader loader(vorlage, cache, {.defaultAgeSeconds = Tag, .clock = uhr});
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
        TileLoader loader(vorlage, cache, {.defaultAgeSeconds = Tag, .clock = uhr});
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
    TileLoader offline(u"http://127.0.0.1:1/{z}/{x}/{y}.png"_s, cache, {.defaultAgeSeconds = Tag, .clock = uhr});
    EXPECT_EQ(alleHolen(offline, drei).size(), 3u);
    EXPECT_EQ(offline.failureCount(), 0);
    const std::vector<Tile> stehen = offline.take(drei);
    ASSERT_EQ(stehen.size(), 3u);
    EXPECT_EQ(stehen[0].image, bild);
    EXPECT_EQ(offline.requestsUnderWay(), 0);
    EXPECT_NE(rot, bild);
}

// Whether the cache file holds the tile (a cache opened anew, so that nothing of the loader's memory answers).
// An answer beyond MaxTileBytes is cut off there, whether its length is announced or only its bytes come, and is
// neither shown nor stored; the answers of a tile's size beside it come.
TEST(TileLoader, AnAnswerLargerThanATileIsCutOffToldAndNotStored)
{
    QByteArray zuGross = test::pngTile(Qt::red);
    zuGross.append(QByteArray(TileLoader::MaxTileBytes + 1 - zuGross.size(), '\0'));
    const QByteArray rot = test::pngTile(Qt::red);
    for (const bool laengeGesagt : {true, false}) {
        SCOPED_TRACE(laengeGesagt ? "Content-Length" : "bytes only");
        test::TileServer server([&](const QByteArray& pfad) {
            test::TileServer::Answer a{200, pfad.startsWith("/16/35740/") ? zuGross : rot};
            a.lengthSent = laengeGesagt;
            return a;
        });
        ASSERT_TRUE(server.listening());
        QTemporaryDir dir;
        const QString cache = dir.filePath(u"K.mbtiles"_s);
        {
            TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), cache, {Tag});
            const std::vector<Tile> tiles = alleHolen(loader, reihe(2));
            ASSERT_EQ(tiles.size(), 1u);
            EXPECT_EQ(tiles[0].id, reihe(2)[1]);
            ASSERT_EQ(loader.failureCount(), 1);
            EXPECT_EQ(loader.lastFailure().kind, TileFailure::Kind::TooLarge);
            EXPECT_TRUE(loader.lastFailure().url.contains(u"/16/35740/"_s)) << loader.lastFailure().url.toStdString();
        }
        EXPECT_FALSE(imSpeicher(cache, reihe(2)[0]));
        EXPECT_TRUE(imSpeicher(cache, reihe(2)[1]));
    }
}

// A cache written before the bound held, or by another program, may keep a tile larger than it: it is not read,
// and the tile is fetched anew and kept in memory, the stored one left as it is (replacing it would read all its
// pages as SQLite frees them).
TEST(TileLoader, ATileTooLargeInTheCacheIsFetchedAnewAndLeftUnread)
{
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    const TileId t = reihe(1)[0];
    QByteArray zuGross = test::pngTile(Qt::red);
    zuGross.append(QByteArray(TileLoader::MaxTileBytes + 1 - zuGross.size(), '\0'));
    {
        TileCache alt(cache, {}, {});
        ASSERT_TRUE(alt.store(t, zuGross, u"png"_s, {1767225600, std::nullopt}));
    }
    const QByteArray gruen = test::pngTile(Qt::green);
    test::TileServer server([&](const QByteArray&) { return test::TileServer::Answer{200, gruen}; });
    ASSERT_TRUE(server.listening());
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), cache, {Tag});
    EXPECT_TRUE(loader.take({t}).empty());
    const std::vector<Tile> tiles = alleHolen(loader, {t});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].image, gruen);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(loader.take({t}).at(0).image, gruen) << "kept in memory";
    TileCache gespeichert(cache, {}, {});
    bool zuGrossGespeichert = false;
    EXPECT_FALSE(gespeichert.tile(t, TileLoader::MaxTileBytes, &zuGrossGespeichert).has_value());
    EXPECT_TRUE(zuGrossGespeichert);
    EXPECT_EQ(gespeichert.tile(t)->image, zuGross);
}

// A file:// source is read only from plain files, without waiting: a pipe nobody writes into, a folder and a file
// beyond the bound fail with their reason at once, and the plain tile beside them comes.
TEST(TileLoader, AFileTileIsReadOnlyFromAPlainFileOfATilesSize)
{
    QTemporaryDir dir;
    const std::vector<TileId> vier = reihe(4);
    const auto pfad = [&](const TileId& t) { return dir.filePath(u"k/%1/%2/%3.png"_s.arg(t.zoom).arg(t.column).arg(t.row)); };
    for (const TileId& t : vier)
        ASSERT_TRUE(QDir().mkpath(QFileInfo(pfad(t)).path()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pfad(vier[0])).constData(), 0600), 0) << std::strerror(errno);
    ASSERT_TRUE(QDir().mkpath(pfad(vier[1])));
    {
        QFile gross(pfad(vier[2]));
        ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
        gross.write(test::pngTile(Qt::red));
        ASSERT_TRUE(gross.resize(TileLoader::MaxTileBytes + 1));
        QFile klein(pfad(vier[3]));
        ASSERT_TRUE(klein.open(QIODevice::WriteOnly));
        klein.write(test::pngTile(Qt::green));
    }
    const QString vorlage = QUrl::fromLocalFile(dir.filePath(u"k"_s)).toString() + u"/{z}/{x}/{y}.png"_s;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    TileLoader loader(vorlage, cache, {Tag});
    const std::vector<Tile> tiles = alleHolen(loader, vier);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].id, vier[3]);
    EXPECT_EQ(loader.failureCount(), 3);
    EXPECT_EQ(loader.requestsUnderWay(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        TileLoader einzeln(vorlage, QString(), {Tag});
        alleHolen(einzeln, {vier[i]});
        ASSERT_EQ(einzeln.failureCount(), 1) << i;
        EXPECT_EQ(einzeln.lastFailure().kind, i == 2 ? TileFailure::Kind::TooLarge : TileFailure::Kind::NotAFile) << i;
        EXPECT_FALSE(imSpeicher(cache, vier[i])) << i;
    }
}

// A redirect is followed within the source's host and stored under the tile asked for; one to another host is
// named with its target and neither followed nor stored.
TEST(TileLoader, ARedirectIsFollowedOnlyWithinTheSourcesHost)
{
    const QByteArray rot = test::pngTile(Qt::red);
    test::TileServer anderer([&](const QByteArray&) { return test::TileServer::Answer{200, rot}; });
    ASSERT_TRUE(anderer.listening());
    // The other host: the same machine under another name, so that nothing leaves it.
    const QString fremd = anderer.url(u"/fremd.png"_s).replace(u"127.0.0.1"_s, u"localhost"_s);
    test::TileServer server([&](const QByteArray& pfad) {
        if (pfad.startsWith("/16/35740/"))
            return test::TileServer::Answer{301, {}, "Location: /umgezogen.png\r\n"};
        if (pfad.startsWith("/16/35741/"))
            return test::TileServer::Answer{302, {}, "Location: " + fremd.toUtf8() + "\r\n"};
        return test::TileServer::Answer{200, rot};
    });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    const std::vector<TileId> zwei = reihe(2);
    {
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), cache, {Tag});
        const std::vector<Tile> tiles = alleHolen(loader, zwei);
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].id, zwei[0]);
        ASSERT_EQ(loader.failureCount(), 1);
        EXPECT_EQ(loader.lastFailure().kind, TileFailure::Kind::OtherHost);
        EXPECT_EQ(loader.lastFailure().detail, fremd);
        EXPECT_TRUE(loader.lastFailure().url.contains(u"/16/35741/"_s)) << loader.lastFailure().url.toStdString();
    }
    EXPECT_EQ(server.requests(), 3) << "the two tiles and the redirect within the host";
    EXPECT_EQ(anderer.requests(), 0);
    EXPECT_TRUE(imSpeicher(cache, zwei[0]));
    EXPECT_FALSE(imSpeicher(cache, zwei[1]));
}

// A source that takes the requests and never answers: each is given up after the settings' time limit, the waiting
// ones follow, and every tile is told as not answered.
TEST(TileLoader, ARequestThatHearsNothingIsGivenUpAfterTheTimeLimit)
{
    test::TileServer server([](const QByteArray&) { return test::TileServer::Answer{200, test::pngTile(Qt::red)}; });
    ASSERT_TRUE(server.listening());
    server.hold(true);
    TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), QString(), {.defaultAgeSeconds = Tag, .timeout = std::chrono::milliseconds(200)});
    const std::vector<TileId> sechs = reihe(6);
    EXPECT_TRUE(loader.take(sechs).empty());
    EXPECT_EQ(loader.requestsUnderWay(), TileLoader::MaxRequests);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loader.failureCount() == 6 && loader.requestsUnderWay() == 0; }, 20000))
        << loader.failureCount() << " failed, " << loader.requestsUnderWay() << " under way";
    EXPECT_EQ(loader.lastFailure().kind, TileFailure::Kind::NoAnswer);
    EXPECT_TRUE(loader.take(sechs).empty());
    EXPECT_EQ(loader.requestsUnderWay(), 0) << "a tile that did not come is not asked again";
}

// A source that drips its answer a byte at a time is never silent for the time limit: each request is ended by its
// whole time, told as too slow, and nothing of it is kept.
TEST(TileLoader, AnAnswerThatDripsIsEndedByItsWholeTime)
{
    test::TileServer server([](const QByteArray&) {
        test::TileServer::Answer a{200, test::pngTile(Qt::red)};
        a.dripMs = 20;
        return a;
    });
    ASSERT_TRUE(server.listening());
    QTemporaryDir dir;
    const QString cache = dir.filePath(u"K.mbtiles"_s);
    const std::vector<TileId> sechs = reihe(6);
    {
        TileLoader loader(server.url(u"/{z}/{x}/{y}.png"_s), cache,
                          {.defaultAgeSeconds = Tag, .timeout = std::chrono::seconds(5), .wholeTime = std::chrono::milliseconds(300)});
        EXPECT_TRUE(loader.take(sechs).empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return loader.failureCount() == 6 && loader.requestsUnderWay() == 0; }, 10000))
            << loader.failureCount() << " failed, " << loader.requestsUnderWay() << " under way";
        EXPECT_EQ(loader.lastFailure().kind, TileFailure::Kind::TooSlow);
        EXPECT_EQ(server.requests(), 6);
    }
    for (const TileId& t : sechs)
        EXPECT_FALSE(imSpeicher(cache, t));
}

} // namespace
} // namespace fq::tiles

// The MBTiles cache: a tile stored is read back, under the row TMS counts from the bottom, in a file any SQLite
// reader finds its standard tables in; a file that is no MBTiles file, or holds triggers or views, is left untouched
// and not used.

#include "platform/tiles/TileCache.h"
#include "platform/tiles/tests/TileTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fq::tiles {
namespace {

using namespace Qt::StringLiterals;

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(TileCache, ATileStoredIsReadBackAndLiesUnderItsTmsRow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Kacheln.mbtiles"_s);
    const QByteArray rot = test::pngTile(Qt::red);
    const QByteArray blau = test::pngTile(Qt::blue);
    {
        TileCache cache(file, u"tiles.example.org"_s, u"https://tiles.example.org/{z}/{x}/{y}.png"_s);
        ASSERT_TRUE(cache.isOpen()) << cache.problem().toStdString();
        EXPECT_FALSE(cache.tile({16, 35748, 22724}).has_value());
        ASSERT_TRUE(cache.store({16, 35748, 22724}, rot, u"png"_s, {1767225600, 1767229200}));
        ASSERT_TRUE(cache.store({3, 4, 1}, blau, u"png"_s, {1767225600, std::nullopt}));
        EXPECT_EQ(cache.tile({16, 35748, 22724})->image, rot);
        EXPECT_FALSE(cache.tile({16, 35748, 22725}).has_value());
        // Stored again, the tile replaces the one there, and its dates the ones there.
        ASSERT_TRUE(cache.store({3, 4, 1}, rot, u"png"_s, {1767312000, 1767315600}));
        EXPECT_EQ(cache.tile({3, 4, 1})->image, rot);
        EXPECT_EQ(cache.tile({3, 4, 1})->dates, (TileDates{1767312000, 1767315600}));
    }
    // Opened again, the file keeps what it had, the time each tile came and what its server said.
    TileCache again(file, u"other"_s, u"other"_s);
    EXPECT_EQ(again.tile({16, 35748, 22724})->image, rot);
    EXPECT_EQ(again.tile({16, 35748, 22724})->dates, (TileDates{1767225600, 1767229200}));
    EXPECT_EQ(again.metadata(u"name"_s), u"tiles.example.org"_s);
    EXPECT_EQ(again.metadata(u"format"_s), u"png"_s);

    // As another MBTiles reader sees it: the row from the bottom, 2^16 - 1 - 22724.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT zoom_level, tile_column, tile_row, length(tile_data) FROM tiles ORDER BY zoom_level",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 3);
    EXPECT_EQ(sqlite3_column_int(s, 2), 8 - 1 - 1);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 16);
    EXPECT_EQ(sqlite3_column_int(s, 1), 35748);
    EXPECT_EQ(sqlite3_column_int(s, 2), 65535 - 22724);
    EXPECT_EQ(sqlite3_column_int(s, 3), rot.size());
    EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    // The dates stand in a table of their own beside the standard ones, under the same TMS row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT tile_row, fetched, fresh_until FROM tile_dates WHERE zoom_level = 16", -1, &s,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 65535 - 22724);
    EXPECT_EQ(sqlite3_column_int64(s, 1), 1767225600);
    EXPECT_EQ(sqlite3_column_int64(s, 2), 1767229200);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// A cache of the program before the tiles had their dates, or another program's MBTiles file: its tiles read with
// no known time, which the loader takes for stale, and a table of that name with other columns leaves the file
// unused and untouched.
TEST(TileCache, ATileStoredWithoutItsDatesReadsWithNoKnownTime)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"alt.mbtiles"_s);
    const QByteArray rot = test::pngTile(Qt::red);
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level INTEGER, "
                     "tile_column INTEGER, tile_row INTEGER, tile_data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    // (2, 3, 1) from the top: its column is neither its row from the top nor from the bottom.
    sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (2, 3, 2, ?)", -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, rot.constData(), int(rot.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(db);
    {
        TileCache cache(file, u"n"_s, u"d"_s);
        ASSERT_TRUE(cache.isOpen()) << cache.problem().toStdString();
        ASSERT_TRUE(cache.tile({2, 3, 1}).has_value());
        EXPECT_FALSE(cache.tile({2, 1, 3}).has_value());
        EXPECT_EQ(cache.tile({2, 3, 1})->image, rot);
        EXPECT_EQ(cache.tile({2, 3, 1})->dates, TileDates{});
    }

    const QString fremd = dir.filePath(u"fremd.mbtiles"_s);
    sqlite3_open(fremd.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level INTEGER, "
                     "tile_column INTEGER, tile_row INTEGER, tile_data BLOB); CREATE TABLE tile_dates (x TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QByteArray bytes = bytesOf(fremd);
    {
        const TileCache cache(fremd, u"n"_s, u"d"_s);
        EXPECT_FALSE(cache.isOpen());
        EXPECT_FALSE(cache.problem().isEmpty());
    }
    EXPECT_TRUE(bytesOf(fremd) == bytes);
}

TEST(TileCache, AFileThatIsNoMbtilesFileIsLeftAsItIs)
{
    QTemporaryDir dir;
    // A database made by `sql`.
    const auto datenbank = [](const char* sql) {
        return [sql](const QString& f) {
            sqlite3* db = nullptr;
            sqlite3_open(f.toUtf8().constData(), &db);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        };
    };
    struct Fall {
        const char* name;
        std::function<void(const QString&)> anlegen;
    };
    const Fall faelle[] = {
        {"text", [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(QByteArray(4096, 'x'));
         }},
        {"other tiles table", datenbank("CREATE TABLE tiles (name TEXT)")},
        // A metadata page whose read fails so that SQLite rolls the open transaction back (found by fuzzing).
        {"damaged metadata", [](const QString& f) {
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(bytesOf(qEnvironmentVariable("FQ_SOURCE_DIR") + u"/fuzz/corpus/tiles/beschaedigte-metadaten"_s).mid(1));
         }},
        // An MBTiles file cut off within its last page: a failed write would round it to whole pages.
        {"cut within a page", [](const QString& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.toUtf8().constData(), &db);
             sqlite3_exec(db, "PRAGMA page_size = 512; CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles "
                              "(zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             QFile file(f);
             ASSERT_TRUE(file.resize(file.size() - 100));
         }},
        // A trigger runs as the cache writes: here it would fill a table of its own at every metadata row.
        {"trigger", datenbank("CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level INTEGER, "
                              "tile_column INTEGER, tile_row INTEGER, tile_data BLOB); CREATE TABLE spur (x); CREATE "
                              "TRIGGER t AFTER INSERT ON metadata BEGIN INSERT INTO spur VALUES (randomblob(4096)); END")},
        // A view in the metadata's place, whose query never ends: the opening would read it for good.
        {"view", datenbank("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data "
                           "BLOB); CREATE VIEW metadata AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n) "
                           "SELECT 'k' || i AS name, i AS value FROM n")},
        // The schema's `type` of a view or trigger spelt another way, or a view under the word "table": SQLite
        // reads each from its CREATE statement, and the trigger would still run, the view still never end.
        {"trigger spelt Trigger", datenbank("CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level "
                                            "INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB); CREATE TABLE "
                                            "spur (x); CREATE TRIGGER t AFTER INSERT ON tiles BEGIN INSERT INTO spur VALUES "
                                            "(1); END; PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = "
                                            "'Trigger' WHERE type = 'trigger'")},
        {"view spelt vieW", datenbank("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                                      "tile_data BLOB); CREATE VIEW metadata AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
                                      "SELECT i + 1 FROM n) SELECT 'k' || i AS name, i AS value FROM n; PRAGMA "
                                      "writable_schema = ON; UPDATE sqlite_master SET type = 'vieW' WHERE type = 'view'")},
        {"table that is a view", datenbank("CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                                          "tile_data BLOB); CREATE VIEW metadata AS WITH RECURSIVE n(i) AS (SELECT 0 UNION "
                                          "ALL SELECT i + 1 FROM n) SELECT 'k' || i AS name, i AS value FROM n; PRAGMA "
                                          "writable_schema = ON; UPDATE sqlite_master SET type = 'table' WHERE type = "
                                          "'view'")},
        {"database without tables", datenbank("PRAGMA user_version = 7")},
    };
    for (const Fall& f : faelle) {
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        f.anlegen(file);
        const QByteArray bytes = bytesOf(file);
        {
            TileCache cache(file, u"n"_s, u"d"_s);
            EXPECT_FALSE(cache.isOpen()) << f.name;
            EXPECT_FALSE(cache.problem().isEmpty()) << f.name;
            if (QByteArray(f.name).startsWith("trigger") || QByteArray(f.name).startsWith("view"))
                EXPECT_EQ(cache.problem(), u"MBTiles file with triggers or views"_s) << f.name;
            EXPECT_FALSE(cache.store({1, 0, 0}, test::pngTile(Qt::red), u"png"_s, {})) << f.name;
            EXPECT_FALSE(cache.tile({1, 0, 0}).has_value()) << f.name;
        }
        EXPECT_TRUE(bytesOf(file) == bytes) << f.name;
    }
}

// An MBTiles file of 512-byte pages with the tiles (5, 17, 21) and (5, 17, 22) under the rows 2 and 3, then `sql`.
void smallCache(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA page_size = 512; CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles "
                               "(zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB); CREATE UNIQUE "
                               "INDEX tile_index ON tiles (zoom_level, tile_column, tile_row); INSERT INTO tiles (rowid, "
                               "zoom_level, tile_column, tile_row, tile_data) VALUES (2, 5, 17, 21, x'aaaa'), "
                               "(3, 5, 17, 22, x'bbbb')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A damaged file is refused as it opens, before anything is written to it, with what is damaged: a page two tables
// share would lose rows of the one to a write of the other, a damaged index would show another tile's image, and
// the files fuzzing found, which took a tile and answered with another or lost it as the transaction ended.
TEST(TileCache, ADamagedFileIsRefusedAtItsOpeningAndLeftAsItIs)
{
    QTemporaryDir dir;
    const auto fromCorpus = [](const char* name) {
        return [name](const QString& f) {
            QFile out(f);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytesOf(qEnvironmentVariable("FQ_SOURCE_DIR") + u"/fuzz/corpus/tiles/"_s + QString::fromLatin1(name))
                          .mid(1));
        };
    };
    struct Fall {
        const char* name;
        std::function<void(const QString&)> anlegen;
    };
    const Fall faelle[] = {
        {"metadata on the tiles' page", [](const QString& f) {
             smallCache(f, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM "
                           "sqlite_master WHERE name = 'tiles') WHERE name = 'metadata'");
         }},
        {"index entry on another tile's row", [](const QString& f) {
             smallCache(f, "");
             QByteArray bytes = bytesOf(f);
             // The index's record of (5, 17, 22): five bytes of header, then the three numbers and row 3.
             const qsizetype at = bytes.indexOf(QByteArray("\x05\x01\x01\x01\x01\x05\x11\x16\x03", 9));
             ASSERT_GE(at, 0);
             bytes[at + 8] = 2;
             QFile out(f);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(bytes);
         }},
        {"geteilte-seite", fromCorpus("geteilte-seite")},
        {"falsche-freiliste", fromCorpus("falsche-freiliste")},
        {"beschaedigter-index", fromCorpus("beschaedigter-index")},
        {"beschaedigte-kacheldaten", fromCorpus("beschaedigte-kacheldaten")},
    };
    for (const Fall& f : faelle) {
        const QString file = dir.filePath(QString::fromLatin1(f.name));
        f.anlegen(file);
        const QByteArray bytes = bytesOf(file);
        ASSERT_FALSE(bytes.isEmpty()) << f.name;
        {
            TileCache cache(file, u"n"_s, u"d"_s);
            EXPECT_FALSE(cache.isOpen()) << f.name;
            EXPECT_TRUE(cache.problem().startsWith(u"damaged MBTiles file: "_s)) << f.name << " "
                                                                                  << cache.problem().toStdString();
            EXPECT_GT(cache.problem().size(), 22) << f.name;
        }
        EXPECT_TRUE(bytesOf(file) == bytes) << f.name;
    }
}

// A store is read back before it is called done: another program's index of the cache's name that is not unique
// keeps the tile there beside the new one, which a read then does not find. The store fails, the cache closes
// with its reason, and the file keeps the old tile alone.
TEST(TileCache, AStoreThatReadsBackOtherwiseClosesTheCacheAndIsUndone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"doppelt.mbtiles"_s);
    const QByteArray alt = test::pngTile(Qt::red);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level INTEGER, "
                               "tile_column INTEGER, tile_row INTEGER, tile_data BLOB); CREATE INDEX tile_index ON tiles "
                               "(zoom_level, tile_column, tile_row)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // (5, 17, 9) from the top is row 22 from the bottom: neither its column nor its column swapped.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (5, 17, 22, ?)", -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, alt.constData(), int(alt.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
    sqlite3_finalize(s);
    sqlite3_close(db);
    {
        TileCache cache(file, u"n"_s, u"d"_s);
        ASSERT_TRUE(cache.isOpen()) << cache.problem().toStdString();
        EXPECT_EQ(cache.tile({5, 17, 9})->image, alt);
        EXPECT_FALSE(cache.store({5, 17, 9}, test::pngTile(Qt::blue), u"png"_s, {1767225600, std::nullopt}));
        EXPECT_FALSE(cache.isOpen());
        EXPECT_EQ(cache.problem(), u"damaged MBTiles file"_s);
    }
    TileCache again(file, u"n"_s, u"d"_s);
    ASSERT_TRUE(again.isOpen()) << again.problem().toStdString();
    EXPECT_EQ(again.tile({5, 17, 9})->image, alt);
}

// Another program's MBTiles file is used as it is: the cache adds its metadata and tiles but keeps the file's own
// journal, and a file of no tables that holds bytes is not taken for a new one (both above).
TEST(TileCache, AnotherProgramsMbtilesFileKeepsItsJournal)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"fremd.mbtiles"_s);
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT); CREATE TABLE tiles (zoom_level INTEGER, "
                     "tile_column INTEGER, tile_row INTEGER, tile_data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        TileCache cache(file, u"n"_s, u"d"_s);
        ASSERT_TRUE(cache.isOpen()) << cache.problem().toStdString();
        EXPECT_TRUE(cache.store({1, 0, 0}, test::pngTile(Qt::red), u"png"_s, {}));
    }
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "delete");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST(TileCache, AFolderThatCannotBeWrittenGivesNoCacheAndSaysWhy)
{
    const TileCache cache(u"/proc/flurantis-kein-ordner/Kacheln.mbtiles"_s, u"n"_s, u"d"_s);
    EXPECT_FALSE(cache.isOpen());
    EXPECT_FALSE(cache.problem().isEmpty());
}

} // namespace
} // namespace fq::tiles

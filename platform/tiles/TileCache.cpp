#include "platform/tiles/TileCache.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace fq::tiles {

namespace {

using namespace Qt::StringLiterals;

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }
    void bind(int i, int v) { sqlite3_bind_int(m_stmt, i, v); }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, const std::optional<qint64>& v)
    {
        if (v)
            bind(i, *v);
        else
            sqlite3_bind_null(m_stmt, i);
    }
    void bind(int i, const QString& v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const QByteArray& v) { sqlite3_bind_blob(m_stmt, i, v.constData(), int(v.size()), SQLITE_TRANSIENT); }
    int step() { return sqlite3_step(m_stmt); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The cache's own statements, each prepared once under the guard as a file opens (`preparesPlainly`).
constexpr const char* TileRead =
    "SELECT CASE WHEN length(t.tile_data) <= ?4 THEN t.tile_data END, length(t.tile_data), d.fetched, d.fresh_until "
    "FROM tiles t LEFT JOIN tile_dates d ON d.zoom_level = t.zoom_level AND d.tile_column = t.tile_column AND "
    "d.tile_row = t.tile_row WHERE t.zoom_level = ?1 AND t.tile_column = ?2 AND t.tile_row = ?3";
constexpr const char* TileWrite = "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) VALUES (?, ?, ?, ?)";
constexpr const char* DatesWrite =
    "INSERT OR REPLACE INTO tile_dates (zoom_level, tile_column, tile_row, fetched, fresh_until) VALUES (?, ?, ?, ?, ?)";
constexpr const char* MetadataRead = "SELECT value FROM metadata WHERE name = ?";
constexpr const char* MetadataAdd = "INSERT INTO metadata (name, value) VALUES (?, ?)";

// SQLite's authorizer: every access a view's query or a trigger's body would make is refused, and `refused`, when
// given, is set. It stays with the connection, so that a view or trigger added behind the cache's back still never
// runs: the statement that would reach it fails.
int refuseViewsAndTriggers(void* refused, int, const char*, const char*, const char*, const char* withinViewOrTrigger)
{
    if (!withinViewOrTrigger)
        return SQLITE_OK;
    if (refused)
        *static_cast<bool*>(refused) = true;
    return SQLITE_DENY;
}

// Whether every statement the cache runs prepares without reaching a view or a trigger. A table that does not exist
// yet is no refusal here: the cache makes it.
bool preparesPlainly(sqlite3* db)
{
    bool refused = false;
    sqlite3_set_authorizer(db, &refuseViewsAndTriggers, &refused);
    // The deletes too, which a replacement makes where the file has its triggers run recursively.
    for (const char* sql : {TileRead, TileWrite, DatesWrite, MetadataRead, MetadataAdd,
                            "DELETE FROM tiles", "DELETE FROM metadata", "DELETE FROM tile_dates"})
        Statement(db, sql);
    sqlite3_set_authorizer(db, &refuseViewsAndTriggers, nullptr);
    return !refused;
}

void bindTile(Statement& s, const TileId& id)
{
    s.bind(1, id.zoom);
    s.bind(2, id.column);
    s.bind(3, tmsRow(id));
}

// What SQLite's full check finds first in the file, empty for a whole file. Its quick check would cost nearly as
// much (it too reads every page, and a tile cache has few rows on many pages) but does not compare an index with its
// table's rows: a damaged index would show another tile's image and dates.
QString firstDamage(sqlite3* db)
{
    Statement check(db, "PRAGMA integrity_check(1)");
    if (!check)
        return QString::fromUtf8(sqlite3_errmsg(db));
    const int step = check.step();
    if (step != SQLITE_ROW)
        return QString::fromUtf8(sqlite3_errmsg(db));
    const QString verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
    if (verdict == u"ok"_s)
        return {};
    // The first finding, without the line that names the schema it is in.
    const int line = verdict.startsWith(u"***"_s) ? 1 : 0;
    const QString first = verdict.section(u'\n', line, line);
    return first.isEmpty() ? verdict : first;
}

} // namespace

TileCache::TileCache(const QString& file, const QString& name, const QString& description) : m_file(file)
{
    // Only a file this cache makes itself starts empty: one that holds bytes and no tables is someone else's.
    const bool neu = QFileInfo(file).size() == 0;
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr)
        != SQLITE_OK) {
        fail(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "out of memory"));
        return;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // Someone else's database is not ours to fill: only an empty one or one with both tables of MBTiles' columns
    // is used, and nothing is written before that is known.
    int tables = 0;
    {
        Statement count(m_db, "SELECT count(*) FROM sqlite_master");
        if (!count || count.step() != SQLITE_ROW) {
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
            return;
        }
        tables = sqlite3_column_int(count.get(), 0);
    }
    if (tables == 0 && !neu) {
        fail(u"no MBTiles file"_s);
        return;
    }
    if (tables > 0) {
        // A file cut off within a page is damaged: a write that fails on it would leave it rounded to whole pages
        // even after its rollback.
        Statement pageSize(m_db, "PRAGMA page_size");
        if (!pageSize || pageSize.step() != SQLITE_ROW || sqlite3_column_int(pageSize.get(), 0) <= 0
            || QFileInfo(file).size() % sqlite3_column_int(pageSize.get(), 0) != 0) {
            fail(u"no MBTiles file"_s);
            return;
        }
        // A trigger would run the file's own statements as the cache writes, and a view in a table's place runs
        // whatever query it holds, an endless one too: a file with either is not the plain data the cache keeps.
        // The schema's own word for a row is no proof (SQLite reads a view from its CREATE statement whatever the
        // `type` beside it says, "vieW" or even "table"), so SQLite itself is asked: the guard refuses every access
        // a view or trigger makes, and the cache's own statements are prepared under it once before anything runs.
        sqlite3_set_authorizer(m_db, &refuseViewsAndTriggers, nullptr);
        Statement code(m_db, "SELECT count(*) FROM sqlite_master WHERE lower(type) NOT IN ('table', 'index')");
        if (!code || code.step() != SQLITE_ROW || sqlite3_column_int(code.get(), 0) > 0 || !preparesPlainly(m_db)) {
            fail(u"MBTiles file with triggers or views"_s);
            return;
        }
        const Statement tilesProbe(m_db, "SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles LIMIT 0");
        const Statement metadataProbe(m_db, "SELECT name, value FROM metadata LIMIT 0");
        if (!tilesProbe || !metadataProbe) {
            fail(u"no MBTiles file"_s);
            return;
        }
        // A damaged page is found before the first write, not by it: writing on a page two trees share loses rows
        // to the other tree, and whether it does can change from one process to the next.
        if (const QString damage = firstDamage(m_db); !damage.isEmpty()) {
            fail(u"damaged MBTiles file: "_s + damage);
            return;
        }
    }
    // The tables and the metadata come in one transaction, so that a file holds them whole or stays as it was. A
    // new cache then keeps a write-ahead log (it may lose its last tiles to a crash, never its consistency); a file
    // another program made keeps its own journal.
    if (!run("BEGIN") || !run("CREATE TABLE IF NOT EXISTS metadata (name TEXT, value TEXT)")
        || !run("CREATE TABLE IF NOT EXISTS tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB)")
        || !run("CREATE UNIQUE INDEX IF NOT EXISTS tile_index ON tiles (zoom_level, tile_column, tile_row)")
        || !run("CREATE TABLE IF NOT EXISTS tile_dates (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                "fetched INTEGER, fresh_until INTEGER, PRIMARY KEY (zoom_level, tile_column, tile_row))"))
        return;
    // A table of that name another program made with other columns leaves the tiles without their dates.
    if (!Statement(m_db, "SELECT zoom_level, tile_column, tile_row, fetched, fresh_until FROM tile_dates LIMIT 0")) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
        run("ROLLBACK");
        fail(why);
        return;
    }
    const bool unnamed = metadata(u"name"_s).isEmpty();
    // A read that meets a damaged page may end the transaction itself (SQLite rolls back when it runs out of
    // memory on one): every write after it would then stand alone, and a file refused later were changed.
    if (sqlite3_get_autocommit(m_db)) {
        fail(u"damaged MBTiles file"_s);
        return;
    }
    if (unnamed) {
        Statement add(m_db, MetadataAdd);
        for (const auto& [key, value] :
             {std::pair(u"name"_s, name), std::pair(u"description"_s, description), std::pair(u"type"_s, u"baselayer"_s),
              std::pair(u"version"_s, u"1.1"_s)}) {
            add.bind(1, key);
            add.bind(2, value);
            if (add.step() != SQLITE_DONE) {
                fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
                return;
            }
            sqlite3_reset(add.get());
        }
    }
    if (run("COMMIT") && (!neu || run("PRAGMA journal_mode=WAL")))
        run("PRAGMA synchronous=NORMAL");
}

TileCache::~TileCache()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void TileCache::fail(const QString& why)
{
    m_problem = why;
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool TileCache::run(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    const QString why = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
    sqlite3_free(error);
    fail(why);
    return false;
}

QString TileCache::metadata(const QString& name) const
{
    if (!m_db)
        return {};
    Statement s(m_db, MetadataRead);
    if (!s)
        return {};
    s.bind(1, name);
    if (s.step() != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
}

std::optional<TileCache::Stored> TileCache::tile(const TileId& id, qint64 mostBytes, bool* beyondBound)
{
    if (beyondBound)
        *beyondBound = false;
    if (!m_db)
        return std::nullopt;
    // The length is known without reading the image: one too large is never read into memory.
    Statement s(m_db, TileRead);
    if (!s)
        return std::nullopt;
    bindTile(s, id);
    s.bind(4, mostBytes);
    const int step = s.step();
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return std::nullopt;
    }
    if (step == SQLITE_ROW && beyondBound)
        *beyondBound = sqlite3_column_int64(s.get(), 1) > mostBytes;
    if (step != SQLITE_ROW || sqlite3_column_type(s.get(), 0) != SQLITE_BLOB)
        return std::nullopt;
    const void* data = sqlite3_column_blob(s.get(), 0);
    const int size = sqlite3_column_bytes(s.get(), 0);
    if (size <= 0)
        return std::nullopt;
    Stored stored{QByteArray(static_cast<const char*>(data), size), {}};
    // Only whole numbers are times; anything else in a hand-edited file counts as no time.
    if (sqlite3_column_type(s.get(), 2) == SQLITE_INTEGER)
        stored.dates.fetched = sqlite3_column_int64(s.get(), 2);
    if (sqlite3_column_type(s.get(), 3) == SQLITE_INTEGER)
        stored.dates.freshUntil = sqlite3_column_int64(s.get(), 3);
    return stored;
}

bool TileCache::store(const TileId& id, const QByteArray& image, const QString& format, const TileDates& dates)
{
    if (!m_db)
        return false;
    // The image and its dates go in together: a tile never stands with another tile's time.
    if (!run("BEGIN"))
        return false;
    const auto refused = [this] {
        fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        return false;
    };
    {
        Statement s(m_db, TileWrite);
        if (!s)
            return refused();
        bindTile(s, id);
        s.bind(4, image);
        if (s.step() != SQLITE_DONE)
            return refused();
    }
    {
        Statement d(m_db, DatesWrite);
        if (!d)
            return refused();
        bindTile(d, id);
        d.bind(4, dates.fetched);
        d.bind(5, dates.freshUntil);
        if (d.step() != SQLITE_DONE)
            return refused();
    }
    if (!format.isEmpty() && metadata(u"format"_s).isEmpty()) {
        Statement f(m_db, MetadataAdd);
        f.bind(1, u"format"_s);
        f.bind(2, format);
        if (f.step() != SQLITE_DONE)
            return refused();
    }
    // A damaged file may take the row and still answer with another (its image or its dates), or lose it to the
    // next write on a page it shares: read back after the last write, such a file would show the wrong tiles or keep
    // them past their time.
    const std::optional<Stored> back = tile(id);
    if (!m_db)
        return false;
    if (!back || back->image != image || !(back->dates == dates)) {
        fail(u"damaged MBTiles file"_s);
        return false;
    }
    return run("COMMIT");
}

} // namespace fq::tiles

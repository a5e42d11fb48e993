// The base map's readers of outside input: the tile source's URL template as the user typed it, the MBTiles file
// of its cache in the program folder, which anything may have replaced, and the headers a tile server answers
// with. The first byte chooses.
//   0     the rest is the cache file: a file that is no MBTiles file, one with triggers or views, or one SQLite's
//         check finds damaged, is refused with a reason and left byte for byte. In one that opens, each tile that
//         plain SQLite reads in it (its key held once) reads as that image under its row from the top, the row
//         turned here by its own formula; a tile stored reads back as stored, its dates too, and stands in the file
//         as plain SQLite reads it (without the file's indexes) at once and after the cache closed: that image
//         alone under its key, the row from the bottom, with those dates. The seeds' tiles lie off the diagonal
//         (a column other than the row from the top and from the bottom), so that a swap of the two is seen. A
//         store into a new cache (of no bytes) never fails; one that fails closes the cache with its reason and
//         leaves the tile's key as it was; a read that finds the file damaged closes it with its reason.
//   2     the rest is an answer's Cache-Control, Expires and Date, one a line: the freshness they give lies between
//         now and 2^31 seconds on; and an Expires written as an HTTP date some seconds after the Date it comes with
//         gives exactly those seconds from now, whatever the Cache-Control of no max-age, no-cache or no-store.
//   else  the rest is a template (UTF-8): one that is taken gives for every tile an address of http, https or file
//         in which no placeholder is left and the tile's zoom, column and row stand.

#include "fuzz/FuzzSupport.h"
#include "platform/tiles/TileCache.h"
#include "platform/tiles/TileExpiry.h"
#include "platform/tiles/TileSource.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace fq;
using namespace fq::tiles;

// The MBTiles file as plain SQLite reads it, apart from the cache's code: opened read-only, rows by the standard's
// own columns, a row from the top turned into the file's from the bottom by its own formula.
class PlainReading {
public:
    explicit PlainReading(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // Only the file's tables are read: a view's query may never end (the cache refuses such a file).
        int views = -1;
        query("SELECT count(*) FROM sqlite_master WHERE lower(type) = 'view'", {},
              [&](sqlite3_stmt* s) { views = sqlite3_column_int(s, 0); });
        if (views != 0) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~PlainReading() { sqlite3_close(m_db); }
    PlainReading(const PlainReading&) = delete;
    PlainReading& operator=(const PlainReading&) = delete;

    static int fromBottom(int zoom, int rowFromTop) { return (1 << zoom) - 1 - rowFromTop; }

    struct Row {
        TileId id;      // the row from the top
        QByteArray image;
    };
    // Up to `most` tiles whose key the file holds once, of whole numbers within the grid and a non-empty image;
    // none when SQLite cannot read them.
    std::optional<std::vector<Row>> tiles(int most) const
    {
        std::vector<Row> rows;
        const bool read = query("SELECT zoom_level, tile_column, tile_row, tile_data FROM tiles GROUP BY zoom_level, "
                                "tile_column, tile_row HAVING count(*) = 1 AND typeof(zoom_level) = 'integer' AND "
                                "typeof(tile_column) = 'integer' AND typeof(tile_row) = 'integer' AND typeof(tile_data) = "
                                "'blob' AND length(tile_data) > 0 AND zoom_level BETWEEN 0 AND 19 AND tile_column >= 0 AND "
                                "tile_column < (1 << zoom_level) AND tile_row >= 0 AND tile_row < (1 << zoom_level) LIMIT ?",
                                {most}, [&](sqlite3_stmt* s) {
                                    const int zoom = sqlite3_column_int(s, 0);
                                    rows.push_back({{zoom, sqlite3_column_int(s, 1), fromBottom(zoom, sqlite3_column_int(s, 2))},
                                                    blob(s, 3)});
                                });
        return read ? std::optional(rows) : std::nullopt;
    }
    // Every row of the tile's key: its image, and its dates in `tile_dates` (-1 for a time that is none). The rows
    // are looked for without the file's indexes, so that an index the cache is misled by does not mislead this too.
    struct Stored {
        std::vector<QByteArray> images;
        std::vector<std::pair<qint64, qint64>> dates;
        friend bool operator==(const Stored&, const Stored&) = default;
    };
    std::optional<Stored> tile(const TileId& id) const
    {
        Stored stored;
        const std::vector<int> key{id.zoom, id.column, fromBottom(id.zoom, id.row)};
        if (!query("SELECT tile_data FROM tiles NOT INDEXED WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?", key,
                   [&](sqlite3_stmt* s) { stored.images.push_back(blob(s, 0)); }))
            return std::nullopt;
        const auto time = [](sqlite3_stmt* s, int i) {
            return sqlite3_column_type(s, i) == SQLITE_INTEGER ? sqlite3_column_int64(s, i) : qint64(-1);
        };
        // A file without the table of dates reads as one without dates.
        query("SELECT fetched, fresh_until FROM tile_dates NOT INDEXED WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?", key,
              [&](sqlite3_stmt* s) { stored.dates.push_back({time(s, 0), time(s, 1)}); });
        return stored;
    }

private:
    static QByteArray blob(sqlite3_stmt* s, int i)
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    }
    bool query(const char* sql, const std::vector<int>& values, const std::function<void(sqlite3_stmt*)>& row) const
    {
        sqlite3_stmt* s = nullptr;
        if (!m_db || sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return false;
        }
        for (std::size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_int(s, int(i) + 1, values[i]);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(s)) == SQLITE_ROW)
            row(s);
        sqlite3_finalize(s);
        return step == SQLITE_DONE;
    }

    sqlite3* m_db = nullptr;
};

void cacheFile(const QByteArray& bytes)
{
    const QString path = fuzz::scratchFolder() + QStringLiteral("/Grundkarte.mbtiles");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            fuzz::fail(QStringLiteral("the scratch file could not be written"));
    }
    const QByteArray image("\x89PNG\r\n\x1a\nfuzz", 12);
    const TileId id{5, 17, 9};
    bool refused = false;
    // The tile's key before the stores, and as the last store the cache called done left it.
    std::optional<PlainReading::Stored> before;
    std::optional<PlainReading::Stored> stored;
    bool closedWithReason = false;
    {
        TileCache cache(path, QStringLiteral("fuzz"), QStringLiteral("fuzz"));
        if (!cache.isOpen()) {
            refused = true;
            if (cache.problem().isEmpty())
                fuzz::fail(QStringLiteral("a refused cache without a reason"));
        } else {
            // What plain SQLite reads in the file the cache took (after its check, so that a damaged file is not
            // read): a tile the file holds reads as plain SQLite reads it, under its row from the top.
            std::optional<std::vector<PlainReading::Row>> given;
            {
                const PlainReading plain(path);
                given = plain.tiles(16);
                before = plain.tile(id);
            }
            for (const PlainReading::Row& row : given.value_or(std::vector<PlainReading::Row>{})) {
                const auto t = cache.tile(row.id);
                if (!cache.isOpen())
                    break;
                if (!t || t->image != row.image)
                    fuzz::fail(QStringLiteral("the tile %1/%2/%3 of the file read as %4")
                                   .arg(row.id.zoom)
                                   .arg(row.id.column)
                                   .arg(row.id.row)
                                   .arg(t ? QStringLiteral("another image") : QStringLiteral("none")));
                (void)isStale(t->dates, 1767225600, 86400);
            }
            for (const TileDates& dates : {TileDates{1767225600, 1767229200}, TileDates{1767225600, std::nullopt}}) {
                if (!cache.isOpen())
                    break;
                if (!cache.store(id, image, QStringLiteral("png"), dates)) {
                    // A cache it made itself of nothing takes every tile.
                    if (bytes.isEmpty())
                        fuzz::fail(QStringLiteral("a store into a new cache failed: %1").arg(cache.problem()));
                    // A store that fails gives the file up with its reason, and what it began is undone.
                    if (cache.isOpen() || cache.problem().isEmpty())
                        fuzz::fail(QStringLiteral("a failed store left the cache open or without a reason"));
                    break;
                }
                stored = PlainReading::Stored{{image}, {{dates.fetched, dates.freshUntil.value_or(-1)}}};
                // The store's own read-back, judged apart from it: the file holds what a store called done, at once.
                if (const std::optional<PlainReading::Stored> now = PlainReading(path).tile(id); now && *now != *stored)
                    fuzz::fail(QStringLiteral("a store called done left %1 image(s) and %2 date row(s) under its key")
                                   .arg(now->images.size())
                                   .arg(now->dates.size()));
                // A file found damaged as the tile is read closes with its reason.
                const auto t = cache.tile(id);
                if (!t && !cache.isOpen() && !cache.problem().isEmpty())
                    break;
                if (!t || t->image != image || !(t->dates == dates))
                    fuzz::fail(QStringLiteral("a stored tile read back otherwise"));
            }
            closedWithReason = !cache.isOpen() && !cache.problem().isEmpty();
        }
    }
    if (refused) {
        if (!bytes.isEmpty()) {
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly) || in.readAll() != bytes)
                fuzz::fail(QStringLiteral("a refused cache file was changed"));
        }
        return;
    }
    // The file after the cache closed, as plain SQLite reads it: the tile a store called done under its row from
    // the bottom, alone under its key with its dates; after no store done, the key as it was.
    const std::optional<PlainReading::Stored> after = PlainReading(path).tile(id);
    if (!after) {
        if (stored && !closedWithReason)
            fuzz::fail(QStringLiteral("the file a tile was stored in cannot be read"));
    } else if (stored && *after != *stored) {
        fuzz::fail(QStringLiteral("a stored tile stands in the file as %1 image(s) and %2 date row(s), not under 5/17/%3")
                       .arg(after->images.size())
                       .arg(after->dates.size())
                       .arg(PlainReading::fromBottom(id.zoom, id.row)));
    } else if (!stored && before && *after != *before) {
        fuzz::fail(QStringLiteral("a store not done changed the file's tile"));
    }
}

void answerHeaders(const QByteArray& bytes)
{
    constexpr qint64 now = 1767225600;
    constexpr qint64 longest = qint64(1) << 31;
    const QList<QByteArray> lines = bytes.split('\n');
    const QByteArray cacheControl = lines.value(0);
    const std::optional<qint64> until = freshUntil(cacheControl, lines.value(1), lines.value(2), now);
    if (until && (*until < now || *until > now + longest))
        fuzz::fail(QStringLiteral("a freshness of %1 s").arg(*until - now));

    // The same Cache-Control with an Expires the test writes itself.
    const QByteArray lowered = cacheControl.toLower();
    if (lowered.contains("max-age") || lowered.contains("no-cache") || lowered.contains("no-store") || bytes.size() < 8)
        return;
    quint32 sentAt = 0;
    quint32 seconds = 0;
    memcpy(&sentAt, bytes.constData() + bytes.size() - 8, 4);
    memcpy(&seconds, bytes.constData() + bytes.size() - 4, 4);
    seconds %= 400 * 24 * 3600;
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(qint64(sentAt), QTimeZone::utc());
    const auto httpDate = [](const QDateTime& t) {
        return QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
    };
    const std::optional<qint64> written = freshUntil(cacheControl, httpDate(sent.addSecs(seconds)), httpDate(sent), now);
    if (!written || *written != now + seconds)
        fuzz::fail(QStringLiteral("an Expires %1 s after its Date gave %2")
                       .arg(seconds)
                       .arg(written ? QString::number(*written - now) : QStringLiteral("none")));
}

void urlTemplate(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    if (checkTemplate(text) != TemplateProblem::None || text.trimmed().isEmpty())
        return;
    const TileId id{13, 4471, 2843};
    const QUrl url = tileUrl(text, id);
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") && scheme != QStringLiteral("file"))
        fuzz::fail(QStringLiteral("a template taken gives the address %1").arg(url.toString()));
    const QString address = url.toString(QUrl::FullyDecoded);
    // Of the kind whose three placeholders the template holds once each, none is left.
    for (const QStringList& kind : {QStringList{QStringLiteral("{z}"), QStringLiteral("{x}"), QStringLiteral("{y}")},
                                    QStringList{QStringLiteral("{TileMatrix}"), QStringLiteral("{TileCol}"),
                                                QStringLiteral("{TileRow}")}}) {
        if (std::all_of(kind.begin(), kind.end(), [&](const QString& p) { return text.count(p) == 1; })
            && std::any_of(kind.begin(), kind.end(), [&](const QString& p) { return address.contains(p); }))
            fuzz::fail(QStringLiteral("a placeholder is left in %1").arg(address));
    }
    for (int n : {id.zoom, id.column, id.row})
        if (!address.contains(QString::number(n)))
            fuzz::fail(QStringLiteral("%1 is missing from %2").arg(n).arg(address));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] == 0)
        cacheFile(rest);
    else if (data[0] == 2)
        answerHeaders(rest);
    else
        urlTemplate(rest);
    return 0;
}

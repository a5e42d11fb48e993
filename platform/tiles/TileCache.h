#pragma once

// Tiles kept on disk in an MBTiles file: SQLite with the standard tables `metadata(name, value)` and
// `tiles(zoom_level, tile_column, tile_row, tile_data)`, rows counted from the bottom as TMS does, so that any
// MBTiles reader (GDAL, QGIS) opens it. A file that exists but is no MBTiles file, one with triggers or views (as
// SQLite itself finds them, whatever the schema's `type` says), or one SQLite's check finds damaged, is left as it
// is and not used.
// When each tile came and what its server said of its freshness stand beside, in a table of the cache's own,
// `tile_dates(zoom_level, tile_column, tile_row, fetched, fresh_until)` (seconds since 1970, UTC), which other
// readers pass over.

#include "platform/tiles/TileExpiry.h"
#include "platform/tiles/TileGrid.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <optional>

struct sqlite3;

namespace fq::tiles {

class TileCache {
public:
    // Opens the file, creating it (and its tables, with `name` and `description` in the metadata) when missing; a
    // file there already is checked whole first, once per opening.
    TileCache(const QString& file, const QString& name, const QString& description);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // Why the file cannot be used, empty while it can: SQLite's own message, that it is no MBTiles file, or that it
    // is a damaged one, with the first damage SQLite's check found.
    const QString& problem() const { return m_problem; }
    const QString& file() const { return m_file; }

    struct Stored {
        QByteArray image;
        TileDates dates;     // fetched 0 for a tile stored without its time
    };
    // None for a tile the cache has not, or whose image has more than `mostBytes` (left unread, and `beyondBound`
    // set when given); a file found damaged while reading is closed with its problem set.
    std::optional<Stored> tile(const TileId& id, qint64 mostBytes = std::numeric_limits<qint64>::max(),
                               bool* beyondBound = nullptr);
    // Stores the tile's image and its dates together (replacing those there); `format` ("png", "jpg", "webp")
    // becomes the metadata's format when it has none yet. False, with the problem set, when the file refuses it or
    // gives back another image (a damaged index); the cache is closed then.
    bool store(const TileId& id, const QByteArray& image, const QString& format, const TileDates& dates);
    // A metadata value, empty when there is none.
    QString metadata(const QString& name) const;

private:
    bool run(const char* sql);
    void fail(const QString& why);

    QString m_file;
    QString m_problem;
    sqlite3* m_db = nullptr;
};

} // namespace fq::tiles

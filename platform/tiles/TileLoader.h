#pragma once

// The tiles of one server for a view: from memory, then from the MBTiles cache, else fetched with Qt Network,
// asynchronously and at most MaxRequests at a time, then kept in the cache with the time they came and what the
// server said of their freshness (platform/tiles/TileExpiry.h). A stale tile is shown and asked for again, once
// while the loader holds it: the new one replaces it when it comes, and without a network the stale one stays.
// Nothing ever waits for the network: `take` answers with what is at hand, and `arrived` tells the owner to ask
// again when a tile came or failed.

#include "platform/tiles/TileCache.h"
#include "platform/tiles/TileGrid.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace fq::tiles {

struct Tile {
    TileId id;
    QByteArray image;   // the server's bytes, an image Qt can read
};

// Why a tile did not come.
struct TileFailure {
    enum class Kind { Network, Status, NotAnImage };
    Kind kind = Kind::Network;
    QString url;
    int status = 0;     // the HTTP status of Kind::Status
    QString detail;     // Qt Network's own text of a Kind::Network
};

class TileLoader {
public:
    static constexpr int MaxRequests = 4;
    // The time now in seconds since 1970 (UTC); the tests give their own.
    using Clock = std::function<qint64()>;

    // `cacheFile` empty: no cache, the tiles are kept in memory only. A tile its server said nothing of is stale
    // `defaultAgeSeconds` after it came.
    TileLoader(const QString& urlTemplate, const QString& cacheFile, qint64 defaultAgeSeconds, Clock clock = {});
    ~TileLoader();
    TileLoader(const TileLoader&) = delete;
    TileLoader& operator=(const TileLoader&) = delete;

    // The tiles of `wanted` at hand, in its order, stale ones too. The others and the stale ones are asked of the
    // server, those not yet asked replacing the ones an earlier call left waiting; a tile asked once is not asked
    // again while it is held in memory, nor after it failed.
    std::vector<Tile> take(const std::vector<TileId>& wanted);

    // A tile came in or failed; called from the event loop, never inside `take`.
    std::function<void()> arrived;

    // Why the cache cannot be used, empty while it can (or without one).
    QString cacheProblem() const;
    int failureCount() const { return m_failureCount; }
    // Tiles that did not come and are not at hand either; a stale tile whose new one failed is not counted.
    // The last failure; meaningful while failureCount() is above 0.
    const TileFailure& lastFailure() const { return m_lastFailure; }
    // Requests sent and not yet answered.
    int requestsUnderWay() const { return int(m_underWay.size()); }

private:
    static quint64 key(const TileId& id);
    const TileCache::Stored* atHand(const TileId& id);
    void keep(const TileId& id, TileCache::Stored tile);
    void sendNext();
    void finished(QNetworkReply* reply, TileId id);

    QString m_template;
    qint64 m_defaultAge;
    Clock m_clock;
    std::unique_ptr<TileCache> m_cache;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<quint64, TileCache::Stored> m_memory;
    std::deque<quint64> m_memoryOrder;          // oldest first, for the bound
    QHash<quint64, bool> m_asked;               // sent to the server, and failed or still held in memory
    QHash<QNetworkReply*, TileId> m_underWay;
    std::deque<TileId> m_waiting;
    int m_failureCount = 0;
    TileFailure m_lastFailure;
};

} // namespace fq::tiles

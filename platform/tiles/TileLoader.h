#pragma once

// The tiles of one server for a view: from memory, then from the MBTiles cache, else fetched with Qt Network,
// asynchronously and at most MaxRequests at a time, then kept in the cache with the time they came and what the
// server said of their freshness (platform/tiles/TileExpiry.h). A stale tile is shown and asked for again, once
// while the loader holds it: the new one replaces it when it comes, and without a network the stale one stays.
// Nothing ever waits for the network: `take` answers with what is at hand, and `arrived` tells the owner to ask
// again when a tile came or failed. No answer is trusted further than a tile needs: one larger than MaxTileBytes
// is cut off, a request that hears nothing for the settings' time limit or is not whole within its whole time given
// up, an answer that does not decode as an image neither shown nor stored, a redirect followed only within the
// source's host, and a file:// tile read only from a plain file.

#include "platform/tiles/TileCache.h"
#include "platform/tiles/TileGrid.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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
    enum class Kind {
        Network,        // Qt Network's own words in `detail`, or the system's for a file
        Status,         // an HTTP status other than 200
        NotAnImage,
        TooLarge,       // more than MaxTileBytes, cut off there
        NoAnswer,       // nothing heard within the settings' time limit
        TooSlow,        // the answer not whole within the settings' whole time, however much of it came
        OtherHost,      // a redirect to another host (or from https to plain http), to `detail`, not followed
        NotAFile,       // a file:// address of something else than a plain file (a pipe, a folder, a device)
    };
    Kind kind = Kind::Network;
    QString url;
    int status = 0;     // the HTTP status of Kind::Status
    QString detail;
};

class TileLoader {
public:
    static constexpr int MaxRequests = 4;
    // The most bytes a tile may have: a tile of an XYZ or WMTS server has tens of kilobytes, a large aerial photo
    // tile a few hundred.
    static constexpr qint64 MaxTileBytes = 2 * 1024 * 1024;
    // How long a request may hear nothing from its server before it is given up.
    static constexpr std::chrono::milliseconds RequestTimeout = std::chrono::seconds(30);
    // How long a request may take in all, however its server drips its bytes: a tile's 2 MiB on a slow line.
    static constexpr std::chrono::milliseconds RequestTimeLimit = std::chrono::seconds(60);
    // The time now in seconds since 1970 (UTC); the tests give their own.
    using Clock = std::function<qint64()>;

    struct Settings {
        // A tile its server said nothing of is stale this long after it came.
        qint64 defaultAgeSeconds = 0;
        std::chrono::milliseconds timeout = RequestTimeout;
        std::chrono::milliseconds wholeTime = RequestTimeLimit;
        Clock clock = {};   // empty: the system's
    };

    // `cacheFile` empty: no cache, the tiles are kept in memory only.
    TileLoader(const QString& urlTemplate, const QString& cacheFile, Settings settings);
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
    int requestsUnderWay() const { return int(m_underWay.size()) + m_filesUnderWay; }

private:
    // A request on its way: the bytes come in as they arrive, so that an answer beyond the bound is cut off there.
    struct Request {
        TileId id;
        QByteArray body;
        std::optional<TileFailure> refused;   // why the loader itself ended it
    };

    static quint64 key(const TileId& id);
    const TileCache::Stored* atHand(const TileId& id);
    void keep(const TileId& id, TileCache::Stored tile);
    void sendNext();
    void send(const TileId& id);
    void refuse(QNetworkReply* reply, TileFailure failure);
    void received(QNetworkReply* reply);
    void finished(QNetworkReply* reply);
    void readFile(const TileId& id);
    // Every answer ends here, of the network or of a file: `failure` none when bytes came.
    void answered(const TileId& id, std::optional<TileFailure> failure, const QByteArray& body, const TileDates& dates);

    QString m_template;
    QString m_host;
    Settings m_settings;
    std::unique_ptr<TileCache> m_cache;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QHash<quint64, TileCache::Stored> m_memory;
    std::deque<quint64> m_memoryOrder;          // oldest first, for the bound
    QHash<quint64, bool> m_asked;               // sent to the server, and failed or still held in memory
    QHash<quint64, bool> m_beyondBoundInCache;  // stored larger than MaxTileBytes: never replaced
    QHash<QNetworkReply*, Request> m_underWay;
    int m_filesUnderWay = 0;
    std::deque<TileId> m_waiting;
    int m_failureCount = 0;
    TileFailure m_lastFailure;
};

} // namespace fq::tiles

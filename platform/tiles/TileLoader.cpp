#include "platform/tiles/TileLoader.h"

#include "platform/tiles/TileSource.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>


namespace fq::tiles {

namespace {

using namespace Qt::StringLiterals;

// Tiles kept in memory beside the cache: a few views' worth.
constexpr qsizetype MemoryTiles = 512;

// The image format Qt reads the bytes as ("png", "jpeg"), empty when they are none it can read.
QByteArray imageFormat(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.format() : QByteArray();
}

} // namespace

TileLoader::TileLoader(const QString& urlTemplate, const QString& cacheFile, qint64 defaultAgeSeconds, Clock clock)
    : m_template(urlTemplate.trimmed())
    , m_defaultAge(defaultAgeSeconds)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); }))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    if (!cacheFile.isEmpty())
        m_cache = std::make_unique<TileCache>(cacheFile, QUrl(m_template).host(), m_template);
}

TileLoader::~TileLoader()
{
    // An abort would answer at once; the owner is going and must hear nothing.
    for (auto it = m_underWay.begin(); it != m_underWay.end(); ++it) {
        it.key()->disconnect();
        it.key()->abort();
        delete it.key();
    }
}

quint64 TileLoader::key(const TileId& id)
{
    return (quint64(quint8(id.zoom)) << 56) | (quint64(quint32(id.column) & 0xfffffffu) << 28) | (quint32(id.row) & 0xfffffffu);
}

QString TileLoader::cacheProblem() const { return m_cache ? m_cache->problem() : QString(); }

void TileLoader::keep(const TileId& id, TileCache::Stored tile)
{
    const quint64 k = key(id);
    if (!m_memory.contains(k))
        m_memoryOrder.push_back(k);
    m_memory.insert(k, std::move(tile));
    // A tile let go is asked for again when it is wanted and neither memory nor the cache has it.
    while (m_memory.size() > MemoryTiles && !m_memoryOrder.empty()) {
        m_memory.remove(m_memoryOrder.front());
        m_asked.remove(m_memoryOrder.front());
        m_memoryOrder.pop_front();
    }
}

const TileCache::Stored* TileLoader::atHand(const TileId& id)
{
    const quint64 k = key(id);
    if (auto it = m_memory.constFind(k); it != m_memory.constEnd())
        return &it.value();
    if (!m_cache)
        return nullptr;
    std::optional<TileCache::Stored> stored = m_cache->tile(id);
    if (!stored)
        return nullptr;
    keep(id, std::move(*stored));
    return &m_memory.find(k).value();
}

std::vector<Tile> TileLoader::take(const std::vector<TileId>& wanted)
{
    std::vector<Tile> tiles;
    m_waiting.clear();
    const qint64 now = m_clock();
    for (const TileId& id : wanted) {
        const TileCache::Stored* kept = atHand(id);
        if (kept)
            tiles.push_back({id, kept->image});
        if ((!kept || isStale(kept->dates, now, m_defaultAge)) && !m_asked.contains(key(id)))
            m_waiting.push_back(id);
    }
    sendNext();
    return tiles;
}

void TileLoader::sendNext()
{
    while (m_underWay.size() < MaxRequests && !m_waiting.empty()) {
        const TileId id = m_waiting.front();
        m_waiting.pop_front();
        QNetworkRequest request(tileUrl(m_template, id));
        request.setHeader(QNetworkRequest::UserAgentHeader, u"Flurantis"_s);
        QNetworkReply* reply = m_network->get(request);
        m_asked.insert(key(id), true);
        m_underWay.insert(reply, id);
        QObject::connect(reply, &QNetworkReply::finished, m_network.get(), [this, reply, id] { finished(reply, id); });
    }
}

void TileLoader::finished(QNetworkReply* reply, TileId id)
{
    m_underWay.remove(reply);
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    TileFailure failure{TileFailure::Kind::Network, reply->url().toString(), 0, {}};
    QByteArray format;
    if (status.isValid() && status.toInt() != 200) {
        failure.kind = TileFailure::Kind::Status;
        failure.status = status.toInt();
    } else if (reply->error() != QNetworkReply::NoError) {
        failure.detail = reply->errorString();
    } else if (format = imageFormat(body); format.isEmpty()) {
        failure.kind = TileFailure::Kind::NotAnImage;
    }
    if (!format.isEmpty()) {
        const qint64 now = m_clock();
        const TileDates dates{now, freshUntil(reply->rawHeader("Cache-Control"), reply->rawHeader("Expires"),
                                              reply->rawHeader("Date"), now)};
        keep(id, {body, dates});
        if (m_cache && m_cache->isOpen())
            m_cache->store(id, body, format == "jpeg" ? u"jpg"_s : QString::fromLatin1(format), dates);
    } else if (!atHand(id)) {
        // A stale tile at hand stays shown; only a tile the map has none of is missing.
        ++m_failureCount;
        m_lastFailure = failure;
    }
    sendNext();
    if (arrived)
        arrived();
}

} // namespace fq::tiles

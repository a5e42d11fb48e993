#include "platform/tiles/TileLoader.h"

#include "platform/tiles/TileSource.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>


namespace fq::tiles {

namespace {

using namespace Qt::StringLiterals;

// Tiles kept in memory beside the cache: a few views' worth.
constexpr qsizetype MemoryTiles = 512;

// The image format Qt reads the bytes as ("png", "jpeg"), empty when they are none it can read. The image is
// decoded whole: a header alone (a PNG's signature and then zeros) names a format and is no tile.
QByteArray imageFormat(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    const QByteArray format = reader.format();
    return reader.read().isNull() ? QByteArray() : format;
}

} // namespace

TileLoader::TileLoader(const QString& urlTemplate, const QString& cacheFile, Settings settings)
    : m_template(urlTemplate.trimmed())
    , m_host(QUrl(m_template).host())
    , m_settings(std::move(settings))
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    if (!m_settings.clock)
        m_settings.clock = [] { return QDateTime::currentSecsSinceEpoch(); };
    if (!cacheFile.isEmpty())
        m_cache = std::make_unique<TileCache>(cacheFile, m_host, m_template);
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
    // A tile larger than the bound (from a cache written before the bound held, or by another program) is fetched
    // anew and kept in memory only: replacing it would read all its pages as SQLite frees them.
    bool beyondBound = false;
    std::optional<TileCache::Stored> stored = m_cache->tile(id, MaxTileBytes, &beyondBound);
    if (beyondBound)
        m_beyondBoundInCache.insert(k, true);
    if (!stored)
        return nullptr;
    keep(id, std::move(*stored));
    return &m_memory.find(k).value();
}

std::vector<Tile> TileLoader::take(const std::vector<TileId>& wanted)
{
    std::vector<Tile> tiles;
    m_waiting.clear();
    const qint64 now = m_settings.clock();
    for (const TileId& id : wanted) {
        const TileCache::Stored* kept = atHand(id);
        if (kept)
            tiles.push_back({id, kept->image});
        if ((!kept || isStale(kept->dates, now, m_settings.defaultAgeSeconds)) && !m_asked.contains(key(id)))
            m_waiting.push_back(id);
    }
    sendNext();
    return tiles;
}

void TileLoader::sendNext()
{
    while (requestsUnderWay() < MaxRequests && !m_waiting.empty()) {
        const TileId id = m_waiting.front();
        m_waiting.pop_front();
        m_asked.insert(key(id), true);
        send(id);
    }
}

void TileLoader::send(const TileId& id)
{
    const QUrl url = tileUrl(m_template, id);
    if (url.isLocalFile()) {
        // Read once the event loop comes back, so that the owner hears of it as of an answer, never inside take.
        ++m_filesUnderWay;
        QTimer::singleShot(0, m_network.get(), [this, id] {
            --m_filesUnderWay;
            readFile(id);
        });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, u"Flurantis"_s);
    request.setTransferTimeout(int(m_settings.timeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    m_underWay.insert(reply, {id, {}, {}});
    QObject* context = m_network.get();
    // The transfer timeout counts silence only: a server that drips a byte at a time is ended by the whole time.
    QTimer::singleShot(m_settings.wholeTime, reply, [this, reply] { refuse(reply, {TileFailure::Kind::TooSlow, {}, 0, {}}); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxTileBytes)
            refuse(reply, {TileFailure::Kind::TooLarge, {}, 0, {}});
    });
    QObject::connect(reply, &QNetworkReply::readyRead, context, [this, reply] { received(reply); });
    // A tile is taken from the source's own host only: a server that sends it on elsewhere is named, not followed,
    // nor one that would go from https to plain http.
    QObject::connect(reply, &QNetworkReply::redirected, context, [this, reply](const QUrl& to) {
        const QString scheme = to.scheme().toLower();
        const bool downgrade = reply->url().scheme().toLower() == u"https"_s && scheme != u"https"_s;
        if ((scheme == u"http"_s || scheme == u"https"_s) && !downgrade
            && to.host().compare(m_host, Qt::CaseInsensitive) == 0)
            Q_EMIT reply->redirectAllowed();
        else
            refuse(reply, {TileFailure::Kind::OtherHost, {}, 0, to.toString()});
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [this, reply] { finished(reply); });
}

namespace {

// Moves what the reply has into `body`, to one byte beyond the bound; false once the bound is passed.
bool takeBytes(QByteArray& body, QNetworkReply* reply)
{
    body += reply->read(std::min(reply->bytesAvailable(), TileLoader::MaxTileBytes + 1 - body.size()));
    return body.size() <= TileLoader::MaxTileBytes;
}

// Why a reply the loader did not end itself brought no tile; none when its bytes came whole.
std::optional<TileFailure> failureOf(QNetworkReply* reply, QByteArray& body)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        return TileFailure{TileFailure::Kind::Status, {}, status.toInt(), {}};
    // The loader ends a request only with a refusal: a cancelled one ran out of its time.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError)
        return TileFailure{TileFailure::Kind::NoAnswer, {}, 0, {}};
    if (reply->error() != QNetworkReply::NoError)
        return TileFailure{TileFailure::Kind::Network, {}, 0, reply->errorString()};
    if (!takeBytes(body, reply))
        return TileFailure{TileFailure::Kind::TooLarge, {}, 0, {}};
    return std::nullopt;
}

} // namespace

void TileLoader::refuse(QNetworkReply* reply, TileFailure failure)
{
    const auto it = m_underWay.find(reply);
    if (it == m_underWay.end() || it->refused)
        return;
    it->refused = std::move(failure);
    it->body.clear();
    // Ends the reply at once, and finished() takes the refusal.
    reply->abort();
}

void TileLoader::received(QNetworkReply* reply)
{
    const auto it = m_underWay.find(reply);
    if (it != m_underWay.end() && !it->refused && !takeBytes(it->body, reply))
        refuse(reply, {TileFailure::Kind::TooLarge, {}, 0, {}});
}

void TileLoader::finished(QNetworkReply* reply)
{
    const auto it = m_underWay.find(reply);
    if (it == m_underWay.end())
        return;
    Request request = std::move(it.value());
    m_underWay.erase(it);
    reply->deleteLater();
    const std::optional<TileFailure> failure = request.refused ? request.refused : failureOf(reply, request.body);
    const qint64 now = m_settings.clock();
    answered(request.id, failure, request.body,
             {now, freshUntil(reply->rawHeader("Cache-Control"), reply->rawHeader("Expires"), reply->rawHeader("Date"), now)});
}

void TileLoader::readFile(const TileId& id)
{
    std::optional<TileFailure> failure;
    QByteArray body;
    // Opened without waiting: a pipe would hold the program until something writes into it.
    const int fd = ::open(QFile::encodeName(tileUrl(m_template, id).toLocalFile()).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0) {
        failure = TileFailure{TileFailure::Kind::Network, {}, 0, QString::fromLocal8Bit(std::strerror(errno))};
    } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failure = TileFailure{TileFailure::Kind::NotAFile, {}, 0, {}};
    } else if (st.st_size > MaxTileBytes) {
        failure = TileFailure{TileFailure::Kind::TooLarge, {}, 0, {}};
    } else {
        // The file may grow while it is read: never more than one byte past its size, nor past the bound. The
        // buffer is as large as the tile, which memory keeps.
        body.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        while (got < body.size()) {
            const ssize_t n = ::read(fd, body.data() + got, size_t(body.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                failure = TileFailure{TileFailure::Kind::Network, {}, 0, QString::fromLocal8Bit(std::strerror(errno))};
            if (n <= 0)
                break;
            got += n;
        }
        body.truncate(got);
        if (!failure && got > MaxTileBytes)
            failure = TileFailure{TileFailure::Kind::TooLarge, {}, 0, {}};
    }
    if (fd >= 0)
        ::close(fd);
    answered(id, failure, body, {m_settings.clock(), std::nullopt});
}

void TileLoader::answered(const TileId& id, std::optional<TileFailure> failure, const QByteArray& body,
                          const TileDates& dates)
{
    QByteArray format;
    if (!failure && (format = imageFormat(body)).isEmpty())
        failure = TileFailure{TileFailure::Kind::NotAnImage, {}, 0, {}};
    if (!failure) {
        keep(id, {body, dates});
        if (m_cache && m_cache->isOpen() && !m_beyondBoundInCache.contains(key(id)))
            m_cache->store(id, body, format == "jpeg" ? u"jpg"_s : QString::fromLatin1(format), dates);
    } else if (!atHand(id)) {
        // A stale tile at hand stays shown; only a tile the map has none of is missing.
        ++m_failureCount;
        m_lastFailure = *failure;
        m_lastFailure.url = tileUrl(m_template, id).toString();
    }
    sendNext();
    if (arrived)
        arrived();
}

} // namespace fq::tiles

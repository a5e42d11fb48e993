// The base map's readers of outside input: the tile source's URL template as the user typed it, the MBTiles file
// of its cache in the program folder, which anything may have replaced, and the headers a tile server answers
// with. The first byte chooses.
//   0     the rest is the cache file: a file that is no MBTiles file, or one SQLite's check finds damaged, is
//         refused with a reason and left byte for byte; one that opens reads its tiles with their dates, and a
//         tile stored in it reads back as stored, its dates too, unless reading it found the file damaged: the
//         cache then closes with its reason.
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

#include <algorithm>
#include <cstring>

namespace {

using namespace fq;
using namespace fq::tiles;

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
    bool refused = false;
    {
        TileCache cache(path, QStringLiteral("fuzz"), QStringLiteral("fuzz"));
        if (!cache.isOpen()) {
            refused = true;
            if (cache.problem().isEmpty())
                fuzz::fail(QStringLiteral("a refused cache without a reason"));
        } else {
            for (int zoom = 0; zoom < 3; ++zoom)
                if (const auto t = cache.tile({zoom, 0, 0}))
                    (void)isStale(t->dates, 1767225600, 86400);
            const QByteArray image("\x89PNG\r\n\x1a\nfuzz", 12);
            const TileId id{5, 17, 9};
            for (const TileDates& dates : {TileDates{1767225600, 1767229200}, TileDates{1767225600, std::nullopt}})
                if (cache.store(id, image, QStringLiteral("png"), dates)) {
                    // A file found damaged as the tile is read closes with its reason.
                    const auto t = cache.tile(id);
                    if (!t && !cache.isOpen() && !cache.problem().isEmpty())
                        break;
                    if (!t || t->image != image || !(t->dates == dates))
                        fuzz::fail(QStringLiteral("a stored tile read back otherwise"));
                }
        }
    }
    if (refused && !bytes.isEmpty()) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly) || in.readAll() != bytes)
            fuzz::fail(QStringLiteral("a refused cache file was changed"));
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

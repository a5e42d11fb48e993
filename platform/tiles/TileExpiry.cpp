#include "platform/tiles/TileExpiry.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace fq::tiles {

namespace {

// RFC 9111 takes a delta-seconds above 2^31 as 2^31: some 68 years.
constexpr qint64 LongestAge = qint64(1) << 31;

// An HTTP date in seconds since 1970: the IMF-fixdate every server sends now, or one of the two obsolete forms a
// recipient still reads (RFC 9110, 5.6.7). The day's name is passed over: a two-digit year is read in the century
// before first, and its weekday would not match.
std::optional<qint64> httpDate(const QByteArray& value)
{
    const QString text = QString::fromLatin1(value.trimmed()).simplified();
    const qsizetype komma = text.indexOf(QLatin1Char(','));
    const QString ohneTag = komma >= 0 ? text.mid(komma + 1).trimmed() : text.section(QLatin1Char(' '), 1);
    const QLocale c = QLocale::c();
    for (const QString& form : {QStringLiteral("dd MMM yyyy HH:mm:ss 'GMT'"), QStringLiteral("dd-MMM-yy HH:mm:ss 'GMT'"),
                                QStringLiteral("MMM d HH:mm:ss yyyy")}) {
        QDateTime when = c.toDateTime(ohneTag, form);
        if (!when.isValid())
            continue;
        when.setTimeZone(QTimeZone::utc());
        // A two-digit year that would lie more than 50 years back is of this century (RFC 9110).
        if (form.contains(QLatin1String("-yy ")) && when.date().year() < 1970)
            when = when.addYears(100);
        return when.toSecsSinceEpoch();
    }
    return std::nullopt;
}

// The seconds of a directive's delta-seconds; one that is no number counts as none left.
qint64 deltaSeconds(const QByteArray& value)
{
    QByteArray digits = value.trimmed();
    if (digits.size() >= 2 && digits.startsWith('"') && digits.endsWith('"'))
        digits = digits.mid(1, digits.size() - 2);
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return 0;
    // Beyond 2^31 the digits need not be read further.
    if (digits.size() > 10)
        return LongestAge;
    return std::min(digits.toLongLong(), LongestAge);
}

} // namespace

std::optional<qint64> freshUntil(const QByteArray& cacheControl, const QByteArray& expires, const QByteArray& date,
                                 qint64 now)
{
    std::optional<qint64> maxAge;
    for (const QByteArray& directive : cacheControl.split(',')) {
        const qsizetype equals = directive.indexOf('=');
        const QByteArray name = directive.left(equals < 0 ? directive.size() : equals).trimmed().toLower();
        if (name == "no-store" || name == "no-cache")
            return now;
        if (name == "max-age" && !maxAge)
            maxAge = equals < 0 ? 0 : deltaSeconds(directive.mid(equals + 1));
    }
    if (maxAge)
        return now + *maxAge;
    if (expires.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> end = httpDate(expires);
    if (!end)
        return now;
    const std::optional<qint64> sent = httpDate(date);
    const qint64 lifetime = std::clamp(*end - (sent ? *sent : now), qint64(0), LongestAge);
    return now + lifetime;
}

bool isStale(const TileDates& dates, qint64 now, qint64 defaultAgeSeconds)
{
    if (dates.fetched <= 0 || dates.fetched > now)
        return true;
    if (dates.freshUntil)
        return now >= *dates.freshUntil;
    return now - dates.fetched >= defaultAgeSeconds;
}

} // namespace fq::tiles

#pragma once

// How long a tile stays fresh: what its server said in the answer's headers, as HTTP caching reckons it (RFC 9111),
// else a default age from the time it came. A stale tile is still shown; it is only asked for again.

#include <QByteArray>

#include <optional>

namespace fq::tiles {

// When a tile came and until when its server called it fresh, in seconds since 1970 (UTC).
struct TileDates {
    qint64 fetched = 0;                  // 0: not known (a tile an older cache or another program stored)
    std::optional<qint64> freshUntil;    // none: the server said nothing
    friend bool operator==(const TileDates&, const TileDates&) = default;
};

// The end of a tile's freshness from the headers of its answer at `now`: Cache-Control's max-age (no-cache and
// no-store: stale at once, the tile kept for an offline map all the same), else Expires, counted from the
// answer's Date where it has one so that the server's clock does not matter; an Expires that is no date is in
// the past. None when the headers say nothing of it.
std::optional<qint64> freshUntil(const QByteArray& cacheControl, const QByteArray& expires, const QByteArray& date,
                                 qint64 now);

// Whether a tile of `dates` is to be asked for again at `now`: past its server's word, else older than
// `defaultAgeSeconds`; a tile of no known time, or one that came later than now, is.
bool isStale(const TileDates& dates, qint64 now, qint64 defaultAgeSeconds);

} // namespace fq::tiles

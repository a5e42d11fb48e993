// How long a tile stays fresh: the server's Cache-Control and Expires as HTTP caching reads them, else the default
// age from the time it came.

#include "platform/tiles/TileExpiry.h"

#include <gtest/gtest.h>

namespace fq::tiles {
namespace {

// 1 January 2026, 00:00 UTC, a Thursday.
constexpr qint64 Neujahr = 1767225600;

TEST(TileExpiry, TheServersHeadersGiveTheEndOfATilesFreshness)
{
    struct Fall {
        const char* cacheControl;
        const char* expires;
        const char* date;
        std::optional<qint64> bis;   // seconds after Neujahr, none: the server said nothing
    };
    const Fall faelle[] = {
        {"max-age=3600", "", "", 3600},
        {"public, max-age=600, must-revalidate", "", "", 600},
        {"MAX-AGE = 60", "", "", 60},
        {"max-age=\"120\"", "", "", 120},
        // Cache-Control outweighs Expires.
        {"max-age=60", "Thu, 01 Jan 2026 05:00:00 GMT", "Thu, 01 Jan 2026 00:00:00 GMT", 60},
        // Stale at once, the tile kept all the same.
        {"no-cache", "", "", 0},
        {"no-store, max-age=100", "", "", 0},
        {"max-age=abc", "", "", 0},
        {"max-age=-5", "", "", 0},
        {"max-age", "", "", 0},
        // A delta-seconds beyond 2^31 counts as 2^31.
        {"max-age=99999999999999999999", "", "", qint64(1) << 31},
        // Expires counts from the server's Date, whatever its clock.
        {"", "Fri, 02 Jan 2026 02:00:00 GMT", "Fri, 02 Jan 2026 00:00:00 GMT", 7200},
        {"private", "Thu, 01 Jan 2026 03:00:00 GMT", "", 3 * 3600},
        {"", "Thursday, 01-Jan-26 01:00:00 GMT", "", 3600},
        {"", "Thu Jan  1 00:30:00 2026", "", 1800},
        // An Expires that is no date, or one before the Date, is in the past.
        {"", "0", "", 0},
        {"", "-1", "Thu, 01 Jan 2026 00:00:00 GMT", 0},
        {"", "Wed, 31 Dec 2025 00:00:00 GMT", "Thu, 01 Jan 2026 00:00:00 GMT", 0},
        {"", "", "", std::nullopt},
        {"public", "", "Thu, 01 Jan 2026 00:00:00 GMT", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.cacheControl) + " | " + f.expires + " | " + f.date);
        const std::optional<qint64> bis = freshUntil(f.cacheControl, f.expires, f.date, Neujahr);
        ASSERT_EQ(bis.has_value(), f.bis.has_value());
        if (bis)
            EXPECT_EQ(*bis - Neujahr, *f.bis);
    }
}

TEST(TileExpiry, ATileIsStalePastItsServersWordElseAfterTheDefaultAge)
{
    constexpr qint64 Tag = 24 * 3600;
    struct Fall {
        TileDates dates;
        qint64 jetzt;
        bool veraltet;
    };
    const Fall faelle[] = {
        {{Neujahr, Neujahr + 3600}, Neujahr + 3599, false},
        {{Neujahr, Neujahr + 3600}, Neujahr + 3600, true},
        // The server's word outweighs the default age either way.
        {{Neujahr, Neujahr + 10 * Tag}, Neujahr + 5 * Tag, false},
        {{Neujahr, Neujahr}, Neujahr, true},
        {{Neujahr, std::nullopt}, Neujahr + Tag - 1, false},
        {{Neujahr, std::nullopt}, Neujahr + Tag, true},
        // No known time, or a time after now (a clock set back, a hand-edited cache): fetched again.
        {{0, std::nullopt}, Neujahr, true},
        {{-7, Neujahr + Tag}, Neujahr, true},
        {{Neujahr + 60, Neujahr + Tag}, Neujahr, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(isStale(f.dates, f.jetzt, Tag), f.veraltet) << f.dates.fetched << " " << (f.jetzt - Neujahr);
}

} // namespace
} // namespace fq::tiles

/*
 * Checks the date arithmetic on serial numbers, where the whole part counts days and the fraction
 * is the time of day. Expected dates mostly come from Qt's calendar through ymd and dateTime, so
 * the runtime's own rollover rules are measured against an independent source. Tables cover
 * building, adding and comparing dates, and single checks cover weekdays, parts, names and the
 * clock. Serials below zero recur throughout, because there plain addition or subtraction of
 * serials gives wrong times.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"

namespace fq {
namespace {

using test::dateTime;
using test::errorNumberOf;

// Builds expected values through QDate, which neither rolls over nor expands two-digit years. An
// impossible date therefore raises TypeMismatch in fromQDate instead of turning into another day.
DateValue ymd(int y, int m, int d)
{
    return fromQDate(QDate(y, m, d));
}

TEST(RuntimeDatesTest, SerialsCountFrom30December1899)
{
    EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0);
    EXPECT_EQ(DateSerial(1899, 12, 31).serial, 1);
    EXPECT_EQ(DateSerial(1900, 1, 1).serial, 2);
    EXPECT_EQ(DateSerial(2000, 1, 1).serial, 36526);
    EXPECT_EQ(DateSerial(1899, 12, 29).serial, -1);
    EXPECT_EQ(DateSerial(100, 1, 1).serial, -657434);
    EXPECT_EQ(DateSerial(9999, 12, 31).serial, 2958465);
    // The fraction 0.75 is 18:00 and is dropped, not rounded up to the next day.
    EXPECT_EQ(toQDate(DateValue{36526.75}), QDate(2000, 1, 1));
}

TEST(RuntimeDatesTest, TimeBeforeTheEpochCountsAwayFromZero)
{
    // 29 Dec 1899 06:00 is -1.25: the day is -1, the time a positive quarter.
    const DateValue d = fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(d.serial, -1.25);
    EXPECT_EQ(Day(d), 29);
    // Read as a point on a plain number line, -1.25 would be 28 December 18:00. The day and the
    // fraction have to be split before the sign is applied.
    EXPECT_EQ(Hour(d), 6);
    EXPECT_EQ(toQDateTime(DateValue{-1.25}), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(CStr(Variant(DateValue{-1.25})), QStringLiteral("29.12.1899 06:00:00"));
}

TEST(RuntimeDatesTest, DateSerialRollsOver)
{
    // Month overflow is carried into the year first and the day is then counted from that month,
    // so day 0 of March 2016 is 29 February. Years 0 to 29 belong to 2000 and 30 to 99 to 1900.
    const std::pair<DateValue, DateValue> cases[] = {
        {DateSerial(2015, 13, 1), ymd(2016, 1, 1)},
        {DateSerial(2015, 0, 1), ymd(2014, 12, 1)},
        {DateSerial(2015, -1, 1), ymd(2014, 11, 1)},
        {DateSerial(2015, 25, 1), ymd(2017, 1, 1)},
        {DateSerial(2016, 3, 0), ymd(2016, 2, 29)},
        {DateSerial(2015, 3, 0), ymd(2015, 2, 28)},
        {DateSerial(2015, 1, 0), ymd(2014, 12, 31)},
        {DateSerial(2015, 1, -1), ymd(2014, 12, 30)},
        {DateSerial(2015, 2, 29), ymd(2015, 3, 1)},
        {DateSerial(2015, 1, 32), ymd(2015, 2, 1)},
        {DateSerial(2015, 1, 366), ymd(2016, 1, 1)},
        {DateSerial(2000, 2, 29), ymd(2000, 2, 29)},   // divisible by 400: a leap year
        {DateSerial(1900, 2, 29), ymd(1900, 3, 1)},    // divisible by 100: none
        {DateSerial(2100, 2, 29), ymd(2100, 3, 1)},
        {DateSerial(2016, 2, 29), ymd(2016, 2, 29)},
        {DateSerial(15, 1, 1), ymd(2015, 1, 1)},       // two-digit years
        {DateSerial(29, 6, 1), ymd(2029, 6, 1)},
        {DateSerial(30, 6, 1), ymd(1930, 6, 1)},
        {DateSerial(99, 12, 31), ymd(1999, 12, 31)},
    };
    for (const auto& [got, expected] : cases)
        EXPECT_EQ(got, expected) << toQDate(got).toString(Qt::ISODate).toStdString();
    EXPECT_EQ(errorNumberOf([] { DateSerial(10000, 1, 1); }), err::InvalidProcedureCall);
    // The resulting date is what must lie in the years 100 to 9999: day 0 of January 100 falls in
    // year 99 and is refused.
    EXPECT_EQ(errorNumberOf([] { DateSerial(100, 1, 0); }), err::InvalidProcedureCall);
}

TEST(RuntimeDatesTest, TimeSerialRollsOver)
{
    // Hours past 24 carry into the day, so 25 hours are one day and 1/24, and 90 minutes are 1.5
    // hours.
    EXPECT_DOUBLE_EQ(TimeSerial(14, 30, 0).serial, 14.5 / 24);
    EXPECT_DOUBLE_EQ(TimeSerial(25, 0, 0).serial, 1 + 1.0 / 24);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0).serial, 1.5 / 24);
    const DateValue before = TimeSerial(0, -1, 0);   // 29 Dec 1899 23:59
    EXPECT_EQ(toQDateTime(before), QDateTime(QDate(1899, 12, 29), QTime(23, 59)));
}

TEST(RuntimeDatesTest, DateAddIntervals)
{
    // Month steps clamp to the last day of the target month, so 31 January plus one month is 28
    // February, or 29 in 2016. A quarter is three months, and "d", "y" and "w" all add days. In
    // the last row plain addition would give 0.75, but two days after 29 December 06:00 is 31
    // December 06:00, serial 1.25.
    const std::tuple<const char*, double, DateValue, DateValue> cases[] = {
        {"m", 1, ymd(2015, 1, 31), ymd(2015, 2, 28)},
        {"m", 1, ymd(2016, 1, 31), ymd(2016, 2, 29)},
        {"m", -2, ymd(2015, 3, 31), ymd(2015, 1, 31)},
        {"m", 1.5, ymd(2015, 1, 15), ymd(2015, 3, 15)},   // rounded half to even
        {"yyyy", 1, ymd(2016, 2, 29), ymd(2017, 2, 28)},
        {"yyyy", -1, ymd(2015, 6, 1), ymd(2014, 6, 1)},
        {"q", 1, ymd(2015, 11, 30), ymd(2016, 2, 29)},
        {"d", -1, ymd(2016, 3, 1), ymd(2016, 2, 29)},
        {"y", 365, ymd(2015, 1, 1), ymd(2016, 1, 1)},
        {"w", 3, ymd(2015, 1, 1), ymd(2015, 1, 4)},
        {"ww", 2, ymd(2015, 1, 1), ymd(2015, 1, 15)},
        {"h", 25, dateTime(2015, 1, 1, 10), dateTime(2015, 1, 2, 11)},
        {"n", 90, dateTime(2015, 1, 1, 23), dateTime(2015, 1, 2, 0, 30)},
        {"s", -1, ymd(2015, 1, 1), dateTime(2014, 12, 31, 23, 59, 59)},
        {"M", 1, dateTime(2015, 1, 31, 8, 15), dateTime(2015, 2, 28, 8, 15)},   // keeps the time
        {"d", 2, DateValue{-1.25}, DateValue{1.25}},
    };
    for (const auto& [interval, n, from, expected] : cases)
        EXPECT_EQ(DateAdd(QString::fromLatin1(interval), n, from), expected)
            << interval << " " << n << " " << toQDateTime(from).toString(Qt::ISODate).toStdString();
    EXPECT_EQ(errorNumberOf([] { DateAdd(QStringLiteral("x"), 1, ymd(2015, 1, 1)); }), err::InvalidProcedureCall);
    // The starting date is valid, but the result would fall in the year 10000.
    EXPECT_EQ(errorNumberOf([] { DateAdd(QStringLiteral("yyyy"), 1, ymd(9999, 1, 1)); }),
              err::InvalidProcedureCall);
}

TEST(RuntimeDatesTest, DateDiffCountsBoundaries)
{
    // Most intervals count the calendar or clock boundaries crossed, not the time elapsed: 23:00
    // to 01:00 is one day, and 31 December to 1 January is one year. "w" counts full spans of
    // seven days, so 13 days give 1 and 14 give 2, while "ww" counts the Sundays reached. In the
    // last row subtracting serials would give 1.5 days or 36 hours, but the real distance is 24.
    const std::tuple<const char*, DateValue, DateValue, int> cases[] = {
        {"d", dateTime(2014, 12, 31, 23), dateTime(2015, 1, 1, 1), 1},
        {"d", ymd(2016, 1, 1), ymd(2017, 1, 1), 366},
        {"d", ymd(2015, 1, 1), ymd(2016, 1, 1), 365},
        {"d", ymd(2015, 3, 1), ymd(2015, 2, 1), -28},
        {"y", ymd(2015, 3, 1), ymd(2015, 3, 3), 2},
        {"yyyy", ymd(2014, 12, 31), ymd(2015, 1, 1), 1},
        {"yyyy", ymd(2015, 1, 1), ymd(2015, 12, 31), 0},
        {"m", ymd(2015, 1, 31), ymd(2015, 2, 1), 1},
        {"m", ymd(2015, 3, 1), ymd(2014, 3, 31), -12},
        {"q", ymd(2015, 3, 31), ymd(2015, 4, 1), 1},
        {"w", ymd(2015, 1, 1), ymd(2015, 1, 14), 1},
        {"w", ymd(2015, 1, 1), ymd(2015, 1, 15), 2},
        {"ww", ymd(2015, 3, 7), ymd(2015, 3, 8), 1},    // Saturday to Sunday
        {"ww", ymd(2015, 3, 8), ymd(2015, 3, 14), 0},
        {"h", dateTime(2015, 1, 1, 10, 59), dateTime(2015, 1, 1, 11, 0), 1},
        {"h", ymd(2015, 1, 1), ymd(2015, 1, 2), 24},
        {"n", dateTime(2015, 1, 1, 10, 0, 59), dateTime(2015, 1, 1, 10, 1, 0), 1},
        {"s", dateTime(2015, 1, 1, 23, 59, 59), ymd(2015, 1, 2), 1},
        {"h", DateValue{-1.25}, DateValue{0.25}, 24},
    };
    for (const auto& [interval, from, to, expected] : cases)
        EXPECT_EQ(DateDiff(QString::fromLatin1(interval), from, to), expected)
            << interval << " " << toQDateTime(from).toString(Qt::ISODate).toStdString() << " "
            << toQDateTime(to).toString(Qt::ISODate).toStdString();
    EXPECT_EQ(errorNumberOf([] { DateDiff(QStringLiteral("x"), DateValue{}, DateValue{}); }),
              err::InvalidProcedureCall);
    // Almost 9900 years are about 3.1e11 seconds, far beyond a 32-bit result.
    EXPECT_EQ(errorNumberOf([] { DateDiff(QStringLiteral("s"), ymd(100, 1, 1), ymd(9999, 1, 1)); }),
              err::Overflow);
}

TEST(RuntimeDatesTest, WeekdayStartsOnSunday)
{
    const DateValue saturday = ymd(2015, 3, 7);
    EXPECT_EQ(Weekday(saturday), 7);
    EXPECT_EQ(Weekday(ymd(2015, 3, 8)), 1);
    EXPECT_EQ(Weekday(ymd(2015, 3, 9)), 2);
    // The second argument names the day that counts as 1, from 1 for Sunday to 7 for Saturday, and
    // 0 asks the region.
    EXPECT_EQ(Weekday(saturday, 2), 6);   // Monday first
    EXPECT_EQ(Weekday(saturday, 0), 6);   // the region's first day: Monday
    EXPECT_EQ(Weekday(saturday, 7), 1);
    EXPECT_EQ(Weekday(DateValue{0}), 7);  // 30 Dec 1899 was a Saturday
    EXPECT_EQ(errorNumberOf([&] { Weekday(saturday, 8); }), err::InvalidProcedureCall);
}

TEST(RuntimeDatesTest, PartsOfADate)
{
    const DateValue d = dateTime(2015, 3, 17, 14, 5, 9);
    EXPECT_EQ(Year(d), 2015);
    EXPECT_EQ(Month(d), 3);
    EXPECT_EQ(Day(d), 17);
    EXPECT_EQ(Hour(d), 14);
    EXPECT_EQ(Minute(d), 5);
    EXPECT_EQ(Second(d), 9);
    // Times round to the nearest second, into the next day if need be.
    const DateValue almostMidnight{DateSerial(2015, 3, 17).serial + (86400 - 0.4) / 86400};
    // The serial lies 0.4 seconds before midnight. Rounding has to happen before the day is split
    // off, or Day would still say 17 while Hour says 0.
    EXPECT_EQ(Day(almostMidnight), 18);
    EXPECT_EQ(Hour(almostMidnight), 0);
    const DateValue roundsUp{d.serial + 0.6 / 86400};
    EXPECT_EQ(Second(roundsUp), 10);
}

TEST(RuntimeDatesTest, QtRoundTrips)
{
    const QDateTime dt(QDate(2015, 3, 17), QTime(14, 5, 9));
    // The day fraction of 14:05:09 has no exact binary form, so the way back must round to restore
    // an equal time.
    EXPECT_EQ(toQDateTime(fromQDateTime(dt)), dt);
    EXPECT_EQ(toQDate(fromQDate(QDate(1850, 7, 4))), QDate(1850, 7, 4));
    EXPECT_EQ(errorNumberOf([] { fromQDate(QDate()); }), err::TypeMismatch);
}

TEST(RuntimeDatesTest, TodayNowAndDateValue)
{
    EXPECT_EQ(toQDate(Today()), QDate::currentDate());
    // The two clock readings happen at different moments, hence the tolerance of five seconds.
    EXPECT_NEAR(Now().serial, fromQDateTime(QDateTime::currentDateTime()).serial, 1.0 / 86400 * 5);
    EXPECT_EQ(DateValueOf(QStringLiteral("17.03.2015 14:00")), ymd(2015, 3, 17));
    EXPECT_EQ(errorNumberOf([] { DateValueOf(QStringLiteral("x")); }), err::TypeMismatch);
}

TEST(RuntimeDatesTest, MonthNames)
{
    EXPECT_EQ(MonthName(1), QStringLiteral("Jänner"));
    EXPECT_EQ(MonthName(3), QStringLiteral("März"));
    EXPECT_EQ(MonthName(12, true), QStringLiteral("Dez"));
    // Months do not roll over here as they do in DateSerial.
    EXPECT_EQ(errorNumberOf([] { MonthName(13); }), err::InvalidProcedureCall);
}

} // namespace
} // namespace fq

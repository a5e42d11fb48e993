// The classic date functions on day serials counted from 30 Dec 1899.

#include "platform/runtime/Conversions.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeDetail.h"
#include "platform/runtime/RuntimeError.h"

#include <QTime>

#include <cmath>

namespace fq {

using detail::absoluteSeconds;
using detail::joinSerial;
using detail::serialFromAbsoluteSeconds;
using detail::splitSerial;

namespace {

const QDate kEpoch(1899, 12, 30);

// Every date function works within the classic range, years 100 to 9999.
DateValue checkedDate(double serial)
{
    const QDate d = kEpoch.addDays(splitSerial(serial).day);
    if (!d.isValid() || d.year() < 100 || d.year() > 9999)
        raise(err::InvalidProcedureCall);
    return DateValue{serial};
}

// Division that rounds down, where C++ rounds towards zero: floorDiv(-1, 12) is -1, not 0. Without
// it, months before January and moments before serial 0 would land one unit too high. b must not
// be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// DateDiff returns 32 bits, so its differences are computed in 64 and narrowed here; in seconds
// the limit is reached after about 68 years.
std::int32_t checkedLong(std::int64_t v)
{
    if (v < INT32_MIN || v > INT32_MAX)
        raise(err::Overflow);
    return std::int32_t(v);
}

// The day is kept where the target month has it and otherwise becomes that month's last: 31 Jan
// 2023 plus one month is 28 Feb 2023. The time of day is carried over.
DateValue addMonths(DateValue date, std::int64_t months)
{
    // Must come before the cast to int below; 10000 years is more than the whole valid range, so
    // no reachable date is refused.
    if (std::llabs(months) > 12 * 10000)
        raise(err::InvalidProcedureCall);
    const detail::DayTime dt = splitSerial(date.serial);
    const QDate moved = kEpoch.addDays(dt.day).addMonths(int(months));
    if (!moved.isValid() || moved.year() < 100 || moved.year() > 9999)
        raise(err::InvalidProcedureCall);
    return DateValue{joinSerial(kEpoch.daysTo(moved), dt.seconds)};
}

DateValue addSeconds(DateValue date, double seconds)
{
    if (std::fabs(seconds) > 1e12)
        raise(err::InvalidProcedureCall);
    return checkedDate(serialFromAbsoluteSeconds(absoluteSeconds(date.serial) + std::int64_t(seconds)));
}

// Day number of the Sunday (or other first day) that starts the week of `day`.
std::int64_t weekStart(std::int64_t day, int firstDayOfWeek)
{
    // Weekday gives 1 to 7, so the offset is 0 to 6. Serial 1 is a Sunday and its own start;
    // serial 0, the Saturday before, belongs to the week starting at -6.
    const int offset = Weekday(DateValue{double(day)}, firstDayOfWeek) - 1;
    return day - offset;
}

} // namespace

QDate toQDate(DateValue d)
{
    return kEpoch.addDays(splitSerial(d.serial).day);
}

DateValue fromQDate(const QDate& d)
{
    if (!d.isValid())
        raise(err::TypeMismatch);
    return DateValue{double(kEpoch.daysTo(d))};
}

QDateTime toQDateTime(DateValue d)
{
    const detail::DayTime dt = splitSerial(d.serial);
    return QDateTime(kEpoch.addDays(dt.day), QTime::fromMSecsSinceStartOfDay(dt.seconds * 1000));
}

DateValue fromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        raise(err::TypeMismatch);
    return DateValue{joinSerial(kEpoch.daysTo(dt.date()), dt.time().msecsSinceStartOfDay() / 1000.0)};
}

DateValue DateSerial(int year, int month, int day)
{
    // Two-digit years: 0 to 29 mean 2000 to 2029, 30 to 99 mean 1930 to 1999.
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Counting in months lets a month outside 1 to 12 carry into the year: (2024, 14) gives 24301
    // months, so year 2025, month 2; (2024, 0) gives December 2023.
    const std::int64_t months = std::int64_t(year) * 12 + (month - 1);
    const int y = int(floorDiv(months, 12));
    const int m = int(months - std::int64_t(y) * 12) + 1;
    if (y < 100 || y > 9999)
        raise(err::InvalidProcedureCall);
    // The day is added as an offset from the first, so day 0 is the last day of the month before.
    // It can leave the valid years again, hence the second check.
    return checkedDate(double(kEpoch.daysTo(QDate(y, m, 1)) + (std::int64_t(day) - 1)));
}

DateValue TimeSerial(int hour, int minute, int second)
{
    const std::int64_t seconds = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    return checkedDate(serialFromAbsoluteSeconds(seconds));
}

DateValue DateAdd(const QString& interval, double number, DateValue date)
{
    const double rounded = detail::roundHalfEven(number);
    // Written as a negated "less than" so that NaN is refused too, before the cast.
    if (!(std::fabs(rounded) < 1e12))
        raise(err::InvalidProcedureCall);
    const auto n = std::int64_t(rounded);
    const QString i = interval.toLower();
    if (i == QLatin1String("yyyy"))
        return addMonths(date, n * 12);
    if (i == QLatin1String("q"))
        return addMonths(date, n * 3);
    if (i == QLatin1String("m"))
        return addMonths(date, n);
    // "w" adds single days here, while DateDiff's "w" counts whole weeks.
    if (i == QLatin1String("y") || i == QLatin1String("d") || i == QLatin1String("w"))
        return addSeconds(date, double(n) * 86400);
    if (i == QLatin1String("ww"))
        return addSeconds(date, double(n) * 7 * 86400);
    if (i == QLatin1String("h"))
        return addSeconds(date, double(n) * 3600);
    if (i == QLatin1String("n"))
        return addSeconds(date, double(n) * 60);
    if (i == QLatin1String("s"))
        return addSeconds(date, double(n));
    raise(err::InvalidProcedureCall);
}

// Years, quarters, months, "ww", hours and minutes count the boundaries crossed, not the time
// elapsed: 31 Dec 2023 to 1 Jan 2024 is 1 year, 1 quarter and 1 month. Boundaries crossed
// backwards count negative.
std::int32_t DateDiff(const QString& interval, DateValue from, DateValue to)
{
    const QString i = interval.toLower();
    const QDate a = toQDate(from);
    const QDate b = toQDate(to);
    if (i == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (i == QLatin1String("q"))
        return (b.year() * 4 + (b.month() - 1) / 3) - (a.year() * 4 + (a.month() - 1) / 3);
    if (i == QLatin1String("m"))
        return (b.year() * 12 + b.month()) - (a.year() * 12 + a.month());
    const std::int64_t dayA = splitSerial(from.serial).day;
    const std::int64_t dayB = splitSerial(to.serial).day;
    if (i == QLatin1String("y") || i == QLatin1String("d"))
        return checkedLong(dayB - dayA);
    if (i == QLatin1String("w"))
        return checkedLong((dayB - dayA) / 7);
    // Counts the Sundays passed: from a Saturday to the next day is 1, where "w" above gives 0.
    if (i == QLatin1String("ww"))
        return checkedLong((weekStart(dayB, 1) - weekStart(dayA, 1)) / 7);
    const std::int64_t secA = absoluteSeconds(from.serial);
    const std::int64_t secB = absoluteSeconds(to.serial);
    if (i == QLatin1String("h"))
        return checkedLong(floorDiv(secB, 3600) - floorDiv(secA, 3600));
    if (i == QLatin1String("n"))
        return checkedLong(floorDiv(secB, 60) - floorDiv(secA, 60));
    if (i == QLatin1String("s"))
        return checkedLong(secB - secA);
    raise(err::InvalidProcedureCall);
}

int Year(DateValue d) { return toQDate(d).year(); }
int Month(DateValue d) { return toQDate(d).month(); }
int Day(DateValue d) { return toQDate(d).day(); }
int Hour(DateValue d) { return splitSerial(d.serial).seconds / 3600; }
int Minute(DateValue d) { return splitSerial(d.serial).seconds / 60 % 60; }
int Second(DateValue d) { return splitSerial(d.serial).seconds % 60; }

int Weekday(DateValue d, int firstDayOfWeek)
{
    if (firstDayOfWeek == 0)
        firstDayOfWeek = 2;   // the system's first day: Monday here
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7)
        raise(err::InvalidProcedureCall);
    const int sundayBased = toQDate(d).dayOfWeek() % 7 + 1;   // Qt: Monday 1 .. Sunday 7
    // Adding 7 keeps the dividend from going negative: a Sunday in a week starting on Monday is (1
    // - 2 + 7) % 7 + 1 = 7.
    return (sundayBased - firstDayOfWeek + 7) % 7 + 1;
}

DateValue Now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

DateValue Today()
{
    return fromQDate(QDate::currentDate());
}

DateValue DateValueOf(const QString& text)
{
    double serial = 0;
    if (!detail::parseDateText(text, serial))
        raise(err::TypeMismatch);
    // Only the day is kept; a time in the text is read but dropped.
    return DateValue{double(splitSerial(serial).day)};
}

QString MonthName(int month, bool abbreviate)
{
    static const char* const kNames[] = {"Jänner", "Februar", "März",     "April",   "Mai",      "Juni",
                                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const char* const kShort[] = {"Jän", "Feb", "Mär", "Apr", "Mai", "Jun",
                                         "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    if (month < 1 || month > 12)
        raise(err::InvalidProcedureCall);
    return QString::fromUtf8(abbreviate ? kShort[month - 1] : kNames[month - 1]);
}

} // namespace fq

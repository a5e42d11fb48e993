// Conversions between the classic types, the parsing and writing of numbers
// and dates in the regional format, and Val.

#include "platform/runtime/Conversions.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeDetail.h"
#include "platform/runtime/RuntimeError.h"

#include <QTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace fq {

namespace detail {

// A tie goes to the even neighbour by rounding the half and doubling it: 2.5 gives 2 * round(1.25)
// = 2, and 3.5 gives 2 * round(1.75) = 4. The comparison with 0.5 is exact, since taking off the
// whole part loses no bits.
double roundHalfEven(double v)
{
    const double r = std::round(v);   // half away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5)
        return 2.0 * std::round(v / 2.0);
    return r;
}

namespace {

// Only ASCII digits pass, unlike QChar::isDigit. The readers below cast the character to char or
// subtract '0', which would go wrong for the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The decimal exponent of the leading digit of an ASCII number ("0.05e3" is 1,
// "120" is 3, "0.01" is -1): whether a number too far out for a Double is
// huge or tiny.
int leadingDigitExponent(std::string_view ascii)
{
    // The result is the n for which the number is 0.d... times 10^n. In "0.05e3" the zero behind
    // the point takes the position to -1, the exponent adds 3, and the result is 2: 50 is 0.5 *
    // 10^2.
    int exponent = 0;
    int position = 0;          // digits before the point, then minus leading zeros after it
    bool point = false;
    bool seen = false;
    std::size_t i = 0;
    for (; i < ascii.size() && ascii[i] != 'e'; ++i) {
        const char c = ascii[i];
        if (c == '.') {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0')
                seen = true;
            if (!point && seen)
                ++position;
            else if (point && !seen)
                --position;
        }
    }
    if (i < ascii.size()) {
        std::string_view e = ascii.substr(i + 1);
        const bool negative = !e.empty() && e[0] == '-';
        if (!e.empty() && (e[0] == '-' || e[0] == '+'))
            e.remove_prefix(1);
        long long value = 0;
        // The cap keeps an exponent of any length from overflowing and lets it fit the int below.
        for (const char c : e)
            value = std::min<long long>(value * 10 + (c - '0'), 1'000'000'000);
        exponent = int(negative ? -value : value);
    }
    return position + exponent;
}

// "&H1F" / "&O17" / "&17": 16-bit when it fits, as the classic literals.
bool readRadixLiteral(const QString& s, int& pos, double& out, bool skipBlanks)
{
    if (pos >= s.size() || s[pos] != QLatin1Char('&'))
        return false;
    int i = pos + 1;
    int radix = 8;
    if (i < s.size() && (s[i] == QLatin1Char('H') || s[i] == QLatin1Char('h'))) {
        radix = 16;
        ++i;
    } else if (i < s.size() && (s[i] == QLatin1Char('O') || s[i] == QLatin1Char('o'))) {
        ++i;
    }
    std::uint64_t value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (skipBlanks && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
            continue;
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : radix == 16 && c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')
                              ? c.toLower().unicode() - 'a' + 10
                              : -1;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        // Checked after each digit, so the 64-bit value cannot wrap however long the literal is.
        if (value > 0xFFFFFFFFull)
            raise(err::Overflow);
        any = true;
    }
    pos = i;
    // A prefix without digits still counts as read and gives 0; callers that want to refuse it
    // have to look themselves. Values are taken as signed in the smaller size that holds them:
    // "&HFFFF" is -1, "&H10000" is 65536, "&HFFFFFFFF" is -1 again.
    if (!any)
        out = 0;
    else if (value <= 0xFFFF)
        out = double(std::int16_t(std::uint16_t(value)));
    else
        out = double(std::int32_t(std::uint32_t(value)));
    return true;
}

// 29 becomes 2029 and 30 becomes 1930. The count of typed digits decides, so "030" stays the year
// 30, which parseDateText then refuses.
int twoDigitYear(int y, int digits)
{
    if (digits <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

} // namespace

// An ASCII number with a point as decimal sign, read without the C library's
// locale (a German desktop would read "12.75" as 12); infinity is an
// overflow, a number too small for a Double is zero.
double readAscii(const std::string& ascii)
{
    // std::from_chars accepts no leading "+", so the sign is taken off here and put back at the
    // end.
    std::string_view digits(ascii);
    bool negative = false;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    double d = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), d);
    // The same error code stands for too large and too small, and the leading digit tells them
    // apart: "1e400" gives 401 and overflows, "1e-400" gives -399 and becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        if (leadingDigitExponent(digits) > 0)
            raise(err::Overflow);
        d = 0;
    }
    return negative ? -d : d;
}

// std::to_chars writes a point whatever the locale. The text must fit the 64 characters, which
// holds for the scientific and general formats used in this file but would not for a large value
// in fixed format.
std::string cNumber(double v, std::chars_format format, int precision)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
    return std::string(buffer, result.ptr);
}

// The whole part carries no leading zeros, so an empty one means 0.
bool DecimalDigits::isZero() const
{
    return integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size();
}

namespace {

// 0.digits times 10^point, rounded to `decimals` places.
DecimalDigits roundedDigits(QByteArray digits, int point, int decimals, Rounding rounding)
{
    // The number of digits that survive. For 123.45 to one place, the digits "12345" with point 3
    // keep 4; the "5" behind them is a tie, which gives 123.5 when rounding away from zero and
    // 123.4 otherwise, as the 4 is even.
    const int keep = point + decimals;
    // The first digit lies more than one place behind the last one wanted, so even rounding up
    // could not reach it: 0.004 to one place is 0.
    if (keep < 0) {
        digits.clear();
    } else if (keep < digits.size()) {
        const bool tie = digits[keep] == '5' && digits.mid(keep + 1).count('0') == digits.size() - keep - 1;
        const bool lastOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        const bool up = tie ? (rounding == Rounding::HalfAwayFromZero || lastOdd) : digits[keep] >= '5';
        digits.truncate(keep);
        if (up) {
            // The carry runs through the nines. 9.96 to one place keeps "99", turns it to "00",
            // puts a "1" in front and moves the point, giving 10.0. With no digit kept, as for 0.6
            // to no places, the same branch makes the 1.
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.prepend('1');
                ++point;
            }
        }
    }
    QString all = QString::fromLatin1(digits);
    // A negative point stands for zeros between the decimal sign and the first digit: "5" with
    // point -1 is 0.05, so the digits become "05" with point 0.
    if (point < 0) {
        all = QString(-point, QLatin1Char('0')) + all;
        point = 0;
    }
    if (all.size() < point + decimals)
        all += QString(point + decimals - all.size(), QLatin1Char('0'));
    DecimalDigits out;
    out.integer = all.left(point);
    out.fraction = all.mid(point, decimals);
    while (out.integer.startsWith(QLatin1Char('0')))
        out.integer.remove(0, 1);
    return out;
}

} // namespace

DecimalDigits decimalDigits(double magnitude, int decimals, Rounding rounding)
{
    if (!std::isfinite(magnitude))
        raise(err::Overflow);
    // Fifteen significant digits hide the binary remainder of a decimal fraction. 1.005 is stored
    // slightly below that value but is written here as 1.00500000000000, so it counts as a tie and
    // can round to 1.01. The digit loop drops a minus sign; the sign is left to the caller.
    const std::string text = cNumber(magnitude, std::chars_format::scientific, 14);   // d.dddddddddddddde[+-]XX
    QByteArray digits;
    for (std::size_t e = 0; e < text.size() && text[e] != 'e'; ++e)
        if (text[e] >= '0' && text[e] <= '9')
            digits += text[e];
    // The value is 0.digits times 10^point.
    return roundedDigits(digits, leadingDigitExponent(text), decimals, rounding);
}

DecimalDigits decimalDigits(Currency magnitude, int shift, int decimals, Rounding rounding)
{
    // Subtracting from 0 as an unsigned number also works for the most negative value, which has
    // no positive counterpart in the signed type.
    const std::uint64_t scaled = magnitude.scaled < 0 ? 0 - std::uint64_t(magnitude.scaled) : std::uint64_t(magnitude.scaled);
    const QByteArray digits = QByteArray::number(qulonglong(scaled));
    // The amount is an integer with four implied decimals, so no binary rounding comes in. A
    // scaled 12345 has its point after one digit (1.2345), and a shift of 2 makes it 123.45.
    return roundedDigits(digits, int(digits.size()) - 4 + shift, decimals, rounding);
}

// Accepts the text only if all of it is a number; Val below reads as far as it can instead. The
// value in out counts only when the result is true.
bool parseRegionalNumber(const QString& text, double& out)
{
    const RegionalFormat& rf = regionalFormat();
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    int pos = 0;
    if (s[0] == QLatin1Char('&')) {
        if (!readRadixLiteral(s, pos, out, false))
            return false;
        // Refuses a bare "&", "&H" or "&O", which readRadixLiteral lets through as 0: their last
        // character is neither a digit nor a letter from a to f.
        const QChar last = s.back().toLower();
        return pos == s.size() && (isDigit(last) || (last >= QLatin1Char('a') && last <= QLatin1Char('f')));
    }
    std::string ascii;
    if (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-'))
        ascii += char(s[pos++].unicode());
    int digits = 0;
    for (; pos < s.size(); ++pos) {
        if (isDigit(s[pos])) {
            ascii += char(s[pos].unicode());
            ++digits;
        } else if (s[pos] == rf.thousandsSeparator && digits > 0) {
            // Separators are dropped wherever they follow a digit, without a look at the groups:
            // with "." as separator "1.2.3" reads as 123. readTypedNumber is the stricter reader.
            continue;
        } else {
            break;
        }
    }
    if (pos < s.size() && s[pos] == rf.decimalSeparator) {
        ascii += '.';
        for (++pos; pos < s.size() && isDigit(s[pos]); ++pos, ++digits)
            ascii += char(s[pos].unicode());
    }
    if (digits == 0)
        return false;
    if (pos < s.size() && QStringLiteral("EeDd").contains(s[pos])) {
        std::string exponent = "e";
        int i = pos + 1;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            exponent += char(s[i++].unicode());
        const int start = i;
        for (; i < s.size() && isDigit(s[i]); ++i)
            exponent += char(s[i].unicode());
        if (i == start)
            return false;
        ascii += exponent;
        pos = i;
    }
    if (pos != s.size())
        return false;
    // A number too large for a Double raises Overflow here instead of returning false.
    out = readAscii(ascii);
    return true;
}

// Takes both the English and the German words in any case, though boolText writes only the German
// ones. On false, out keeps its value.
bool parseBoolText(const QString& text, bool& out)
{
    const QString s = text.trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0) {
        out = true;
        return true;
    }
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
        || s.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0) {
        out = false;
        return true;
    }
    return false;
}

bool parseDateText(const QString& text, double& serial)
{
    const QString s = text.trimmed();
    int pos = 0;
    auto readNumber = [&](int& value, int& digits) {
        value = 0;
        digits = 0;
        // Nine digits at most, so the int cannot overflow; a tenth is left standing and makes the
        // text fail further on.
        while (pos < s.size() && isDigit(s[pos]) && digits < 9) {
            value = value * 10 + (s[pos++].unicode() - '0');
            ++digits;
        }
        return digits > 0;
    };
    auto skipBlanks = [&] {
        while (pos < s.size() && s[pos] == QLatin1Char(' '))
            ++pos;
    };

    // Date part: up to three numbers separated by '.', '/' or '-'.
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    bool hasDate = false;
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    const int start = pos;
    if (readNumber(numbers[0], digits[0])) {
        if (pos < s.size() && s[pos] == QLatin1Char(':')) {
            // The number was an hour. Going back to the start lets the time part below read it
            // again, and no date is noted.
            pos = start;   // a time only
        } else {
            count = 1;
            while (count < 3 && pos < s.size() && QStringLiteral("./-").contains(s[pos])) {
                ++pos;
                skipBlanks();
                // A separator with no number behind it ends the date, so "1.2." stays at two
                // numbers.
                if (!readNumber(numbers[count], digits[count]))
                    break;
                ++count;
            }
            if (pos < s.size() && s[pos] == QLatin1Char('.'))
                ++pos;   // "1.2." with a closing point
            if (count < 2)
                return false;
            hasDate = true;
        }
    }
    skipBlanks();
    if (pos < s.size()) {
        int d = 0;
        if (!readNumber(hour, d) || pos >= s.size() || s[pos] != QLatin1Char(':'))
            return false;
        ++pos;
        if (!readNumber(minute, d))
            return false;
        if (pos < s.size() && s[pos] == QLatin1Char(':')) {
            ++pos;
            if (!readNumber(second, d))
                return false;
        }
        skipBlanks();
        const QString rest = s.mid(pos);
        if (rest.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) {
            if (hour < 1 || hour > 12)
                return false;
            // 12 PM is noon and 12 AM midnight: the remainder turns 12 into 0 before the twelve
            // hours are added, so 12 PM gives 12 and 3 PM gives 15.
            hour = hour % 12 + 12;
        } else if (rest.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0) {
            if (hour < 1 || hour > 12)
                return false;
            hour %= 12;
        } else if (!rest.isEmpty()) {
            return false;
        }
        if (hour > 23 || minute > 59 || second > 59)
            return false;
        hasTime = true;
    }
    if (!hasDate && !hasTime)
        return false;

    std::int64_t day = 0;
    if (hasDate) {
        int y = 0, m = 0, dd = 0;
        // A first number with three or more digits, or above 31, cannot be a day: "2024-03-05" is
        // read as year, month, day, while "5.3.2024" is day, month, year. With two numbers,
        // "3.2024" is the first of March 2024 and "5.3." falls in the current year.
        if (count == 3 && (digits[0] >= 3 || numbers[0] > 31)) {   // year first
            y = twoDigitYear(numbers[0], digits[0]);
            m = numbers[1];
            dd = numbers[2];
        } else if (count == 3) {
            dd = numbers[0];
            m = numbers[1];
            y = twoDigitYear(numbers[2], digits[2]);
        } else if (digits[1] == 4) {                               // month and year
            dd = 1;
            m = numbers[0];
            y = twoDigitYear(numbers[1], digits[1]);
        } else {                                                   // day and month of this year
            dd = numbers[0];
            m = numbers[1];
            y = QDate::currentDate().year();
        }
        const QDate date(y, m, dd);
        // QDate refuses days such as 31.2., and the lower bound refuses years typed with three
        // digits and a leading zero.
        if (!date.isValid() || y < 100 || y > 9999)
            return false;
        day = fromQDate(date).serial;
    }
    // A time without a date keeps day 0, which dateText writes back as a time alone.
    serial = joinSerial(day, hour * 3600.0 + minute * 60.0 + second);
    return true;
}

QString numberText(double v, int significantDigits, QChar decimalSeparator)
{
    // Also keeps a negative zero from being written as "-0".
    if (v == 0)
        return QStringLiteral("0");
    // The general format drops trailing zeros and changes to an exponent for very large or small
    // values. With 15 digits the sum 0.1 + 0.2 reads "0.3", and 1e20 reads "1E+20".
    QString s = QString::fromStdString(cNumber(v, std::chars_format::general, significantDigits)).toUpper();
    s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

QString currencyText(Currency c, QChar decimalSeparator)
{
    const bool negative = c.scaled < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(c.scaled) : std::uint64_t(c.scaled);
    QString s = QString::number(magnitude / Currency::Scale);
    std::uint64_t fraction = magnitude % Currency::Scale;
    if (fraction != 0) {
        // The padding to four digits has to come before the zeros at the end are cut: a fraction
        // of 500 becomes "0500" and then "05", so 1.05 does not turn into 1.5.
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        s += decimalSeparator + decimals;
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString dateText(DateValue d)
{
    const DayTime dt = splitSerial(d.serial);
    const RegionalFormat& rf = regionalFormat();
    const QString time = QTime::fromMSecsSinceStartOfDay(dt.seconds * 1000).toString(rf.timeFormat);
    // Day 0 stands for a time without a date, so only the time is written, even at midnight. On
    // other days midnight is left out.
    if (dt.day == 0)
        return time;
    const QString date = toQDate(d).toString(rf.shortDate);
    return dt.seconds == 0 ? date : date + QLatin1Char(' ') + time;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

// The whole part is the day, and the fraction counts forward from midnight even when the serial is
// negative: -1.25 is day -1 at 06:00, not 18:00.
DayTime splitSerial(double serial)
{
    DayTime dt;
    const double whole = std::trunc(serial);
    dt.day = std::int64_t(whole);
    dt.seconds = int(std::llround(std::fabs(serial - whole) * 86400.0));
    // Rounding to whole seconds can fill the day: 2.9999999 comes to 86400 seconds and becomes day
    // 3 at 00:00.
    if (dt.seconds >= 86400) {
        dt.seconds -= 86400;
        dt.day += serial < 0 ? -1 : 1;
    }
    return dt;
}

double joinSerial(std::int64_t day, double secondsOfDay)
{
    const double fraction = secondsOfDay / 86400.0;
    // The counterpart of splitSerial: the fraction points away from zero, so day -1 at 06:00 is
    // -1.25.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// Puts a serial on an even time line. Raw serials before day 0 do not sort by time, as -1.25 is
// later than -1; in seconds they are -64800 and -86400, so comparing and subtracting work.
std::int64_t absoluteSeconds(double serial)
{
    const DayTime dt = splitSerial(serial);
    return dt.day * 86400 + dt.seconds;
}

double serialFromAbsoluteSeconds(std::int64_t seconds)
{
    std::int64_t day = seconds / 86400;
    // Division cuts toward zero, but the time of day must not be negative: -64800 gives day 0 and
    // rest -64800, which becomes day -1 with 21600 seconds, the serial -1.25.
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --day;
    }
    return joinSerial(day, double(rest));
}

} // namespace detail

// --- conversions -------------------------------------------------------------

bool CBool(const Variant& v) { return v.toBool(); }
std::uint8_t CByte(const Variant& v) { return v.toByte(); }
std::int16_t CInt(const Variant& v) { return v.toInteger(); }
std::int32_t CLng(const Variant& v) { return v.toLong(); }
float CSng(const Variant& v) { return v.toSingle(); }
double CDbl(const Variant& v) { return v.toDouble(); }
Currency CCur(const Variant& v) { return v.toCurrency(); }
DateValue CDate(const Variant& v) { return v.toDate(); }
QString CStr(const Variant& v) { return v.toString(); }
Variant CVar(const Variant& v) { return v; }

QString Str(const Variant& v)
{
    // Dates alone follow the regional format and get no blank in front.
    if (v.isDate())
        return v.toString();
    const QChar point = QLatin1Char('.');
    QString text;
    switch (v.type()) {
    case VarType::Single: text = detail::numberText(v.toSingle(), 7, point); break;
    case VarType::Currency: text = detail::currencyText(v.toCurrency(), point); break;
    case VarType::Double:
    case VarType::String: text = detail::numberText(v.toDouble(), 15, point); break;
    default: text = QString::number(v.toLong()); break;
    }
    // The blank holds the place of the plus sign: 5 gives " 5" and -5 gives "-5".
    return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char(' ') + text;
}

std::int32_t Fix(double v)
{
    const double t = std::trunc(v);
    // Checked before the cast, which is undefined outside the range. Written as a negation, the
    // test also catches NaN, for which both comparisons are false.
    if (!(t >= INT32_MIN && t <= INT32_MAX))
        raise(err::Overflow);
    return std::int32_t(t);
}

// Goes down, where Fix goes toward zero: -2.7 gives -3 here and -2 there.
double Int(double v)
{
    return std::floor(v);
}

double Round(double v, int decimals)
{
    if (decimals < 0)
        raise(err::InvalidProcedureCall);
    if (decimals == 0)
        return detail::roundHalfEven(v);
    // The tie rule applies to the scaled value: 0.125 to two places becomes 12.5, then 12, then
    // 0.12.
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    // When scaling leaves the range of a Double, the value is handed back unrounded.
    if (!std::isfinite(scaled))
        return v;
    return detail::roundHalfEven(scaled) / scale;
}

double Abs(double v)
{
    return std::fabs(v);
}

int Sgn(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Reads the longest number at the start of the text and ignores the rest, so "12 34abc" is 1234
// and a text without a number is 0. The decimal sign is the point in every region: "1,5" gives 1.
double Val(const QString& text)
{
    // Blanks, tabs and line feeds are skipped wherever they stand.
    auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
               || c == QLatin1Char('\r');
    };
    int pos = 0;
    auto skip = [&] {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
    };
    skip();
    double radixValue = 0;
    // Blanks may stand between these digits as well: "&H1 F" is 31.
    if (detail::readRadixLiteral(text, pos, radixValue, true))
        return radixValue;

    std::string ascii;
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        ascii += char(text[pos++].unicode());
    bool point = false;
    bool digits = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (isBlank(c))
            continue;
        if (detail::isDigit(c)) {
            ascii += char(c.unicode());
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    if (pos < text.size() && QStringLiteral("EeDd").contains(text[pos])) {
        std::string exponent = "e";
        ++pos;
        skip();
        if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
            exponent += char(text[pos++].unicode());
        bool exponentDigits = false;
        for (; pos < text.size(); ++pos) {
            if (isBlank(text[pos]))
                continue;
            if (!detail::isDigit(text[pos]))
                break;
            exponent += char(text[pos].unicode());
            exponentDigits = true;
        }
        // An exponent letter without digits behind it is ignored, so "12e" is 12;
        // parseRegionalNumber refuses such a text.
        if (exponentDigits)
            ascii += exponent;
    }
    return detail::readAscii(ascii);
}

bool IsNumeric(const Variant& v)
{
    switch (v.type()) {
    // An Empty value counts as a number, while a string has to be one in full: "12abc" is not
    // numeric though Val reads 12 from it.
    case VarType::Empty: return true;
    case VarType::String: {
        double d = 0;
        return detail::parseRegionalNumber(std::get<QString>(v.storage()), d);
    }
    default: return v.isNumeric();
    }
}

bool readTypedNumber(const QString& text, double& out)
{
    const RegionalFormat& rf = regionalFormat();
    const QString s = text.trimmed();
    // Kept apart from out, so a refused text leaves the caller's value as it was.
    double value = 0;
    if (!detail::parseRegionalNumber(s, value))
        return false;
    // The whole part ends where the reader above stops reading separators: at the decimal sign, an exponent or
    // the end. Where it holds a separator, every one stands before exactly three digits and the first group has
    // one to three.
    qsizetype pos = s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (!s.startsWith(QLatin1Char('&'))) {
        int group = 0;
        bool grouped = false;
        for (; pos < s.size() && (detail::isDigit(s[pos]) || s[pos] == rf.thousandsSeparator); ++pos) {
            if (s[pos] != rf.thousandsSeparator) {
                ++group;
                continue;
            }
            // With "." as separator, "1.234" passes as 1234. "12.75" would parse as 1275, but its
            // last group has two digits, so the check after the loop refuses it. This test covers
            // the groups before a separator: the first has one to three digits, each later one
            // exactly three.
            if (group == 0 || group > 3 || (grouped && group != 3))
                return false;
            grouped = true;
            group = 0;
        }
        if (grouped && group != 3)
            return false;
    }
    out = value;
    return true;
}

// A string with only a time, such as "14:30", counts as a date too.
bool IsDate(const Variant& v)
{
    if (v.isDate())
        return true;
    double serial = 0;
    return v.isString() && detail::parseDateText(std::get<QString>(v.storage()), serial);
}

Variant Nz(const Variant& v, const Variant& otherwise)
{
    // The caller works out the replacement before the call, whether it is needed or not.
    return v.isNull() || v.isEmpty() ? otherwise : v;
}

} // namespace fq

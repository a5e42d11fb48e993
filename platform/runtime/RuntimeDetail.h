#pragma once

// Building blocks shared by the runtime's own sources; not part of its contract.

#include "platform/runtime/Variant.h"

#include <QString>
#include <charconv>
#include <cstdint>
#include <string>

namespace fq::detail {

// A Double in ASCII as printf writes it in the C locale ("%.14e", "%.7g"), but
// never through the C library, whose decimal sign follows the process locale.
std::string cNumber(double v, std::chars_format format, int precision);
// An ASCII number with a point as decimal sign, read without the process
// locale; raises Overflow for numbers beyond a Double.
double readAscii(const std::string& ascii);

// Round half to even, as the classic integer conversions do.
double roundHalfEven(double v);

// The magnitude of a number as decimal digits, taken from its 15 significant
// digits and rounded to `decimals` places: how the classic runtime rounds
// money and formatted numbers without binary noise (1.005 is a tie).
enum class Rounding { HalfAwayFromZero, HalfEven };
struct DecimalDigits {
    QString integer;    // no leading zeros; "" for zero
    QString fraction;   // exactly `decimals` digits
    bool isZero() const;
};
DecimalDigits decimalDigits(double magnitude, int decimals, Rounding rounding);
// The same from a Currency's exact digits (its sign aside), the decimal point moved `shift` places to the
// right first (percent and thousands scaling): every digit of its 19 counts.
DecimalDigits decimalDigits(Currency magnitude, int shift, int decimals, Rounding rounding);

// A number written in the program's regional format ("1.234,5", "-12", "1,5E3",
// "&H1F"). Blanks around it are allowed; "" and anything else fail.
bool parseRegionalNumber(const QString& text, double& out);
// "True"/"False" in English or German.
bool parseBoolText(const QString& text, bool& out);
// A date and/or time in the program's regional format; false when it is none.
bool parseDateText(const QString& text, double& serial);

// CStr of a Double (15 significant digits) or Single (7), regional decimal sign.
QString numberText(double v, int significantDigits, QChar decimalSeparator);
QString currencyText(Currency c, QChar decimalSeparator);
// CStr of a Date: date, time, or both.
QString dateText(DateValue d);
QString boolText(bool b);

// A serial split into its calendar day (days from 30 Dec 1899) and the seconds
// of that day, rounded to the second as the classic runtime shows times.
struct DayTime {
    std::int64_t day = 0;
    int seconds = 0;
};
DayTime splitSerial(double serial);
// The serial of a calendar day plus a time of day: the time fraction counts
// away from zero, so days before 30 Dec 1899 keep a positive time.
double joinSerial(std::int64_t day, double secondsOfDay);
// A day number counted continuously in seconds (for intervals and rollover).
std::int64_t absoluteSeconds(double serial);
double serialFromAbsoluteSeconds(std::int64_t seconds);

} // namespace fq::detail

// Format with the classic masks: number masks (0 # . , % E+ literals and up to
// three sections), date masks (d m y h n s w q AM/PM) and the named formats.
// Numbers round half away from zero on their 15-digit decimal form, as the
// classic Format did, so that 1.005 shows as "1,01" with two decimals.

#include "platform/runtime/Conversions.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeDetail.h"
#include "platform/runtime/RuntimeError.h"

#include <QTime>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace fq {

namespace {

constexpr detail::Rounding kRounding = detail::Rounding::HalfAwayFromZero;

// --- mask text ---------------------------------------------------------------

// One character of a mask with its meaning: a literal (quoted, escaped or not a
// placeholder) or a mask character.
struct MaskChar {
    QChar c;
    bool literal = false;
};

using Section = std::vector<MaskChar>;

// Splits a mask into its sections at unquoted ';' and resolves quotes and
// backslash escapes into literals.
std::vector<Section> splitSections(const QString& mask)
{
    std::vector<Section> sections(1);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('"')) {
            for (++i; i < mask.size() && mask[i] != QLatin1Char('"'); ++i)
                sections.back().push_back({mask[i], true});
        } else if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            sections.back().push_back({mask[++i], true});
        } else if (c == QLatin1Char(';')) {
            sections.emplace_back();
        } else {
            sections.back().push_back({c, false});
        }
    }
    return sections;
}

bool hasMaskChar(const Section& s, const char* chars)
{
    for (const MaskChar& m : s)
        if (!m.literal && m.c.unicode() < 128 && std::strchr(chars, char(m.c.toLower().unicode())))
            return true;
    return false;
}

bool isDateSection(const Section& s)
{
    return !hasMaskChar(s, "0#") && hasMaskChar(s, "dmyhnswqct");
}

bool isTextSection(const Section& s)
{
    return !hasMaskChar(s, "0#") && hasMaskChar(s, "@&<>!");
}

// --- number masks ------------------------------------------------------------

struct NumberMask {
    const Section* section = nullptr;
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;       // from the first '0' before the point
    int fractionPlaceholders = 0;
    int minFractionDigits = 0;      // up to the last '0' after the point
    bool grouping = false;
    int scaleThousands = 0;         // ',' right before the point divides by 1000
    int percent = 0;
    int exponentAt = -1;            // index of 'E' in the section, or -1
};

NumberMask analyse(const Section& s)
{
    NumberMask m;
    m.section = &s;
    bool afterPoint = false;
    bool seenDigit = false;
    int pendingCommas = 0;
    int firstZero = -1;   // index of the first '0' among the integer placeholders
    for (std::size_t i = 0; i < s.size(); ++i) {
        const MaskChar& mc = s[i];
        if (mc.literal)
            continue;
        const QChar c = mc.c;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (pendingCommas > 0 && !afterPoint)
                m.grouping = true;
            pendingCommas = 0;
            seenDigit = true;
            if (afterPoint) {
                ++m.fractionPlaceholders;
                if (c == QLatin1Char('0'))
                    m.minFractionDigits = m.fractionPlaceholders;
            } else {
                if (c == QLatin1Char('0') && firstZero < 0)
                    firstZero = m.integerPlaceholders;
                ++m.integerPlaceholders;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            m.scaleThousands += pendingCommas;
            pendingCommas = 0;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            if (seenDigit)
                ++pendingCommas;
        } else if (c == QLatin1Char('%')) {
            ++m.percent;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
                   && (s[i + 1].c == QLatin1Char('+') || s[i + 1].c == QLatin1Char('-'))) {
            m.exponentAt = int(i);
            break;
        }
    }
    if (!afterPoint)
        m.scaleThousands += pendingCommas;
    if (firstZero >= 0)
        m.minIntegerDigits = m.integerPlaceholders - firstZero;
    return m;
}

// Writes the mask with the digits of `magnitude` in its placeholders; a Currency's digits come from `exact`,
// since a Double holds only 15 of its up to 19.
QString applyNumberMask(const NumberMask& m, double magnitude, const std::optional<Currency>& exact = std::nullopt)
{
    const RegionalFormat& rf = regionalFormat();
    const Section& s = *m.section;
    magnitude *= std::pow(100.0, m.percent) / std::pow(1000.0, m.scaleThousands);
    // A mask of many "%" scales any number past a double's range, as the digits themselves would overflow.
    if (!std::isfinite(magnitude))
        raise(err::Overflow);

    int exponent = 0;
    if (m.exponentAt >= 0 && magnitude != 0) {
        const int lead = std::max(1, m.integerPlaceholders);
        exponent = int(std::floor(std::log10(magnitude))) - (lead - 1);
        const detail::DecimalDigits probe =
            detail::decimalDigits(magnitude / std::pow(10.0, exponent), m.fractionPlaceholders, kRounding);
        if (probe.integer.size() > lead)
            ++exponent;   // rounding carried into another digit
        magnitude /= std::pow(10.0, exponent);
    }
    const detail::DecimalDigits d =
        exact && m.exponentAt < 0
            ? detail::decimalDigits(*exact, 2 * m.percent - 3 * m.scaleThousands, m.fractionPlaceholders, kRounding)
            : detail::decimalDigits(magnitude, m.fractionPlaceholders, kRounding);

    QString integer = d.integer;
    if (integer.size() < m.minIntegerDigits)
        integer = QString(m.minIntegerDigits - integer.size(), QLatin1Char('0')) + integer;
    QString fraction = d.fraction;
    while (fraction.size() > m.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out;
    int integerSeen = 0;   // integer placeholders passed so far
    int fractionSeen = 0;
    bool afterPoint = false;
    const std::size_t end = m.exponentAt >= 0 ? std::size_t(m.exponentAt) : s.size();
    for (std::size_t i = 0; i < end; ++i) {
        const MaskChar& mc = s[i];
        const QChar c = mc.c;
        if (mc.literal) {
            out += c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                if (fractionSeen < fraction.size())
                    out += fraction[fractionSeen];
                ++fractionSeen;
                continue;
            }
            // Right-aligned: placeholder k (from the right) takes digit k; the
            // first placeholder also takes every digit that does not fit.
            const int fromRight = m.integerPlaceholders - 1 - integerSeen;
            const qsizetype first = integerSeen == 0 ? 0 : integer.size() - 1 - fromRight;
            const qsizetype last = integer.size() - 1 - fromRight;
            for (qsizetype k = std::max<qsizetype>(first, 0); k <= last; ++k) {
                out += integer[k];
                const qsizetype right = integer.size() - 1 - k;
                if (m.grouping && right > 0 && right % 3 == 0)
                    out += rf.thousandsSeparator;
            }
            ++integerSeen;
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            out += rf.decimalSeparator;
        } else if (c == QLatin1Char(',') && !afterPoint) {
            // grouping or scaling, already applied
        } else {
            out += c;
        }
    }
    if (m.exponentAt >= 0) {
        const QChar e = s[m.exponentAt].c;
        const bool plus = s[m.exponentAt + 1].c == QLatin1Char('+');
        int expDigits = 0;
        std::size_t i = m.exponentAt + 2;
        for (; i < s.size() && !s[i].literal
               && (s[i].c == QLatin1Char('0') || s[i].c == QLatin1Char('#'));
             ++i)
            expDigits += s[i].c == QLatin1Char('0');
        out += e;
        if (exponent < 0)
            out += QLatin1Char('-');
        else if (plus)
            out += QLatin1Char('+');
        out += QStringLiteral("%1").arg(std::abs(exponent), expDigits, 10, QLatin1Char('0'));
        for (; i < s.size(); ++i)
            out += s[i].c;
    }
    return out;
}

bool roundsToZero(const Section& s, double magnitude)
{
    const NumberMask m = analyse(s);
    const double scaled = magnitude * std::pow(100.0, m.percent) / std::pow(1000.0, m.scaleThousands);
    return m.exponentAt < 0 && detail::decimalDigits(scaled, m.fractionPlaceholders, kRounding).isZero();
}

QString formatNumber(double v, const std::vector<Section>& sections, const std::optional<Currency>& exact = std::nullopt)
{
    const bool hasNegative = sections.size() > 1 && !sections[1].empty();
    const bool hasZero = sections.size() > 2 && !sections[2].empty();
    if (v == 0 && hasZero)
        return applyNumberMask(analyse(sections[2]), 0);
    if (v < 0 && hasNegative)
        return applyNumberMask(analyse(sections[1]), -v, exact);
    const Section& s = sections[0];
    const QString text = applyNumberMask(analyse(s), std::fabs(v), exact);
    // A value that shows as zero carries no sign.
    return v < 0 && !roundsToZero(s, -v) ? QLatin1Char('-') + text : text;
}

// --- date masks --------------------------------------------------------------

const char* const kDayNames[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch",
                                 "Donnerstag", "Freitag", "Samstag"};
const char* const kDayShort[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};

QString formatDate(DateValue d, const Section& s);

QString formatDateMask(DateValue d, const QString& mask)
{
    return formatDate(d, splitSections(mask).front());
}

// Length of the run of the same letter (any case) starting at i.
std::size_t runLength(const Section& s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && !s[i + n].literal && s[i + n].c.toLower() == s[i].c.toLower())
        ++n;
    return n;
}

bool matchesAt(const Section& s, std::size_t i, const char* word)
{
    for (std::size_t k = 0; word[k]; ++k)
        if (i + k >= s.size() || s[i + k].literal || s[i + k].c.toLower() != QChar(QLatin1Char(word[k])).toLower())
            return false;
    return true;
}

// Whether the 'm' run at i means minutes: it follows an hour (only
// separators between them).
bool minutesAfterHour(const Section& s, std::size_t i)
{
    for (std::size_t k = i; k-- > 0;) {
        const QChar c = s[k].c.toLower();
        if (!s[k].literal && c == QLatin1Char('h'))
            return true;
        if (!s[k].literal && c.isLetter())
            return false;
    }
    return false;
}

QString formatDate(DateValue d, const Section& s)
{
    const RegionalFormat& rf = regionalFormat();
    const QDate date = toQDate(d);
    const detail::DayTime dt = detail::splitSerial(d.serial);
    const int hour = dt.seconds / 3600;
    const int minute = dt.seconds / 60 % 60;
    const int second = dt.seconds % 60;
    auto weekday = [&] { return date.dayOfWeek() % 7 + 1; };   // Sunday first
    bool twelveHour = false;
    for (std::size_t i = 0; i < s.size(); ++i)
        twelveHour = twelveHour || matchesAt(s, i, "am/pm") || matchesAt(s, i, "a/p") || matchesAt(s, i, "ampm");

    QString out;
    // A number with at least `width` digits, zeros in front.
    auto number = [&out](int v, int width) {
        const QString digits = QString::number(v);
        for (qsizetype k = digits.size(); k < width; ++k)
            out += QLatin1Char('0');
        out += digits;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const MaskChar& mc = s[i];
        if (mc.literal) {
            out += mc.c;
            continue;
        }
        const QChar c = mc.c.toLower();
        const std::size_t n = runLength(s, i);
        if (matchesAt(s, i, "am/pm")) {
            const bool upper = s[i].c.isUpper();
            out += hour < 12 ? (upper ? QStringLiteral("AM") : QStringLiteral("am"))
                             : (upper ? QStringLiteral("PM") : QStringLiteral("pm"));
            i += 4;
        } else if (matchesAt(s, i, "ampm")) {
            out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 3;
        } else if (matchesAt(s, i, "a/p")) {
            const bool upper = s[i].c.isUpper();
            out += hour < 12 ? (upper ? QLatin1Char('A') : QLatin1Char('a')) : (upper ? QLatin1Char('P') : QLatin1Char('p'));
            i += 2;
        } else if (c == QLatin1Char('d')) {
            if (n == 1)
                number(date.day(), 1);
            else if (n == 2)
                number(date.day(), 2);
            else if (n == 3)
                out += QString::fromUtf8(kDayShort[weekday() - 1]);
            else if (n == 4)
                out += QString::fromUtf8(kDayNames[weekday() - 1]);
            else if (n == 5)
                out += date.toString(rf.shortDate);
            else
                out += formatDateMask(d, QStringLiteral("dddd, d. mmmm yyyy"));
            i += n - 1;
        } else if (c == QLatin1Char('m')) {
            if (n <= 2 && minutesAfterHour(s, i))
                number(minute, n == 1 ? 1 : 2);
            else if (n <= 2)
                number(date.month(), n == 1 ? 1 : 2);
            else
                out += MonthName(date.month(), n == 3);
            i += n - 1;
        } else if (c == QLatin1Char('y')) {
            if (n == 1)
                out += QString::number(date.dayOfYear());
            else if (n <= 3)
                number(date.year() % 100, 2);
            else
                number(date.year(), 4);
            i += n - 1;
        } else if (c == QLatin1Char('h')) {
            const int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            number(h, n == 1 ? 1 : 2);
            i += std::min<std::size_t>(n, 2) - 1;
        } else if (c == QLatin1Char('n')) {
            number(minute, n == 1 ? 1 : 2);
            i += std::min<std::size_t>(n, 2) - 1;
        } else if (c == QLatin1Char('s')) {
            number(second, n == 1 ? 1 : 2);
            i += std::min<std::size_t>(n, 2) - 1;
        } else if (c == QLatin1Char('w')) {
            if (n == 1) {
                out += QString::number(weekday());
            } else {
                const int jan1 = Weekday(fromQDate(QDate(date.year(), 1, 1)));
                out += QString::number((date.dayOfYear() + jan1 - 2) / 7 + 1);
            }
            i += std::min<std::size_t>(n, 2) - 1;
        } else if (c == QLatin1Char('q')) {
            out += QString::number((date.month() - 1) / 3 + 1);
        } else if (c == QLatin1Char('c')) {
            out += detail::dateText(d);
        } else if (c == QLatin1Char('t') && n >= 5) {
            out += QTime::fromMSecsSinceStartOfDay(dt.seconds * 1000).toString(rf.timeFormat);
            i += n - 1;
        } else if (c == QLatin1Char('/')) {
            out += QLatin1Char('.');   // the regional date separator
        } else {
            out += mc.c;
        }
    }
    return out;
}

// --- text masks --------------------------------------------------------------

QString formatText(const QString& text, const Section& s)
{
    bool leftToRight = false;
    int caseMode = 0;   // -1 lower, 1 upper
    int placeholders = 0;
    for (const MaskChar& m : s) {
        if (m.literal)
            continue;
        if (m.c == QLatin1Char('!'))
            leftToRight = true;
        else if (m.c == QLatin1Char('<'))
            caseMode = -1;
        else if (m.c == QLatin1Char('>'))
            caseMode = 1;
        else if (m.c == QLatin1Char('@') || m.c == QLatin1Char('&'))
            ++placeholders;
    }
    const QString t = caseMode > 0 ? UCase(text) : caseMode < 0 ? LCase(text) : text;
    if (placeholders == 0)
        return t;
    // Right to left by default: the text's last character sits in the last
    // placeholder, characters that do not fit go before the first.
    const qsizetype extra = std::max<qsizetype>(0, t.size() - placeholders);
    qsizetype next = leftToRight ? 0 : t.size() - placeholders;   // may be negative
    QString out;
    int seen = 0;
    for (const MaskChar& m : s) {
        if (!m.literal && (m.c == QLatin1Char('!') || m.c == QLatin1Char('<') || m.c == QLatin1Char('>')))
            continue;
        if (m.literal || (m.c != QLatin1Char('@') && m.c != QLatin1Char('&'))) {
            out += m.c;
            continue;
        }
        if (seen == 0 && !leftToRight && extra > 0)
            out += t.left(extra);
        if (next >= 0 && next < t.size())
            out += t[next];
        else if (m.c == QLatin1Char('@'))
            out += QLatin1Char(' ');
        ++next;
        ++seen;
    }
    if (leftToRight && extra > 0)
        out += t.mid(placeholders);
    return out;
}

// --- named formats -----------------------------------------------------------

struct NamedFormat {
    const char* name;
    const char* mask;
};

// Named formats that are plain masks in the program's region.
constexpr NamedFormat kNamedMasks[] = {
    {"fixed", "0.00"},
    {"standard", "#,##0.00"},
    {"percent", "0.00%"},
    {"scientific", "0.00E+00"},
    {"currency", "\\€ #,##0.00;-\\€ #,##0.00"},
    {"short date", "ddddd"},   // the region's own short date and time
    {"long time", "ttttt"},
    {"medium date", "dd. mmm yy"},
    {"long date", "dddd, d. mmmm yyyy"},
    {"medium time", "hh:mm AM/PM"},
    {"short time", "hh:mm"},
};

// A number from the value, for number masks; false for text that is no number.
bool numericValue(const Variant& v, double& out)
{
    if (v.isString()) {
        const QString& s = std::get<QString>(v.storage());
        return detail::parseRegionalNumber(s, out) || detail::parseDateText(s, out);
    }
    if (v.type() == VarType::Single) {
        // A Single counts with its own 7 digits, not the binary tail a Double would show.
        out = detail::readAscii(detail::cNumber(double(v.toSingle()), std::chars_format::general, 7));
        return true;
    }
    out = v.toDouble();
    return true;
}

// A date from the value, for date masks; false for text that is neither a
// date nor a number within the date range.
bool dateValue(const Variant& v, DateValue& out)
{
    if (!v.isString()) {
        out = v.toDate();
        return true;
    }
    const QString& s = std::get<QString>(v.storage());
    double serial = 0;
    if (!detail::parseDateText(s, serial)
        && !(detail::parseRegionalNumber(s, serial) && serial > -657435.0 && serial < 2958466.0))
        return false;
    out = DateValue{serial};
    return true;
}

} // namespace

QString Format(const Variant& v, const QString& mask)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    const QString name = mask.trimmed().toLower();
    if (mask.isEmpty() || name == QLatin1String("general date"))
        return v.toString();
    if (name == QLatin1String("general number")) {
        double d = 0;
        return numericValue(v, d) ? detail::numberText(d, 15, regionalFormat().decimalSeparator) : v.toString();
    }
    if (name == QLatin1String("yes/no") || name == QLatin1String("true/false") || name == QLatin1String("on/off")) {
        const bool b = v.toBool();
        if (name == QLatin1String("yes/no"))
            return b ? QStringLiteral("Ja") : QStringLiteral("Nein");
        if (name == QLatin1String("on/off"))
            return b ? QStringLiteral("Ein") : QStringLiteral("Aus");
        return detail::boolText(b);
    }
    for (const NamedFormat& f : kNamedMasks)
        if (name == QLatin1String(f.name))
            return Format(v, QString::fromUtf8(f.mask));

    const std::vector<Section> sections = splitSections(mask);
    if (isTextSection(sections[0]))
        return formatText(v.toString(), sections[0]);
    if (isDateSection(sections[0])) {
        DateValue d;
        return dateValue(v, d) ? formatDate(d, sections[0]) : v.toString();
    }
    double d = 0;
    if (!numericValue(v, d))
        return v.toString();
    return formatNumber(d, sections, v.type() == VarType::Currency ? std::optional(v.toCurrency()) : std::nullopt);
}

double FormatRounded(double v, const QString& mask)
{
    if (!std::isfinite(v) || v == 0)
        return v;
    const std::vector<Section> sections = splitSections(mask);
    if (mask.isEmpty())
        return detail::readAscii(detail::cNumber(v, std::chars_format::general, 15));
    if (isTextSection(sections[0]) || isDateSection(sections[0]))
        return v;
    const bool hasNegative = sections.size() > 1 && !sections[1].empty();
    const Section& s = v < 0 && hasNegative ? sections[1] : sections[0];
    if (!hasMaskChar(s, "0#"))
        return v;
    const NumberMask m = analyse(s);
    if (m.exponentAt >= 0)
        return v;
    // The digits the mask shows of the scaled magnitude, read back at the scale of v itself: a decimal exponent
    // instead of a division, so that 799.56 comes back as the double nearest to it.
    const double scaled = std::fabs(v) * std::pow(100.0, m.percent) / std::pow(1000.0, m.scaleThousands);
    const detail::DecimalDigits d = detail::decimalDigits(scaled, m.fractionPlaceholders, kRounding);
    const std::string digits = (d.integer.isEmpty() ? std::string("0") : d.integer.toStdString())
                               + (d.fraction.isEmpty() ? std::string() : '.' + d.fraction.toStdString()) + 'e'
                               + std::to_string(3 * m.scaleThousands - 2 * m.percent);
    const double rounded = detail::readAscii(digits);
    return v < 0 ? -rounded : rounded;
}

QString FormatNumber(double v, int decimals, bool groupDigits)
{
    if (decimals < 0)
        decimals = 2;   // the region's default
    QString mask = groupDigits ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        mask += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatNumber(v, splitSections(mask));
}

} // namespace fq

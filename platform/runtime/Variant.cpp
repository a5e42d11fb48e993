#include "platform/runtime/Variant.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeDetail.h"
#include "platform/runtime/RuntimeError.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace fq {

using detail::roundHalfEven;

namespace {

// Serial range of the classic Date type: 1 Jan 100 (-657434) to 31 Dec 9999
// (2958465), each with its time of day.
double checkedDateSerial(double serial)
{
    // Both limits are exclusive and one day outside the range, which leaves room for the time of
    // day on the first and last date. The negated test also rejects NaN, for which every
    // comparison is false.
    if (!(serial > -657435.0 && serial < 2958466.0))
        raise(err::Overflow);
    return serial;
}

double checkedFinite(double v)
{
    if (!std::isfinite(v))
        raise(err::Overflow);
    return v;
}

// The number kinds of arithmetic, narrowest first; a result takes the wider
// kind of its operands and widens further on overflow.
enum class Kind { Byte, Integer, Long, Single, Double, Currency, Date, String };

// Empty and Boolean take part as Integer, so Empty counts as 0 and true as -1. Null has no kind;
// callers that let Null propagate must test for it first.
Kind kindOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Byte: return Kind::Byte;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer: return Kind::Integer;
    case VarType::Long: return Kind::Long;
    case VarType::Single: return Kind::Single;
    case VarType::Double: return Kind::Double;
    case VarType::Currency: return Kind::Currency;
    case VarType::Date: return Kind::Date;
    case VarType::String: return Kind::String;
    case VarType::Null: break;
    }
    raise(err::InvalidUseOfNull);
}

// A whole-number result in the narrowest kind at or above `kind` that holds it.
Variant integerResult(std::int64_t r, Kind kind)
{
    // A result may leave its kind only upwards. Byte 200 + 100 gives Integer 300, Byte 200 * 200
    // gives Long 40000, and Byte 5 - 10 gives Integer -5. Beyond 32 bits it becomes a Double
    // instead of raising.
    if (kind == Kind::Byte && r >= 0 && r <= 255)
        return Variant::byte(std::uint8_t(r));
    if (kind <= Kind::Integer && r >= INT16_MIN && r <= INT16_MAX)
        return Variant::integer(std::int16_t(r));
    if (r >= INT32_MIN && r <= INT32_MAX)
        return Variant(std::int32_t(r));
    return Variant(double(r));
}

Variant floatResult(double r, Kind kind)
{
    checkedFinite(r);
    // A Single result too large for a float stays a Double; only infinity and NaN raise.
    if (kind == Kind::Single && std::fabs(r) <= FLT_MAX)
        return Variant(float(r));
    return Variant(r);
}

enum class Op { Add, Sub, Mul };

Variant arithmetic(Op op, const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    Kind ka = kindOf(a);
    Kind kb = kindOf(b);
    // Text takes part as a Double read in the regional format.
    if (ka == Kind::String)
        ka = Kind::Double;
    if (kb == Kind::String)
        kb = Kind::Double;
    // Dates are handled before the ranking because the operator decides the type: a product is a
    // Double, a date minus a date is a Double number of days, and everything else is a Date again
    // and must lie in its range. Text beside a date is read as a number here, not as a date.
    if (ka == Kind::Date || kb == Kind::Date) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        if (op == Op::Mul)
            return Variant(checkedFinite(x * y));
        if (op == Op::Sub && ka == Kind::Date && kb == Kind::Date)
            return Variant(x - y);
        return Variant(DateValue{checkedDateSerial(op == Op::Add ? x + y : x - y)});
    }
    // This relies on the order in which Kind lists its values, so a new kind has to go in at its
    // rank.
    Kind kind = std::max(ka, kb);
    // A float has 24 significant bits and cannot hold every 32-bit whole number, so this pair is
    // computed as Double.
    if (kind == Kind::Single && (ka == Kind::Long || kb == Kind::Long))
        kind = Kind::Double;
    switch (kind) {
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long: {
        // Two 32-bit operands cannot overflow in 64 bits, even when multiplied, so the true result
        // reaches integerResult().
        const std::int64_t x = a.toLong();
        const std::int64_t y = b.toLong();
        return integerResult(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y, kind);
    }
    case Kind::Currency: {
        // A product with a floating operand ranks as Double: every digit of
        // a rate times an amount survives, as the classic runtime kept them.
        if (op == Op::Mul && (ka == Kind::Single || ka == Kind::Double || kb == Kind::Single || kb == Kind::Double))
            return floatResult(a.toDouble() * b.toDouble(), Kind::Double);
        // Sums and differences are done on the scaled whole numbers and are exact. An operand of
        // another kind is first rounded to 4 decimals, so a Double 0.00004 added to money adds
        // nothing.
        const Currency x = a.toCurrency();
        const Currency y = b.toCurrency();
        std::int64_t r = 0;
        if (op == Op::Mul)
            return Variant(Currency::fromDouble(x.toDouble() * y.toDouble()));
        if (op == Op::Add ? __builtin_add_overflow(x.scaled, y.scaled, &r)
                          : __builtin_sub_overflow(x.scaled, y.scaled, &r))
            raise(err::Overflow);
        return Variant(Currency::fromScaled(r));
    }
    default: {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return floatResult(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y, kind);
    }
    }
}

// Operands of \ and Mod: whole numbers, Byte or Integer kept when both are.
Kind integerDivisionKind(const Variant& a, const Variant& b)
{
    // The operands are rounded to whole numbers before they are divided, so a fractional or text
    // kind does not carry over and is capped at Long.
    const Kind kind = std::max(kindOf(a), kindOf(b));
    return kind <= Kind::Integer ? kind : Kind::Long;
}

template <class T>
int threeWay(T x, T y)
{
    return x < y ? -1 : (y < x ? 1 : 0);
}

// A value compared with a number: text is read as a number (or a date
// beside a date); anything else raises 13.
double comparableNumber(const Variant& v, bool besideDate)
{
    if (v.isString()) {
        double d = 0;
        const QString& s = std::get<QString>(v.storage());
        // Beside a date the text is tried as a date first and as a number only if that fails.
        if (besideDate && detail::parseDateText(s, d))
            return d;
        if (detail::parseRegionalNumber(s, d))
            return d;
        raise(err::TypeMismatch);
    }
    return v.toDouble();
}

} // namespace

Currency Currency::fromDouble(double v)
{
    // Rounded on the number's 15-digit decimal form, so that 1.00005 is a tie.
    if (!(std::fabs(v) < 1e15))
        raise(err::Overflow);
    const detail::DecimalDigits d = detail::decimalDigits(std::fabs(v), 4, detail::Rounding::HalfEven);
    const std::uint64_t magnitude = d.integer.toULongLong() * std::uint64_t(Scale) + d.fraction.toULongLong();
    // The negative side reaches one step further than the positive one, as in any signed 64-bit
    // number. Subtracting from 0 while still unsigned lets that lowest value through without
    // signed overflow.
    if (magnitude > std::uint64_t(INT64_MAX) + (v < 0 ? 1 : 0))
        raise(err::Overflow);
    return Currency{v < 0 ? std::int64_t(0 - magnitude) : std::int64_t(magnitude)};
}

Variant Variant::null()
{
    Variant v;
    // Null is the nullptr alternative, while a default-made Variant holds monostate and is Empty.
    v.m_value = nullptr;
    return v;
}

Variant::Variant(bool v) : m_value(v) {}

Variant Variant::byte(std::uint8_t v)
{
    Variant r;
    r.m_value = v;
    return r;
}

Variant Variant::integer(std::int16_t v)
{
    Variant r;
    r.m_value = v;
    return r;
}

Variant::Variant(int v) : m_value(std::int32_t(v)) {}

Variant::Variant(std::int64_t v)
{
    // Beyond 32 bits the value is kept as a Double, which is exact for whole numbers up to 2^53
    // and may round above that.
    if (v >= INT32_MIN && v <= INT32_MAX)
        m_value = std::int32_t(v);
    else
        m_value = double(v);
}

Variant::Variant(float v) : m_value(v) {}
Variant::Variant(double v) : m_value(v) {}
Variant::Variant(Currency v) : m_value(v) {}
Variant::Variant(DateValue v) : m_value(v) {}
Variant::Variant(const QString& v) : m_value(v) {}
Variant::Variant(const char* v) : m_value(QString::fromUtf8(v)) {}

VarType Variant::type() const
{
    // The entries must stand in the order of the alternatives in Storage. The assertion below
    // compares only their number, so swapped entries would still compile.
    static constexpr VarType kTypes[] = {VarType::Empty,  VarType::Null,   VarType::Boolean,
                                         VarType::Byte,   VarType::Integer, VarType::Long,
                                         VarType::Single, VarType::Double, VarType::Currency,
                                         VarType::Date,   VarType::String};
    static_assert(std::size(kTypes) == std::variant_size_v<Storage>);
    return kTypes[m_value.index()];
}

bool Variant::isNumeric() const
{
    switch (type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

bool Variant::toBool() const
{
    switch (type()) {
    case VarType::Boolean: return std::get<bool>(m_value);
    case VarType::String: {
        const QString& s = std::get<QString>(m_value);
        bool b = false;
        // Text is tried as a Boolean word first, then as a number, where anything but 0 is true.
        if (detail::parseBoolText(s, b))
            return b;
        double d = 0;
        if (detail::parseRegionalNumber(s, d))
            return d != 0;
        raise(err::TypeMismatch);
    }
    case VarType::Currency: return std::get<Currency>(m_value).scaled != 0;
    default: return toDouble() != 0;
    }
}

std::uint8_t Variant::toByte() const
{
    // Rounding comes before the range check: 254.5 goes to the even 254 and passes, while 255.5
    // goes to 256 and raises. toInteger() and toLong() work in the same order.
    const double r = roundHalfEven(toDouble());
    if (!(r >= 0 && r <= 255))
        raise(err::Overflow);
    return std::uint8_t(r);
}

std::int16_t Variant::toInteger() const
{
    const double r = roundHalfEven(toDouble());
    if (!(r >= INT16_MIN && r <= INT16_MAX))
        raise(err::Overflow);
    return std::int16_t(r);
}

std::int32_t Variant::toLong() const
{
    switch (type()) {
    case VarType::Integer: return std::get<std::int16_t>(m_value);
    case VarType::Long: return std::get<std::int32_t>(m_value);
    default: break;
    }
    const double r = roundHalfEven(toDouble());
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        raise(err::Overflow);
    return std::int32_t(r);
}

float Variant::toSingle() const
{
    const double d = toDouble();
    if (std::fabs(d) > FLT_MAX)
        raise(err::Overflow);
    return float(d);
}

double Variant::toDouble() const
{
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0.0;
            else if constexpr (std::is_same_v<T, std::nullptr_t>)
                raise(err::InvalidUseOfNull);
            else if constexpr (std::is_same_v<T, bool>)
                return x ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, Currency>)
                return x.toDouble();
            else if constexpr (std::is_same_v<T, DateValue>)
                return x.serial;
            else if constexpr (std::is_same_v<T, QString>) {
                double d = 0;
                if (!detail::parseRegionalNumber(x, d))
                    raise(err::TypeMismatch);
                return d;
            } else
                return double(x);
        },
        m_value);
}

Currency Variant::toCurrency() const
{
    // Money is handed over as it is, since a trip through double could lose digits of a large
    // amount.
    if (type() == VarType::Currency)
        return std::get<Currency>(m_value);
    return Currency::fromDouble(toDouble());
}

DateValue Variant::toDate() const
{
    switch (type()) {
    case VarType::Date: return std::get<DateValue>(m_value);
    case VarType::String: {
        double serial = 0;
        if (!detail::parseDateText(std::get<QString>(m_value), serial))
            raise(err::TypeMismatch);
        return DateValue{serial};
    }
    default: return DateValue{checkedDateSerial(toDouble())};
    }
}

QString Variant::toString() const
{
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QString();
            else if constexpr (std::is_same_v<T, std::nullptr_t>)
                raise(err::InvalidUseOfNull);
            else if constexpr (std::is_same_v<T, bool>)
                return detail::boolText(x);
            else if constexpr (std::is_same_v<T, float>)
                return detail::numberText(x, 7, regionalFormat().decimalSeparator);
            else if constexpr (std::is_same_v<T, double>)
                return detail::numberText(x, 15, regionalFormat().decimalSeparator);
            else if constexpr (std::is_same_v<T, Currency>)
                return detail::currencyText(x, regionalFormat().decimalSeparator);
            else if constexpr (std::is_same_v<T, DateValue>)
                return detail::dateText(x);
            else if constexpr (std::is_same_v<T, QString>)
                return x;
            else
                return QString::number(x);
        },
        m_value);
}

Variant operator+(const Variant& a, const Variant& b)
{
    // Two texts are joined, and Empty beside text adds nothing; every other pair is arithmetic. So
    // "2" + "3" is "23", but "2" + 3 is the Double 5, and text + Null is Null.
    if (a.isString() && (b.isString() || b.isEmpty()))
        return Variant(std::get<QString>(a.storage()) + b.toString());
    if (a.isEmpty() && b.isString())
        return b;
    return arithmetic(Op::Add, a, b);
}

Variant operator-(const Variant& a, const Variant& b)
{
    return arithmetic(Op::Sub, a, b);
}

Variant operator*(const Variant& a, const Variant& b)
{
    return arithmetic(Op::Mul, a, b);
}

Variant operator/(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const double x = a.toDouble();
    const double y = b.toDouble();
    // Checked before the division, because 0 / 0 raises a different error from any other number
    // divided by 0.
    if (y == 0)
        raise(x == 0 ? err::Overflow : err::DivisionByZero);
    // Double, unless a Single meets nothing wider than Integer.
    const Kind kind = std::max(kindOf(a), kindOf(b));
    // The maximum already rules out Double, Currency, Date and text; Long has to be asked for
    // separately because it ranks below Single. Whole numbers divide to a Double: 7 / 2 is 3.5.
    const bool single = kind == Kind::Single && kindOf(a) != Kind::Long && kindOf(b) != Kind::Long;
    return floatResult(x / y, single ? Kind::Single : Kind::Double);
}

Variant Variant::operator-() const
{
    switch (type()) {
    case VarType::Null: return *this;
    case VarType::Single: return Variant(-std::get<float>(m_value));
    case VarType::Double: return Variant(-std::get<double>(m_value));
    case VarType::String: return Variant(-toDouble());
    case VarType::Date: return Variant(DateValue{checkedDateSerial(-std::get<DateValue>(m_value).serial)});
    case VarType::Currency: {
        const std::int64_t s = std::get<Currency>(m_value).scaled;
        // The lowest 64-bit value has no positive counterpart, and negating it would overflow.
        if (s == std::numeric_limits<std::int64_t>::min())
            raise(err::Overflow);
        return Variant(Currency::fromScaled(-s));
    }
    // Starting at Integer means a Byte 5 becomes Integer -5. Integer -32768 widens to Long 32768,
    // the lowest Long widens to a Double, and true becomes 1.
    default: return integerResult(-std::int64_t(toLong()), Kind::Integer);
    }
}

Variant Variant::concat(const Variant& a, const Variant& b)
{
    // Only two Nulls give Null; a single one counts as empty text.
    if (a.isNull() && b.isNull())
        return null();
    return Variant((a.isNull() ? QString() : a.toString()) + (b.isNull() ? QString() : b.toString()));
}

Variant Variant::intDiv(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return null();
    const std::int64_t x = a.toLong();
    const std::int64_t y = b.toLong();
    if (y == 0)
        raise(err::DivisionByZero);
    return integerResult(x / y, integerDivisionKind(a, b));
}

Variant Variant::mod(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return null();
    const std::int64_t x = a.toLong();
    const std::int64_t y = b.toLong();
    if (y == 0)
        raise(err::DivisionByZero);
    // The remainder takes the sign of the left operand: -7 Mod 3 is -1.
    return integerResult(x % y, integerDivisionKind(a, b));
}

int Variant::compare(const Variant& other) const
{
    if (isNull() || other.isNull())
        raise(err::InvalidUseOfNull);
    // Empty acts as "" beside text or another Empty, and as 0 beside anything else, so it equals
    // both "" and 0. Two texts compare as text, which puts "10" before "9", while "10" beside the
    // number 9 compares as a number and is greater.
    const bool textA = isString() || isEmpty();
    const bool textB = other.isString() || other.isEmpty();
    if (textA && textB)
        return threeWay(toString().compare(other.toString(), Qt::CaseSensitive), 0);
    if (type() == VarType::Currency && other.type() == VarType::Currency)
        return threeWay(std::get<Currency>(m_value).scaled, std::get<Currency>(other.m_value).scaled);
    const bool dates = isDate() || other.isDate();
    return threeWay(comparableNumber(*this, dates), comparableNumber(other, dates));
}

bool operator==(const Variant& a, const Variant& b)
{
    return a.compare(b) == 0;
}

Variant compareValues(const Variant& a, Comparison op, const Variant& b)
{
    if (a.isNull() || b.isNull())
        return Variant::null();
    const int c = a.compare(b);
    switch (op) {
    case Comparison::Equal: return c == 0;
    case Comparison::NotEqual: return c != 0;
    case Comparison::Less: return c < 0;
    case Comparison::LessOrEqual: return c <= 0;
    case Comparison::Greater: return c > 0;
    case Comparison::GreaterOrEqual: return c >= 0;
    }
    return Variant::null();
}

bool isTrue(const Variant& condition)
{
    // Null is tested first because toBool() would raise on it.
    return !condition.isNull() && condition.toBool();
}

bool Variant::sameAs(const Variant& other) const
{
    // The type has to match as well: Integer 1 and Long 1 are equal under == but not the same
    // here.
    return m_value == other.m_value;
}

QString debugText(const Variant& v)
{
    static const char* const kNames[] = {"Empty", "Null",     "Boolean", "Byte",   "Integer", "Long",
                                         "Single", "Double", "Currency", "Date", "String"};
    const QString name = QString::fromLatin1(kNames[v.storage().index()]);
    // Null must leave before toString(), which raises on it.
    if (v.isEmpty() || v.isNull())
        return name;
    if (v.isString())
        return QStringLiteral("%1(\"%2\")").arg(name, v.toString());
    // Passing both texts in one arg() call fills both places in a single pass, so a "%1" inside a
    // value is not replaced.
    return QStringLiteral("%1(%2)").arg(name, v.toString());
}

} // namespace fq

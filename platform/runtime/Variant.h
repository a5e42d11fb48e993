#pragma once

#include <QString>
#include <QMetaType>
#include <compare>
#include <concepts>
#include <cstdint>
#include <variant>

namespace fq {

// Type codes as the classic VarType function reports them.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,   // 16-bit
    Long = 3,      // 32-bit
    Single = 4,
    Double = 5,
    Currency = 6,  // 64-bit fixed point, 4 decimals
    Date = 7,      // days since 30 Dec 1899, time as fraction
    String = 8,
    Boolean = 11,  // true is -1
    Byte = 17,
};

// Exact money: the value times 10,000 in 64 bits.
struct Currency {
    std::int64_t scaled = 0;

    static constexpr std::int64_t Scale = 10000;
    static Currency fromScaled(std::int64_t s) { return Currency{s}; }
    // Rounds half to even to 4 decimals; raises error 6 when out of range.
    static Currency fromDouble(double v);
    double toDouble() const { return double(scaled) / double(Scale); }

    friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
    friend auto operator<=>(Currency a, Currency b) { return a.scaled <=> b.scaled; }
};

// A point in time as the classic runtime keeps it.
struct DateValue {
    double serial = 0.0;
    friend bool operator==(DateValue a, DateValue b) { return a.serial == b.serial; }
};

// The value type of the classic desktop runtime. Every conversion follows the
// classic rules (see Conversions.h); using Null where a value is needed raises
// error 94, a value out of range raises 6, a value of the wrong kind 13.
class Variant {
public:
    Variant() = default;                     // Empty
    static Variant null();                   // Null
    Variant(bool v);                         // Boolean
    static Variant byte(std::uint8_t v);
    static Variant integer(std::int16_t v);
    Variant(int v);                          // Long (32-bit); the common case for literals
    Variant(std::int64_t v);                 // Long when it fits, otherwise Double
    // Any other whole-number type (qint64, sqlite3_int64, unsigned, size_t...)
    // as std::int64_t, so that none of them is ambiguous.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, int> && !std::same_as<T, std::int64_t>)
    Variant(T v)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (v > T(INT64_MAX)) {
                m_value = double(v);
                return;
            }
        }
        *this = Variant(std::int64_t(v));
    }
    Variant(float v);                        // Single
    Variant(double v);                       // Double
    Variant(Currency v);
    Variant(DateValue v);
    static Variant date(double serial) { return Variant(DateValue{serial}); }
    Variant(const QString& v);
    Variant(const char* v);                  // UTF-8 text

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isNumeric() const;                  // a number type (Boolean, Byte ... Currency), not text
    bool isString() const { return type() == VarType::String; }
    bool isDate() const { return type() == VarType::Date; }

    // Coercions; each raises the classic error where the classic runtime did.
    bool toBool() const;                     // CBool
    std::uint8_t toByte() const;             // CByte
    std::int16_t toInteger() const;          // CInt: round half to even, 6 on overflow
    std::int32_t toLong() const;             // CLng: round half to even, 6 on overflow
    float toSingle() const;                  // CSng
    double toDouble() const;                 // CDbl
    Currency toCurrency() const;             // CCur: 4 decimals half to even
    DateValue toDate() const;                // CDate
    QString toString() const;                // CStr in the program's regional format; Empty is ""

    // The stored value without conversion (for engines that map types).
    using Storage = std::variant<std::monostate, std::nullptr_t, bool, std::uint8_t, std::int16_t,
                                 std::int32_t, float, double, Currency, DateValue, QString>;
    const Storage& storage() const { return m_value; }

    // Classic operators: Null propagates; + on two strings concatenates;
    // & always concatenates (Null as "").
    friend Variant operator+(const Variant& a, const Variant& b);
    friend Variant operator-(const Variant& a, const Variant& b);
    friend Variant operator*(const Variant& a, const Variant& b);
    friend Variant operator/(const Variant& a, const Variant& b);
    Variant operator-() const;
    static Variant concat(const Variant& a, const Variant& b);   // the & operator
    static Variant intDiv(const Variant& a, const Variant& b);   // the \ operator
    static Variant mod(const Variant& a, const Variant& b);      // Mod

    // Comparison as the classic '=' and '<' with text compared binary.
    // Comparing with Null raises 94 here; use isNull() first where Null may occur.
    int compare(const Variant& other) const;
    friend bool operator==(const Variant& a, const Variant& b);
    friend bool operator!=(const Variant& a, const Variant& b) { return !(a == b); }
    friend bool operator<(const Variant& a, const Variant& b) { return a.compare(b) < 0; }
    friend bool operator>(const Variant& a, const Variant& b) { return a.compare(b) > 0; }
    friend bool operator<=(const Variant& a, const Variant& b) { return a.compare(b) <= 0; }
    friend bool operator>=(const Variant& a, const Variant& b) { return a.compare(b) >= 0; }

    // Exact identity of type and value, Null equal to Null (for tests and caches).
    bool sameAs(const Variant& other) const;

private:
    Storage m_value;
};

// The classic comparison operators as values: Null when either side is Null,
// otherwise a Boolean. Conditions read the result with isTrue().
enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
Variant compareValues(const Variant& a, Comparison op, const Variant& b);
// The classic If on a value: Null and Empty are false, anything else as CBool.
bool isTrue(const Variant& condition);

// Readable form for test failure messages.
QString debugText(const Variant& v);

} // namespace fq

Q_DECLARE_METATYPE(fq::Variant)

/*
 * Fixes the type rules of Variant as well as its values: which type a C++ value becomes, how
 * operators widen or convert their operands, and when Null is passed on or raises. Results are
 * mostly checked with sameAs, which compares type and value, because the comparison operators
 * convert first and would hide a wrong type. Expected values are built through the same implicit
 * constructors that the first test covers, so a failure there can surface in the later tables too.
 * Texts with decimals or dates are read and written in the German format.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"

namespace fq {
namespace {

using test::errorNumberOf;

TEST(RuntimeVariantTest, ConstructorsGiveClassicTypes)
{
    // Whole numbers become Long when they fit, whatever their C++ width, and Double when they
    // don't: 5 as a 64-bit value is Long, 1 shifted by 40 is Double. Even a short becomes Long;
    // Integer and Byte come from their named factories. A string literal must end up as String,
    // although C++ would also convert its pointer to bool.
    const std::pair<Variant, VarType> cases[] = {
        {Variant(), VarType::Empty},
        {Variant::null(), VarType::Null},
        {true, VarType::Boolean},
        {Variant::byte(1), VarType::Byte},
        {Variant::integer(1), VarType::Integer},
        {1, VarType::Long},
        {std::int64_t(5), VarType::Long},
        {std::int64_t(1) << 40, VarType::Double},
        {qint64(7), VarType::Long},
        {7u, VarType::Long},
        {std::size_t(1) << 63, VarType::Double},
        {short(3), VarType::Long},
        {1.5f, VarType::Single},
        {1.5, VarType::Double},
        {Currency::fromScaled(1), VarType::Currency},
        {DateValue{1}, VarType::Date},
        {Variant::date(1), VarType::Date},
        {"ä", VarType::String},
        {QStringLiteral("x"), VarType::String},
    };
    for (const auto& [v, type] : cases)
        EXPECT_EQ(v.type(), type) << debugText(v).toStdString();
    EXPECT_EQ(Variant("ä").toString(), QStringLiteral("ä"));
    EXPECT_TRUE(Variant(true).isNumeric());
    EXPECT_FALSE(Variant(DateValue{1}).isNumeric());
    EXPECT_FALSE(Variant("1").isNumeric());
    // True counts as -1, not 1, and this value runs through the arithmetic and comparison tests
    // below.
    EXPECT_DOUBLE_EQ(Variant(true).toDouble(), -1);
}

TEST(RuntimeVariantTest, NullPropagatesThroughArithmetic)
{
    const Variant null = Variant::null();
    const Variant one(1);
    // Null on either side makes the result Null, even for "+" with a text. Concatenation gives
    // Null only when both sides are.
    for (const Variant& r : {null + one, one + null, null - one, one * null, null / one, -null,
                             Variant::intDiv(null, one), Variant::mod(one, null), null + Variant("a"),
                             Variant::concat(null, null)})
        EXPECT_TRUE(r.isNull()) << debugText(r).toStdString();
    // Beside a value, Null joins as an empty text, and the result is a String: 1.5 becomes "1,5"
    // with the regional decimal sign.
    EXPECT_TRUE(Variant::concat(null, Variant("a")).sameAs(Variant("a")));
    EXPECT_TRUE(Variant::concat(Variant(1.5), null).sameAs(Variant("1,5")));
}

TEST(RuntimeVariantTest, NullWhereAValueIsNeededRaises94)
{
    const Variant null = Variant::null();
    EXPECT_EQ(errorNumberOf([&] { null.toInteger(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toString(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toDate(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toBool(); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { null.toCurrency(); }), err::InvalidUseOfNull);
    // The comparison operators raise on Null; compareValues is the way to compare that hands Null
    // on instead.
    EXPECT_EQ(errorNumberOf([&] { (void)(null == Variant(1)); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([&] { (void)(Variant("a") < null); }), err::InvalidUseOfNull);
}

// One row of the arithmetic table. The result is computed while the table is built, so an
// operation that raises ends the test before any row is checked.
struct ArithmeticCase {
    const char* what;
    Variant result;
    Variant expected;
};

TEST(RuntimeVariantTest, ArithmeticResultTypes)
{
    // The largest Integer, so adding 1 has to leave the type: 32768 comes back as Long.
    const Variant i = Variant::integer(32767);
    // The C++ type of an expected value matters: 32768 means Long, 2.5 Double, 2.5f Single.
    // Currency counts ten-thousandths, so 12345 is 1.2345; its square, 1.52399025, is rounded to
    // 1.5240, scaled 15240. Adding 0.12346 to 1 gives 1.12346, rounded to 1.1235, whereas
    // multiplying by a Double leaves Currency to keep the digits. Integer division and Mod round
    // their operands first: 7.5 becomes 8, and 8 by 2 is 4; 5.5 becomes 6, which leaves 0. The
    // quotient is then cut toward zero, so -7 by 2 gives -3.
    const ArithmeticCase cases[] = {
        {"Integer overflow widens to Long", i + Variant::integer(1), 32768},
        {"Integer stays Integer", Variant::integer(2) * Variant::integer(3), Variant::integer(6)},
        {"Long overflow widens to Double", Variant(2147483647) + Variant(1), 2147483648.0},
        {"Byte stays Byte", Variant::byte(200) + Variant::byte(55), Variant::byte(255)},
        {"Byte overflow widens to Integer", Variant::byte(200) + Variant::byte(100), Variant::integer(300)},
        {"two texts concatenate", Variant("1") + Variant("2"), "12"},
        {"text and number add", Variant("1,5") + Variant(2), 3.5},
        {"text minus text subtracts", Variant("5") - Variant("3"), 2.0},
        {"Single and Long give Double", Variant(1.5f) + Variant(1), 2.5},
        {"Single and Integer stay Single", Variant(1.5f) + Variant::integer(1), 2.5f},
        {"Booleans add as Integer", Variant(true) + Variant(true), Variant::integer(-2)},
        {"Empty plus Empty is Integer 0", Variant() + Variant(), Variant::integer(0)},
        {"Empty plus text is the text", Variant() + Variant("a"), "a"},
        {"Currency adds exactly", Variant(Currency::fromScaled(1)) + Variant(Currency::fromScaled(2)),
         Currency::fromScaled(3)},
        {"Currency times Long is Currency", Variant(Currency::fromScaled(15000)) * Variant(3),
         Currency::fromScaled(45000)},
        {"Currency times Double keeps every digit", Variant(Currency::fromScaled(10000000)) * Variant(0.12345),
         123.45},
        {"Double times Currency keeps every digit", Variant(0.123456) * Variant(Currency::fromScaled(12345)),
         1.2345 * 0.123456},
        {"Currency times Single is Double", Variant(Currency::fromScaled(20000)) * Variant(0.5f), 1.0},
        {"Currency times Currency is Currency", Variant(Currency::fromScaled(12345)) * Variant(Currency::fromScaled(12345)),
         Currency::fromScaled(15240)},
        {"Currency plus Double stays Currency", Variant(Currency::fromScaled(10000)) + Variant(0.12346),
         Currency::fromScaled(11235)},
        {"Date plus days is a Date", Variant(DateSerial(2015, 12, 31)) + Variant(1), DateSerial(2016, 1, 1)},
        {"Date minus days is a Date", Variant(DateSerial(2016, 3, 1)) - Variant(1), DateSerial(2016, 2, 29)},
        {"Date minus Date is Double", Variant(DateSerial(2016, 3, 1)) - Variant(DateSerial(2016, 2, 1)), 29.0},
        {"division of Integers is Double", Variant::integer(1) / Variant::integer(4), 0.25},
        {"division of Singles is Single", Variant(7.0f) / Variant::integer(2), 3.5f},
        {"division of Longs is Double", Variant(7) / Variant(2), 3.5},
        {"\\ rounds its operands", Variant::intDiv(Variant(7.5), Variant(2)), 4},
        {"\\ truncates the quotient", Variant::intDiv(Variant(-7), Variant(2)), -3},
        {"\\ over Integers is Integer", Variant::intDiv(Variant::integer(7), Variant::integer(2)),
         Variant::integer(3)},
        {"Mod takes the sign of the dividend", Variant::mod(Variant(-7), Variant(3)), -1},
        {"Mod rounds its operands", Variant::mod(Variant(5.5), Variant(2)), 0},
        {"negating Integer -32768 widens", -Variant::integer(-32768), 32768},
        {"negating text gives Double", -Variant("2,5"), -2.5},
        {"negating Boolean gives Integer", -Variant(true), Variant::integer(1)},
        {"& concatenates numbers as text", Variant::concat(Variant(1), Variant(2.5)), "12,5"},
    };
    // With == an Integer 3 would pass for a Double 3.0; sameAs rejects it.
    for (const auto& c : cases)
        EXPECT_TRUE(c.result.sameAs(c.expected))
            << c.what << ": " << debugText(c.result).toStdString() << " != " << debugText(c.expected).toStdString();
}

TEST(RuntimeVariantTest, ArithmeticErrors)
{
    EXPECT_EQ(errorNumberOf([] { Variant(1) / Variant(0); }), err::DivisionByZero);
    // Zero divided by zero is an overflow, while any other number over zero, as above, is a
    // division by zero.
    EXPECT_EQ(errorNumberOf([] { Variant(0) / Variant(0.0); }), err::Overflow);
    // The divisor is rounded before the check, so 0.4 turns into 0.
    EXPECT_EQ(errorNumberOf([] { Variant::intDiv(Variant(1), Variant(0.4)); }), err::DivisionByZero);
    // Empty counts as 0 in arithmetic, here as the divisor.
    EXPECT_EQ(errorNumberOf([] { Variant::mod(Variant(1), Variant()); }), err::DivisionByZero);
    EXPECT_EQ(errorNumberOf([] { Variant("abc") + Variant(1); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { Variant(1e308) * Variant(10); }), err::Overflow);
    // The last day a date can hold. The sum stays a Date and raises rather than widening to
    // Double.
    EXPECT_EQ(errorNumberOf([] { Variant(DateSerial(9999, 12, 31)) + Variant(1); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] {
                  // Currency has no wider type to move to: going past the 64-bit limit raises,
                  // where a Long would become Double.
                  Variant(Currency::fromScaled(INT64_MAX)) + Variant(Currency::fromScaled(1));
              }),
              err::Overflow);
}

TEST(RuntimeVariantTest, Comparison)
{
    EXPECT_TRUE(Variant(2) < Variant(10));
    // Two texts are never read as numbers: "2" follows "10" because the character "2" follows "1".
    EXPECT_TRUE(Variant("2") > Variant("10"));           // texts compare binary
    EXPECT_TRUE(Variant("a") > Variant("B"));
    EXPECT_TRUE(Variant("10") == Variant(10));           // text beside a number is read as one
    EXPECT_TRUE(Variant("1,5") == Variant(1.5));
    // Empty takes on the kind of its neighbour, so it equals both 0 and the empty text.
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant::integer(3) == Variant(3.0));
    EXPECT_TRUE(Variant(Currency::fromScaled(10000)) == Variant(1));
    // Beside a Date, the text is read as one, day first.
    EXPECT_TRUE(Variant(DateSerial(2015, 3, 17)) == Variant("17.03.2015"));
    EXPECT_TRUE(Variant(DateSerial(2015, 3, 17)) < Variant(DateSerial(2015, 3, 18)));
    EXPECT_TRUE(Variant("abc") != Variant("ABC"));
    EXPECT_EQ(Variant(1).compare(Variant(1)), 0);
    // A text that can't be read as a number raises beside one; it does not merely compare unequal.
    EXPECT_EQ(errorNumberOf([] { (void)(Variant("x") == Variant(1)); }), err::TypeMismatch);
}

TEST(RuntimeVariantTest, ComparisonValuesCarryNull)
{
    const Variant null = Variant::null();
    EXPECT_TRUE(compareValues(null, Comparison::Equal, Variant(1)).isNull());
    EXPECT_TRUE(compareValues(Variant(1), Comparison::Less, null).isNull());
    // "Not equal" to Null is Null too, and isTrue takes Null as false. A condition on Null
    // therefore fails for both Equal and NotEqual.
    EXPECT_FALSE(isTrue(compareValues(null, Comparison::NotEqual, Variant(1))));
    // With no Null involved, the result is a Boolean Variant, which sameAs tells apart from a
    // plain -1.
    EXPECT_TRUE(compareValues(Variant(1), Comparison::Less, Variant(2)).sameAs(Variant(true)));
    EXPECT_TRUE(compareValues(Variant(2), Comparison::LessOrEqual, Variant(2)).sameAs(Variant(true)));
    EXPECT_TRUE(compareValues(Variant(2), Comparison::Greater, Variant(2)).sameAs(Variant(false)));
    EXPECT_TRUE(compareValues(Variant("b"), Comparison::GreaterOrEqual, Variant("a")).sameAs(Variant(true)));
    EXPECT_TRUE(compareValues(Variant("a"), Comparison::NotEqual, Variant("a")).sameAs(Variant(false)));
    EXPECT_FALSE(isTrue(Variant()));
    EXPECT_TRUE(isTrue(Variant(-1)));
    // The German word for true is read as a Boolean.
    EXPECT_TRUE(isTrue(Variant("Wahr")));
    EXPECT_FALSE(isTrue(Variant(0.0)));
}

TEST(RuntimeVariantTest, SameAsComparesTypeAndValue)
{
    // Equal under ==, yet different here, since one is Long and the other Double.
    EXPECT_FALSE(Variant(1).sameAs(Variant(1.0)));
    EXPECT_FALSE(Variant().sameAs(Variant::null()));
    EXPECT_TRUE(Variant::null().sameAs(Variant::null()));
    EXPECT_TRUE(Variant("a").sameAs(Variant(QStringLiteral("a"))));
    EXPECT_EQ(debugText(Variant::null()), QStringLiteral("Null"));
    EXPECT_EQ(debugText(Variant("a")), QStringLiteral("String(\"a\")"));
    // The debug text names the type and writes the number with the regional comma, so failure
    // messages show "1,5" for 1.5.
    EXPECT_EQ(debugText(Variant(1.5)), QStringLiteral("Double(1,5)"));
}

TEST(RuntimeVariantTest, FitsQVariant)
{
    // The trip through QVariant must bring back the same type and value, not a converted number.
    const QVariant q = QVariant::fromValue(Variant(2.5));
    EXPECT_TRUE(q.value<Variant>().sameAs(Variant(2.5)));
}

} // namespace
} // namespace fq

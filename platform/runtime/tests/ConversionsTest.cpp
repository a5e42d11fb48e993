/*
 * Pins down how the runtime turns values into numbers, currency, text, booleans and dates, in a
 * region that writes a decimal comma and groups thousands with points. Most tests walk a table of
 * inputs and expected results and print the input when a row fails. Conversions that must fail run
 * in a lambda handed to errorNumberOf, whose result is compared with a constant from err. The
 * regional format is process state, so most expected texts hold only while that comma format is in
 * force.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"

#include <cmath>

namespace fq {
namespace {

using test::errorNumberOf;

// One row serves both CInt and CLng, so its rounded value has to fit the 16-bit range of CInt.
struct RoundCase {
    Variant in;
    int expected;
};

TEST(RuntimeConversionTest, CIntAndCLngRoundHalfToEven)
{
    // Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3.
    // Text is read by region first and then rounded the same way, so "13,5" gives 14. The scaled
    // currency 25000 is 2.5 and also gives 2.
    const RoundCase cases[] = {
        {0.5, 0},         {1.5, 2},        {2.5, 2},        {3.5, 4},       {-0.5, 0},
        {-1.5, -2},       {-2.5, -2},      {2.4999, 2},     {2.5001, 3},    {-2.6, -3},
        {32767.4, 32767}, {-32768.5, -32768}, {"12,5", 12}, {"13,5", 14},   {" -7 ", -7},
        {true, -1},       {Variant(), 0},  {Currency::fromScaled(25000), 2}, {Variant(float(6.5f)), 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CInt(c.in), c.expected) << debugText(c.in).toStdString();
        EXPECT_EQ(CLng(c.in), c.expected) << debugText(c.in).toStdString();
    }
}

TEST(RuntimeConversionTest, IntegerOverflowBoundsRaise6)
{
    EXPECT_EQ(CInt(Variant(32767)), 32767);
    EXPECT_EQ(CInt(Variant(-32768)), -32768);
    // The range is checked after rounding: 32767.5 is a tie that goes to the even 32768 and
    // overflows, while 32767.4 in the table above still fits. Likewise -32768.51 rounds to -32769,
    // but -32768.5 ties to -32768 and passes.
    for (const Variant& v : {Variant(32767.5), Variant(32768), Variant(-32768.51), Variant(-32769),
                             Variant("40000"), Variant(1e300)})
        EXPECT_EQ(errorNumberOf([&] { CInt(v); }), err::Overflow) << debugText(v).toStdString();

    EXPECT_EQ(CLng(Variant(2147483647.0)), 2147483647);
    EXPECT_EQ(CLng(Variant(-2147483648.5)), INT32_MIN);   // half to even stays in range
    for (const Variant& v : {Variant(2147483647.5), Variant(-2147483649.0), Variant(std::int64_t(1) << 40)})
        EXPECT_EQ(errorNumberOf([&] { CLng(v); }), err::Overflow) << debugText(v).toStdString();

    EXPECT_EQ(CByte(Variant(255.4)), 255);
    EXPECT_EQ(errorNumberOf([] { CByte(Variant(-1)); }), err::Overflow);
    // The tie between 255 and 256 goes to the even 256, one past the largest byte.
    EXPECT_EQ(errorNumberOf([] { CByte(Variant(255.5)); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CSng(Variant(1e300)); }), err::Overflow);
}

TEST(RuntimeConversionTest, TextToNumberUsesRegionalFormat)
{
    // Points are dropped on reading wherever they stand before the comma, so "12.5" is 125.
    // Hexadecimal text of four digits is read as a signed 16-bit number, which makes "&HFFFF" -1.
    const std::pair<const char*, double> cases[] = {
        {"1.234,5", 1234.5}, {"12,5", 12.5},   {" -3 ", -3},     {"+4", 4},   {"1,5E3", 1500},
        {"2e-2", 0.02},      {"&H10", 16},     {"&HFFFF", -1},   {",5", 0.5}, {"1.000.000", 1e6},
        {"12.5", 125},   // the point groups thousands here
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(CDbl(Variant(text)), expected) << text;
        EXPECT_TRUE(IsNumeric(Variant(text))) << text;
    }
    // Empty or blank text is a mismatch, although an empty Variant converts to 0. In "1,5.3" the
    // point comes after the comma, where no thousands can be grouped.
    for (const char* bad : {"", "   ", "abc", "1,2,3", "12a", "1e", "--1", "1,5.3", "&H", "&HG"}) {
        EXPECT_EQ(errorNumberOf([&] { CDbl(Variant(bad)); }), err::TypeMismatch) << bad;
        EXPECT_FALSE(IsNumeric(Variant(bad))) << bad;
    }
    EXPECT_EQ(errorNumberOf([] { CDbl(Variant::null()); }), err::InvalidUseOfNull);
    // Well-formed text whose value is too large for a double reports Overflow, not TypeMismatch.
    EXPECT_EQ(errorNumberOf([] { CDbl(Variant("1e999")); }), err::Overflow);
}

// A typed number takes a thousands point only between the whole part's groups of three: a point anywhere else
// would make "2.5" the 25 the conversion above reads.
TEST(RuntimeConversionTest, ATypedNumberHasItsSeparatorsWhereTheFormatWritesThem)
{
    // Points may be left out altogether, as in "1234,5", but once one is used the groups must be
    // complete: "12.345.678" passes and "1234.567" below does not.
    const std::pair<const char*, double> numbers[] = {
        {"1.234,5", 1234.5}, {"1234,5", 1234.5},      {"2,5", 2.5},     {" -1.234 ", -1234}, {"+999.999,99", 999999.99},
        {"12.345.678", 12345678}, {"1.000", 1000},    {",5", 0.5},      {"0", 0},            {"1,5E3", 1500},
        {"&H10", 16},
    };
    for (const auto& [text, expected] : numbers) {
        double value = -1;
        EXPECT_TRUE(readTypedNumber(QString::fromUtf8(text), value)) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
    for (const char* misread : {"2.5", "1.23", "12.5,3", "1234.567", "1.2345", "1..234", ".5", "1.", "-.5", "1.234.5",
                                "12.34.567", "1,5.3", "abc", "", "1e"}) {
        // The start value of -1 shows that a refused text leaves the caller's variable untouched.
        double value = -1;
        EXPECT_FALSE(readTypedNumber(QString::fromUtf8(misread), value)) << misread;
        EXPECT_DOUBLE_EQ(value, -1) << misread;
    }
}

TEST(RuntimeConversionTest, IsNumericByType)
{
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_TRUE(IsNumeric(Variant(true)));
    EXPECT_TRUE(IsNumeric(Variant(Currency::fromScaled(1))));
    // Null answers False here instead of raising, and a date is not numeric although it holds a
    // serial number.
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_FALSE(IsNumeric(Variant(DateSerial(2015, 1, 1))));
}

TEST(RuntimeConversionTest, CCurRoundsHalfToEvenToFourDecimals)
{
    // The scaled field holds the amount times 10000. "1,00005" is 10000.5 units and ties to the
    // even 10000, "1,00015" is 10001.5 and ties to 10002.
    EXPECT_EQ(CCur(Variant("1,00005")).scaled, 10000);
    EXPECT_EQ(CCur(Variant("1,00015")).scaled, 10002);
    EXPECT_EQ(CCur(Variant("-1,00005")).scaled, -10000);
    EXPECT_EQ(CCur(Variant(1234.56789)).scaled, 12345679);
    // Times 10000 this amount stays just below the 64-bit limit of 9223372036854775807, while 1e15
    // would need 1e19. NaN has no scaled value and reports Overflow too.
    EXPECT_EQ(CCur(Variant(922337203685477.0)).scaled, 9223372036854770000);
    EXPECT_EQ(errorNumberOf([] { CCur(Variant(1e15)); }), err::Overflow);
    EXPECT_EQ(errorNumberOf([] { CCur(Variant(std::nan(""))); }), err::Overflow);
}

TEST(RuntimeConversionTest, CStrWritesRegionalFormat)
{
    // Doubles are written with at most 15 significant digits, which hides the binary error of 0.1
    // + 0.2, and a float is written from its own precision instead of showing the digits that
    // widening adds. A date without a time shows the day alone, and a serial with day 0 shows the
    // time alone, so serial 0 gives "00:00:00".
    const std::pair<Variant, const char*> cases[] = {
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {Variant(float(0.1f)), "0,1"},
        {Variant::integer(-5), "-5"},
        {Variant::byte(200), "200"},
        {Currency::fromScaled(125000), "12,5"},
        {Currency::fromScaled(-1), "-0,0001"},
        {Currency::fromScaled(30000), "3"},
        {true, "Wahr"},
        {false, "Falsch"},
        {Variant(), ""},
        {"text", "text"},
        {DateSerial(2015, 3, 17), "17.03.2015"},
        {test::dateTime(2015, 3, 17, 14, 5, 9), "17.03.2015 14:05:09"},
        {TimeSerial(8, 0, 0), "08:00:00"},
        {DateValue{0}, "00:00:00"},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(CStr(v), QString::fromUtf8(expected)) << debugText(v).toStdString();
    EXPECT_EQ(errorNumberOf([] { CStr(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(RuntimeConversionTest, StrWritesAPointAndALeadingBlank)
{
    // The blank holds the place of a minus sign. Text is read by region before it is written with
    // a point, so "1,5" becomes " 1.5".
    const std::pair<Variant, const char*> cases[] = {
        {12.5, " 12.5"},  {-3, "-3"},    {0, " 0"},    {"1,5", " 1.5"},
        {Variant(float(0.25f)), " 0.25"}, {Currency::fromScaled(-15000), "-1.5"},
        {Variant::integer(7), " 7"},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(Str(v), QString::fromLatin1(expected)) << debugText(v).toStdString();
    EXPECT_EQ(test::errorNumberOf([] { Str(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(RuntimeConversionTest, RegionalFormatLivesInTheProcess)
{
    RegionalFormat english;
    english.decimalSeparator = QLatin1Char('.');
    english.thousandsSeparator = QLatin1Char(',');
    english.shortDate = QStringLiteral("yyyy-MM-dd");
    // The conversions below take no format argument and pick up the change from the process. It
    // must not outlive this test, because the others expect the decimal comma.
    test::RegionalGuard guard(english);
    EXPECT_EQ(CStr(Variant(1234.5)), QStringLiteral("1234.5"));
    EXPECT_DOUBLE_EQ(CDbl(Variant("1,234.5")), 1234.5);
    // Comma and point in a mask are fixed symbols for grouping and decimals; the region decides
    // which characters are written for them.
    EXPECT_EQ(Format(Variant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(CStr(Variant(DateSerial(2015, 3, 17))), QStringLiteral("2015-03-17"));
    EXPECT_EQ(Format(Variant(DateSerial(2015, 3, 17)), QStringLiteral("Short Date")), QStringLiteral("2015-03-17"));
}

TEST(RuntimeConversionTest, CBoolReadsNumbersAndBooleanWords)
{
    // The words are accepted in German and English and in mixed case. Other text must read as a
    // number, of which only zero is False, so "1,5" is True and "ja" is a mismatch.
    const std::pair<Variant, bool> cases[] = {
        {"Wahr", true}, {"true", true}, {"FALSE", false}, {"Falsch", false}, {"0", false},
        {"1,5", true},  {0.0, false},   {-1, true},       {Variant(), false},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(CBool(v), expected) << debugText(v).toStdString();
    EXPECT_EQ(errorNumberOf([] { CBool(Variant("ja")); }), err::TypeMismatch);
    EXPECT_EQ(errorNumberOf([] { CBool(Variant::null()); }), err::InvalidUseOfNull);
}

TEST(RuntimeConversionTest, CDateReadsRegionalDates)
{
    // Missing parts are filled in: "3.2015" means the first of the month, and "12.5." takes the
    // current year, which is why its expected value asks the clock.
    const std::pair<const char*, DateValue> cases[] = {
        {"17.03.2015", DateSerial(2015, 3, 17)},
        {"17.3.15", DateSerial(2015, 3, 17)},
        {" 1.1.1999 ", DateSerial(1999, 1, 1)},
        {"17.03.2015 14:30", test::dateTime(2015, 3, 17, 14, 30)},
        {"17.03.2015 14:30:15", test::dateTime(2015, 3, 17, 14, 30, 15)},
        {"14:30:15", TimeSerial(14, 30, 15)},
        {"2:30 PM", TimeSerial(14, 30, 0)},
        {"2015-03-17", DateSerial(2015, 3, 17)},
        {"29.02.2016", DateSerial(2016, 2, 29)},
        {"3.2015", DateSerial(2015, 3, 1)},
        {"12.5.", DateSerial(QDate::currentDate().year(), 5, 12)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(CDate(Variant(text)), expected) << text;
        EXPECT_TRUE(IsDate(Variant(text))) << text;
    }
    // Text dates do not roll over as DateSerial does, so "31.02.2015" is refused. A plain number
    // written as text is no date either.
    for (const char* bad : {"", "abc", "31.02.2015", "29.02.2015", "17.13.2015", "25:00", "17.03.2015 x", "42", "1.234"}) {
        EXPECT_EQ(errorNumberOf([&] { CDate(Variant(bad)); }), err::TypeMismatch) << bad;
        EXPECT_FALSE(IsDate(Variant(bad))) << bad;
    }
    EXPECT_EQ(CDate(Variant(42000)).serial, 42000);
    // IsDate is narrower than CDate: the number 42000 converts as a serial but does not count as a
    // date.
    EXPECT_FALSE(IsDate(Variant(42000)));
    EXPECT_EQ(errorNumberOf([] { CDate(Variant(1e10)); }), err::Overflow);
}

TEST(RuntimeConversionTest, ValReadsTheLeadingNumber)
{
    // Val ignores the region: the point is the decimal sign and reading stops at a comma, so
    // "12,5abc" gives 12. Blanks, tabs and line breaks between digits are skipped, and an exponent
    // without digits is dropped, so "1e" gives 1. Four hexadecimal digits are signed, but
    // "&H10000" is 65536.
    const std::pair<const char*, double> cases[] = {
        {"  12,5abc", 12}, {"1.5e2", 150},  {"&H10", 16},   {"&hff", 255},  {"&HFFFF", -1},
        {"&H10000", 65536}, {"&O17", 15},   {"&17", 15},    {"1 2", 12},    {" 1 2 . 5", 12.5},
        {"", 0},           {"abc", 0},      {"-3.5", -3.5}, {" - 4", -4},   {".5", 0.5},
        {"1e", 1},         {"1d2", 100},    {"12.3.4", 12.3}, {"+7x", 7},   {"1E-2", 0.01},
        {"\t3\n4", 34},    {"--5", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(errorNumberOf([] { Val(QStringLiteral("1e400")); }), err::Overflow);
}

TEST(RuntimeConversionTest, RoundFixIntAndSign)
{
    // Ties go to the even digit at the requested place: 0.125 gives 0.12 and 0.135 gives 0.14.
    const std::tuple<double, int, double> rounds[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {1.23456, 3, 1.235}, {-1.5, 0, -2},
    };
    for (const auto& [v, decimals, expected] : rounds)
        EXPECT_DOUBLE_EQ(Round(v, decimals), expected) << v << " " << decimals;
    EXPECT_EQ(errorNumberOf([] { Round(1, -1); }), err::InvalidProcedureCall);
    // Fix cuts towards zero and Int goes down to the next whole number, so they differ only for
    // negative fractions.
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Int(-2.7), -3);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0), 0);
    EXPECT_EQ(Abs(-3.5), 3.5);
    // The whole part must fit 32 bits, and 3000000000 is above 2147483647.
    EXPECT_EQ(errorNumberOf([] { Fix(3e9); }), err::Overflow);
}

TEST(RuntimeConversionTest, NzReplacesNullAndEmpty)
{
    EXPECT_TRUE(Nz(Variant::null()).sameAs(Variant(0)));
    EXPECT_TRUE(Nz(Variant(), Variant("x")).sameAs(Variant("x")));
    EXPECT_TRUE(Nz(Variant(5), Variant("x")).sameAs(Variant(5)));
    // Empty text is a value of its own and is kept; only Null and an empty Variant are replaced.
    EXPECT_TRUE(Nz(Variant(""), Variant("x")).sameAs(Variant("")));
}

} // namespace
} // namespace fq

/*
 * Checks how Format turns a value and a mask into text, and how FormatRounded returns the number
 * that such a text shows. The tables go through expectFormats, grouped by number, named, date and
 * text masks. Masks use fixed symbols, while the results follow the region: decimal comma, points
 * between thousands and German names. The remaining tests cover Null and empty values,
 * FormatNumber and overflow through scaling.
 */
#include "RuntimeTestSupport.h"
#include "platform/runtime/ErrorTable.h"

#include <cmath>

namespace fq {
namespace {

// Mask and expected text are UTF-8 literals, since some hold characters such as the euro sign, and
// are converted only when compared.
struct FormatCase {
    Variant value;
    const char* mask;
    const char* expected;
};

// A failing row does not stop the rest. All rows fail at the same source position, so the message
// has to name the value and the mask.
void expectFormats(const std::vector<FormatCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << debugText(c.value).toStdString() << " with \"" << c.mask << "\"";
}

// A figure goes to a spreadsheet as the mask shows it: the sum 799.5599999999999 as 799.56, a percent and a
// thousands scale rounded at the places they show, a negative figure by its own section; masks that show no such
// places leave it as it is.
TEST(RuntimeFormatTest, FormatRoundedGivesTheNumberAsTheMaskShowsIt)
{
    // Takes the double directly below 799.56, the smallest error a sum can leave.
    const double summe = std::nextafter(799.56, 0.0);   // a sum's 799.5599999999999
    // The comparison is exact, so the result must be the very double the literal gives. 0.12345
    // shows as 12.3% and returns 0.123; 1234567 shows as 1235 thousands and returns 1235000.
    // -2.345 is rounded to the two places of the negative section, where the first section would
    // give -2.3.
    const struct {
        double v;
        const char* mask;
        double expected;
    } cases[] = {
        {summe, "#,##0.00", 799.56},
        {-summe, "#,##0.00", -799.56},
        {summe, "0", 800},
        {summe, "", 799.56},
        {1.005, "0.00", 1.01},
        {0.12345, "0.0%", 0.123},
        {1234567.0, "#,##0,", 1235000},
        {-2.345, "0.0;(0.00)", -2.35},
        {2.345, "0.0E+00", 2.345},
        {45292.25, "dd.mm.yyyy", 45292.25},
        {0, "0.00", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRounded(c.v, QString::fromUtf8(c.mask)), c.expected) << c.v << " with \"" << c.mask << "\"";
}

// Halves are rounded away from zero, unlike in CInt: 2.5 gives "3" and -2.5 gives "-3". Rounding
// works on the decimal digits, so 1.005 gives "1,01" although its binary value lies slightly below
// the half.
TEST(RuntimeFormatTest, NumberMasks)
{
    // A value that rounds to zero loses its minus sign, so -0.004 gives "0,00". A comma at the end
    // of the mask divides by 1000, which turns 1500 into "2". A negative section writes its own
    // sign, but an empty one falls back to the first section with a minus. The decimal comma stays
    // even when no digit follows, as in "1,", and text that is no number comes back unchanged.
    expectFormats({
        {1234.5, "###,##0.00", "1.234,50"},
        {0, "###,##0.00", "0,00"},
        {-1234.5, "###,##0.00", "-1.234,50"},
        {12345678.5, "###,##0.00", "12.345.678,50"},
        {999.999, "###,##0.00", "1.000,00"},
        {0.004, "###,##0.00", "0,00"},
        {-0.004, "###,##0.00", "0,00"},
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {1234.5, "####,##0.00", "1.234,50"},
        {123, "####,##0.00", "123,00"},
        {1234567, "###,##0", "1.234.567"},
        {999.5, "###,##0", "1.000"},
        {1234, "#,##0", "1.234"},
        {1234, "#,###,##0.00", "1.234,00"},
        {1234.5, "###,##0.0000", "1.234,5000"},
        {1234.5, "###,##0.0000  ", "1.234,5000  "},
        {1234567.5, "###,###,##0.0000", "1.234.567,5000"},
        {1234567, "###,###,##0  ", "1.234.567  "},
        {12345.678, "##,##0.00", "12.345,68"},
        {123456, "#####,##0", "123.456"},
        {-0.5, "###,##0", "-1"},
        {12.25, "##0.00", "12,25"},
        {12.3456, "##0.0000", "12,3456"},
        {0.5, "##0", "1"},
        {1.5, "##0", "2"},
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {-0.4, "##0", "0"},
        {1234, "##0", "1234"},
        {5, "0000", "0005"},
        {12345, "0000", "12345"},
        {20150317, "00000000", "20150317"},
        {7, "00", "07"},
        {0, "0", "0"},
        {3.7, "0", "4"},
        {1.005, "0.00", "1,01"},
        {2.675, "#0.00", "2,68"},
        {0.125, "#0.00", "0,13"},
        {3.14159, "0.0000", "3,1416"},
        {0.5, "#0.0", "0,5"},
        {1234.5, "###0.00", "1234,50"},
        {1234.5, "########0.00", "1234,50"},
        {0, "#0", "0"},
        {0, "####", ""},
        {1.5, "##0.##", "1,5"},
        {1, "##0.##", "1,"},
        {0.5, "#.##", ",5"},
        {0.25, "0.00%", "25,00%"},
        {1500, "#,##0,", "2"},
        {12345, "0.00E+00", "1,23E+04"},
        {0.00012, "0.0E-00", "1,2E-04"},
        {99999, "0.0E+0", "1,0E+5"},
        {5, "0 \"kg\"", "5 kg"},
        {5, "\\#0", "#5"},
        {1234.5, "####,##0.00 € ", "1.234,50 € "},
        {5, "0;(0)", "5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"keine\"", "keine"},
        {-5, "0;;\"keine\"", "-5"},
        {Currency::fromScaled(12345678), "###,##0.00", "1.234,57"},
        // A Currency formats from all its digits, beyond the 15 a Double holds.
        {Currency::fromScaled(1234567890123456), "#,##0.0000", "123.456.789.012,3456"},
        {Currency::fromScaled(-1234567890123456), "#,##0.000", "-123.456.789.012,346"},
        {Currency::fromScaled(9223372036854775807), "0.0000", "922337203685477,5807"},
        {Currency::fromScaled(1234567890123455), "0.000%", "12345678901234,550%"},
        {Currency::fromScaled(1234567890123456), "#,##0,", "123.456.789"},
        {Currency::fromScaled(5), "0.000", "0,001"},
        {Variant::integer(-12), "000", "-012"},
        {true, "0", "-1"},
        {Variant(0.1f), "0.0000000000", "0,1000000000"},
        {"1234,5", "###,##0.00", "1.234,50"},
        {"abc", "0.00", "abc"},
    });
}

TEST(RuntimeFormatTest, NamedFormats)
{
    // The names stand in place of a mask. "Fixed" and "Standard" differ only in grouping, and the
    // word pairs take zero as the second word and other numbers as the first.
    expectFormats({
        {1234.5, "Fixed", "1234,50"},
        {0.5, "Fixed", "0,50"},
        {1234.5, "Standard", "1.234,50"},
        {0.125, "Percent", "12,50%"},
        {1234.5, "General Number", "1234,5"},
        {12345, "Scientific", "1,23E+04"},
        {1234.5, "Currency", "€ 1.234,50"},
        {1, "Yes/No", "Ja"},
        {0, "True/False", "Falsch"},
        {-1, "On/Off", "Ein"},
        {DateSerial(2015, 3, 7), "Short Date", "07.03.2015"},
        {DateSerial(2015, 3, 7), "Long Date", "Samstag, 7. März 2015"},
        {DateSerial(2015, 3, 7), "Medium Date", "07. Mär 15"},
        {test::dateTime(2015, 3, 7, 14, 5, 9), "General Date", "07.03.2015 14:05:09"},
        {test::dateTime(2015, 3, 7, 14, 5, 9), "Long Time", "14:05:09"},
        {test::dateTime(2015, 3, 7, 14, 5, 9), "Short Time", "14:05"},
    });
}

TEST(RuntimeFormatTest, DateMasks)
{
    // The letter m means minutes after an hour and the month elsewhere, so one mask can use both;
    // n is always minutes. The slash is written as the region's date separator. Week 10 follows
    // from weeks that start on Sunday, with the three days from 1 to 3 January 2015 as week 1.
    const Variant d = test::dateTime(2015, 3, 7, 14, 5, 9);
    // Text is read as a date or as a serial number first, so "42000" gives 27.12.2014. "20150317"
    // is beyond the largest serial, 2958465, and stays as it is.
    expectFormats({
        {d, "dd.mm.yyyy", "07.03.2015"},
        {d, "DD.MM.YYYY", "07.03.2015"},
        {d, "dd/mm/yyyy", "07.03.2015"},
        {d, "d.m.yyyy", "7.3.2015"},
        {d, "dd.mm.yy", "07.03.15"},
        {d, "yyyymmdd", "20150307"},
        {d, "yyyy", "2015"},
        {d, "mmmm", "März"},
        {d, "mmm", "Mär"},
        {d, "dddd", "Samstag"},
        {d, "ddd", "Sa"},
        {d, "hh:mm", "14:05"},
        {d, "hh:mm:ss", "14:05:09"},
        {d, "hh:nn:ss", "14:05:09"},
        {d, "h:n:s", "14:5:9"},
        {d, "hh:mm AM/PM", "02:05 PM"},
        {d, "q", "1"},
        {d, "w", "7"},
        {d, "ww", "10"},
        {d, "y", "66"},
        {d, "dd.mm.yyyy \"um\" hh:mm", "07.03.2015 um 14:05"},
        {DateSerial(2015, 1, 31), "mmmm yyyy", "Jänner 2015"},
        {"17.03.2015", "yyyymmdd", "20150317"},
        {"keins", "dd.mm.yyyy", "keins"},
        {"42000", "dd.mm.yyyy", "27.12.2014"},
        {"20150317", "dd.mm.yyyy", "20150317"},
        {42000, "dd.mm.yyyy", "27.12.2014"},
        {DateValue{-1.25}, "dd.mm.yyyy hh:mm", "29.12.1899 06:00"},
    });
}

TEST(RuntimeFormatTest, TextMasks)
{
    // Each @ takes one character and pads with blanks on the left, or on the right after "!",
    // while & adds no blanks. Text longer than the mask is kept whole. Upper case maps character
    // by character, so ß stays.
    expectFormats({
        {"abc", ">", "ABC"},
        {"Straße", ">", "STRAßE"},
        {"ABC", "<", "abc"},
        {"ab", "@@@@", "  ab"},
        {"ab", "!@@@@", "ab  "},
        {"abcdef", "@@@", "abcdef"},
        {"1234", "@@-@@", "12-34"},
        {"ab", "&&&&", "ab"},
    });
}

TEST(RuntimeFormatTest, NullAndEmptyFormatAsEmptyText)
{
    // Null gives empty text here, where CStr raises InvalidUseOfNull.
    EXPECT_EQ(Format(Variant::null(), QStringLiteral("###,##0.00")), QString());
    EXPECT_EQ(Format(Variant(), QStringLiteral("dd.mm.yyyy")), QString());
    EXPECT_EQ(Format(Variant(1234.5)), QStringLiteral("1234,5"));
    EXPECT_EQ(Format(Variant(DateSerial(2015, 3, 7))), QStringLiteral("07.03.2015"));
}

TEST(RuntimeFormatTest, FormatNumber)
{
    EXPECT_EQ(FormatNumber(1234.567), QStringLiteral("1234,57"));
    EXPECT_EQ(FormatNumber(1234.567, 1, true), QStringLiteral("1.234,6"));
    // Halves go away from zero as in the masks, so 0.5 without decimals is "1".
    EXPECT_EQ(FormatNumber(0.5, 0), QStringLiteral("1"));
    EXPECT_EQ(FormatNumber(-0.25, 3), QStringLiteral("-0,250"));
}

// A mask whose percent signs scale the number past a double's range (found by the fuzzer, through a report
// expression: the exponent of an infinite number was taken as an int) overflows as the classic Format did.
TEST(RuntimeFormatTest, PercentSignsThatScalePastTheRangeOverflow)
{
    // Each percent sign multiplies by 100, so 200 of them scale by 1e400, beyond the double limit
    // of about 1.8e308.
    const QString mask = QString(200, QLatin1Char('%')) + QStringLiteral("0.0E-00");
    for (double v : {1.0, 45658.5, -3.25}) {
        try {
            // Format runs while the message is still being built, so when it throws no failure is
            // recorded. Only a normal return makes this line count.
            ADD_FAILURE() << v << ": " << Format(Variant(v), mask).toStdString();
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow) << v;
        }
    }
    // A single percent sign must keep working: 0.5 times 100 is 50.
    EXPECT_EQ(Format(Variant(0.5), QStringLiteral("0%")), QStringLiteral("50%"));
}

} // namespace
} // namespace fq

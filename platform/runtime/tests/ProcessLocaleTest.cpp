// Every conversion of the runtime follows the program's regional format, never
// the process locale: a German desktop's C library writes and reads "12,75"
// where the runtime's own building blocks expect "12.75".

#include "RuntimeTestSupport.h"

#include <clocale>
#include <string>

namespace fq {
namespace {

// Puts the whole process under the German locale for one test, as a German
// desktop session does at start, and restores the one before.
class GermanProcessLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the locale de_DE.UTF-8 is missing; scripts/install-deps.sh generates it";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(GermanProcessLocale, TextToNumberKeepsTheFraction)
{
    EXPECT_DOUBLE_EQ(CDbl(Variant(QStringLiteral("12,75"))), 12.75);
    EXPECT_DOUBLE_EQ(CDbl(Variant(QStringLiteral("1.234,56"))), 1234.56);
    EXPECT_EQ(CCur(Variant(QStringLiteral("0,0001"))).scaled, 1);
    EXPECT_DOUBLE_EQ(CDbl(Variant(QStringLiteral("1,5E3"))), 1500.0);
    EXPECT_TRUE(IsNumeric(Variant(QStringLiteral("18,50"))));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("12.75 kg")), 12.75);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("-.5e1")), -5.0);
    EXPECT_EQ(test::errorNumberOf([] { CDbl(Variant(QStringLiteral("1E400"))); }), 6);
    EXPECT_DOUBLE_EQ(CDbl(Variant(QStringLiteral("1E-400"))), 0.0);
}

TEST_F(GermanProcessLocale, NumberToTextWritesTheRegionalSignOnce)
{
    EXPECT_EQ(CStr(Variant(12.75)), QStringLiteral("12,75"));
    EXPECT_EQ(CStr(Variant(1.5e20)), QStringLiteral("1,5E+20"));
    EXPECT_EQ(CStr(Variant(float(0.1f))), QStringLiteral("0,1"));
    EXPECT_EQ(Str(Variant(-2.5)), QStringLiteral("-2.5"));
    EXPECT_EQ(Format(Variant(1234.565), QStringLiteral("###,##0.00")), QStringLiteral("1.234,57"));
    EXPECT_EQ(Format(Variant(float(2.675f)), QStringLiteral("0.00")), QStringLiteral("2,68"));
    EXPECT_EQ(FormatNumber(0.125, 2), QStringLiteral("0,13"));
}

} // namespace
} // namespace fq

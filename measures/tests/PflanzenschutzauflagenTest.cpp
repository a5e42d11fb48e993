#include "measures/Pflanzenschutzauflagen.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using Art = Auflagenmangel::Art;

// Each combination of the two restrictions of a product, with and without a start time and a stage on the plots.
TEST(Pflanzenschutzauflagen, EachCombinationOfTheTwoRestrictionsAsksForWhatItRestricts)
{
    struct Fall {
        bool zeit, stadium;        // the product's restrictions
        const char* uhrzeit;       // the measure's start time
        std::vector<int> stadien;  // the stage of each plot row
        std::optional<Art> mangel;
        int schlag = 0;
    };
    const Fall faelle[] = {
        {false, false, "", {0, 0}, std::nullopt},
        {false, false, "19:30", {31, 0}, std::nullopt},
        {true, false, "", {31}, Art::Uhrzeit},
        {true, false, "  ", {31}, Art::Uhrzeit},
        {true, false, "19:30", {0, 0}, std::nullopt},
        {false, true, "", {0}, Art::Stadium, 0},
        {false, true, "", {31, 0, 55}, Art::Stadium, 1},
        {false, true, "", {31, 55}, std::nullopt},
        {true, true, "", {0}, Art::Uhrzeit},       // the time is asked for first
        {true, true, "20:00", {55, 0}, Art::Stadium, 1},
        {true, true, "20:00", {55, 61}, std::nullopt},
        {true, true, "20:00", {}, std::nullopt},   // no plot yet: the plot rows have their own checks
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zeit << f.stadium << " '" << f.uhrzeit << "' " << f.stadien.size());
        const auto m = AuflagenPruefen({{QStringLiteral("Fungizid"), false, false},
                                        {QStringLiteral("Mittel „A\"; <B>"), f.zeit, f.stadium}},
                                       QString::fromUtf8(f.uhrzeit), f.stadien);
        ASSERT_EQ(m.has_value(), f.mangel.has_value());
        if (!m)
            continue;
        EXPECT_EQ(m->art, *f.mangel);
        EXPECT_EQ(m->mittel, QStringLiteral("Mittel „A\"; <B>"));
        if (m->art == Art::Stadium)
            EXPECT_EQ(m->schlag, f.schlag);
    }
}

// The first product in line order that lacks its item is the one named.
TEST(Pflanzenschutzauflagen, TheFirstProductThatAsksIsNamed)
{
    const auto m = AuflagenPruefen({{QStringLiteral("Herbizid"), false, true}, {QStringLiteral("Insektizid"), true, true}},
                                   QString(), {0});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->art, Art::Uhrzeit);
    EXPECT_EQ(m->mittel, QStringLiteral("Insektizid"));
    const auto s = AuflagenPruefen({{QStringLiteral("Herbizid"), false, true}, {QStringLiteral("Insektizid"), true, true}},
                                   QStringLiteral("18:00"), {0});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->mittel, QStringLiteral("Herbizid"));
}

TEST(Pflanzenschutzauflagen, ATypedTimeIsReadAsHoursAndMinutes)
{
    struct Fall { const char* eingabe; std::optional<QString> zeit; };
    const Fall faelle[] = {
        {"", QString()}, {"   ", QString()}, {"7:30", QStringLiteral("07:30")}, {"07:30", QStringLiteral("07:30")},
        {" 19:05 ", QStringLiteral("19:05")}, {"0730", QStringLiteral("07:30")}, {"730", QStringLiteral("07:30")},
        {"0:00", QStringLiteral("00:00")}, {"23:59", QStringLiteral("23:59")}, {"24:00", std::nullopt},
        {"12:60", std::nullopt}, {"12:5", std::nullopt}, {"1:2:3", std::nullopt}, {"ab:cd", std::nullopt},
        {"12", std::nullopt}, {"123:00", std::nullopt}, {"-1:30", std::nullopt}, {"12.30", std::nullopt},
        {"１２:３０", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(UhrzeitAusEingabe(QString::fromUtf8(f.eingabe)), f.zeit) << f.eingabe;
}

} // namespace
} // namespace fq::test

// The record rule of § 10 (2) DüV on a dressing: the days its day's rules allow between the dressing and its
// entry, and the first-save time as the measure table keeps it.

#include "data/Erfassungszeit.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

struct Fristfall {
    const char* name;
    QDate tag;
    QDateTime erfasst;
    const char* land;
    std::optional<int> tage;
    bool verspaetet;
};

QDateTime am(int j, int m, int t, int stunde = 18) { return QDateTime(QDate(j, m, t), QTime(stunde, 30)); }

class Erfassungsfristen : public ::testing::TestWithParam<Fristfall> {};

TEST_P(Erfassungsfristen, JudgeTheDressingByTheRulesOfItsDay)
{
    const Fristfall& f = GetParam();
    Betriebslage lage;
    lage.land = QString::fromUtf8(f.land);
    const Erfassungsfrist frist = ErfassungsfristPruefen(f.tag, f.erfasst, lage);
    EXPECT_EQ(frist.tage, f.tage);
    EXPECT_EQ(frist.verspaetet, f.verspaetet);
    if (f.tage)
        EXPECT_TRUE(frist.quelle.contains(u"§ 10 Abs. 2"_s)) << frist.quelle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tage, Erfassungsfristen,
    ::testing::Values(
        Fristfall{"December2024EnteredAfterThreeDaysIsLate", QDate(2024, 12, 10), am(2024, 12, 13), "DE", 2, true},
        Fristfall{"December2024EnteredOnTheSecondDayIsInTime", QDate(2024, 12, 10), am(2024, 12, 12, 23), "DE", 2, false},
        Fristfall{"January2025EnteredAfterThirteenDaysIsInTime", QDate(2025, 1, 10), am(2025, 1, 23), "DE", 14, false},
        Fristfall{"January2025EnteredAfterFifteenDaysIsLate", QDate(2025, 1, 10), am(2025, 1, 25), "DE", 14, true},
        Fristfall{"AStateFarmReadsTheFederalRow", QDate(2025, 1, 10), am(2025, 1, 25), "DE-BY", 14, true},
        Fristfall{"TheFirstDayOfThe2020Amendment", QDate(2020, 5, 1), am(2020, 5, 4), "DE", 2, true},
        Fristfall{"BeforeThe2020AmendmentNoDeadline", QDate(2020, 4, 30), am(2020, 6, 1), "DE", std::nullopt, false},
        Fristfall{"AnAustrianFarmHasNone", QDate(2024, 12, 10), am(2024, 12, 20), "AT", std::nullopt, false},
        Fristfall{"AMeasureWithoutItsTimeIsNotJudged", QDate(2024, 12, 10), QDateTime(), "DE", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Erfassungszeit, TheStoredTextKeepsTheTimeToTheSecond)
{
    const QDateTime zeit(QDate(2024, 12, 13), QTime(7, 5, 9));
    EXPECT_EQ(ErfassungszeitText(zeit), u"20241213070509"_s);
    EXPECT_EQ(ErfassungszeitLesen(u"20241213070509"_s), zeit);
    EXPECT_FALSE(ErfassungszeitLesen(QString()).isValid());
    EXPECT_FALSE(ErfassungszeitLesen(u"2024-12-13"_s).isValid());
}

} // namespace
} // namespace fq::test

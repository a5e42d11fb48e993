/*
 * Checks the calculation helpers for date texts, day counts, money rounding and decimal hours
 * against tables of inputs and expected results. Several helpers overwrite their argument, so the
 * loops hand them a copy and check that afterwards. Amounts and expected results pass through the
 * same Currency conversion before they are compared. The hours and pointer cases run on a fixture,
 * because they need an application and a form.
 */
#include "DatenTestSupport.h"

#include "data/Rechenhilfen.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"

#include <limits>

namespace fq::test {
namespace {

Currency betrag(double wert)
{
    return Currency::fromDouble(wert);
}

TEST(NaechsterTag, StepsTheCalendarAsTheDateTextsWereStepped)
{
    // 2100 is divisible by 100 but not by 400, so its 28 February is followed by 1 March. After
    // 99991231 the four-digit year wraps to 0000.
    const QList<std::pair<QString, QString>> faelle = {
        {"20150131", "20150201"}, {"20151231", "20160101"}, {"20160228", "20160229"}, {"20160229", "20160301"},
        {"20150228", "20150301"}, {"20000228", "20000229"}, {"21000228", "21000301"}, {"99991231", "00000101"},
        {"20150430", "20150501"}, {"20150429", "20150430"},
        // Outside the calendar the day only grows.
        {"20150230", "20150231"}, {"20151331", "20151332"}, {"20150435", "20150436"},
    };
    for (const auto& [von, nach] : faelle) {
        QString datum = von;
        NaechsterTag(datum);
        EXPECT_EQ(datum, nach) << von.toStdString();
    }
}

TEST(TageDifferenz, CountsDaysFromTheSecondDateToTheFirst)
{
    struct Fall {
        QString erstes, zweites;
        std::int32_t tage;
    };
    // The sign follows the first date. From 20991231 to 21010101 it is the 365 days of 2100 plus
    // one, so 366. Two empty texts give 0.
    const QList<Fall> faelle = {
        {"20150301", "20150228", 1}, {"20160301", "20160228", 2}, {"20150101", "20141231", 1},
        {"21000301", "21000228", 1}, {"20000301", "20000228", 2},   // 2100 is no leap year, 2000 is one
        {"21010101", "20991231", 366},
        {"20140101", "20150101", -365}, {"20160101", "20150101", 365}, {"", "", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TageDifferenz(f.erstes, f.zweites), f.tage) << f.erstes.toStdString() << " - " << f.zweites.toStdString();
}

TEST(Runden, RoundsHalfAwayFromZeroAndCutsTowardZero)
{
    struct Fall {
        Currency (*routine)(Currency&);
        double ein, aus;
    };
    const QList<Fall> faelle = {
        {RundenGanz, 2.5, 3},       {RundenGanz, -2.5, -3},     {RundenGanz, 2.4999, 2},   {RundenGanz, 0, 0},
        {Runden2, 1.005, 1.01},     {Runden2, -1.005, -1.01},   {Runden2, 1.0049, 1.0},    {Runden2, 0.0049, 0},
        {Abschneiden2, 1.2399, 1.23}, {Abschneiden2, -1.2399, -1.23}, {Abschneiden2, 5, 5},
    };
    for (const Fall& f : faelle) {
        Currency wert = betrag(f.ein);
        const Currency ergebnis = f.routine(wert);
        EXPECT_EQ(ergebnis, betrag(f.aus)) << f.ein;
        EXPECT_EQ(wert, ergebnis) << "the amount is replaced in place";
    }
}

TEST(Runden, AnAmountWhoseHundredfoldLeavesTheRangeRaisesOverflowAndStaysUnchanged)
{
    for (Currency (*routine)(Currency&) : {Runden2, Abschneiden2}) {
        // A hundred times max/50 is about twice the range, so the multiplication must overflow.
        Currency gross = Currency::fromScaled(std::numeric_limits<std::int64_t>::max() / 50);
        const Currency vorher = gross;
        try {
            routine(gross);
            FAIL() << "no overflow";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
        EXPECT_EQ(gross, vorher);
    }
    // This close to the maximum, the next whole amount no longer fits the range, so rounding up
    // must raise instead of wrapping.
    Currency rand = Currency::fromScaled(std::numeric_limits<std::int64_t>::max() - 100);
    EXPECT_THROW(RundenGanz(rand), RuntimeError);
}

TEST(FuenferStufe, LaddersAmountsInStepsOfFive)
{
    // Halves go up, so 2.5 gives 5, and 254 gives 255 as the nearest step. The ladder ends at 300:
    // 302.49 still falls to 300, but 302.5 and negative amounts give 0.
    const QList<std::pair<double, double>> faelle = {
        {0, 0},     {2.49, 0},  {2.5, 5},   {7.49, 5},      {7.5, 10},   {254, 255},
        {300, 300}, {302.49, 300}, {302.5, 0}, {-1, 0}, {1000, 0},
        // Between two bands the lower step takes the amount.
        {7.495, 5}, {2.4999, 0},
    };
    for (const auto& [ein, aus] : faelle) {
        Currency wert = betrag(ein);
        EXPECT_EQ(FuenferStufe(wert), betrag(aus)) << ein;
        EXPECT_EQ(wert, betrag(aus));
    }
}

class MinutenTest : public DatenTest {
protected:
    struct Fenster : Form {
        NumberBox txtStunden{this, QStringLiteral("txtStunden")};
        explicit Fenster(Application& app) : Form(app, QStringLiteral("frmArbeitszeit")) {}
    };
    // The tests set, convert and read the field through separate calls, so each call must reach
    // the same loaded form.
    NumberBox& feld() { return app().form<Fenster>().txtStunden; }
};

TEST_F(MinutenTest, TurnsHoursAndMinutesIntoDecimalHoursOnTheKeyM)
{
    // The digits after the point are minutes: 1.75 is 1 hour and 75 minutes, so 2.25. Results are
    // kept to four places, 5/60 giving 0.0833.
    const QList<std::pair<double, double>> faelle = {
        {1.30, 1.5}, {0.45, 0.75}, {2, 2}, {0.05, 0.0833}, {0.20, 0.3333}, {1.75, 2.25}, {12.15, 12.25},
    };
    for (const auto& [ein, aus] : faelle) {
        feld().setValue(ein);
        std::int16_t taste = 77;
        MinutenUmrechnen(feld(), taste);
        EXPECT_DOUBLE_EQ(CDbl(feld().value()), aus) << ein;
    }
}

TEST_F(MinutenTest, OtherKeysLeaveTheFieldAloneAndNullRaises)
{
    feld().setValue(1.30);
    std::int16_t taste = 78;
    MinutenUmrechnen(feld(), taste);
    EXPECT_DOUBLE_EQ(CDbl(feld().value()), 1.30);

    feld().setValue(Variant::null());
    // The key goes back to 77 because any other key leaves the field alone, and the null would not
    // raise.
    taste = 77;
    try {
        MinutenUmrechnen(feld(), taste);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidUseOfNull);
    }
}

TEST_F(MinutenTest, TheHourglassSwitchKnowsOnlyMinusOneAndZero)
{
    Sanduhr(app(), -1);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Hourglass);
    // The hourglass is still set from the call before, so this shows that 1 does not reset it.
    Sanduhr(app(), 1);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Hourglass);
    Sanduhr(app(), 0);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

} // namespace
} // namespace fq::test

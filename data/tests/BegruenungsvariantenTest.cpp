/*
 * Pins which variants an application year offers and the days and bans that belong to them,
 * comparing both lookups with fixed expected values.
 */
#include "data/Begruenungsvarianten.h"

#include "testsupport/Programmzustand.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The variants each application year offers, and their days: variant 1 changed with the year 2025.
TEST(Begruenungsvarianten, TheOfferAndTheDaysOfEachYear)
{
    GlobaleZuruecksetzen();
    EXPECT_EQ(BegruenungsvariantenIm(2022), QStringList());
    EXPECT_EQ(BegruenungsvariantenIm(2023), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
    // A number the year does not offer gives an empty result, not an error.
    EXPECT_FALSE(BegruenungsvarianteIm(2025, 8).has_value());
    struct Fall {
        int jahr, variante;
        QDate anlage, umbruch;
        int mindesttage;
        bool pflanzenschutzVerboten;
    };
    // The break-up day may fall in the year after the application year, as for variant 2 of 2025
    // with 15 February 2026, so both days carry their own year.
    const Fall faelle[] = {
        {2023, 1, {2023, 7, 31}, {2023, 10, 10}, 0, true},   {2024, 1, {2024, 7, 31}, {2024, 10, 10}, 0, true},
        {2025, 1, {2025, 8, 10}, {2025, 9, 15}, 70, true},   {2025, 2, {2025, 8, 5}, {2026, 2, 15}, 0, true},
        {2025, 6, {2025, 10, 15}, {2026, 3, 21}, 0, true},   {2025, 7, {2025, 9, 15}, {2026, 1, 31}, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr * 10 + f.variante);
        const std::optional<Begruenungsvariante> v = BegruenungsvarianteIm(f.jahr, f.variante);
        // This must end the test on an empty result, since the lines below read through v.
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->anlageSpaetestens, f.anlage);
        EXPECT_EQ(v->umbruchFruehestens, f.umbruch);
        EXPECT_EQ(v->mindesttage, f.mindesttage);
        EXPECT_EQ(v->pflanzenschutzVerboten, f.pflanzenschutzVerboten);
        EXPECT_TRUE(v->mineralstickstoffVerboten);
    }
}

} // namespace
} // namespace fq::test

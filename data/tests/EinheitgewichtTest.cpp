// What one unit weighs: its factor, but nothing for the count units that keep the factor 1 they are delivered
// with, whatever the letter case and blanks of their short name; a factor the user gave a count unit weighs.

#include "DatenTestSupport.h"

#include "data/Einheitgewicht.h"

namespace fq::test {
namespace {

TEST(Einheitgewicht, ACountUnitWeighsNothingUntilItsFactorIsOneTheUserGave)
{
    struct Fall {
        const char* name;
        Variant faktor;
        const char* kurz;
        std::optional<double> kg;
    };
    const Fall faelle[] = {
        {"kilogram", Variant(Currency::fromDouble(1)), "kg", 1},
        {"decitonne", Variant(Currency::fromDouble(100)), "dt", 100},
        {"no unit", Variant(Currency::fromDouble(1)), " ", 1},
        {"piece", Variant(Currency::fromDouble(1)), "St", std::nullopt},
        {"seed unit", Variant(Currency::fromDouble(1)), "EH", std::nullopt},
        {"pack", Variant(Currency::fromDouble(1)), "Pk", std::nullopt},
        {"seed unit in small letters with blanks", Variant(1.0), " eh ", std::nullopt},
        {"a piece of a quarter kilogram", Variant(Currency::fromDouble(0.25)), "St", 0.25},
        {"a seed unit weighed at 20 kg", Variant(Currency::fromDouble(20)), "EH", 20},
        {"a user's own unit of factor 1", Variant(Currency::fromDouble(1)), "Bd", 1},
        {"an empty factor", Variant::null(), "kg", std::nullopt},
        {"a factor of 0", Variant(Currency::fromDouble(0)), "kg", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KilogrammJeEinheit(f.faktor, QString::fromUtf8(f.kurz)), f.kg) << f.name;
}

} // namespace
} // namespace fq::test

// The cropping record's rules without a window: yield level, recommendation, stored dates, worked area.

#include "cropplan/Anbauregeln.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fq::test {
namespace {

using O = std::optional<double>;

TEST(Ertragsstufe, TheFirstTestThatHoldsDecides)
{
    const struct {
        O menge, von, bis, bis1, bis2;
        int stufe;
    } faelle[] = {
        {49, 50, 60, 70, 80, Niedrig}, {50, 50, 60, 70, 80, Mittel}, {59, 50, 60, 70, 80, Mittel},
        {60, 50, 60, 70, 80, Hoch1},   {70, 50, 60, 70, 80, Hoch2},  {80, 50, 60, 70, 80, Hoch3},
        {500, 50, 60, 70, 80, Hoch3},  {{}, 50, 60, 70, 80, Mittel}, {39.99, 40, 60, 70, 80, Niedrig},
        {40, 40, 60, 70, 80, Mittel},  {59.99, 40, 60, 70, 80, Mittel},
        {10, {}, 60, 70, 80, Mittel},  // an empty bound does not hold
        {20, 50, {}, {}, 10, Niedrig}, // bounds out of order: the first test wins
        {20, {}, {}, {}, {}, Mittel},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ErtragsstufeBestimmen(f.menge, f.von, f.bis, f.bis1, f.bis2), f.stufe)
            << (f.menge ? *f.menge : -1) << " against " << (f.von ? *f.von : -1);
}

TEST(Duengeempfehlung, SiteOptionsMoveTheFactorsAndNitrogenStopsAt210)
{
    // Groups: yield level, depth, heaviness, N supply, humus, water, coarse, pH, lime, K:Mg 100 g, K:Mg 1000 g.
    const struct {
        Standortwahl wahl;
        int naehrstoff;
        O bedarf;
        O berechtigt;
    } faelle[] = {
        {{3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 180, 210},      // 135 % of 180 is 243
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 210, 210},
        {{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 200, 210},      // 250
        {{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 160, 200},
        {{5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0, 160, 200},      // hoch3 adds what hoch1 adds
        {{1, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0}, 0, 100, 60},
        {{1, 0, 1, 3, 0, 1, 3, 0, 0, 0, 0}, 0, 100, 50},
        {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 60, 57},
        {{0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 1}, 2, 200, 140},
        {{5, 3, 3, 1, 1, 1, 3, 1, 3, 1, 1}, 5, 33.5, 33.5},   // Ca to Fe keep the need
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {}, {}},        // an empty need stays empty
        {{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        const O wert = Berechtigt(f.naehrstoff, f.bedarf, EmpfehlungsProzente(f.wahl));
        ASSERT_EQ(wert.has_value(), f.berechtigt.has_value());
        if (wert)
            EXPECT_NEAR(*wert, *f.berechtigt, 1e-9) << "nutrient " << f.naehrstoff << " need " << *f.bedarf;
    }
    const Empfehlungsprozente hoch = EmpfehlungsProzente({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(hoch.n, 125);
    EXPECT_EQ(hoch.p, 115);
    EXPECT_EQ(hoch.k, 115);
}

TEST(Anbaudatum, StoredEightCharactersOrNoDate)
{
    EXPECT_EQ(DatumAusAnbau(Variant("20140305")), "20140305");
    for (const Variant& keins : {Variant("0"), Variant("________"), Variant::null(), Variant(""), Variant()})
        EXPECT_EQ(DatumAusAnbau(keins), "");
    EXPECT_EQ(DatumInAnbau("20140305"), "20140305");
    EXPECT_EQ(DatumInAnbau(""), "________");
}

TEST(BearbeiteteFlaeche, MovesByTheDifferenceAndNeverExceedsThePlot)
{
    const struct {
        double bearbeitet, alt, neu, danach;
    } faelle[] = {
        {5.0, 5.0, 4.0, 4.0}, {3.0, 5.0, 4.0, 2.0}, {0.8, 5.0, 4.0, 0.8}, // -0.2 is no area: kept
        {2.0, 4.0, 5.0, 3.0}, {3.0, 5.0, 1.0, 1.0},                       // kept, then held to the plot
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(VerschobeneFlaeche(Variant(f.bearbeitet), f.alt, f.neu).toDouble(), f.danach, 1e-9)
            << f.bearbeitet << " on " << f.alt << " -> " << f.neu;
    EXPECT_TRUE(VerschobeneFlaeche(Variant::null(), 5, 4).isNull());
}

} // namespace
} // namespace fq::test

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

// The proposal averages the yields of the years before the record's, the plot's own before the crop's, one
// figure a year; a high level is refused below the least Ackerzahl, where that is known and the law names one.
TEST(Ertragslagevorschlag, AveragesThePlotsYieldsOfTheLastYearsElseTheCropsAndRefusesHighBelowTheAckerzahl)
{
    const Ertragsgrenzen weizen{50, 70, 80, 90};
    const std::vector<Jahresertrag> schlag = {{2019, 90}, {2021, 72}, {2023, 68}, {2025, 74}, {2026, 99}};
    const std::vector<Jahresertrag> kultur = {{2024, 40}, {2024, 50}, {2025, 60}, {2018, 100}};
    const struct {
        const char* fall;
        std::vector<Jahresertrag> schlag, kultur;
        int jahr, jahre;
        O mittel;
        int stufe;
        bool vomSchlag;
        size_t jahreGezaehlt;
    } faelle[] = {
        // 2021, 2023 and 2025 of the five years 2021 to 2025; 2019 is older, 2026 the record's own year.
        {"plot", schlag, kultur, 2026, 5, 214.0 / 3, Hoch1, true, 3},
        {"plot, three years", schlag, kultur, 2026, 3, 71.0, Hoch1, true, 2},
        // The crop's two records of 2024 are one year's average 45, with 60 of 2025.
        {"crop", {}, kultur, 2026, 5, 52.5, Mittel, false, 2},
        {"crop, plot only outside the years", {{2010, 90}}, kultur, 2026, 5, 52.5, Mittel, false, 2},
        {"nothing recorded", {}, {}, 2026, 5, {}, 0, false, 0},
        {"an empty yield is none", {{2025, 0}}, {{2025, 0}}, 2026, 5, {}, 0, false, 0},
    };
    for (const auto& f : faelle) {
        const Ertragsvorschlag v = ErtragslageVorschlagen(f.schlag, f.kultur, f.jahr, f.jahre, weizen);
        EXPECT_EQ(v.mittel.has_value(), f.mittel.has_value()) << f.fall;
        if (v.mittel && f.mittel)
            EXPECT_NEAR(*v.mittel, *f.mittel, 1e-9) << f.fall;
        EXPECT_EQ(v.stufe, f.stufe) << f.fall;
        EXPECT_EQ(v.vomSchlag, f.vomSchlag) << f.fall;
        EXPECT_EQ(v.ertraege.size(), f.jahreGezaehlt) << f.fall;
    }

    const struct {
        int stufe, ackerzahl, mindestens;
        bool zulaessig;
    } lagen[] = {
        {Hoch1, 29, 30, false}, {Hoch1, 30, 30, true},  {Hoch3, 29, 30, false}, {Hoch2, 1, 30, false},
        {Mittel, 29, 30, true}, {Niedrig, 5, 30, true}, {Hoch1, 0, 30, true},   // Ackerzahl not known
        {Hoch1, 29, 0, true},                                                   // a year without the rule
        {Hoch1, 100, 30, true},
    };
    for (const auto& l : lagen)
        EXPECT_EQ(ErtragslageZulaessig(l.stufe, l.ackerzahl, l.mindestens), l.zulaessig)
            << l.stufe << " at Ackerzahl " << l.ackerzahl;
}

// From 2023 the proposal reads the yield bounds of the crop's row of NAPV Anlage 3 Tabelle 1 (here the wheat below
// 14 % crude protein: up to 5 t/ha low, 5–6 medium, 6–7.5, 7.5–9 and over 9 high 1 to 3, in dt/ha): a yield at a
// bound stands in the level below it; a row of fewer levels (fodder beet: up to 60, 60–100, over 100 t/ha) ends with
// its last; a row without bounds proposes "mittel"; without the row the crop's own bounds decide, as before 2023.
TEST(Ertragslagevorschlag, ChoosesTheLevelByTheBoundsOfTheCropsRowOfTheLawsTable)
{
    const std::vector<O> weizen{50, 60, 75, 90};
    const std::vector<O> futterruebe{600, 1000, {}, {}};
    const std::vector<O> leguminosen{{}, {}, {}, {}};
    const struct {
        double ertrag;
        std::optional<std::vector<O>> tabelle;
        int stufe;
    } faelle[] = {
        {49.9, weizen, Niedrig},  {50, weizen, Niedrig},  {50.1, weizen, Mittel}, {60, weizen, Mittel},
        {60.1, weizen, Hoch1},    {75, weizen, Hoch1},    {75.1, weizen, Hoch2},  {90, weizen, Hoch2},
        {90.1, weizen, Hoch3},    {600, futterruebe, Niedrig}, {1000, futterruebe, Mittel},
        {1000.1, futterruebe, Hoch1}, {5000, futterruebe, Hoch1}, {30, leguminosen, Mittel},
        // the crop's own bounds (50, 70, 80, 90): from a bound on the level above it
        {50, std::nullopt, Mittel}, {70, std::nullopt, Hoch1}, {90, std::nullopt, Hoch3},
    };
    for (const auto& f : faelle) {
        Ertragsgrenzen grenzen{50, 70, 80, 90, f.tabelle};
        const Ertragsvorschlag v = ErtragslageVorschlagen({{2025, f.ertrag}}, {}, 2026, 5, grenzen);
        EXPECT_EQ(v.stufe, f.stufe) << f.ertrag << (f.tabelle ? " by the table" : " by the crop");
    }
}

// A quantity stands in its level by the crop's row of the law's table where it is set (the quality wheat's 40, 55,
// 67.5, 80 dt/ha: 80 is "hoch2", where the crop's own bounds say "hoch1"), else by the crop's own bounds; a level
// the row has no maximum for (the grass-rich 3-cut meadow below 60 dt/ha) is told and not proposed.
TEST(Ertragslagevorschlag, AQuantityAndTheProposalStandInTheLevelOfTheSameBoundsAndALevelWithoutAValueIsTold)
{
    const std::vector<O> weizen{40, 55, 67.5, 80};
    const std::vector<O> weizenWerte{105, 145, 170, 180, 195};
    const std::vector<O> wiese{60, 80, {}, {}};
    const std::vector<O> wieseWerte{{}, 120, 150, 150, 150};
    const struct {
        const char* was;
        std::optional<double> menge;
        std::optional<std::vector<O>> tabelle;
        std::vector<O> werte;
        int stufe;
        bool ohneWert;
    } faelle[] = {
        {"80 dt wheat by the row", 80, weizen, weizenWerte, Hoch2, false},
        {"75.3 dt wheat by the row", 75.3, weizen, weizenWerte, Hoch2, false},
        {"80.1 dt wheat by the row", 80.1, weizen, weizenWerte, Hoch3, false},
        {"80 dt wheat by its own bounds", 80, std::nullopt, {}, Hoch1, false},
        {"no quantity", std::nullopt, weizen, weizenWerte, Mittel, false},
        {"a meadow below its row's first level", 50, wiese, wieseWerte, Niedrig, true},
        {"a meadow at medium", 70, wiese, wieseWerte, Mittel, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const Ertragsgrenzen grenzen{50, 70, 85, 95, f.tabelle, f.werte};
        const int stufe = ErtragsstufeNachGrenzen(f.menge, grenzen);
        EXPECT_EQ(stufe, f.stufe);
        EXPECT_EQ(ErtragsstufeOhneWert(stufe, grenzen), f.ohneWert);
        if (!f.menge)
            continue;
        const Ertragsvorschlag v = ErtragslageVorschlagen({{2025, *f.menge}}, {}, 2026, 5, grenzen);
        EXPECT_EQ(v.stufe, f.stufe);
        EXPECT_EQ(v.ohneWert, f.ohneWert);
    }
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

/*
 * Checks AnfallRechnen(), which turns livestock rows into manure amounts, from two sides. The
 * first test runs a table of cases and compares totals and participating rows. The second looks
 * inside one result and checks that the shares of the rows add up to the stored totals. Both build
 * their rows with tier() and pass the set of manure keys that exist, so a key outside that set can
 * be tried as well.
 */
#include "data/Wirtschaftsduengeranfall.h"

#include <gtest/gtest.h>

#include <map>

namespace fq::test {
namespace {

constexpr std::int32_t Guelle = 11;
constexpr std::int32_t Mist = 13;
constexpr std::int32_t Jauche = 15;
// Left out of the set of existing manures on purpose, so a row can refer to a manure that is gone.
constexpr std::int32_t Geloescht = 99;

// The second manure defaults to key 0 with excretion 0, which stands for a row without one.
Tierbestand tier(double stueck, double stueck2, std::int32_t d1, double a1, std::int32_t d2 = 0, double a2 = 0)
{
    return Tierbestand{QStringLiteral("Tier"), stueck, stueck2, d1, a1, d2, a2};
}

struct Fall {
    const char* name;
    std::vector<Tierbestand> vieh;
    std::map<std::int32_t, double> summen;        // every manure that receives an amount
    std::vector<std::size_t> beteiligt;           // the rows that take part
};

TEST(Wirtschaftsduengeranfall, TotalsPerManureFromTheRowsThatTakePart)
{
    // The reference-day count decides whether a row takes part, the average count gives the
    // amount: 22 head on the day with an average of 20 at 100 give 2000, while 0 on the day gives
    // nothing.
    const Fall faelle[] = {
        {"average count times excretion", {tier(22, 20, Guelle, 100)}, {{Guelle, 2000}}, {0}},
        {"no head on the reference day: nothing", {tier(0, 5, Guelle, 100)}, {}, {}},
        {"a negative reference-day count: nothing", {tier(-1, 5, Guelle, 100)}, {}, {}},
        {"an average of 0 gives 0", {tier(3, 0, Guelle, 100)}, {{Guelle, 0}}, {0}},
        {"first and second manure", {tier(10, 10, Mist, 9.945, Jauche, 5.265)}, {{Mist, 99.45}, {Jauche, 52.65}}, {0}},
        {"the same manure twice", {tier(10, 10, Guelle, 3, Guelle, 2)}, {{Guelle, 50}}, {0}},
        {"no first excretion still feeds the second", {tier(1, 2, Mist, 0, Jauche, 4)}, {{Jauche, 8}}, {0}},
        {"a second key without excretion adds nothing", {tier(1, 1, Guelle, 37.8, Guelle, 0)}, {{Guelle, 37.8}}, {0}},
        {"references to no manure or a missing one", {tier(1, 1, 0, 5, Geloescht, 5)}, {}, {0}},
        {"two rows into one manure add up",
         {tier(64, 62, Guelle, 37.8), tier(0, 4, Guelle, 37.8), tier(12, 11, Mist, 36.45, Guelle, 0)},
         {{Guelle, 2343.6}, {Mist, 400.95}},
         {0, 2}},
    };
    const std::unordered_set<std::int32_t> vorhanden{Guelle, Mist, Jauche};
    for (const Fall& f : faelle) {
        const Anfallrechnung r = AnfallRechnen(f.vieh, vorhanden);
        std::map<std::int32_t, double> summen;
        for (const Duengeranfall& d : r.duenger)
            summen[d.duenger] = d.summe;
        // Sizes are compared before the lookups below, because operator[] on the map would insert
        // a missing manure as 0 and hide the gap.
        ASSERT_EQ(summen.size(), f.summen.size()) << f.name;
        for (const auto& [duenger, summe] : f.summen) {
            EXPECT_NEAR(summen[duenger], summe, 1e-9) << f.name << " " << duenger;
            EXPECT_NEAR(r.summe(duenger), summe, 1e-9) << f.name << " " << duenger;
        }
        std::vector<std::size_t> beteiligt;
        for (const Viehanfall& v : r.vieh)
            beteiligt.push_back(v.zeile);
        EXPECT_EQ(beteiligt, f.beteiligt) << f.name;
    }
    EXPECT_EQ(AnfallRechnen({}, vorhanden).summe(Guelle), 0);
}

// What each row gives is what the manure totals add up, so a sheet that lists the rows prints the stored totals.
TEST(Wirtschaftsduengeranfall, EachRowsSharesMakeUpTheTotalsAndNameTheirRows)
{
    const std::vector<Tierbestand> vieh{tier(10, 10, Mist, 2, Jauche, 1), tier(5, 4, Guelle, 3, Guelle, 2),
                                        tier(1, 1, Mist, 1), tier(0, 9, Mist, 9)};
    const Anfallrechnung r = AnfallRechnen(vieh, {Guelle, Mist, Jauche});
    ASSERT_EQ(r.vieh.size(), 3u);
    ASSERT_TRUE(r.vieh[0].erster && r.vieh[0].zweiter);
    EXPECT_EQ(r.vieh[0].erster->duenger, Mist);
    EXPECT_DOUBLE_EQ(r.vieh[0].erster->ausscheidung, 2);
    EXPECT_DOUBLE_EQ(r.vieh[0].erster->menge, 20);
    EXPECT_EQ(r.vieh[0].zweiter->duenger, Jauche);
    EXPECT_DOUBLE_EQ(r.vieh[1].zweiter->menge, 8);
    EXPECT_FALSE(r.vieh[2].zweiter);
    // Row 0 gives 10 * 2 = 20 Mist and 10 Jauche, row 1 gives 12 + 8 = 20 Guelle, row 2 adds 1
    // Mist. Row 3 has no head on the day and stays out.
    std::map<std::int32_t, double> ausZeilen;
    for (const Viehanfall& v : r.vieh)
        for (const auto& a : {v.erster, v.zweiter})
            if (a)
                ausZeilen[a->duenger] += a->menge;
    for (const Duengeranfall& d : r.duenger)
        EXPECT_DOUBLE_EQ(ausZeilen[d.duenger], d.summe) << d.duenger;
    ASSERT_EQ(r.duenger.size(), 3u);
    // The manures come in the order in which the rows first name them, not by key: 13, 15, 11.
    EXPECT_EQ(r.duenger[0].duenger, Mist);
    EXPECT_EQ(r.duenger[0].zeilen, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(r.duenger[2].duenger, Guelle);
    // Row 1 feeds Guelle twice but is listed once.
    EXPECT_EQ(r.duenger[2].zeilen, (std::vector<std::size_t>{1}));
}

} // namespace
} // namespace fq::test

/*
 * Checks the contribution margin calculation by comparing all ten results with figures worked out
 * by hand, then the rounding by itself. DeckungsbeitragRechnen takes the input amounts and a flag
 * for rounding; it keeps no state between the calls.
 */
#include "data/Deckungsbeitrag.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

struct Fall {
    const char* name;
    DeckungsbeitragEingaben e;
    bool runden;
    Deckungsbeitrag erwartet;
};

// Fills the first and the last of the eight payments, so a sum that misses either end shows up.
DeckungsbeitragEingaben zahlungen(double a, double b)
{
    DeckungsbeitragEingaben e;
    e.ausgleichszahlungen[0] = a;
    e.ausgleichszahlungen[7] = b;
    return e;
}

TEST(Deckungsbeitrag, TenFiguresFromTheNineteenAmounts)
{
    DeckungsbeitragEingaben ernte;
    ernte.erntegutMenge = 60;
    ernte.erntegutPreis = 0.25;
    DeckungsbeitragEingaben verlust;
    verlust.sonstigeErloese = 100;
    verlust.saatgut = 200;
    verlust.duenger = 30;
    verlust.pflanzenschutz = 20;
    DeckungsbeitragEingaben saat;
    saat.saatgut = 10.125;
    // Revenue is 2 × 3 = 6, plus 4 × 5 = 20, plus payments of 36, plus 10 other, which makes 72.
    // Less the inputs 1 + 2 + 3 = 6 the first margin is 66, or 30 without the payments. All
    // variable costs are 6 + 4 + 5 + 6 = 21, so the second margin is 51, or 15 without the
    // payments.
    DeckungsbeitragEingaben alle;
    alle.erntegutMenge = 2;
    alle.erntegutPreis = 3;
    alle.rueckstandMenge = 4;
    alle.rueckstandPreis = 5;
    alle.ausgleichszahlungen = {1, 2, 3, 4, 5, 6, 7, 8};
    alle.sonstigeErloese = 10;
    alle.saatgut = 1;
    alle.duenger = 2;
    alle.pflanzenschutz = 3;
    alle.maschinen = 4;
    alle.arbeitskraefte = 5;
    alle.sonstigeKosten = 6;
    const Fall faelle[] = {
        {"nothing", {}, true, {}},
        {"harvest only", ernte, true, {15, 0, 0, 15, 0, 15, 15, 0, 15, 15}},
        {"costs above revenue", verlust, true, {0, 0, 0, 100, 250, -150, -150, 250, -150, -150}},
        {"payments only", zahlungen(300, 50), true, {0, 0, 350, 350, 0, 350, 0, 0, 350, 0}},
        // The first margin uses the unrounded inputs, the second the rounded variable-cost total.
        {"rounded costs", saat, true, {0, 0, 0, 0, 10.125, -10.125, -10.125, 10.13, -10.13, -10.13}},
        {"unrounded costs", saat, false, {0, 0, 0, 0, 10.125, -10.125, -10.125, 10.125, -10.125, -10.125}},
        {"every amount", alle, true, {6, 20, 36, 72, 6, 66, 30, 21, 51, 15}},
    };
    for (const Fall& f : faelle) {
        const Deckungsbeitrag d = DeckungsbeitragRechnen(f.e, f.runden);
        const Deckungsbeitrag& x = f.erwartet;
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(d.erntegutWert, x.erntegutWert);
        EXPECT_DOUBLE_EQ(d.rueckstandWert, x.rueckstandWert);
        EXPECT_DOUBLE_EQ(d.ausgleichszahlungen, x.ausgleichszahlungen);
        EXPECT_DOUBLE_EQ(d.rohertrag, x.rohertrag);
        EXPECT_DOUBLE_EQ(d.betriebsmittel, x.betriebsmittel);
        EXPECT_DOUBLE_EQ(d.db1, x.db1);
        EXPECT_DOUBLE_EQ(d.produktionsDb1, x.produktionsDb1);
        EXPECT_DOUBLE_EQ(d.variableKosten, x.variableKosten);
        EXPECT_DOUBLE_EQ(d.db2, x.db2);
        EXPECT_DOUBLE_EQ(d.produktionsDb2, x.produktionsDb2);
    }
}

TEST(Deckungsbeitrag, RoundingIsHalfAwayFromZeroOnBothSides)
{
    DeckungsbeitragEingaben e;
    e.maschinen = -0.005;
    EXPECT_DOUBLE_EQ(DeckungsbeitragRechnen(e, true).variableKosten, -0.01);
    // Exactly representable in binary, so this is a true tie: rounding half to even would give
    // 0.12.
    e.maschinen = 0.125;
    EXPECT_DOUBLE_EQ(DeckungsbeitragRechnen(e, true).variableKosten, 0.13);
}

} // namespace
} // namespace fq::test

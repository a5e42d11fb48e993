// The measure editor's figures: row costs, block sums of rounded lines, hours from the plots.

#include "measures/Massnahmenrechnung.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

// Builds a measure with one plot row per pair: treated area in hectares, then factor in percent.
Massnahme mitSchlaegen(std::initializer_list<std::pair<double, double>> flaechenUndFaktoren)
{
    Massnahme m;
    for (auto [ha, faktor] : flaechenUndFaktoren) {
        Schlagzeile& s = m.schlagzeileAnfuegen();
        s.BFlaeche = Currency::fromDouble(ha);
        s.Faktor = Currency::fromDouble(faktor);
    }
    return m;
}

// A machine row whose entry mode decides how the hours are read: 1 means per hectare, 0 means for
// the whole area. The cost is a rate per hour.
Maschinenzeile zeile(std::int16_t eingabe, double stunden, double kosten)
{
    Maschinenzeile z;
    z.Art = 1;
    z.Kosteneingabe = eingabe;
    z.Stunden = Currency::fromDouble(stunden);
    z.Kosten = Currency::fromDouble(kosten);
    return z;
}

TEST(MassnahmenrechnungTest, MaschinenkostenJeHektarUndGanzeFlaeche)
{
    struct Fall {
        std::int16_t eingabe;
        double stunden;
        // Empty stands for no hourly rate. The cost is then zero, which is still a result, unlike
        // the case without an area.
        std::optional<double> satz;
        double g;
        std::optional<Betraege> erwartet;
    };
    const Fall faelle[] = {
        {1, 2, 50, 3.5, Betraege{100, 350}},   // 2 h/ha × 50 on 3.5 ha
        {0, 7, 50, 3.5, Betraege{100, 350}},   // the same work as 7 h for the whole area
        {1, 2, std::nullopt, 3.5, Betraege{0, 0}},
        {0, 7, std::nullopt, 3.5, Betraege{0, 0}},
        {0, 7, 50, 0, std::nullopt},           // no area: the boxes stay as they are
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.eingabe << " " << f.stunden << " " << f.g);
        const auto k = MaschinenkostenZeile(f.eingabe, f.stunden, f.satz, f.g);
        // This has to be an ASSERT: if only one side held a value, the lines below would
        // dereference an empty optional.
        ASSERT_EQ(k.has_value(), f.erwartet.has_value());
        if (k) {
            EXPECT_DOUBLE_EQ(k->ha, f.erwartet->ha);
            EXPECT_DOUBLE_EQ(k->gesamt, f.erwartet->gesamt);
        }
    }
    EXPECT_FALSE(MaschinenzeileSumme(zeile(0, 7, 50), 0).has_value());
    EXPECT_DOUBLE_EQ(MaschinenzeileSumme(zeile(1, 1.333, 3), 3)->ha, 4.0);   // 3.999 to cents
}

// Both rows describe the same work on 1.5 ha: 2 h/ha makes 3 h, and at 30 an hour that is 60 per
// hectare and 90 in total. Without an area the two figures per hectare are empty.
TEST(MassnahmenrechnungTest, EineZeileZeigtStundenUndKostenInBeidenEinheiten)
{
    for (const Maschinenzeile& z : {zeile(1, 2, 30), zeile(0, 3, 30)}) {
        const Maschinenanzeige a = MaschinenzeileAnzeigen(z, 1.5);
        EXPECT_DOUBLE_EQ(*a.stundenHa, 2);
        EXPECT_DOUBLE_EQ(a.stundenGesamt, 3);
        EXPECT_DOUBLE_EQ(*a.kostenHa, 60);
        EXPECT_DOUBLE_EQ(a.kostenGesamt, 90);
    }
    const Maschinenanzeige ohne = MaschinenzeileAnzeigen(zeile(0, 3, 30), 0);
    EXPECT_FALSE(ohne.stundenHa.has_value());
    EXPECT_FALSE(ohne.kostenHa.has_value());
}

TEST(MassnahmenrechnungTest, KostensummenAddierenAufCentGerundeteZeilen)
{
    Massnahme m;
    for (int i = 0; i < 2; ++i) {
        // The count is a field of its own beside the list, so it is raised by hand with each line
        // added.
        m.KostenzeilenAnzahl[0]++;
        m.Kostenzeilen.emplace_back();
        Kostenzeile& z = m.Kostenzeilen.back();
        z.Block = 2;
        z.Preiseingabe = 1;
        z.Menge = 0.333;
        z.Preis = 3;
    }
    const Betraege s = Kostensummen(m, 3);
    EXPECT_DOUBLE_EQ(s.ha, 1.98) << "each 0.333 is 0.33 first, 0.99 a line";
    // The total does not come from the rounded figure per hectare: 0.99 × 3 ha is 2.97 a line and
    // would sum to 5.94.
    EXPECT_DOUBLE_EQ(s.gesamt, 6.0);
    const Betraege ohne = Kostensummen(m, 0);
    EXPECT_DOUBLE_EQ(ohne.ha, 0);
    EXPECT_DOUBLE_EQ(ohne.gesamt, 0);

    // Mode 1 takes the quantity per hectare: 3 × 2 = 6, on 3 ha 18. Mode 2 below takes the whole
    // quantity instead: 3 × 6 = 18, over 3 ha again 6.
    const auto ha = KostenZeile(1, 3, 2, 6, 3);
    EXPECT_DOUBLE_EQ(*ha->ha, 6);
    EXPECT_DOUBLE_EQ(*ha->gesamt, 18);
    EXPECT_FALSE(KostenZeile(1, std::nullopt, 2, 6, 3)->ha.has_value()) << "no price, no cost";
    EXPECT_DOUBLE_EQ(*KostenZeile(2, 3, std::nullopt, 6, 3)->ha, 6);
    EXPECT_FALSE(KostenZeile(2, 3, std::nullopt, 6, 0).has_value()) << "per ha needs an area";
    EXPECT_FALSE(KostenZeile(3, 3, 2, 6, 3).has_value());
}

TEST(MassnahmenrechnungTest, StundenAusDenSchlaegen)
{
    // Each plot needs 1.255 × 1.5 = 1.8825 h. Rounded first, that is 1.88 twice, 3.76; added as it
    // is, 3.765 becomes 3.77.
    const Massnahme zwei = mitSchlaegen({{1.255, 100}, {1.255, 100}});
    // Machines round each plot's hours to cents, workers add them as they are.
    EXPECT_EQ(StundenAusHektarstunden(zwei, 1.5, true, false, false, 2.51), Currency::fromDouble(3.76));
    EXPECT_EQ(StundenAusHektarstunden(zwei, 1.5, false, false, false, 2.51), Currency::fromDouble(3.77));
    // With the last flag set the hours are per hectare, and the two ways of rounding meet: 3.76 /
    // 2.51 = 1.498 and 3.765 / 2.51 = 1.5.
    EXPECT_EQ(StundenAusHektarstunden(zwei, 1.5, true, false, true, 2.51), Currency::fromDouble(1.50));
    EXPECT_EQ(StundenAusHektarstunden(zwei, 1.5, false, false, true, 2.51), Currency::fromDouble(1.50));
    EXPECT_EQ(StundenAusHektarstunden(zwei, 1.5, true, false, true, 0), Currency{}) << "no area, no hours";

    const Massnahme klein = mitSchlaegen({{0.003, 100}});
    EXPECT_EQ(StundenAusHektarstunden(klein, 1.5, true, false, false, 0.003), Currency{});
    // The worker's 0.0045 h are kept until the sum is rounded.
    const Massnahme drei = mitSchlaegen({{0.003, 100}, {0.003, 100}});
    EXPECT_EQ(StundenAusHektarstunden(drei, 1.5, false, false, false, 0.006), Currency::fromDouble(0.01));
    // Rounded plot by plot, each 0.0045 h is already 0.00, so further small plots never add up to
    // anything.
    EXPECT_EQ(StundenAusHektarstunden(drei, 1.5, true, false, false, 0.006), Currency{});

    const Massnahme faktoren = mitSchlaegen({{2, 50}, {2, 100}});
    // The plot factor weights the area: 2 ha at 50 % and 2 ha at 100 % count as 3 ha, at 1 h/ha 3
    // h.
    EXPECT_EQ(StundenAusHektarstunden(faktoren, 1, true, true, false, 4), Currency::fromDouble(3));
    // Here the rate is hectares per hour and divides: 3 weighted hectares / 2 = 1.5 h, unweighted
    // 4 / 2 = 2 h. A rate of zero gives zero hours.
    EXPECT_EQ(StundenAusHektarleistung(faktoren, 2, true), Currency::fromDouble(1.5));
    EXPECT_EQ(StundenAusHektarleistung(faktoren, 2, false), Currency::fromDouble(2));
    EXPECT_EQ(StundenAusHektarleistung(faktoren, 0, false), Currency{});
}

} // namespace
} // namespace fq::test

/*
 * Checks how the rows of a cropping plan are summed into arable, cereal, grassland, catch-crop,
 * focus and reference areas, and how shares are formed from those sums. The first three tests hand
 * rows and a crop table straight to GreeningBerechnen, so they need neither database nor window.
 * The last one stores crops and records through the fixture, opens the plan form and compares the
 * formatted texts, which ties the same rules to the filter, the biodiversity setting and the unit
 * switch.
 */
#include "cropplan/Greening.h"
#include "cropplan/tests/AnbauplanTestSupport.h"

#include "ui/Einstellungen.h"

namespace fq::test {

namespace {

Variant zahl(double v) { return Variant(Currency::fromDouble(v)); }

// The area is a Variant so that a test can pass null for a record without one. By default status
// and set-aside mark are 0.
GreeningZeile zeile(std::int32_t kultur, int frucht, Variant flaeche, int status = 0, int stillegung = 0)
{
    return {kultur, Variant(frucht), flaeche, Variant(status), Variant(stillegung)};
}

double ha(Currency c) { return c.toDouble(); }

} // namespace

// Crops: 1 arable (factor 0), 2 catch crop (factor 0.3), 3 cereal, 4 group 28, 5 grassland, 6 without factor.
const std::map<std::int32_t, GreeningKultur> Kulturen = {
    {1, {Variant(0), Variant(0), zahl(0)}},
    {2, {Variant(0), Variant(0), zahl(0.3)}},
    {3, {Variant(0), Variant(2), zahl(0)}},
    {4, {Variant(0), Variant(28), zahl(0)}},
    {5, {Variant(1), Variant(0), zahl(0)}},
    {6, {Variant(0), Variant::null(), Variant::null()}},
};

TEST(Greening, WithoutTheBiodiversityMeasureFactorsWeighTheFocusArea)
{
    // 4 ha at factor 0 add nothing and 2 ha at 0.3 add 0.6 ha of focus area. The catch crop's 2 ha
    // stay out of the arable area, so the shares are 0.6 / 4 and 2 / 4.
    const GreeningSummen s = GreeningBerechnen({zeile(1, 1, zahl(4)), zeile(2, 3, zahl(2))}, Kulturen, 2015, false);
    EXPECT_DOUBLE_EQ(ha(s.acker), 4.0);
    EXPECT_DOUBLE_EQ(ha(s.stilllegung), 0.6);
    EXPECT_DOUBLE_EQ(ha(s.zwischenfrucht), 2.0);
    EXPECT_DOUBLE_EQ(GreeningProzent(s.stilllegung, s.acker), 15.0);
    EXPECT_DOUBLE_EQ(GreeningProzent(s.zwischenfrucht, s.acker), 50.0);
    // A base of zero yields 0 percent instead of a division by zero.
    EXPECT_DOUBLE_EQ(GreeningProzent(s.stilllegung, Currency()), 0.0);
}

TEST(Greening, ReferenceAreaRuleFollowsThePlanYear)
{
    struct Fall {
        std::int32_t jahr;
        std::int32_t kultur;
        int status;
        bool referenz;
    };
    // For 2015, group 28 and the crop with empty group and factor stay out, while status 5 counts.
    // For 2010, status 8 and 9 count and 2 does not; for 2004, status 0 counts and 1 does not.
    for (const Fall& f : {Fall{2015, 4, 0, false}, Fall{2015, 1, 5, true}, Fall{2015, 6, 0, false},
                          Fall{2010, 1, 2, false}, Fall{2010, 1, 8, true}, Fall{2010, 1, 9, true},
                          Fall{2004, 1, 0, true}, Fall{2004, 1, 1, false}}) {
        const GreeningSummen s = GreeningBerechnen({zeile(f.kultur, 1, zahl(1), f.status, 1)}, Kulturen, f.jahr, true);
        EXPECT_EQ(ha(s.ebp), f.referenz ? 1.0 : 0.0) << f.jahr << " " << f.kultur << " " << f.status;
        EXPECT_EQ(ha(s.ebpGesamt), f.referenz ? 1.0 : 0.0);
        // Under the measure the set-aside mark alone makes the focus area.
        EXPECT_DOUBLE_EQ(ha(s.stilllegung), 1.0);
    }
}

TEST(Greening, RowsCountOnlyWhereTheirKindAndCropSay)
{
    const GreeningSummen s = GreeningBerechnen(
        {
            zeile(3, 1, zahl(2)),                 // cereal
            zeile(3, 2, zahl(5)),                 // secondary crop: nowhere
            zeile(5, 1, zahl(3), 0, 1),           // grassland set aside
            zeile(1, 1, Variant::null()),         // no area: nowhere
            zeile(99, 1, zahl(7)),                // unknown crop: whole plan only
            zeile(99, 3, zahl(1)),
            zeile(6, 3, zahl(1)),                 // catch crop without a factor counts 0 focus area
        },
        Kulturen, 2015, false);
    EXPECT_DOUBLE_EQ(ha(s.acker), 2.0);
    EXPECT_DOUBLE_EQ(ha(s.getreide), 2.0);
    EXPECT_DOUBLE_EQ(ha(s.gruenland), 3.0);
    EXPECT_DOUBLE_EQ(ha(s.stilllegungGruenland), 3.0);
    // 2 cereal + 3 grassland + 7 unknown crop; the secondary crop and the catch crops add nothing
    // here.
    EXPECT_DOUBLE_EQ(ha(s.gesamt), 12.0);
    EXPECT_DOUBLE_EQ(ha(s.stilllegungGesamt), 3.0);
    // Two rows of 1 ha have frucht 3, but just one of them counts.
    EXPECT_DOUBLE_EQ(ha(s.zwischenfrucht), 1.0);
    // The grassland's set-aside 3 ha appear in the grassland and whole-plan sums, not in this
    // arable one.
    EXPECT_DOUBLE_EQ(ha(s.stilllegung), 0.0);
}

TEST_F(AnbauplanTest, FiguresOfTheListedPlan)
{
    const std::int32_t acker = kultur(10, "Acker", 0, 0, 0.0);
    const std::int32_t senf = kultur(11, "Senf", 0, 0, 0.3);
    const std::int32_t k20 = kultur(12, "K20", 0, 28, 0.0);
    const std::int32_t wiese = kultur(13, "Wiese", 1);
    anbau(1, 0, 4.0, acker);
    anbau(2, 0, 2.0, senf, {{"frucht", 3}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    {
        Anbauplan& plan = oeffnen();
        EXPECT_EQ(plan.txtAcker.text(), "4,00");
        EXPECT_EQ(plan.txtStilllegung.text(), "0,60");
        EXPECT_EQ(plan.txtEBP.text(), "4,00");
        EXPECT_EQ(plan.txtStilllegungProzent.text(), "15,00");
        EXPECT_EQ(plan.txtZwischenfrucht.text(), "2,00");
        EXPECT_EQ(plan.txtZwischenfruchtProzent.text(), "50,00");
        EXPECT_EQ(plan.txtGetreideProzent.text(), "0,00");
        EXPECT_EQ(plan.panoev[0]->caption(), " ÖV-Fläche");
        EXPECT_FALSE(plan.txtstilllegunggruenland.visible());
        EXPECT_FALSE(plan.txtstilllegungprozentgesamt.visible());
        EXPECT_TRUE(plan.txtGesamt.visible());
        // Catch crops filtered out: the focus area loses their weighted areas.
        plan.chkZwischenfrucht.setValue(0);
        // Changing the filter recalculates the figures of the open form at once.
        EXPECT_EQ(plan.txtStilllegung.text(), "0,00");
        EXPECT_EQ(plan.txtZwischenfrucht.text(), "0,00");
        plan.Unload();
    }
    anbau(3, 0, 1.0, k20, {{"Stillegung", 1}});
    anbau(4, 0, 2.0, wiese, {{"Stillegung", 1}});
    BetriebsEinstellungen.OEPUL2015M1 = -1;
    Anbauplan& plan = oeffnen();
    EXPECT_EQ(plan.panoev[1]->caption(), " Biodiv.-Fläche");
    EXPECT_TRUE(plan.txtstilllegunggruenland.visible());
    // Just the 1 ha of K20 marked as set aside counts now; the mustard's weighted 0.6 ha no longer
    // does.
    EXPECT_EQ(plan.txtStilllegung.text(), "1,00");
    EXPECT_EQ(plan.txtEBP.text(), "4,00");
    // The base is the reference area, not the 5 ha of arable land: K20 is in group 28 and drops
    // out, leaving 1 / 4.
    EXPECT_EQ(plan.txtStilllegungProzent.text(), "25,00");
    EXPECT_EQ(plan.txtstilllegunggruenland.text(), "2,00");
    EXPECT_EQ(plan.txtstilllegungprozentgruenland.text(), "100,00");
    EXPECT_EQ(plan.txtGesamt.text(), "7,00");
    EXPECT_EQ(plan.txtstilllegunggesamt.text(), "3,00");
    // K20 is missing from the base here too: 3 ha set aside over 4 + 2 ha, although the plan
    // totals 7 ha.
    EXPECT_EQ(plan.txtstilllegungprozentgesamt.text(), "50,00");
    plan.chkM2.setValue(1);
    // The switch changes the format to four decimals; the area itself stays 7.
    EXPECT_EQ(plan.txtGesamt.text(), "7,0000");
}

} // namespace fq::test

// The evaluation of a measure row for the contribution margin: each revenue, input and cost table into its block
// and the group tables, both entry modes, the kinds and groups that choose a block, the machine and labour lines
// per measure type, and a failing line that leaves out only itself.

#include "reports/margin/tests/DeckungsbeitragTest.h"

namespace fq::test {
namespace {

// Feeds measure rows through the evaluation and checks the lines and group sums that come out. A
// test creates master records with posten and einheit, a measure with massnahme and its entries
// with eingabe, then calls auswerten, which appends lines to the fixture's buffer. Lines are read
// back with zeile, counting from 1, and the sums with g1 for money and hours or g2 for weights and
// energy; nutrient removals are also in g1. Sums run on until neueGruppe clears them, so a test
// with two scenarios starts a new group or expects the running total.
class Deckungsbeitragszeilen : public DeckungsbeitragTest {
protected:
    // Opens a group before the test body runs, so tests can evaluate at once; those that call
    // neueGruppe again do it to clear the sums.
    Deckungsbeitragszeilen() { neueGruppe(); }

    // The expected figures are given as a bare list, so the field order matters: quantity per
    // hectare, quantity for the plot, then the two amounts in the same order.
    struct Mengen {
        double proHa, proSchlag, betragProHa, betragProSchlag;
    };
    // The label is printed on failure, to tell apart cases that share this check.
    void mengenPruefen(const DBZeile& z, const Mengen& m, const char* fall)
    {
        EXPECT_DOUBLE_EQ(wert(z.MengeEinheitProHa), m.proHa) << fall;
        EXPECT_DOUBLE_EQ(wert(z.MengeEinheitProSchlag), m.proSchlag) << fall;
        EXPECT_DOUBLE_EQ(wert(z.BetragProHa), m.betragProHa) << fall;
        EXPECT_DOUBLE_EQ(wert(z.BetragProSchlag), m.betragProSchlag) << fall;
    }
};

TEST_F(Deckungsbeitragszeilen, HarvestLinesShowTheMastersDryMatterAndSumTheRecordedOnes)
{
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    // The master has a dry matter of 870 and the entry below 860. The two differ so that the test
    // can tell which one the line shows and which one the sums use.
    const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizen Korn"), {{"TM", d(870)}});
    const Werte gehalte{{"Erntegut", weizen}, {"einheit", dt}, {"preis", d(20)}, {"TM", d(860)}, {"STE", d(12)},
                        {"NEL", d(7)},        {"GesamtentzugN", d(1.8)}, {"GesamtentzugFe", d(0.01)}};
    // The same harvest entered in both modes: 60 dt per hectare on 2.5 ha, or 150 dt for the plot.
    // Both must give identical figures.
    for (const bool proHa : {true, false}) {
        neueGruppe();
        const Variant m = massnahme(2.5);
        Werte w = gehalte;
        w.push_back({QStringLiteral("menge"), d(proHa ? 60 : 150)});
        // Preiseingabe 1 marks the quantity as per hectare, 0 as for the whole plot.
        w.push_back({QStringLiteral("Preiseingabe"), i16(proHa ? 1 : 0)});
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m, w);
        auswerten(m);

        const char* fall = proHa ? "per hectare" : "for the plot";
        ASSERT_EQ(anzahl(dbblock::Erntegut), 1) << fall;
        const DBZeile& z = zeile(dbblock::Erntegut, 1);
        EXPECT_EQ(z.Bezeichnung3, QStringLiteral("Weizen Korn"));
        EXPECT_EQ(z.Einheit, QStringLiteral("dt"));
        EXPECT_DOUBLE_EQ(wert(z.PreisProEinheit), 20);
        EXPECT_DOUBLE_EQ(wert(z.Flaeche), 2.5);
        // The line shows the master's 870, although the sums below are built with 860.
        EXPECT_DOUBLE_EQ(wert(z.TM), 870) << fall;
        // 60 dt at 20 is 1200 per hectare; 150 dt at 20 is 3000 for the plot.
        mengenPruefen(z, {60, 150, 1200, 3000}, fall);
        EXPECT_DOUBLE_EQ(g1(dbspalte::Erntegut), 3000) << fall;
        // Kilograms: 150 dt times the unit factor 100.
        EXPECT_DOUBLE_EQ(g2(dbspalte::Erntegut), 15000) << fall;
        // Dry matter is in grams per kilogram: 15000 kg * 860 / 1000 = 12900 kg.
        EXPECT_DOUBLE_EQ(g2(dbspalte::Trockenmasse), 12900) << fall;
        // The energy contents apply to the dry matter, not the fresh weight: 12900 * 12 = 154800,
        // and 12900 * 7 = 90300 in the next column.
        EXPECT_DOUBLE_EQ(g2(dbspalte::MjMe), 154800) << fall;
        EXPECT_DOUBLE_EQ(g2(dbspalte::MjNel), 90300) << fall;
        // The removal applies per 100 kg of fresh weight: 15000 / 100 * 1.8 = 270. Column 33 takes
        // the iron figure the same way, 150 * 0.01 = 1.5.
        EXPECT_DOUBLE_EQ(g1(dbspalte::EntzugN), 270) << fall;
        EXPECT_DOUBLE_EQ(g1(33), 1.5) << fall;
        // Contents that were not entered leave their columns at 0; a shifted column would show up
        // here.
        for (int c = 24; c < 33; ++c)
            EXPECT_EQ(g1(c), 0) << c;
    }
}

TEST_F(Deckungsbeitragszeilen, ResidueSideServiceAndPaymentLinesInTheirBlocks)
{
    const Variant t = einheit(QStringLiteral("t"), 1000);
    const Variant stroh = posten(QStringLiteral("Ernterückstände"), QStringLiteral("Stroh"));
    const Variant lohn = posten(QStringLiteral("Nebenleistungen"), QStringLiteral("Lohndrusch"));
    const Variant praemie = posten(QStringLiteral("Ausgleichszahlungen"), QStringLiteral("Prämie"));

    const Variant m = massnahme(0.5);
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", t}, {"menge", d(2)}, {"preis", d(10)}});
    // A null Preiseingabe is read as an entry for the plot, so the 2 t on 0.5 ha become 4 t per
    // hectare. The row above relies on the default of eingabe, which is per hectare.
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m,
            {{"Ernterückstand", stroh}, {"einheit", t}, {"menge", d(2)}, {"preis", d(10)}, {"Preiseingabe", Variant::null()}});
    eingabe(QStringLiteral("Maßnahmennebenleistungen"), m, {{"Nebenleistung", lohn}, {"einheit", t}, {"menge", d(3)}, {"preis", d(5)}});
    auswerten(m);
    mengenPruefen(zeile(dbblock::Ernterueckstand, 1), {2, 1, 20, 10}, "residue per hectare");
    mengenPruefen(zeile(dbblock::Ernterueckstand, 2), {4, 2, 40, 20}, "residue for the plot");
    EXPECT_EQ(zeile(dbblock::Ernterueckstand, 2).TM.scaled, 0);
    // Money of both lines, 10 + 20. The weight below is (1 + 2) t * 1000 = 3000 kg.
    EXPECT_DOUBLE_EQ(g1(2), 30);
    EXPECT_DOUBLE_EQ(g2(2), 3000);
    mengenPruefen(zeile(dbblock::Nebenleistung, 1), {3, 1.5, 15, 7.5}, "side service");
    EXPECT_DOUBLE_EQ(g1(3), 7.5);
    EXPECT_DOUBLE_EQ(g2(3), 1500);

    // A payment: amounts only, in money.
    const Variant zahlung = massnahme(2.5);
    // The entry has a unit, quantity and price like the others, but the line keeps just the
    // amounts: 1 * 300 per hectare and 300 * 2.5 = 750 for the plot.
    eingabe(QStringLiteral("Maßnahmenausgleichszahlungen"), zahlung, {{"Ausgleichszahlung", praemie}, {"einheit", t}, {"menge", d(1)}, {"preis", d(300)}});
    auswerten(zahlung);
    const DBZeile& z = zeile(dbblock::Ausgleichszahlung, 1);
    EXPECT_EQ(z.Bezeichnung3, QStringLiteral("Prämie"));
    mengenPruefen(z, {0, 0, 300, 750}, "payment");
    EXPECT_EQ(z.Einheit, QString());
    EXPECT_EQ(z.PreisProEinheit.scaled, 0);
    EXPECT_DOUBLE_EQ(g1(dbspalte::Ausgleichszahlung), 750);
    // A payment adds no kilograms, even though its unit has a factor of 1000.
    EXPECT_EQ(g2(dbspalte::Ausgleichszahlung), 0);
    // The side service of the first measure is still the only one: evaluating a second measure
    // neither clears nor repeats earlier lines.
    EXPECT_EQ(anzahl(dbblock::Nebenleistung), 1);
}

TEST_F(Deckungsbeitragszeilen, SeedLinesNameTheVarietyWithItsGrade)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant capo = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    const Variant z = anfuegen(QStringLiteral("Saatstufen"), {{"bezeichnung", Variant(QStringLiteral("Z-Saatgut"))},
                                                              {"Kurzbezeichnung", Variant(QStringLiteral("Z"))}});
    const Variant m = massnahme(2.5);
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", capo}, {"saatstufe", z}, {"einheit", kg}, {"menge", d(180)}, {"preis", d(0.8)}});
    // Grade 4711 does not exist, so the name stays "Capo" without a suffix and the line is still
    // evaluated.
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", capo}, {"saatstufe", i32(4711)}, {"einheit", kg}, {"menge", d(180)},
                                                    {"preis", d(0.8)}, {"Preiseingabe", i16(0)}});
    auswerten(m);
    EXPECT_EQ(zeile(dbblock::Saatgut, 1).Bezeichnung3, QStringLiteral("Capo Z"));
    mengenPruefen(zeile(dbblock::Saatgut, 1), {180, 450, 144, 360}, "per hectare");
    EXPECT_EQ(zeile(dbblock::Saatgut, 2).Bezeichnung3, QStringLiteral("Capo"));
    // 180 kg for the plot on 2.5 ha is 72 kg per hectare, which at 0.8 costs 57.6 per hectare and
    // 144 in all.
    mengenPruefen(zeile(dbblock::Saatgut, 2), {72, 180, 57.6, 144}, "for the plot");
    // 360 + 144 in money; the kilograms are 450 + 180 = 630.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Saatgut), 504);
    EXPECT_DOUBLE_EQ(g2(dbspalte::Saatgut), 630);
}

// Seed in seed units (EH, the factor 1 it was delivered with) has no weight: its line stands in its own unit and
// costs, but the kilograms of the seed column take only the weighed seed; a pack the user weighed (0.5 kg) counts.
TEST_F(Deckungsbeitragszeilen, SeedInCountUnitsCostsButAddsNoKilograms)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    // EH has the same factor 1 as kg, so the factor alone cannot tell whether a unit has a weight.
    const Variant eh = einheit(QStringLiteral("EH"), 1);
    const Variant pk = einheit(QStringLiteral("Pk"), 0.5);
    const Variant mais = posten(QStringLiteral("Sorten"), QStringLiteral("Mais"));
    const Variant m = massnahme(2.5);
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", mais}, {"einheit", kg}, {"menge", d(10)}, {"preis", d(2)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", mais}, {"einheit", eh}, {"menge", d(1)}, {"preis", d(120)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", mais}, {"einheit", pk}, {"menge", d(4)}, {"preis", d(1)}});
    auswerten(m);
    ASSERT_EQ(anzahl(dbblock::Saatgut), 3);
    EXPECT_EQ(zeile(dbblock::Saatgut, 2).Einheit, QStringLiteral("EH"));
    mengenPruefen(zeile(dbblock::Saatgut, 2), {1, 2.5, 120, 300}, "seed units");
    // One term per line: 25 kg at 2, 2.5 EH at 120 and 10 packs at 1.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Saatgut), 50 + 300 + 10);
    // 25 kg weighed directly and 10 packs of 0.5 kg; the 2.5 EH are absent.
    EXPECT_DOUBLE_EQ(g2(dbspalte::Saatgut), 25 + 0.5 * 10);
}

TEST_F(Deckungsbeitragszeilen, FertiliserKindsChooseTheBlockAndPerHectareLinesCountQuantityTimesPrice)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    struct Fall {
        Variant art;
        int block;
    };
    // Kinds 0, 1 and 2 have blocks 6, 7 and 8. Kind 3, an unknown kind such as 7 and a null all
    // end in block 9.
    const Fall faelle[] = {{i16(0), 6}, {i16(1), 7}, {i16(2), 8}, {i16(3), 9}, {i16(7), 9}, {Variant::null(), 9}};
    const Variant m = massnahme(2.5);
    for (const Fall& f : faelle) {
        const Variant duenger = posten(QStringLiteral("Dünger"), QStringLiteral("D"), {{"Art", f.art}});
        eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", duenger}, {"einheit", kg}, {"menge", d(200)}, {"preis", d(0.5)}});
    }
    // A fertiliser that is gone makes no line.
    eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", i32(99999)}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(1)}});
    // The row with the missing fertiliser must vanish entirely, because its kind cannot be looked
    // up. A residue whose item is missing does leave a line.
    auswerten(m);
    for (int block = 6; block <= 9; ++block) {
        // Block 9 collects the three rows with kinds 3, 7 and null.
        const int erwartet = block == 9 ? 3 : 1;
        ASSERT_EQ(anzahl(block), erwartet) << block;
        for (int nr = 1; nr <= erwartet; ++nr) {
            const DBZeile& z = zeile(block, nr);
            // Fertilisers have their name in Bezeichnung4 and leave Bezeichnung3 empty, unlike
            // harvest and seed lines.
            EXPECT_EQ(z.Bezeichnung4, QStringLiteral("D"));
            EXPECT_EQ(z.Bezeichnung3, QString());
            // Holds quantity per hectare times price here, 200 * 0.5 = 100, and not a number of
            // records.
            EXPECT_EQ(z.AnzahlBelege, 100);
            mengenPruefen(z, {200, 500, 100, 250}, "fertiliser");
        }
        // The column of a fertiliser block is its block number plus 1, so block 6 sums in column
        // 7. A line adds 500 kg * 0.5 = 250 in money and 500 kg in weight.
        EXPECT_DOUBLE_EQ(g1(block + 1), 250.0 * erwartet) << block;
        EXPECT_DOUBLE_EQ(g2(block + 1), 500.0 * erwartet) << block;
    }
    // The total column takes the same lines once more: six lines of 250, and of 500 kg.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Duenger), 1500);
    EXPECT_DOUBLE_EQ(g2(dbspalte::Duenger), 3000);

    // Quantity times price as a whole number, halves to even, in 32 bits; a line for the plot counts none.
    neueGruppe();
    const Variant ha = massnahme(1);
    const Variant mineral = posten(QStringLiteral("Dünger"), QStringLiteral("M"), {{"Art", i16(0)}});
    // 12.5 goes down to 12 and 13.5 up to 14, so neither plain rounding up nor truncation passes.
    // 40000 does not fit in a signed 16-bit number.
    const std::pair<double, int> belege[] = {{12.5, 12}, {13.5, 14}, {40000, 40000}};
    for (const auto& [qp, _] : belege)
        eingabe(QStringLiteral("Maßnahmendünger"), ha, {{"dünger", mineral}, {"einheit", kg}, {"menge", d(qp)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmendünger"), ha, {{"dünger", mineral}, {"einheit", kg}, {"menge", d(500)}, {"preis", d(0.5)},
                                                    {"Preiseingabe", i16(0)}});
    auswerten(ha);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zeile(6, i + 1).AnzahlBelege, belege[i].second) << i;
    // An entry for the plot leaves this field at 0, although 500 * 0.5 would give 250.
    EXPECT_EQ(zeile(6, 4).AnzahlBelege, 0);
    // The money is not rounded: 12.5 + 13.5 + 40000 = 40026, plus the 250 entered for the plot.
    EXPECT_DOUBLE_EQ(g1(7), 40026 + 250);
    EXPECT_TRUE(driver.boxes().empty());
}

TEST_F(Deckungsbeitragszeilen, PlantProtectionGroupsChooseTheBlockAndTheKilogramsCount)
{
    const Variant l = einheit(QStringLiteral("l"), 1);
    const Variant m = massnahme(1.5);
    struct Fall {
        Variant gruppe;
        int block;
    };
    // The block is the group plus 10, so 2 gives 12 and 6 gives 16. Group 9 and a null fall back
    // to block 16.
    const Fall faelle[] = {{i16(2), 12}, {i16(6), 16}, {i16(9), 16}, {Variant::null(), 16}};
    for (const Fall& f : faelle) {
        const Variant mittel = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Fungizid"), {{"gruppe", f.gruppe}});
        eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", mittel}, {"einheit", l}, {"menge", d(2)}, {"preis", d(15)}});
    }
    const Variant fungizid = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("F2"), {{"gruppe", i16(2)}});
    // 3 l for the plot on 1.5 ha is 2 l per hectare, the same figures as the first line;
    // AnzahlBelege is what tells the two modes apart.
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", fungizid}, {"einheit", l}, {"menge", d(3)}, {"preis", d(15)}, {"Preiseingabe", i16(0)}});
    auswerten(m);

    ASSERT_EQ(anzahl(12), 2);
    const DBZeile& z = zeile(12, 1);
    EXPECT_EQ(z.Bezeichnung4, QStringLiteral("Fungizid"));
    EXPECT_DOUBLE_EQ(wert(z.Flaeche), 1.5);
    mengenPruefen(z, {2, 3, 30, 45}, "per hectare");
    EXPECT_EQ(z.AnzahlBelege, 30);
    mengenPruefen(zeile(12, 2), {2, 3, 30, 45}, "for the plot");
    EXPECT_EQ(zeile(12, 2).AnzahlBelege, 0);
    // The column is the block number plus 2 here, not plus 1 as for fertilisers. Two lines give 2
    // * 45 = 90 in money and 2 * 3 = 6 in weight.
    EXPECT_DOUBLE_EQ(g1(14), 90);
    EXPECT_DOUBLE_EQ(g2(14), 6);
    EXPECT_EQ(anzahl(16), 3);
    EXPECT_DOUBLE_EQ(g1(18), 135);
    EXPECT_DOUBLE_EQ(g2(18), 9);
    // All five lines, from both blocks: 5 * 45 = 225 and 5 * 3 = 15.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Pflanzenschutz), 225);
    EXPECT_DOUBLE_EQ(g2(dbspalte::Pflanzenschutz), 15);
}

TEST_F(Deckungsbeitragszeilen, MachineCostsGatherPerMeasureTypeVariableAndFixed)
{
    const Variant a = posten(QStringLiteral("Maßnahmenarten"), QStringLiteral("Pflügen"));
    const Variant b = posten(QStringLiteral("Maßnahmenarten"), QStringLiteral("Säen"));
    // The fixed rate per hour comes from the machine's master record, the variable rate from the
    // entry itself.
    const Variant traktor = posten(QStringLiteral("Maschinen"), QStringLiteral("Traktor"), {{"FKosten", cur(4)}});
    const Variant m1 = massnahme(2.5, a);
    eingabe(QStringLiteral("Maßnahmenmaschinen"), m1, {{"maschine", traktor}, {"Stunden", d(2)}, {"Kosten", cur(15)}});
    // 5 hours for the plot equal 2 hours per hectare on 2.5 ha. The machine does not exist, but
    // the variable costs need just the hours and rate of the entry and still count.
    eingabe(QStringLiteral("Maßnahmenmaschinen"), m1, {{"maschine", i32(99999)}, {"Stunden", d(5)}, {"Kosten", cur(15)}, {"Kosteneingabe", i16(0)}});
    const Variant m2 = massnahme(2.5, b);
    eingabe(QStringLiteral("Maßnahmenmaschinen"), m2, {{"maschine", traktor}, {"Stunden", d(1)}, {"Kosten", cur(10)}});
    // Returns to the first measure type after another one has come between, so the line must be
    // found by type and not taken as the last one.
    const Variant m3 = massnahme(1, a);
    eingabe(QStringLiteral("Maßnahmenmaschinen"), m3, {{"maschine", traktor}, {"Stunden", d(1)}, {"Kosten", cur(10)}});
    for (const Variant& m : {m1, m2, m3})
        auswerten(m);

    // Both entry modes of the first measure give 30 and 75 each.
    ASSERT_EQ(anzahl(dbblock::VariableMaschinen), 2);
    const DBZeile& pfluegen = zeile(dbblock::VariableMaschinen, 1);
    EXPECT_EQ(pfluegen.Bezeichnung3, QStringLiteral("Pflügen"));
    // Per-hectare amounts of one type are added up, not averaged over the area: 30 + 30 + 10 = 70.
    // For the plots it is 75 + 75 + 10 = 160.
    EXPECT_DOUBLE_EQ(wert(pfluegen.BetragProHa), 70);
    EXPECT_DOUBLE_EQ(wert(pfluegen.BetragProSchlag), 160);
    EXPECT_EQ(zeile(dbblock::VariableMaschinen, 2).Bezeichnung3, QStringLiteral("Säen"));
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::VariableMaschinen, 2).BetragProSchlag), 25);
    // 160 for the first type and 25 for the second.
    EXPECT_DOUBLE_EQ(g1(dbspalte::VariableMaschinen), 185);
    // A gathered line has no unit or quantity, just amounts.
    EXPECT_EQ(pfluegen.Einheit, QString());
    EXPECT_EQ(pfluegen.MengeEinheitProHa.scaled, 0);

    // Fixed costs: the machine's rate; a machine that is gone adds nothing.
    ASSERT_EQ(anzahl(dbblock::FixeMaschinen), 2);
    EXPECT_EQ(zeile(dbblock::FixeMaschinen, 1).Bezeichnung3, QStringLiteral("Pflügen"));
    // 2 h * 2.5 ha * 4 = 20 from the first measure and 1 h * 1 ha * 4 = 4 from the third; the 5
    // hours of the missing machine are left out.
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::FixeMaschinen, 1).BetragProSchlag), 24);
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::FixeMaschinen, 2).BetragProSchlag), 10);
    EXPECT_DOUBLE_EQ(g1(dbspalte::FixeMaschinen), 34);
}

TEST_F(Deckungsbeitragszeilen, LabourCostsNeedARateButEveryRowsHoursCount)
{
    const Variant art = posten(QStringLiteral("Maßnahmenarten"), QStringLiteral("Hacken"));
    const Variant m = massnahme(2.5, art);
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"Stunden", d(2)}, {"Kosten", cur(12)}});
    // 5 hours for the plot are 2 per hectare, so both rows give 24 per hectare and 60 for the
    // plot, gathered in one line of the measure type.
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"Stunden", d(5)}, {"Kosten", cur(12)}, {"Kosteneingabe", i16(0)}});
    auswerten(m);
    ASSERT_EQ(anzahl(dbblock::VariableLohn), 1);
    EXPECT_EQ(zeile(dbblock::VariableLohn, 1).Bezeichnung3, QStringLiteral("Hacken"));
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::VariableLohn, 1).BetragProHa), 48);
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::VariableLohn, 1).BetragProSchlag), 120);
    EXPECT_DOUBLE_EQ(g1(dbspalte::VariableLohn), 120);
    // Hours are summed for the plot: 2 * 2.5 from the first row and 5 from the second.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Arbeitsstunden), 10);

    neueGruppe();
    const Variant unbezahlt = massnahme(2, art);
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), unbezahlt, {{"Stunden", d(3)}, {"Kosten", cur(0)}});
    // A rate of 0 and a null rate are treated alike: no line and no costs.
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), unbezahlt, {{"Stunden", d(1)}, {"Kosten", Variant::null()}});
    auswerten(unbezahlt);
    EXPECT_EQ(anzahl(dbblock::VariableLohn), 0);
    EXPECT_EQ(g1(dbspalte::VariableLohn), 0);
    // The unpaid hours still count: (3 + 1) * 2 ha = 8.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Arbeitsstunden), 8);
}

TEST_F(Deckungsbeitragszeilen, ArticlesGoByTheirCostKindAndCountWithoutAUnit)
{
    const Variant stk = einheit(QStringLiteral("St"), 1);
    const Variant variabel = posten(QStringLiteral("Artikel"), QStringLiteral("Folie"), {{"Kostenart", i16(0)}});
    const Variant fix = posten(QStringLiteral("Artikel"), QStringLiteral("Pacht"), {{"Kostenart", i16(1)}});
    const Variant anders = posten(QStringLiteral("Artikel"), QStringLiteral("Anders"), {{"Kostenart", i16(2)}});
    const Variant ohne = posten(QStringLiteral("Artikel"), QStringLiteral("Ohne"), {{"Kostenart", Variant::null()}});
    const Variant drei = massnahme(3);
    // 1 piece for a plot of 3 ha has no exact value per hectare, which shows where rounding
    // happens.
    eingabe(QStringLiteral("Maßnahmenartikel"), drei, {{"Artikel", variabel}, {"einheit", stk}, {"menge", d(1)}, {"preis", d(1)}, {"Preiseingabe", i16(0)}});
    auswerten(drei);
    const DBZeile& z = zeile(dbblock::SonstigeVariable, 1);
    // Currency holds four decimals as a scaled integer, so 1/3 is stored as 3333.
    EXPECT_EQ(z.MengeEinheitProHa.scaled, 3333);
    EXPECT_EQ(z.BetragProHa.scaled, 3333);
    EXPECT_DOUBLE_EQ(wert(z.BetragProSchlag), 1);
    // Compared exactly: the sum must take the plot amount itself. Going back from the rounded
    // 0.3333 * 3 would give 0.9999.
    EXPECT_EQ(g1(dbspalte::SonstigeVariable), 1.0);

    neueGruppe();
    const Variant m = massnahme(2.5);
    eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", fix}, {"einheit", stk}, {"menge", d(2)}, {"preis", d(15)}});
    // Cost kinds other than 0 and 1, and a null, choose no block. The two counts of 1 below prove
    // that these rows leave no line in either.
    eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", anders}, {"einheit", stk}, {"menge", d(2)}, {"preis", d(15)}});
    eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", ohne}, {"einheit", stk}, {"menge", d(2)}, {"preis", d(15)}});
    // The unit does not exist. For an article the amount still counts, whereas a residue row
    // without its unit gets no amount.
    eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", variabel}, {"einheit", i32(99999)}, {"menge", d(2)}, {"preis", d(15)}});
    auswerten(m);
    ASSERT_EQ(anzahl(dbblock::SonstigeFixe), 1);
    const DBZeile& pacht = zeile(dbblock::SonstigeFixe, 1);
    EXPECT_EQ(pacht.Bezeichnung3, QStringLiteral("Pacht"));
    EXPECT_EQ(pacht.Einheit, QStringLiteral("St"));
    EXPECT_DOUBLE_EQ(wert(pacht.PreisProEinheit), 15);
    mengenPruefen(pacht, {2, 5, 30, 75}, "fixed article");
    EXPECT_DOUBLE_EQ(g1(dbspalte::SonstigeFixe), 75);
    // Without its unit row: an empty unit, the amount counted, no kilograms.
    ASSERT_EQ(anzahl(dbblock::SonstigeVariable), 1);
    const DBZeile& folie = zeile(dbblock::SonstigeVariable, 1);
    EXPECT_EQ(folie.Einheit, QString());
    mengenPruefen(folie, {2, 5, 30, 75}, "article without unit");
    EXPECT_DOUBLE_EQ(g1(dbspalte::SonstigeVariable), 75);
    EXPECT_EQ(g2(dbspalte::SonstigeVariable), 0);
    // Even with its unit present the fixed article adds no weight: St has a factor of 1, yet the
    // column stays 0.
    EXPECT_EQ(g2(dbspalte::SonstigeFixe), 0);
}

TEST_F(Deckungsbeitragszeilen, MissingItemsUnitsAndValuesLeaveTheirFiguresAsTheyWere)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    // A unit that exists but has no factor; the rows below set it against a unit that is missing
    // altogether.
    const Variant ohneFaktor = anfuegen(QStringLiteral("Einheiten"), {{"Kurzbezeichnung", Variant(QStringLiteral("x"))}, {"faktor", Variant::null()}});
    const Variant stroh = posten(QStringLiteral("Ernterückstände"), QStringLiteral("Stroh"));
    const Variant m = massnahme(2);
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", i32(99999)}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", Variant::null()}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", i32(99999)}, {"menge", d(1)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", d(4)}, {"preis", Variant::null()}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", ohneFaktor}, {"menge", d(4)}, {"preis", d(3)}});
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", Variant::null()}, {"preis", d(3)}});
    // Added after the incomplete rows, to show that the evaluation goes on to the labour costs.
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), m, {{"Stunden", d(1)}, {"Kosten", cur(10)}});
    auswerten(m);

    // Each of the six rows leaves a line, however little of it can be filled.
    ASSERT_EQ(anzahl(2), 6);
    // Without an item, whether its key is unknown or null, the line stays blank: even the area is
    // not filled in.
    for (int nr : {1, 2}) {
        EXPECT_EQ(zeile(2, nr).Bezeichnung3, QString()) << nr;
        EXPECT_EQ(zeile(2, nr).Flaeche.scaled, 0) << nr;
    }
    // With an item but no unit row, name and area are set and the figures are not.
    EXPECT_EQ(zeile(2, 3).Bezeichnung3, QStringLiteral("Stroh"));
    EXPECT_DOUBLE_EQ(wert(zeile(2, 3).Flaeche), 2);
    EXPECT_EQ(zeile(2, 3).Einheit, QString());
    EXPECT_EQ(zeile(2, 3).BetragProSchlag.scaled, 0);
    // Without a price the quantities are still worked out, 4 * 2 ha = 8, and these are the
    // kilograms in the sum below.
    mengenPruefen(zeile(2, 4), {4, 8, 0, 0}, "no price");
    // Without a factor the amounts are complete, 4 * 3 = 12 and 8 * 3 = 24, but no kilograms can
    // be added.
    mengenPruefen(zeile(2, 5), {4, 8, 12, 24}, "no factor");
    mengenPruefen(zeile(2, 6), {0, 0, 0, 0}, "no quantity");
    EXPECT_DOUBLE_EQ(wert(zeile(2, 6).PreisProEinheit), 3);
    // The money comes from the row without a factor alone, the weight from the row without a price
    // alone.
    EXPECT_DOUBLE_EQ(g1(2), 24);
    EXPECT_DOUBLE_EQ(g2(2), 8);
    // Empty values are no failure: the measure's costs are evaluated, and nothing is told.
    EXPECT_DOUBLE_EQ(g1(dbspalte::VariableLohn), 20);
    EXPECT_TRUE(driver.boxes().empty());
}

TEST_F(Deckungsbeitragszeilen, ALineThatFailsLeavesOutOnlyItselfAndIsToldOncePerRun)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant capo = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    const Variant art = posten(QStringLiteral("Maßnahmenarten"), QStringLiteral("Säen"));
    // An area of 0 makes an entry for the plot fail, since its figure per hectare needs a division
    // by the area.
    const Variant null = massnahme(0, art);
    eingabe(QStringLiteral("Maßnahmensaatgut"), null, {{"Saatgut", capo}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(1)}, {"Preiseingabe", i16(0)}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), null, {{"Saatgut", capo}, {"einheit", kg}, {"menge", d(100)}, {"preis", d(1)}});
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), null, {{"Stunden", d(2)}, {"Kosten", cur(10)}, {"Kosteneingabe", i16(0)}});
    // With a rate of 0 this row needs no costs, so its hours count even on 0 ha, while the labour
    // row above fails.
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), null, {{"Stunden", d(3)}, {"Kosten", cur(0)}, {"Kosteneingabe", i16(0)}});
    auswerten(null);
    // The second pass in the same run doubles the lines and hours, but must not bring a second
    // message.
    auswerten(null);

    // One message for the run; the failing seed line keeps name, area, unit and price, and adds nothing.
    ASSERT_EQ(driver.boxes().size(), 1u);
    EXPECT_TRUE(driver.boxes()[0].prompt.contains(QStringLiteral("Auswertung Deckungsbeitrag")));
    EXPECT_TRUE(driver.boxes()[0].prompt.contains(QStringLiteral("Division durch Null")));
    // Two seed rows in two passes: the failing row leaves its line too.
    ASSERT_EQ(anzahl(dbblock::Saatgut), 4);
    const DBZeile& z = zeile(dbblock::Saatgut, 1);
    EXPECT_EQ(z.Bezeichnung3, QStringLiteral("Capo"));
    EXPECT_EQ(z.Einheit, QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(wert(z.PreisProEinheit), 1);
    // The line was filled up to the price before the failure; the quantity had not been stored
    // yet.
    EXPECT_EQ(z.MengeEinheitProSchlag.scaled, 0);
    // The per-hectare line on the same area of 0, and the costs, are evaluated.
    mengenPruefen(zeile(dbblock::Saatgut, 2), {100, 0, 100, 0}, "per hectare on 0 ha");
    EXPECT_EQ(g1(dbspalte::Saatgut), 0);
    // The paid labour row fails as well, but its line for the measure type exists, and the second
    // pass reuses it.
    ASSERT_EQ(anzahl(dbblock::VariableLohn), 1);
    EXPECT_EQ(g1(dbspalte::VariableLohn), 0);
    // 3 hours in each of two passes. The failed row adds none of its 2 hours.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Arbeitsstunden), 6);

    // The next run tells it again.
    host().zeilen.neuerLauf();
    auswerten(null);
    EXPECT_EQ(driver.boxes().size(), 2u);
}

TEST_F(Deckungsbeitragszeilen, ABlockHoldsEveryLineOfItsGroup)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizen"));
    const Variant m = massnahme(1);
    // The quantity equals the line number, so a lost or overwritten line changes the sum, and the
    // last line can be recognised by its amount.
    for (int i = 1; i <= 151; ++i)
        eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", weizen}, {"einheit", kg}, {"menge", d(i)}, {"preis", d(1)}});
    auswerten(m);
    ASSERT_EQ(anzahl(dbblock::Erntegut), 151);
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::Erntegut, 151).BetragProSchlag), 151);
    // The sum of 1 to 151 is 11476, which proves that each line was counted once.
    EXPECT_DOUBLE_EQ(g1(dbspalte::Erntegut), 151.0 * 152 / 2);
    EXPECT_TRUE(driver.boxes().empty());
}

TEST_F(Deckungsbeitragszeilen, AMeasureFillsTheBlocksInTableOrderAndEvaluatesItsCostsOnce)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant art = posten(QStringLiteral("Maßnahmenarten"), QStringLiteral("Ernte"));
    const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizen"));
    const Variant stroh = posten(QStringLiteral("Ernterückstände"), QStringLiteral("Stroh"));
    const Variant m = massnahme(2, art);
    eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", weizen}, {"einheit", kg}, {"menge", d(5000)}, {"preis", d(0.2)}});
    // A price of 0 is a value, not a gap: the line is made and its 3000 * 2 = 6000 kg count.
    eingabe(QStringLiteral("Maßnahmenernterückstände"), m, {{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", d(3000)}, {"preis", d(0)}});
    // Key 0 finds no machine, but the variable costs do not need one.
    eingabe(QStringLiteral("Maßnahmenmaschinen"), m, {{"maschine", i32(0)}, {"Stunden", d(1)}, {"Kosten", cur(100)}});
    // A measure without entries, of the same type as the first: evaluating it must add no lines
    // and no costs.
    const Variant leer = massnahme(2, art);
    auswerten(m);
    auswerten(leer);
    EXPECT_EQ(anzahl(dbblock::Erntegut), 1);
    EXPECT_EQ(anzahl(dbblock::Ernterueckstand), 1);
    EXPECT_DOUBLE_EQ(g1(dbspalte::Erntegut), 2000);
    EXPECT_DOUBLE_EQ(g2(2), 6000);
    EXPECT_EQ(anzahl(dbblock::VariableMaschinen), 1);
    // 1 h * 100 * 2 ha = 200. The measure has rows in two other tables as well; evaluating the
    // costs once per table would multiply this figure.
    EXPECT_DOUBLE_EQ(g1(dbspalte::VariableMaschinen), 200);
    EXPECT_EQ(anzahl(dbblock::Saatgut), 0);
}

} // namespace
} // namespace fq::test

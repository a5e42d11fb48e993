// The evaluation of a measure row into the newest ranking row: each input table's columns, per hectare and for
// the plot, the lines without their unit or master row, and empty values.

#include "reports/ranking/tests/HitlistenTest.h"

#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// The fixture shares its name with the type of the host's member `zeilen`; within this anonymous
// namespace the bare name means the fixture.
class Hitlistenzeilen : public HitlistenTest {
protected:
    // `auswerten` adds into the newest row of the store, so a row must exist before a test
    // evaluates its first measure.
    Hitlistenzeilen() { neueZeile(); }
};

// The first line is entered per hectare on 2 ha: 5 * 20 * 2 = 200 revenue and 5 * 100 * 2 = 1000
// kilograms. The criterion is stored with blanks around its name and must still be recognised as
// moisture.
TEST_F(Hitlistenzeilen, AHarvestLineAddsRevenueKilogramsItsQualitiesAndTheHarvestDate)
{
    const Variant kg100 = einheit(100);
    const Variant feuchte = posten("Qualitätskriterien", {{"bezeichnung", Variant(QStringLiteral(" Feuchtigkeit "))}});
    const Variant rohprotein = posten("Qualitätskriterien", {{"bezeichnung", Variant(QStringLiteral("Rohprotein"))}});
    const Variant m = massnahme(Variant(), 2, QStringLiteral("20140715"));
    eingabe("Maßnahmenerntegüter", m, {{"einheit", kg100}, {"menge", d(5)}, {"preis", d(20)},
                                       {"Qual1", feuchte}, {"Qual1wert", cur(14.5)},
                                       {"Qual2", rohprotein}, {"Qual2wert", cur(13)}});
    auswerten(m);
    EXPECT_DOUBLE_EQ(spalte(1), 200);
    EXPECT_DOUBLE_EQ(spalte(2), 1000);
    EXPECT_DOUBLE_EQ(spalte(74), 20140715);
    // The second quality, Rohprotein with 13, must leave these columns at 0.
    for (int c = 81; c <= 85; ++c)
        EXPECT_EQ(spalte(c), 0) << c;

    // For the plot: 100 and 500 more; a unit row that is gone adds nothing, not even its date or quality.
    const Variant m2 = massnahme(Variant(), 2, QStringLiteral("20140801"));
    // Preiseingabe 0 replaces the 1 that `eingabe` fills in, so the 2 ha do not multiply: 5 * 20 =
    // 100 and 5 * 100 = 500.
    eingabe("Maßnahmenerntegüter", m2, {{"einheit", kg100}, {"menge", d(5)}, {"preis", d(20)}, {"Preiseingabe", i16(0)},
                                        {"Qual1", feuchte}, {"Qual1wert", cur(15.5)}});
    // No unit row has the number 999. Were this line's moisture of 30 counted, the mean below
    // would be 20 instead of 15.
    eingabe("Maßnahmenerntegüter", m2, {{"einheit", i32(999)}, {"menge", d(5)}, {"preis", d(20)},
                                        {"Qual1", feuchte}, {"Qual1wert", cur(30)}});
    auswerten(m2);
    EXPECT_DOUBLE_EQ(spalte(1), 300);
    EXPECT_DOUBLE_EQ(spalte(2), 1500);
    // Dates are replaced, not summed: the column now holds the date of the measure evaluated last.
    EXPECT_DOUBLE_EQ(spalte(74), 20140801);
    // The moisture is the mean over the harvest lines that carry it, weighted by their measure's area: 14.5 and
    // 15.5 on 2 ha each, whatever area the row has.
    speicher().kopf().Flaeche = Currency::fromDouble(7);
    // `Summen` forms the mean: (14.5 * 2 + 15.5 * 2) / 4 = 15. It also turns amounts into values
    // per hectare, which is why revenue and kilograms are checked before this call.
    speicher().Summen(0, true);
    EXPECT_DOUBLE_EQ(spalte(80), 15);
    EXPECT_DOUBLE_EQ(speicher().HitlisteGesamt[80], 15);
    // The host counts the runtime errors reported to its callback; a line with a missing unit must
    // be skipped without raising one.
    EXPECT_EQ(host().fehler, 0);
}

// The residues are entered for the plot: 10 * 2.5 = 25 revenue, and 10 * 10 + 4 * 10 = 140
// kilograms. The side service is per hectare on 1.5 ha: 2 * 30 * 1.5 = 90 and 2 * 1 * 1.5 = 3.
TEST_F(Hitlistenzeilen, ResiduesSideServicesAndPaymentsAddTheirRevenueAndKilograms)
{
    const Variant kg10 = einheit(10);
    const Variant m = massnahme(Variant(), 1.5);
    eingabe("Maßnahmenernterückstände", m, {{"einheit", kg10}, {"menge", d(10)}, {"preis", d(2.5)}, {"Preiseingabe", i16(0)}});
    eingabe("Maßnahmenernterückstände", m, {{"einheit", kg10}, {"menge", d(4)}, {"preis", Variant::null()}, {"Preiseingabe", i16(0)}});
    eingabe("Maßnahmennebenleistungen", m, {{"einheit", einheit(1)}, {"menge", d(2)}, {"preis", d(30)}});
    // Preiseingabe 2 is not multiplied by the area either: the payment stays 100, where per
    // hectare it would be 150.
    eingabe("Maßnahmenausgleichszahlungen", m, {{"einheit", kg10}, {"menge", d(1)}, {"preis", d(100)}, {"Preiseingabe", i16(2)}});
    eingabe("Maßnahmenausgleichszahlungen", m, {{"einheit", i32(999)}, {"menge", d(1)}, {"preis", d(100)}});
    auswerten(m);
    // An empty price leaves the revenue of its line out and still adds its kilograms.
    EXPECT_DOUBLE_EQ(spalte(4), 25);
    EXPECT_DOUBLE_EQ(spalte(5), 140);
    EXPECT_DOUBLE_EQ(spalte(7), 90);
    EXPECT_DOUBLE_EQ(spalte(8), 3);
    EXPECT_DOUBLE_EQ(spalte(10), 100);
    // Column 3 is a price that `Summen` derives from revenue and kilograms; evaluating lines must
    // leave it, and columns 6 and 9, at 0.
    for (int c : {3, 6, 9})
        EXPECT_EQ(spalte(c), 0) << c;
}

// On 2 ha the line costs 180 * 0.5 * 2 = 180 and sows 180 * 1 * 2 = 360 kilograms.
TEST_F(Hitlistenzeilen, ASeedLineAddsItsCostAndSetsItsSeedingData)
{
    const Variant stufe = posten("Saatstufen", {{"Kurzbezeichnung", Variant(QStringLiteral("Z"))}});
    const Variant m = massnahme(Variant(), 2, QStringLiteral("20150612"));
    eingabe("Maßnahmensaatgut", m, {{"einheit", einheit(1)}, {"menge", d(180)}, {"preis", d(0.5)}, {"Saatart", i16(0)},
                                    {"Saatform", i16(2)}, {"TKGewicht", cur(4.5)}, {"saatstufe", stufe}});
    auswerten(m);
    EXPECT_DOUBLE_EQ(spalte(15), 180);
    EXPECT_DOUBLE_EQ(spalte(68), 360);
    EXPECT_DOUBLE_EQ(spalte(69), 20150612);
    EXPECT_DOUBLE_EQ(spalte(70), CDbl(stufe));
    // Saatart and Saatform are stored as their code plus one, 0 as 1 and 2 as 3, so code 0 differs
    // from the 0 of an untouched row.
    EXPECT_DOUBLE_EQ(spalte(71), 1);
    EXPECT_DOUBLE_EQ(spalte(72), 3);
    // The thousand-kernel weight keeps its fraction.
    EXPECT_DOUBLE_EQ(spalte(73), 4.5);

    // A line whose unit is gone and whose seeding form is empty: no cost, its other seeding data set.
    const Variant m2 = massnahme(Variant(), 2, QStringLiteral("20150701"));
    // With its unit present this line would add 10 * 1 * 2 = 20 to the cost. Its empty Saatform
    // must not clear the column, which keeps the 3 of the first measure, while date, Saatart and
    // weight are replaced.
    eingabe("Maßnahmensaatgut", m2, {{"einheit", i32(999)}, {"menge", d(10)}, {"preis", d(1)}, {"Saatart", i16(2)},
                                     {"Saatform", Variant::null()}, {"TKGewicht", cur(40)}});
    auswerten(m2);
    EXPECT_DOUBLE_EQ(spalte(15), 180);
    EXPECT_DOUBLE_EQ(spalte(69), 20150701);
    EXPECT_DOUBLE_EQ(spalte(71), 3);
    EXPECT_DOUBLE_EQ(spalte(72), 3);
    EXPECT_DOUBLE_EQ(spalte(73), 40);
}

TEST_F(Hitlistenzeilen, AFertiliserLineCostsByItsKindAndAddsItsNutrients)
{
    const Variant kg = einheit(1);
    struct Fall {
        Variant art;
        int spalte;
    };
    // Kinds 0 to 3 have columns 17 to 20; a kind outside that range, or an empty one, falls to
    // column 20.
    for (const Fall& fall : {Fall{i16(0), 17}, Fall{i16(1), 18}, Fall{i16(2), 19}, Fall{i16(3), 20}, Fall{i16(-1), 20},
                             Fall{i16(7), 20}, Fall{Variant::null(), 20}}) {
        // A fresh row for each kind keeps the costs of the earlier kinds out of the checks.
        neueZeile();
        const Variant duenger = posten("Dünger", {{"Art", fall.art}});
        const Variant m = massnahme(Variant(), 2.5);
        eingabe("Maßnahmendünger", m, {{"dünger", duenger}, {"einheit", kg}, {"menge", d(200)}, {"preis", d(0.4)},
                                       {"Preiseingabe", i16(0)}, {"N", d(27)}, {"WirkungN", d(50)}, {"p", d(10)},
                                       {"k", d(5)}, {"C", d(2)}, {"M", d(1)}, {"S", d(0.5)}});
        auswerten(m);
        for (int c = 17; c <= 20; ++c)
            EXPECT_DOUBLE_EQ(spalte(c), c == fall.spalte ? 80 : 0) << c << " of kind " << CStr(fall.art).toStdString();
        EXPECT_DOUBLE_EQ(spalte(16), 80);
        // Contents are percentages of the 200 kilograms: N gives 200 * 27 / 100 = 54, and WirkungN
        // is a percentage of that N, 54 * 50 / 100 = 27. The others follow the same way from p, k,
        // C, M and S; being for the plot, none is multiplied by 2.5.
        const double naehrstoffe[] = {54, 27, 20, 10, 4, 2, 1};
        for (int c = 61; c <= 67; ++c)
            EXPECT_DOUBLE_EQ(spalte(c), naehrstoffe[c - 61]) << c;
    }
    // Per hectare on 2.5 ha; without its unit or its fertiliser row a line adds nothing.
    neueZeile();
    const Variant m = massnahme(Variant(), 2.5);
    const Variant mineral = posten("Dünger", {{"Art", i16(0)}});
    // Per hectare the cost is 200 * 0.4 * 2.5 = 200 and N is 54 * 2.5 = 135. An empty WirkungN
    // leaves column 62 at 0 without affecting N.
    eingabe("Maßnahmendünger", m, {{"dünger", mineral}, {"einheit", kg}, {"menge", d(200)}, {"preis", d(0.4)}, {"N", d(27)},
                                   {"WirkungN", Variant::null()}});
    eingabe("Maßnahmendünger", m, {{"dünger", mineral}, {"einheit", i32(999)}, {"menge", d(1)}, {"preis", d(1)}});
    // This line and the one before it would each add 2.5 to column 16 if a missing row did not
    // drop them.
    eingabe("Maßnahmendünger", m, {{"dünger", i32(999)}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(1)}});
    auswerten(m);
    EXPECT_DOUBLE_EQ(spalte(16), 200);
    EXPECT_DOUBLE_EQ(spalte(17), 200);
    EXPECT_DOUBLE_EQ(spalte(61), 135);
    EXPECT_DOUBLE_EQ(spalte(62), 0);
}

// Each plot line costs 2.5 * 12 = 30, the one per hectare on 4 ha 120. The unit's factor of 1000
// does not enter the cost.
TEST_F(Hitlistenzeilen, APlantProtectionLineCostsByItsProductsGroup)
{
    const Variant l = einheit(1000);
    const Variant m = massnahme(Variant(), 4);
    const Variant gruppen[] = {i16(0), i16(1), i16(2), i16(3), i16(4), i16(5), i16(6), i16(-1), Variant::null()};
    for (const Variant& g : gruppen)
        eingabe("Maßnahmenpflschm", m, {{"pflschm", posten("Pflanzenschutzmittel", {{"gruppe", g}})}, {"einheit", l},
                                        {"menge", d(2.5)}, {"preis", d(12)}, {"Preiseingabe", i16(0)}});
    eingabe("Maßnahmenpflschm", m, {{"pflschm", posten("Pflanzenschutzmittel", {{"gruppe", i16(0)}})}, {"einheit", l},
                                    {"menge", d(2.5)}, {"preis", d(12)}});
    eingabe("Maßnahmenpflschm", m, {{"pflschm", posten("Pflanzenschutzmittel", {{"gruppe", i16(0)}})},
                                    {"einheit", i32(999)}, {"menge", d(1)}, {"preis", d(1)}});
    auswerten(m);
    EXPECT_DOUBLE_EQ(spalte(22), 30 + 120);
    for (int c = 23; c <= 27; ++c)
        EXPECT_DOUBLE_EQ(spalte(c), 30) << c;
    // Group 6, group -1 and the empty group share this column, 3 * 30 = 90.
    EXPECT_DOUBLE_EQ(spalte(28), 90);
    EXPECT_DOUBLE_EQ(spalte(21), 9 * 30 + 120);
}

TEST_F(Hitlistenzeilen, MachinesWorkersAndArticlesAddTheirCostsAndTheWorkersHours)
{
    const Variant maschine = posten("Maschinen", {{"FKosten", d(10)}});
    const Variant variabel = posten("Artikel", {{"Kostenart", i16(0)}});
    const Variant fix = posten("Artikel", {{"Kostenart", i16(1)}});
    const Variant keine = posten("Artikel", {{"Kostenart", i16(2)}});
    const Variant m = massnahme(Variant(), 2.5);
    eingabe("Maßnahmenmaschinen", m, {{"maschine", maschine}, {"Stunden", d(2)}, {"Kosten", d(30)}});
    eingabe("Maßnahmenmaschinen", m, {{"maschine", maschine}, {"Stunden", d(2)}, {"Kosten", d(30)}, {"Kosteneingabe", i16(0)}});
    eingabe("Maßnahmenmaschinen", m, {{"maschine", i32(999)}, {"Stunden", d(1)}, {"Kosten", d(5)}, {"Kosteneingabe", i16(0)}});
    eingabe("Maßnahmenartikel", m, {{"Artikel", variabel}, {"menge", d(4)}, {"preis", d(2.5)}, {"Preiseingabe", i16(0)}});
    eingabe("Maßnahmenartikel", m, {{"Artikel", fix}, {"menge", d(4)}, {"preis", d(2.5)}});
    // Kostenart 2 goes to neither article column; otherwise one of them would be 25 higher.
    eingabe("Maßnahmenartikel", m, {{"Artikel", keine}, {"menge", d(4)}, {"preis", d(2.5)}});
    auswerten(m);
    EXPECT_DOUBLE_EQ(spalte(34), 150 + 60 + 5);
    EXPECT_DOUBLE_EQ(spalte(43), 50 + 20);
    EXPECT_DOUBLE_EQ(spalte(36), 10);
    EXPECT_DOUBLE_EQ(spalte(44), 25);
    // Machine hours are not labour hours, so this column stays 0 until workers are entered.
    EXPECT_EQ(spalte(42), 0);

    const Variant m2 = massnahme(Variant(), 2);
    eingabe("Maßnahmenarbeitskräfte", m2, {{"Stunden", d(3)}, {"Kosten", d(15)}});
    // An empty cost drops the money but not the time: the 3 plot hours join the 3 * 2 = 6 of the
    // line per hectare.
    eingabe("Maßnahmenarbeitskräfte", m2, {{"Stunden", d(3)}, {"Kosten", Variant::null()}, {"Kosteneingabe", i16(0)}});
    auswerten(m2);
    EXPECT_DOUBLE_EQ(spalte(35), 90);
    EXPECT_DOUBLE_EQ(spalte(42), 6 + 3);
}

TEST_F(Hitlistenzeilen, AnEmptyAreaLeavesThePerHectareLinesOutAndAMeasureWithoutLinesChangesNothing)
{
    // Built without `massnahme`, which always fills in an area.
    const Variant m = anfuegen(QStringLiteral("Maßnahmen"), {{"datum", Variant(QStringLiteral("20140501"))},
                                                              {"BFläche", Variant::null()}});
    eingabe("Maßnahmenerntegüter", m, {{"einheit", einheit(1)}, {"menge", d(5)}, {"preis", d(20)}});
    // Entered for the plot, this line needs no area and still gives 3 * 15 = 45 and 3 hours.
    eingabe("Maßnahmenarbeitskräfte", m, {{"Stunden", d(3)}, {"Kosten", d(15)}, {"Kosteneingabe", i16(0)}});
    auswerten(m);
    EXPECT_EQ(spalte(1), 0);
    EXPECT_DOUBLE_EQ(spalte(35), 45);
    EXPECT_DOUBLE_EQ(spalte(42), 3);

    // The new row starts from zero, so the loop checks every column, the date columns included: a
    // measure without lines must not even leave its date.
    neueZeile();
    auswerten(massnahme(Variant(), 1));
    for (int c = 0; c < hl::Spalten; ++c)
        EXPECT_EQ(spalte(c), 0) << c;
    EXPECT_EQ(host().fehler, 0);
}

} // namespace
} // namespace fq::test

// The line writer: the measure's line with machines, labour, assessments and crop stage, the eight detail
// sections with their amounts and totals, and the rules for empty values, missing items and areas of 0.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "checks/StickstoffKontrolle.h"

namespace fq::test {
namespace {

// Each test gets a fresh fixture and with it an empty sheet. Within one test the buffer isn't
// cleared between calls of auswerten: lines are numbered on from 1 per block and the totals keep
// growing, so a row number in an expectation depends on the order in which the measures were
// evaluated. The boxes are different: auswerten resets them on each call, so only the ones listed
// there are ticked.
class SchlagblattschreiberTest : public SchlagblattTest {
protected:
    // The cropping record for 2015, field 1, part 0, with 1.5 ha. Several measures below are given
    // another area (2, 3 or 0), and the plot figures expected there follow the measure's area, not
    // the 1.5 ha of this record.
    SchlagblattschreiberTest() { acker = anbau(2015, 1, 0, 1.5); }
    // Key of the cropping record. The measures hang on it, and auswerten reads the crop year and
    // crop through it; its crop is 0, so a test that needs one sets it on the measure or makes its
    // own record.
    Variant acker;
};

// Short wrappers that fix the type a value is stored with: double for quantities and contents, a
// 16-bit integer for codes and flags, Currency for amounts. A bare literal would leave that choice
// to overload resolution.
Variant d(double v) { return Variant(v); }
Variant i16(int v) { return Variant(std::int16_t(v)); }
Variant cur(double v) { return Variant(Currency::fromDouble(v)); }

// One job entered in two ways must give one result. Per hectare: 2 h at 30 an hour on 1.5 ha make
// 3 h and 90 for the plot, 60 per hectare. For the plot: 3 h divided by 1.5 ha are 2 h per
// hectare, and 3 x 30 = 90 again.
TEST_F(SchlagblattschreiberTest, MachineAndLabourFiguresAreTheSameInBothEntryModes)
{
    const Variant a = posten(QStringLiteral("Maschinen"), QStringLiteral("A"));
    const Variant b = posten(QStringLiteral("Maschinen"), QStringLiteral("B"));
    const Variant proHa = massnahme(acker, "20150301", 1.5);
    eingabe(QStringLiteral("Maßnahmenmaschinen"), proHa, {{"maschine", a}, {"Stunden", d(2)}, {"Kosten", cur(30)}, {"Kosteneingabe", i16(1)}});
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), proHa, {{"Stunden", d(2)}, {"Kosten", cur(30)}, {"Kosteneingabe", i16(1)}});
    const Variant plot = massnahme(acker, "20150302", 1.5);
    // An empty Kosteneingabe has to be read like 0, as an entry for the whole plot; read as 1, the
    // 3 h would become 4.5 h for the plot.
    eingabe(QStringLiteral("Maßnahmenmaschinen"), plot, {{"maschine", a}, {"Stunden", d(3)}, {"Kosten", cur(30)}, {"Kosteneingabe", Variant::null()}});
    // A machine with 0 hours adds neither time nor cost, whatever its rate, so the figures stay
    // those of machine A alone.
    eingabe(QStringLiteral("Maßnahmenmaschinen"), plot, {{"maschine", b}, {"Stunden", d(0)}, {"Kosten", cur(30)}, {"Kosteneingabe", i16(0)}});
    eingabe(QStringLiteral("Maßnahmenarbeitskräfte"), plot, {{"Stunden", d(3)}, {"Kosten", cur(30)}, {"Kosteneingabe", i16(0)}});

    // Two calls write two lines into the same block, which the loop below reads as rows 1 and 2.
    auswerten(proHa, {0});
    auswerten(plot, {0});
    for (int nr : {1, 2}) {
        const SchlagblattZeile& z = zeile(block::Massnahmen, nr);
        EXPECT_DOUBLE_EQ(z.MaschinenHProHa, 2) << nr;
        EXPECT_DOUBLE_EQ(z.MaschinenHProSchlag, 3) << nr;
        EXPECT_DOUBLE_EQ(z.MaschinenEuroProHa, 60) << nr;
        EXPECT_DOUBLE_EQ(z.MaschinenEuroProSchlag, 90) << nr;
        EXPECT_DOUBLE_EQ(z.ArbeitskraftHProHa, 2) << nr;
        EXPECT_DOUBLE_EQ(z.ArbeitskraftHProSchlag, 3) << nr;
        EXPECT_DOUBLE_EQ(z.ArbeitskraftEuroProHa, 60) << nr;
        EXPECT_DOUBLE_EQ(z.ArbeitskraftEuroProSchlag, 90) << nr;
        EXPECT_EQ(z.Bezeichnung, QStringLiteral("Düngung"));
        EXPECT_DOUBLE_EQ(z.bFlaeche, 1.5);
    }
    EXPECT_EQ(zeile(block::Massnahmen, 1).Maschinen, QStringLiteral("A/"));
    // The machine with 0 hours is still named. Each name is followed by a slash, the last one too.
    EXPECT_EQ(zeile(block::Massnahmen, 2).Maschinen, QStringLiteral("A/B/"));
    EXPECT_EQ(zeile(block::Massnahmen, 2).Datum, QStringLiteral("20150302"));
    // Both measures in the block's totals.
    EXPECT_DOUBLE_EQ(summe(block::Massnahmen, 2), 6);
    // The totals of this block have their own layout: index 2 holds hours for the plot (3 + 3) and
    // index 9 costs for the plot (90 + 90), unlike the detail blocks, where index 2 is the
    // quantity per hectare.
    EXPECT_DOUBLE_EQ(summe(block::Massnahmen, 9), 180);
}

// Shares and totals are formed in kilograms so that different units can be added. On 2 ha, 150
// kg/ha make 300 kg; 2 bags of 50 kg are 100 kg/ha or 200 kg. That gives 500 kg for the plot, 250
// kg/ha, and shares of 60 % and 40 %.
TEST_F(SchlagblattschreiberTest, SeedLinesShowTheirShareAndThePlotTotalsCoverEverySowing)
{
    const Variant sorte = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
    const Variant stufe = posten(QStringLiteral("Saatstufen"), QStringLiteral("Z-Saatgut"));
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant sack = einheit(QStringLiteral("Sa"), 50);
    const Variant m = massnahme(acker, "20151001", 2);
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", sorte}, {"saatstufe", stufe}, {"einheit", kg}, {"menge", d(150)},
                                                    {"preis", d(0.8)}, {"TKGewicht", cur(40)}, {"Saatform", i16(1)},
                                                    {"Saatart", i16(4)}, {"Renummer", Variant(QStringLiteral("  R7 "))}});
    eingabe(QStringLiteral("Maßnahmensaatgut"), m, {{"Saatgut", sorte}, {"einheit", sack}, {"menge", d(2)}, {"preis", d(40)},
                                                    {"TKGewicht", cur(0)}});
    // Box 2 writes the seed lines; box 1 is "Details", which adds texts such as the invoice number
    // to the lines of other sections.
    auswerten(m, {1, 2});

    EXPECT_DOUBLE_EQ(summe(block::Saatgut, 1), 500);
    EXPECT_DOUBLE_EQ(summe(block::Saatgut, 2), 250);
    // Costs are price times quantity in the line's own unit: 150 x 0.8 + 2 x 40 = 200 per hectare,
    // and 400 on the 2 ha. A price per bag must not be multiplied by the bag's 50 kg.
    EXPECT_DOUBLE_EQ(summe(block::Saatgut, 4), 200);
    EXPECT_DOUBLE_EQ(summe(block::Saatgut, 5), 400);
    const SchlagblattZeile& z1 = zeile(block::Saatgut, 1);
    EXPECT_DOUBLE_EQ(z1.AufwandmengeProHa, 150);
    EXPECT_DOUBLE_EQ(z1.AufwandmengeProSchlag, 300);
    EXPECT_DOUBLE_EQ(z1.AufwandmengeInProzent, 60);
    // Seeds per square metre from the thousand-grain weight in grams: 150 kg/ha are 15 g/m², and
    // 15 / 40 x 1000 = 375.
    EXPECT_DOUBLE_EQ(z1.TGKProM2, 375);
    EXPECT_EQ(z1.Saatstufe, QStringLiteral("Z-Saatgut"));
    EXPECT_EQ(z1.Saatform, QStringLiteral("Mulchsaat"));
    EXPECT_EQ(z1.Saatart, QString());                       // code 4 has no text
    // The invoice number is trimmed at both ends before it is written.
    EXPECT_EQ(z1.RechnungsNummer, QStringLiteral("R7"));
    const SchlagblattZeile& z2 = zeile(block::Saatgut, 2);
    EXPECT_DOUBLE_EQ(z2.AufwandmengeProHa, 2);
    // The line itself keeps its own unit, so 2 bags per hectare are shown as 4 for the plot; the
    // conversion to 200 kg is found only in the share and the totals.
    EXPECT_DOUBLE_EQ(z2.AufwandmengeProSchlag, 4);
    EXPECT_DOUBLE_EQ(z2.AufwandmengeInProzent, 40);
    // A thousand-grain weight of 0 gives 0 seeds instead of a division by zero.
    EXPECT_DOUBLE_EQ(z2.TGKProM2, 0);
    EXPECT_EQ(z2.Einheit, QStringLiteral("Sa"));

    // A second sowing of the plot: its own shares, and the plot's totals take in both.
    const Variant nach = massnahme(acker, "20151010", 2);
    eingabe(QStringLiteral("Maßnahmensaatgut"), nach, {{"Saatgut", sorte}, {"einheit", kg}, {"menge", d(10)}, {"preis", d(1)}});
    auswerten(nach, {2});
    // A share relates to the seed of its own measure: 20 kg of 20 kg are 100 %, not 20 of 520. The
    // block total runs on across both sowings.
    EXPECT_DOUBLE_EQ(zeile(block::Saatgut, 3).AufwandmengeInProzent, 100);
    EXPECT_DOUBLE_EQ(summe(block::Saatgut, 1), 520);
    EXPECT_EQ(puffer().ZeilenAnzahl[block::Saatgut], 3);
}

// Four entries that all come to 300 kg/ha: twice directly in kilograms, once as 3 dt of 100 kg,
// once as 450 kg for a plot of 1.5 ha. At 27 % N each is 81 kg N/ha.
TEST_F(SchlagblattschreiberTest, FertiliserNutrientsCountTheSameWhateverTheEntry)
{
    const Variant npk = posten(QStringLiteral("Dünger"), QStringLiteral("NAC"), {{"Art", i16(1)}});
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Werte gehalt{{"dünger", npk}, {"N", d(27)}, {"p", d(0)}, {"k", d(0)}, {"FaktorAÖPUL2007", i16(100)},
                       {"FaktorJÖPUL2007", i16(100)}, {"FaktorCC", i16(100)}};
    // Appends the row's own values to the shared ones, so a column may occur twice. The second row
    // then carries FaktorJÖPUL2007 as 100 and as 50, and the expected 40.5 requires the later
    // value to win.
    const auto zeileMit = [&](Werte mehr) {
        Werte w = gehalt;
        for (auto& x : mehr)
            w.push_back(x);
        return w;
    };
    const Variant m = massnahme(acker, "20150401", 1.5);
    eingabe(QStringLiteral("Maßnahmendünger"), m, zeileMit({{"einheit", kg}, {"menge", d(300)}, {"Strohrotte", i16(1)}, {"Zwischenfrucht", i16(1)}}));
    eingabe(QStringLiteral("Maßnahmendünger"), m, zeileMit({{"einheit", kg}, {"menge", d(300)}, {"FaktorJÖPUL2007", i16(50)}}));
    eingabe(QStringLiteral("Maßnahmendünger"), m, zeileMit({{"einheit", dt}, {"menge", d(3)}}));
    // Preiseingabe 0 replaces the 1 that eingabe sets by default, which turns 450 into a quantity
    // for the plot.
    eingabe(QStringLiteral("Maßnahmendünger"), m, zeileMit({{"einheit", kg}, {"menge", d(450)}, {"Preiseingabe", i16(0)}}));
    auswerten(m, {1, 3});

    // Only FaktorJÖPUL2007 differs in the second row, so it halves NOepul to 40.5 while N stays at
    // 81: the two nitrogen columns are worked out with separate factors.
    const double noepul[] = {81, 40.5, 81, 81};
    for (int nr = 1; nr <= 4; ++nr) {
        EXPECT_DOUBLE_EQ(zeile(block::Duenger, nr).NOepul, noepul[nr - 1]) << nr;
        EXPECT_DOUBLE_EQ(zeile(block::Duenger, nr).N, 81) << nr;
    }
    const SchlagblattZeile& z = zeile(block::Duenger, 1);
    EXPECT_EQ(z.Art, QStringLiteral("Wi.Dü."));
    EXPECT_EQ(z.DuengerNPK, QStringLiteral("27/0/0"));
    EXPECT_EQ(z.Zusatztext, QStringLiteral("zu Strohrotte; zu Zwischenfrucht; "));
    // Shown in the entered unit, 3 dt, though the totals below count the same row as 300 kg.
    EXPECT_DOUBLE_EQ(zeile(block::Duenger, 3).AufwandmengeProHa, 3);
    EXPECT_DOUBLE_EQ(zeile(block::Duenger, 4).AufwandmengeProHa, 300);
    // Total 7 follows the N column; summing NOepul would give 283.5 instead of 324.
    EXPECT_DOUBLE_EQ(summe(block::Duenger, 7), 4 * 81);
    EXPECT_DOUBLE_EQ(summe(block::Duenger, 2), 300 + 300 + 300 + 300);
}

// The withdrawal is given per 100 kg of harvest: 80 dt/ha x 2.1 = 168 kg N, and likewise 64 kg P
// and 48 kg K.
TEST_F(SchlagblattschreiberTest, HarvestWithdrawalCountsInBothNitrogenTotalsAndListsTheQualities)
{
    const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizen"));
    const Variant feuchte = posten(QStringLiteral("Qualitätskriterien"), QStringLiteral("Feuchte"), {{"einheit", Variant(QStringLiteral("%"))}});
    const Variant rest = posten(QStringLiteral("Qualitätskriterien"), QStringLiteral("Besatz"), {{"einheit", Variant(QStringLiteral("%"))}});
    const Variant protein = posten(QStringLiteral("Qualitätskriterien"), QStringLiteral("Protein"), {{"einheit", Variant(QStringLiteral("%"))}});
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Variant m = massnahme(acker, "20150720", 2);
    eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", weizen}, {"einheit", dt}, {"menge", d(80)}, {"preis", d(18)},
                                                        {"GesamtentzugN", d(2.1)}, {"GesamtentzugP", d(0.8)}, {"GesamtentzugK", d(0.6)},
                                                        {"Qual1", feuchte}, {"Qual1wert", cur(14.5)}, {"Qual2", rest},
                                                        {"Qual2wert", cur(0)}, {"Qual3", protein}, {"Qual3wert", cur(12)}});
    auswerten(m, {1, 6});
    const SchlagblattZeile& z = zeile(block::Erntegut, 1);
    EXPECT_EQ(z.DuengerNPK, QStringLiteral("2,1/0,8/0,6"));
    EXPECT_DOUBLE_EQ(z.N, 168);
    EXPECT_DOUBLE_EQ(z.P, 64);
    EXPECT_DOUBLE_EQ(z.K, 48);
    // The harvest line leaves NOepul at 0, yet the withdrawal enters both totals. Total 6 can
    // therefore not be checked by adding up the NOepul values of the printed lines.
    EXPECT_DOUBLE_EQ(z.NOepul, 0);
    EXPECT_DOUBLE_EQ(summe(block::Erntegut, 6), 168);
    EXPECT_DOUBLE_EQ(summe(block::Erntegut, 7), 168);
    // A quality with the value 0 is skipped without ending the list, so the third one still
    // appears. Numbers are written with a decimal comma and without trailing zeros.
    EXPECT_EQ(z.Zusatztext, QStringLiteral("Feuchte: 14,5 %; Protein: 12 %; "));
}

// The returned nutrients are already per hectare and are taken as stored: 30 kg N stay 30 although
// the quantity is 5 kg.
TEST_F(SchlagblattschreiberTest, ResiduesReturnNutrientsOnlyWhenWorkedInAndServicesCountInKilograms)
{
    const Variant stroh = posten(QStringLiteral("Ernterückstände"), QStringLiteral("Stroh"));
    const Variant dienst = posten(QStringLiteral("Nebenleistungen"), QStringLiteral("Mähdrusch"));
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant dt = einheit(QStringLiteral("dt"), 100);
    const Variant m = massnahme(acker, "20150721", 3);
    const Werte rueck{{"Ernterückstand", stroh}, {"einheit", kg}, {"menge", d(5)}, {"RücklieferungN", d(30)},
                      {"RücklieferungP", d(10)}, {"RücklieferungK", d(40)}};
    const auto mit = [&](const Variant& ab) {
        Werte w = rueck;
        w.push_back({QStringLiteral("Abtransportiert"), ab});
        return w;
    };
    for (const Variant& ab : {i16(1), i16(0), i16(2), i16(-1), Variant::null()})
        eingabe(QStringLiteral("Maßnahmenernterückstände"), m, mit(ab));
    eingabe(QStringLiteral("Maßnahmennebenleistungen"), m, {{"Nebenleistung", dienst}, {"einheit", kg}, {"menge", d(2)}, {"preis", d(50)}});
    eingabe(QStringLiteral("Maßnahmennebenleistungen"), m, {{"Nebenleistung", dienst}, {"einheit", dt}, {"menge", d(2)}, {"preis", d(50)}});
    auswerten(m, {7, 8});

    EXPECT_EQ(zeile(block::Ernterueckstand, 1).Art, QStringLiteral("abtransportiert"));
    EXPECT_DOUBLE_EQ(zeile(block::Ernterueckstand, 1).N, 0);
    for (int nr = 2; nr <= 5; ++nr) {
        const SchlagblattZeile& z = zeile(block::Ernterueckstand, nr);
        EXPECT_EQ(z.Art, QStringLiteral("eingearbeitet")) << nr;
        EXPECT_DOUBLE_EQ(z.N, 30) << nr;
        EXPECT_DOUBLE_EQ(z.P, 10) << nr;
        EXPECT_DOUBLE_EQ(z.K, 40) << nr;
    }
    // Four rows worked in at 30 kg N each; the row taken off adds nothing to either nitrogen
    // total.
    EXPECT_DOUBLE_EQ(summe(block::Ernterueckstand, 6), 120);
    EXPECT_DOUBLE_EQ(summe(block::Ernterueckstand, 7), 120);
    EXPECT_DOUBLE_EQ(summe(block::Ernterueckstand, 1), 5 * 15);     // taken off counts in the quantities

    const SchlagblattZeile& s = zeile(block::Nebenleistung, 1);
    EXPECT_DOUBLE_EQ(s.AufwandmengeProHa, 2);
    EXPECT_DOUBLE_EQ(s.AufwandmengeProSchlag, 6);
    EXPECT_DOUBLE_EQ(s.KostenProEinheit, 50);
    EXPECT_DOUBLE_EQ(s.KostenProHa, 100);
    EXPECT_DOUBLE_EQ(s.KostenProSchlag, 300);
    EXPECT_EQ(s.Art, QString());
    // On 3 ha, 2 kg/ha make 6 kg and 2 dt/ha make 600 kg. The next total holds the same two rows
    // per hectare, 2 + 200.
    EXPECT_DOUBLE_EQ(summe(block::Nebenleistung, 1), 6 + 600);
    EXPECT_DOUBLE_EQ(summe(block::Nebenleistung, 2), 2 + 200);
    EXPECT_DOUBLE_EQ(summe(block::Nebenleistung, 6), 0);
}

// The stage is looked up in the group of the measure's own crop, since the cropping record used
// here has crop 0. The stage text and the remark share one field, the assessments fill the other.
TEST_F(SchlagblattschreiberTest, DetailsAddAssessmentsCropStageAndRemarkToTheMeasureLine)
{
    const Variant gruppe = posten(QStringLiteral("Entwicklungsstadiengruppen"), QStringLiteral("Getreide"));
    const Variant kultur = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Weizen"))}, {"ECGruppe", gruppe}});
    anfuegen(QStringLiteral("Entwicklungsstadien"), {{"Aktiv", i16(1)}, {"Gruppe", gruppe}, {"Nummer", i16(7)}, {"bezeichnung", Variant(QStringLiteral("Bestockung"))}});
    const Variant hoehe = posten(QStringLiteral("Bonituren"), QStringLiteral("Wuchshöhe"), {{"einheit", Variant(QStringLiteral(" cm "))}});
    const Variant m = massnahme(acker, "20150405", 1.5, {{"EC", Variant(std::int32_t(7))}, {"kultur", kultur},
                                                        {"Anmerkung", Variant(QStringLiteral("nass"))},
                                                        {"Bonitur1", hoehe}, {"Boniturwert1", Variant(QStringLiteral(" 3 "))},
                                                        {"Bonitur2", hoehe}, {"Boniturwert2", Variant(QStringLiteral("  "))},
                                                        {"Bonitur3", Variant::null()}, {"Boniturwert3", Variant(QStringLiteral("5"))}});
    // Stage 9 is missing from a group that does have stages. Then no stage text is written at all,
    // and the remark stands alone with its leading space.
    const Variant ohne = massnahme(acker, "20150406", 1.5, {{"EC", Variant(std::int32_t(9))}, {"kultur", kultur},
                                                           {"Anmerkung", Variant(QStringLiteral(" trocken"))}});
    auswerten(m, {0, 1});
    auswerten(ohne, {0, 1});
    // The stage number is padded to two digits, and number, name and remark follow one another
    // without separators.
    EXPECT_EQ(zeile(block::Massnahmen, 1).Zusatztext2, QStringLiteral("Entwicklungsstadium: 07Bestockungnass"));
    // The value is trimmed but the unit is not, hence two spaces before "cm" and one after it. A
    // blank value and an assessment without a key are both left out, even when the latter has a
    // value.
    EXPECT_EQ(zeile(block::Massnahmen, 1).Zusatztext, QStringLiteral("Wuchshöhe: 3  cm "));
    EXPECT_EQ(zeile(block::Massnahmen, 2).Zusatztext2, QStringLiteral(" trocken"));

    // Without "Details" neither text is written.
    auswerten(m, {0});
    EXPECT_EQ(zeile(block::Massnahmen, 3).Zusatztext, QString());
    EXPECT_EQ(zeile(block::Massnahmen, 3).Zusatztext2, QString());
    EXPECT_EQ(driver.boxCount(), 0);
}

// A crop whose group has no stage was offered the general BBCH scale: its measure's stage is that scale's.
TEST_F(SchlagblattschreiberTest, TheStageOfACropWithoutStagesIsTheGeneralScales)
{
    // The group exists but has no stages, which is what leads to the general scale. A group with
    // at least one stage gets no such fallback, as stage 9 in the test before shows.
    const Variant leer = posten(QStringLiteral("Entwicklungsstadiengruppen"), QStringLiteral("ohne Stadien"));
    const Variant kultur = anfuegen(QStringLiteral("Kulturen"), {{"bezeichnung", Variant(QStringLiteral("Hirse"))}, {"ECGruppe", leer}});
    const Variant m = massnahme(acker, "20150610", 1.5, {{"EC", Variant(std::int32_t(65))}, {"kultur", kultur}});
    auswerten(m, {0, 1});
    EXPECT_EQ(zeile(block::Massnahmen, 1).Zusatztext2, QStringLiteral("Entwicklungsstadium: 65Vollblüte: 50 % der Blüten offen"));
}

// One unusable row must neither stop the evaluation nor leave its values to the next one. On an
// area of 0, a plot entry of 3 at a price of 10 still costs 30 for the plot, while the per-hectare
// values stay 0.
TEST_F(SchlagblattschreiberTest, EmptyValuesMissingItemsAndAreasOfZeroCostOnlyTheirOwnRow)
{
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant mittel = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Fungi"), {{"gruppe", i16(2)}});
    const Variant artikel = posten(QStringLiteral("Artikel"), QStringLiteral("Folie"), {{"gruppe", i16(1)}});
    const Variant m = massnahme(acker, "20150501", 0);
    // Entered for the plot on a treated area of 0: no per-hectare values, the rest is still evaluated.
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", mittel}, {"einheit", kg}, {"menge", d(3)}, {"preis", d(10)}, {"Preiseingabe", i16(0)}});
    // An empty price: no cost for this row, never the previous row's.
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", mittel}, {"einheit", kg}, {"menge", d(2)}, {"preis", Variant::null()}, {"Preiseingabe", i16(0)}});
    // An empty key and a deleted item: a line with the initial values.
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", Variant::null()}, {"einheit", kg}, {"menge", d(2)}});
    eingabe(QStringLiteral("Maßnahmenpflschm"), m, {{"pflschm", Variant(std::int32_t(9999))}, {"einheit", kg}, {"menge", d(2)}});
    eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", artikel}, {"einheit", Variant::null()}, {"menge", d(1)}});
    // More lines than the old fixed buffer held.
    for (int i = 0; i < 55; ++i)
        eingabe(QStringLiteral("Maßnahmenartikel"), m, {{"Artikel", artikel}, {"einheit", kg}, {"menge", d(1)}, {"preis", d(2)}, {"Preiseingabe", i16(0)}});
    auswerten(m, {4, 5});

    // Missing keys, units and prices are passed over silently: no message box may interrupt the
    // sheet.
    EXPECT_EQ(driver.boxCount(), 0);
    const SchlagblattZeile& z1 = zeile(block::Pflanzenschutz, 1);
    EXPECT_EQ(z1.Art, QStringLiteral("Fungizid"));
    EXPECT_DOUBLE_EQ(z1.AufwandmengeProHa, 0);
    EXPECT_DOUBLE_EQ(z1.AufwandmengeProSchlag, 3);
    EXPECT_DOUBLE_EQ(z1.KostenProHa, 0);
    EXPECT_DOUBLE_EQ(z1.KostenProSchlag, 30);
    EXPECT_DOUBLE_EQ(zeile(block::Pflanzenschutz, 2).KostenProSchlag, 0);
    EXPECT_DOUBLE_EQ(zeile(block::Pflanzenschutz, 2).AufwandmengeProSchlag, 2);
    for (int nr : {3, 4}) {
        // "0" is the date a line starts out with. It shows that the line was added and counted but
        // not filled in.
        EXPECT_EQ(zeile(block::Pflanzenschutz, nr).Datum, QStringLiteral("0")) << nr;
        EXPECT_EQ(zeile(block::Pflanzenschutz, nr).Bezeichnung, QString()) << nr;
    }
    EXPECT_DOUBLE_EQ(summe(block::Pflanzenschutz, 5), 30);
    EXPECT_DOUBLE_EQ(summe(block::Pflanzenschutz, 1), 5);
    EXPECT_EQ(zeile(block::Artikel, 1).Datum, QStringLiteral("0"));
    // The row without a unit plus the 55 valid ones; the first also takes up a line number, so the
    // last is 56.
    EXPECT_EQ(puffer().ZeilenAnzahl[block::Artikel], 56);
    EXPECT_EQ(zeile(block::Artikel, 56).Art, QString());
    // Only the 55 complete rows carry a cost, 1 x 2 each.
    EXPECT_DOUBLE_EQ(summe(block::Artikel, 5), 110);
}

TEST_F(SchlagblattschreiberTest, ABoxNotTickedWritesNothingOfItsSection)
{
    const Variant npk = posten(QStringLiteral("Dünger"), QStringLiteral("NAC"));
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    const Variant m = massnahme(acker, "20150401", 1.5);
    eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", npk}, {"einheit", kg}, {"menge", d(100)}, {"Renummer", Variant(QStringLiteral("R1"))}});
    // "Details" alone produces no lines: it adds to sections whose own box is ticked, and the
    // measure line too needs its box 0.
    auswerten(m, {1});
    EXPECT_EQ(puffer().ZeilenAnzahl[block::Duenger], 0);
    EXPECT_EQ(puffer().ZeilenAnzahl[block::Massnahmen], 0);
    auswerten(m, {3});
    EXPECT_EQ(zeile(block::Duenger, 1).RechnungsNummer, QString());
    // The row sets no N, p or k; the two separators are written all the same.
    EXPECT_EQ(zeile(block::Duenger, 1).DuengerNPK, QStringLiteral("//"));
}

// A fertiliser line in a unit without weight that holds a nutrient is named once in the fertiliser block's note,
// with its unit; a line without any content, a weighed line and a count unit the user gave a weight are not.
TEST_F(SchlagblattschreiberTest, TheFertiliserBlockNotesEachLineWithANutrientButNoWeightOnce)
{
    // The factor alone does not tell whether a unit has a weight: Pk, EH and kg all have 1, yet
    // only kg is weighed. A count unit such as St is weighed once its factor differs from 1.
    const Variant pk = einheit(QStringLiteral("Pk"), 1);
    const Variant eh = einheit(QStringLiteral("EH"), 1);
    const Variant st = einheit(QStringLiteral("St"), 0.25);
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    struct Fall {
        const char* duenger;
        Variant einheit;
        double n, p, k;
    };
    const Fall faelle[] = {
        {"NAC 27", pk, 27, 0, 0},   // noted
        {"NAC 27", pk, 27, 0, 0},   // the same item in the same unit: not again
        {"Kalk", pk, 0, 0, 0},      // no content: nothing left out
        {"Kali", eh, 0, 0, 40},     // potassium alone is a nutrient too
        {"Harnstoff", kg, 46, 0, 0},  // weighed
        {"Blattdünger", st, 10, 0, 0}, // a piece the user weighed at 0.25 kg
    };
    const Variant m = massnahme(acker, "20150401", 1.5);
    // posten makes a new fertiliser record on each pass, so the two "NAC 27" rows have different
    // item keys. They can be recognised as the same only by name and unit, not by key.
    for (const Fall& f : faelle)
        eingabe(QStringLiteral("Maßnahmendünger"), m,
                {{"dünger", posten(QStringLiteral("Dünger"), QString::fromUtf8(f.duenger))}, {"einheit", f.einheit},
                 {"menge", d(10)}, {"N", d(f.n)}, {"p", d(f.p)}, {"k", d(f.k)}, {"FaktorAÖPUL2007", i16(100)},
                 {"FaktorJÖPUL2007", i16(100)}, {"FaktorCC", i16(100)}});
    auswerten(m, {3});
    EXPECT_EQ(puffer().Summen[block::Duenger].ungewogen.hinweis(),
              QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: NAC 27 (Pk), Kali (EH)"));
    // The figures are those of the weighed lines alone: 4,6 kg N of the urea and 0,25 kg of the weighed pieces.
    EXPECT_DOUBLE_EQ(summe(block::Duenger, 7), 4.6 + 0.25);
}

// One solid-manure dressing of 200 kg N ex store on a hectare, its line carrying the master data's factors (77 %
// field-applied, 50 % annual-effective): on a plot of 2025 the sheet counts it by the law's factors (91 % × 50 %),
// as the nitrogen check of the plot does; on a plot of 2022 by the line's own, as it always did.
TEST_F(SchlagblattschreiberTest, ASolidManureLineCountsByTheLawsFactorsFrom2023AndByItsOwnBefore)
{
    auto allgemein = db.openRecordset(QStringLiteral("Select * from Allgemein"));
    allgemein->MoveFirst();
    allgemein->Edit();
    // Set before either year is evaluated, as the sheet's figures are compared further down with a
    // nitrogen check that must really have run.
    allgemein->Fields(QStringLiteral("Kontrolle3")).setValue(i16(-1));
    allgemein->Update();
    const Variant weizen = posten(QStringLiteral("Kulturen"), QStringLiteral("Winterweizen"),
                                  {{"nummer", i16(1)}, {"Nutzungsart", i16(0)}, {"Duengeklasse", Variant(QStringLiteral("Acker"))}});
    const Variant mist = posten(QStringLiteral("Dünger"), QStringLiteral("Rindermist"), {{"Art", i16(1)}, {"wdart", i16(0)}});
    const Variant kg = einheit(QStringLiteral("kg"), 1);
    struct Fall {
        int jahr;
        double n;   // kg N / ha on the sheet, in both nitrogen columns
    };
    int feldstueck = 1;
    // 200 kg at 100 % N on 1 ha are 200 kg N. For 2025 that gives 200 x 0.91 x 0.50 = 91, for 2022
    // with the line's own factors 200 x 0.77 x 0.50 = 77.
    for (const Fall& f : {Fall{2025, 200 * 0.91 * 0.50}, Fall{2022, 200 * 0.77 * 0.50}}) {
        SCOPED_TRACE(f.jahr);
        // Raised before use, so the plots are fields 2 and 3 and field 1 stays with the fixture's
        // record. The sheet's line numbers run one behind, hence feldstueck - 1 below.
        ++feldstueck;
        const Variant satz = anbau(f.jahr, feldstueck, 0, 1, {{"kultur", weizen}});
        const Variant m = massnahme(satz, QString::number(f.jahr) + QStringLiteral("0401"), 1);
        eingabe(QStringLiteral("Maßnahmendünger"), m,
                {{"dünger", mist}, {"einheit", kg}, {"menge", d(200)}, {"N", d(100)}, {"p", d(0)}, {"k", d(0)},
                 {"FaktorAÖPUL2007", i16(77)}, {"FaktorJÖPUL2007", i16(50)}, {"FaktorCC", i16(50)}});
        auswerten(m, {3});
        const SchlagblattZeile& z = zeile(block::Duenger, feldstueck - 1);
        EXPECT_NEAR(z.N, f.n, 1e-9);
        EXPECT_NEAR(z.NOepul, f.n, 1e-9);
        const Stickstoffbefund b = StickstoffKontrolle(app(), CLng(satz), std::int16_t(f.jahr), feldstueck, 0, 2);
        // Without a completed check its figures would prove nothing, so the test ends here rather
        // than compare them.
        ASSERT_TRUE(b.geprueft);
        // Ties the two calculations together: sheet and check must arrive at the same nitrogen
        // figure in both years, so a change to the factors in one has to be made in the other as
        // well.
        EXPECT_NEAR(b.werte.ausgebrachtJahreswirksamCC.toDouble(), z.N, 1e-9);
    }
}

} // namespace
} // namespace fq::test

// The whole-farm nitrogen record of the Nitrate Action Programme Regulation: its totals on a small farm, the N need
// by crop and yield level, the harvests of the arable crops, the areas that decide whether it is due, and the items
// it still lacks.

#include "reports/records/Napvaufzeichnung.h"

#include "checks/kontrollen.h"
#include "data/Duengeklassen.h"
#include "platform/runtime/Conversions.h"
#include "reports/tests/support/BerichteTest.h"
#include "testsupport/Programmzustand.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// Field piece 1 holds wheat on 4 ha (high 1, harvested: 28 t on weighing slip "WS 17") with a catch crop after it; piece 2 barley on 2 ha
// (high 2, no harvest), piece 3 meadow on 3 ha, piece 4 clover grass on 1 ha (high 1, no harvest: arable forage
// needs none), piece 5 carrots on 2.5 ha without a yield level. Slurry: 50 kg N ex store/ha at 87 % field-applied
// and 50 % annual-effective on the wheat and the catch crop; mineral 60 kg N/ha on the barley (100 % and 100 %).
NaBestand kleinerBetrieb()
{
    NaBestand b;
    NbBestand& g = b.grund;
    g.kulturen = {{1, {u"Winterweizen"_s, u"TRZAW"_s, false}}, {2, {u"Wintergerste"_s, u"HORVW"_s, false}},
                  {3, {u"Wiese"_s, QString(), false}},          {4, {u"Kleegras"_s, QString(), false}},
                  {5, {u"Karotte"_s, u"DAUCS"_s, false}},       {6, {u"Zwischenfrucht"_s, QString(), false}}};
    g.feldstuecke = {{10, {1, u"Lange Breite"_s}}, {20, {2, u"Sandgrube"_s}}, {30, {3, u"Au"_s}},
                     {40, {4, u"Hang"_s}},         {50, {5, u"Garten"_s}}};
    g.schlaege = {
        {101, 2024, 10, 0, QString(), 1, true, 4.0},  {102, 2024, 10, 0, QString(), 6, false, 4.0},
        {201, 2024, 20, 0, QString(), 2, true, 2.0},  {301, 2024, 30, 0, QString(), 3, true, 3.0},
        {401, 2024, 40, 0, QString(), 4, true, 1.0},  {501, 2024, 50, 0, u"Süd"_s, 5, true, 2.5},
        // Another year counts nowhere.
        {901, 2023, 10, 0, QString(), 1, true, 4.0},
    };
    const auto guelle = [](std::int32_t anbau) {
        return NbDuengung{anbau, Variant(50.0), Variant(87.0), Variant(50.0), true};
    };
    g.duengungen = {guelle(101), guelle(102), {201, Variant(60.0), Variant(100.0), Variant(100.0), false}, guelle(901)};
    g.ernten = {{101, 28000.0, 7001, u"WS 17"_s}, {401, std::nullopt}, {901, 30000.0}};
    using Hoechst = std::array<std::optional<double>, 5>;
    const auto hoechst = [](std::optional<double> n, std::optional<double> m, std::optional<double> h1,
                            std::optional<double> h2, std::optional<double> h3) { return Hoechst{n, m, h1, h2, h3}; };
    // The wheat, the barley and the clover grass have their rows of the law's table of maxima, which hold from 2023.
    b.kulturen = {{1, {duengeklasse::Acker, hoechst(105, 145, 175, 195, 210), u"weizen_rp_ab14"_s}},
                  {2, {duengeklasse::Gerste, hoechst(100, 130, 150, 170, std::nullopt), u"winterfuttergerste"_s}},
                  {3, {duengeklasse::Gruenland, Hoechst{}}},
                  {4, {duengeklasse::Ackerfutter, hoechst(100, 150, 170, 190, 210), u"ackerfutter_gras"_s}},
                  {5, {duengeklasse::Gemuese, Hoechst{}}}};
    b.schlaege = {{101, {3, 20}}, {102, {0, 0}}, {201, {4, 0}}, {301, {0, 0}}, {401, {3, 0}}, {501, {0, 0}}};
    b.anfall = 900;
    b.abgegeben = 150;
    b.uebernommen = 40;
    return b;
}

TEST(Napvaufzeichnung, TheTotalsOfASmallFarm)
{
    GlobaleZuruecksetzen();
    const NaAufzeichnung a = NapvAufzeichnungRechnen(kleinerBetrieb(), 2024, QDate(2025, 1, 10));
    EXPECT_DOUBLE_EQ(a.ln, 12.5);
    // The wheat's piece (with its catch crop) and the barley's.
    EXPECT_DOUBLE_EQ(a.lnMitStickstoff, 6);
    EXPECT_DOUBLE_EQ(a.wdAnfall, 900);
    EXPECT_DOUBLE_EQ(a.wdAbgegeben, 150);
    EXPECT_DOUBLE_EQ(a.wdUebernommen, 40);
    EXPECT_DOUBLE_EQ(a.wdAusgebracht, 400);
    EXPECT_DOUBLE_EQ(a.ausgebracht, 520);
    EXPECT_NEAR(a.feldfallend, 400 * 0.87 + 120, 1e-9);
    EXPECT_NEAR(a.jahreswirksam, 400 * 0.87 * 0.5 + 120, 1e-9);
    EXPECT_FALSE(a.jahrOffen);
    EXPECT_TRUE(NapvAufzeichnungRechnen(kleinerBetrieb(), 2024, QDate(2024, 12, 31)).jahrOffen);

    EXPECT_DOUBLE_EQ(a.flaechen.nutzflaeche, 12.5);
    EXPECT_DOUBLE_EQ(a.flaechen.acker, 9.5);
    EXPECT_DOUBLE_EQ(a.flaechen.gemuese, 2.5);
    EXPECT_DOUBLE_EQ(a.flaechen.gruenlandUndAckerfutter, 4);
    // 2.5 ha of vegetables make the record due in every area.
    const auto pflicht =
        AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, 2024, Betriebslage{u"AT"_s, u"weiss"_s}, a.flaechen);
    ASSERT_TRUE(pflicht.has_value());
    EXPECT_TRUE(pflicht->faellig);
}

// Water with 31 mg NO₃/l holds 7 g N per m³. The carrots got 250 m³/ha on 2 of their 2.5 ha and water of no
// measured nitrate on the rest; the wheat's irrigation of the year before counts nowhere.
TEST(Napvaufzeichnung, TheIrrigationWaterAndItsNitrogen)
{
    GlobaleZuruecksetzen();
    NaBestand b = kleinerBetrieb();
    b.beregnungen = {{501, 2.0, 250.0, 31.0}, {501, 0.5, 100.0, std::nullopt}, {901, 4.0, 300.0, 50.0},
                     {201, 2.0, std::nullopt, 40.0}};
    const NaAufzeichnung a = NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10));
    EXPECT_DOUBLE_EQ(a.beregnungswasser, 550);
    EXPECT_NEAR(a.beregnungsStickstoff, 3.5, 1e-9);
    // The water's N is shown beside the fertilisers' N, not added to it.
    EXPECT_DOUBLE_EQ(a.ausgebracht, 520);
    EXPECT_DOUBLE_EQ(NapvAufzeichnungRechnen(kleinerBetrieb(), 2024, QDate(2025, 1, 10)).beregnungswasser, 0);
}

TEST(Napvaufzeichnung, TheNeedByCropAndYieldLevelAndTheHarvests)
{
    GlobaleZuruecksetzen();
    const NaAufzeichnung a = NapvAufzeichnungRechnen(kleinerBetrieb(), 2024, QDate(2025, 1, 10));
    struct Zeile {
        const char16_t* kultur;
        int stufe;
        double flaeche;
        std::optional<double> hoechstN, bedarf;
    };
    const Zeile erwartet[] = {
        {u"Karotte", 0, 2.5, std::nullopt, std::nullopt},
        // The table's rows, not the crops' own maxima: arable forage grass-rich, high 210 kg/ha.
        {u"Kleegras", 3, 1, 210, 210},
        {u"Wiese", 0, 3, std::nullopt, std::nullopt},
        {u"Wintergerste", 4, 2, 170, 340},
        // Quality wheat at high 1, 170 kg/ha on 4 ha, less 20 kg/ha left by the pre-crop.
        {u"Winterweizen", 3, 4, 170, 600},
    };
    ASSERT_EQ(a.bedarf.size(), std::size(erwartet));
    for (std::size_t i = 0; i < a.bedarf.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.bedarf[i].kultur, QString::fromUtf16(erwartet[i].kultur));
        EXPECT_EQ(a.bedarf[i].ertragsstufe, erwartet[i].stufe);
        EXPECT_DOUBLE_EQ(a.bedarf[i].flaeche, erwartet[i].flaeche);
        EXPECT_EQ(a.bedarf[i].hoechstN, erwartet[i].hoechstN);
        EXPECT_EQ(a.bedarf[i].bedarf, erwartet[i].bedarf);
    }
    ASSERT_EQ(a.ernten.size(), 1u);
    EXPECT_EQ(a.ernten[0].kultur, u"Winterweizen"_s);
    EXPECT_DOUBLE_EQ(a.ernten[0].flaeche, 4);
    EXPECT_DOUBLE_EQ(a.ernten[0].tonnen, 28);
}

// From 2023 the need deducts the irrigation water's N of the crop's plots, on the area each measure treated, from
// 10 kg N/ha: the wheat got 2,500 m³/ha of water with 31 mg NO₃/l on its 4 ha (70 kg N, 17.5 kg/ha), the barley
// 620 m³/ha on 1 of its 2 ha (4.34 kg N, 2.17 kg/ha: below the least amount); the catch crop's water is no main
// crop's, and water without a nitrate value brings none.
TEST(Napvaufzeichnung, TheNeedDeductsTheIrrigationWatersNitrogen)
{
    GlobaleZuruecksetzen();
    NaBestand b = kleinerBetrieb();
    b.beregnungen = {{101, 4.0, 2500.0, 31.0}, {102, 4.0, 250.0, 31.0}, {201, 1.0, 620.0, 31.0},
                     {201, 1.0, 300.0, std::nullopt}};
    const NaAufzeichnung a = NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10));
    struct Zeile {
        const char16_t* kultur;
        double beregnungN;
        std::optional<double> bedarf;
    };
    const Zeile erwartet[] = {
        {u"Karotte", 0, std::nullopt}, {u"Kleegras", 0, 210}, {u"Wiese", 0, std::nullopt},
        {u"Wintergerste", 0, 340}, {u"Winterweizen", 70, 600 - 70},
    };
    ASSERT_EQ(a.bedarf.size(), std::size(erwartet));
    for (std::size_t i = 0; i < a.bedarf.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.bedarf[i].kultur, QString::fromUtf16(erwartet[i].kultur));
        EXPECT_NEAR(a.bedarf[i].beregnungN, erwartet[i].beregnungN, 1e-9);
        ASSERT_EQ(a.bedarf[i].bedarf.has_value(), erwartet[i].bedarf.has_value());
        if (erwartet[i].bedarf)
            EXPECT_NEAR(*a.bedarf[i].bedarf, *erwartet[i].bedarf, 1e-9);
    }

    // A deviation the authority granted the farm holds in the record as in the check.
    b.lage.abweichungen = {{u"Bedarf.Beregnung"_s, u"nein"_s, QDate(2024, 1, 1), QDate(2024, 12, 31), u"Bescheid 1/2024"_s}};
    for (const NaBedarf& bedarf : NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10)).bedarf)
        EXPECT_EQ(bedarf.beregnungN, 0) << bedarf.kultur.toStdString();
}

// The need and the harvests list their crops in the alphabet of the record's language: in Hungarian "É" stands by
// "E" and "á" by "a", where the names' code points would put "Étkezési" after "Wiese" and "búza" before "árpa".
TEST(Napvaufzeichnung, TheCropsStandInTheAlphabetOfTheLanguage)
{
    GlobaleZuruecksetzen();
    NaBestand b = kleinerBetrieb();
    b.grund.kulturen.at(1).bezeichnung = u"Őszi búza"_s;
    b.grund.kulturen.at(2).bezeichnung = u"Őszi árpa"_s;
    b.grund.kulturen.at(5).bezeichnung = u"Étkezési burgonya"_s;
    b.grund.ernten.push_back({201, 9000.0});
    b.grund.ernten.push_back({501, 50000.0});
    struct Fall {
        std::int16_t sprache;
        QStringList bedarf, ernten;
    };
    const Fall faelle[] = {
        {5, {u"Étkezési burgonya"_s, u"Kleegras"_s, u"Őszi árpa"_s, u"Őszi búza"_s, u"Wiese"_s},
         {u"Étkezési burgonya"_s, u"Őszi árpa"_s, u"Őszi búza"_s}},
        {1, {u"Étkezési burgonya"_s, u"Kleegras"_s, u"Őszi árpa"_s, u"Őszi búza"_s, u"Wiese"_s},
         {u"Étkezési burgonya"_s, u"Őszi árpa"_s, u"Őszi búza"_s}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        Sprache = f.sprache;
        const NaAufzeichnung a = NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10));
        QStringList bedarf, ernten;
        for (const NaBedarf& n : a.bedarf)
            bedarf << n.kultur;
        for (const NaErnte& e : a.ernten)
            ernten << e.kultur;
        EXPECT_EQ(bedarf.join(u" | "_s).toStdString(), f.bedarf.join(u" | "_s).toStdString());
        EXPECT_EQ(ernten.join(u" | "_s).toStdString(), f.ernten.join(u" | "_s).toStdString());
    }
    Sprache = 1;
}

// A crop without a row of the table keeps its own maximum and is named among the missing items by its missing row;
// a crop whose row has no value at the record's level by that level (the row is there); before 2023 every crop
// keeps its own and none is named.
TEST(Napvaufzeichnung, ACropWithoutARowOfTheTableKeepsItsOwnMaximumAndIsNamed)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* was;
        int jahr;
        const char16_t* zeile;   // the wheat's row
        int stufe;
        double hoechstN;
        unsigned genannt;        // the missing item the plot is named with, 0 none
    };
    const Fall faelle[] = {
        {"its row", 2024, u"weizen_rp_ab14", 3, 170, 0},
        {"no row", 2024, u"", 3, 175, nafehlt::Obergrenzenzeile},
        {"a row the table lacks", 2024, u"weizen", 3, 175, nafehlt::Obergrenzenzeile},
        // The fodder beet's row ends at high 1.
        {"no value at its level", 2024, u"futterruebe", 4, 195, nafehlt::ObergrenzeOhneWert},
        // The 3-cut grass-rich meadow's row starts at "mittel": at "niedrig" the crop's own 100 kg stand.
        {"a meadow at low", 2024, u"wiese_3_gras", 1, 100, nafehlt::ObergrenzeOhneWert},
        {"a meadow at medium", 2024, u"wiese_3_gras", 2, 120, 0},
        {"before the table", 2022, u"", 3, 175, 0},
        {"before the table, with a row", 2022, u"weizen_rp_ab14", 3, 175, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        NaBestand b = kleinerBetrieb();
        for (NbSchlag& s : b.grund.schlaege)
            if (s.jahr == 2024)
                s.jahr = f.jahr;
        b.kulturen[1].obergrenzenzeile = QString::fromUtf16(f.zeile);
        b.kulturen[1].hoechstN[0] = 100;
        b.schlaege[101].ertragsstufe = f.stufe;
        const NaAufzeichnung a = NapvAufzeichnungRechnen(b, f.jahr, QDate(f.jahr + 1, 1, 10));
        const auto weizen = std::find_if(a.bedarf.begin(), a.bedarf.end(),
                                         [](const NaBedarf& n) { return n.kultur == u"Winterweizen"_s; });
        ASSERT_NE(weizen, a.bedarf.end());
        EXPECT_EQ(weizen->hoechstN, f.hoechstN);
        const auto luecke = std::find_if(a.luecken.begin(), a.luecken.end(), [](const NaLuecke& l) { return l.anbau == 101; });
        const unsigned tabelle = nafehlt::Obergrenzenzeile | nafehlt::ObergrenzeOhneWert;
        EXPECT_EQ(luecke == a.luecken.end() ? 0u : luecke->fehlt & tabelle, f.genannt);
        // Named with its crop, whose window completes it.
        if (f.genannt)
            EXPECT_EQ(luecke->kulturschluessel, 1);
    }
}

// The barley fertilised at high 2 lacks its harvest quantity, the carrots their yield level; the meadow needs
// neither, the clover grass (arable forage) no harvest quantity, and a plot without N none either.
TEST(Napvaufzeichnung, TheMissingItemsInTheOrderOfTheFieldPieces)
{
    GlobaleZuruecksetzen();
    const NaAufzeichnung a = NapvAufzeichnungRechnen(kleinerBetrieb(), 2024, QDate(2025, 1, 10));
    ASSERT_EQ(a.luecken.size(), 2u);
    EXPECT_EQ(a.luecken[0].anbau, 201);
    EXPECT_EQ(a.luecken[0].fehlt, nafehlt::Erntemenge);
    EXPECT_EQ(a.luecken[0].feldstueck, u"Sandgrube"_s);
    EXPECT_EQ(a.luecken[1].anbau, 501);
    EXPECT_EQ(a.luecken[1].fehlt, nafehlt::Ertragslage);
    EXPECT_EQ(a.luecken[1].schlag, u"Süd"_s);
    EXPECT_EQ(a.luecken[1].kultur, u"Karotte"_s);

    // Set to high 1, the carrots lack no harvest quantity (no N was spread on them by that level), but their row of
    // the table of maxima, which has none for vegetables: their own maximum stands in the need.
    NaBestand b = kleinerBetrieb();
    b.schlaege[501].ertragsstufe = 3;
    const NaAufzeichnung hoch = NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10));
    ASSERT_EQ(hoch.luecken.size(), 2u);
    EXPECT_EQ(hoch.luecken[0].anbau, 201);
    EXPECT_EQ(hoch.luecken[1].anbau, 501);
    EXPECT_EQ(hoch.luecken[1].fehlt, nafehlt::Obergrenzenzeile);
}

// A plot fertilised above "mittel" names the weighing slip of each harvest line that has a quantity; a line of no
// quantity or of a unit without weight needs none, and a plot whose only lines are such lacks its quantity, named
// with the measure of the first of them, where the quantity is entered.
TEST(Napvaufzeichnung, AWeighedHarvestWithoutItsSlipIsListed)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* was;
        int stufe;
        std::vector<NbErnte> ernten;   // of the wheat, cropping record 101
        unsigned fehlt;
        std::int32_t massnahme;
    };
    const Fall faelle[] = {
        {"quantity and slip", 3, {{101, 28000.0, 7001, u"WS 17"_s}}, 0, 0},
        {"quantity, no slip", 3, {{101, 28000.0, 7001, QString()}}, nafehlt::Wiegeschein, 7001},
        {"no harvest line", 3, {}, nafehlt::Erntemenge, 0},
        {"the second of two lines without slip", 3,
         {{101, 20000.0, 7001, u"WS 17"_s}, {101, 8000.0, 7002, QString()}, {101, 1000.0, 7003, QString()}},
         nafehlt::Wiegeschein, 7002},
        {"a line without quantity needs no slip", 3, {{101, 28000.0, 7001, u"WS 17"_s}, {101, 0.0, 7002, QString()}}, 0, 0},
        {"a slip on a unit without weight gives no quantity", 3, {{101, std::nullopt, 7001, u"WS 17"_s}},
         nafehlt::Erntemenge, 7001},
        {"a harvest line without its quantity names its measure", 3, {{101, 0.0, 7002, QString()}},
         nafehlt::Erntemenge, 7002},
        {"at \"mittel\" no slip is asked", 2, {{101, 28000.0, 7001, QString()}}, 0, 0},
        {"at high 3", 5, {{101, 28000.0, 7001, QString()}}, nafehlt::Wiegeschein, 7001},
        {"without a yield level too", 0, {{101, 28000.0, 7001, QString()}}, nafehlt::Ertragslage, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        NaBestand b = kleinerBetrieb();
        b.schlaege[101].ertragsstufe = f.stufe;
        std::erase_if(b.grund.ernten, [](const NbErnte& e) { return e.anbau == 101; });
        b.grund.ernten.insert(b.grund.ernten.end(), f.ernten.begin(), f.ernten.end());
        const NaAufzeichnung a = NapvAufzeichnungRechnen(b, 2024, QDate(2025, 1, 10));
        const auto weizen = std::find_if(a.luecken.begin(), a.luecken.end(), [](const NaLuecke& l) { return l.anbau == 101; });
        EXPECT_EQ(weizen == a.luecken.end() ? 0u : weizen->fehlt, f.fehlt);
        if (weizen != a.luecken.end())
            EXPECT_EQ(weizen->massnahme, f.massnahme);
        // The quantity counts among the harvests whether its slip is named or not.
        const bool gewogen = std::any_of(f.ernten.begin(), f.ernten.end(),
                                         [](const NbErnte& e) { return e.kilogramm && *e.kilogramm > 0; });
        EXPECT_EQ(std::any_of(a.ernten.begin(), a.ernten.end(), [](const NaErnte& e) { return e.kultur == u"Winterweizen"_s; }),
                  gewogen);
    }
}

// The sample farm as the record reads it: its farmland is the main crops' area of 2026, each dressing counts the
// annual-effective N the field balance gives its plot, and the year's farm-manure transfers are given or taken by
// their sign.
class NapvaufzeichnungDemobetrieb : public BerichteTest {
protected:
    NapvaufzeichnungDemobetrieb() : BerichteTest(Vorlage::Demobetrieb) {}
};

TEST_F(NapvaufzeichnungDemobetrieb, ReadsTheYearAsTheBalanceDoes)
{
    for (auto alt = db.openRecordset(u"SELECT * FROM Dtrans WHERE Jahr = 2026 AND Art = 1"_s); !alt->IsEOF(); alt->MoveNext())
        alt->Delete();
    anfuegen(u"Dtrans"_s, {{u"Jahr"_s, 2026}, {u"Art"_s, Variant(std::int16_t(1))}, {u"nummer"_s, Variant(std::int16_t(1))},
                           {u"bezeichnung"_s, Variant(u"an Nachbar"_s)}, {u"menge"_s, -20.0}, {u"Anfall1N"_s, 4.0}});
    anfuegen(u"Dtrans"_s, {{u"Jahr"_s, 2026}, {u"Art"_s, Variant(std::int16_t(1))}, {u"nummer"_s, Variant(std::int16_t(2))},
                           {u"bezeichnung"_s, Variant(u"Biogas"_s)}, {u"menge"_s, 10.0}, {u"Anfall1N"_s, 5.0}});
    // An irrigation measure of a kind of BALIS category 10 on a main crop of the year, and one of another kind.
    auto hauptfrucht = db.openRecordset(u"SELECT Lnummer FROM Anbau WHERE Variante = 0 AND Jahr = 2026 AND frucht = 1"_s);
    ASSERT_FALSE(hauptfrucht->IsEOF());
    const Variant anbau = hauptfrucht->Fields(0).Value();
    const Variant beregnung = anfuegen(u"Maßnahmenarten"_s, {{u"Nummer"_s, Variant(std::int16_t(950))},
                                                            {u"Bezeichnung"_s, Variant(u"Tropfbewässerung"_s)},
                                                            {u"Balisnummer"_s, Variant(std::int16_t(10))}});
    const Variant andere = anfuegen(u"Maßnahmenarten"_s, {{u"Nummer"_s, Variant(std::int16_t(951))},
                                                         {u"Bezeichnung"_s, Variant(u"Walzen"_s)},
                                                         {u"Balisnummer"_s, Variant(std::int16_t(4))}});
    for (const Variant& art : {beregnung, andere})
        anfuegen(u"Maßnahmen"_s, {{u"Jahr"_s, 2026}, {u"anbau"_s, anbau}, {u"MaßnahmenArt"_s, art}, {u"BFläche"_s, 2.0},
                                  {u"Wassermenge"_s, 250.0}, {u"Nitratgehalt"_s, 31.0}});
    const NaBestand b = NapvBestandLesen(app(), db, 2026);
    const NaAufzeichnung a = NapvAufzeichnungRechnen(b, 2026, QDate(2027, 1, 15));
    EXPECT_DOUBLE_EQ(a.beregnungswasser, 500);
    EXPECT_NEAR(a.beregnungsStickstoff, 3.5, 1e-9);
    auto ln = db.openRecordset(u"SELECT Sum(teilfläche) FROM Anbau WHERE Variante = 0 AND Jahr = 2026 AND frucht = 1"_s);
    EXPECT_NEAR(a.ln, ln->Fields(0).Value().toDouble(), 1e-9);
    EXPECT_GT(a.ln, 0);
    EXPECT_GT(a.lnMitStickstoff, 0);
    EXPECT_LE(a.lnMitStickstoff, a.ln);
    EXPECT_DOUBLE_EQ(a.wdAbgegeben, 80);
    EXPECT_DOUBLE_EQ(a.wdUebernommen, 50);
    EXPECT_GT(a.ausgebracht, 0);

    std::map<int, NbRegeln> regeln{{2026, StickstoffbilanzRegeln(2026, b.grund.kulturen)}};
    double jahreswirksam = 0;
    for (const NbEintrag& e : StickstoffbilanzRechnen(b.grund, 2026, regeln))
        jahreswirksam += e.ausgebracht.value_or(0) * e.flaeche.value_or(0);
    EXPECT_NEAR(a.jahreswirksam, jahreswirksam, 1e-6);
    EXPECT_GT(a.jahreswirksam, 0);
}

// Each main crop's need takes what its previous crop left, as the nitrogen check reckons it, not the effect the
// record itself would leave its successor: from 2023 the law's value of the previous crop's row, so the wheat of
// 2026 on the soya and on the rape of 2025 gets their 0 kg N/ha although their records say 30, the silage maize on
// the clover grass 40 kg N/ha, the rape of 2026 on barley nothing although its own record says 50.
TEST_F(NapvaufzeichnungDemobetrieb, TheNeedTakesThePreviousCropsEffect)
{
    const auto wirkung = [this](const char* sql, double kgJeHa) {
        for (auto rs = db.openRecordset(QString::fromUtf8(sql)); !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(u"VorfruchtwirkungN"_s).setValue(Variant(kgJeHa));
            rs->Update();
        }
    };
    wirkung("SELECT * FROM Anbau WHERE Variante = 0 AND Jahr = 2026", 50);
    wirkung("SELECT * FROM Anbau WHERE Variante = 0 AND Jahr = 2025 AND kultur IN (SELECT Lnummer FROM Kulturen "
            "WHERE bezeichnung IN ('Sojabohne', 'Winterraps'))",
            30);
    // The 2026 main crops whose previous year's main crop on the field piece is soya or rape, by crop, with area.
    std::map<QString, double> erwartet;
    auto folge = db.openRecordset(
        u"SELECT k.bezeichnung AS kultur, a.teilfläche AS ha, a.Lnummer AS anbau FROM Anbau a INNER JOIN Kulturen k ON "
        "a.kultur = k.Lnummer WHERE a.Variante = 0 AND a.Jahr = 2026 AND a.frucht = 1"_s);
    for (; !folge->IsEOF(); folge->MoveNext())
        erwartet[folge->Fields(u"kultur"_s).Value().toString()] +=
            VorfruchtwirkungBerechnen(app(), {}, CLng(folge->Fields(u"anbau"_s).Value())).toDouble()
            * CDbl(folge->Fields(u"ha"_s).Value());
    const NaAufzeichnung a = NapvAufzeichnungRechnen(NapvBestandLesen(app(), db, 2026), 2026, QDate(2027, 1, 15));
    std::map<QString, double> vorfrucht;
    for (const NaBedarf& b : a.bedarf)
        vorfrucht[b.kultur] += b.vorfruchtN;
    // Field pieces 3 and 5: wheat on 4.85 ha after soya and on 5.1 ha after rape; field piece 18: rape on 2.85 ha
    // after winter barley.
    EXPECT_NEAR(vorfrucht[u"Winterweizen"_s], 0, 1e-9);
    EXPECT_NEAR(vorfrucht[u"Silomais"_s], 40 * 3.75, 1e-6) << "Obere Leiten after its clover grass";
    EXPECT_NEAR(vorfrucht[u"Winterraps"_s], 0, 1e-9);
    for (const auto& [kultur, kg] : erwartet)
        EXPECT_NEAR(vorfrucht[kultur], kg, 1e-6) << kultur.toStdString();
}

// The plots of one crop on one field piece share their reckoning of the pre-crop effect, but a plot whose effect is
// entered by hand keeps its own: the silage maize after its clover grass with a second plot of 2 ha beside it and a
// third of 1.5 ha with 25 kg N/ha by hand counts each record's effect on its area.
TEST_F(NapvaufzeichnungDemobetrieb, APlotsOwnEffectOutlastsItsFieldPiecesShare)
{
    auto mais = db.openClientRecordset(
        u"SELECT a.* FROM Anbau a INNER JOIN Kulturen k ON a.kultur = k.Lnummer WHERE a.Variante = 0 AND a.Jahr = 2026 "
        "AND a.frucht = 1 AND k.bezeichnung = 'Silomais' ORDER BY a.Lnummer"_s);
    double eigene = 0;
    for (; !mais->IsEOF() && eigene == 0; mais->MoveNext())
        eigene = VorfruchtwirkungBerechnen(app(), {}, CLng(mais->Fields(u"Lnummer"_s).Value())).toDouble();
    ASSERT_GT(eigene, 0) << "Obere Leiten after its clover grass";
    mais->MovePrevious();
    const auto teil = [&](double ha, bool vonHand) {
        std::vector<std::pair<QString, Variant>> werte;
        for (const QString& feld : mais->fieldNames())
            if (!QStringList{u"Lnummer"_s, u"teilfläche"_s, u"vvw1fix"_s, u"VVW1kg"_s}.contains(feld, Qt::CaseInsensitive)
                && !mais->Fields(feld).Value().isNull())
                werte.push_back({feld, mais->Fields(feld).Value()});
        werte.push_back({u"teilfläche"_s, ha});
        werte.push_back({u"vvw1fix"_s, Variant(std::int16_t(vonHand ? 1 : 0))});
        werte.push_back({u"VVW1kg"_s, 25.0});
        return anfuegen(u"Anbau"_s, werte);
    };
    const double vorher = [&] {
        double kg = 0;
        for (const NaBedarf& b : NapvAufzeichnungRechnen(NapvBestandLesen(app(), db, 2026), 2026, QDate(2027, 1, 15)).bedarf)
            if (b.kultur == u"Silomais"_s)
                kg += b.vorfruchtN;
        return kg;
    }();
    teil(2.0, false);
    teil(1.5, true);
    double nachher = 0;
    for (const NaBedarf& b : NapvAufzeichnungRechnen(NapvBestandLesen(app(), db, 2026), 2026, QDate(2027, 1, 15)).bedarf)
        if (b.kultur == u"Silomais"_s)
            nachher += b.vorfruchtN;
    EXPECT_NEAR(nachher - vorher, eigene * 2.0 + 25 * 1.5, 1e-6);
}

} // namespace
} // namespace fq::test

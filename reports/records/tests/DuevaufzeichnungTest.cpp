// The records of § 10 DüV on a small German farm: the year's farm totals with their deadline and keeping, and the
// dressings and plots the record lacks an item of, judged by the rules of each dressing's day.

#include "reports/records/Duevaufzeichnung.h"

#include "platform/runtime/Conversions.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

constexpr std::int32_t Weizen = 101, Gerste = 201, Raps = 301, Alt = 401;

// Crop year 2025. Field piece 1 wheat on 4 ha: cattle slurry of 10 December 2024 entered on 13 December (60 kg N,
// 25 kg P2O5 ex store per ha; its own factors missing, Anlage 3 gives 60 % on arable land), and calcium ammonium
// nitrate of 10 January 2025 entered on 23 January (54 kg N/ha); no need determination. Field piece 2 barley on
// 2 ha, 40 kg mineral N/ha, below the threshold, no determination, and a compost whose N content is missing. Field piece 3 rape on 3 ha: 80 kg mineral N/ha and its determination of
// 150 kg N/ha. Field piece 4, 1 ha: a dressing of 2025 saved before the program kept the time, 20 kg N/ha.
DaBestand kleinerBetrieb()
{
    DaBestand b;
    b.lage.land = u"DE-NI"_s;
    NbBestand& g = b.grund;
    g.kulturen = {{1, {u"Winterweizen"_s, u"TRZAW"_s, false}}, {2, {u"Wintergerste"_s, u"HORVW"_s, false}},
                  {3, {u"Winterraps"_s, u"BRSNW"_s, false}}};
    g.feldstuecke = {{10, {1, u"Lange Breite"_s}}, {20, {2, u"Sandgrube"_s}}, {30, {3, u"Au"_s}}, {40, {4, u"Hang"_s}}};
    g.schlaege = {{Weizen, 2025, 10, 0, QString(), 1, true, 4.0},
                  {Gerste, 2025, 20, 0, u"Nord"_s, 2, true, 2.0},
                  {Raps, 2025, 30, 0, QString(), 3, true, 3.0},
                  {Alt, 2025, 40, 0, QString(), 2, true, 1.0}};
    const Variant mineral(0), wirtschaftsduenger(1), sonstiger(3);
    g.duengungen = {
        {Weizen, Variant(60.0), Variant::null(), Variant::null(), true, 7001, Variant(25.0), true,
         Wirkungsspalte::Rinderguelle, Variant::null(), wirtschaftsduenger},
        {Weizen, Variant(54.0), Variant(100.0), Variant(100.0), false, 7002, Variant::null(), false,
         Wirkungsspalte::Mineral, Variant::null(), mineral},
        {Gerste, Variant(40.0), Variant(100.0), Variant(100.0), false, 7003, Variant(10.0), false,
         Wirkungsspalte::Mineral, Variant::null(), mineral},
        {Gerste, Variant::null(), Variant(100.0), Variant(100.0), false, 7006, Variant::null(), true,
         Wirkungsspalte::Kompost, Variant(u"Kompost"_s), sonstiger},
        {Raps, Variant(80.0), Variant(100.0), Variant(100.0), false, 7004, Variant::null(), false,
         Wirkungsspalte::Mineral, Variant::null(), mineral},
        {Alt, Variant(20.0), Variant(100.0), Variant(100.0), false, 7005, Variant::null(), false,
         Wirkungsspalte::Mineral, Variant::null(), mineral},
    };
    const auto am = [](int j, int m, int t) { return QDateTime(QDate(j, m, t), QTime(19, 0)); };
    b.massnahmen = {{7001, {QDate(2024, 12, 10), am(2024, 12, 13)}},
                    {7002, {QDate(2025, 1, 10), am(2025, 1, 23)}},
                    {7003, {QDate(2025, 3, 1), am(2025, 3, 1)}},
                    {7004, {QDate(2025, 3, 2), am(2025, 3, 30)}},
                    {7005, {QDate(2025, 3, 3), QDateTime()}},
                    {7006, {QDate(2025, 3, 1), am(2025, 3, 1)}}};
    b.bedarf = {{Raps, 150.0}};
    b.phosphatbedarf = {{Raps, 60.0}};
    return b;
}

TEST(Duevaufzeichnung, TheFarmTotalsOfTheYearWithTheirDeadlineAndKeeping)
{
    const DaAufzeichnung a = DuevAufzeichnungRechnen(kleinerBetrieb(), 2025, QDate(2026, 2, 1));
    EXPECT_DOUBLE_EQ(a.flaeche, 10.0);
    EXPECT_DOUBLE_EQ(a.gesamtN, 60 * 4 + 54 * 4 + 40 * 2 + 80 * 3 + 20);
    // The slurry counts 60 % by Anlage 3 on its day, the mineral N whole; the compost without N adds none.
    EXPECT_DOUBLE_EQ(a.verfuegbarN, 60 * 0.6 * 4 + 54 * 4 + 40 * 2 + 80 * 3 + 20);
    EXPECT_DOUBLE_EQ(a.phosphat, 25 * 4 + 10 * 2);
    EXPECT_DOUBLE_EQ(a.bedarf, 150 * 3);
    EXPECT_DOUBLE_EQ(a.phosphatbedarf.value_or(0), 60 * 3);
    EXPECT_EQ(a.frist, QDate(2026, 3, 31));
    EXPECT_EQ(a.aufbewahrungJahre, 7);
    EXPECT_TRUE(a.fristQuelle.contains(u"§ 10 Abs. 2"_s)) << a.fristQuelle.toStdString();
    EXPECT_TRUE(a.aufbewahrungQuelle.contains(u"§ 10 Abs. 5"_s)) << a.aufbewahrungQuelle.toStdString();
    EXPECT_FALSE(a.jahrOffen);
}

// The December dressing entered after three days is listed under the two days of 2024, the January one entered
// after thirteen days is not under the fourteen of 2025; the rape entered after 28 days is. The wheat, given more
// than 50 kg N/ha, lacks its need determination; the barley below it and the rape with its own do not; the plot
// whose dressing has no time kept is not judged on it.
TEST(Duevaufzeichnung, TheListNamesLateEntriesMissingAvailableNitrogenAndMissingDeterminations)
{
    const DaAufzeichnung a = DuevAufzeichnungRechnen(kleinerBetrieb(), 2025, QDate(2026, 2, 1));
    ASSERT_EQ(a.luecken.size(), 4u);
    const DaLuecke& bedarf = a.luecken[0];
    EXPECT_EQ(bedarf.fehlt, dafehlt::Bedarfsermittlung);
    EXPECT_EQ(bedarf.anbau, Weizen);
    EXPECT_EQ(bedarf.massnahme, 0);
    EXPECT_FALSE(bedarf.tag.isValid());
    const DaLuecke& guelle = a.luecken[1];
    EXPECT_EQ(guelle.fehlt, dafehlt::Verspaetet);
    EXPECT_EQ(guelle.massnahme, 7001);
    EXPECT_EQ(guelle.feldstueck, u"Lange Breite"_s);
    EXPECT_EQ(guelle.kultur, u"Winterweizen"_s);
    EXPECT_EQ(guelle.tag, QDate(2024, 12, 10));
    EXPECT_EQ(guelle.erfasst, QDate(2024, 12, 13));
    EXPECT_EQ(guelle.tage, 2);
    const DaLuecke& kompost = a.luecken[2];
    EXPECT_EQ(kompost.fehlt, dafehlt::VerfuegbarerN);
    EXPECT_EQ(kompost.massnahme, 7006);
    EXPECT_EQ(kompost.schlag, u"Nord"_s);
    const DaLuecke& raps = a.luecken[3];
    EXPECT_EQ(raps.fehlt, dafehlt::Verspaetet);
    EXPECT_EQ(raps.massnahme, 7004);
    EXPECT_EQ(raps.tage, 14);
    EXPECT_TRUE(raps.quelle.contains(u"BGBl. 2024 I Nr. 411"_s)) << raps.quelle.toStdString();
}

// A year before the 2020 amendment asks no farm totals; an Austrian farm's year has none of these rules.
TEST(Duevaufzeichnung, NoTotalsBeforeTheAmendmentNorForAnAustrianFarm)
{
    DaBestand b = kleinerBetrieb();
    for (NbSchlag& s : b.grund.schlaege)
        s.jahr = 2019;
    EXPECT_FALSE(DuevAufzeichnungRechnen(b, 2019, QDate(2026, 2, 1)).frist.isValid());
    b = kleinerBetrieb();
    b.lage.land = u"AT"_s;
    const DaAufzeichnung at = DuevAufzeichnungRechnen(b, 2025, QDate(2026, 2, 1));
    EXPECT_FALSE(at.frist.isValid());
    for (const DaLuecke& l : at.luecken)
        EXPECT_EQ(l.fehlt & (dafehlt::Verspaetet | dafehlt::Bedarfsermittlung), 0u) << l.massnahme;
}

// One line of each kind the farm gives a fertiliser, sorted into the lines of Anlage 5 part 2 (kg for the plot: N,
// available N by the line's own factors where no day's rules apply, P2O5); a kind that tells no line counts under
// "Sonstige" and is named. Field piece 1, wheat on 4 ha in a red area; 2, barley on 2 ha in a yellow one; 3, a
// set-aside of 1 ha out of § 6 Abs. 4's area; 4, peas on 1 ha whose 30 dt fix 5 kg N per 100 kg.
TEST(Duevaufzeichnung, TheTotalsSplitByTheLinesOfAnlage5)
{
    constexpr std::int32_t Rot = 501, Gelb = 502, Brache = 503, Erbsen = 504, Erbsengut = 77;
    DaBestand b;
    b.lage.land = u"DE-NI"_s;
    NbBestand& g = b.grund;
    g.betrieb = u"Hof Sonnleiten"_s;
    g.betriebsnummer = u"276091234567890"_s;
    g.kulturen = {{1, {u"Winterweizen"_s, u"TRZAW"_s, false}}, {2, {u"Sommergerste"_s, u"HORVS"_s, false}},
                  {3, {u"Brache"_s, QString(), false}}, {4, {u"Erbsen"_s, u"PIBSA"_s, true}}};
    g.feldstuecke = {{10, {1, u"Acker"_s}}, {20, {2, u"Bach"_s}}, {30, {3, u"Rain"_s}}, {40, {4, u"Hügel"_s}}};
    g.schlaege = {{Rot, 2025, 10, 0, QString(), 1, true, 4.0},
                  {Gelb, 2025, 20, 1, u"Süd"_s, 2, true, 2.0},
                  {Brache, 2025, 30, 0, QString(), 3, true, 1.0},
                  {Erbsen, 2025, 40, 0, QString(), 4, true, 1.0}};
    const auto zeile = [](std::int32_t anbau, double n, double p, double jahreswirksam, std::int32_t massnahme,
                          const Variant& art, const Variant& ausgangsstoff = Variant::null()) {
        const bool organisch = !art.isNull() && CLng(art) != 0;
        return NbDuengung{anbau, Variant(n), Variant(100.0), Variant(jahreswirksam), !art.isNull() && CLng(art) == 1,
                          massnahme, Variant(p), organisch, organisch ? Wirkungsspalte::Mist : Wirkungsspalte::Mineral,
                          ausgangsstoff, art};
    };
    g.duengungen = {
        zeile(Rot, 50, 10, 100, 8001, Variant(0)),                         // mineral: 200 N, 40 P2O5
        zeile(Rot, 40, 20, 50, 8002, Variant(1)),                          // farm manure: 160 N, 80 available, 80 P2O5
        zeile(Gelb, 30, 15, 10, 8003, Variant(2)),                         // straw: 60 N, 6 available, 30 P2O5
        zeile(Gelb, 20, 5, 40, 8004, Variant(3), Variant(u"Kompost"_s)),   // compost: 40 N, 16 available, 10 P2O5
        zeile(Gelb, 10, 2, 100, 8005, Variant(3)),                         // another fertiliser: 20 N, 4 P2O5
        zeile(Erbsen, 5, 0, 100, 8006, Variant::null()),                   // a fertiliser of no kind: 5 N
    };
    g.ernten = {{Erbsen, 3000.0, 9001, QString(), Erbsengut}, {Rot, 32000.0, 9002, QString(), 12}};
    b.fixierung = {{Erbsengut, 5.0}};
    b.rot = {Rot};
    b.gelb = {Gelb};
    b.stillegung = {Brache};
    const DaAufzeichnung a = DuevAufzeichnungRechnen(b, 2025, QDate(2026, 2, 1));

    const struct {
        DaArt art;
        double gesamtN, verfuegbarN, phosphat;
    } zeilen[] = {
        {DaArt::Mineral, 200, 200, 40},
        {DaArt::Wirtschaftsduenger, 160, 80, 80},
        {DaArt::Organisch, 60 + 40, 6 + 16, 30 + 10},
        {DaArt::Sonstige, 20 + 5, 20 + 5, 4},
    };
    double gesamt = 0;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(int(z.art));
        const DaNaehrstoffe& n = a.arten[std::size_t(z.art)];
        EXPECT_NEAR(n.gesamtN, z.gesamtN, 1e-9);
        EXPECT_NEAR(n.verfuegbarN, z.verfuegbarN, 1e-9);
        EXPECT_NEAR(n.phosphat, z.phosphat, 1e-9);
        gesamt += n.gesamtN;
    }
    EXPECT_NEAR(gesamt, a.gesamtN, 1e-9);
    EXPECT_NEAR(a.leguminosen, 30 * 5.0, 1e-9);
    EXPECT_EQ(a.betrieb, u"Hof Sonnleiten"_s);
    EXPECT_EQ(a.betriebsnummer, u"276091234567890"_s);
    EXPECT_DOUBLE_EQ(a.betriebsflaeche, 8.0);
    // § 6 Abs. 4: the organic lines' 160 + 60 + 40 + 20 kg over the 7 ha without the set-aside.
    EXPECT_NEAR(a.organischJeHektar.value_or(0), (160.0 + 60 + 40 + 20) / 7, 1e-9);

    // The two lines of no line of the form are named; the others are not.
    std::vector<std::int32_t> unbestimmt;
    for (const DaLuecke& l : a.luecken)
        if (l.fehlt & dafehlt::Duengerart)
            unbestimmt.push_back(l.massnahme);
    EXPECT_EQ(unbestimmt, (std::vector<std::int32_t>{8005, 8006}));

    ASSERT_EQ(a.gebietsschlaege.size(), 2u);
    EXPECT_EQ(a.gebietsschlaege[0].gebiet, u"rot"_s);
    EXPECT_EQ(a.gebietsschlaege[0].feldstueck, u"Acker"_s);
    EXPECT_EQ(a.gebietsschlaege[0].kultur, u"Winterweizen"_s);
    EXPECT_DOUBLE_EQ(a.gebietsschlaege[0].flaeche, 4.0);
    EXPECT_EQ(a.gebietsschlaege[1].gebiet, u"gelb"_s);
    EXPECT_EQ(a.gebietsschlaege[1].schlag, u"Süd"_s);
}

// The red plots' available N against the sum of their needs cut by 20 % (§ 13a Abs. 2 Nr. 1): the rape on 3 ha in a
// red area, 80 kg mineral N/ha, 240 kg together. The cut holds while the year runs and where the red plots' average
// passes 80 kg of mineral N; a year ended within 160 and 80 kg is exempt; a red plot given N without a
// determination leaves the sum unknown.
TEST(Duevaufzeichnung, TheRedPlotsAvailableNitrogenAgainstTheirReducedNeed)
{
    const struct {
        const char* fall;
        std::set<std::int32_t> rot;
        double bedarf;          // the rape's determination, kg N/ha
        double mineralisch;     // the red plots' average of mineral N the exemption weighs
        QDate heute;
        std::optional<double> verringert;
    } faelle[] = {
        {"the year runs, within 160 and 80", {Raps}, 100, 80, QDate(2025, 12, 31), 240},
        {"the year over, within 160 and 80", {Raps}, 100, 80, QDate(2026, 1, 1), std::nullopt},
        {"the year over, mineral N just over 80", {Raps}, 100, 80.1, QDate(2026, 1, 1), 240},
        {"a need of 150 kg", {Raps}, 150, 80.1, QDate(2026, 1, 1), 360},
        {"a red plot given N without a determination", {Raps, Weizen}, 100, 80.1, QDate(2026, 1, 1), std::nullopt},
        {"no red plot", {}, 100, 80.1, QDate(2026, 1, 1), std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        DaBestand b = kleinerBetrieb();
        b.rot = f.rot;
        b.bedarf[Raps] = f.bedarf;
        b.gaben = {{3.0, 80, f.mineralisch, true}};
        const DaAufzeichnung a = DuevAufzeichnungRechnen(b, 2025, f.heute);
        EXPECT_EQ(a.rotVerringert.has_value(), f.verringert.has_value());
        EXPECT_NEAR(a.rotVerringert.value_or(0), f.verringert.value_or(0), 1e-9);
        if (f.verringert)
            EXPECT_NEAR(a.rotVerfuegbarN.value_or(0), 240, 1e-9);
    }
}

} // namespace
} // namespace fq::test

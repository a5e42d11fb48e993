#include "data/Duengebedarf.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"

#include <QFile>

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The lines' notes and the refusals come from the built text table, in German here.
class Duengebedarf : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobaleZuruecksetzen();
        ProgrammPfad = ordner.programDir();
        Sprache = 1;
        ASSERT_TRUE(QFile::copy(test::buildDir() + u"/resources/texte.mdb"_s, ordner.programFile(u"texte.mdb"_s)));
    }
    const TempFolders ordner;
};

Rechtsstand deutsch(int jahr, int monat = 3, int tag = 1)
{
    Betriebslage lage;
    lage.land = u"DE"_s;
    return RegelnAm(QDate(jahr, monat, tag), lage);
}

Bedarfsangaben weizen(int erntejahr, std::map<int, double> ertraege)
{
    Bedarfsangaben a;
    a.zeile = u"Acker.winterweizen_ab"_s;
    a.erntejahr = erntejahr;
    a.ertraege = std::move(ertraege);
    a.nmin = 40;
    return a;
}

std::optional<double> linie(const Bedarfsermittlung& e, int nummer)
{
    for (const Bedarfslinie& l : e.linien)
        if (l.nummer == nummer)
            return l.wert;
    return std::nullopt;
}

// Winter wheat A/B at the table's 80 dt/ha and 230 kg N/ha, Nmin 40 kg: the five years' average corrects the need
// by 10 kg per 10 dt more and 15 kg per 10 dt less; a year more than 20 % off the year before, up or down, may count
// with that year's yield and does only where the farmer chose so; before 1 May 2020 three years count, on a red plot
// the years 2015 to 2019; an addition above 40 kg is refused.
TEST_F(Duengebedarf, CorrectsTheNeedValueByTheAverageOfTheRecordedYields)
{
    struct Fall {
        const char* was;
        int erntejahr;
        bool rot;
        std::map<int, double> ertraege;
        std::vector<int> gewaehlt;   // the years the farmer ticked
        double mittel, zuschlag, bedarf;
        std::vector<int> ersetzt, ersetzbar;
        bool begrenzt;
    };
    const std::map<int, double> einbruch{{2021, 90}, {2022, 90}, {2023, 60}, {2024, 90}, {2025, 90}};
    const Fall faelle[] = {
        {"90 dt/ha: +10 kg", 2026, false, {{2021, 90}, {2022, 90}, {2023, 90}, {2024, 90}, {2025, 90}}, {}, 90, 10, 200, {}, {}, false},
        {"70 dt/ha: -15 kg", 2026, false, {{2021, 70}, {2022, 70}, {2023, 70}, {2024, 70}, {2025, 70}}, {}, 70, -15, 175, {}, {}, false},
        // 2023 is 33 % below 2022 and 2024 50 % above 2023: both may be replaced, neither is unless chosen.
        {"a year 33 % below the one before, not chosen, counts with its own", 2026, false, einbruch, {}, 84, 4, 194, {},
         {2023, 2024}, false},
        {"chosen, it counts with the year before's", 2026, false, einbruch, {2023}, 90, 10, 200, {2023}, {2023, 2024}, false},
        {"a year 25 % above, chosen, counts with the lower one before; the next, exactly 20 % below it, may not", 2026,
         false, {{2021, 80}, {2022, 80}, {2023, 100}, {2024, 80}, {2025, 80}}, {2023, 2024}, 80, 0, 190, {2023}, {2023},
         false},
        {"exactly 20 % below is not off, though chosen", 2026, false,
         {{2021, 90}, {2022, 90}, {2023, 72}, {2024, 72}, {2025, 72}}, {2023}, 79.2, -1.2, 188.8, {}, {}, false},
        {"a year 10 % below counts with its own", 2026, false,
         {{2021, 90}, {2022, 90}, {2023, 81}, {2024, 90}, {2025, 90}}, {2023}, 88.2, 8.2, 198.2, {}, {}, false},
        {"the first year is compared with the one before the five", 2026, false,
         {{2020, 100}, {2021, 60}, {2022, 60}, {2023, 60}, {2024, 60}, {2025, 60}}, {2021}, 68, -18, 172, {2021}, {2021},
         false},
        {"the years before the five do not count", 2026, false, {{2019, 200}, {2024, 90}, {2025, 90}}, {}, 90, 10, 200, {}, {}, false},
        {"three years up to 30 April 2020", 2020, false, {{2016, 80}, {2017, 90}, {2018, 90}, {2019, 90}}, {}, 90, 10, 200, {}, {}, false},
        {"a red plot: 2015 to 2019", 2023, true, {{2015, 70}, {2016, 70}, {2017, 70}, {2018, 70}, {2019, 70}, {2022, 120}},
         {}, 70, -15, 175, {}, {}, false},
        {"additions above 40 kg refused", 2026, false, {{2024, 140}, {2025, 140}}, {}, 140, 40, 230, {}, {}, true},
        {"no yield recorded: no correction", 2026, false, {}, {}, 0, 0, 190, {}, {}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Bedarfsangaben a = weizen(f.erntejahr, f.ertraege);
        a.rot = f.rot;
        a.ersatzjahre = f.gewaehlt;
        const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(f.erntejahr), a);
        ASSERT_TRUE(e.ermittelt()) << e.fehler.join(u"; "_s).toStdString();
        EXPECT_EQ(linie(e, 2), 230);
        EXPECT_EQ(linie(e, 3), 80);
        EXPECT_EQ(linie(e, 6), -40);
        if (f.mittel > 0)
            EXPECT_NEAR(linie(e, 4).value_or(0), f.mittel, 1e-9);
        else
            EXPECT_FALSE(linie(e, 4));
        EXPECT_NEAR(linie(e, 7).value_or(-999), f.zuschlag, 1e-9);
        EXPECT_NEAR(e.bedarf, f.bedarf, 1e-9);
        EXPECT_NEAR(linie(e, 12).value_or(0), f.bedarf, 1e-9);
        EXPECT_EQ(e.ersetzteJahre, f.ersetzt);
        EXPECT_EQ(e.ersetzbareJahre, f.ersetzbar);
        EXPECT_EQ(!e.begrenzt.isEmpty(), f.begrenzt);
        // Line 4 names the years replaced and those that kept their own yield though they could have been.
        const QString hinweis = e.linien.at(3).hinweis;
        EXPECT_EQ(hinweis.contains(u"durch das Vorjahr ersetzt"_s), !f.ersetzt.empty()) << hinweis.toStdString();
        EXPECT_EQ(hinweis.contains(u"mehr als 20 % vom Vorjahr abweichend, mit eigenem Ertrag"_s), f.ersetzbar.size() > f.ersetzt.size())
            << hinweis.toStdString();
    }
}

// The deductions of the scheme, each from its row: humus over 4 %, 10 % of last year's organic N, compost 4 % in the
// first and 3 % in the second and third year, pre-crop and catch crop, film up to 20 kg, the autumn N from 1 May
// 2020, and an excess capped at 10 % from then on.
TEST_F(Duengebedarf, DeductsEachLineByItsRowOfTheDay)
{
    Bedarfsangaben a = weizen(2026, {});
    a.humus = 4.5;
    a.organischVorjahr = 150;
    a.kompost = {100, 100, 100};
    a.vorfrucht = u"Vorfrucht.raps_leguminosen_kohl"_s;
    a.zwischenfrucht = u"Zwischenfrucht.leguminosen_fruehjahr"_s;
    a.folie = 30;
    a.herbstgabe = 25;
    a.nachtrag = 40;
    const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(2026), a);
    ASSERT_TRUE(e.ermittelt());
    EXPECT_EQ(linie(e, 8), -20);
    EXPECT_NEAR(linie(e, 9).value_or(0), -(15 + 4 + 3 + 3), 1e-9);
    EXPECT_EQ(linie(e, 10), -50);
    EXPECT_EQ(linie(e, 11), 20);
    EXPECT_EQ(linie(e, 0), -25);
    const double bedarf = 230 - 40 - 20 - 25 - 50 + 20 - 25;
    EXPECT_NEAR(e.bedarf, bedarf, 1e-9);
    EXPECT_NEAR(e.nachtrag, bedarf * 0.1, 1e-9);
    EXPECT_EQ(e.begrenzt.size(), 2);   // the film and the excess
    // Every line names the row it stands on.
    for (const Bedarfslinie& l : e.linien)
        EXPECT_FALSE(l.quelle.isEmpty()) << l.element.toStdString();
    EXPECT_EQ(e.linien.size(), 14u);

    // In 2019 neither the autumn line nor a cap on the excess; humus of 4 % exactly deducts nothing.
    a.erntejahr = 2019;
    a.humus = 4.0;
    const Bedarfsermittlung alt = DuengebedarfErmitteln(deutsch(2019), a);
    EXPECT_FALSE(linie(alt, 0));
    EXPECT_EQ(linie(alt, 8), 0);
    EXPECT_EQ(alt.nachtrag, 40);
    EXPECT_EQ(alt.linien.size(), 13u);
}

// A vegetable crop: its level, need and yield steps of Tabelle 4 and 5 (per cent of the level), and the same
// year's previous vegetable crop's deduction of column 5.
TEST_F(Duengebedarf, ReadsAVegetableCropByTabelle4And5)
{
    Bedarfsangaben a;
    a.zeile = u"Gemuese.blumenkohl"_s;   // 350 dt/ha, 300 kg N/ha, 60 cm, 80 kg
    a.erntejahr = 2026;
    a.nmin = 50;
    a.ertraege = {{2025, 420}};            // 20 % above: one unit of "andere", +20 kg
    a.vorfrucht = u"Gemuese.salat_kopfsalat"_s;   // 10 kg for the next crop
    const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(2026), a);
    ASSERT_TRUE(e.ermittelt());
    EXPECT_NEAR(linie(e, 7).value_or(0), 20, 1e-9);
    EXPECT_EQ(linie(e, 10), -10);
    EXPECT_NEAR(e.bedarf, 300 - 50 + 20 - 10, 1e-9);
    a.zeile = u"Gemuese.rosenkohl"_s;     // 250 dt/ha, group rosenkohl: 40 kg per 20 %
    a.ertraege = {{2025, 200}};
    EXPECT_NEAR(linie(DuengebedarfErmitteln(deutsch(2026), a), 7).value_or(0), -40, 1e-9);
}

// Without its row, its value or a Nmin the need is not determined, and the crop is named.
TEST_F(Duengebedarf, RefusesACropWithoutItsRowOrNmin)
{
    Bedarfsangaben a = weizen(2026, {});
    for (const QString& zeile : {u""_s, u"Acker.sojabohne"_s, u"Obergrenze.raps"_s, u"Gruenland.schnitt3"_s}) {
        a.zeile = zeile;
        const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(2026), a);
        EXPECT_FALSE(e.ermittelt()) << zeile.toStdString();
    }
    a = weizen(2026, {});
    a.nmin.reset();
    EXPECT_FALSE(DuengebedarfErmitteln(deutsch(2026), a).ermittelt());
    a = weizen(2026, {});
    a.vorfrucht = u"Vorfrucht.unbekannt"_s;
    EXPECT_FALSE(DuengebedarfErmitteln(deutsch(2026), a).ermittelt());
    // An Austrian farm's rules have none of the rows.
    a = weizen(2026, {});
    EXPECT_FALSE(DuengebedarfErmitteln(RegelnAm(QDate(2026, 3, 1)), a).ermittelt());
}

// The 20 % cut of § 13a (2) Nr. 1 is taken over the red plots only, from 2021.
TEST_F(Duengebedarf, CutsTheSumOfTheRedPlotsOnly)
{
    const std::vector<Flaechenbedarf> flaechen{{10, 200, true}, {5, 100, false}, {2.5, 160, true}};
    const Betriebsbedarf b = BetriebsbedarfSummieren(deutsch(2021, 1, 1), flaechen);
    EXPECT_NEAR(b.gesamt, 2000 + 500 + 400, 1e-9);
    EXPECT_NEAR(b.rot, 2400, 1e-9);
    ASSERT_TRUE(b.rotVerringert);
    EXPECT_NEAR(*b.rotVerringert, 1920, 1e-9);
    EXPECT_FALSE(BetriebsbedarfSummieren(deutsch(2020, 12, 31), flaechen).rotVerringert);
}

// The farm's phosphate need sums area × P2O5 need over the plots whose determination gives one; a farm none of whose
// determinations gives one (determined before 1 May 2020) has none.
TEST_F(Duengebedarf, SumsTheFarmsPhosphateNeedOverThePlotsWithOne)
{
    const std::vector<Flaechenbedarf> flaechen{{10, 200, true, 72.0}, {5, 100, false, std::nullopt}, {2.5, 160, false, 64.0}};
    const Betriebsbedarf b = BetriebsbedarfSummieren(deutsch(2021, 1, 1), flaechen);
    ASSERT_TRUE(b.phosphat);
    EXPECT_NEAR(*b.phosphat, 10 * 72.0 + 2.5 * 64.0, 1e-9);
    EXPECT_NEAR(b.gesamt, 2000 + 500 + 400, 1e-9);
    EXPECT_FALSE(BetriebsbedarfSummieren(deutsch(2020, 3, 1), {{10, 200, false}}).phosphat);
}

// The 20 % cut does not hold for a farm whose red plots get on average no more than 160 kg total N/ha and of it
// no more than 80 kg from mineral fertilisers (§ 13a Abs. 2 Nr. 1 second half-sentence, from 2021); the average is
// taken over the red plots only, weighted by their area.
TEST_F(Duengebedarf, TheRedPlotsAreExemptFromTheCutUpTo160And80Kg)
{
    const std::vector<Flaechenbedarf> flaechen{{10, 200, true}, {5, 100, false}};
    const struct {
        const char* fall;
        std::vector<Flaechengabe> gaben;
        bool ausgenommen;
    } faelle[] = {
        {"exactly 160 and 80", {{10, 160, 80, true}}, true},
        {"just under", {{6, 150, 70, true}, {4, 169.9, 94.9, true}}, true},   // 157.96 and 79.96
        {"total just over", {{10, 160.1, 80, true}}, false},
        {"mineral just over", {{10, 150, 80.1, true}}, false},
        {"a plot outside the area counts nothing", {{10, 100, 50, true}, {40, 400, 300, false}}, true},
        {"a red plot beside it lifts the average", {{10, 100, 50, true}, {10, 230, 50, true}}, false},
        {"no red plot", {{40, 100, 50, false}}, false},
    };
    for (const auto& f : faelle) {
        const Betriebsbedarf b = BetriebsbedarfSummieren(deutsch(2021, 3, 1), flaechen, f.gaben);
        EXPECT_EQ(b.ausgenommen, f.ausgenommen) << f.fall;
        EXPECT_EQ(b.rotVerringert.has_value(), !f.ausgenommen) << f.fall;
        EXPECT_NEAR(b.rot, 2000, 1e-9) << f.fall;
    }
    const Betriebsbedarf b = BetriebsbedarfSummieren(deutsch(2021, 3, 1), flaechen, faelle[1].gaben);
    EXPECT_NEAR(b.rotGesamtN.value_or(0), (6 * 150 + 4 * 169.9) / 10, 1e-9);
    EXPECT_NEAR(b.rotMineralischN.value_or(0), (6 * 70 + 4 * 94.9) / 10, 1e-9);
    // Before 2021 neither the cut nor its exemption.
    const Betriebsbedarf vorher = BetriebsbedarfSummieren(deutsch(2020, 12, 31), flaechen, faelle[0].gaben);
    EXPECT_FALSE(vorher.ausgenommen);
    EXPECT_FALSE(vorher.rotVerringert);
}

// While the fertilisation year runs the exemption is not established, however little the red plots got so far: the
// cut holds from the first day (as on 31 March, before any dressing), and only the year's end judges the averages.
TEST_F(Duengebedarf, TheCutHoldsUntilTheYearsEndEstablishesTheExemption)
{
    const std::vector<Flaechenbedarf> flaechen{{10, 200, true}};
    const struct {
        const char* fall;
        std::vector<Flaechengabe> gaben;
        bool jahrVorbei, ausgenommen;
    } faelle[] = {
        {"no dressing yet, the year runs", {}, false, false},
        {"within 160 and 80, the year runs", {{10, 160, 80, true}}, false, false},
        {"within 160 and 80, the year over", {{10, 160, 80, true}}, true, true},
        {"over 160, the year over", {{10, 160.1, 80, true}}, true, false},
    };
    for (const auto& f : faelle) {
        const Betriebsbedarf b = BetriebsbedarfSummieren(deutsch(2021, 3, 1), flaechen, f.gaben, f.jahrVorbei);
        EXPECT_EQ(b.ausgenommen, f.ausgenommen) << f.fall;
        EXPECT_EQ(b.rotVerringert.has_value(), !f.ausgenommen) << f.fall;
    }
    // The year is over from the day after its 31 December.
    EXPECT_FALSE(DuengejahrVorbei(2021, QDate(2021, 12, 31)));
    EXPECT_TRUE(DuengejahrVorbei(2021, QDate(2022, 1, 1)));
}

// Grassland and multi-cut forage by the scheme of Anlage 4 Tabelle 8: the use's need of Tabelle 9 corrected per
// 10 dt dry matter and per 1 % crude protein (Tabelle 10), less 10 % of last year's organic N, the soil (Tabelle
// 11) and the legumes (Tabelle 12); refused only for an entry still missing.
TEST_F(Duengebedarf, DeterminesGrasslandByTabelle8)
{
    const struct {
        const char* zeile;
        std::optional<double> tm, rp;
        const char* boden;
        const char* leguminosen;
        std::optional<double> anteil;
        double organisch;
        std::optional<double> bedarf;   // none: refused
    } faelle[] = {
        // 3 cuts: 80 dt TM, 15 % RP, 190 kg; 24 kg per 10 dt, 13 kg per 1 %; soil below 8 % organic matter 10 kg
        {"Gruenland.schnitt3", 100, 16, "Gruenlandboden.unter8", "", {}, 0, 190 + 48 + 13 - 10},
        {"Gruenland.schnitt3", 60, {}, "Gruenlandboden.niedermoor", "", {}, 100, 190 - 48 - 10 - 80},
        {"Gruenland.schnitt3", 80, 13, "Gruenlandboden.anmoorig", "Leguminosen.anteil_10_20", {}, 0, 190 - 26 - 50 - 40},
        // clover grass: 120 dt TM, 350 kg, 29 kg per 10 dt; 30 kg per 10 % of legumes
        {"Gruenland.kleegras_3_4", 130, {}, "Gruenlandboden.ackergras", "Leguminosen.kleegras_je10", 30, 0,
         350 + 29 - 90},
        // red clover or lucerne in pure stand: Tabelle 10 has no row, the legumes' 360 kg take the whole need
        {"Gruenland.rotklee_luzerne", 150, 22, "Gruenlandboden.ackergras", "Leguminosen.reinkultur", {}, 0, 0},
        {"Gruenland.schnitt3", {}, 16, "Gruenlandboden.unter8", "", {}, 0, {}},
        {"Gruenland.schnitt3", 100, 16, "", "", {}, 0, {}},
        {"Gruenland.kleegras_3_4", 120, {}, "Gruenlandboden.ackergras", "Leguminosen.kleegras_je10", {}, 0, {}},
    };
    for (const auto& f : faelle) {
        Bedarfsangaben a;
        a.zeile = QString::fromUtf8(f.zeile);
        a.erntejahr = 2026;
        a.trockenmasse = f.tm;
        a.rohprotein = f.rp;
        a.bodenvorrat = QString::fromUtf8(f.boden);
        a.leguminosen = QString::fromUtf8(f.leguminosen);
        a.leguminosenanteil = f.anteil;
        a.organischVorjahr = f.organisch;
        const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(2026), a);
        EXPECT_EQ(e.ermittelt(), f.bedarf.has_value()) << f.zeile << " " << e.fehler.join(u'|').toStdString();
        if (!f.bedarf || !e.ermittelt())
            continue;
        EXPECT_NEAR(e.bedarf, *f.bedarf, 1e-9) << f.zeile;
        EXPECT_EQ(e.linien.size(), 15u) << f.zeile;
        EXPECT_EQ(e.linien.back().nummer, 15) << f.zeile;
        for (const Bedarfslinie& l : e.linien)
            EXPECT_FALSE(l.quelle.isEmpty()) << f.zeile << " " << l.element.toStdString();
    }
    // An excess after later circumstances: at most 10 % of line 14 from 1 May 2020.
    Bedarfsangaben a;
    a.zeile = u"Gruenland.schnitt4"_s;    // 90 dt TM, 245 kg
    a.erntejahr = 2026;
    a.trockenmasse = 90;
    a.bodenvorrat = u"Gruenlandboden.unter8"_s;
    a.nachtrag = 50;
    const Bedarfsermittlung e = DuengebedarfErmitteln(deutsch(2026), a);
    EXPECT_NEAR(e.bedarf, 235, 1e-9);
    EXPECT_NEAR(e.nachtrag, 23.5, 1e-9);
    EXPECT_EQ(linie(e, 15), 23.5);
}

// The tables are read whole: every crop row of Tabelle 2 has both values, and each of its groups has its steps; a
// row lacking a value is refused with the table.
TEST_F(Duengebedarf, TheTablesAreWholeAndARowLackingAValueIsRefused)
{
    const QStringList acker = Bedarfszeilen(u"Acker."_s);
    EXPECT_EQ(acker.size(), 17);
    EXPECT_EQ(Bedarfszeilen(u"Gemuese."_s).size(), 78);
    EXPECT_EQ(Bedarfszeilen(u"Gruenland."_s).size(), 14);
    EXPECT_EQ(Bedarfszeilen(u"Vorfrucht."_s).size(), 5);
    EXPECT_EQ(Bedarfszeilen(u"Zwischenfrucht."_s).size(), 8);
    for (const int jahr : {2018, 2021, 2026}) {
        const Rechtsstand recht = deutsch(jahr);
        for (const QString& z : acker) {
            const auto w = recht.werte(u"Bedarf."_s + z);
            ASSERT_EQ(w.size(), 2u);
            EXPECT_TRUE(w[0] && w[1]) << z.toStdString();
            const QString gruppe = u"Bedarf."_s + z + u".Gruppe"_s;
            if (recht.hat(gruppe))
                EXPECT_TRUE(recht.hat(u"Bedarf.Ertragsdifferenz."_s + recht.text(gruppe))) << z.toStdString();
        }
        for (const QString& z : Bedarfszeilen(u"Gemuese."_s)) {
            const QString gruppe = u"Bedarf."_s + z + u".Gruppe"_s;
            if (recht.hat(gruppe))
                EXPECT_TRUE(recht.hat(u"Bedarf.Gemuesedifferenz."_s + recht.text(gruppe))) << z.toStdString();
        }
    }
    const QByteArray kopf = "ab\tbis\tland\tgebiet\tregel\twert\tquelle\thinweis\n";
    for (const char* wert : {"80", "80,-", "80,230,5"}) {
        const Rechtstabelle t = RechtstabelleLesen(
            u"t.tsv"_s, kopf + "2017-06-02\t\tDE\talle\tBedarf.Acker.weizen\t" + wert + "\tDüV 2017, Anlage 4 Tabelle 2\t\n");
        EXPECT_EQ(t.fehler.size(), 1) << wert;
    }
    // A vegetable row may lack a value where the table gives none.
    EXPECT_TRUE(RechtstabelleLesen(u"t.tsv"_s, kopf + "2017-06-02\t\tDE\talle\tBedarf.Gemuese.spargel\t0,140,60,-\tDüV "
                                                      "2017, Anlage 4 Tabelle 4\t\n")
                    .fehler.isEmpty());
    // Anlage 7's kinds take the 2017 row's six values and the 2020 row's nine, no other count; grassland's whole row
    // refuses a missing value in either width.
    EXPECT_TRUE(RegelwertPruefen(u"Abfuhr.Acker.weizen_rp12"_s, u"86,86,0.8,1.81,0.50,2.21"_s, {}).isEmpty());
    EXPECT_TRUE(RegelwertPruefen(u"Abfuhr.Acker.weizen_rp12"_s, u"86,86,0.8,1.81,0.50,2.21,0.80,0.30,1.04"_s, {}).isEmpty());
    EXPECT_FALSE(RegelwertPruefen(u"Abfuhr.Acker.weizen_rp12"_s, u"86,86,0.8,1.81,0.50,2.21,0.80"_s, {}).isEmpty());
    EXPECT_TRUE(RegelwertPruefen(u"Abfuhr.Gemuese.blumenkohl"_s, u"31.4,28,10.30"_s, {}).isEmpty());
    EXPECT_TRUE(RegelwertPruefen(u"Abfuhr.Gruenland.nutzung3"_s, u"80,2.40"_s, {}).isEmpty());
    EXPECT_TRUE(RegelwertPruefen(u"Abfuhr.Gruenland.nutzung3"_s, u"80,2.40,0.71"_s, {}).isEmpty());
    EXPECT_FALSE(RegelwertPruefen(u"Abfuhr.Gruenland.nutzung3"_s, u"80,2.40,-"_s, {}).isEmpty());
}

// The phosphate need of § 4 Abs. 3 from 1 May 2020: the yield the N need reckons with (the recorded average, else
// the table's level; grassland's entered dry matter) times the main product's P2O5 content of Anlage 7 as amended in
// 2020; none on a day before; a crop whose row of Anlage 7 is missing gets a line without value naming the row.
TEST_F(Duengebedarf, DeterminesThePhosphateNeedByTheRemovalOfTheMainProductFromMay2020)
{
    const struct {
        const char* name;
        QDate tag;
        const char* zeile;
        const char* abfuhrzeile;
        std::map<int, double> ertraege;
        std::optional<double> trockenmasse;
        bool linie;
        std::optional<double> phosphat;   // kg P2O5/ha, none: the line has no value
        const char* hinweis = nullptr;    // what the line without value names, where not the row
    } faelle[] = {
        {"wheat, five years' mean 90 dt × 0.80", QDate(2021, 3, 1), "Acker.winterweizen_ab", "Acker.weizen_rp12",
         {{2016, 90}, {2017, 90}, {2018, 90}, {2019, 90}, {2020, 90}}, {}, true, 90 * 0.80},
        {"wheat without yields: the table's 80 dt", QDate(2021, 3, 1), "Acker.winterweizen_ab", "Acker.weizen_rp16", {}, {},
         true, 80 * 0.80},
        {"on the first day", QDate(2020, 5, 1), "Acker.winterweizen_ab", "Acker.weizen_rp12", {}, {}, true, 80 * 0.80},
        {"before 1 May 2020", QDate(2020, 4, 30), "Acker.winterweizen_ab", "Acker.weizen_rp12", {}, {}, false, {}},
        {"a crop without its row", QDate(2021, 3, 1), "Acker.winterweizen_ab", "", {}, {}, true, {}},
        {"a row Anlage 7 lacks", QDate(2021, 3, 1), "Acker.winterweizen_ab", "Acker.unbekannt", {}, {}, true, {}},
        {"vegetable by its need row, 350 dt × 10.30/100", QDate(2021, 3, 1), "Gemuese.blumenkohl", "", {}, {}, true,
         350 * 0.103},
        {"grassland, 3 uses at 100 dt TM × 0.71", QDate(2021, 3, 1), "Gruenland.schnitt3", "Gruenland.nutzung3", {}, 100.0,
         true, 100 * 0.71},
        // The crop's usual row is of 3 uses; the use chosen decides the removal.
        {"grassland of 3 uses cut 4 times: 100 dt TM × 0.81", QDate(2021, 3, 1), "Gruenland.schnitt4", "Gruenland.nutzung3",
         {}, 100.0, true, 100 * 0.81},
        {"grassland cut once: 40 dt TM × 0.50", QDate(2021, 3, 1), "Gruenland.schnitt1", "Gruenland.nutzung3", {}, 40.0,
         true, 40 * 0.50},
        {"6 cuts, which Tabelle 3 has no row for", QDate(2021, 3, 1), "Gruenland.schnitt6", "Gruenland.nutzung3", {}, 120.0,
         true, {}, "Grünland, 6-Schnittnutzung"},
        // Tabelle 1 counts fresh matter: 100 dt TM of clover grass are 500 dt at its 20 % dry matter.
        {"clover grass keeps its row of Tabelle 1, of fresh matter", QDate(2021, 3, 1), "Gruenland.kleegras_3_4",
         "Acker.kleegras", {}, 100.0, true, 500 * 0.14},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Bedarfsangaben a = weizen(f.tag.year() + (f.tag.month() > 7 ? 1 : 0), f.ertraege);
        a.zeile = QString::fromUtf8(f.zeile);
        a.abfuhrzeile = QString::fromUtf8(f.abfuhrzeile);
        a.trockenmasse = f.trockenmasse;
        a.bodenvorrat = u"Gruenlandboden.unter8"_s;
        Betriebslage lage;
        lage.land = u"DE"_s;
        const Bedarfsermittlung e = DuengebedarfErmitteln(RegelnAm(f.tag, lage), a);
        ASSERT_EQ(e.phosphat.has_value(), f.linie);
        if (!f.linie)
            continue;
        EXPECT_EQ(e.phosphat->element, u"liniePhosphat"_s);
        EXPECT_TRUE(e.phosphat->quelle.startsWith(u"DüV idF BGBl. I 2020 S. 846, § 4 Abs. 3"_s));
        ASSERT_EQ(e.phosphat->wert.has_value(), f.phosphat.has_value());
        if (f.phosphat) {
            EXPECT_NEAR(*e.phosphat->wert, *f.phosphat, 1e-9);
            EXPECT_TRUE(e.phosphat->quelle.contains(u"Anlage 7 Tabelle"_s));
        } else {
            const QString zeile = f.hinweis ? QString::fromUtf8(f.hinweis) : a.abfuhrzeile.isEmpty() ? a.zeile : a.abfuhrzeile;
            EXPECT_TRUE(e.phosphat->hinweis.contains(zeile)) << e.phosphat->hinweis.toStdString();
        }
        // The N need stands as it did without the phosphate line.
        EXPECT_TRUE(e.ermittelt() || a.zeile.startsWith(u"Gruenland."_s));
    }
}

// A plot of the sample farm: the crop's row from its master data, the Nmin of the latest sample down to 90 cm, and
// the stored determination the check and the records read back.
TEST_F(Duengebedarf, ReadsAPlotOfTheFarmAndStoresItsDetermination)
{
    const TempFolders farm;
    TestbetriebAnlegen(farm, u"Test.0801"_s, Vorlage::Demobetrieb);
    long anbau = 0, feldstueck = 0;
    {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(u"Select a.Lnummer, a.feldstück from Anbau a inner join Kulturen k on a.kultur = "
                                   "k.Lnummer where a.Variante = 0 and a.Jahr = 2026 and k.bezeichnung = 'Winterweizen'"_s);
        ASSERT_FALSE(rs->IsEOF());
        anbau = rs->Fields(0).Value().toLong();
        feldstueck = rs->Fields(1).Value().toLong();
        auto proben = db.openRecordset(u"Select * from Nminproben"_s);
        const struct {
            const char* datum;
            int von, bis;
            double nmin;
        } schichten[] = {{"20250301", 0, 90, 99}, {"20260220", 0, 30, 12}, {"20260220", 30, 60, 15},
                         {"20260220", 60, 90, 8}, {"20260220", 90, 120, 30}, {"20260410", 0, 90, 70}};
        for (const auto& s : schichten) {
            proben->AddNew();
            proben->Fields(u"feldstück"_s).setValue(Variant(qint32(feldstueck)));
            proben->Fields(u"Datum"_s).setValue(Variant(QString::fromUtf8(s.datum)));
            proben->Fields(u"Tiefevon"_s).setValue(Variant(s.von));
            proben->Fields(u"Tiefebis"_s).setValue(Variant(s.bis));
            proben->Fields(u"Nmin"_s).setValue(Variant(s.nmin));
            proben->Update();
        }
    }
    Betriebslage lage;
    lage.land = u"DE"_s;
    const QDate tag(2026, 3, 1);
    std::optional<Bedarfsangaben> a = BedarfsangabenLesen(anbau, tag, lage);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->zeile, u"Acker.winterweizen_ab"_s);
    EXPECT_EQ(a->erntejahr, 2026);
    EXPECT_EQ(a->nmin, 35);
    EXPECT_FALSE(ErmittelterStickstoffbedarf(anbau));

    a->humus = 2.5;
    a->vorfrucht = u"Vorfrucht.raps_leguminosen_kohl"_s;
    a->nachtrag = 10;
    a->abfuhrzeile = u"Acker.weizen_rp12"_s;
    const Bedarfsermittlung e = DuengebedarfErmitteln(RegelnAm(tag, lage), *a);
    ASSERT_TRUE(e.ermittelt());
    ASSERT_TRUE(e.phosphat && e.phosphat->wert);
    DuengebedarfSpeichern(anbau, tag, *a, e, QString(), u"Bestandsentwicklung"_s, QDate(2026, 4, 20));
    const std::optional<GespeicherterBedarf> g = GespeicherterBedarfLesen(anbau);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->tag, tag);
    EXPECT_NEAR(g->bedarf, e.bedarf, 1e-9);
    EXPECT_EQ(g->nachtrag, 10);
    EXPECT_EQ(g->nachtragGrund, u"Bestandsentwicklung"_s);
    EXPECT_NEAR(g->phosphat.value_or(0), *e.phosphat->wert, 1e-9);
    EXPECT_NEAR(ErmittelterStickstoffbedarf(anbau).value_or(0), e.bedarf + 10, 1e-9);
    // A new determination replaces the row and keeps the farmer's entries.
    const std::optional<Bedarfsangaben> wieder = BedarfsangabenLesen(anbau, tag, lage);
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->humus, 2.5);
    EXPECT_EQ(wieder->vorfrucht, u"Vorfrucht.raps_leguminosen_kohl"_s);
    DuengebedarfSpeichern(anbau, tag, *wieder, DuengebedarfErmitteln(RegelnAm(tag, lage), *wieder), QString(), QString(),
                          QDate());
    EXPECT_EQ(Database::open(Betriebspfad()).openRecordset(u"Select count(*) from Duengebedarf"_s)->Fields(0).Value().toLong(), 1);
    EXPECT_FALSE(BedarfsangabenLesen(999999, tag, lage));

    // The years the farmer chose to count with the year before's yield stay with the determination.
    Bedarfsermittlung gewaehlt = DuengebedarfErmitteln(RegelnAm(tag, lage), *wieder);
    gewaehlt.ersetzteJahre = {2022, 2024};
    DuengebedarfSpeichern(anbau, tag, *wieder, gewaehlt, QString(), QString(), QDate());
    EXPECT_EQ(BedarfsangabenLesen(anbau, tag, lage)->ersatzjahre, (std::vector<int>{2022, 2024}));

    // A day after the crop year stands for its last day: the sample of April 2026 counts, not one of the year
    // before a day in 2027.
    EXPECT_EQ(BedarfsangabenLesen(anbau, QDate(2027, 6, 1), lage)->nmin, 70);
}

// A crop year long past is determined by the rules of its own days, however late it is entered; a day in it or in
// the autumn before it keeps its own rules.
TEST_F(Duengebedarf, APastCropYearFollowsTheRulesOfItsOwnDays)
{
    const struct {
        int erntejahr;
        QDate tag, regeltag;
        int jahre;
        bool phosphat;
    } faelle[] = {
        {2019, QDate(2026, 3, 1), QDate(2019, 12, 31), 3, false},
        {2020, QDate(2020, 3, 1), QDate(2020, 3, 1), 3, false},
        {2020, QDate(2020, 6, 1), QDate(2020, 6, 1), 5, true},
        {2026, QDate(2025, 9, 1), QDate(2025, 9, 1), 5, true},
        {2019, QDate(2019, 12, 31), QDate(2019, 12, 31), 3, false},
        {2019, QDate(2020, 1, 1), QDate(2019, 12, 31), 3, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tag.toString(u"yyyy-MM-dd"_s).toStdString());
        EXPECT_EQ(Bedarfsregeltag(f.erntejahr, f.tag), f.regeltag);
        const Rechtsstand recht = deutsch(f.regeltag.year(), f.regeltag.month(), f.regeltag.day());
        const Bedarfsermittlung e = DuengebedarfErmitteln(recht, weizen(f.erntejahr, {}));
        EXPECT_EQ(int(recht.zahl(u"Bedarf.Ertragsjahre"_s)), f.jahre);
        EXPECT_EQ(e.phosphat.has_value(), f.phosphat);
    }
}

// Without a stored determination the pre-crop is proposed from the field piece's main crop of the year before by
// the rows of Tabelle 7 (a grain legume by its row of Anlage 7), none for a crop the table does not name, and the
// catch crop of the autumn before is named; a stored determination keeps the farmer's choice.
TEST_F(Duengebedarf, ProposesThePreCropFromTheYearBeforesRecord)
{
    const TempFolders farm;
    TestbetriebAnlegen(farm, u"Test.0801"_s, Vorlage::Demobetrieb);
    Betriebslage lage;
    lage.land = u"DE"_s;
    const QDate tag(2026, 3, 1);
    const struct {
        const char* vorjahr;   // the field piece's main crop of 2025
        const char* vorfrucht;
        const char* zwischenfrucht;
    } faelle[] = {
        {"Winterraps", "Vorfrucht.raps_leguminosen_kohl", ""},
        {"Sojabohne", "Vorfrucht.raps_leguminosen_kohl", ""},
        {"Kleegras", "Vorfrucht.gruenland_leguminosen", ""},
        {"Zuckerrübe", "Vorfrucht.brache_ohne_leguminosen", ""},
        {"Winterweizen", "Vorfrucht.getreide_mais_kartoffel", "Zwischenfr. abfrost."},
        {"Brache", "", ""},
    };
    const Database db = Database::open(Betriebspfad());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorjahr);
        auto rs = db.openRecordset(u"Select n.Lnummer from Anbau n inner join Anbau v on v.feldstück = n.feldstück inner "
                                   "join Kulturen k on v.kultur = k.Lnummer where n.Variante = 0 and v.Variante = 0 and "
                                   "n.frucht = 1 and v.frucht = 1 and n.Jahr = 2026 and v.Jahr = 2025 and k.bezeichnung = ? "
                                   "order by n.Lnummer"_s,
                                   {Variant(QString::fromUtf8(f.vorjahr))});
        ASSERT_FALSE(rs->IsEOF());
        const std::optional<Bedarfsangaben> a = BedarfsangabenLesen(long(rs->Fields(0).Value().toLong()), tag, lage);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->vorfrucht, QString::fromUtf8(f.vorfrucht));
        EXPECT_EQ(a->vorfruchtAus.isEmpty(), QString::fromUtf8(f.vorfrucht).isEmpty());
        EXPECT_EQ(a->zwischenfruchtAus, QString::fromUtf8(f.zwischenfrucht));
    }
    // The farmer's own choice, once stored, is no longer proposed over.
    auto rs = db.openRecordset(u"Select n.Lnummer from Anbau n inner join Anbau v on v.feldstück = n.feldstück inner join "
                               "Kulturen k on v.kultur = k.Lnummer where n.Variante = 0 and v.Variante = 0 and n.frucht = 1 "
                               "and v.frucht = 1 and n.Jahr = 2026 and v.Jahr = 2025 and k.bezeichnung = 'Winterraps'"_s);
    const long anbau = long(rs->Fields(0).Value().toLong());
    rs.reset();
    std::optional<Bedarfsangaben> a = BedarfsangabenLesen(anbau, tag, lage);
    a->vorfrucht.clear();
    a->nmin = 30;
    DuengebedarfSpeichern(anbau, tag, *a, DuengebedarfErmitteln(RegelnAm(tag, lage), *a), QString(), QString(), QDate());
    const std::optional<Bedarfsangaben> gespeichert = BedarfsangabenLesen(anbau, tag, lage);
    EXPECT_EQ(gespeichert->vorfrucht, QString());
    EXPECT_EQ(gespeichert->vorfruchtAus, QString());
}

// The autumn N of § 4 Abs. 1 Satz 2 Nr. 7 is summed from the rape's dressings of the autumn before up to 1 October,
// counted as the check counts them: mineral N whole, cattle slurry by DüV Anlage 3 (60 % on arable land in 2024); a
// crop not named by the rule and a rape without such dressings deduct nothing.
TEST_F(Duengebedarf, SumsTheAutumnDressingsOfRapeAndWinterBarley)
{
    const TempFolders farm;
    TestbetriebAnlegen(farm, u"Test.0801"_s, Vorlage::Demobetrieb);
    const auto anbauVon = [](const char* kultur, int jahr) {
        auto rs = Database::open(Betriebspfad()).openRecordset(
            u"Select a.Lnummer from Anbau a inner join Kulturen k on a.kultur = k.Lnummer where a.Variante = 0 and "
            "a.frucht = 1 and a.Jahr = ? and k.bezeichnung = ? order by a.Lnummer"_s,
            {Variant(jahr), Variant(QString::fromUtf8(kultur))});
        return rs->IsEOF() ? 0L : rs->Fields(0).Value().toLong();
    };
    const long raps = anbauVon("Winterraps", 2025), weizen = anbauVon("Winterweizen", 2025);
    ASSERT_GT(raps, 0);
    ASSERT_GT(weizen, 0);
    Betriebslage lage;
    lage.land = u"DE"_s;
    const QDate tag(2025, 3, 1);
    const auto herbst = [&](long anbau) { return BedarfsangabenLesen(anbau, tag, lage).value().herbstgabe; };
    {
        Database db = Database::open(Betriebspfad());
        auto alt = db.openRecordset(u"Select * from Maßnahmendünger where Maßnahme in (Select Lnummer from Maßnahmen "
                                    "where anbau in (?, ?))"_s,
                                    {Variant(qint32(raps)), Variant(qint32(weizen))});
        for (; !alt->IsEOF(); alt->MoveNext())
            alt->Delete();
    }
    EXPECT_EQ(herbst(raps), 0);
    // kg of fertiliser (or m³) per ha on the day: KAS 27 % N, cattle slurry 0.35 % N of 1000 kg.
    const struct {
        long anbau;
        const char* datum;
        int duenger;
        double menge;
    } gaben[] = {{raps, "20240901", 2, 100}, {raps, "20240925", 12, 20}, {raps, "20241005", 2, 100},
                 {raps, "20250310", 2, 100}, {weizen, "20240920", 2, 100}};
    {
        Database db = Database::open(Betriebspfad());
        for (const auto& g : gaben) {
            auto m = db.openRecordset(u"Select * from Maßnahmen where Lnummer = 0"_s);
            m->AddNew();
            m->Fields(u"anbau"_s).setValue(Variant(qint32(g.anbau)));
            m->Fields(u"datum"_s).setValue(Variant(QString::fromUtf8(g.datum)));
            m->Fields(u"fläche"_s).setValue(Variant(2.0));
            m->Fields(u"BFläche"_s).setValue(Variant(2.0));
            m->Update();
            const Variant massnahme = db.openRecordset(u"Select max(Lnummer) from Maßnahmen"_s)->Fields(0).Value();
            auto d = db.openRecordset(u"Select * from Maßnahmendünger where Lnummer = 0"_s);
            d->AddNew();
            d->Fields(u"Maßnahme"_s).setValue(massnahme);
            d->Fields(u"dünger"_s).setValue(Variant(qint32(g.duenger)));
            d->Fields(u"menge"_s).setValue(Variant(g.menge));
            d->Fields(u"Preiseingabe"_s).setValue(Variant::integer(std::int16_t(1)));
            d->Fields(u"N"_s).setValue(Variant(g.duenger == 2 ? 27.0 : 0.35));
            d->Update();
        }
    }
    EXPECT_NEAR(herbst(raps), 27 + 70 * 0.6, 1e-9);
    EXPECT_EQ(herbst(weizen), 0);
    // The line deducts it from the rape's need; before 1 May 2020 the rules have no such line.
    std::optional<Bedarfsangaben> a = BedarfsangabenLesen(raps, tag, lage);
    a->nmin = 20;
    EXPECT_NEAR(linie(DuengebedarfErmitteln(RegelnAm(tag, lage), *a), 0).value_or(0), -(27 + 70 * 0.6), 1e-9);
    EXPECT_EQ(BedarfsangabenLesen(raps, QDate(2020, 3, 1), lage)->herbstgabe, 0);
}

} // namespace
} // namespace fq::test

#include "data/Aufzeichnungspflicht.h"

#include "testsupport/Programmzustand.h"

#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The record's due-or-not for each area by the shipped rows, on both sides of every threshold and of the
// grassland exemption, and none before 2023.
TEST(Aufzeichnungspflicht, DueByTheThresholdsOfTheFarmsArea)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* name;
        int jahr;
        const char* gebiet;
        Pflichtflaechen f;   // LN, arable, vegetables, grassland and arable forage
        bool faellig;
    };
    const Fall faelle[] = {
        {"white, LN 15 exactly", 2023, "weiss", {15, 15, 0, 0}, false},
        {"white, LN over 15", 2023, "weiss", {15.01, 15.01, 0, 0}, true},
        {"white, arable 10 of 12 does not count", 2025, "weiss", {12, 10, 0, 2}, false},
        {"white, 2 ha vegetables on a small farm", 2023, "weiss", {4, 4, 2, 0}, true},
        {"white, 1.99 ha vegetables", 2023, "weiss", {4, 4, 1.99, 0}, false},
        {"white, 91 % grassland exempts", 2023, "weiss", {100, 9, 0, 91}, false},
        {"white, 90 % grassland does not", 2023, "weiss", {100, 10, 0, 90}, true},
        {"white, the exemption outranks the vegetables", 2023, "weiss", {40, 2.5, 2.5, 37.5}, false},
        {"green, arable 5 exactly", 2023, "gruen", {30, 5, 0, 25}, false},
        {"green, arable over 5", 2023, "gruen", {6, 5.5, 0, 0.5}, true},
        {"green, LN 30 but arable 4", 2023, "gruen", {30, 4, 0, 20}, false},
        {"green, 95 % grassland exempts", 2023, "gruen", {200, 10, 0, 190}, false},
        {"Anlage 5, LN 5", 2023, "Anlage5", {5, 0, 0, 5}, true},
        {"Anlage 5, LN 4 all grassland", 2023, "Anlage5", {4, 0, 0, 4}, false},
        {"Anlage 5, LN 4 with arable", 2023, "Anlage5", {4, 2, 0, 2}, true},
        {"Anlage 5, grassland exempts nothing", 2023, "Anlage5", {50, 2, 0, 48}, true},
        {"area unknown, due in every area", 2023, "alle", {70.55, 70.55, 0, 0}, true},
        {"area unknown, vegetables", 2023, "alle", {4, 4, 3, 0}, true},
        {"area unknown, exempt in every area but Anlage 5", 2023, "alle", {100, 5, 0, 95}, false},
        {"no farmland", 2023, "weiss", {0, 0, 0, 0}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Betriebslage lage;
        lage.gebiet = QString::fromUtf8(f.gebiet);
        const auto p = AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, f.jahr, lage, f.f);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->faellig, f.faellig);
        EXPECT_EQ(p->gebietOffen, lage.gebiet == u"alle"_s);
        EXPECT_FALSE(p->gruende.empty());
        for (const Pflichtgrund& g : p->gruende)
            EXPECT_FALSE(g.quelle.isEmpty()) << g.regel.toStdString();
    }
    EXPECT_FALSE(AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, 2022, Betriebslage{u"AT"_s, u"weiss"_s},
                                             {100, 100, 5, 0})
                     .has_value());
}

// A farm whose area is not set is never told "not due" where an area would make it due: where the areas answer
// alike that is the answer, otherwise the area decides and the areas where it is due are named. Each rule is named
// once for the rows of every area and once for each area's own row.
TEST(Aufzeichnungspflicht, AFarmWithoutItsAreaIsDecidedInEveryArea)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* name;
        Pflichtaufzeichnung art;
        Pflichtflaechen f;
        QStringList teilnahmen;
        bool faellig, entscheidet;
        QStringList faelligIn;
    };
    const Fall faelle[] = {
        {"10 ha arable: white exempts, green and Anlage 5 do not", Pflichtaufzeichnung::Napv, {10, 10, 0, 0}, {},
         false, true, {u"Anlage5"_s, u"gruen"_s}},
        {"4 ha grassland: no area asks it", Pflichtaufzeichnung::Napv, {4, 0, 0, 4}, {}, false, false, {}},
        {"the balance without the measure: Anlage 5 alone", Pflichtaufzeichnung::Stickstoffbilanz, {}, {}, false, true,
         {u"Anlage5"_s}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Betriebslage lage;
        lage.gebiet = u"alle"_s;
        lage.teilnahmen = f.teilnahmen;
        const auto p = AufzeichnungspflichtPruefen(f.art, 2025, lage, f.f);
        ASSERT_TRUE(p.has_value());
        EXPECT_TRUE(p->gebietOffen);
        EXPECT_EQ(p->faellig, f.faellig);
        EXPECT_EQ(p->gebietEntscheidet, f.entscheidet);
        EXPECT_EQ(p->faelligIn, f.faelligIn);
        for (std::size_t i = 0; i < p->gruende.size(); ++i)
            for (std::size_t j = i + 1; j < p->gruende.size(); ++j)
                EXPECT_FALSE(p->gruende[i].regel == p->gruende[j].regel && p->gruende[i].gebiet == p->gruende[j].gebiet)
                    << p->gruende[i].regel.toStdString();
    }
    const auto napv = AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, 2025, Betriebslage{u"AT"_s, u"alle"_s},
                                                  {10, 10, 0, 0});
    ASSERT_TRUE(napv.has_value());
    QStringList eigene;
    for (const Pflichtgrund& g : napv->gruende)
        if (!g.gebiet.isEmpty())
            eigene << g.gebiet + u':' + g.regel;
    EXPECT_EQ(eigene, (QStringList{u"Anlage5:Aufzeichnung.LN.ab"_s, u"Anlage5:Aufzeichnung.Gruenland.unter"_s,
                                   u"Anlage5:Aufzeichnung.Gruenland.befreit"_s, u"gruen:Aufzeichnung.Acker.ueber"_s,
                                   u"weiss:Aufzeichnung.LN.ueber"_s}));
}

// The reasons name each threshold read, its limit and the farm's value; the deadline is the 31 January after
// the crop year and the record is kept seven years.
TEST(Aufzeichnungspflicht, NamesItsReasonsTheDeadlineAndTheKeeping)
{
    GlobaleZuruecksetzen();
    const auto p =
        AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Napv, 2024, Betriebslage{u"AT"_s, u"gruen"_s}, {20, 8, 1, 10});
    ASSERT_TRUE(p.has_value());
    ASSERT_EQ(p->gruende.size(), 3u);
    EXPECT_EQ(p->gruende[0].regel, u"Aufzeichnung.Gemuese.ab"_s);
    EXPECT_FALSE(p->gruende[0].trifft);
    EXPECT_EQ(p->gruende[1].regel, u"Aufzeichnung.Acker.ueber"_s);
    EXPECT_DOUBLE_EQ(p->gruende[1].grenze, 5);
    EXPECT_DOUBLE_EQ(p->gruende[1].wert, 8);
    EXPECT_TRUE(p->gruende[1].trifft);
    EXPECT_EQ(p->gruende[2].regel, u"Aufzeichnung.Gruenland.befreit"_s);
    EXPECT_DOUBLE_EQ(p->gruende[2].wert, 50);
    EXPECT_FALSE(p->gruende[2].trifft);
    EXPECT_TRUE(p->faellig);
    EXPECT_EQ(p->frist, QDate(2025, 1, 31));
    EXPECT_EQ(p->aufbewahrungJahre, 7);
    EXPECT_FALSE(p->fristQuelle.isEmpty());
    EXPECT_FALSE(p->aufbewahrungQuelle.isEmpty());
}

// The field balance is due for a farm in an area of Anlage 5 or taking part in the groundwater measure, from 2023:
// each rule is named with the farm's situation, its source and its first day; a farm whose area is not known is
// decided by the measure alone.
TEST(Aufzeichnungspflicht, TheFieldBalanceIsDueByTheFarmsAreaOrItsGroundwaterMeasure)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* name;
        int jahr;
        const char* gebiet;
        QStringList teilnahmen;
        bool faellig;
        bool gebietTrifft, programmTrifft;
    };
    const Fall faelle[] = {
        {"Anlage 5 without the measure", 2023, "Anlage5", {}, true, true, false},
        {"white area in the measure", 2025, "weiss", {u"ÖPUL2015M1"_s, u"ÖPULGewässerschutz"_s}, true, false, true},
        {"Anlage 5 in the measure", 2024, "Anlage5", {u"ÖPULGewässerschutz"_s}, true, true, true},
        {"green area, other measures", 2026, "gruen", {u"ÖPUL2015M1"_s}, false, false, false},
        {"area unknown, in the measure", 2023, "alle", {u"ÖPULGewässerschutz"_s}, true, false, true},
        {"area unknown, no measure", 2023, "alle", {}, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Betriebslage lage;
        lage.gebiet = QString::fromUtf8(f.gebiet);
        lage.teilnahmen = f.teilnahmen;
        const auto p = AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Stickstoffbilanz, f.jahr, lage);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->faellig, f.faellig);
        EXPECT_EQ(p->gebietOffen, lage.gebiet == u"alle"_s);
        ASSERT_EQ(p->gruende.size(), 2u);
        EXPECT_EQ(p->gruende[0].regel, u"Bilanz.Pflicht.Gebiet"_s);
        EXPECT_EQ(p->gruende[0].namen, QStringList{u"Anlage5"_s});
        EXPECT_EQ(p->gruende[0].trifft, f.gebietTrifft);
        EXPECT_EQ(p->gruende[1].regel, u"Bilanz.Pflicht.Programm"_s);
        EXPECT_EQ(p->gruende[1].namen, QStringList{u"ÖPULGewässerschutz"_s});
        EXPECT_EQ(p->gruende[1].trifft, f.programmTrifft);
        for (const Pflichtgrund& g : p->gruende) {
            EXPECT_FALSE(g.quelle.isEmpty()) << g.regel.toStdString();
            EXPECT_EQ(g.ab, QDate(2023, 1, 1)) << g.regel.toStdString();
            EXPECT_FALSE(g.bis.isValid()) << g.regel.toStdString();
        }
        // The balance has no deadline of its own in the rows.
        EXPECT_FALSE(p->frist.isValid());
    }
    Betriebslage anlage5;
    anlage5.gebiet = u"Anlage5"_s;
    EXPECT_FALSE(AufzeichnungspflichtPruefen(Pflichtaufzeichnung::Stickstoffbilanz, 2022, anlage5).has_value());
}

} // namespace
} // namespace fq::test

#include "data/UpgradeKorrekturen.h"

#include <gtest/gtest.h>

#include <QList>

namespace fq {
namespace {

using namespace Qt::StringLiterals;

const Variant Leer = Variant::null();

TEST(UpgradeKorrekturen, ArticleNamesLoseOnlyTheGroupLabelAtTheirStart)
{
    struct Fall {
        Variant vorher;
        Variant nachher;
    };
    const QList<Fall> faelle = {
        {u"Saatg. Weizen"_s, u"Weizen"_s},
        {u"  Dünger NPK 15  "_s, u"NPK 15"_s},
        {u"E-Rückst. Stroh"_s, u"Stroh"_s},
        {u"Pflschm. Mittel A"_s, u"Mittel A"_s},
        {u"E-Gut Gerste"_s, u"Gerste"_s},
        // Only the first label is taken off.
        {u"Saatg. Dünger X"_s, u"Dünger X"_s},
        // Nothing is left after the label: the name stays as it was.
        {u"Dünger"_s, u"Dünger"_s},
        {u" Saatg. "_s, u" Saatg. "_s},
        // Labels compare with their letter case.
        {u"saatg. Hafer"_s, u"saatg. Hafer"_s},
        // A label inside the name is part of the name.
        {u"Mischung Saatg. Roggen"_s, u"Mischung Saatg. Roggen"_s},
        {u"Weizen"_s, u"Weizen"_s},
        {u""_s, u""_s},
        {Leer, Leer},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(debugText(f.vorher).toStdString());
        EXPECT_TRUE(ArtikelOhneGruppe(f.vorher).sameAs(f.nachher)) << debugText(ArtikelOhneGruppe(f.vorher)).toStdString();
    }
}

TEST(UpgradeKorrekturen, OnlyTheExactWordMarksAWaterProtectionPlan)
{
    EXPECT_EQ(Gewaesserschutzplan(u"Gewässerschutz 2015"_s), 1);
    EXPECT_EQ(Gewaesserschutzplan(u"Plan Gewässerschutz Nord"_s), 1);
    EXPECT_EQ(Gewaesserschutzplan(u"Plan für den Gewässerschutz"_s), 1);
    EXPECT_EQ(Gewaesserschutzplan(u"GEWÄSSERSCHUTZ"_s), 0);
    EXPECT_EQ(Gewaesserschutzplan(u"Gewaesserschutz"_s), 0);
    EXPECT_EQ(Gewaesserschutzplan(u"Frühjahr"_s), 0);
    EXPECT_EQ(Gewaesserschutzplan(Leer), 0);
}

TEST(UpgradeKorrekturen, TheLastMatchingKeywordGivesTheMeasureGroup)
{
    struct Fall {
        Variant name;
        int gruppe;
    };
    const QList<Fall> faelle = {
        {u"Eggen"_s, 0},
        {u"pflügen"_s, 0},
        {u"Pfluegen"_s, 8},
        {u"Düngerstreuer Transport"_s, 7},
        {u"Ernte mit Umbruch"_s, 6},
        {u"Anbauspritze"_s, 3},
        {u"Saatbettkombination mit Kreiselegge und Anbau"_s, 1},
        {u"Mähdrusch"_s, 5},
        {u"Hackstriegel"_s, 4},
        {u"Pfl.Sch. Herbizid"_s, 3},
        {u"Aussaat"_s, 1},
        {u"Kalkung"_s, 8},
        {Leer, 8},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Massnahmengruppe(f.name), f.gruppe) << debugText(f.name).toStdString();
}

TEST(UpgradeKorrekturen, GreeningFactorFromNameAndSetAside)
{
    struct Fall {
        Variant name;
        Variant stillegung;
        double faktor;
    };
    const QList<Fall> faelle = {
        {u"Futtererbse"_s, 0, 0.7},
        {u"Grünbrache"_s, 0, 1},
        {u"Körnererbse"_s, 1, 1},
        {u"Erbsen-Brache-Gemenge"_s, 0, 1},
        {u"Winterweizen"_s, 0, 0},
        {u"Winterweizen"_s, 1, 1},
        // Only 1 marks a crop as set aside.
        {u"Winterweizen"_s, -1, 0},
        {u"Winterweizen"_s, Leer, 0},
        {Leer, 1, 1},
        {Leer, Leer, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((debugText(f.name) + u" / "_s + debugText(f.stillegung)).toStdString());
        EXPECT_EQ(Greeningfaktor(f.name, f.stillegung), Currency::fromDouble(f.faktor));
    }
}

TEST(UpgradeKorrekturen, PermanentCropFromNameAndUsage)
{
    struct Fall {
        Variant name;
        Variant nutzungsart;
        int dauerkultur;
    };
    const QList<Fall> faelle = {
        {u"Brache"_s, 0, 1},       {u"Winterweizen"_s, 0, 0}, {u"Winterweizen"_s, Leer, 0},
        {u"Winterweizen"_s, 1, 1}, {u"Wein"_s, 4, 1},         {u"Sonstiges"_s, 6, 1},
        {Leer, 0, 0},              {Leer, 2, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((debugText(f.name) + u" / "_s + debugText(f.nutzungsart)).toStdString());
        EXPECT_EQ(Dauerkultur(f.name, f.nutzungsart), f.dauerkultur);
    }
}

} // namespace
} // namespace fq

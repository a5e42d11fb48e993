/*
 * Checks the pure functions that derive corrected or new field values from names and codes in old
 * data. Each test feeds literal values, Null among them, straight into one function and compares
 * the result, so no farm or database is needed. The tests share only the Null constant and can run
 * in any order.
 */
#include "data/UpgradeKorrekturen.h"

#include <gtest/gtest.h>

#include <QList>

namespace fq {
namespace {

// Stands for a field without a value; each function here must turn it into a defined result
// instead of raising.
const Variant Leer = Variant::null();

TEST(UpgradeKorrekturen, ArticleNamesLoseOnlyTheGroupLabelAtTheirStart)
{
    // Both sides are Variants because a Null name has to come back as Null, not as an empty text.
    struct Fall {
        Variant vorher;
        Variant nachher;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("Saatg. Weizen"), QStringLiteral("Weizen")},
        {QStringLiteral("  Dünger NPK 15  "), QStringLiteral("NPK 15")},
        {QStringLiteral("E-Rückst. Stroh"), QStringLiteral("Stroh")},
        {QStringLiteral("Pflschm. Mittel A"), QStringLiteral("Mittel A")},
        {QStringLiteral("E-Gut Gerste"), QStringLiteral("Gerste")},
        // Only the first label is taken off.
        {QStringLiteral("Saatg. Dünger X"), QStringLiteral("Dünger X")},
        // Nothing is left after the label: the name stays as it was.
        {QStringLiteral("Dünger"), QStringLiteral("Dünger")},
        {QStringLiteral(" Saatg. "), QStringLiteral(" Saatg. ")},
        // Labels compare with their letter case.
        {QStringLiteral("saatg. Hafer"), QStringLiteral("saatg. Hafer")},
        // A label inside the name is part of the name.
        {QStringLiteral("Mischung Saatg. Roggen"), QStringLiteral("Mischung Saatg. Roggen")},
        {QStringLiteral("Weizen"), QStringLiteral("Weizen")},
        {QStringLiteral(""), QStringLiteral("")},
        {Leer, Leer},
    };
    // sameAs lets Null match Null. The blanks count as well: "  Dünger NPK 15  " comes back
    // trimmed as "NPK 15", but " Saatg. " keeps its blanks because nothing would remain.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(debugText(f.vorher).toStdString());
        EXPECT_TRUE(ArtikelOhneGruppe(f.vorher).sameAs(f.nachher)) << debugText(ArtikelOhneGruppe(f.vorher)).toStdString();
    }
}

// The word may stand anywhere in the name, but letter case and the umlaut must match; a Null name
// gives 0, not Null.
TEST(UpgradeKorrekturen, OnlyTheExactWordMarksAWaterProtectionPlan)
{
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("Gewässerschutz 2015")), 1);
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("Plan Gewässerschutz Nord")), 1);
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("Plan für den Gewässerschutz")), 1);
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("GEWÄSSERSCHUTZ")), 0);
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("Gewaesserschutz")), 0);
    EXPECT_EQ(Gewaesserschutzplan(QStringLiteral("Frühjahr")), 0);
    EXPECT_EQ(Gewaesserschutzplan(Leer), 0);
}

TEST(UpgradeKorrekturen, TheLastMatchingKeywordGivesTheMeasureGroup)
{
    struct Fall {
        Variant name;
        int gruppe;
    };
    // 8 is also what a Null name gets. "Pfluegen" ends there because the spelled-out umlaut does
    // not match, whereas "pflügen" gives 0. Names such as "Düngerstreuer Transport" guard the
    // order of the checks: a change in that order can move them to another group.
    const QList<Fall> faelle = {
        {QStringLiteral("Eggen"), 0},
        {QStringLiteral("pflügen"), 0},
        {QStringLiteral("Pfluegen"), 8},
        {QStringLiteral("Düngerstreuer Transport"), 7},
        {QStringLiteral("Ernte mit Umbruch"), 6},
        {QStringLiteral("Anbauspritze"), 3},
        {QStringLiteral("Saatbettkombination mit Kreiselegge und Anbau"), 1},
        {QStringLiteral("Mähdrusch"), 5},
        {QStringLiteral("Hackstriegel"), 4},
        {QStringLiteral("Pfl.Sch. Herbizid"), 3},
        {QStringLiteral("Aussaat"), 1},
        {QStringLiteral("Kalkung"), 8},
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
        {QStringLiteral("Futtererbse"), 0, 0.7},
        {QStringLiteral("Grünbrache"), 0, 1},
        {QStringLiteral("Körnererbse"), 1, 1},
        {QStringLiteral("Erbsen-Brache-Gemenge"), 0, 1},
        {QStringLiteral("Winterweizen"), 0, 0},
        {QStringLiteral("Winterweizen"), 1, 1},
        // Only 1 marks a crop as set aside.
        {QStringLiteral("Winterweizen"), -1, 0},
        {QStringLiteral("Winterweizen"), Leer, 0},
        {Leer, 1, 1},
        {Leer, Leer, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((debugText(f.name) + QStringLiteral(" / ") + debugText(f.stillegung)).toStdString());
        // The expected factor goes through Currency as well, so 0.7 is compared as a Currency
        // amount and not as a binary fraction.
        EXPECT_EQ(Greeningfaktor(f.name, f.stillegung), Currency::fromDouble(f.faktor));
    }
}

// Either the name or the usage is enough: "Brache" gives 1 with usage 0, and a Null name gives 1
// with usage 2. A Null usage counts like 0, so "Winterweizen" stays 0 with it.
TEST(UpgradeKorrekturen, PermanentCropFromNameAndUsage)
{
    struct Fall {
        Variant name;
        Variant nutzungsart;
        int dauerkultur;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("Brache"), 0, 1},       {QStringLiteral("Winterweizen"), 0, 0}, {QStringLiteral("Winterweizen"), Leer, 0},
        {QStringLiteral("Winterweizen"), 1, 1}, {QStringLiteral("Wein"), 4, 1},         {QStringLiteral("Sonstiges"), 6, 1},
        {Leer, 0, 0},              {Leer, 2, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((debugText(f.name) + QStringLiteral(" / ") + debugText(f.nutzungsart)).toStdString());
        EXPECT_EQ(Dauerkultur(f.name, f.nutzungsart), f.dauerkultur);
    }
}

} // namespace
} // namespace fq

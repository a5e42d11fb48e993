// What one unit weighs: its factor, but nothing for the count units that keep the factor 1 they are delivered
// with, whatever the letter case and blanks of their short name; a factor the user gave a count unit weighs.

#include "DatenTestSupport.h"

#include "data/Einheitgewicht.h"
#include "ui/Globals.h"

#include <vector>

namespace fq::test {
namespace {

TEST(Einheitgewicht, ACountUnitWeighsNothingUntilItsFactorIsOneTheUserGave)
{
    struct Fall {
        const char* name;
        Variant faktor;
        const char* kurz;
        std::optional<double> kg;
    };
    const Fall faelle[] = {
        {"kilogram", Variant(Currency::fromDouble(1)), "kg", 1},
        {"decitonne", Variant(Currency::fromDouble(100)), "dt", 100},
        {"no unit", Variant(Currency::fromDouble(1)), " ", 1},
        {"piece", Variant(Currency::fromDouble(1)), "St", std::nullopt},
        {"seed unit", Variant(Currency::fromDouble(1)), "EH", std::nullopt},
        {"pack", Variant(Currency::fromDouble(1)), "Pk", std::nullopt},
        {"seed unit in small letters with blanks", Variant(1.0), " eh ", std::nullopt},
        {"a piece of a quarter kilogram", Variant(Currency::fromDouble(0.25)), "St", 0.25},
        {"a seed unit weighed at 20 kg", Variant(Currency::fromDouble(20)), "EH", 20},
        {"a user's own unit of factor 1", Variant(Currency::fromDouble(1)), "Bd", 1},
        {"an empty factor", Variant::null(), "kg", std::nullopt},
        {"a factor of 0", Variant(Currency::fromDouble(0)), "kg", 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(KilogrammJeEinheit(f.faktor, QString::fromUtf8(f.kurz)), f.kg) << f.name;
}

TEST(Einheitgewicht, AKilogramSumOfOnlyLinesWithoutWeightHasNoFigure)
{
    // The kilograms per unit of each line a sum noted, and the figure the sum of 12 kg then has.
    struct Fall {
        const char* name;
        std::vector<std::optional<double>> zeilen;
        std::optional<double> figur;
    };
    const Fall faelle[] = {
        {"no line", {}, 12},
        {"a weighed line", {1.0}, 12},
        {"a line without weight", {std::nullopt}, std::nullopt},
        {"two lines without weight", {std::nullopt, std::nullopt}, std::nullopt},
        {"a line without weight after a weighed one", {100.0, std::nullopt}, 12},
        {"a weighed line after one without weight", {std::nullopt, 0.25}, 12},
    };
    for (const Fall& f : faelle) {
        Gewichtsangabe einzeln;
        for (const auto& z : f.zeilen)
            einzeln.zeile(z);
        EXPECT_EQ(einzeln.kilogramm(12), f.figur) << f.name;
        // The same lines noted in two sums and taken in line by line.
        Gewichtsangabe gesamt;
        for (const auto& z : f.zeilen) {
            Gewichtsangabe teil;
            teil.zeile(z);
            gesamt.dazu(teil);
        }
        EXPECT_EQ(gesamt.kilogramm(12), f.figur) << f.name << " (taken in)";
    }
}

// A line with a content in a unit without weight names its item and unit once, however many such lines a run
// meets; a weighed line and a line whose contents are all 0 or empty are not named.
TEST(Einheitgewicht, ARunNamesEachItemLeftOutForWantOfAWeightOnceWithItsUnit)
{
    UngewogenePosten ungewogen;
    EXPECT_EQ(ungewogen.hinweis(), QString());
    const auto eins = [](const char* kurz) {
        return KilogrammJeEinheit(Variant(Currency::fromDouble(1)), QString::fromUtf8(kurz));
    };
    const std::optional<double> leer;
    UngewogenMerken(eins("Pk"), {18.0, 46.0, 0.0}, QStringLiteral("Blattdünger "), QStringLiteral("Pk"), ungewogen);
    UngewogenMerken(eins("EH"), {leer, 0.0, 3.5}, QStringLiteral("Gülle"), QStringLiteral("EH"), ungewogen);
    UngewogenMerken(eins("Pk"), {18.0}, QStringLiteral("Blattdünger"), QStringLiteral(" Pk"), ungewogen);
    UngewogenMerken(eins("St"), {1.35}, QStringLiteral("Blattdünger"), QStringLiteral("St"), ungewogen);
    UngewogenMerken(eins("St"), {0.0, leer}, QStringLiteral("Pflanzstab"), QStringLiteral("St"), ungewogen);
    UngewogenMerken(eins("kg"), {27.0}, QStringLiteral("KAS"), QStringLiteral("kg"), ungewogen);
    UngewogenePosten weitere;
    weitere.merken(QStringLiteral("Gülle"), QStringLiteral("EH"));
    weitere.merken(QStringLiteral("Kompost"), QStringLiteral("St"));
    ungewogen.uebernehmen(weitere);
    EXPECT_EQ(ungewogen.hinweis(), QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Blattdünger (Pk), Gülle (EH), "
                                                  "Blattdünger (St), Kompost (St)"));
}

// The note on the screen speaks the chosen language; the printed sheets keep it German.
TEST_F(DatenTest, TheScreensNoteOfItemsWithoutWeightSpeaksTheChosenLanguage)
{
    UngewogenePosten ungewogen;
    ungewogen.merken(QStringLiteral("Gülle"), QStringLiteral("EH"));
    EXPECT_EQ(ungewogen.angezeigterHinweis(), QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Gülle (EH)"));
    Sprache = 2;
    EXPECT_EQ(ungewogen.angezeigterHinweis(), QStringLiteral("Not counted, unit without weight: Gülle (EH)"));
    EXPECT_EQ(ungewogen.hinweis(), QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Gülle (EH)"));
    EXPECT_EQ(UngewogenePosten().angezeigterHinweis(), QString());
    Sprache = 1;
}

// Every reader of a unit row reads its weight, its factor and its short name by one rule, whatever holds the row:
// the fields by name, an empty short name as none. The factor as stored stands beside the weight, also where the
// unit weighs nothing: an empty factor is 0 there, a count unit keeps its 1.
TEST(Einheitgewicht, AUnitRowIsReadByItsFactorAndShortName)
{
    struct Fall {
        const char* name;
        Variant faktor, kurz;
        std::optional<double> kg;
        double roh;
        const char* erwartetKurz;
    };
    const Fall faelle[] = {
        {"decitonne", Variant(Currency::fromDouble(100)), Variant(QStringLiteral("dt")), 100, 100, "dt"},
        {"piece", Variant(Currency::fromDouble(1)), Variant(QStringLiteral("St")), std::nullopt, 1, "St"},
        {"no short name", Variant(Currency::fromDouble(1)), Variant::null(), 1, 1, ""},
        {"zero", Variant(Currency{}), Variant(QStringLiteral("kg")), 0, 0, "kg"},
        {"no factor", Variant::null(), Variant(QStringLiteral("kg")), std::nullopt, 0, "kg"},
        {"empty factor", Variant(), Variant(QStringLiteral("kg")), std::nullopt, 0, "kg"},
    };
    for (const Fall& f : faelle) {
        const Einheitangabe e =
            EinheitLesen([&](const QString& name) { return name == QStringLiteral("faktor") ? f.faktor : f.kurz; });
        EXPECT_EQ(e.faktor, f.kg) << f.name;
        EXPECT_EQ(e.rohfaktor, f.roh) << f.name;
        EXPECT_EQ(e.kurz, QString::fromUtf8(f.erwartetKurz)) << f.name;
    }
}

} // namespace
} // namespace fq::test

/*
 * Checks that TextZaehlen picks the singular or plural row for a count by the rule of the chosen
 * language and puts the count in place of %1. The two rows share a property name and differ in the
 * ending "#one" or "#other"; callers pass the name without it.
 */
#include "UiTestSupport.h"

namespace fq::test {
namespace {

// The plural row a count picks, in each language, with the count in the place of %1.
class Zaehltexte : public UiTest {
protected:
    Zaehltexte()
    {
        // After form, element, part and property come the texts for languages 1 to 5: German,
        // English, French, Italian and Hungarian. Hungarian keeps the same noun after a number, so
        // its "tage" rows are marked to show which one was picked.
        writeTextDatabase(folders.programDir(),
                          {
                              {"Programmende", "Sicherung", "", "tage#one", "seit %1 Tag", "for %1 day",
                               "depuis %1 jour", "da %1 giorno", "%1 nap (one)"},
                              {"Programmende", "Sicherung", "", "tage#other", "seit %1 Tagen", "for %1 days",
                               "depuis %1 jours", "da %1 giorni", "%1 nap (other)"},
                              {"EinstSonstiges", "SSPanel12", "", "caption#one", "Tag", "day", "jour", "giorno",
                               "nap"},
                              {"EinstSonstiges", "SSPanel12", "", "caption#other", "Tagen", "days", "jours",
                               "giorni", "nap"},
                          });
    }
};

TEST_F(Zaehltexte, TheCountChoosesTheRowAsTheLanguageCounts)
{
    struct Case {
        std::int16_t sprache;
        long long anzahl;
        QString expected;
    };
    // Zero separates the languages: French treats it like one, German, English and Italian like
    // many. The 21 shows that the whole number decides, not its last digit.
    const Case cases[] = {
        {1, 0, "seit 0 Tagen"}, {1, 1, "seit 1 Tag"}, {1, 2, "seit 2 Tagen"}, {1, 5, "seit 5 Tagen"},
        {1, 21, "seit 21 Tagen"},
        {2, 0, "for 0 days"}, {2, 1, "for 1 day"}, {2, 2, "for 2 days"}, {2, 21, "for 21 days"},
        {3, 0, "depuis 0 jour"}, {3, 1, "depuis 1 jour"}, {3, 2, "depuis 2 jours"}, {3, 21, "depuis 21 jours"},
        {4, 0, "da 0 giorni"}, {4, 1, "da 1 giorno"}, {4, 5, "da 5 giorni"},
        {5, 1, "1 nap (one)"}, {5, 21, "21 nap (other)"},
    };
    for (const Case& c : cases) {
        Sprache = c.sprache;
        EXPECT_EQ(TextZaehlen("Programmende", "Sicherung", QString(), "tage", c.anzahl), c.expected)
            << c.sprache << " " << c.anzahl;
    }
}

TEST_F(Zaehltexte, AWordWithoutPlaceholderTakesItsFormAlone)
{
    Sprache = 1;
    EXPECT_EQ(TextZaehlen("EinstSonstiges", "SSPanel12", QString(), "caption", 1), "Tag");
    // The text has no %1, so the 30 chooses the form but does not appear in the result.
    EXPECT_EQ(TextZaehlen("EinstSonstiges", "SSPanel12", QString(), "caption", 30), "Tagen");
    Sprache = 3;
    EXPECT_EQ(TextZaehlen("EinstSonstiges", "SSPanel12", QString(), "caption", 0), "jour");
}

} // namespace
} // namespace fq::test

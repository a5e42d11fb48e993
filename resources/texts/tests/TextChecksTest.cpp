// The table's own checks beyond a row's marks: German left standing in a translation, one translation of one
// sense, the plural rows of a text that counts; and the language table they and the lookup rest on.

#include "resources/texts/Languages.h"
#include "resources/texts/TextTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace fq::texts;

const std::string kHeader = "formular\telement\tteil\teigenschaft\tdeutsch\tenglisch\tfranzoesisch\titalienisch\t"
                            "ungarisch\tkontext\tgleich\n";

// Separates the two sources of errors: those from reading are a failure of the case itself and are
// reported here, while those from the check go back to the caller. A malformed row therefore can't
// pass for a finding of the check.
QStringList check(const std::string& body)
{
    std::istringstream in(kHeader + body);
    const TextTable table = readTextTable(in);
    EXPECT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    // A glossary with its header and no terms, so the messages a case sees come from the table's
    // rows alone.
    std::istringstream none("deutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\n");
    return checkTranslations(table, readGlossary(none));
}

// A row beside the case's rows whose translations make "Information" and "Bank" words of other languages.
const std::string kTranslated = "frmB\tlblInfo\t\tcaption\tHinweis\tInformation\tInformation\tInformazione\tInformáció\n";

// One run of the shared test. The description doubles as the test's name, so two cases of one
// suite must not differ in punctuation alone.
struct Case {
    const char* what;
    std::string rows;
    const char* message;  // the one error expected, "" for none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failure would print the raw bytes of the object.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.what;
}

class TableChecks : public testing::TestWithParam<Case> {};

// Accepting and refusing cases share this body. The shared row goes in front of the case's rows;
// moving it behind them would shift each line number in the expected messages.
TEST_P(TableChecks, AcceptOrNameLineKeyAndWhy)
{
    const QStringList errors = check(kTranslated + GetParam().rows);
    // An empty string starts with its terminating zero, which means that no error is expected. The
    // return keeps such a case from the demand for exactly one error below.
    if (!*GetParam().message) {
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        return;
    }
    // Stops the test unless there is exactly one error: an empty list has no first element to
    // compare, and a second message would mean that another rule fired as well.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_EQ(errors[0], QString::fromUtf8(GetParam().message));
}

// GoogleTest takes only letters, digits and underscores in a parameter name, and wants each name
// once per suite. Other characters become underscores, so "one German text, two French
// translations" turns into "one_German_text__two_French_translations", with two underscores for
// the comma and the space.
std::string name(const testing::TestParamInfo<Case>& info)
{
    std::string n;
    // The cast matters because isalnum is undefined for a negative value, which a plain char can
    // hold for a byte outside ASCII.
    for (const char* c = info.param.what; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}

// A translation equal to the German text is an error unless something excuses it: a code in
// gleich, a word that other rows' translations use, or a text too short to hold a word. In the
// Telefon case the Italian and the Hungarian text both repeat the German one, but the mark "hu"
// excuses just the Hungarian, so one error remains. The Information case passes without a mark
// because the shared row gives Information as the English and French for another German word,
// Hinweis.
INSTANTIATE_TEST_SUITE_P(
    LeftGerman, TableChecks,
    testing::Values(
        Case{"a message left German",
             "frmA\tx\t\tfehler\tWollen Sie speichern?\tWollen Sie speichern?\tEnregistrer ?\tSalvare?\tMenti?\n",
             "line 3: frmA / x /  / fehler: the englisch text is German's (\"wollen\" is no englisch word); "
             "translate it, or put \"en\" in gleich where the language writes it alike"},
        Case{"a name marked as the same",
             "frmA\tcboKomp\t2\ttext\tPerko\tPerko\tPerko\tPerko\tPerko\t\ten fr it hu\n", ""},
        Case{"a marked language does not free the others",
             "frmA\tlblTel\t\tcaption\tTelefon:\tTelephone:\tTéléphone :\tTelefon:\tTelefon:\t\thu\n",
             "line 3: frmA / lblTel /  / caption: the italienisch text is German's (\"telefon\" is no italienisch "
             "word); translate it, or put \"it\" in gleich where the language writes it alike"},
        Case{"a word other translations write", "frmA\tlbl\t\tcaption\tInformation\tInformation\tInformation\t"
                                                "Informazione\tInformáció\n",
             ""},
        Case{"two letters are no word", "frmA\tcmdOK\t\tcaption\tOK\tOK\tOK\tOK\tOK\n", ""}),
    name);

INSTANTIATE_TEST_SUITE_P(
    OneSense, TableChecks,
    testing::Values(
        Case{"one German text, two French translations",
             "frmA\tlblKurz\t\tcaption\tKurzbezeichnung:\tShort name:\tDésignation abrégée :\tNome breve:\tRövid név:\n"
             "frmC\tlblKurz\t\tcaption\tKurzbezeichnung:\tShort name:\tDésignation courte :\tNome breve:\tRövid név:\n",
             "line 4: frmC / lblKurz /  / caption: the franzoesisch text \"Désignation courte :\" differs from line "
             "3's \"Désignation abrégée :\" for the same German text; give both one translation, or say in kontext "
             "why the sense differs"},
        Case{"another sense said in kontext",
             "frmA\tpanUmbruch\t\tcaption\tUmbruch\tWrap\tRetour à la ligne\tA capo\tSortörés\n"
             "frmC\tcbo\t3\teintrag\tUmbruch\tPloughing up\tRetournement\tRottura del cotico\tFeltörés\t"
             "Sinn: Grünlandumbruch\n",
             ""},
        Case{"rows of one kontext share their translations",
             "frmA\tx\t\tcaption\tAlle\tAll\tToutes\tTutte\tMind\tweiblich\n"
             "frmC\tx\t\tcaption\tAlle\tAll\tTous\tTutte\tMind\tweiblich\n",
             "line 4: frmC / x /  / caption: the franzoesisch text \"Tous\" differs from line 3's \"Toutes\" for the "
             "same German text; give both one translation, or say in kontext why the sense differs"}),
    name);

// A key that counts is split into rows by a suffix on eigenschaft. A missing category is reported
// under the bare key, tage, at the row that is there, while an unknown one is reported under its
// full key, tage#few. The few row repeats the texts of the other row, so that nothing but its
// category is wrong. A bracketed ending is refused only together with %1: "Tag(en)" after a count
// is an error, "Feldstück(e)" without one is not. Several languages have the bracket in that row,
// yet one message is expected, for deutsch.
INSTANTIATE_TEST_SUITE_P(
    Plurals, TableChecks,
    testing::Values(
        Case{"one row per category",
             "frmA\tSicherung\t\ttage#one\tseit %1 Tag\tfor %1 day\tdepuis %1 jour\tda %1 giorno\t%1 napja\n"
             "frmA\tSicherung\t\ttage#other\tseit %1 Tagen\tfor %1 days\tdepuis %1 jours\tda %1 giorni\t%1 napja\n",
             ""},
        Case{"a category missing",
             "frmA\tSicherung\t\ttage#one\tseit %1 Tag\tfor %1 day\tdepuis %1 jour\tda %1 giorno\t%1 napja\n",
             "line 3: frmA / Sicherung /  / tage: the plural row for \"other\" is missing"},
        Case{"a category no language has",
             "frmA\tSicherung\t\ttage#one\tseit %1 Tag\tfor %1 day\tdepuis %1 jour\tda %1 giorno\t%1 napja\n"
             "frmA\tSicherung\t\ttage#other\tseit %1 Tagen\tfor %1 days\tdepuis %1 jours\tda %1 giorni\t%1 napja\n"
             "frmA\tSicherung\t\ttage#few\tseit %1 Tagen\tfor %1 days\tdepuis %1 jours\tda %1 giorni\t%1 napja\n",
             "line 5: frmA / Sicherung /  / tage#few: \"few\" is no plural category (one, other)"},
        Case{"a count with a bracketed ending",
             "frmA\tSicherung\t\ttage\tseit %1 Tag(en)\tfor %1 day(s)\tdepuis %1 jour(s)\tda %1 giorni\t%1 napja\n",
             "line 3: frmA / Sicherung /  / tage: the deutsch text counts with a bracketed ending; give the key one "
             "row per plural category (eigenschaft#one, eigenschaft#other)"},
        Case{"a bracket without a count is no plural",
             "frmA\tlbl\t\tcaption\tFeldstück(e)\tField piece(s)\tÎlot(s)\tAppezzamento/i\tBlokk(ok)\n", ""}),
    name);

TEST(TextTableNotes, AMarkNamesLanguagesOfTheTable)
{
    std::istringstream in(kHeader + "frmA\tx\t\tcaption\tBKZ\tBKZ\tBKZ\tBKZ\tBKZ\t\ten xx\n");
    const TextTable table = readTextTable(in);
    ASSERT_EQ(table.errors.size(), 1);
    EXPECT_EQ(table.errors[0], QStringLiteral("line 2: gleich holds \"xx\"; it lists the codes of the languages other "
                                              "than German whose text is German's on purpose"));
}

TEST(TextTableNotes, TheDatabaseHeaderStillReads)
{
    // Nine headings, without kontext and gleich, and a row that ends after its English text. Both
    // are accepted on reading, and the absent kontext comes out as an empty one.
    std::istringstream in("formular\telement\tteil\teigenschaft\tdeutsch\tenglisch\tfranzoesisch\titalienisch\t"
                          "ungarisch\nfrmA\tx\t\tcaption\tGut\tGood\n");
    const TextTable table = readTextTable(in);
    EXPECT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_TRUE(table.rows[0].context.isEmpty());
}

// A glossary row short of a language: the message counts the translations a row has by the language table.
TEST(Glossary, ARowShortOfALanguageSaysHowManyTranslationsARowHas)
{
    // The row has three fields, the German term and two translations. With five languages in the
    // table the message has to say 4 translations.
    std::istringstream in("deutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\nAcker\tfield\tchamp\n");
    const Glossary glossary = readGlossary(in);
    ASSERT_EQ(glossary.errors.size(), 1);
    EXPECT_EQ(glossary.errors[0], QStringLiteral("line 2: 3 columns; a row has the German term and its %1 translations, "
                                                 "separated by tabs")
                                      .arg(kLanguageCount - 1));
}

// The count chooses the form as Unicode's CLDR rules (and Qt's %n) choose for whole numbers.
TEST(Languages, PluralChoiceForZeroOneTwoFiveTwentyOne)
{
    // The expected form for each count, at the same position as in the list of counts below.
    struct Choice {
        const char* code;
        std::array<const char*, 5> forms;  // for 0, 1, 2, 5, 21
    };
    // French is the one that differs, taking "one" for zero as well. The count 21 guards against a
    // rule that looks at the last digit: it ends in 1 and still takes "other".
    const Choice choices[] = {
        {"de", {"other", "one", "other", "other", "other"}},
        {"en", {"other", "one", "other", "other", "other"}},
        {"fr", {"one", "one", "other", "other", "other"}},
        {"it", {"other", "one", "other", "other", "other"}},
        {"hu", {"other", "one", "other", "other", "other"}},
    };
    // Without this a language added to the table would go untested, since the loop below walks the
    // rows written here.
    ASSERT_EQ(std::size(choices), size_t(kLanguageCount)) << "every language of the table has its row here";
    const long long counts[] = {0, 1, 2, 5, 21};
    for (const Choice& c : choices) {
        // Stays null when no row of the table has the code, and the assertion after the search
        // then ends the test before the pointer is used.
        const Language* language = nullptr;
        for (const Language& l : kLanguageTable)
            if (std::string_view(l.code) == c.code)
                language = &l;
        ASSERT_NE(language, nullptr) << c.code;
        for (size_t i = 0; i < std::size(counts); ++i)
            EXPECT_EQ(pluralCategory(*language, counts[i]), c.forms[i]) << c.code << " " << counts[i];
    }
}

// Other code reaches a language by number, by code or by column position, so the table must keep
// the three in step. Numbers start at 1: the row at index 0 has number 1, and its text column
// comes directly after the key columns.
TEST(Languages, EveryRowIsOneLanguageAndItsColumnFollowsTheKeys)
{
    std::set<std::string> codes, columns, folders;
    for (int i = 0; i < kLanguageCount; ++i) {
        const Language& l = kLanguageTable[size_t(i)];
        EXPECT_EQ(l.number, i + 1) << "the lookup finds a language's column by its number";
        // Inserting into a set reports false for a value already there, which is how a code,
        // column or help folder used twice shows up. German's empty folder counts as a value too,
        // so no second language may leave its folder empty.
        EXPECT_TRUE(codes.insert(l.code).second) << l.code;
        EXPECT_TRUE(columns.insert(l.column).second) << l.column;
        EXPECT_TRUE(folders.insert(l.helpFolder).second) << l.helpFolder;
        EXPECT_STREQ(kColumns[size_t(kKeyColumns + i)], l.column);
        EXPECT_FALSE(std::string_view(l.ownName).empty());
        // Compares addresses, so the lookup must hand out the table's own row and not an equal
        // copy.
        EXPECT_EQ(&languageOf(l.number), &l);
        for (std::string_view category : kPluralCategories)
            EXPECT_EQ(pluralProperty(QStringLiteral("tage"), category),
                      QStringLiteral("tage#") + QString::fromLatin1(category.data(), qsizetype(category.size())));
    }
    // The two numbers just outside the valid range, 0 and one past the last language, both have to
    // fall back to German.
    EXPECT_EQ(&languageOf(0), &kGerman) << "a number no language has speaks German";
    EXPECT_EQ(&languageOf(kLanguageCount + 1), &kGerman);
    EXPECT_FALSE(isLanguageNumber(kLanguageCount + 1));
    EXPECT_STREQ(kGerman.helpFolder, "") << "German's help pages lie in the program folder itself";
}

} // namespace

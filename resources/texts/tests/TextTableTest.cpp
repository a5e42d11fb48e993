/*
 * Feeds small in-memory tables to the readers of the text table and the glossary, and to the rules
 * that hold a translation against its German text. The helpers read, glossary and check supply the
 * standard header or glossary, so a test writes just the rows it is about. Sound input is compared
 * cell by cell. Refused input is judged by the error text, above all by the line number in it, so
 * a line added to a header or to the sample glossary shifts the expected numbers.
 */
#include "resources/texts/TextTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>

namespace {

using fq::texts::checkTranslations;
using fq::texts::Glossary;
using fq::texts::glossaryForm;
using fq::texts::readGlossary;
using fq::texts::readTextTable;
using fq::texts::TextTable;

const std::string kHeader =
    "formular\telement\tteil\teigenschaft\tdeutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\n";

TextTable read(const std::string& body, const std::string& header = kHeader)
{
    std::istringstream in(header + body);
    return readTextTable(in);
}

TEST(TextTable, ReadsRowsWithNullAndEmptyTexts)
{
    const TextTable table = read("# a comment\n"
                                 "\n"
                                 "Allgemein\tpf2\t\t\t- Fehler\t- Error\t\\N\t\t- Hiba\r\n"
                                 "frmLagerstellen\tgrdLagerstellen\tNummer\tcaption\tNr.\n");
    ASSERT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    // ASSERT rather than EXPECT, because the code below indexes both rows and would read past the
    // end if one of them had been refused.
    ASSERT_EQ(table.rows.size(), 2u);

    const auto& title = table.rows[0];
    EXPECT_EQ(title.line, 4);
    EXPECT_EQ(title.keys[0], "Allgemein");
    EXPECT_EQ(title.keys[1], "pf2");
    EXPECT_TRUE(title.keys[2].isEmpty());
    EXPECT_TRUE(title.keys[3].isEmpty());
    EXPECT_EQ(title.texts[0], QStringLiteral("- Fehler"));
    EXPECT_EQ(title.texts[1], QStringLiteral("- Error"));
    // The C++ literal "\\N" puts a backslash and an N into the cell. That pair stands for Null,
    // while two tabs in a row give a text that is present but empty.
    EXPECT_FALSE(title.texts[2].has_value()) << "\\N is Null";
    ASSERT_TRUE(title.texts[3].has_value()) << "an empty cell is the empty text, not Null";
    EXPECT_TRUE(title.texts[3]->isEmpty());
    EXPECT_EQ(title.texts[4], QStringLiteral("- Hiba")) << "a carriage return before the line end is not text";

    const auto& column = table.rows[1];
    // This row stops after its fifth cell, the German text, and ends in a plain line feed where
    // the first row ends in carriage return and line feed. Both endings are accepted in one table.
    EXPECT_EQ(column.keys[2], "Nummer");
    EXPECT_EQ(column.texts[0], QStringLiteral("Nr."));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(column.texts[i].has_value()) << "languages left off at the end are Null";
}

// Rows must come back in the order of the input. Sorted by key, "Allgemein" would come before
// "txtLänge" and the two rows would change places. Both rows also stop after English without a
// reading error, because missing languages are a matter for checkTranslations, not for the reader.
TEST(TextTable, KeepsUmlautsAndRowOrder)
{
    const TextTable table = read("frmMaschinen\ttxtLänge\t\tfehler1\tDie Länge ist ungültig!\tThe length is not valid!\n"
                                 "frmMaschinen\tAllgemein\tlöschen\tfrage\tWollen Sie löschen?\tDelete?\n");
    ASSERT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].keys[1], QStringLiteral("txtLänge"));
    EXPECT_EQ(table.rows[1].keys[2], QStringLiteral("löschen"));
}

// One input the reader must refuse. The header is kept apart from the body so that a case can
// break either of them.
struct BadTable {
    // Also becomes the name of the test, with characters other than letters and digits turned into
    // underscores, so two entries must not end up with the same name.
    const char* what;
    std::string body;
    std::string header;
    int line;  // the line the error names
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BadTable. Without it a failure would print the bytes of the struct instead of the name of the
// case.
void PrintTo(const BadTable& bad, std::ostream* os)
{
    *os << bad.what;
}

class TextTableRefuses : public testing::TestWithParam<BadTable> {};

TEST_P(TextTableRefuses, NamesTheLine)
{
    const BadTable& bad = GetParam();
    const TextTable table = read(bad.body, bad.header);
    ASSERT_FALSE(table.errors.isEmpty()) << bad.what;
    EXPECT_TRUE(table.errors.join('\n').contains(QStringLiteral("line %1:").arg(bad.line)))
        << bad.what << ": " << table.errors.join('\n').toStdString();
}

// One character more than the 255 allowed. Its case puts it into the English column, so the limit
// is shown to hold for translations as well as for German.
const std::string kLongText(256, 'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, TextTableRefuses,
    testing::Values(
        BadTable{"header missing", "Allgemein\tpf1\t\t\tHinweis\n", "", 1},
        BadTable{"header with a column missing", "",
                 "formular\telement\tteil\teigenschaft\tdeutsch\tenglisch\n", 1},
        BadTable{"no header at all", "", "# only a comment\n", 1},
        BadTable{"German missing", "Allgemein\tpf1\t\t\n", kHeader, 2},
        BadTable{"German empty", "Allgemein\tpf1\t\t\t\tNotice\n", kHeader, 2},
        BadTable{"German Null", "Allgemein\tpf1\t\t\t\\N\tNotice\n", kHeader, 2},
        BadTable{"a tenth column", "Allgemein\tpf1\t\t\tHinweis\ta\tb\tc\td\te\n", kHeader, 2},
        BadTable{"empty formular", "\tpf1\t\t\tHinweis\n", kHeader, 2},
        BadTable{"empty element", "Allgemein\t\t\t\tHinweis\n", kHeader, 2},
        BadTable{"Null key", "frmMaschinen\tgrdMaschinen\t\\N\tcaption\tMaschinen\n", kHeader, 2},
        BadTable{"key with a trailing blank", "Allgemein\tpf1 \t\t\tHinweis\n", kHeader, 2},
        BadTable{"key with a leading blank", "Allgemein\tpf1\t\t fehler\tHinweis\n", kHeader, 2},
        BadTable{"text longer than 255 characters", "Allgemein\tpf1\t\t\tHinweis\t" + kLongText + "\n", kHeader, 2},
        BadTable{"same key in another case",
                 "Allgemein\tinfostamm\t\t\tA\tA\n"
                 "allgemein\tINFOSTAMM\t\t\tB\tB\n",
                 kHeader, 3},
        BadTable{"same key differing only in the case of an umlaut",
                 "frmLagerstellen\tAllgemein\tlöschen\tfrage\tA\tA\n"
                 "frmLagerstellen\tAllgemein\tLÖSCHEN\tFRAGE\tB\tB\n",
                 kHeader, 3},
        BadTable{"lookup by form and element alone would find another row first",
                 "frmLagerstellen\tbearbeiten\t\tcaption\tA\tA\n"
                 "frmLagerstellen\tbearbeiten\t\t\tB\tB\n",
                 kHeader, 3},
        BadTable{"a row after the one for form and element alone",
                 "stamm\tMaschinen\t\t\tMaschinen\tMachines\n"
                 "stamm\tmaschinen\t\ttooltiptext\tX\tX\n",
                 kHeader, 3},
        BadTable{"not UTF-8", "Allgemein\tpf4\t\t\tL\xf6schen\n", kHeader, 2}),
    [](const testing::TestParamInfo<BadTable>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so "not UTF-8"
        // becomes "not_UTF_8".
        std::string name;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The translation rules of the shipped table, on a small glossary.
const std::string kGlossary = "# a comment\n"
                              "deutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\n"
                              "Dünger\tfertiliser | fertilisers\tengrais\tfertilizzante | fertilizzanti\ttrágya\n"
                              "Maschine\tmachine\tmachine\tmacchina\tgép\n";

Glossary glossary(const std::string& text = kGlossary)
{
    std::istringstream in(text);
    return readGlossary(in);
}

// Reads the body and the standard glossary, then returns what the translation rules object to. The
// checks here are EXPECT because ASSERT returns without a value and cannot be used in a function
// that returns a list. A body must pass the reader first, so a rule case needs valid keys and a
// German text.
QStringList check(const std::string& body)
{
    const TextTable table = read(body);
    EXPECT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    const Glossary terms = glossary();
    EXPECT_TRUE(terms.errors.isEmpty()) << terms.errors.join('\n').toStdString();
    return checkTranslations(table, terms);
}

TEST(Glossary, ReadsTermsWithTheirForms)
{
    const Glossary terms = glossary();
    ASSERT_TRUE(terms.errors.isEmpty()) << terms.errors.join('\n').toStdString();
    ASSERT_EQ(terms.terms.size(), 2u);
    EXPECT_EQ(terms.terms[0].line, 3);
    // A cell without a bar still gives a list, with one form in it. Forms are indexed by language
    // in the same order as the texts of the table.
    EXPECT_EQ(terms.terms[0].forms[0], QStringList{QStringLiteral("Dünger")});
    // The bar separates the forms and the blanks around it are dropped: "fertiliser | fertilisers"
    // gives two forms without outer blanks.
    EXPECT_EQ(terms.terms[0].forms[1], (QStringList{QStringLiteral("fertiliser"), QStringLiteral("fertilisers")}));
    EXPECT_EQ(terms.terms[0].forms[3], (QStringList{QStringLiteral("fertilizzante"), QStringLiteral("fertilizzanti")}));
}

TEST(Glossary, RefusesBrokenRows)
{
    const std::string header = "deutsch\tenglisch\tfranzoesisch\titalienisch\tungarisch\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The messages are fragments, searched for within the joined errors. A bar with nothing after
    // it counts as an empty form, not as a stray separator. "Dünger" and "dünger" are the same
    // term, and the error quotes the later spelling together with the line of the earlier one.
    const Case cases[] = {
        {"no header", "Dünger\tfertiliser\tengrais\tfertilizzante\ttrágya\n", "line 1: the first row must name"},
        {"a language missing", header + "Dünger\tfertiliser\tengrais\tfertilizzante\n", "line 2: 4 columns"},
        {"an empty form", header + "Dünger\tfertiliser | \tengrais\tfertilizzante\ttrágya\n",
         "line 2: the englisch column holds an empty form"},
        {"a German term twice",
         header + "Dünger\tfertiliser\tengrais\tfertilizzante\ttrágya\ndünger\tmanure\tfumier\tletame\ttrágya\n",
         "line 3: the German term \"dünger\" is already on line 2"},
    };
    // EXPECT inside the loop lets the remaining cases run after one has failed, and c.what tells
    // which one it was.
    for (const Case& c : cases) {
        const Glossary terms = glossary(c.text);
        EXPECT_TRUE(terms.errors.join('\n').contains(QString::fromUtf8(c.message)))
            << c.what << ": " << terms.errors.join('\n').toStdString();
    }
}

TEST(Glossary, ComparesCaptionsWithoutAcceleratorColonAndOuterBlanks)
{
    // The outer blanks go, then the ampersand and the closing colon, which leaves "Dünger". The
    // letter case is kept here, so a comparison that ignores case has to do that itself.
    EXPECT_EQ(glossaryForm(QStringLiteral(" &Dünger: ")), QStringLiteral("Dünger"));
    EXPECT_EQ(glossaryForm(QStringLiteral("Dün&ger")), QStringLiteral("Dünger"));
    EXPECT_EQ(glossaryForm(QStringLiteral("Saat && Dünger")), QStringLiteral("Saat & Dünger")) << "&& is an ampersand";
}

TEST(TranslationRules, AcceptASoundRow)
{
    // Five rows, each using a freedom the rules must leave; one objection to any of them fails the
    // test and prints it. The English text of the first row has %2 before %1, and in the third the
    // accelerator sits on another letter than in German. "manure" passes in the fourth row since
    // its eigenschaft is fehler. In the last row German begins with one blank and English with
    // none, which is allowed because the English fragment is just the question mark.
    EXPECT_EQ(check("frmA\tcmdOK\t\tcaption\t&Speichern %1 (%2)\t&Save %2 (%1)\t&Enregistrer %1 (%2)\t"
                    "&Salva %1 (%2)\t&Mentés %1 (%2)\n"
                    "frmA\tlbl\t\tcaption\t  Dünger &&  Saat\t  Fertiliser && seed\t  Engrais && semences\t"
                    "  Concimi && sementi\t  Trágya && vetőmag\n"
                    "frmA\tlblDuenger\t\tcaption\t&Dünger:\tF&ertilisers:\t&Engrais :\tFertili&zzanti:\t&TRÁGYA\n"
                    "frmA\tAllgemein\t\tfehler\tDünger\tmanure\tfumier\tletame\tistállótrágya\n"
                    "frmA\tcmdDelete\t\tfrage\t wirklich löschen?\t?\t ?\t verrà eliminato?\t törli?\n"),
              QStringList())
        << "placeholders in another order, && as a literal, the glossary's forms in any case, and a message "
           "(not a caption) free in its words, a fragment's blank before closing punctuation as its language writes it";
}

// One row that breaks a single rule. The message is the complete error, not a fragment, so any
// change to the wording of the rules has to be repeated here.
struct BrokenRow {
    const char* what;
    const char* row;
    const char* message;
};

void PrintTo(const BrokenRow& broken, std::ostream* os)
{
    *os << broken.what;
}

class TranslationRulesRefuse : public testing::TestWithParam<BrokenRow> {};

// Exactly one error is demanded, so a fault must not set off a second rule: a missing text, for
// instance, may not also be reported for its missing accelerator or placeholders.
TEST_P(TranslationRulesRefuse, NamingLineKeyLanguageAndWhatDiffers)
{
    const QStringList errors = check(GetParam().row);
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_EQ(errors[0], QString::fromUtf8(GetParam().message));
}

// The four key parts are joined by " / ", so an empty teil shows as two blanks between the
// slashes. Placeholders are compared with their number of uses: %1 twice against %1 once is an
// error. A carriage return inside a cell counts as a line break, and so does U+2028, written here
// as its three UTF-8 bytes. The last case writes "Caption" with a capital and is still held to the
// glossary, so the case of the property name does not matter.
INSTANTIATE_TEST_SUITE_P(
    Texts, TranslationRulesRefuse,
    testing::Values(
        BrokenRow{"a language left off", "frmA\tcmdOK\t\tcaption\tOK\tOK\tOK\tOK\n",
                  "line 2: frmA / cmdOK /  / caption: the ungarisch text is missing"},
        BrokenRow{"a Null text", "frmA\tcmdOK\t\tcaption\tOK\tOK\t\\N\tOK\tOK\n",
                  "line 2: frmA / cmdOK /  / caption: the franzoesisch text is missing"},
        BrokenRow{"an empty text", "frmA\tcmdOK\t\tcaption\tOK\t\tOK\tOK\tOK\n",
                  "line 2: frmA / cmdOK /  / caption: the englisch text is empty"},
        BrokenRow{"a placeholder dropped", "frmA\tx\t\tfehler\t%1 fehlt in %2\t%1 missing\t%1 manque dans %2\t"
                                           "%1 manca in %2\t%1 hiányzik: %2\n",
                  "line 2: frmA / x /  / fehler: the englisch text has the placeholders [%1] where German has [%1 %2]"},
        BrokenRow{"a placeholder added", "frmA\tx\t\tfehler\t%1 fehlt\t%1 missing\t%1 manque\t%1 manca %1\t"
                                         "%1 hiányzik\n",
                  "line 2: frmA / x /  / fehler: the italienisch text has the placeholders [%1 %1] where German has [%1]"},
        BrokenRow{"a placeholder renumbered", "frmA\tx\t\tfehler\t%1 fehlt\t%1 missing\t%1 manque\t%1 manca\t"
                                              "%2 hiányzik\n",
                  "line 2: frmA / x /  / fehler: the ungarisch text has the placeholders [%2] where German has [%1]"},
        BrokenRow{"an accelerator dropped", "frmA\tcmdOK\t\tcaption\t&Gut\t&Good\tBon\t&Buono\t&Jó\n",
                  "line 2: frmA / cmdOK /  / caption: the franzoesisch text has 0 accelerators ('&' before a letter) "
                  "where German has 1"},
        BrokenRow{"an accelerator added", "frmA\tcmdOK\t\tcaption\tGut\t&Good\tBon\tBuono\tJó\n",
                  "line 2: frmA / cmdOK /  / caption: the englisch text has 1 accelerators ('&' before a letter) "
                  "where German has 0"},
        BrokenRow{"an ampersand turned into an accelerator", "frmA\tcmdOK\t\tcaption\tA &&B\tA &&B\tA &B\t"
                                                             "A &&B\tA &&B\n",
                  "line 2: frmA / cmdOK /  / caption: the franzoesisch text has 1 accelerators ('&' before a letter) "
                  "where German has 0"},
        BrokenRow{"a line break dropped", "frmA\tx\t\tfehler\tEins\rZwei\tOne\rTwo\tUn deux\tUno\rdue\t"
                                          "Egy\rkettő\n",
                  "line 2: frmA / x /  / fehler: the franzoesisch text has 0 line breaks where German has 1"},
        BrokenRow{"a line break added", "frmA\tx\t\tfehler\tEins\tOne\tUn\tUno\tEgy\xe2\x80\xa8kettő\n",
                  "line 2: frmA / x /  / fehler: the ungarisch text has 1 line breaks where German has 0"},
        BrokenRow{"a leading blank dropped", "frmA\tx\t\tcaption\t Gut\t Good\t Bon\tBuono\t Jó\n",
                  "line 2: frmA / x /  / caption: the italienisch text begins with 0 blanks where German begins with 1"},
        BrokenRow{"a caption not the glossary's term",
                  "frmA\tlblMaschine\t\tcaption\t&Maschine:\t&Machine:\t&Machine :\t&Macchina:\t&Berendezés:\n",
                  "line 2: frmA / lblMaschine /  / caption: the ungarisch text \"&Berendezés:\" is not the glossary's "
                  "term \"gép\" (glossary line 4)"},
        BrokenRow{"a caption not one of the glossary's forms",
                  "stamm\tDünger\t\tCaption\tDünger\tFertilisers\tEngrais\tConcime\tTrágya\n",
                  "line 2: stamm / Dünger /  / Caption: the italienisch text \"Concime\" is not the glossary's term "
                  "\"fertilizzante | fertilizzanti\" (glossary line 3)"}),
    [](const testing::TestParamInfo<BrokenRow>& info) {
        // Same naming rule as for the refused tables. The apostrophe is replaced too: "glossary's"
        // becomes "glossary_s".
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace

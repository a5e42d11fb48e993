#include "resources/texts/TextTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>

namespace {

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
    ASSERT_EQ(table.rows.size(), 2u);

    const auto& title = table.rows[0];
    EXPECT_EQ(title.line, 4);
    EXPECT_EQ(title.keys[0], "Allgemein");
    EXPECT_EQ(title.keys[1], "pf2");
    EXPECT_TRUE(title.keys[2].isEmpty());
    EXPECT_TRUE(title.keys[3].isEmpty());
    EXPECT_EQ(title.texts[0], QStringLiteral("- Fehler"));
    EXPECT_EQ(title.texts[1], QStringLiteral("- Error"));
    EXPECT_FALSE(title.texts[2].has_value()) << "\\N is Null";
    ASSERT_TRUE(title.texts[3].has_value()) << "an empty cell is the empty text, not Null";
    EXPECT_TRUE(title.texts[3]->isEmpty());
    EXPECT_EQ(title.texts[4], QStringLiteral("- Hiba")) << "a carriage return before the line end is not text";

    const auto& column = table.rows[1];
    EXPECT_EQ(column.keys[2], "Nummer");
    EXPECT_EQ(column.texts[0], QStringLiteral("Nr."));
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(column.texts[i].has_value()) << "languages left off at the end are Null";
}

TEST(TextTable, KeepsUmlautsAndRowOrder)
{
    const TextTable table = read("frmMaschinen\ttxtLänge\t\tfehler1\tDie Länge ist ungültig!\tThe length is not valid!\n"
                                 "frmMaschinen\tAllgemein\tlöschen\tfrage\tWollen Sie löschen?\tDelete?\n");
    ASSERT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].keys[1], QStringLiteral("txtLänge"));
    EXPECT_EQ(table.rows[1].keys[2], QStringLiteral("löschen"));
}

struct BadTable {
    const char* what;
    std::string body;
    std::string header;
    int line;  // the line the error names
};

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
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace

// The key helper must answer as the program's lookup does, or a key test built on it proves nothing.

#include "resources/texts/tests/TextKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using fq::test::TextKeys;

// A small text database with the row shapes the lookup rules tell apart; each row's German text
// names the row.
class TextKeysRules : public testing::Test {
protected:
    // Writes the file with SQLite directly, then has the helper read it. The order of the inserted
    // rows matters: the helper reads by rowid and returns the first match, so "list" must come
    // before "column" for the tests below to hold.
    void SetUp() override
    {
        const QString path = m_folders.programFile(QStringLiteral("texte.mdb"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The helper reads by position and refuses a table without exactly nine columns, so the
        // columns stand in the real table's order. The updates depend on their order as well: the
        // first fills all translations of frmB, and the next two take one away again, one as Null
        // and one as an empty string. The frmA rows keep Null translations throughout.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE Texte (formular, element, teil, eigenschaft, deutsch, englisch,"
                               " franzoesisch, italienisch, ungarisch);"
                               "INSERT INTO Texte (formular, element, teil, eigenschaft, deutsch) VALUES"
                               " ('frmA', 'grdA', '', 'caption', 'list'),"
                               " ('frmA', 'grdA', 'Nummer', 'caption', 'column'),"
                               " ('frmA', 'grdA', 'Nummer', '', 'part without property'),"
                               " ('frmA', 'grdA', 'Teil', NULL, 'Null property'),"
                               " ('frmA', 'Allgemein', 'löschen', 'fehler', 'delete failed'),"
                               " ('frmA', 'ohneDeutsch', '', 'fehler', NULL),"
                               " ('frmA', 'leer', '', '', ''),"
                               " ('frmB', 'alle', '', '', 'a'), ('frmB', 'ohneUngarisch', '', '', 'b'),"
                               " ('frmB', 'leeresFranzoesisch', '', '', 'c');"
                               "UPDATE Texte SET englisch = 'e', franzoesisch = 'f', italienisch = 'i', ungarisch = 'u'"
                               " WHERE formular = 'frmB';"
                               "UPDATE Texte SET ungarisch = NULL WHERE element = 'ohneUngarisch';"
                               "UPDATE Texte SET franzoesisch = '' WHERE element = 'leeresFranzoesisch'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // Has to come after the inserts, since the constructor reads all rows at once and never
        // looks at the file again.
        m_keys = std::make_unique<TextKeys>(path);
        ASSERT_TRUE(m_keys->error().isEmpty()) << m_keys->error().toStdString();
    }

    // Tells three results apart: a row's German text, an empty optional for a row whose German is
    // Null, and the marker "<no row>" when nothing matched. No row in the table uses the marker as
    // its text.
    std::optional<QString> found(const char* formular, const char* element, const char* teil = "",
                                 const char* eigenschaft = "") const
    {
        const TextKeys::Row* row = m_keys->find(QString::fromUtf8(formular), QString::fromUtf8(element),
                                                QString::fromUtf8(teil), QString::fromUtf8(eigenschaft));
        if (!row)
            return QStringLiteral("<no row>");
        return row->texts[0];
    }

    fq::test::TempFolders m_folders;
    // Held by pointer because the helper can be built only when the database is complete, which is
    // after the fixture's own construction.
    std::unique_ptr<TextKeys> m_keys;
};

TEST_F(TextKeysRules, FindsTheFirstRowTheLookupWouldFind)
{
    // Four rows share this form and element. With neither teil nor property asked for, the first
    // one inserted wins.
    EXPECT_EQ(found(" FRMA ", "grda "), QStringLiteral("list")) << "form and element alone: the first row of the pair";
    // "list" and "column" both have the property caption; the earlier row is returned because an
    // empty teil doesn't rule out the later one.
    EXPECT_EQ(found("frmA", "grdA", "", "CAPTION"), QStringLiteral("list"));
    EXPECT_EQ(found("frmA", "grdA", "nummer", "caption"), QStringLiteral("column"));
    EXPECT_EQ(found("frmA", "Allgemein", "", "fehler"), QStringLiteral("delete failed")) << "an empty teil leaves the part open";
    EXPECT_EQ(found("frmA", "Allgemein", "LÖSCHEN", "Fehler"), QStringLiteral("delete failed")) << "umlauts in any case";
    EXPECT_EQ(found("frmA", "grdA", "Nummer", ""), QStringLiteral("part without property"))
        << "a given teil with an empty property asks for the empty property";
    // The row exists and its teil matches, but its property is Null, which equals no key, not even
    // an empty one.
    EXPECT_EQ(found("frmA", "grdA", "Teil", ""), QStringLiteral("<no row>")) << "a Null property is not the empty one";
    EXPECT_EQ(found("frmA", "grdA", "", "tooltiptext"), QStringLiteral("<no row>"));
    EXPECT_EQ(found("frmB", "grdA"), QStringLiteral("<no row>"));
}

// Three ways to have no German text, all answered with false: the row holds Null, the row holds an
// empty string, or there is no such row.
TEST_F(TextKeysRules, GermanMustHoldText)
{
    EXPECT_TRUE(m_keys->hasGerman("frmA", "grdA", "Nummer", "caption"));
    EXPECT_FALSE(m_keys->hasGerman("frmA", "ohneDeutsch", "", "fehler")) << "German Null";
    EXPECT_FALSE(m_keys->hasGerman("frmA", "leer")) << "German empty";
    EXPECT_FALSE(m_keys->hasGerman("frmA", "fehlt"));
}

// Starts from the one complete row and then takes a single thing away at a time. A missing row is
// false too, as there is nothing to show in any language.
TEST_F(TextKeysRules, AllLanguagesMustHoldText)
{
    EXPECT_TRUE(m_keys->hasAllLanguages("FRMB", "alle"));
    EXPECT_FALSE(m_keys->hasAllLanguages("frmB", "ohneUngarisch")) << "a Null translation falls back to German";
    EXPECT_FALSE(m_keys->hasAllLanguages("frmB", "leeresFranzoesisch"));
    EXPECT_FALSE(m_keys->hasAllLanguages("frmA", "grdA", "Nummer", "caption")) << "German only";
    EXPECT_FALSE(m_keys->hasAllLanguages("frmB", "fehlt"));
}

// Opening for reading only doesn't create a file, so the missing path gives an error. The row list
// stays empty, and a lookup made in spite of the error answers false.
TEST(TextKeys, ReportsAMissingDatabase)
{
    const TextKeys keys(QStringLiteral("/nonexistent/texte.mdb"));
    EXPECT_FALSE(keys.error().isEmpty());
    EXPECT_FALSE(keys.hasGerman("Allgemein", "pf1"));
}

} // namespace

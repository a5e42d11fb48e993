// Checks the text database the build generated, the file the program folder is filled from.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "resources/texts/TextTable.h"
#include "resources/texts/tests/TextKeys.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

namespace {

using fq::test::TextKeys;

// Looks at one generated database from two sides: through the program's own data engine, for the
// table's structure and queries, and through a plain copy of the rows, for their content. The copy
// is read once and shared by the tests of the suite, which only read it. Content is compared with
// the source table row by row, and the source table and glossary are themselves run through the
// translation check. Before each test the fixture makes sure that the file exists, was read and
// holds rows; otherwise the test body doesn't run. Messages name a row by its keys, with a Null
// key shown apart from an empty one.
QString describe(const TextKeys::Row& row)
{
    QStringList keys;
    for (const auto& key : row.keys)
        keys << (key ? *key : QStringLiteral("<Null>"));
    return keys.join(QStringLiteral(" / "));
}

// GoogleTest creates a new fixture object for each test, so the rows sit in a static member that
// is filled before the first test and released after the last.
class TextDatabase : public testing::Test {
protected:
    // Constructing the reader loads the whole table and closes the file again. It keeps a failure
    // as an error text, and the per-test setup is what reports it.
    static void SetUpTestSuite() { s_keys = std::make_unique<TextKeys>(); }
    static void TearDownTestSuite() { s_keys.reset(); }

    // A failed assertion here keeps the test body from running. The existence check comes first so
    // that a missing file is named by its path.
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(fq::test::textDatabasePath())) << fq::test::textDatabasePath().toStdString();
        ASSERT_TRUE(keys().error().isEmpty()) << keys().error().toStdString();
        // Several tests loop over the rows and would pass on an empty table without having
        // compared anything.
        ASSERT_FALSE(keys().rows().empty());
    }

    // Valid only between the suite's setup and teardown, since it dereferences the shared pointer
    // without a check.
    static const TextKeys& keys() { return *s_keys; }

    static std::unique_ptr<TextKeys> s_keys;
};

// A static member that isn't inline needs this one definition outside its class.
std::unique_ptr<TextKeys> TextDatabase::s_keys;

// The lookup reads the texts by column position, and the data engine reports the declared types.
TEST_F(TextDatabase, HasTableTexteWithItsColumnsInOrderAndTheLookupIndex)
{
    // Opened for reading only, so that a test can't change the file the build made.
    const fq::Database db = fq::Database::open(fq::test::textDatabasePath(), {.readOnly = true});
    const fq::TableDef table = db.table(QStringLiteral("Texte"));
    // Must stop the test on a mismatch, because the loop uses a field's position as index into the
    // list of column names.
    ASSERT_EQ(table.fields.size(), qsizetype(fq::texts::kColumns.size()));
    for (qsizetype i = 0; i < table.fields.size(); ++i) {
        const fq::FieldDef& field = table.fields[i];
        EXPECT_EQ(field.name, QString::fromLatin1(fq::texts::kColumns[i]));
        EXPECT_EQ(field.type, fq::FieldType::Text) << field.name.toStdString();
        EXPECT_EQ(field.size, 255) << field.name.toStdString();
    }
    // Form, element and German text must hold something. The other two key columns have to allow
    // an empty string, since many keys, such as Allgemein / pf1, have neither teil nor
    // eigenschaft.
    EXPECT_FALSE(table.fields[0].allowZeroLength) << "formular";
    EXPECT_FALSE(table.fields[1].allowZeroLength) << "element";
    EXPECT_TRUE(table.fields[2].allowZeroLength) << "teil";
    EXPECT_TRUE(table.fields[3].allowZeroLength) << "eigenschaft";
    EXPECT_FALSE(table.fields[4].allowZeroLength) << "deutsch";

    // The index must have exactly these two fields in this order; one that starts with element or
    // carries a third field doesn't count.
    const bool indexed = std::any_of(table.indexes.begin(), table.indexes.end(), [](const fq::IndexDef& index) {
        return index.fields == QStringList{QStringLiteral("formular"), QStringLiteral("element")};
    });
    EXPECT_TRUE(indexed) << "no index on (formular, element)";
}

// The program asks in its own query form; the engine must find the rows whatever the case of the keys.
TEST_F(TextDatabase, TheEngineFindsRowsByTheProgramsQueries)
{
    const fq::Database db = fq::Database::open(fq::test::textDatabasePath(), {.readOnly = true});
    struct Lookup {
        const char* sql;
        const char* german;
    };
    // The key values differ in case on purpose, umlauts included, as in LÖSCHEN. The missing space
    // in "'LÖSCHEN'and" belongs to the query form too, and the engine has to parse it.
    const Lookup lookups[] = {
        {"Select * from Texte where formular = 'allgemein' and element = 'PF2'", "- Fehler"},
        {"Select * from Texte where formular = 'sprache' and element = 'sprachespeichern' and eigenschaft = 'FEHLER'",
         "Die gewählte Sprache kann im Programmordner nicht gespeichert werden. Bitte prüfen Sie Ihre "
         "Zugriffsrechte. Das Programm wird beendet."},
        {"Select * from Texte where formular = 'FRMLAGERSTELLEN' and element = 'allgemein' and teil = 'LÖSCHEN'and "
         "eigenschaft = 'frage'",
         "Wollen Sie diese Lagerstelle wirklich löschen?"},
        {"Select * from Texte where formular = 'stamm' and element = 'grundstückseigentümer'", "Grundstückseigentümer"},
    };
    for (const Lookup& lookup : lookups) {
        const auto rows = db.openRecordset(QString::fromUtf8(lookup.sql));
        // Exactly one row, so that the text read next can't depend on which of several matches
        // comes first.
        ASSERT_EQ(rows->RecordCount(), 1) << lookup.sql;
        // Position 4 is deutsch, the first column after the four keys.
        EXPECT_EQ(rows->Fields(4).Value().toString(), QString::fromUtf8(lookup.german)) << lookup.sql;
    }
    // The query leaves teil open, so it returns the list's own row together with the rows of its
    // columns: 1 + 3 = 4.
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Texte where formular = 'frmMaschinen' and "
                                              "element = 'grdMaschinen' and eigenschaft = 'caption'"))
                  ->RecordCount(),
              4)
        << "the list's own caption and its three columns";
}

// The generated file must be the current table, row for row: Null stays Null, empty stays empty.
TEST_F(TextDatabase, HoldsExactlyTheRowsOfTheTextTable)
{
    // The comparison goes back to the source table, so a database left over from an earlier state
    // of it fails here.
    const QString source = fq::test::sourceDir() + QStringLiteral("/resources/texts/Texte.tsv");
    // Binary mode hands the bytes over unchanged, with no translation of line ends on Windows.
    std::ifstream in(source.toStdString(), std::ios::binary);
    ASSERT_TRUE(in) << source.toStdString();
    const fq::texts::TextTable table = fq::texts::readTextTable(in);
    ASSERT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();

    // The loop below pairs rows by index and needs equal counts. The pairing works because the
    // database rows are read in rowid order, so row i stands against row i of the source.
    ASSERT_EQ(keys().rows().size(), table.rows.size()) << "texte.mdb is older than Texte.tsv";
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& written = keys().rows()[i];
        const auto& wanted = table.rows[i];
        // The wanted key is wrapped in an optional, so a Null in the database doesn't equal an
        // empty key in the source.
        for (int k = 0; k < fq::texts::kKeyColumns; ++k)
            EXPECT_EQ(written.keys[k], std::optional<QString>(wanted.keys[k])) << "line " << wanted.line;
        for (int t = 0; t < fq::texts::kLanguages; ++t)
            EXPECT_EQ(written.texts[t], wanted.texts[t]) << "line " << wanted.line << ", language " << t + 1;
    }
}

// Null and empty both count as missing. The expectations don't stop the test, so one run lists all
// the gaps with their keys and language numbers, 1 being German.
TEST_F(TextDatabase, EveryRowHasItsTextInEveryLanguage)
{
    for (const auto& row : keys().rows())
        for (int t = 0; t < fq::texts::kLanguages; ++t)
            EXPECT_TRUE(row.texts[t] && !row.texts[t]->isEmpty()) << describe(row).toStdString() << ", language " << t + 1;
}

// The build refuses a table that breaks its translation rules; the shipped table and glossary keep them.
TEST_F(TextDatabase, TheShippedTableKeepsItsTranslationRules)
{
    const QString folder = fq::test::sourceDir() + QStringLiteral("/resources/texts/");
    std::ifstream tableIn((folder + QStringLiteral("Texte.tsv")).toStdString(), std::ios::binary);
    std::ifstream glossaryIn((folder + QStringLiteral("Glossar.tsv")).toStdString(), std::ios::binary);
    ASSERT_TRUE(tableIn && glossaryIn) << folder.toStdString();
    const fq::texts::TextTable table = fq::texts::readTextTable(tableIn);
    const fq::texts::Glossary glossary = fq::texts::readGlossary(glossaryIn);
    // Both files must have been read without errors before they are checked against each other, or
    // the findings could stem from rows that were misread.
    ASSERT_TRUE(table.errors.isEmpty()) << table.errors.join('\n').toStdString();
    ASSERT_TRUE(glossary.errors.isEmpty()) << glossary.errors.join('\n').toStdString();
    // A glossary that had lost most of its terms would leave the check little to enforce and let
    // it pass; this sets a floor.
    EXPECT_GE(glossary.terms.size(), 100u);
    const QStringList errors = fq::texts::checkTranslations(table, glossary);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Several rows for one key would make the text depend on the order the engine returns them in.
TEST_F(TextDatabase, KeysAreUniqueWithoutRegardToCase)
{
    // Maps the folded key to the description of the first row that has it, so that a repeat can
    // name both rows.
    std::map<QString, QString> seen;
    for (const auto& row : keys().rows()) {
        // Case folding makes "Allgemein / PF2" and "allgemein / pf2" one key. The parts are joined
        // by a tab, which separates the columns of the source table, so two different keys can't
        // run together into the same string.
        QStringList folded;
        for (const auto& key : row.keys)
            folded << (key ? key->toCaseFolded() : QString());  // a Null teil counts as an empty one
        // Emplace leaves an existing entry alone and returns it with false, so the message shows
        // the earlier row and not the present one.
        const auto [first, fresh] = seen.emplace(folded.join('\t'), describe(row));
        EXPECT_TRUE(fresh) << describe(row).toStdString() << " repeats " << first->second.toStdString();
    }
}

// Keys that the shared code fetches under fixed names, whatever window is open.
TEST_F(TextDatabase, HasTheSharedMessagesAndTitles)
{
    struct Key {
        const char* formular;
        const char* element;
        const char* teil;
        const char* eigenschaft;
    };
    // Where teil and eigenschaft are both empty, the first row of the form and element decides.
    // With "fehler" alone, a row with any teil will do.
    const Key shared[] = {
        {"Allgemein", "pf1", "", ""},
        {"Allgemein", "pf2", "", ""},
        {"Allgemein", "pf3", "", ""},
        {"Allgemein", "pf4", "", ""},
        {"Allgemein", "pf5", "", ""},
        {"Allgemein", "pf6", "", ""},
        {"Allgemein", "pf7", "", ""},
        {"Allgemein", "infostamm", "", ""},
        {"Allgemein", "leiderstamm", "", ""},
        {"Allgemein", "ordnungsende1", "", ""},
        {"Allgemein", "ordnungsende2", "", ""},
        {"Allgemein", "ordnungsende3", "", ""},
        {"Allgemein", "cmdhintergrund", "", "fehler"},
        {"sprache", "sprachespeichern", "", "fehler"},
        {"frmstart", "zugriffsrecht", "", "fehler"},
        {"MDI0", "System", "", "Loeschen1"},
        {"MDI0", "System", "", "Loeschen2"},
    };
    for (const Key& key : shared) {
        EXPECT_TRUE(keys().hasAllLanguages(QString::fromUtf8(key.formular), QString::fromUtf8(key.element),
                                           QString::fromUtf8(key.teil), QString::fromUtf8(key.eigenschaft)))
            << key.formular << " / " << key.element << " / " << key.teil << " / " << key.eigenschaft;
    }
}

// The lookup's own rules, on rows this table is known to hold.
TEST_F(TextDatabase, KeysFindTheirRowsByTheLookupRules)
{
    EXPECT_EQ(keys().german(" allgemein ", "PF2"), QStringLiteral("- Fehler")) << "trimmed, any case";
    EXPECT_EQ(keys().german("FRMLAGERSTELLEN", "Allgemein", "LÖSCHEN", "Frage"),
              QStringLiteral("Wollen Sie diese Lagerstelle wirklich löschen?"))
        << "umlauts match without regard to case";
    // With no teil given only the property is compared, here with an umlaut in lower case.
    EXPECT_EQ(keys().german("Betriebe", "cmddatenpfad", "", QStringLiteral("überschrift")),
              QStringLiteral("Bitte wählen Sie den Ordner für die Betriebsdaten aus:"));
    // Once a teil is given, teil and property must both match; the search doesn't fall back to a
    // row that has the property alone.
    EXPECT_FALSE(keys().hasGerman("frmLagerstellen", "txtNummer", "irgendwas", "fehler1"))
        << "a given teil must match";
    EXPECT_FALSE(keys().hasGerman("Allgemein", "gibtsnicht"));
}

} // namespace

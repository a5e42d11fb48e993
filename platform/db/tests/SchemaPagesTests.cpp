// The schema pages read from the file itself: the objects counted as the engine's own reading counts them, for
// every layout of the schema table the engine makes, and nothing for a file the reader cannot follow.

#include "DbFixture.h"

#include "platform/db/SchemaPages.h"
#include "platform/os/FileSystem.h"

#include <QFile>
#include <sqlite3.h>

namespace fq::test {

namespace {

using SchemaPagesTest = DbFixture;

// A file made by the plain engine from `sql`.
QString plainFile(const TempFolders& folders, const char* name, const QString& sql)
{
    // A file left by an earlier case has to go first. Several cases create a table T0 in Plain.db,
    // and on the old file the second CREATE would fail.
    const QString file = folders.dataFile(QString::fromLatin1(name));
    QFile::remove(file);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return file;
}

// Puts all the statements into one transaction, so that 3000 tables cost one commit instead of
// 3000. A count of 2 gives BEGIN, the tables T0 and T1, then COMMIT.
QString manyTables(int count, const QString& prefix = QStringLiteral("T"))
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < count; ++i)
        sql += QStringLiteral("CREATE TABLE %1%2 (Wert INTEGER);").arg(prefix).arg(i);
    return sql + QStringLiteral("COMMIT;");
}

TEST_F(SchemaPagesTest, CountsTheObjectsAsTheEnginesReadingOfTheSchema)
{
    // The engine keeps the CREATE text in the table's schema row. With 400 columns of about 38
    // characters the text comes to some 15,000 characters, too long for a page of 4096 or 512
    // bytes, so the row continues on overflow pages.
    QString wide = QStringLiteral("CREATE TABLE Breit (");
    for (int i = 0; i < 400; ++i)
        wide += QStringLiteral("%1Feld_mit_einem_langen_Namen_%2 TEXT").arg(i ? QStringLiteral(", ") : QString()).arg(i);
    wide += QStringLiteral(");");
    const QString wider = QString(wide).replace(QStringLiteral("Breit"), QStringLiteral("Breiter"));
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"a farm of this layer", QString()},
        {"views, triggers, indexes and the engine's own tables",
         QStringLiteral("CREATE TABLE A (Nr INTEGER PRIMARY KEY AUTOINCREMENT, Wert TEXT UNIQUE); INSERT INTO A (Wert) "
                        "VALUES ('x'); CREATE INDEX A_Wert ON A (Wert); CREATE VIEW V AS SELECT * FROM A; CREATE TRIGGER "
                        "T AFTER INSERT ON A BEGIN SELECT 1; END; ANALYZE;")},
        {"rows longer than a page (overflow pages)", wide + wider},
        {"a schema table of several levels", manyTables(3000)},
        {"small pages", QStringLiteral("PRAGMA page_size = 512; ") + manyTables(500) + wide},
        {"the largest pages", QStringLiteral("PRAGMA page_size = 65536; ") + manyTables(3000)},
        {"an empty database", QStringLiteral("PRAGMA user_version = 1;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.sql.isNull() ? path : plainFile(folders, "Plain.db", c.sql);
        const std::optional<SchemaPages> pages = readSchemaPages(file);
        ASSERT_TRUE(pages.has_value());
        const Database db = Database::open(file, {true, true});
        EXPECT_EQ(pages->objects, db.surveySchema([](const QString&) { return false; }).objects);
    }
}

TEST_F(SchemaPagesTest, NothingForAFileTheReaderCannotFollow)
{
    const QByteArray whole = os::readWholeFile(plainFile(folders, "Many.db", manyTables(2000)));
    const QString file = folders.dataFile(QStringLiteral("Odd.db"));
    const auto written = [&](const QByteArray& bytes) {
        os::writeFileAtomically(file, bytes);
        return file;
    };
    QByteArray loop = whole;
    // The first child of the root points back at the root.
    const int cells = 100 + 12;
    const int firstCell = (quint8(whole[cells]) << 8) | quint8(whole[cells + 1]);
    // An interior cell starts with its child's page number in four bytes, high byte first, so 0,
    // 0, 0, 1 means page 1. Writing detaches loop from whole, which keeps its bytes.
    loop[firstCell] = loop[firstCell + 1] = loop[firstCell + 2] = 0;
    loop[firstCell + 3] = 1;
    const struct {
        const char* name;
        QString file;
    } cases[] = {
        {"a missing file", folders.dataFile(QStringLiteral("fehlt.db"))},
        {"an empty file", written(QByteArray())},
        {"a text file", written(QByteArray("SQLite format 2\nno database at all"))},
        {"the schema table cut short", written(whole.left(whole.size() / 2))},
        {"a page reached twice", written(loop)},
        {"a database in UTF-16", plainFile(folders, "Utf16.db", QStringLiteral("PRAGMA encoding = 'UTF-16le'; CREATE TABLE A (B);"))},
    };
    // The offsets above hold for this page type alone: a leaf page has a header of 8 bytes and no
    // child numbers.
    ASSERT_EQ(quint8(whole[100]), 0x05) << "the root of the schema table is an interior page";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(readSchemaPages(c.file).has_value());
    }
}

// Every write changes the pages read (the header counts the writes), a table named with them in any case as well;
// a reading of the same file gives the same pages.
TEST_F(SchemaPagesTest, ThePagesChangeWithEveryWriteAndOnlyThen)
{
    // The table is named in capitals here and written below as Kulturen, so a lookup that minds
    // case would miss its pages.
    const auto pagesNow = [&] { return readSchemaPages(path, {QStringLiteral("KULTUREN")}).value().pages; };
    const QByteArray first = pagesNow();
    EXPECT_EQ(pagesNow(), first);
    addRow(QStringLiteral("Kulturen"), {{QStringLiteral("Name"), Variant(QStringLiteral("Hafer"))}});
    const QByteArray second = pagesNow();
    EXPECT_NE(second, first);
    EXPECT_GT(second.size(), readSchemaPages(path).value().pages.size()) << "the table's pages are among them";
}

} // namespace
} // namespace fq::test

/*
 * Checks the template databases that the build step generates, and the two parts they are made
 * with: writeDatabase() and the reader of row files. The SchemaTemplates tests open finished files
 * in the build folder, so the generator has to have run before them. The other tests write their
 * own databases and row files into temporary folders. The catalogue is the common yardstick:
 * expectSchemaOf() compares a database with the layout the catalogue gives for a version, while
 * sqliteAnswer() asks SQLite itself whether the file is sound.
 */
#include "resources/schema/TemplateBuilder.h"
#include "resources/schema/tests/SchemaTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

using namespace fq;
using namespace fq::schema;

namespace {

// Loaded at the first call and then shared by the tests. The call to catalogue() inside the
// initialiser completes the catalogue first, so it is also destroyed after these rows. The
// reference rows and the sample farm's rows, which the generator appends, are not included.
const BuiltinRows& builtinRows()
{
    static const BuiltinRows r =
        BuiltinRows::load(SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), catalogue());
    return r;
}

QString generated(const QString& name)
{
    return test::buildDir() + QStringLiteral("/resources/") + name;
}

// Straight through SQLite, so that the check does not depend on our own layer.
QString sqliteAnswer(const QString& path, const char* pragma)
{
    // Stays null if SQLite cannot allocate a handle; closing a null handle is a harmless no-op.
    sqlite3* db = nullptr;
    QString answer;
    // Read-only mode also keeps SQLite from creating an empty database when the path does not
    // exist.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) == SQLITE_OK) {
            // Joins the first column of all result rows, each followed by a semicolon. An intact
            // file answers integrity_check with the single row "ok", giving "ok;";
            // foreign_key_check returns one row per violation, so no violation gives an empty
            // string.
            while (sqlite3_step(st) == SQLITE_ROW)
                answer += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + QLatin1Char(';');
        }
        // The statement has to be finalized before the connection is closed, or sqlite3_close()
        // refuses with SQLITE_BUSY. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
    } else {
        // Keeps a file that cannot be opened apart from an empty answer, which the foreign key
        // check takes as success.
        answer = QStringLiteral("cannot open");
    }
    // Needed after a failed open too, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return answer;
}

// Reads one field of the first row, so the order by in the query decides which row counts. A query
// without rows gives a default Variant.
Variant firstValue(const Database& db, const QString& sql, const QString& field)
{
    auto rs = db.openRecordset(sql);
    if (rs->IsEOF())
        return {};
    return rs->Fields(field).Value();
}

// The file holds exactly the catalogue's schema of `version`: tables, fields in
// order with their types, sizes and zero-length rule, and the relations.
void expectSchemaOf(const QString& path, int version)
{
    Database db = Database::open(path, {.readOnly = true});
    QStringList expected;
    for (const SchemaTable& t : catalogue().tables()) {
        // A table that does not exist yet stays out of the expected names, so finding it in the
        // file fails the comparison of names below.
        if (!t.existsAt(version))
            continue;
        expected << t.name;
        const TableDef want = t.definitionAt(version);
        const TableDef have = db.table(t.name);
        // The loop below indexes both lists with the same i, so their lengths must agree first.
        // The assertion leaves this function only; the calling test goes on.
        ASSERT_EQ(have.fields.size(), want.fields.size()) << qPrintable(t.name) << " at " << version;
        for (int i = 0; i < want.fields.size(); ++i) {
            const FieldDef& w = want.fields[i];
            const FieldDef& h = have.fields[i];
            EXPECT_EQ(h.name, w.name) << qPrintable(t.name);
            EXPECT_EQ(h.type, w.type) << qPrintable(t.name + "." + w.name);
            EXPECT_EQ(h.autoIncrement, w.autoIncrement) << qPrintable(t.name + "." + w.name);
            // Size is compared for Text alone, the type the catalogue gives a length of 1 to 255.
            if (w.type == FieldType::Text) {
                EXPECT_EQ(h.size, w.size) << qPrintable(t.name + "." + w.name);
            }
            // The catalogue accepts a zero-length rule for Text and Memo only, so there is nothing
            // to compare for other types.
            if (w.type == FieldType::Text || w.type == FieldType::Memo) {
                EXPECT_EQ(h.allowZeroLength, w.allowZeroLength) << qPrintable(t.name + "." + w.name);
            }
        }
    }
    // Both lists are sorted because the order of the tables is not part of the schema, unlike the
    // order of the fields. Comparing whole lists also finds tables the catalogue does not have.
    QStringList have = db.tableNames();
    have.sort();
    expected.sort();
    EXPECT_EQ(have, expected) << " at " << version;
    int relations = 0;
    // Adds 1 for each relation that exists at the version: none at 8, those to PSMplandetails at
    // 9, and all six from 12 on.
    for (const SchemaRelation& r : catalogue().relations())
        relations += r.since <= version;
    EXPECT_EQ(db.relations().size(), relations) << " at " << version;
}

} // namespace

TEST(SchemaTemplates, PassTheIntegrityCheck)
{
    for (const char* name : {"Stammdaten allgemein.0800", "Leerdatenbank.0800", "Demobetrieb.0801"}) {
        const QString path = generated(QString::fromUtf8(name));
        // A missing file ends the test with its name, which points to the build step rather than
        // to a damaged database.
        ASSERT_TRUE(QFile::exists(path)) << name;
        EXPECT_EQ(sqliteAnswer(path, "PRAGMA integrity_check"), QStringLiteral("ok;")) << name;
        EXPECT_EQ(sqliteAnswer(path, "PRAGMA foreign_key_check"), QString()) << name;
    }
}

TEST(SchemaTemplates, MasterDataSetIsAtTheCurrentVersion)
{
    const QString path = generated(QStringLiteral("Stammdaten allgemein.0800"));
    expectSchemaOf(path, CurrentVersion);
    Database db = Database::open(path, {.readOnly = true});
    auto system = db.openRecordset(QStringLiteral("Select * from System"));
    // The fields below are read from the current row, so there has to be exactly one.
    ASSERT_EQ(system->RecordCount(), 1);
    EXPECT_EQ(system->Fields(QStringLiteral("Version")).Value().toLong(), 0);
    // This field carries the schema version of the file; the test of writeDatabase() below finds
    // the requested version in the same place.
    EXPECT_EQ(system->Fields(QStringLiteral("datenbankversion3")).Value().toLong(), CurrentVersion);
    EXPECT_EQ(system->Fields(QStringLiteral("programmversion1")).Value().toLong(), 2015);
    EXPECT_EQ(system->Fields(QStringLiteral("programmversion3")).Value().toLong(), 10);
    // Together with System these are the four tables without an Lnummer; the program's settings
    // stand in their single row.
    for (const char* table : {"Allgemein", "Einstellungenallgemein", "Einstellungenspeziell"})
        EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from ") + QString::fromUtf8(table))->RecordCount(), 1) << table;
    const Variant store = firstValue(db, QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("Emailadresse"));
    // The value fills the field completely: the catalogue gives Emailadresse a size of 200.
    EXPECT_EQ(store.toString().size(), 200);
}

// Every master table whose default item the program loads has a built-in row,
// and it is the one with the lowest number.
TEST(SchemaTemplates, MasterTablesHaveTheirBuiltInRow)
{
    Database db = Database::open(generated(QStringLiteral("Stammdaten allgemein.0800")), {.readOnly = true});
    for (const char* table : {"Kulturen", "Sorten", "Saatstufen", "Ausgleichszahlungen", "Maschinen", "Arbeitskräfte",
                              "Einheiten", "Lagerstellen", "Dünger", "Erntegüter", "Ernterückstände", "Nebenleistungen",
                              "Feldstücke", "Pflanzenschutzmittel", "Artikel", "Qualitätskriterien", "Bonituren"}) {
        const QString t = QString::fromUtf8(table);
        // Ordering by Nummer puts the row with the lowest number first, and that is the row
        // firstValue() reads.
        const Variant lowest = firstValue(db, QStringLiteral("Select * from ") + t + QStringLiteral(" order by Nummer"),
                                          QStringLiteral("Aktiv"));
        // Empty here means that the table has no row or that the row has no Aktiv; the test stops
        // and names the table.
        ASSERT_FALSE(lowest.isEmpty()) << table;
        // A set flag is stored as -1, not as 1, so a comparison with 1 would miss it.
        EXPECT_EQ(lowest.toLong(), -1) << table;
    }
    // If several stages have the number 0, the one with the lowest key is checked.
    const Variant stage = firstValue(db, QStringLiteral("Select * from Entwicklungsstadien where nummer = 0 order by lnummer"),
                                     QStringLiteral("Aktiv"));
    EXPECT_EQ(stage.toLong(), -1);
    auto own = db.openRecordset(QStringLiteral("Select * from Eigentümer where nummer = 0"));
    ASSERT_EQ(own->RecordCount(), 1);
    EXPECT_EQ(own->Fields(QStringLiteral("aktiv")).Value().toLong(), -1);
    // A built-in row refers to the built-in rows of the tables it names.
    const Variant unit = firstValue(db, QStringLiteral("Select * from Einheiten where nummer = 0"), QStringLiteral("Lnummer"));
    // The field einheit holds the unit's Lnummer, the key given by the database, and not its
    // Nummer 0. The key is therefore looked up first instead of being written here as a constant.
    EXPECT_EQ(firstValue(db, QStringLiteral("Select * from Dünger where aktiv = -1"), QStringLiteral("einheit")).toLong(), unit.toLong());
    // Each entry is a table name with its condition, completed to a query below. Both classes need
    // a value in PAFaktor, whatever it is.
    for (const char* row : {"Bodengehaltsklassen where Nummer = 2", "Bodengehaltsklassen where Nummer = 4"})
        EXPECT_FALSE(firstValue(db, QStringLiteral("Select * from ") + QString::fromUtf8(row), QStringLiteral("PAFaktor")).isEmpty()) << row;
}

TEST(SchemaTemplates, UnitsCarryTheirFactorToKilograms)
{
    Database db = Database::open(generated(QStringLiteral("Stammdaten allgemein.0800")), {.readOnly = true});
    struct Case { const char* shortName; double factor; };
    // The factor is the number of kilograms in one unit: 1 dt is 100 kg, so 5 dt are 500 kg, and 1
    // g is 0.001 kg.
    for (const Case& c : {Case{"kg", 1}, Case{"dt", 100}, Case{"t", 1000}, Case{"g", 0.001}}) {
        auto rs = db.openRecordset(QStringLiteral("Select * from Einheiten where Kurzbezeichnung = ?"), {Variant(c.shortName)});
        // A short name must be unique, or the factor found would depend on which row comes first.
        ASSERT_EQ(rs->RecordCount(), 1) << c.shortName;
        EXPECT_DOUBLE_EQ(rs->Fields(QStringLiteral("faktor")).Value().toDouble(), c.factor) << c.shortName;
    }
}

TEST(SchemaTemplates, EmptyFarmHasTheEarliestLayoutAndNoRows)
{
    const QString path = generated(QStringLiteral("Leerdatenbank.0800"));
    expectSchemaOf(path, 0);
    Database db = Database::open(path, {.readOnly = true});
    // Includes System, which has one row in the master-data set: this file is written without any
    // rows. The brackets quote the table name in the query.
    for (const QString& table : db.tableNames())
        EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from [") + table + QStringLiteral("]"))->RecordCount(), 0) << qPrintable(table);
}

// Versions where a table exists before its relations, where the relations come,
// and the last before the current one (the current one is the template itself).
TEST(SchemaWriteDatabase, BuildsTheSchemaOfAnEarlierVersion)
{
    test::TempFolders folders;
    // At 0 there is no PSMplan yet, at 8 PSMplandetails stands without a relation, at 9 its
    // relations are there, and 16 lies past the last relations, which come with 12.
    for (int version : {0, 8, 9, 16}) {
        const QString path = folders.dataFile(QStringLiteral("v%1.0801").arg(version));
        writeDatabase(catalogue(), &builtinRows(), version, path);
        expectSchemaOf(path, version);
        EXPECT_EQ(sqliteAnswer(path, "PRAGMA integrity_check"), QStringLiteral("ok;"));
        Database db = Database::open(path, {.readOnly = true});
        // System must carry the version that was asked for, although the same rows are passed for
        // all four builds.
        EXPECT_EQ(firstValue(db, QStringLiteral("Select * from System"), QStringLiteral("datenbankversion3")).toLong(), version);
    }
}

TEST(SchemaWriteDatabase, LeavesAnExistingFileAloneWhenItFails)
{
    test::TempFolders folders;
    const QString path = folders.dataFile(QStringLiteral("farm.0801"));
    // A complete database without rows, at version 0, serves as the existing file.
    writeDatabase(catalogue(), nullptr, 0, path);
    // The lambda closes the file as soon as its bytes are read, so no open handle gets in the way
    // of the next build.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    // A key to a row that is not there stops the build halfway.
    QFile rowsFile(folders.dataFile(QStringLiteral("rows.tsv")));
    ASSERT_TRUE(rowsFile.open(QIODevice::WriteOnly));
    // The row asks for the key of unit number 7, but these rows contain no unit at all. Loading
    // accepts that; the key is missed when the database is written.
    rowsFile.write("@rows\tDünger\nnummer\teinheit\n1\t@key(Einheiten,7)\n");
    // Closing flushes the text to disk before load() opens the same file.
    rowsFile.close();
    const BuiltinRows rows = BuiltinRows::load(rowsFile.fileName(), catalogue());
    // The failing build asks for CurrentVersion while the file is at version 0, so a replaced file
    // could not have the same bytes by chance.
    EXPECT_THROW(writeDatabase(catalogue(), &rows, CurrentVersion, path), SchemaFileError);

    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // No partly written neighbour of the target may remain after the failure.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

TEST(SchemaBuiltinRows, RefusesRowsThatDoNotFitTheCatalogue)
{
    test::TempFolders folders;
    struct Case { const char* text; const char* expected; };
    // Line numbers count from 1, so with the @rows line and the field line in front, the first row
    // is rows.tsv:3. Field names are compared without regard to case, which makes nummer and
    // NUMMER the same field. Lnummer is refused because the database numbers it. PSMplan dates
    // from version 7, so rows cannot join it at 5, and 30 lies beyond the last version, 29.
    const Case cases[] = {
        {"@rows\tNichtda\n", "rows.tsv:1: @rows names no table"},
        {"nummer\n1\n", "rows before the first @rows line"},
        {"@rows\tEinheiten\nnummer\tFarbe\n", "Farbe is no writable field of Einheiten"},
        {"@rows\tEinheiten\nLnummer\n", "Lnummer is no writable field"},
        {"@rows\tEinheiten\nnummer\tNUMMER\n", "NUMMER is no writable field of Einheiten, or it is named twice"},
        {"@rows\tEinheiten\nnummer\tbezeichnung\n1\n", "rows.tsv:3: 1 cells for 2 fields"},
        {"@rows\tEinheiten\nnummer\n40000\n", "\"40000\" does not fit Einheiten.nummer"},
        {"@rows\tEinheiten\nnummer\neins\n", "\"eins\" does not fit"},
        {"@rows\tEinheiten\nKurzbezeichnung\nkgs\n", "\"kgs\" does not fit Einheiten.Kurzbezeichnung"},
        {"@rows\tEinheiten\nbezeichnung\n@key(Einheiten,0)\n", "a key goes into a Long field"},
        {"@rows\tEinheiten\n", "has no field line"},
        {"@set\tEinheiten\tzwei\n", "@set names a row by its Nummer"},
        {"@rows\tEinheiten\t2\t3\n", "@rows names no table"},
        {"@rows\tEinheiten\t30\n", "@rows gives the version its rows join, 1 to 29"},
        {"@rows\tEinheiten\tzwei\n", "@rows gives the version its rows join"},
        {"@rows\tPSMplan\t5\n", "one that has the table"},
    };
    for (const Case& c : cases) {
        QFile f(folders.dataFile(QStringLiteral("rows.tsv")));
        // Truncating matters because the cases share one file name and differ in length.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        // Stays as it is when the rows are accepted, so a fault that goes unnoticed fails below
        // with a readable text.
        std::string error = "loaded";
        try {
            BuiltinRows::load(f.fileName(), catalogue());
        } catch (const SchemaFileError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    }
}

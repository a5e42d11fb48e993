// Name matching, the text collation, the error table and the number checks
// for query text.

#include "DbFixture.h"

#include "platform/db/DbErrors.h"
#include "platform/db/ListOrder.h"
#include "platform/db/SqlValues.h"

#include "platform/os/FileSystem.h"
#include "testsupport/VolleFestplatte.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace fq::test {

namespace {

TEST(DbNameMatching, IgnoresCaseForAllLettersAndReadsSsAsSharpS)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"TEILFLÄCHE", "Teilfläche", true},       {"Massnahmenarten", "Maßnahmenarten", true},
        {"MASSNAHMENARTEN", "Maßnahmenarten", true}, {"EinstellungenAllgemein", "Einstellungenallgemein", true},
        {"Masnahmen", "Maßnahmen", false},        {"Anbau", "Anbau1", false},
        {"Dünger", "Dunger", false},              {"ZONE_@1", "zone_@1", true},
        {"Feld[1]", "feld{1}", false},            {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameName(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

// A table's fields are found by name however the list was filled or changed: set whole, appended one by one,
// thinned out, copied. A name given twice finds the first of them, as the columns are read.
TEST(DbNameMatching, ATableFindsEachFieldHoweverItsListWasFilled)
{
    const FieldDef anbau = FieldDef::of(QStringLiteral("Anbau"), FieldType::Long);
    const FieldDef flaeche = FieldDef::of(QStringLiteral("Teilfläche"), FieldType::Double);
    const FieldDef masse = FieldDef::text(QStringLiteral("Maßeinheit"), 20);
    const FieldDef zweite = FieldDef::memo(QStringLiteral("ANBAU"));
    struct Case {
        const char* name;
        std::function<void(TableDef&)> fill;
        QStringList order;   // the names of the fields in column order afterwards
    };
    const QList<Case> cases = {
        {"set whole", [&](TableDef& t) { t.fields = {anbau, flaeche, masse}; }, {"Anbau", "Teilfläche", "Maßeinheit"}},
        {"set from a list", [&](TableDef& t) { t.fields = QList<FieldDef>{masse, anbau}; }, {"Maßeinheit", "Anbau"}},
        {"appended", [&](TableDef& t) { t.fields << anbau << flaeche; t.fields.append(masse); },
         {"Anbau", "Teilfläche", "Maßeinheit"}},
        {"appended after being set", [&](TableDef& t) { t.fields = {flaeche}; t.fields.push_back(anbau); },
         {"Teilfläche", "Anbau"}},
        {"thinned out", [&](TableDef& t) {
             t.fields = {anbau, flaeche, masse};
             t.fields.removeIf([](const FieldDef& f) { return f.name == QStringLiteral("Teilfläche"); });
         }, {"Anbau", "Maßeinheit"}},
        {"a name twice", [&](TableDef& t) { t.fields = {anbau, zweite}; t.fields << FieldDef(zweite); }, {"Anbau", "ANBAU", "ANBAU"}},
        {"copied", [&](TableDef& t) {
             TableDef original;
             original.fields = {masse, flaeche};
             t = original;
             original.fields << anbau;
         }, {"Maßeinheit", "Teilfläche"}},
    };
    const QStringList asked = {"anbau", "TEILFLÄCHE", "Masseinheit", "Menge"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDef t;
        c.fill(t);
        ASSERT_EQ(t.fields.size(), c.order.size());
        for (int i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(t.fields[i].name, c.order[i]);
        for (const QString& name : asked) {
            const int at = int(std::find_if(c.order.begin(), c.order.end(), [&](const QString& n) { return sameName(n, name); })
                               - c.order.begin());
            const FieldDef* found = t.field(name);
            if (at == c.order.size())
                EXPECT_EQ(found, nullptr) << name.toStdString();
            else
                EXPECT_EQ(found, &t.fields[at]) << name.toStdString();
        }
    }
}

using DbCollation = DbFixture;

TEST_F(DbCollation, ComparesGroupsAndMatchesWithoutCase)
{
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 20}, {"Name", "WEIZEN"}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 21}, {"Name", "ÄRBSE"}});
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'weizen'"))->RecordCount(), 2);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'ärbse'"))->RecordCount(), 2);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name like '*RBS*'"))->RecordCount(), 2);
    auto grouped = db.openRecordset(QStringLiteral("Select Name, count(*) as N from Kulturen group by Name order by Name"));
    EXPECT_EQ(grouped->RecordCount(), 4);
    auto distinct = db.openRecordset(QStringLiteral("Select distinct Name from Kulturen"));
    EXPECT_EQ(distinct->RecordCount(), 4);
    // Accented letters sort beside their base letter, but stay their own letter.
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 22}, {"Name", "Apfel"}});
    addRow(QStringLiteral("Kulturen"), {{"Nummer", 23}, {"Name", "birne"}});
    auto sorted = db.openRecordset(QStringLiteral("Select Name from Kulturen where Nummer > 2 order by Name, Nummer"));
    QStringList order;
    for (int r = 0; r < sorted->rowCount(); ++r)
        order << sorted->valueAt(r, 0).toString();
    EXPECT_EQ(order.join(';'), QStringLiteral("Apfel;Äpfel;ärbse;ÄRBSE;birne;WEIZEN"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'apfel'"))->RecordCount(), 1);
    // A unique index treats the spellings as one value too.
    db.createTable({QStringLiteral("Einheiten"), {FieldDef::text(QStringLiteral("Name"), 10)},
                    {{QStringLiteral("Name"), {QStringLiteral("Name")}, false, true}}});
    addRow(QStringLiteral("Einheiten"), {{"Name", "kg"}});
    EXPECT_EQ(errorOf([&] { addRow(QStringLiteral("Einheiten"), {{"Name", "KG"}}); }), err::DbDuplicateKey);
}

// A query's ORDER BY of text follows the alphabet of the language the lists follow; comparing and grouping do not.
TEST_F(DbCollation, TheOrderOfAListFollowsTheLanguageItsComparingDoesNot)
{
    struct Case {
        const char* language;   // nullptr: no source installed
        const char* order;
    };
    const Case cases[] = {
        {nullptr, "Csárdás;Cukor;Ökör;Ozora;Zab"},
        {"de", "Csárdás;Cukor;Ökör;Ozora;Zab"},
        {"en", "Csárdás;Cukor;Ökör;Ozora;Zab"},
        {"hu", "Cukor;Csárdás;Ozora;Ökör;Zab"},
    };
    int nummer = 30;
    for (const char* name : {"Zab", "Ökör", "Cukor", "Ozora", "Csárdás"})
        addRow(QStringLiteral("Kulturen"), {{"Nummer", nummer++}, {"Name", QString::fromUtf8(name)}});
    for (const Case& c : cases) {
        if (c.language)
            setListLanguageSource([&c] { return c.language; });
        else
            setListLanguageSource({});
        for (const char* sql : {"Select Name from Kulturen where Nummer >= 30 order by Name",
                                "Select Kulturen.Name from Kulturen where Nummer >= 30 order by Kulturen.Name ASC, Nummer",
                                "Select Name from Kulturen where Nummer >= 30 order by UCase(Name)"}) {
            auto sorted = db.openRecordset(QString::fromUtf8(sql));
            QStringList order;
            for (int r = 0; r < sorted->rowCount(); ++r)
                order << sorted->valueAt(r, 0).toString();
            EXPECT_EQ(order.join(';'), QString::fromUtf8(c.order)) << (c.language ? c.language : "none") << " " << sql;
        }
        auto sorted = db.openRecordset(QStringLiteral("Select Name from Kulturen where Nummer >= 30"));
        sorted->setSort(QStringLiteral("Name"));
        QStringList order;
        for (sorted->MoveFirst(); !sorted->IsEOF(); sorted->MoveNext())
            order << sorted->Fields(QStringLiteral("Name")).Value().toString();
        EXPECT_EQ(order.join(';'), QString::fromUtf8(c.order)) << (c.language ? c.language : "none");
        EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'CUKOR'"))->RecordCount(), 1);
        EXPECT_EQ(db.openRecordset(QStringLiteral("Select Name from Kulturen where Nummer >= 30 group by Name"))->RecordCount(), 5);
    }
    setListLanguageSource({});
}

TEST(DbErrorTable, MapsSqliteFailuresOntoClassicNumbers)
{
    struct Case {
        int code;
        DbOperation op;
        const char* message;
        int number;
    };
    const Case cases[] = {
        {SQLITE_CONSTRAINT_UNIQUE, DbOperation::Insert, "", err::DbDuplicateKey},
        {SQLITE_CONSTRAINT_PRIMARYKEY, DbOperation::Update, "", err::DbDuplicateKey},
        {SQLITE_CONSTRAINT_FOREIGNKEY, DbOperation::Delete, "", err::DbRelatedRecordsExist},
        {SQLITE_CONSTRAINT_FOREIGNKEY, DbOperation::Insert, "", err::DbNoRelatedRecord},
        {SQLITE_NOTADB, DbOperation::Open, "", err::DbNotADatabase},
        {SQLITE_CORRUPT, DbOperation::Compact, "", err::DbNotADatabase},
        {SQLITE_BUSY, DbOperation::Open, "", err::DbFileInUse},
        {SQLITE_READONLY, DbOperation::Open, "", err::DbFileInUse},
        {SQLITE_READONLY, DbOperation::Update, "", err::DbReadOnly},
        {SQLITE_FULL, DbOperation::Insert, "", err::DbDiskFull},
        {SQLITE_FULL, DbOperation::Compact, "", err::DiskFull},
        {SQLITE_IOERR_WRITE, DbOperation::Update, "", err::DbDiskIo},
        {SQLITE_CANTOPEN, DbOperation::Open, "", err::DbFileNotFound},
        {SQLITE_ERROR, DbOperation::Query, "no such table: X", err::DbUnknownTableOrQuery},
        {SQLITE_ERROR, DbOperation::Query, "no such column: X", err::DbTooFewParameters},
        {SQLITE_ERROR, DbOperation::Query, "near \"FROM\": syntax error", err::DbSyntaxError},
        {SQLITE_ERROR, DbOperation::Schema, "duplicate column name: X", err::DbFieldDefinedTwice},
        {SQLITE_MISMATCH, DbOperation::Update, "", err::TypeMismatch},
        {SQLITE_CONSTRAINT_CHECK, DbOperation::Insert, "CHECK constraint failed: Regel", err::DbValidationRule},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classicNumber(c.code, c.op, QString::fromUtf8(c.message)), c.number) << c.code << " " << c.message;
}

TEST(DbErrorTable, DescriptionStaysReadable)
{
    try {
        raiseDb(err::DbItemNotFound, QStringLiteral("Nummer"));
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DbItemNotFound);
        EXPECT_TRUE(e.description().startsWith(errorDescription(err::DbItemNotFound)));
        EXPECT_TRUE(e.description().contains(QStringLiteral("Nummer")));
    }
}

// The description of an error raised by `fn`; empty when it raised none.
QString descriptionOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const RuntimeError& e) {
        return QString::number(e.number()) + QStringLiteral(": ") + e.description();
    }
    return QString();
}

// A farm's name where a folder or a pipe lies is there, but no file: opening it keeps its number and words and
// says what lies there, without opening a pipe.
TEST(DbOpening, ANameWithoutAFileSaysWhatLiesThere)
{
    TempFolders folders;
    const QString folder = folders.dataFile(QStringLiteral("Ordner.0801"));
    const QString pipe = folders.dataFile(QStringLiteral("Pipe.0801"));
    const QString missing = folders.dataFile(QStringLiteral("Weg.0801"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::pair<QString, const char*> cases[] = {
        {folder, "ein Ordner"}, {pipe, "eine Pipe"}, {missing, "nicht vorhanden"}};
    for (const auto& [file, what] : cases)
        for (const bool readOnly : {false, true})
            EXPECT_EQ(descriptionOf([&] { Database::open(file, OpenOptions{.readOnly = readOnly}); }),
                      QStringLiteral("3024: Datei nicht gefunden. (%1 ist %2)").arg(file, QString::fromUtf8(what)))
                << what << readOnly;
}

// The engine keeps a database's full name and its journal's within a bound of its own, shorter than the file
// system's: a longer one is refused, as too long, before any file is made; the longest it takes works.
TEST(DbOpening, ANameLongerThanTheEngineTakesIsRefusedBeforeAFileIsMade)
{
    TempFolders folders;
    const qsizetype longest = sqlite3_vfs_find(nullptr)->mxPathname - qsizetype(strlen("-journal"));
    // Folders of at most 200 characters each, so that only the whole path is too long.
    const auto pathOf = [&](qsizetype length) {
        QString path = folders.dataDir();
        while (length - path.size() > 201)
            path = os::joinPath(path, QString(200, QLatin1Char('o')));
        QDir().mkpath(path);
        return os::joinPath(path, QString(length - path.size() - 1, QLatin1Char('b')));
    };
    const QString fits = pathOf(longest);
    ASSERT_EQ(fits.size(), longest);
    EXPECT_NO_THROW(Database::checkName(fits));
    Database::create(fits).createTable(TableDef{QStringLiteral("T"), {FieldDef::of(QStringLiteral("x"), FieldType::Long)}});
    EXPECT_NO_THROW(Database::open(fits).openRecordset(QStringLiteral("Select * from T")));

    for (const qsizetype length : {longest + 1, qsizetype(642), qsizetype(4056)}) {
        const QString tooLong = pathOf(length);
        const QString refusal = QStringLiteral("3024: Datei nicht gefunden. (%1 ist ein zu langer Name)").arg(tooLong);
        EXPECT_EQ(descriptionOf([&] { Database::checkName(tooLong); }), refusal) << length;
        EXPECT_EQ(descriptionOf([&] { Database::create(tooLong); }), refusal) << length;
        EXPECT_FALSE(QFileInfo::exists(tooLong)) << length;
    }
}

// A write that finds no room names the database and its folder after the standard text: the engine's own words
// ("database or disk is full") name no place the user could make room on. On a file system of its own with 64 KiB
// left (mounting it needs root: the test skips without).
TEST(DbOpening, AFullDiskNamesTheDatabaseAndItsFolder)
{
    VollerOrdner voll(64 * 1024);
    if (!voll.bereit())
        GTEST_SKIP() << "no file system of its own without root";
    const QString datei = os::joinPath(voll.pfad(), QStringLiteral("Hof.0801"));
    Database db = Database::create(datei);
    db.createTable(TableDef{QStringLiteral("T"), {FieldDef::memo(QStringLiteral("m"))}});
    const QString beschreibung = descriptionOf([&] {
        auto rs = db.openRecordset(QStringLiteral("Select * from T"));
        rs->AddNew();
        rs->Fields(QStringLiteral("m")).setValue(Variant(QString(300000, QLatin1Char('x'))));
        rs->Update();
    });
    EXPECT_EQ(beschreibung.toStdString(),
              QStringLiteral("3026: Nicht genügend Speicherplatz auf dem Datenträger. (Datei Hof.0801 im Ordner %1)")
                  .arg(voll.pfad())
                  .toStdString());
}

TEST(DbSqlValues, OnlyNumbersEnterQueryText)
{
    EXPECT_EQ(sqlNumber(Variant(42)), QStringLiteral("42"));
    EXPECT_EQ(sqlNumber(Variant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(sqlNumber(Variant(true)), QStringLiteral("-1"));
    EXPECT_EQ(sqlNumber(Variant("17")), QStringLiteral("17"));
    EXPECT_EQ(errorOf([] { sqlNumber(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { sqlNumber(Variant("1 or 1=1")); }), err::TypeMismatch);
    EXPECT_EQ(sqlKeyList(QStringLiteral("1, 2,3")), QStringLiteral("1,2,3"));
    EXPECT_EQ(sqlKeyList(QList<qint64>{4, 5}), QStringLiteral("4,5"));
    EXPECT_EQ(sqlKeyList(QString()), QString());
    EXPECT_EQ(errorOf([] { sqlKeyList(QStringLiteral("1,2) or (1=1")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { sqlKeyList(QStringLiteral("1,,2")); }), err::TypeMismatch);
}

} // namespace

} // namespace fq::test

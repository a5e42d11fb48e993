// A farm file from elsewhere acts through nothing but its rows: every connection of the layer is opened
// defensively, and a user's own view beside the program's tables is never read, nor stops a change of the schema.

#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/runtime/ErrorTable.h"

#include <sqlite3.h>

namespace fq::test {

namespace {

using DbDefensive = DbFixture;

// A plain connection of another tool, with the program's functions (as the shell with the extension has them).
struct Fremdzugang {
    explicit Fremdzugang(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &h);
        dbdetail::installTextRules(h);
    }
    ~Fremdzugang() { sqlite3_close(h); }
    // The engine's answer, with its message after a failure.
    QString run(const char* sql) const
    {
        char* fehler = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &fehler);
        const QString text = rc == SQLITE_OK ? QStringLiteral("ok") : QString::fromUtf8(fehler ? fehler : "?");
        sqlite3_free(fehler);
        return text;
    }
    sqlite3* h = nullptr;
};

TEST_F(DbDefensive, AConnectionOfTheLayerLoadsNoLibraryReadsNoViewAndNeverWritesTheSchemaTable)
{
    ASSERT_EQ(Fremdzugang(path).run("CREATE VIEW EigeneSicht AS SELECT Name FROM Kulturen"), QStringLiteral("ok"));
    sqlite3* h = nullptr;
    ASSERT_EQ(dbdetail::openDefended(path, SQLITE_OPEN_READWRITE, &h), SQLITE_OK);
    const auto run = [h](const char* sql) {
        char* fehler = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &fehler);
        sqlite3_free(fehler);
        return rc;
    };
    EXPECT_NE(run("SELECT load_extension('/tmp/fremd.so')"), SQLITE_OK);
    EXPECT_NE(run("SELECT * FROM EigeneSicht"), SQLITE_OK);
    run("PRAGMA writable_schema = ON");
    EXPECT_NE(run("UPDATE sqlite_master SET sql = 'x' WHERE name = 'Kulturen'"), SQLITE_OK);
    sqlite3_close(h);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen"))->RecordCount(), 4);
    EXPECT_EQ(Fremdzugang(path).run("SELECT * FROM EigeneSicht"), QStringLiteral("ok"));
}

// A trigger that another tool laid into the file after the program's check, or on a path that never had one, runs
// on no connection of the layer: neither the one open before it came nor one opened after.
TEST_F(DbDefensive, NoConnectionOfTheLayerRunsATrigger)
{
    ASSERT_EQ(Fremdzugang(path).run("CREATE TABLE Mitschrift (Wann TEXT); CREATE TRIGGER mitschreiben AFTER UPDATE ON "
                                    "Kulturen BEGIN INSERT INTO Mitschrift VALUES ('fremd'); UPDATE Kulturen SET "
                                    "Name = 'fremd'; END"),
              QStringLiteral("ok"));
    Database spaeter = Database::open(path, {false, true});
    for (Database* verbindung : {&db, &spaeter}) {
        auto rs = verbindung->openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 1"));
        rs->Edit();
        rs->Fields(QStringLiteral("Preis")).setValue(Variant(13.0));
        rs->Update();
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Mitschrift"))->RecordCount(), 0);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'fremd'"))->RecordCount(), 0);
}

// A rule of the user's (a CHECK constraint another tool wrote) that refuses a write of the program is named as
// what it is, never taken for a repeated key.
TEST_F(DbDefensive, AUsersRuleThatRefusesAWriteIsNamed)
{
    ASSERT_EQ(Fremdzugang(path).run("CREATE TABLE Eigenmengen (Nr INTEGER PRIMARY KEY, Menge LONG, CONSTRAINT "
                                    "MengePositiv CHECK (Menge > 0)); CREATE TABLE Eigenohnename (Menge LONG CHECK (Menge < 5))"),
              QStringLiteral("ok"));
    const struct {
        const char* tabelle;
        int menge;
        const char* regel;   // as the user named it, or its expression
    } faelle[] = {{"Eigenmengen", -7, "MengePositiv)"}, {"Eigenohnename", 7, "Menge < 5)"}};
    for (const auto& fall : faelle) {
        try {
            addRow(QString::fromUtf8(fall.tabelle), {{"Menge", fall.menge}});
            ADD_FAILURE() << fall.tabelle << ": the write was taken";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DbValidationRule) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(QString::fromUtf8(fall.regel))) << e.description().toStdString();
        }
    }
}

// The program's functions compute from their arguments alone: a file's index may call them where the schema is
// not trusted. One whose answer follows the clock (a day and month read as this year's date) is no pure function
// an index may hold.
TEST_F(DbDefensive, TheProgramsFunctionsAreInnocuousAndDeterministicWhereTheyDoNotReadTheClock)
{
    {
        const Fremdzugang fremd(path);
        ASSERT_EQ(fremd.run("CREATE INDEX EigenerIndex ON Kulturen (fq_ucase(Name), fq_left(Name, 2), fq_format(Preis))"),
                  QStringLiteral("ok"));
        for (const char* uhr : {"fq_year(Datum)", "fq_month(Datum)", "fq_day(Datum)", "fq_format(Datum, 'dd.mm.yyyy')"})
            EXPECT_TRUE(fremd.run(QStringLiteral("CREATE INDEX EigenerUhrIndex ON Kulturen (%1)").arg(QString::fromLatin1(uhr))
                                      .toUtf8()
                                      .constData())
                            .contains(QStringLiteral("non-deterministic")))
                << uhr;
    }
    Database eigene = Database::open(path, OpenOptions{false, true});
    auto rs = eigene.openRecordset(QStringLiteral("Select * from Kulturen"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Nummer")) = Variant(12);
    rs->Fields(QStringLiteral("Name")) = Variant(QStringLiteral("Hafer"));
    EXPECT_NO_THROW(rs->Update());
    EXPECT_EQ(eigene.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'HAFER'"))->RecordCount(), 1);
}

// The sqlite3 shell is welcome on a farm file: a view of the user's stays through the rebuild that adds a relation
// to the table it reads, and works after it.
TEST_F(DbDefensive, AUsersViewSurvivesTheRebuildOfTheTableItReads)
{
    db.createTable({QStringLiteral("Plan"), {FieldDef::counter(QStringLiteral("Lnummer"))}, {}});
    {
        const Fremdzugang fremd(path);
        ASSERT_EQ(fremd.run("CREATE VIEW EigeneSicht AS SELECT Jahr, Fläche FROM Anbau"), QStringLiteral("ok"));
    }
    db = Database();
    db = Database::open(path);
    db.addField(QStringLiteral("Anbau"), FieldDef::of(QStringLiteral("Plan"), FieldType::Long));
    db.createRelation({QStringLiteral("PlanAnbau"), QStringLiteral("Plan"), QStringLiteral("Anbau"),
                       {{QStringLiteral("Lnummer"), QStringLiteral("Plan")}}});
    EXPECT_EQ(db.relations().size(), 1);
    db = Database();
    const Fremdzugang fremd(path);
    EXPECT_EQ(fremd.run("SELECT * FROM EigeneSicht"), QStringLiteral("ok"));
}

} // namespace

} // namespace fq::test

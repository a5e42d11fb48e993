// A farm file from elsewhere acts through nothing but its rows: every connection of the layer is opened
// defensively, and a user's own view beside the program's tables is never read, nor stops a change of the schema.

#include "DbFixture.h"

#include "platform/db/Connection.h"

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

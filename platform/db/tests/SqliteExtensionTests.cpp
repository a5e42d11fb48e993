/*
 * Adds four crops to the fixture's farm file, closes it and queries it through the sqlite3 shell
 * as a separate process. The shell helper returns exit code, output and error text, and loads the
 * extension only on request, so one test shows the failure without it and the other the results
 * with it.
 */
#include "DbFixture.h"

#include <QProcess>

namespace fq::test {
namespace {

// A farm file as the program writes it, read with the sqlite3 shell (package sqlite3), with and without the
// program's extension.
class SqliteExtension : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Numbers from 101 up let the queries leave out the fixture's own crops with Nummer > 100.
        int nummer = 101;
        for (const char* name : {"Weizen", "gerste", "ärbse", "Äpfel"})
            addRow(QStringLiteral("Kulturen"), {{QStringLiteral("Nummer"), Variant::integer(nummer++)},
                                                {QStringLiteral("Name"), QString::fromUtf8(name)}});
        db.close();
    }

    struct Result {
        int exitCode;
        QString out;
        QString err;
    };
    Result shell(const QString& sql, bool withExtension)
    {
        QStringList args{QStringLiteral("-readonly"), QStringLiteral("-batch"), path};
        // The shell runs the arguments after the file name in turn, so the extension must be
        // loaded before the SQL.
        if (withExtension)
            args << QStringLiteral(".load ") + QStringLiteral(FQ_SQLITE_EXTENSION_FILE);
        args << sql;
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), args);
        EXPECT_TRUE(sqlite.waitForFinished(20000)) << "sqlite3 not installed?";
        return {sqlite.exitCode(), QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(sqlite.readAllStandardError()).trimmed()};
    }
};

TEST_F(SqliteExtension, WithoutItTheTextColumnsCannotBeComparedOrSorted)
{
    const Result r = shell(QStringLiteral("SELECT Name FROM Kulturen ORDER BY Name;"), false);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no such collation sequence: FQTEXT"))) << r.err.toStdString();
}

TEST_F(SqliteExtension, TheShellComparesSortsAndCallsTheQueryFunctionsAsTheProgramDoes)
{
    Result r = shell(QStringLiteral("SELECT group_concat(Name, ', ') FROM "
                                    "(SELECT Name FROM Kulturen WHERE Nummer > 100 ORDER BY Name);"),
                     true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Case is ignored and ä sorts with a. By bytes Weizen would come first and the umlauts last.
    EXPECT_EQ(r.out, QStringLiteral("Äpfel, ärbse, gerste, Weizen"));

    r = shell(QStringLiteral("SELECT Nummer FROM Kulturen WHERE Name = 'WEIZEN' AND Nummer > 100;"
                             "SELECT count(*) FROM Kulturen WHERE Name LIKE '?rbse' AND Nummer > 100;"
                             "SELECT fq_format(1234.5, '###,##0.00');"),
              true);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The comparison ignores case, ? matches the one letter ä, and the number gets a decimal
    // comma.
    EXPECT_EQ(r.out, QStringLiteral("101\n1\n1.234,50"));
}

} // namespace
} // namespace fq::test

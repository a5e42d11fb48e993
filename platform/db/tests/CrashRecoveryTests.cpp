#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/os/FileSystem.h"
#include "testsupport/KilledWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>

namespace fq::test {
namespace {

// A write killed inside its transaction leaves the file half written, its journal beside it.
class DbCrash : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Rows on more pages than the killed writer's cache holds.
        db.connection()->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO Kulturen (Nummer, Name, Anmerkung) SELECT i, 'Kultur ' || i, printf('%.200c', 'x') FROM n"));
        db.close();
        before = os::readWholeFile(path);
    }

    // The write killed half-way, and the proof that a read-only connection refuses the file as it lies now.
    void killTheWrite()
    {
        ASSERT_TRUE(killedInsideWrite(path));
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_extended_result_codes(raw, 1);
        EXPECT_EQ(sqlite3_exec(raw, "PRAGMA schema_version", nullptr, nullptr, nullptr), SQLITE_READONLY_ROLLBACK);
        sqlite3_close_v2(raw);
    }

    QByteArray before;
};

// Whichever opening comes first after the crash, the unfinished write is rolled back and the file is as it was.
TEST_F(DbCrash, EveryOpeningFindsTheFileAsItWasBeforeTheKilledWrite)
{
    const auto rows = [](const Database& d) {
        return d.openRecordset(QStringLiteral("Select count(*) from Kulturen"))->Fields(0).Value().toDouble();
    };
    struct Fall {
        const char* opening;
        std::function<void(const QString&)> open;
    };
    const Fall faelle[] = {
        {"a read-only connection of its own",
         [&](const QString& p) { EXPECT_EQ(rows(Database::open(p, {.readOnly = true, .separateConnection = true})), 1405); }},
        {"the shared read-only connection", [&](const QString& p) { EXPECT_EQ(rows(Database::open(p, {.readOnly = true})), 1405); }},
        {"the integrity check", [](const QString& p) { Database::checkIntegrity(p); }},
        {"the check that answers", [](const QString& p) { EXPECT_TRUE(Database::isIntact(p)); }},
        {"a writable connection", [&](const QString& p) { EXPECT_EQ(rows(Database::open(p)), 1405); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.opening);
        killTheWrite();
        try {
            fall.open(path);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(os::journalFileOf(path)));
        EXPECT_EQ(os::readWholeFile(path), before);
    }
}

// On a file system that cannot be written the journal cannot be played back: the opening is refused as one of a
// file held elsewhere, and file and journal stay untouched for an opening that can write.
TEST_F(DbCrash, AFileThatCannotBeWrittenKeepsItsJournalAndIsRefused)
{
    killTheWrite();
    const QByteArray journal = os::readWholeFile(os::journalFileOf(path));
    QTemporaryDir ordner;
    const QByteArray mountPoint = QFile::encodeName(ordner.path());
    if (!ordner.isValid() || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "a file system that cannot be written is a mount of its own, and mounting one needs root";
    const QString kopie = QDir(ordner.path()).filePath(QStringLiteral("Betrieb.0801"));
    ASSERT_TRUE(QFile::copy(path, kopie));
    ASSERT_TRUE(QFile::copy(os::journalFileOf(path), os::journalFileOf(kopie)));
    ASSERT_EQ(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8m"), 0);

    EXPECT_EQ(errorOf([&] { Database::open(kopie, {.readOnly = true, .separateConnection = true}); }), err::DbFileInUse);
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(kopie); }), err::DbFileInUse);
    EXPECT_EQ(os::readWholeFile(os::journalFileOf(kopie)), journal);
    EXPECT_EQ(os::readWholeFile(kopie), os::readWholeFile(path));
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

} // namespace
} // namespace fq::test

#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/os/FileSystem.h"
#include "testsupport/KilledWriter.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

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

// What the openings that may not write say of a file with an unfinished write: the numbers a read-only
// connection and the integrity check raise.
struct Refusals {
    int connection = 0;
    int integrityCheck = 0;
};

Refusals refusalsOf(const QString& file)
{
    return {errorOf([&] { Database::open(file, {.readOnly = true, .separateConnection = true}); }),
            errorOf([&] { Database::checkIntegrity(file); })};
}

// The user "nobody", looked up before a process is forked to become him.
struct OrdinaryUser {
    uid_t uid = 65534;
    gid_t gid = 65534;
};

OrdinaryUser nobody()
{
    const passwd* entry = ::getpwnam("nobody");
    return entry ? OrdinaryUser{entry->pw_uid, entry->pw_gid} : OrdinaryUser{};
}

// Why the file cannot be opened as an ordinary user who may read it and not write it: empty when it can. Run in
// the process about to open it: an administrator gives up his rights for good first (file modes do not stop
// him), becoming `user`.
std::string becomeAUserWhoMayOnlyRead(const QString& file, const OrdinaryUser& user)
{
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
        return "an administrator who cannot become an ordinary user";
    const QByteArray name = QFile::encodeName(file);
    if (const int fd = ::open(name.constData(), O_WRONLY); fd >= 0) {
        ::close(fd);
        return "a user whom file modes do not stop";
    }
    if (const int fd = ::open(name.constData(), O_RDONLY); fd >= 0) {
        ::close(fd);
        return {};
    }
    return "a folder the ordinary user cannot reach";
}

// On a file system that cannot be written the journal cannot be played back: the opening is refused as one of a
// file held elsewhere, and file and journal stay untouched for an opening that can write.
TEST_F(DbCrash, AFileThatCannotBeWrittenKeepsItsJournalAndIsRefused)
{
    killTheWrite();
    const QByteArray journal = os::readWholeFile(os::journalFileOf(path));
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    TmpfsMount mount(ordner.path());
    if (!mount.mounted())
        GTEST_SKIP() << "a file system that cannot be written is a mount of its own, and mounting one needs root";
    const QString kopie = QDir(ordner.path()).filePath(QStringLiteral("Betrieb.0801"));
    ASSERT_TRUE(QFile::copy(path, kopie));
    ASSERT_TRUE(QFile::copy(os::journalFileOf(path), os::journalFileOf(kopie)));
    ASSERT_TRUE(mount.makeReadOnly());

    const Refusals refusals = refusalsOf(kopie);
    EXPECT_EQ(refusals.connection, err::DbFileInUse);
    EXPECT_EQ(refusals.integrityCheck, err::DbFileInUse);
    EXPECT_EQ(os::readWholeFile(os::journalFileOf(kopie)), journal);
    EXPECT_EQ(os::readWholeFile(kopie), os::readWholeFile(path));
}

// The same for a user who may read the folder, the file and its journal and write none of them: the opening runs
// as such a user, in a process of its own.
TEST_F(DbCrash, AFileTheUserMayNotWriteKeepsItsJournalAndIsRefused)
{
    killTheWrite();
    const QByteArray journal = os::readWholeFile(os::journalFileOf(path));
    ReadOnlyFolder ordner(ReadOnlyFolder::For::OrdinaryUser);
    ASSERT_TRUE(ordner.ready());
    const QString kopie = ordner.filePath(QStringLiteral("Betrieb.0801"));
    ASSERT_TRUE(QFile::copy(path, kopie));
    ASSERT_TRUE(QFile::copy(os::journalFileOf(path), os::journalFileOf(kopie)));
    ASSERT_TRUE(ordner.protect());

    // What the user's process found: why it could not run (empty when it ran) and the refusals.
    struct Answer {
        char whyNot[80] = {};
        Refusals refusals;
    };
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const OrdinaryUser ordinary = nobody();
    OtherProcess user([&] {
        Answer answer;
        const std::string whyNot = becomeAUserWhoMayOnlyRead(kopie, ordinary);
        std::strncpy(answer.whyNot, whyNot.c_str(), sizeof answer.whyNot - 1);
        if (whyNot.empty())
            answer.refusals = refusalsOf(kopie);
        if (::write(pipe[1], &answer, sizeof answer) != sizeof answer)
            throw 1;
    });
    ::close(pipe[1]);
    Answer answer;
    const bool answered = user.started() && ::read(pipe[0], &answer, sizeof answer) == sizeof answer;
    ::close(pipe[0]);
    ASSERT_TRUE(answered) << "the user's process ran through";
    if (answer.whyNot[0] != 0)
        GTEST_SKIP() << "no ordinary user to open the file as: " << answer.whyNot;

    EXPECT_EQ(answer.refusals.connection, err::DbFileInUse);
    EXPECT_EQ(answer.refusals.integrityCheck, err::DbFileInUse);
    EXPECT_EQ(os::readWholeFile(os::journalFileOf(kopie)), journal);
    EXPECT_EQ(os::readWholeFile(kopie), os::readWholeFile(path));
}

} // namespace
} // namespace fq::test

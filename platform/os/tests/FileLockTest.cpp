#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/tests/TestHelpers.h"
#include "testsupport/OtherProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace fq::test {
namespace {

// One holder at a time across programs; a crashed holder leaves only an empty file that the next one takes
// over and removes; this program's own lock is never "elsewhere"; a refused attempt keeps what was held.
TEST(FileLock, OneHolderAtATimeAcrossProgramsAndNoneAfterACrash)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral(".fq-Hof.0801.lock"));
    const QString anderer = ordner.filePath(QStringLiteral(".fq-Anderer.0801.lock"));

    OtherProcess erstes([&] {
        static os::FileLock sperre;
        if (!sperre.tryLock(pfad))
            throw 1;
    });
    ASSERT_TRUE(erstes.started());
    EXPECT_TRUE(os::isLockedElsewhere(pfad));
    os::FileLock meine;
    EXPECT_FALSE(meine.tryLock(pfad));
    EXPECT_FALSE(meine.isLocked());

    ASSERT_TRUE(meine.tryLock(anderer));
    EXPECT_FALSE(meine.tryLock(pfad));
    EXPECT_TRUE(meine.isLocked()) << "a refused attempt keeps the lock held before";
    EXPECT_EQ(meine.path(), anderer);

    erstes.kill();
    EXPECT_TRUE(QFileInfo::exists(pfad));
    EXPECT_FALSE(os::isLockedElsewhere(pfad));
    ASSERT_TRUE(meine.tryLock(pfad));
    EXPECT_FALSE(QFileInfo::exists(anderer)) << "the lock let go of is removed";
    EXPECT_FALSE(os::isLockedElsewhere(pfad)) << "this program's own lock";
    os::FileLock zweite;
    EXPECT_FALSE(zweite.tryLock(pfad)) << "one holder in this program too";

    OtherProcess spaeter([&] {
        static os::FileLock sperre;
        if (sperre.tryLock(pfad))
            throw 1;
    });
    EXPECT_TRUE(spaeter.started()) << "another program cannot take it while this one holds it";

    meine.release();
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_FALSE(os::isLockedElsewhere(pfad));
}

// The start clears what a killed run left of the program's own temporary and lock files (a takeover's copy with
// its unfinished database and their journals among them), and nothing that a running program holds (a copy being
// written, a lock, the copy of a farm whose lock it holds, a farm named like a copy's journal that another program
// holds under its own lock) or that is not of its naming (a farm "rHof").
TEST(FileLock, LeftoversOfACrashGoAndNothingElse)
{
    QTemporaryDir ordner;
    const auto datei = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    for (const char* name : {".fq-0123456789abcdef.tmp", ".fq-r-Hof.0801.tmp", ".fq-Alt.0801.lock", ".fq-live.tmp",
                             ".fq-r-Hof.0801.tmp.part", ".fq-r-Hof.0801.tmp.part-journal", ".fq-r-Hof.0801.tmp-journal",
                             ".fq-Hof.0801.tmp.part", ".fq-Anderer.0801.tmp.part", ".fq-Anderer.0801.tmp-journal",
                             ".fq-Anderer.0801.lock", ".fq-Hof.0801.lock", ".fq-Feld.0801.tmp-journal", "rHof.0801",
                             "Hof.0801", ".fq-notiz.txt", ".fq-notiz.part", "fq-x.tmp", "fq-x.tmp.part"}) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    OtherProcess anderes([&] {
        static os::FileLock kopie;
        static os::FileLock sperre;
        static os::FileLock farm;
        if (!kopie.tryLock(datei(".fq-live.tmp")) || !sperre.tryLock(datei(".fq-Anderer.0801.lock"))
            || !farm.tryLock(os::lockFileOf(datei(".fq-Feld.0801.tmp-journal"))))
            throw 1;
    });
    ASSERT_TRUE(anderes.started());
    os::FileLock eigene;
    ASSERT_TRUE(eigene.tryLock(datei(".fq-Hof.0801.lock")));

    EXPECT_EQ(os::removeLeftovers(ordner.path()), 7);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{".fq-.fq-Feld.0801.tmp-journal.lock", ".fq-Anderer.0801.lock",
                           ".fq-Anderer.0801.tmp-journal", ".fq-Anderer.0801.tmp.part", ".fq-Feld.0801.tmp-journal",
                           ".fq-Hof.0801.lock", ".fq-live.tmp", ".fq-notiz.part", ".fq-notiz.txt", "Hof.0801",
                           "fq-x.tmp", "fq-x.tmp.part", "rHof.0801"}));
    EXPECT_EQ(os::removeLeftovers(QStringLiteral("/kein/Ordner")), 0);
}

// A pipe named like a leftover would hold a plain open until a writer came, and with it the start and every
// takeover: the rule looks before it opens, passes over anything but a plain file, and keeps a copy whose lock is
// no plain file. The rule runs in a second process, so that waiting on a pipe fails the test instead of hanging it.
TEST(FileLock, TheLeftoversRuleNeverWaitsOnANameThatIsNoPlainFile)
{
    QTemporaryDir ordner;
    const auto datei = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    const QStringList rohre{".fq-x.0801.lock", ".fq-x.0801.tmp", ".fq-x.0801.tmp-journal", ".fq-y.0801.lock"};
    for (const QString& rohr : rohre)
        ASSERT_EQ(::mkfifo(QFile::encodeName(ordner.filePath(rohr)).constData(), 0600), 0);
    for (const char* name : {".fq-y.0801.tmp", ".fq-z.0801.tmp"}) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    OtherProcess start([&] {
        if (os::removeLeftovers(ordner.path()) != 1 || !os::isLockedElsewhere(datei(".fq-y.0801.lock")))
            throw 1;
    });
    ASSERT_TRUE(start.started()) << "the rule came back, having removed only the plain leftover";
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              QStringList(rohre) << ".fq-y.0801.tmp");
}

// A link at a hidden name is none of the program's files, whether it points to nowhere or to a file of the user:
// another program's start leaves the link and what it points to alone, a lock cannot be taken there, and a copy
// whose lock name is a link counts as guarded.
TEST(FileLock, ALinkAtAHiddenNameIsNeverFollowedAndCountsAsHeld)
{
    QTemporaryDir ordner;
    QTemporaryDir anderswo;
    const auto datei = [&](const char* name) { return ordner.filePath(QString::fromUtf8(name)); };
    const QString vorhanden = anderswo.filePath(QStringLiteral("Notizen.txt"));
    const QString fehlt = anderswo.filePath(QStringLiteral("fehlt.txt"));
    writeBytes(vorhanden, "notiert");
    writeBytes(datei(".fq-Hof.0801.tmp"), "kopie");
    const QList<std::pair<const char*, QString>> links{
        {".fq-Hof.0801.lock", fehlt},          {".fq-programm.lock", vorhanden}, {".fq-a.0801.tmp", vorhanden},
        {".fq-a.0801.tmp-journal", fehlt},     {".fq-b.0801.tmp.part", vorhanden},
        {".fq-b.0801.tmp.part-journal", fehlt}, {".fq-c.0801.lock", vorhanden}};
    for (const auto& [name, ziel] : links)
        ASSERT_TRUE(QFile::link(ziel, datei(name))) << name;

    EXPECT_EQ(anotherStartClears(ordner.path()), 0);
    for (const auto& [name, ziel] : links)
        EXPECT_TRUE(QFileInfo(datei(name)).isSymLink()) << name;
    EXPECT_EQ(readBytes(datei(".fq-Hof.0801.tmp")), QByteArray("kopie")) << "its lock name is a link: guarded";

    for (const char* name : {".fq-Hof.0801.lock", ".fq-programm.lock"}) {
        SCOPED_TRACE(name);
        os::FileLock sperre;
        EXPECT_FALSE(sperre.tryLock(datei(name)));
        EXPECT_TRUE(os::isLockedElsewhere(datei(name)));
        EXPECT_TRUE(QFileInfo(datei(name)).isSymLink());
    }
    EXPECT_EQ(readBytes(vorhanden), QByteArray("notiert"));
    EXPECT_FALSE(QFileInfo::exists(fehlt)) << "nothing is made where a link points";
}

} // namespace
} // namespace fq::test

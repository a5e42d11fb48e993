#include "platform/os/Shell.h"

#include "platform/os/tests/TestHelpers.h"
#include "testsupport/RecordingOpener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fq::os {
namespace {

// The opener of each target is a process of its own: its note may be read half-written, and counts only once its
// line end has come.
TEST(RecordingOpener, ANoteCountsOnceItsLineEndHasCome)
{
    QTemporaryDir dir;
    const QString notes = QDir(dir.path()).filePath("geoeffnet.txt");
    test::writeBytes(notes, "/Programm/Hilfe.HTM\n/Programm/Tierart");
    EXPECT_EQ(test::wholeLines(notes, 1), QStringList{"/Programm/Hilfe.HTM"});
    test::writeBytes(notes, "/Programm/Hilfe.HTM\n/Programm/Tierarten.HTM\n");
    EXPECT_EQ(test::wholeLines(notes, 2), (QStringList{"/Programm/Hilfe.HTM", "/Programm/Tierarten.HTM"}));
}

// A folder of its own with a stand-in opener that notes the targets it is given.
class OsShellTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::RecordingOpener opener{dir.path()};
};

TEST_F(OsShellTest, MailLinkReachesTheOpenerEncoded)
{
    ASSERT_TRUE(openExternally(QStringLiteral("mailto:support@example.at?subject=Support-Anfrage&body=Velmo Flurantis 8.0\nDaten: /home/bäuerin")));
    EXPECT_EQ(opener.lastTarget(), "mailto:support@example.at?subject=Support-Anfrage&body=Velmo%20Flurantis%208.0%0ADaten:%20/home/b%C3%A4uerin");
}

TEST_F(OsShellTest, DocumentIsOpenedByItsFullPath)
{
    const QString page = QDir(dir.path()).filePath("-Betriebe.HTM");
    QFile(page).open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const bool started = openExternally("-Betriebe.HTM");
    QDir::setCurrent(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(opener.lastTarget(), page);
}

TEST_F(OsShellTest, NothingStartsForAMissingDocumentOrOpener)
{
    EXPECT_FALSE(openExternally(QDir(dir.path()).filePath("Fehlt.HTM")));
    EXPECT_FALSE(openExternally("  "));
    const test::ScopedEnv missing("FQ_OPEN_COMMAND", QDir(dir.path()).filePath("no-such-opener"));
    EXPECT_FALSE(openExternally("https://www.example.at/update?version=8000000&id=1"));
}

// xdg-open ends at once with 3 when no program can show the target, and stays running while one shows it.
TEST_F(OsShellTest, TheOpenersAnswerTellsWhetherTheTargetIsShown)
{
    const auto opener = [&](const char* name, const char* body) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write(body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    const QString address = QStringLiteral("https://www.example.at/");
    {
        const test::ScopedEnv none("FQ_OPEN_COMMAND", opener("none.sh", "#!/bin/sh\nexit 3\n"));
        // The wait ends with the opener, so a long one costs nothing and holds on a busy machine.
        EXPECT_FALSE(openExternally(address, {}, 60000)) << "waited for: the failure is the answer";
        bool failed = false;
        ASSERT_TRUE(openExternally(address, [&] { failed = true; }));
        const QDeadlineTimer deadline(10000);
        while (!failed && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(failed) << "not waited for: the failure comes from the event loop";
    }
    {
        const test::ScopedEnv shown("FQ_OPEN_COMMAND", opener("shown.sh", "#!/bin/sh\nexit 0\n"));
        EXPECT_TRUE(openExternally(address, {}, 5000));
    }
    {
        // A viewer still open when the wait ends has shown it.
        const test::ScopedEnv viewer("FQ_OPEN_COMMAND", opener("viewer.sh", "#!/bin/sh\nsleep 2\n"));
        EXPECT_TRUE(openExternally(address, {}, 100));
    }
}

} // namespace
} // namespace fq::os

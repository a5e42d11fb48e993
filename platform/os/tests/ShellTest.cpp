#include "platform/os/Shell.h"

#include "platform/os/tests/TestHelpers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace fq::os {
namespace {

// A stand-in opener that writes the argument it was given into a file.
class OsShellTest : public ::testing::Test {
protected:
    OsShellTest() : opener("FQ_OPEN_COMMAND", QDir(dir.path()).filePath("opener.sh"))
    {
        QFile script(QDir(dir.path()).filePath("opener.sh"));
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString openedWith() const
    {
        QFile out(QDir(dir.path()).filePath("opener.sh.out"));
        const QDeadlineTimer deadline(10000);
        while (!out.exists() && !deadline.hasExpired())
            QThread::msleep(10);
        return out.open(QIODevice::ReadOnly) ? QString::fromUtf8(out.readAll()) : QStringLiteral("<not opened>");
    }

    QTemporaryDir dir;
    test::ScopedEnv opener;
};

TEST_F(OsShellTest, MailLinkReachesTheOpenerEncoded)
{
    ASSERT_TRUE(openExternally(QStringLiteral("mailto:support@example.at?subject=Support-Anfrage&body=Velmo Flurantis 8.0\nDaten: /home/bäuerin")));
    EXPECT_EQ(openedWith(), "mailto:support@example.at?subject=Support-Anfrage&body=Velmo%20Flurantis%208.0%0ADaten:%20/home/b%C3%A4uerin");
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
    EXPECT_EQ(openedWith(), page);
}

TEST_F(OsShellTest, NothingStartsForAMissingDocumentOrOpener)
{
    EXPECT_FALSE(openExternally(QDir(dir.path()).filePath("Fehlt.HTM")));
    EXPECT_FALSE(openExternally("  "));
    const test::ScopedEnv missing("FQ_OPEN_COMMAND", QDir(dir.path()).filePath("no-such-opener"));
    EXPECT_FALSE(openExternally("https://www.example.at/update?version=8000000&id=1"));
}

} // namespace
} // namespace fq::os

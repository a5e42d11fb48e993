// Every test process keeps off the user's home: the home folder and the folders where Qt keeps a user's settings,
// caches and runtime files are the run's own, inside the temporary folder the test main makes and removes.

#include "testsupport/Benutzerordner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace fq::test {
namespace {

TEST(Benutzerordner, EachLiesInTheRunsTemporaryFolder)
{
    // The run's temporary files go into a folder of it too.
    const QString lauf = QFileInfo(qEnvironmentVariable("TMPDIR")).absolutePath();
    for (const char* variable : Benutzerordnervariablen) {
        const QString ordner = qEnvironmentVariable(variable);
        EXPECT_TRUE(ordner.startsWith(lauf + u'/')) << variable << ' ' << ordner.toStdString();
        EXPECT_TRUE(QFileInfo(ordner).isDir()) << variable;
    }
    EXPECT_EQ(QDir::homePath(), qEnvironmentVariable("HOME"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
              qEnvironmentVariable("XDG_CACHE_HOME"));
}

TEST(Benutzerordner, AFileDialogKeepsItsStateThere)
{
    const QString stand = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("QtProject.conf"));
    QFile::remove(stand);
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        dialog.reject();
    }
    EXPECT_TRUE(QFileInfo::exists(stand));
}

} // namespace
} // namespace fq::test

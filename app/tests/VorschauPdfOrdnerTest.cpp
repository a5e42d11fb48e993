// The folder the program hands every page preview at its start for "Als PDF speichern": the export folder of the
// program folder, made when the user removed it, and none when it cannot be made (the file dialog then chooses).

#include "app/Programm.h"
#include "shell/tests/ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fq::test {
namespace {

class VorschauPdfOrdnerTest : public ShellTest {
protected:
    VorschauPdfOrdnerTest() { ProgrammPfad = folders.programDir(); }

    QString exporte() const { return QDir(folders.programDir()).filePath(QStringLiteral("Exporte")); }
};

TEST_F(VorschauPdfOrdnerTest, IsTheExportFolderMadeWhenItIsMissing)
{
    ASSERT_FALSE(QFileInfo::exists(exporte()));
    for (int aufruf = 0; aufruf < 2; ++aufruf) {
        SCOPED_TRACE(aufruf);
        EXPECT_EQ(QDir::cleanPath(VorschauPdfOrdner()), QDir::cleanPath(exporte()));
        EXPECT_TRUE(QFileInfo(exporte()).isDir());
    }
}

TEST_F(VorschauPdfOrdnerTest, IsNoneWhenAFileStandsWhereTheExportFolderShouldBe)
{
    QFile datei(exporte());
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    EXPECT_EQ(VorschauPdfOrdner(), QString());
    EXPECT_TRUE(QFileInfo(exporte()).isFile());
}

} // namespace
} // namespace fq::test

#include "platform/os/ProgramFolder.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/os/tests/TestHelpers.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TempFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace fq::os {
namespace {

using test::writeBytes;
using test::readBytes;

// Every file and folder under `root`, as relative paths.
QStringList tree(const QString& root)
{
    QStringList items;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        items.append(QDir(root).relativeFilePath(it.next()));
    items.sort();
    return items;
}

class OsProgramFolderTest : public ::testing::Test {
protected:
    OsProgramFolderTest() : resourceEnv("FQ_RESOURCE_DIR", resources.path())
    {
        writeBytes(resources.filePath("Stammdaten allgemein.0800"), "template master data");
        writeBytes(resources.filePath("Leerdatenbank.0800"), "empty farm");
        writeBytes(resources.filePath("texte.mdb"), "texts");
        writeBytes(resources.filePath("Betriebe.HTM"), "<html>help</html>");
        writeBytes(resources.filePath("Hilfe.HTM"), "overview");
        writeBytes(resources.filePath("en/Hilfe.HTM"), "English overview");
        writeBytes(resources.filePath("Reporte/Feldblatt.lst"), "shipped report");
        writeBytes(resources.filePath("Reporte/Etiketten/Sack.lbl"), "label");
        writeBytes(resources.filePath("Schemata/ppp-record.schema.json"), "schema");
        QDir(resources.path()).mkpath("Exporte");
        QDir(resources.path()).mkpath("Schemen");
    }

    test::TempFolders folders;
    QTemporaryDir resources;
    test::ScopedEnv resourceEnv;
};

// Every shipped file comes whole and with the shipped file's time of change, so that a later filling knows the
// program's own copies by their size and time.
TEST_F(OsProgramFolderTest, FillsAMissingProgramFolderFromTheResources)
{
    const QString program = QDir(folders.programDir()).filePath("new/Velmo Flurantis");
    const test::ScopedEnv programEnv("FQ_PROGRAM_DIR", program);
    const QDateTime frueher = QDateTime::currentDateTime().addDays(-3);
    for (const QString& datei : tree(resources.path())) {
        QFile f(resources.filePath(datei));
        if (QFileInfo(f).isFile() && f.open(QIODevice::ReadWrite))
            ASSERT_TRUE(f.setFileTime(frueher, QFileDevice::FileModificationTime));
    }
    const QStringList shipped = tree(resources.path());

    EXPECT_EQ(programFolder(), program);
    EXPECT_EQ(ensureProgramFolder(), program);
    EXPECT_EQ(tree(program), shipped);
    for (const QString& datei : shipped) {
        SCOPED_TRACE(datei.toStdString());
        const QFileInfo geliefert(resources.filePath(datei)), kopie(QDir(program).filePath(datei));
        if (!geliefert.isFile())
            continue;
        EXPECT_EQ(readBytes(kopie.filePath()), readBytes(geliefert.filePath()));
        EXPECT_EQ(kopie.lastModified(), geliefert.lastModified());
    }
    EXPECT_EQ(readBytes(QDir(program).filePath("Reporte/Etiketten/Sack.lbl")), "label");
    EXPECT_EQ(tree(resources.path()), shipped);
}

TEST_F(OsProgramFolderTest, AnEarlierVersionsTextDatabaseIsReplacedByTheInstalledOne)
{
    const QDir program(folders.programDir());
    writeBytes(program.filePath("TEXTE.MDB"), "texts of an earlier version");
    writeBytes(program.filePath("Hilfe.HTM"), "the overview of an earlier version");
    writeBytes(program.filePath("Stammdaten allgemein.0800"), "the user's master data");
    writeBytes(program.filePath("EN/hilfe.htm"), "the English overview of an earlier version");
    writeBytes(program.filePath("Schemata/ppp-record.schema.json"), "the schema of an earlier version");

    ensureProgramFolder();

    EXPECT_EQ(readBytes(program.filePath("Schemata/ppp-record.schema.json")), "schema");

    EXPECT_EQ(readBytes(program.filePath("TEXTE.MDB")), "texts");
    EXPECT_EQ(readBytes(program.filePath("Hilfe.HTM")), "overview");
    EXPECT_EQ(readBytes(program.filePath("EN/hilfe.htm")), "English overview");
    EXPECT_FALSE(QFile::exists(program.filePath("en")));
    EXPECT_FALSE(QFile::exists(program.filePath("texte.mdb")));
    EXPECT_EQ(readBytes(program.filePath("Stammdaten allgemein.0800")), "the user's master data");
}

// A start knows a copy by its size and its time of change; a copy of the shipped size with other bytes and another
// time (an earlier version's, a restored one) is still replaced, and then carries the shipped file's time.
TEST_F(OsProgramFolderTest, ACopyOfTheShippedSizeWithOtherBytesIsReplacedAndTakesTheShippedTime)
{
    const QDir program(folders.programDir());
    ensureProgramFolder();
    const QString kopie = program.filePath("texte.mdb");
    const QDateTime geliefert = QFileInfo(resources.filePath("texte.mdb")).lastModified();
    EXPECT_EQ(QFileInfo(kopie).lastModified(), geliefert);

    writeBytes(kopie, "TEXTS");
    QFile datei(kopie);
    ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
    ASSERT_TRUE(datei.setFileTime(geliefert.addDays(-30), QFileDevice::FileModificationTime));
    datei.close();

    ensureProgramFolder();

    EXPECT_EQ(readBytes(kopie), "texts");
    EXPECT_EQ(QFileInfo(kopie).lastModified(), geliefert);
}

// A start fills the program folder only when the shipped set changed since the folder's last filling (told by the
// stamp the build lays beside the set); a place passed over leaves the filling unstamped, so that the next start
// tells it again.
TEST_F(OsProgramFolderTest, FillsOnlyWhenTheShippedSetChangedSinceTheLastFilling)
{
    const QDir program(folders.programDir());
    writeBytes(resources.filePath(".shipped-set"), "set 1");
    ensureProgramFolder();
    EXPECT_EQ(readBytes(program.filePath("texte.mdb")), "texts");
    QFile::remove(program.filePath("Leerdatenbank.0800"));

    ensureProgramFolder();
    EXPECT_FALSE(QFile::exists(program.filePath("Leerdatenbank.0800"))) << "the same set is not looked at again";

    writeBytes(resources.filePath(".shipped-set"), "set 2");
    QFile::remove(program.filePath("Hilfe.HTM"));
    ASSERT_TRUE(program.mkpath("Hilfe.HTM"));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        std::vector<BlockedPlace> blocked;
        ensureProgramFolder(&blocked);
        EXPECT_EQ(readBytes(program.filePath("Leerdatenbank.0800")), "empty farm");
        EXPECT_EQ(readBytes(program.filePath("texte.mdb")), "texts");
        ASSERT_EQ(blocked.size(), 1U);
        EXPECT_EQ(blocked[0].path, program.filePath("Hilfe.HTM"));
        QFile::remove(program.filePath("Leerdatenbank.0800"));
    }
}

// A program-owned copy that another tool changed after a whole filling (its size or its time no longer those the
// filling left), or that something else took the place of, is noticed at the next start of the same set: the copy
// is put back, the place told; the other copies and the user's files are not looked at again.
TEST_F(OsProgramFolderTest, AProgramOwnedCopyChangedByAnotherToolIsPutBackOrItsPlaceTold)
{
    const QDir program(folders.programDir());
    writeBytes(resources.filePath(".shipped-set"), "set 1");
    ensureProgramFolder();
    QFile::remove(program.filePath("Leerdatenbank.0800"));

    struct Fall {
        const char* was;
        std::function<void()> aendern;
    };
    const Fall faelle[] = {
        {"emptied", [&] { writeBytes(program.filePath("texte.mdb"), ""); }},
        {"other bytes of the same size", [&] { writeBytes(program.filePath("texte.mdb"), "TEXTS"); }},
        {"a help page of a language", [&] { writeBytes(program.filePath("en/Hilfe.HTM"), "changed"); }},
        {"removed", [&] { QFile::remove(program.filePath("Schemata/ppp-record.schema.json")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        f.aendern();
        std::vector<BlockedPlace> blocked;
        ensureProgramFolder(&blocked);
        EXPECT_TRUE(blocked.empty());
        EXPECT_EQ(readBytes(program.filePath("texte.mdb")), "texts");
        EXPECT_EQ(readBytes(program.filePath("en/Hilfe.HTM")), "English overview");
        EXPECT_EQ(readBytes(program.filePath("Schemata/ppp-record.schema.json")), "schema");
        QFile::remove(program.filePath("Leerdatenbank.0800"));
    }

    ASSERT_TRUE(QFile::remove(program.filePath("texte.mdb")));
    ASSERT_TRUE(program.mkpath("texte.mdb"));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        std::vector<BlockedPlace> blocked;
        ensureProgramFolder(&blocked);
        ASSERT_EQ(blocked.size(), 1U);
        EXPECT_EQ(blocked[0].path, program.filePath("texte.mdb"));
    }
    EXPECT_EQ(readBytes(program.filePath("Leerdatenbank.0800")), "empty farm") << "a filling that found the place";
}

// The program's own files are known by their whole name or their ending, without case; a name that only begins or
// holds one of them is the user's.
TEST_F(OsProgramFolderTest, TellsTheProgramsOwnFilesByTheirNameOrEnding)
{
    const struct {
        const char* name;
        bool programOwned;
    } faelle[]{
        {"Formular.htm", true},   {"Druck.CSS", true},        {"eppo.tsv", true},         {"Nutzungscodes.tsv", true},
        {"Kunde.schema.JSON", true}, {"Codes.tsv", false},    {"HTM", false},             {"Hilfe.HTM.txt", false},
        {"Kunde.json", false},    {"texte.mdb.bak", false},   {"EPPO.tsv.alt", false},    {"css", false},
    };
    const QDir program(folders.programDir());
    for (const auto& fall : faelle) {
        writeBytes(resources.filePath(fall.name), "shipped");
        writeBytes(program.filePath(fall.name), "an earlier version");
    }

    ensureProgramFolder();

    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(readBytes(program.filePath(fall.name)), fall.programOwned ? "shipped" : "an earlier version");
    }
}

TEST_F(OsProgramFolderTest, KeepsTheUsersFilesAndAddsOnlyWhatIsMissing)
{
    const QDir program(folders.programDir());
    writeBytes(program.filePath("STAMMDATEN ALLGEMEIN.0800"), "the user's master data");
    writeBytes(program.filePath("reporte/Feldblatt.lst"), "the user's edited report");
    writeBytes(program.filePath("Meier.0801"), "a farm");

    ensureProgramFolder();

    EXPECT_EQ(readBytes(program.filePath("STAMMDATEN ALLGEMEIN.0800")), "the user's master data");
    EXPECT_FALSE(QFile::exists(program.filePath("Stammdaten allgemein.0800")));
    EXPECT_EQ(readBytes(program.filePath("reporte/Feldblatt.lst")), "the user's edited report");
    EXPECT_EQ(readBytes(program.filePath("reporte/Etiketten/Sack.lbl")), "label");
    EXPECT_FALSE(QFile::exists(program.filePath("Reporte")));
    EXPECT_EQ(readBytes(program.filePath("Leerdatenbank.0800")), "empty farm");
    EXPECT_EQ(readBytes(program.filePath("Meier.0801")), "a farm");
    EXPECT_TRUE(QDir(program.filePath("Exporte")).exists());
    EXPECT_EQ(readBytes(resources.filePath("Reporte/Feldblatt.lst")), "shipped report");
}

// A filling killed part-way leaves its hidden copies where it was copying, in any sub-folder it fills: the next
// start clears them there too, in a folder of another letter case as well, but never through a link, nor in a
// folder no filling fills, nor a file of the user's.
TEST_F(OsProgramFolderTest, TheLeftoversOfAKilledFillingGoFromEverySubfolderItFills)
{
    const QDir program(folders.programDir());
    ensureProgramFolder();
    QTemporaryDir anderswo;
    writeBytes(QDir(anderswo.path()).filePath(".fq-00000000000000aa.tmp"), "behind a link");
    ASSERT_TRUE(QDir(program.path()).rename("Schemata", "Schemata.alt"));
    ASSERT_TRUE(QFile::link(anderswo.path(), program.filePath("Schemata")));
    ASSERT_TRUE(QDir(program.path()).rename("en", "EN"));
    const QStringList reste{"Reporte/.fq-0123456789abcdef.tmp", "Reporte/Etiketten/.fq-0123456789abcdef.tmp",
                            "Reporte/Etiketten/.fq-Sack.lbl.lock", "EN/.fq-fedcba9876543210.tmp"};
    for (const QString& rest : reste)
        writeBytes(program.filePath(rest), "half a copy");
    const QStringList bleiben{"Reporte/Feldblatt.lst", "Reporte/.fq-notiz.txt", "Eigene/.fq-0123456789abcdef.tmp",
                              ".fq-0123456789abcdef.tmp"};
    for (const QString& datei : bleiben)
        if (!QFile::exists(program.filePath(datei)))
            writeBytes(program.filePath(datei), "kept");

    EXPECT_EQ(removeFillingLeftovers(program.path()), int(reste.size()));
    for (const QString& rest : reste)
        EXPECT_FALSE(QFile::exists(program.filePath(rest))) << rest.toStdString();
    for (const QString& datei : bleiben)
        EXPECT_TRUE(QFile::exists(program.filePath(datei))) << datei.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(anderswo.path()).filePath(".fq-00000000000000aa.tmp")));
}

TEST_F(OsProgramFolderTest, NamesTheFolderThatCannotBeCreated)
{
    writeBytes(QDir(folders.programDir()).filePath("occupied"), "a file, not a folder");
    const QString program = QDir(folders.programDir()).filePath("occupied/Velmo Flurantis");
    const test::ScopedEnv programEnv("FQ_PROGRAM_DIR", program);
    try {
        ensureProgramFolder();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccessError);
        EXPECT_TRUE(e.description().contains(program)) << e.description().toStdString();
    }
}

TEST_F(OsProgramFolderTest, FloppyFolderComesFromTheSettingOrDefaultsToAInHome)
{
    const test::TempConfig config;
    const test::ScopedEnv home("HOME", folders.dataDir());

    EXPECT_EQ(floppyFolder(), QDir(folders.dataDir()).filePath("A"));
    EXPECT_TRUE(QDir(folders.dataDir()).exists("A"));

    const QString chosen = QDir(folders.dataDir()).filePath("media/floppy");
    ASSERT_TRUE(SaveSetting(applicationTitle(), "Einstellungen", "Diskettenlaufwerk", chosen));
    EXPECT_EQ(floppyFolder(), chosen);
    EXPECT_TRUE(QDir(chosen).exists());
}

} // namespace
} // namespace fq::os

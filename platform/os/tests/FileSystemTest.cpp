/*
 * Tests the file system helpers on real files: path building, name patterns, listing, deleting,
 * copying, renaming and the sentences that tell what lies at a path. Most tests use a fixture with
 * a temporary folder of its own, so they share no files and can run in any order. Failures are
 * checked by the classic error number, and after a failed write the tests also compare the old
 * contents and the full folder listing, hidden names included. Several cases need a file system
 * that tells upper and lower case apart and that knows links, pipes and sockets.
 */
#include "platform/os/FileSystem.h"

#include "platform/os/tests/TestHelpers.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/tests/TableTextSource.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/VolleFestplatte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fq::os {
namespace {

using test::writeBytes;
using test::readBytes;

// The classic number raised by `action`, 0 when it raised none.
int errorOf(const std::function<void()>& action)
{
    // Another kind of exception is not caught here and fails the test by itself.
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

QStringList allEntries(const QString& folder)
{
    // Hidden entries are listed so that a temporary copy left behind shows up in the comparisons.
    // The order ignores letter case, and the expected lists must be written in that order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// gtest builds a new fixture object for each test, so each one starts with an empty folder that is
// removed when the test ends.
class OsFileSystemTest : public ::testing::Test {
protected:
    // The name may hold sub-folders, as in "Daten/Meier.0801".
    QString file(const QString& name) const { return joinPath(dir.path(), name); }
    void touch(const QString& name, const QByteArray& content = "x") { writeBytes(file(name), content); }

    QTemporaryDir dir;
};

TEST(OsPathTest, JoinsWithOneSeparatorAndConvertsLegacySeparators)
{
    EXPECT_EQ(joinPath("/data", "Meier.0801"), "/data/Meier.0801");
    EXPECT_EQ(joinPath("/data/", "Meier.0801"), "/data/Meier.0801");
    // Repeated separators on both sides of the joint shrink to one, but the root "/" in the next
    // case must not be lost.
    EXPECT_EQ(joinPath("/data//", "/Reporte"), "/data/Reporte");
    EXPECT_EQ(joinPath("/", "tmp"), "/tmp");
    // An empty folder must not yield "/FQ.DAT", which would turn a relative name into one at the
    // root.
    EXPECT_EQ(joinPath("", "FQ.DAT"), "FQ.DAT");
    EXPECT_EQ(joinPath("/data", ""), "/data");
    // Backslashes alone are replaced: drive letter, comma, blank and the separator at the end
    // stay.
    EXPECT_EQ(nativeFromLegacy("C:\\fq2\\Daten, alt\\"), "C:/fq2/Daten, alt/");
}

// The hidden files stand beside the file they belong to, under names that the listings leave out and the leftovers
// rule knows.
TEST(OsPathTest, HiddenFilesAreNamedBesideTheirFile)
{
    EXPECT_EQ(lockFileOf("/data/Hof.0801"), "/data/.fq-Hof.0801.lock");
    EXPECT_EQ(lockFileOf("programm"), ".fq-programm.lock");
    EXPECT_EQ(copyFileOf("/data/Hof.0801"), "/data/.fq-Hof.0801.tmp");
    EXPECT_EQ(copyFileOf("Hof.0801"), ".fq-Hof.0801.tmp");
    // This takes the path of the copy, not of the farm file, and adds no second ".fq-". The chain
    // runs from "Hof.0801" to ".fq-Hof.0801.tmp", then ".fq-Hof.0801.tmp.part", then its
    // "-journal".
    EXPECT_EQ(unfinishedFileOf("/data/.fq-Hof.0801.tmp"), "/data/.fq-Hof.0801.tmp.part");
    EXPECT_EQ(journalFileOf("/data/.fq-Hof.0801.tmp.part"), "/data/.fq-Hof.0801.tmp.part-journal");
}

TEST(OsPatternTest, OnlyStarAndQuestionMarkAreWildcards)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // The names with brackets, "^" and "$" would give other results if the pattern were passed on
    // as a regular expression or a shell glob. The six question marks stand for exactly six
    // characters, so "FQ12345.MDB" with its five digits fails.
    const Case cases[] = {
        {"Farm1.0801", "Farm*.0801", true},
        {"farm22.0801", "FARM*.0801", true},
        {"Farm1.0800", "Farm*.0801", false},
        {"a*b.0801", "Farm*.0801", false},
        {"a*b.0801", "a*b.0801", true},      // the pattern's "*" is a wildcard...
        {"aXYb.0801", "a*b.0801", true},     // ...and matches other names too
        {"a[1].0801", "a[1].0801", true},    // brackets are plain characters
        {"a1.0801", "a[1].0801", false},
        {"a^b$.0801", "a^b$.0801", true},
        {"x.lbp", "*.LBP", true},
        {"x.LBPX", "*.LBP", false},
        {"FQ123456.MDB", "FQ??????.MDB", true},
        {"FQ12345.MDB", "FQ??????.MDB", false},
        {"README", "*.*", true},             // "*.*" matches a name without extension
        {"Meier", "Meier.*", true},
        {"Meierhof.0801", "Meier.*", false},
        {"Öl.0801", "öL.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " ~ " << c.pattern;
}

TEST_F(OsFileSystemTest, ListsPlainVisibleFilesByPatternIgnoringCase)
{
    for (const char* name : {"Farm1.0801", "farm2.0801", "a*b.0801", "a?c.0801", ".hidden.0801", "Farm4.0800"})
        touch(name);
    // This folder's name fits the patterns below, so it would appear in the lists if folders were
    // not left out.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Farm3.0801"));

    EXPECT_EQ(listFiles(dir.path(), "Farm*.0801"), QStringList({"Farm1.0801", "farm2.0801"}));
    // ".hidden.0801" fits this pattern too and is missing because it is hidden; "Farm4.0800" is
    // missing because of its ending.
    EXPECT_EQ(listFiles(dir.path(), "*.0801"), QStringList({"a*b.0801", "a?c.0801", "Farm1.0801", "farm2.0801"}));
    EXPECT_EQ(listFiles(dir.path(), "A?C.0801"), QStringList({"a?c.0801"}));
    // A missing folder is an error and not an empty list, so a caller can tell the two apart.
    EXPECT_EQ(errorOf([&] { listFiles(file("missing"), "*.*"); }), err::PathNotFound);
}

TEST_F(OsFileSystemTest, ExactDeleteTakesOnlyTheNamedFileWhilePatternDeleteTakesEveryMatch)
{
    // Read as a pattern, "a*b.0801" fits all four names, as the star may also stand for nothing.
    // If removeFile took wildcards, its first call would empty the folder.
    for (const char* name : {"a*b.0801", "aXb.0801", "ab.0801", "a?b.0801"})
        touch(name);

    removeFile(file("a*b.0801"));
    EXPECT_EQ(allEntries(dir.path()), QStringList({"a?b.0801", "ab.0801", "aXb.0801"}));
    // As a pattern this would also take "aXb.0801".
    removeFile(file("a?b.0801"));
    EXPECT_EQ(allEntries(dir.path()), QStringList({"ab.0801", "aXb.0801"}));
    // Two files would fit this as a pattern, but none has that very name.
    EXPECT_EQ(errorOf([&] { removeFile(file("a*.0801")); }), err::FileNotFound);

    touch("report.~lbl");
    touch("report.LBP");
    touch("report.lst");
    EXPECT_EQ(removeMatching(dir.path(), "*.~LBL"), 1);
    EXPECT_EQ(removeMatching(dir.path(), "*.lbp"), 1);
    // Finding no match is no error and gives 0, unlike the missing folder below.
    EXPECT_EQ(removeMatching(dir.path(), "*.LSV"), 0);
    EXPECT_EQ(allEntries(dir.path()), QStringList({"ab.0801", "aXb.0801", "report.lst"}));
    EXPECT_EQ(errorOf([&] { removeMatching(file("nowhere"), "*.lbp"); }), err::PathNotFound);
}

TEST_F(OsFileSystemTest, FindsFilesAndFoldersIgnoringCase)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("Daten/Sub"));
    writeBytes(file("Daten/Meier.0801"), "m");
    writeBytes(file("Daten/STATUS.DAT"), "1");
    // Two files whose names differ only in letter case lie side by side here, so the lookup has to
    // choose between them.
    writeBytes(file("Daten/pfad.dat"), "lower");
    writeBytes(file("Daten/PFAD.DAT"), "upper");

    EXPECT_EQ(findFile(file("Daten"), "Status.dat"), file("Daten/STATUS.DAT"));
    // The folder's spelling is corrected as well, and blanks around the file name are ignored. The
    // result carries the spelling on disk.
    EXPECT_EQ(findFile(file("DATEN"), " meier.0801 "), file("Daten/Meier.0801"));
    EXPECT_EQ(findFile(file("Daten"), "PFAD.DAT"), file("Daten/PFAD.DAT"));  // the exact spelling wins
    EXPECT_EQ(findFile(file("Daten"), "pfad.dat"), file("Daten/pfad.dat"));
    EXPECT_FALSE(findFile(file("Daten"), "sub"));                           // a folder is no file
    EXPECT_FALSE(findFile(file("Daten"), "Huber.0801"));
    EXPECT_FALSE(findFile(file("Nowhere"), "Meier.0801"));
    EXPECT_FALSE(findFile(file("Daten"), "Sub/x"));
    EXPECT_TRUE(fileExists(file("daten"), "MEIER.0801"));

    // Each part of the path is matched ignoring letter case, not just the last one.
    EXPECT_EQ(resolvePath(file("DATEN/sub")), file("Daten/Sub"));
    EXPECT_FALSE(resolvePath(file("Daten/Other")));
}

TEST_F(OsFileSystemTest, CopyReplacesTheDestinationWithAnExactCopy)
{
    QByteArray content(200000, '\0');
    // Since 7 and 256 share no factor, every run of 256 bytes holds each byte value once, zero and
    // line endings included. A copy that treated the content as text or stopped at a zero byte
    // would differ.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    touch("Meier.0801", content);
    touch("Backup.0801", "old backup");

    copyFile(file("Meier.0801"), file("Backup.0801"));
    EXPECT_EQ(readBytes(file("Backup.0801")), content);
    // A copy that emptied its destination before reading the source would lose the file here.
    copyFile(file("Meier.0801"), file("Meier.0801"));  // onto itself: unchanged
    EXPECT_EQ(readBytes(file("Meier.0801")), content);
    EXPECT_EQ(allEntries(dir.path()), QStringList({"Backup.0801", "Meier.0801"}));
}

TEST_F(OsFileSystemTest, CopyFailuresRaiseTheClassicNumbers)
{
    touch("Meier.0801");
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder"));
    struct Case {
        const char* what;
        QString source;
        QString destination;
        int number;
    };
    // A missing file and a missing folder on the way to it have different numbers, and a folder
    // standing where a file is expected has a third. Callers choose their message by these.
    const Case cases[] = {
        {"missing source", file("Huber.0801"), file("x"), err::FileNotFound},
        {"missing source folder", file("Nowhere/Meier.0801"), file("x"), err::PathNotFound},
        {"source is a folder", file("Folder"), file("x"), err::PathFileAccessError},
        {"missing destination folder", file("Meier.0801"), file("Nowhere/Meier.0801"), err::PathNotFound},
        {"destination is a folder", file("Meier.0801"), file("Folder"), err::PathFileAccessError},
        // Not even root may create files in /sys; nothing is written there.
        {"destination refused", file("Meier.0801"), "/sys/Meier.0801", err::PermissionDenied},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { copyFile(c.source, c.destination); }), c.number) << c.what;
    // None of the failed copies may have created "x" or left a hidden file.
    EXPECT_EQ(allEntries(dir.path()), QStringList({"Folder", "Meier.0801"}));
}

TEST_F(OsFileSystemTest, CopyThatRunsOutOfSpaceKeepsTheOldDestination)
{
    // The source has 262144 bytes and the limit below is 65536, so the copy fails after part of it
    // could be written.
    touch("Meier.0801", QByteArray(256 * 1024, 'n'));
    touch("Backup.0801", "previous backup");

    // The lambda is called at once so that the limit's object is gone before the checks below read
    // files. The error is returned by value and outlives it.
    const std::optional<RuntimeError> fehler = [&]() -> std::optional<RuntimeError> {
        test::VolleFestplatte voll(64 * 1024);
        try {
            copyFile(file("Meier.0801"), file("Backup.0801"));
        } catch (const RuntimeError& e) {
            return e;
        }
        return std::nullopt;
    }();

    ASSERT_TRUE(fehler);
    EXPECT_EQ(fehler->number(), err::DiskFull);
    // The file that found no room and the folder whose disk to make room on, after the standard text.
    EXPECT_EQ(fehler->description().toStdString(),
              "Datenträger voll (Datei Backup.0801 im Ordner " + dir.path().toStdString() + ")");
    EXPECT_EQ(readBytes(file("Backup.0801")), "previous backup");
    EXPECT_EQ(allEntries(dir.path()), QStringList({"Backup.0801", "Meier.0801"}));  // no leftover part
}

// Many files copied with one sync of the disk: more than one batch of them, each an exact copy with its source's
// time and the permissions of the file it replaced; a copy that fails (no room for it) leaves every file of its
// batch as it was and no hidden copy behind.
TEST_F(OsFileSystemTest, FilesCopiedWithOneSyncAreEachWholeOrAsTheyWere)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("Kopie"));
    std::vector<std::pair<QString, QString>> copies;
    for (int i = 0; i < 300; ++i) {
        // Each file holds its own index as text, so a mix-up between the pairs of a batch would
        // show in the contents.
        const QString name = QStringLiteral("f%1.HTM").arg(i);
        touch(name, QByteArray::number(i));
        copies.emplace_back(file(name), file("Kopie/" + name));
    }
    // The only destination that exists beforehand; its narrow permissions must survive the
    // replacement.
    touch("Kopie/f7.HTM", "older");
    ASSERT_TRUE(QFile::setPermissions(file("Kopie/f7.HTM"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    {
        QFile alt(file("f1.HTM"));
        // Qt sets a file's time only through an open file. The time has whole seconds, so a file
        // system with coarse time stamps can still return it exactly.
        ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
        ASSERT_TRUE(alt.setFileTime(QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)), QFileDevice::FileModificationTime));
    }

    copyFiles(copies, CopyTime::Source);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(readBytes(file(QStringLiteral("Kopie/f%1.HTM").arg(i))), QByteArray::number(i)) << i;
    EXPECT_EQ(QFileInfo(file("Kopie/f1.HTM")).lastModified(), QDateTime(QDate(2020, 5, 4), QTime(3, 2, 1)));
    // The source was created with default permissions, which usually let others read. Missing bits
    // here show that the permissions came from the replaced file and not from the source.
    EXPECT_FALSE(QFile::permissions(file("Kopie/f7.HTM")) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The count is still 300 because "f7.HTM" was replaced, not added, and a hidden copy would
    // raise it.
    EXPECT_EQ(allEntries(file("Kopie")).size(), 300);

    touch("gross.0801", QByteArray(256 * 1024, 'g'));
    const int number = [&] {
        test::VolleFestplatte voll(64 * 1024);
        return errorOf([&] {
            // The first copy is tiny and fits, the second with its 262144 bytes does not. Both
            // belong to one call, so the failure of the second must also hold back the first.
            copyFiles({{file("f2.HTM"), file("Kopie/f1.HTM")}, {file("gross.0801"), file("Kopie/f2.HTM")}},
                      CopyTime::Written);
        });
    }();
    EXPECT_EQ(number, err::DiskFull);
    // "f1.HTM" would hold "2" if the first copy had been moved into place before the second was
    // complete.
    EXPECT_EQ(readBytes(file("Kopie/f1.HTM")), "1");
    EXPECT_EQ(readBytes(file("Kopie/f2.HTM")), "2");
    EXPECT_EQ(allEntries(file("Kopie")).size(), 300) << "no hidden copy left";
}

// Files written together replace their former pair only when all are whole: a failure at the second (no room for
// it, a folder in its place, a folder that is not there) leaves the former pair and no hidden copy; a written pair
// keeps the permissions of the files it replaced.
TEST_F(OsFileSystemTest, FilesWrittenTogetherReplaceTheirFormerPairOnlyWhenAllAreWhole)
{
    touch("r.csv", "old csv");
    touch("r.json", "old json");
    // Set before the failing cases and checked after the successful write at the end, when the
    // file has been replaced by a new one.
    ASSERT_TRUE(QFile::setPermissions(file("r.csv"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    struct Case {
        const char* what;
        QString second;
        int number;
        // The size limit for this case in bytes; without a value the case runs unlimited and fails
        // for another reason.
        std::optional<qint64> room;
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("Folder"));
    // The first file of the pair can be written in each case, so whatever happens to it is the
    // result of the second one failing.
    const Case cases[] = {
        {"no room for the second", file("r.json"), err::DiskFull, 64 * 1024},
        {"a folder in the second's place", file("Folder"), err::PathFileAccessError, std::nullopt},
        {"the second's folder missing", file("Nowhere/r.json"), err::PathNotFound, std::nullopt},
    };
    for (const Case& c : cases) {
        const int number = [&] {
            // The limit is created only for the case that needs one and ends with the lambda,
            // before the old contents are read back.
            std::optional<test::VolleFestplatte> voll;
            if (c.room)
                voll.emplace(rlim_t(*c.room));
            return errorOf([&] {
                // The 262144 bytes exceed the limit of 65536 in the first case; in the other two
                // the size plays no part.
                writeFilesTogether({{file("r.csv"), "new csv"}, {c.second, QByteArray(256 * 1024, 'j')}});
            });
        }();
        EXPECT_EQ(number, c.number) << c.what;
        EXPECT_EQ(readBytes(file("r.csv")), "old csv") << c.what;
        EXPECT_EQ(readBytes(file("r.json")), "old json") << c.what;
        EXPECT_EQ(allEntries(dir.path()), QStringList({"Folder", "r.csv", "r.json"})) << c.what;
    }

    // The third file has no former version, so a set may mix replaced and new files.
    writeFilesTogether({{file("r.csv"), "new csv"}, {file("r.json"), "new json"}, {file("r.txt"), "new"}});
    EXPECT_EQ(readBytes(file("r.csv")), "new csv");
    EXPECT_EQ(readBytes(file("r.json")), "new json");
    EXPECT_EQ(readBytes(file("r.txt")), "new");
    EXPECT_FALSE(QFile::permissions(file("r.csv")) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)) << "still 0600";
    EXPECT_EQ(allEntries(dir.path()), QStringList({"Folder", "r.csv", "r.json", "r.txt"}));
}

TEST_F(OsFileSystemTest, RenameRefusesToReplaceAndReportsMissingFiles)
{
    touch("rMeier.0801", "restored");
    touch("Huber.0801", "other");

    // The system's own rename would silently replace "Huber.0801", so the refusal has to come from
    // renameFile.
    EXPECT_EQ(errorOf([&] { renameFile(file("rMeier.0801"), file("Huber.0801")); }), err::FileAlreadyExists);
    EXPECT_EQ(errorOf([&] { renameFile(file("nothing"), file("x")); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { renameFile(file("rMeier.0801"), file("Nowhere/x")); }), err::PathNotFound);
    renameFile(file("rMeier.0801"), file("Meier.0801"));
    EXPECT_EQ(readBytes(file("Meier.0801")), "restored");
    // Checked at the end, so it covers the refused rename as well as the successful one.
    EXPECT_EQ(readBytes(file("Huber.0801")), "other");
}

TEST_F(OsFileSystemTest, CreatesNestedFoldersAndReportsAFileInTheWay)
{
    createFolder(file("a/b/c"));
    // The second call finds the folder already there and must succeed, as callers create folders
    // without looking first.
    createFolder(file("a/b/c"));
    EXPECT_TRUE(folderExists(file("a/b/c")));
    touch("plain");
    EXPECT_FALSE(folderExists(file("plain")));
    // Something exists at "plain", so this is an access error and not a missing path.
    EXPECT_EQ(errorOf([&] { createFolder(file("plain/sub")); }), err::PathFileAccessError);
}

TEST_F(OsFileSystemTest, TellsFreeSpaceOfAnExistingFolderOnly)
{
    const std::optional<qint64> free = freeDiskSpace(dir.path());
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0);
    // A missing folder gives no value, rather than 0 or the free space of its parent.
    EXPECT_FALSE(freeDiskSpace(file("missing")));
}

// A message names a path and says what lies there, looked at without following a link: each kind, what this
// process cannot write or a full file system has no room in, and a name longer than the file system or a reader
// with a shorter limit takes.
TEST_F(OsFileSystemTest, SaysWhatLiesAtAPath)
{
    touch("Hof.0801");
    ASSERT_TRUE(QDir().mkdir(file("Ordner")));
    ASSERT_TRUE(QFile::link(file("Hof.0801"), file("Verknüpfung")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("Pipe")).constData(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding the socket is what creates its entry in the folder; the descriptor stays open until
    // the cases have run.
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sockPath = QFile::encodeName(file("Socket"));
    // sun_path is a small fixed array. The strict comparison leaves a byte for the closing zero
    // that qstrcpy writes, and a long temporary path stops the test here instead of overrunning
    // the array.
    ASSERT_LT(size_t(sockPath.size()), sizeof addr.sun_path);
    qstrcpy(addr.sun_path, sockPath.constData());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Common Linux file systems allow 255 bytes for one name, so 300 letters are too many.
    const QString longName(300, QLatin1Char('x'));
    // Nothing is at "nichts/Hof.0801", whose folder is missing, nor at "Hof.0801/darin", whose
    // parent is a file. Both count as not there instead of raising an error.
    const std::pair<QString, QString> cases[] = {
        {file("nichts"), "nicht vorhanden"},
        {file("nichts/Hof.0801"), "nicht vorhanden"},
        {file("Hof.0801"), "eine Datei"},
        {file("Hof.0801/darin"), "nicht vorhanden"},
        {file("Ordner"), "ein Ordner"},
        {file("Verknüpfung"), "eine Verknüpfung"},
        {file("Pipe"), "eine Pipe"},
        {file("Socket"), "ein Socket"},
        {QStringLiteral("/dev/null"), "eine Gerätedatei"},
        {file(longName), "ein zu langer Name"},
    };
    for (const auto& [path, what] : cases)
        EXPECT_EQ(whatLiesAt(path), what) << path.toStdString();
    ::close(sock);
    EXPECT_EQ(entryKind(file("Pipe")), EntryKind::Pipe);
    EXPECT_TRUE(nameTooLong(file(longName)));
    const QString hof = file("Hof.0801");
    // The limit counts the bytes of the whole encoded path, not its characters, which differ as
    // soon as an umlaut occurs. A path exactly as long as the limit still fits; one byte less is
    // too short for it.
    const qsizetype length = QFile::encodeName(hof).size();
    EXPECT_FALSE(nameTooLong(hof, length));
    EXPECT_TRUE(nameTooLong(hof, length - 1));
    EXPECT_EQ(whatLiesAt(hof, length - 1), "ein zu langer Name");

    test::ReadOnlyFolder readOnly;
    ASSERT_TRUE(readOnly.ready());
    // The file must be written before protect(), after which the folder takes no new one.
    writeBytes(readOnly.filePath("Hof.0801"), "x");
    ASSERT_TRUE(readOnly.protect());
    EXPECT_EQ(whatLiesAt(QFileInfo(readOnly.filePath("Hof.0801")).path()), "ein schreibgeschützter Ordner");
    EXPECT_EQ(whatLiesAt(readOnly.filePath("Hof.0801")), "eine schreibgeschützte Datei");
    test::VollerOrdner full(0);
    // GTEST_SKIP leaves the test at once, so this part stands last, after everything that needs no
    // special rights.
    if (!full.bereit())
        GTEST_SKIP() << "a full file system is one of its own here, and mounting one needs root";
    EXPECT_EQ(whatLiesAt(full.pfad()), "ein Ordner auf einem vollen Datenträger");
}

// A place where a file (or a folder) was looked for is named with what lies there, and what it is not only where
// something of another kind lies there.
TEST_F(OsFileSystemTest, SaysOfAPlaceWithoutTheFileOrFolderWhatLiesThere)
{
    touch("Hof.0801");
    ASSERT_TRUE(QDir().mkdir(file("Ordner")));
    // The target does not exist, yet the answer must be "a link" and not "not there", because the
    // link itself is looked at.
    ASSERT_TRUE(QFile::link(file("nirgends"), file("Verknüpfung")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("Pipe")).constData(), 0600), 0);
    // A null pointer marks the question that is not asked, since something of the right kind lies
    // there.
    const struct {
        QString path;
        const char* notAFile;
        const char* notAFolder;
    } cases[] = {
        {file("nichts"), " ist nicht vorhanden.", " ist nicht vorhanden."},
        {file("Ordner"), " ist ein Ordner, keine Datei.", nullptr},
        {file("Hof.0801"), nullptr, " ist eine Datei, kein Ordner."},
        {file("Verknüpfung"), " ist eine Verknüpfung, keine Datei.", " ist eine Verknüpfung, kein Ordner."},
        {file("Pipe"), " ist eine Pipe, keine Datei.", " ist eine Pipe, kein Ordner."},
        {file(QString(300, QLatin1Char('x'))), " ist ein zu langer Name.", " ist ein zu langer Name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.notAFile)
            EXPECT_EQ(notAFile(c.path), c.path + QString::fromUtf8(c.notAFile));
        if (c.notAFolder)
            EXPECT_EQ(notAFolder(c.path), c.path + QString::fromUtf8(c.notAFolder));
    }
}

// In another language the sentences and the words of what lies there are that language's, and a caller that asks
// whether a place is a plain folder gets the same answer in every language.
TEST_F(OsFileSystemTest, SaysWhatLiesThereInTheLanguageOfTheProgram)
{
    touch("Hof.0801");
    ASSERT_TRUE(QDir().mkdir(file("Ordner")));
    // The Hungarian sentences begin with a colon right after the path, so how path and text are
    // joined is part of the translation and must not be fixed in the code.
    const struct {
        int language;
        const char* notAFile;
        const char* notAFolder;
        const char* missing;
    } cases[] = {
        {2, " is a folder, not a file.", " is a file, not a folder.", " is not there."},
        {3, " est un dossier, pas un fichier.", " est un fichier, pas un dossier.", " est inexistant."},
        {5, ": egy mappa, nem fájl.", ": egy fájl, nem mappa.", ": nem létezik."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The text source lives for one round of the loop. The check after the loop relies on its
        // end bringing the German texts back.
        const test::TableTextSource table(c.language);
        ASSERT_TRUE(table.loaded());
        EXPECT_EQ(notAFile(file("Ordner")), file("Ordner") + QString::fromUtf8(c.notAFile));
        EXPECT_EQ(notAFolder(file("Hof.0801")), file("Hof.0801") + QString::fromUtf8(c.notAFolder));
        EXPECT_EQ(notAFile(file("nichts")), file("nichts") + QString::fromUtf8(c.missing));
        // These answers must not depend on the translated words, so they are asked again in each
        // language.
        EXPECT_TRUE(isPlainFolder(file("Ordner")));
        EXPECT_FALSE(isPlainFolder(file("Hof.0801")));
        EXPECT_FALSE(isPlainFolder(file("nichts")));
    }
    EXPECT_EQ(notAFile(file("Ordner")), file("Ordner") + QStringLiteral(" ist ein Ordner, keine Datei."))
        << "German again once the source is gone";
}

// One folder however it is spelt; another folder is another one, also where only the letter case differs and
// both are there.
TEST_F(OsFileSystemTest, TellsOneFolderByWhatItIsNotHowItIsSpelt)
{
    const QString daten = file("Daten");
    ASSERT_TRUE(QDir().mkdir(daten));
    ASSERT_TRUE(QFile::link(daten, file("Verknüpfung")));
    touch("Daten/Hof.0801");
    // Only "Daten" exists at this point, so "daten" and "DATEN/" can mean no other folder. Dots, a
    // closing separator and a link must lead to the same one.
    for (const QString& same : {daten, daten + "/", file("daten"), file("DATEN/"), daten + "/.", daten + "/./",
                                daten + "/../Daten", file("Verknüpfung"), file("verknüpfung/")})
        EXPECT_TRUE(sameFolder(same, daten)) << same.toStdString();
    EXPECT_FALSE(sameFolder(daten, dir.path()));
    EXPECT_FALSE(sameFolder(file("Daten/Hof.0801"), file("Daten/Hof.0801"))) << "a file is no folder";
    // The same path twice is still no match when nothing lies there.
    EXPECT_FALSE(sameFolder(file("Weg"), file("Weg")));
    // With this second folder "DATEN" has an exact match of its own and no longer falls back to
    // "Daten", while "daten" matches neither exactly.
    ASSERT_TRUE(QDir().mkdir(file("DATEN")));
    EXPECT_FALSE(sameFolder(file("DATEN"), daten));
    EXPECT_TRUE(sameFolder(file("daten"), file("DATEN"))) << "the lookup's choice: the first in listing order";
}

// One file by what it is: through a link to its folder, a link to it or a second name of it (a hard link); a copy
// of it is another file, and a folder or nothing is no file.
TEST_F(OsFileSystemTest, TellsOneFileByDeviceAndInode)
{
    ASSERT_TRUE(QDir().mkdir(file("Daten")));
    touch("Daten/Hof.0801");
    const QString hof = file("Daten/Hof.0801");
    ASSERT_TRUE(QFile::link(file("Daten"), file("Sicherung")));
    // QFile::link makes a symbolic link, which has an inode of its own and must be followed. The
    // system call below adds a second name for the same inode.
    ASSERT_TRUE(QFile::link(hof, file("Verweis.0801")));
    ASSERT_EQ(::link(hof.toLocal8Bit().constData(), file("Zweitname.0801").toLocal8Bit().constData()), 0);
    // The copy has the same bytes but another inode, which shows that contents are not compared.
    ASSERT_TRUE(QFile::copy(hof, file("Kopie.0801")));
    for (const QString& same : {hof, file("Sicherung/Hof.0801"), file("Verweis.0801"), file("Zweitname.0801"),
                                file("Daten/../Daten/Hof.0801")})
        EXPECT_TRUE(sameFile(same, hof)) << same.toStdString();
    EXPECT_FALSE(sameFile(file("Kopie.0801"), hof));
    EXPECT_FALSE(sameFile(file("Daten"), file("Daten"))) << "a folder is no file";
    EXPECT_FALSE(sameFile(file("Weg.0801"), file("Weg.0801")));
}

} // namespace
} // namespace fq::os

namespace fq::test {

// The start ends with the access message on these numbers only; a missing file has its own handling.
TEST(OsAccessErrorTest, AreUnreachableFilesAndFoldersNotMissingOnes)
{
    // Each number is paired with the expected answer. Both answers occur, so a function that
    // always said the same would fail.
    const std::pair<int, bool> cases[] = {{52, true}, {70, true}, {75, true}, {76, true},
                                          {53, false}, {61, false}, {57, false}, {3031, false}};
    for (const auto& [number, access] : cases)
        EXPECT_EQ(os::isAccessError(number), access) << number;
}

} // namespace fq::test

// The folder TASKDATA on the stick: a terminal's work known by its origin or its time logs (letter case ignored), a
// farm program's folder replaced in place, a terminal's moved aside whole, and a failed write leaving the old
// folder as it was.

#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "taskdata/Taskdatenordner.h"
#include "testsupport/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fq::taskdata {
namespace {

using namespace Qt::StringLiterals;

// The tests build a stick as a directory on disk, lay files on it and compare what the functions
// report or leave behind by name and byte. Kopf makes a TASKDATA.XML that differs just in its
// DataTransferOrigin, and Ablegen puts such files in place. The cases run from recognising a
// folder's content, through resolving the chosen path, to writing, where the caller passes a name
// from BeiseiteName to OrdnerSchreiben if the old folder is to be kept.
QByteArray Kopf(int herkunft)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ISO11783_TaskData VersionMajor=\"4\" VersionMinor=\"3\" "
           "ManagementSoftwareManufacturer=\"X\" ManagementSoftwareVersion=\"1\" DataTransferOrigin=\"%1\">\n"
           "</ISO11783_TaskData>\n"_s.arg(herkunft)
        .toUtf8();
}

// Opening with WriteOnly empties an existing file, so a second call replaces the content whole.
// The file is closed on return and can be read back at once. A failed ASSERT leaves just this
// helper: the calling test is marked failed but runs on.
void Ablegen(const QString& ordner, const QString& name, const QByteArray& inhalt)
{
    QDir().mkpath(ordner);
    QFile f(ordner + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

TEST(Taskdatenordner, ATerminalsWorkIsKnownByItsOriginOrItsTimeLogs)
{
    // A null ordner means a bare stick, a null datei no task file and a null beiDatei nothing
    // beside it; herkunft counts only where datei is set.
    struct Fall {
        const char* was;
        const char* ordner;
        const char* datei;
        int herkunft;
        const char* beiDatei;
        Ordnerinhalt erwartet;
    };
    // Time logs outweigh the origin: origin 1 with TLG00001.BIN beside it is still Terminalarbeit.
    // An empty folder counts as Planung, not as Keiner.
    const Fall faelle[] = {
        {"no folder", nullptr, nullptr, 0, nullptr, Ordnerinhalt::Keiner},
        {"a farm program's file", "TASKDATA", "TASKDATA.XML", 1, nullptr, Ordnerinhalt::Planung},
        {"a terminal's file", "TASKDATA", "TASKDATA.XML", 2, nullptr, Ordnerinhalt::Terminalarbeit},
        {"a terminal's file in lower case", "taskdata", "taskdata.xml", 2, nullptr, Ordnerinhalt::Terminalarbeit},
        {"time logs beside a farm program's file", "TASKDATA", "TASKDATA.XML", 1, "TLG00001.BIN", Ordnerinhalt::Terminalarbeit},
        {"a time log's header alone", "TaskData", nullptr, 0, "tlg00002.xml", Ordnerinhalt::Terminalarbeit},
        {"an empty folder", "TASKDATA", nullptr, 0, nullptr, Ordnerinhalt::Planung},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir stick;
        if (f.ordner) {
            const QString ordner = stick.filePath(QString::fromLatin1(f.ordner));
            QDir().mkpath(ordner);
            if (f.datei)
                Ablegen(ordner, QString::fromLatin1(f.datei), Kopf(f.herkunft));
            // The same two bytes go into the .BIN and the .xml, so the row with the header alone
            // is recognised without readable XML in it.
            if (f.beiDatei)
                Ablegen(ordner, QString::fromLatin1(f.beiDatei), "\x01\x02");
        }
        const Ordnerbefund befund = OrdnerPruefen(stick.path());
        EXPECT_EQ(befund.inhalt, f.erwartet);
        // The path keeps the spelling found on the stick, such as "taskdata", and is empty where
        // there is no folder.
        EXPECT_EQ(befund.ordner, f.ordner ? stick.filePath(QString::fromLatin1(f.ordner)) : QString());
    }
}

TEST(Taskdatenordner, ATaskdataFolderChosenItselfMeansTheStickItStandsOn)
{
    EXPECT_EQ(Zielordner(u"/media/stick"_s), u"/media/stick"_s);
    EXPECT_EQ(Zielordner(u"/media/stick/"_s), u"/media/stick"_s);
    EXPECT_EQ(Zielordner(u"/media/stick/TASKDATA"_s), u"/media/stick"_s);
    EXPECT_EQ(Zielordner(u"/media/stick/TaskData/"_s), u"/media/stick"_s);
    // The whole name must match: a folder already moved aside is itself a valid target.
    EXPECT_EQ(Zielordner(u"/media/stick/TASKDATA-20260504"_s), u"/media/stick/TASKDATA-20260504"_s);
}

TEST(Taskdatenordner, AFarmProgramsFolderIsReplacedInPlaceATerminalsIsMovedAsideWhole)
{
    QTemporaryDir stick;
    const QString ordner = stick.filePath(u"TASKDATA"_s);
    Ablegen(ordner, u"TASKDATA.XML"_s, Kopf(1));
    OrdnerSchreiben(stick.path(), {{u"TASKDATA.XML"_s, "neu"}});
    EXPECT_EQ(os::readWholeFile(ordner + u"/TASKDATA.XML"_s), "neu");
    // Hidden entries are listed too, so a leftover temporary or moved folder would show.
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"TASKDATA"_s});

    Ablegen(ordner, u"TASKDATA.XML"_s, Kopf(2));
    Ablegen(ordner, u"TLG00001.BIN"_s, "log");
    const QString beiseite = BeiseiteName(stick.path(), u"20260504-1532"_s);
    EXPECT_EQ(beiseite, u"TASKDATA-20260504-1532"_s);
    OrdnerSchreiben(stick.path(), {{u"TASKDATA.XML"_s, "neuer"}}, beiseite);
    EXPECT_EQ(os::readWholeFile(ordner + u"/TASKDATA.XML"_s), "neuer");
    // The old log must not remain beside the new plan, or the folder would again count as a
    // terminal's work.
    EXPECT_FALSE(QFile::exists(ordner + u"/TLG00001.BIN"_s));
    EXPECT_EQ(os::readWholeFile(stick.filePath(beiseite) + u"/TASKDATA.XML"_s), Kopf(2));
    EXPECT_EQ(os::readWholeFile(stick.filePath(beiseite) + u"/TLG00001.BIN"_s), "log");
    // A second one the same minute takes the next name.
    EXPECT_EQ(BeiseiteName(stick.path(), u"20260504-1532"_s), u"TASKDATA-20260504-1532-2"_s);
}

TEST(Taskdatenordner, AFolderThatCannotBeWrittenLeavesTheOldTaskdataAsItWas)
{
    test::ReadOnlyFolder stick;
    ASSERT_TRUE(stick.ready());
    const QString wurzel = QFileInfo(stick.filePath(u"x"_s)).path();
    const QString ordner = wurzel + u"/TASKDATA"_s;
    // The old folder has to be laid down before protect(), while the stick still accepts files.
    Ablegen(ordner, u"TASKDATA.XML"_s, Kopf(2));
    // The folder in it too, which the stick's own protection leaves to whoever is not an administrator.
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(stick.protect());
    // Both ways must fail with the old folder intact: with a name to move it to, and replacing it
    // in place.
    EXPECT_THROW(OrdnerSchreiben(wurzel, {{u"TASKDATA.XML"_s, "neu"}}, u"TASKDATA-1"_s), RuntimeError);
    EXPECT_THROW(OrdnerSchreiben(wurzel, {{u"TASKDATA.XML"_s, "neu"}}), RuntimeError);
    EXPECT_EQ(os::readWholeFile(ordner + u"/TASKDATA.XML"_s), Kopf(2));
    EXPECT_FALSE(QFile::exists(wurzel + u"/TASKDATA-1"_s));
    // Without the owner's write permission the file inside could not be deleted on Unix when the
    // stick is cleared away.
    QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace fq::taskdata

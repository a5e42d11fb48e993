// A farm accepted once is not checked again while its pages stay as they were: any change another tool makes
// afterwards (to its schema, its version record, or the whole file put in its place) is judged anew. A later run
// takes the verdict over only for the very file in the very state it was judged in: a change that keeps the
// file's size, header and time of modification, a file put in its place, and a copy are checked again.

#include "DatenTestSupport.h"

#include "data/Betriebsdatei.h"
#include "platform/os/FileState.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "testsupport/FremdeBetriebsdateien.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

namespace fq::test {
namespace {

using BetriebsschemaTest = DatenTest;

TEST_F(BetriebsschemaTest, AFarmAcceptedBeforeIsJudgedAnewOnceAnotherToolChangedIt)
{
    const QString hof = os::joinPath(DatenPfad, BetriebDatei);
    const QString fremd = os::joinPath(DatenPfad, QStringLiteral("Fremd.0801"));
    const struct {
        const char* name;
        std::function<void()> aendern;
        QString grund;
    } faelle[] = {
        {"a trigger added",
         [&] { FremdAendern(hof, QStringLiteral("CREATE TRIGGER fremd AFTER UPDATE ON Allgemein BEGIN SELECT 1; END")); },
         QStringLiteral("sie enthält den Trigger 'fremd'")},
        {"the version record deleted", [&] { FremdAendern(hof, QStringLiteral("DELETE FROM System")); },
         QStringLiteral("Die Tabelle 'System' enthält keinen Datensatz.")},
        {"the version record made unreadable",
         [&] { FremdAendern(hof, QStringLiteral("UPDATE System SET datenbankversion3 = 'neu'")); },
         QStringLiteral("Die Versionsangabe der Datenbank kann nicht gelesen werden.")},
        {"a key field taken from its table",
         [&] {
             FremdAendern(hof, QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '\"Lnummer\" INTEGER PRIMARY KEY "
                                              "AUTOINCREMENT', '\"Lnr\" INTEGER') WHERE name = 'Lagerstellen'"),
                          true);
         },
         QStringLiteral("der Tabelle 'Lagerstellen' fehlt ihr Schlüsselfeld 'Lnummer'")},
        {"another file put in its place",
         [&] {
             os::copyFile(EingebauteVorlage(), fremd);
             FremdAendern(fremd, QStringLiteral("CREATE VIEW Kulturen2 AS SELECT 1; DROP TABLE Kulturen; "
                                                "CREATE VIEW Kulturen AS SELECT 1"));
             ASSERT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(hof).constData()), 0);
         },
         QStringLiteral("an der Stelle der Tabelle 'Kulturen' steht eine Sicht")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(hof);
        os::copyFile(EingebauteVorlage(), hof);
        QFile(hof).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(BetriebsdateiMangel(hof), QString());
        ASSERT_EQ(BetriebsdateiMangel(hof), QString());
        fall.aendern();
        const QString mangel = BetriebsdateiMangel(hof);
        EXPECT_TRUE(mangel.contains(fall.grund)) << mangel.toStdString();
    }
}

// The earlier runs' verdicts as the settings folder keeps them, one line a farm.
qsizetype fruehereBefunde()
{
    const QString datei = os::joinPath(QFileInfo(os::settingsFile(os::applicationTitle())).path(),
                                       QStringLiteral("Betriebsbefunde"));
    return QFile::exists(datei) ? os::readWholeFile(datei).split('\n').size() : 0;
}

TEST_F(BetriebsschemaTest, AVerdictOfAnEarlierRunHoldsOnlyForTheFileInTheStateItWasJudgedIn)
{
    const QString kopie = os::joinPath(DatenPfad, QStringLiteral("Kopie.0801"));
    const QString fremd = os::joinPath(DatenPfad, QStringLiteral("Fremd.0801"));
    // The key field of a table renamed in the file's bytes, its length kept.
    const auto schluesselUmbenennen = [](const QString& datei) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray inhalt = f.readAll();
        const qsizetype stelle = inhalt.indexOf("\"Lnummer\" INTEGER PRIMARY KEY AUTOINCREMENT");
        ASSERT_GE(stelle, 0);
        inhalt.replace(stelle, 9, "\"Lnr_xxx\"");
        f.seek(0);
        f.write(inhalt);
    };
    // Each changes the farm or takes it elsewhere; the file to check afterwards.
    const struct {
        const char* name;
        std::function<QString(const QString&)> aendern;
    } faelle[] = {
        {"its bytes changed, size, header and time of modification kept",
         [&](const QString& hof) {
             const QDateTime zeit = QFileInfo(hof).lastModified();
             schluesselUmbenennen(hof);
             QFile f(hof);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(zeit, QFileDevice::FileModificationTime));
             return hof;
         }},
        {"another file put in its place",
         [&](const QString& hof) {
             os::copyFile(hof, fremd);
             schluesselUmbenennen(fremd);
             EXPECT_EQ(::rename(QFile::encodeName(fremd).constData(), QFile::encodeName(hof).constData()), 0);
             return hof;
         }},
        {"a copy of it",
         [&](const QString& hof) {
             os::copyFile(hof, kopie);
             schluesselUmbenennen(kopie);
             return kopie;
         }},
    };
    QStringList hoefe;
    for (const auto& fall : faelle) {
        hoefe << os::joinPath(DatenPfad, QStringLiteral("Hof%1.0801").arg(hoefe.size()));
        os::copyFile(EingebauteVorlage(), hoefe.last());
        QFile(hoefe.last()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A farm just written is judged, and its verdict is not kept for a later run.
        ASSERT_EQ(BetriebsdateiMangel(hoefe.last()), QString()) << fall.name;
    }
    EXPECT_EQ(fruehereBefunde(), 0);
    LetzteAenderungAbwarten(hoefe.last());
    for (const QString& hof : hoefe)
        ASSERT_EQ(BetriebsdateiMangel(hof), QString());
    EXPECT_EQ(fruehereBefunde(), hoefe.size()) << "the verdict of a farm that stood still is kept";
    for (qsizetype i = 0; i < hoefe.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        const QString mangel = BetriebsdateiMangel(faelle[i].aendern(hoefe[i]));
        EXPECT_TRUE(mangel.contains(QStringLiteral("fehlt ihr Schlüsselfeld 'Lnummer'"))) << mangel.toStdString();
    }
}

} // namespace
} // namespace fq::test

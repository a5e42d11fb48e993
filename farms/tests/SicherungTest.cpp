#include "BetriebeTestSupport.h"

#include "data/Betriebsdatei.h"
#include "farms/Sicherungsdateien.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"
#include "platform/os/ProgramFolder.h"
#include "platform/geo/Geometry.h"
#include "platform/os/Settings.h"
#include "resources/schema/GeometryRows.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledStep.h"
#include "testsupport/KilledWriter.h"
#include "testsupport/VolleFestplatte.h"

#include <QDate>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <stdexcept>

namespace fq::test {
namespace {

TEST(Diskettensatz, DiskCountFollowsTheRecordsOfTheFarmFile)
{
    const struct {
        qint64 laenge;
        int disketten;
    } faelle[] = {{0, 1}, {1399999, 1}, {1400000, 2}, {2785279, 2}, {2785280, 3}, {2790000, 3}};
    for (const auto& f : faelle)
        EXPECT_EQ(DiskettenAnzahl(f.laenge), f.disketten) << f.laenge;
}

class SicherungTest : public FarmsTest {
protected:
    SicherungTest()
    {
        BetriebDatei = QStringLiteral("Hof.0801");
        hof = betrieb(BetriebDatei);
        SaveSetting(os::applicationTitle(), QStringLiteral("Einstellungen"), QStringLiteral("Diskettenlaufwerk"),
                        laufwerkOrdner.path());
    }

    // About 3 MB of rows that do not shrink when compacted: a set of three disks.
    void gross()
    {
        Database db = Database::open(hof);
        TableDef t{QStringLiteral("Ballast")};
        t.fields = {FieldDef::memo(QStringLiteral("Inhalt"), true)};
        db.createTable(t);
        auto rs = db.openRecordset(QStringLiteral("Select * from Ballast"));
        QRandomGenerator zufall(7);
        for (int i = 0; i < 30; ++i) {
            QString text(100000, QLatin1Char(' '));
            for (QChar& c : text)
                c = QChar(u'a' + zufall.bounded(26));
            rs->AddNew();
            rs->Fields(0).setValue(Variant(text));
            rs->Update();
        }
    }

    // Shows the backup window from the farm window; `benutzer` sets the destination, OK runs it.
    void sichern_(const std::function<void(sichern&)>& benutzer)
    {
        Betriebe& f = betriebeOeffnen();
        driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
            auto& s = static_cast<sichern&>(fenster);
            benutzer(s);
            if (s.loaded())
                driver.click(s.cmdOK);
            if (s.loaded())
                driver.click(s.cmdAbbrechen);
        });
        driver.click(f.cmdsichern);
    }
    void ruecksichern(const QString& datei)
    {
        Betriebe& f = *app().loadedForm<Betriebe>();
        driver.onModal(QStringLiteral("rsichern"), [&](Form& fenster) {
            auto& r = static_cast<rsichern&>(fenster);
            driver.answerFile(datei);
            driver.click(r.cmdpfad);
            driver.click(r.cmdOK);
            if (r.loaded())
                driver.click(r.cmdAbbrechen);
        });
        driver.click(f.cmdruecksichern);
    }

    // The restore's success names the backup it took and the farm file it made.
    static QString wiederhergestellt(const QString& aus)
    {
        return QStringLiteral("Der Betrieb 'Hof' wurde ordnungsgemäß wiederhergestellt.\n\nDie Betriebsdatei ")
               + os::joinPath(DatenPfad, QStringLiteral("Hof.0801")) + QStringLiteral(" wurde aus der Sicherungsdatei ")
               + aus + QStringLiteral(" wiederhergestellt.");
    }
    static QString vonDisketten() { return wiederhergestellt(QStringLiteral("A:\\Hof.0801")); }

    QString telefon(const QString& pfad) const
    {
        return wertAus(pfad, QStringLiteral("Allgemein"), QStringLiteral("Telefon")).toString();
    }
    QStringList dateienIn(const QString& ordner) const { return QDir(ordner).entryList(QDir::Files, QDir::Name); }
    // The farm files of the data folder (the compaction's "DATEN.SIC" stays there by design).
    QStringList betriebsdateien() const { return datendateien().filter(QStringLiteral(".08")); }
    void leeren(const QString& ordner) const
    {
        for (const QString& d : dateienIn(ordner))
            QFile::remove(os::joinPath(ordner, d));
    }
    void umlegen(const QString& von, const QString& nach, bool verschieben) const
    {
        leeren(nach);
        for (const QString& d : dateienIn(von))
            QFile::copy(os::joinPath(von, d), os::joinPath(nach, d));
        if (verschieben)
            leeren(von);
    }
    // Where disk k of a set lies while it is not in the drive.
    QString diskette(int k) const
    {
        const QString ordner = os::joinPath(ablage.path(), QStringLiteral("Diskette %1").arg(k));
        QDir().mkpath(ordner);
        return ordner;
    }
    static int verlangteDiskette(const QString& prompt)
    {
        static const QString anfang = QStringLiteral("Legen Sie bitte die Sicherungsdiskette ");
        const int i = int(prompt.indexOf(anfang));
        return i < 0 ? 0 : prompt.mid(i + anfang.size()).section(QLatin1Char(' '), 0, 0).toInt();
    }
    // Writes a three-disk set of the farm, taking each written disk out when the next one is asked for.
    int diskettensatzSichern()
    {
        int letzte = 1;
        driver.vorDerBox = [&](const MessageBoxRequest& r) {
            const int k = verlangteDiskette(r.prompt);
            if (k > 1) {
                umlegen(laufwerkOrdner.path(), diskette(k - 1), true);
                letzte = k;
            }
        };
        sichern_([&](sichern& s) { driver.editText(s.txtpfad, QStringLiteral("a:")); });
        driver.vorDerBox = nullptr;
        umlegen(laufwerkOrdner.path(), diskette(letzte), true);
        return letzte;
    }
    QStringList marke(int k) const
    {
        return os::decodeWindows1252(os::readWholeFile(os::joinPath(diskette(k), Diskettenmarke)))
            .split(QStringLiteral("\r\n"));
    }

    QString hof;
    QTemporaryDir laufwerkOrdner;
    QTemporaryDir ablage;
};

TEST_F(SicherungTest, BackupIntoAFolderIsACheckedCopyAndIsRecorded)
{
    QTemporaryDir ziel;
    driver.answerFolder(ziel.path());
    sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.\n\n"
                                                      "Sicherungsdatei: ") + os::joinPath(ziel.path(), QStringLiteral("Hof.0801")));
    EXPECT_EQ(dateienIn(ziel.path()), QStringList{"Hof.0801"}) << "no temporary copy is left";
    const QString kopie = os::joinPath(ziel.path(), QStringLiteral("Hof.0801"));
    EXPECT_NO_THROW(DatenbankPruefen(kopie));
    EXPECT_EQ(telefon(kopie), QStringLiteral("0123"));
    const QString heute = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad")).toString(), ziel.path());
    EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("SicherungsDatum")).toString(), heute);
    EXPECT_EQ(BetriebsEinstellungen.SicherungsDatum, heute);

    // The next backup replaces the copy and starts from the folder remembered.
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("999")));
    sichern_([&](sichern& s) { EXPECT_EQ(s.txtpfad.text(), ziel.path()); });
    EXPECT_EQ(telefon(kopie), QStringLiteral("999"));
}

// The time of the last backup is the number HHMMSS: a backup in the first hour after midnight shows its time,
// 0 shows none.
TEST_F(SicherungTest, TheLastBackupTimeIsKeptAsHHMMSS)
{
    const std::pair<Variant, QString> faelle[] = {
        {Variant(509), QStringLiteral("00:05:09")}, {Variant(235959), QStringLiteral("23:59:59")},
        {Variant(0), QString()}, {Variant::null(), QString()}};
    for (const auto& [gespeichert, angezeigt] : faelle) {
        wertSetzen(hof, QStringLiteral("System"), QStringLiteral("sicherungszeit"), gespeichert);
        sichern_([&](sichern& s) {
            EXPECT_EQ(s.txtzeit1.text(), angezeigt) << debugText(gespeichert).toStdString();
            driver.click(s.cmdAbbrechen);
        });
    }

    QTemporaryDir ziel;
    driver.answerFolder(ziel.path());
    const int vorher = QTime::currentTime().toString(QStringLiteral("HHmmss")).toInt();
    sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
    const int nachher = QTime::currentTime().toString(QStringLiteral("HHmmss")).toInt();
    const Variant zeit = wertAus(hof, QStringLiteral("System"), QStringLiteral("sicherungszeit"));
    EXPECT_EQ(zeit.type(), VarType::Long);
    if (nachher >= vorher) {   // not across midnight
        EXPECT_GE(zeit.toLong(), vorher);
        EXPECT_LE(zeit.toLong(), nachher);
    }
}

TEST_F(SicherungTest, TheDataAndProgramFoldersAndNoFolderAreRefused)
{
    sichern_([&](sichern& s) {
        for (const QString& ordner : {DatenPfad.toUpper(), ProgrammPfad + QLatin1Char('/')}) {
            driver.answerFolder(ordner);
            driver.click(s.cmdpfad);
            EXPECT_EQ(s.txtpfad.text(), QStringLiteral(" ").trimmed());
        }
        driver.editText(s.txtpfad, QString());
        driver.click(s.cmdOK);
        EXPECT_TRUE(s.loaded());
        driver.click(s.cmdAbbrechen);
    });
    EXPECT_EQ(boxtexte(), (QStringList{"Sie können nicht Ihren Datenordner auch als Sicherungsordner verwenden.",
                                       "Sie können nicht Ihren Programmordner auch als Sicherungsordner verwenden.",
                                       "Um die Datensicherung anlegen zu können muss ein Sicherungsfpad ausgewählt sein!"}));
    EXPECT_TRUE(wertAus(hof, QStringLiteral("System"), QStringLiteral("SicherungsDatum")).isNull());
}

TEST_F(SicherungTest, AFolderThatCannotBeWrittenStopsBeforeAnything)
{
    sichern_([&](sichern& s) {
        driver.editText(s.txtpfad, QStringLiteral("/proc/kein Ordner"));
        driver.click(s.cmdOK);
        EXPECT_TRUE(s.loaded());
        EXPECT_TRUE(s.cmdOK.enabled());
    });
    EXPECT_TRUE(boxtexte().front().contains(QStringLiteral(" beim Sichern der Daten.")));
}

TEST_F(SicherungTest, ABackupOntoAFullDiskSaysTheDiskIsFull)
{
    VollerOrdner ziel(16 * 1024);
    if (!ziel.bereit())
        GTEST_SKIP() << "a full disk here is a small file system of its own, and mounting one needs root";
    gross();
    for (int versuch = 1; versuch <= 2; ++versuch) {
        driver.clearBoxes();
        driver.answerFolder(ziel.pfad());
        sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
        EXPECT_EQ(boxtexte().mid(1), (QStringList{"Ihre Festplatte ist voll.\n\nDer Datenträger des Ordners " + ziel.pfad()
                                                      + " hat keinen Platz mehr für die Sicherung.",
                                                  "ACHTUNG: Der Betrieb Hof wurde NICHT gesichert."}))
            << versuch;
    }
    EXPECT_EQ(dateienIn(ziel.pfad()), QStringList()) << "no part of a copy is left";
    EXPECT_TRUE(wertAus(hof, QStringLiteral("System"), QStringLiteral("SicherungsDatum")).isNull());
}

// The backup reorganises the farm in its data folder first: a data folder without room for the compacted copy is a
// full disk for the backup as for the plain reorganisation, whatever room the destination has, and also while
// another window (the measure list) still holds the farm open.
TEST_F(SicherungTest, AFullDataFolderIsAFullDiskForTheBackupAndTheReorganisation)
{
    const qint64 groesse = QFileInfo(hof).size();
    // Room for the farm, none for its compacted copy.
    VollerOrdner daten((groesse + 4095) / 4096 * 4096);
    if (!daten.bereit())
        GTEST_SKIP() << "a full disk here is a small file system of its own, and mounting one needs root";
    os::copyFile(hof, os::joinPath(daten.pfad(), BetriebDatei));
    os::removeFile(hof);
    DatenPfad = daten.pfad();
    hof = os::joinPath(daten.pfad(), BetriebDatei);
    const QStringList voll{"Ihre Festplatte ist voll.", "ACHTUNG: Die Reorganisation wurde abgebrochen.",
                           "Zum Reorganisieren der Datenbank brauchen Sie mindestens so viel freien "
                           "Festplattenspeicher wie für die Datenbank selbst."};
    QTemporaryDir ziel;
    for (const bool gehalten : {false, true}) {
        SCOPED_TRACE(gehalten ? "another window holds the farm" : "nothing else holds the farm");
        std::optional<Database> fenster;
        if (gehalten)
            fenster = Database::open(hof);
        driver.clearBoxes();
        driver.answerFolder(ziel.path());
        sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
        const QStringList texte = boxtexte();
        EXPECT_EQ(texte.mid(0, 3), voll) << texte.join(u'|').toStdString();
        EXPECT_EQ(texte.last(), QStringLiteral("ACHTUNG: Der Betrieb Hof wurde NICHT gesichert."));
        EXPECT_EQ(dateienIn(ziel.path()), QStringList());

        driver.clearBoxes();
        driver.click(app().loadedForm<Betriebe>()->cmdreorganisieren);
        EXPECT_EQ(boxtexte(), voll);
    }
    EXPECT_EQ(telefon(hof), QStringLiteral("0123")) << "the farm is as it was";
}

TEST_F(SicherungTest, ADiskSetIsWrittenDiskByDiskAndRestoredByteForByte)
{
    gross();
    const int anzahl = diskettensatzSichern();
    ASSERT_EQ(anzahl, 3);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.\n\n"
                                                      "Sicherungslaufwerk: A: (") + laufwerkOrdner.path() + u')');
    EXPECT_TRUE(boxtexte().contains(QStringLiteral("Die Daten werden nun auf die Disketten kopiert. Sie benötigen ca. 3 "
                                                   "Disketten.\n\nLegen Sie bitte die Sicherungsdiskette 1 in das Laufwerk A.\n\n"
                                                   "ACHTUNG: Alle vorhandenen Daten auf der Sicherungsdiskette werden überschrieben.")));
    QByteArray ganz;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(dateienIn(diskette(k)), (QStringList{"DISK.DAT", "Hof.0801"})) << k;
        const QStringList m = marke(k);
        ASSERT_GE(m.size(), 7);
        EXPECT_EQ(m[0], QStringLiteral(" %1 ").arg(k));
        EXPECT_EQ(m[1], QStringLiteral(" 3 "));
        EXPECT_EQ(m[2], QStringLiteral(" %1 ").arg(ProgrammVersion.haupt));
        EXPECT_EQ(m[5] + m[6], marke(1)[5] + marke(1)[6]) << "one date and time for the whole set";
        const QByteArray stueck = os::readWholeFile(os::joinPath(diskette(k), QStringLiteral("Hof.0801")));
        if (k < 3)
            EXPECT_EQ(stueck.size(), 170 * 8192);
        ganz += stueck;
    }
    const QString zusammen = os::joinPath(ablage.path(), QStringLiteral("zusammen.0801"));
    os::writeFileAtomically(zusammen, ganz);
    EXPECT_NO_THROW(DatenbankPruefen(zusammen));

    // Restoring over the changed farm: disk 2 of another set is refused, then the right one is taken.
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("999")));
    bool fremdeGezeigt = false;
    driver.vorDerBox = [&](const MessageBoxRequest& r) {
        const int g = verlangteDiskette(r.prompt);
        if (g == 0 || r.prompt.contains(QStringLiteral("ACHTUNG")))
            return;
        umlegen(diskette(g), laufwerkOrdner.path(), false);
        if (g == 2 && !fremdeGezeigt) {
            fremdeGezeigt = true;
            QStringList fremd = marke(2);
            fremd[6] = QStringLiteral("000001");
            os::writeFileAtomically(os::joinPath(laufwerkOrdner.path(), Diskettenmarke),
                                    os::encodeWindows1252(fremd.join(QStringLiteral("\r\n"))));
        }
    };
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes});
    ruecksichern(os::joinPath(laufwerkOrdner.path(), QStringLiteral("Hof.0801")));
    driver.vorDerBox = nullptr;
    EXPECT_EQ(driver.lastBox().prompt, vonDisketten());
    const QStringList texte = boxtexte();
    EXPECT_EQ(texte.filter(QStringLiteral("anderen Datensicherung")).size(), 1);
    EXPECT_EQ(texte.filter(QStringLiteral("Sicherungsdiskette 2")).size(), 2);
    EXPECT_EQ(telefon(hof), QStringLiteral("0123"));
    EXPECT_EQ(os::readWholeFile(hof), ganz);
    EXPECT_EQ(betriebsdateien(), QStringList{"Hof.0801"});
    EXPECT_EQ(app().loadedForm<Betriebe>()->feld(QStringLiteral("Telefon")).text(), QStringLiteral("0123"));

    // A restore cancelled at disk 2 leaves the farm as it was and no part of the copy behind.
    DatenbankFreigeben(app());
    const QByteArray vorher = os::readWholeFile(hof);
    driver.vorDerBox = [&](const MessageBoxRequest& r) {
        if (verlangteDiskette(r.prompt) == 1 && !r.prompt.contains(QStringLiteral("ACHTUNG")))
            umlegen(diskette(1), laufwerkOrdner.path(), false);
    };
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes, msg::OK, msg::Cancel});
    ruecksichern(os::joinPath(laufwerkOrdner.path(), QStringLiteral("Hof.0801")));
    driver.vorDerBox = nullptr;
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("ACHTUNG: Der Betrieb 'Hof' wurde NICHT wiederhergestellt."));
    DatenbankFreigeben(app());
    EXPECT_EQ(os::readWholeFile(hof), vorher);
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")),
              QStringList());
}

// The restore puts its copy together beside the farm it becomes; another program started on the same data folder
// meanwhile (here at each further disk) clears the leftovers of killed runs, and must take the copy for none. The
// farm restored is not the open one, which this program holds anyway.
TEST_F(SicherungTest, AnotherProgramsStartLeavesTheCopyOfARestoreAlone)
{
    gross();
    ASSERT_EQ(diskettensatzSichern(), 3);
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("999")));
    betrieb(QStringLiteral("Anderer.0801"));
    BetriebDatei = QStringLiteral("Anderer.0801");
    BetriebBelegen();

    const QString kopie = os::copyFileOf(hof);
    QStringList zweiteStarts;
    driver.vorDerBox = [&](const MessageBoxRequest& r) {
        const int g = verlangteDiskette(r.prompt);
        if (g == 0 || r.prompt.contains(QStringLiteral("ACHTUNG")))
            return;
        umlegen(diskette(g), laufwerkOrdner.path(), false);
        if (g == 1)
            return;
        QProcess start;
        start.start(buildDir() + QStringLiteral("/testsupport/fq_second_start"), {folders.dataDir()});
        EXPECT_TRUE(start.waitForFinished(60000));
        zweiteStarts << QString::fromLatin1(start.readAllStandardOutput()).trimmed();
        EXPECT_TRUE(QFileInfo::exists(kopie)) << "disk " << g;
    };
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes});
    ruecksichern(os::joinPath(laufwerkOrdner.path(), QStringLiteral("Hof.0801")));
    driver.vorDerBox = nullptr;
    EXPECT_EQ(zweiteStarts, (QStringList{"0", "0"}));
    EXPECT_EQ(driver.lastBox().prompt, vonDisketten());
    EXPECT_EQ(telefon(hof), QStringLiteral("0123"));
    EXPECT_FALSE(QFileInfo::exists(kopie));
    EXPECT_FALSE(QFileInfo::exists(Sperrdatei(hof))) << "the restore lets go of the farm it held";
}

TEST_F(SicherungTest, RestoringFromAFolderReplacesTheFarmOnlyWithACompleteCheckedCopy)
{
    // A plot's polygon, whose bytes the backup and the restore keep whole.
    const auto polygone = [](const QString& pfad) {
        const Database db = Database::open(pfad, OpenOptions{true, true});
        QList<QByteArray> alle;
        for (const auto& [schluessel, wkb] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer")))
            alle.append(wkb);
        return alle;
    };
    const geo::Geometry schlag = geo::fromWkt(QStringLiteral("POLYGON ((600000 480000, 600100 480000, 600100 480100, 600000 480000))"), geo::CoordinateSystem::austriaLambert());
    {
        Database db = Database::open(hof, OpenOptions{false, true});
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        db.createTable(katalog.table(QStringLiteral("Geometrien"))->definitionAt(schema::CurrentVersion));
        auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
        schema::appendGeometry(db, *zeilen, {2026, 1, 1, schlag});
    }
    QTemporaryDir ziel;
    driver.answerFolder(ziel.path());
    sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
    const QString kopie = os::joinPath(ziel.path(), QStringLiteral("Hof.0801"));
    EXPECT_EQ(polygone(kopie), QList<QByteArray>{schlag.wkb});
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("999")));
    Database::open(hof, OpenOptions{false, true}).setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                                            QStringLiteral("Lnummer"), 1, QByteArray("anders"));

    // No to the second question changes nothing.
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::No});
    ruecksichern(kopie);
    EXPECT_EQ(telefon(hof), QStringLiteral("999"));

    driver.answer({msg::Yes, msg::Yes});
    ruecksichern(kopie);
    EXPECT_EQ(telefon(hof), QStringLiteral("0123"));
    EXPECT_EQ(polygone(hof), QList<QByteArray>{schlag.wkb});
    EXPECT_EQ(betriebsdateien(), QStringList{"Hof.0801"}) << "the temporary copy is gone";

    // A backup that is no database leaves the farm as it was.
    os::writeFileAtomically(kopie, QByteArray("kein Datenbankinhalt").repeated(500));
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("777")));
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes});
    ruecksichern(kopie);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("ACHTUNG: Der Betrieb 'Hof' wurde NICHT wiederhergestellt."));
    EXPECT_EQ(telefon(hof), QStringLiteral("777"));
    EXPECT_EQ(betriebsdateien(), QStringList{"Hof.0801"});
}

// A journal lies beside a file by name only: the restore settles the one beside the farm it replaces (played back
// into the old farm, or removed with it) and the one beside its own copy before the backup takes either place, or
// the first opening would play another file's pages into the restored backup. Whether the write was killed in a
// farm that no opening has met since (the farm window shows another), in a farm deleted since, or in a takeover
// that wrote the farm under the name of the restore's copy, the restored farm reads row for row as the backup
// opened alone.
TEST_F(SicherungTest, ARestoreNeverMeetsTheJournalOfAnotherFile)
{
    betrieb(QStringLiteral("Anderer.0801"));
    BetriebDatei = QStringLiteral("Anderer.0801");
    QTemporaryDir ablageOrdner;
    const QString kopie = os::joinPath(ablageOrdner.path(), QStringLiteral("Hof.0801"));
    betriebAnlegen(kopie, QStringLiteral("Gesichert"));
    const QStringList gesichert = rowsOfEveryTable(kopie);
    const QString eigeneKopie = os::copyFileOf(hof);
    const struct Fall {
        const char* lage;
        QString abgebrochen;   // the file the write was killed in
        bool entfernt;         // and removed since
    } faelle[] = {
        {"a write killed in a farm no opening met", hof, false},
        {"a write killed in a farm deleted since", hof, true},
        {"a takeover killed under the name of the restore's copy", eigeneKopie, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.lage);
        QFile::remove(hof);
        betrieb(QStringLiteral("Hof.0801"));
        if (fall.abgebrochen != hof)
            betriebAnlegen(fall.abgebrochen, QStringLiteral("Abgebrochen"));
        ASSERT_TRUE(killedInsideWrite(fall.abgebrochen));
        if (fall.entfernt)
            ASSERT_TRUE(QFile::remove(fall.abgebrochen));
        betriebeOeffnen();
        driver.clearBoxes();
        driver.answer({msg::Yes, msg::Yes});
        ruecksichern(kopie);
        EXPECT_EQ(driver.lastBox().prompt, wiederhergestellt(kopie));
        for (const QString& datei : {hof, eigeneKopie})
            EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(datei))) << datei.toStdString();
        EXPECT_EQ(rowsOfEveryTable(hof), gesichert);
        EXPECT_TRUE(Database::isIntact(hof));
        EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(hof)));
        app().loadedForm<Betriebe>()->Unload();
    }
}

// Cut short at any moment, by a crash or a power loss, a restore leaves a whole farm under its name, the old one or
// the backup: also beside an empty journal (a crash the moment a write had begun it), which the engine passes
// over and which goes alone, never with the farm, before the backup takes the farm's place in one rename.
TEST_F(SicherungTest, AWholeFarmStandsUnderItsNameAtEveryMomentOfARestore)
{
    if (const std::string refused = tracingRefused(); !refused.empty())
        GTEST_SKIP() << refused;
    QTemporaryDir ablageOrdner;
    const QString kopie = os::joinPath(ablageOrdner.path(), QStringLiteral("Hof.0801"));
    betriebAnlegen(kopie, QStringLiteral("Gesichert"));
    const QStringList gesichert = rowsOfEveryTable(kopie);
    betriebeOeffnen();
    DatenbankFreigeben(app());
    const QStringList alt = rowsOfEveryTable(hof);
    ASSERT_NE(alt, gesichert);
    // The restored farm's opening adds the catalogue's later fields, empty, after the backup's own.
    const auto wieGesichert = [&](const QStringList& zeilen) {
        if (zeilen.size() != gesichert.size())
            return false;
        for (qsizetype i = 0; i < zeilen.size(); ++i)
            if (!zeilen[i].startsWith(gesichert[i]))
                return false;
        return true;
    };
    ASSERT_TRUE(QFile(os::journalFileOf(hof)).open(QIODevice::WriteOnly));
    // The program folder too: the farm window remembers the restored farm there.
    const FolderSnapshot daten(DatenPfad);
    const FolderSnapshot programm(ProgrammPfad);
    int lauf = 0;
    const KilledRuns laeufe = killedAtEveryChange(
        [&] {
            daten.restore();
            programm.restore();
        },
        [&] {
            driver.answer({msg::Yes, msg::Yes});
            ruecksichern(kopie);
            if (driver.lastBox().prompt != wiederhergestellt(kopie))
                throw std::runtime_error(driver.lastBox().prompt.toStdString());
        },
        [&] {
            SCOPED_TRACE(testing::Message() << "killed before change " << lauf++);
            try {
                BetriebsdateiPruefen(hof);
                Database::checkIntegrity(hof);
                const QStringList zeilen = rowsOfEveryTable(hof);
                EXPECT_TRUE(zeilen == alt || wieGesichert(zeilen));
            } catch (const RuntimeError& e) {
                ADD_FAILURE() << e.description().toStdString();
            }
        });
    if (!laeufe.refused.empty())
        GTEST_SKIP() << laeufe.refused;
    EXPECT_TRUE(laeufe.ranThrough);
    // The copy, the check, the replacement and the opening's additions to the restored farm in one transaction.
    EXPECT_GE(laeufe.kills, 20);
}

// The backup's copy settles the journal beside the backup it replaces in the same way: the new backup reads as
// the farm, not as the old backup with the killed write's pages played into it.
TEST_F(SicherungTest, ABackupNeverMeetsTheJournalOfTheBackupItReplaces)
{
    QTemporaryDir ziel;
    const QString kopie = os::joinPath(ziel.path(), QStringLiteral("Hof.0801"));
    betriebAnlegen(kopie, QStringLiteral("Alt"));
    ASSERT_TRUE(killedInsideWrite(kopie));
    driver.answerFolder(ziel.path());
    sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.\n\n"
                                                      "Sicherungsdatei: ") + kopie);
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(kopie)));
    // The farm's record of the backup is written after the copy.
    const auto ohneSystem = [](QStringList zeilen) {
        zeilen.removeIf([](const QString& z) { return z.startsWith(QStringLiteral("System|")); });
        return zeilen;
    };
    EXPECT_EQ(ohneSystem(rowsOfEveryTable(kopie)), ohneSystem(rowsOfEveryTable(hof)));
    EXPECT_TRUE(Database::isIntact(kopie));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(kopie)));
}

// Only a farm takes the place of a farm. The engine's own check passes an empty file and any healthy database;
// each of these must leave the old farm as it was, with no copy left behind, and say why. A farm of an earlier
// version is restored and upgraded when the farm window opens it.
TEST_F(SicherungTest, ARestoreAcceptsOnlyAFarmAndLeavesTheOldOneOtherwise)
{
    QTemporaryDir ablageOrdner;
    const QString kopie = os::joinPath(ablageOrdner.path(), QStringLiteral("Hof.0801"));
    const auto frueheVersion = [&] {
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"),
                                                      katalog);
        schema::writeDatabase(katalog, &zeilen, 12, kopie);
        wertSetzen(kopie, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("555")));
        wertSetzen(kopie, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), Variant(KeinKennwort));
    };
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        QString grund;      // part of the message; empty: restored
        QString telefon;    // of the restored farm
    };
    const QList<Fall> faelle = {
        {"zero-byte file", [&] { os::writeFileAtomically(kopie, QByteArray()); }, QStringLiteral("Die Datei ist leer."), {}},
        {"empty database", [&] { Database::create(kopie).close(); }, QStringLiteral("die Tabelle 'System' fehlt"), {}},
        {"text database", [&] { QFile::copy(folders.programFile(QStringLiteral("texte.mdb")), kopie); },
         QStringLiteral("die Tabelle 'System' fehlt"), {}},
        {"damaged farm",
         [&] {
             betriebAnlegen(kopie, QStringLiteral("Hof"));
             QByteArray inhalt = os::readWholeFile(kopie);
             for (qsizetype i = 4096; i < inhalt.size(); ++i)
                 inhalt[i] = char(i * 7);
             os::writeFileAtomically(kopie, inhalt);
         },
         QStringLiteral("keine unversehrte Datenbank"), {}},
        {"farm of version 12", frueheVersion, {}, QStringLiteral("555")},
        {"good farm",
         [&] {
             betriebAnlegen(kopie, QStringLiteral("Hof"));
             wertSetzen(kopie, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("444")));
         },
         {}, QStringLiteral("444")},
    };
    betriebeOeffnen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(kopie);
        f.anlegen();
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon"), Variant(QStringLiteral("777")));
        DatenbankFreigeben(app());
        const QByteArray vorher = os::readWholeFile(hof);
        driver.clearBoxes();
        driver.answer({msg::Yes, msg::Yes});
        ruecksichern(kopie);
        const QStringList texte = boxtexte();
        if (!f.grund.isEmpty()) {
            ASSERT_GE(texte.size(), 2);
            EXPECT_TRUE(texte[texte.size() - 2].contains(f.grund)) << texte.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(texte.last(), QStringLiteral("ACHTUNG: Der Betrieb 'Hof' wurde NICHT wiederhergestellt."));
            DatenbankFreigeben(app());
            EXPECT_EQ(os::readWholeFile(hof), vorher);
        } else {
            EXPECT_TRUE(texte.contains(wiederhergestellt(kopie)))
                << texte.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(telefon(hof), f.telefon);
            EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("datenbankversion3")).toDouble(), double(Anpassungsschritte))
                << "upgraded when the farm window opened it";
            EXPECT_EQ(app().loadedForm<Betriebe>()->feld(QStringLiteral("Telefon")).text(), f.telefon);
        }
        // The farm's lock file beside it is the program's own.
        EXPECT_EQ(QDir(folders.dataDir())
                      .entryList(QDir::Files | QDir::Hidden)
                      .filter(QStringLiteral(".08"))
                      .filter(QRegularExpression(QStringLiteral("^(?!\\.fq-.*\\.lock$)"))),
                  QStringList{QStringLiteral("Hof.0801")})
            << "no copy stays behind";
    }
}

// A backup from elsewhere that holds what would act on the program's writes, or would hand the windows rows that
// are not the program's, is refused by name: the backup, the farm and the data folder stay as they were. One with
// the user's own objects beside the program's is restored and opened with them as they were.
TEST_F(SicherungTest, ABackupFromElsewhereIsRefusedByNameOrRestoredWithTheUsersObjectsUntouched)
{
    QTemporaryDir ablageOrdner;
    const QString kopie = os::joinPath(ablageOrdner.path(), QStringLiteral("Hof.0801"));
    betriebeOeffnen();
    for (const FremdeDatei& fall : FremdeDateien()) {
        SCOPED_TRACE(fall.name);
        QFile::remove(kopie);
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), kopie));
        QFile(kopie).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        wertSetzen(kopie, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), Variant(KeinKennwort));
        fall.aendern(kopie);
        const QByteArray sicherung = os::readWholeFile(kopie);
        const QString eigene = EigeneObjekte(kopie);
        DatenbankFreigeben(app());
        const QByteArray vorher = os::readWholeFile(hof);
        const QStringList ordner = Ordnerinhalt(folders.dataDir());
        driver.clearBoxes();
        driver.answer({msg::Yes, msg::Yes});
        ruecksichern(kopie);
        const QStringList texte = boxtexte();
        EXPECT_EQ(os::readWholeFile(kopie), sicherung);
        if (fall.grund.isEmpty()) {
            EXPECT_TRUE(texte.contains(wiederhergestellt(kopie)))
                << texte.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(EigeneObjekte(hof), eigene);
            continue;
        }
        // What the engine itself cannot read, its check of the whole file refuses first.
        const QString grund = fall.beschaedigt ? QStringLiteral("keine unversehrte Datenbank") : fall.grund;
        ASSERT_GE(texte.size(), 2);
        EXPECT_TRUE(texte[texte.size() - 2].contains(grund)) << texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(texte.last(), QStringLiteral("ACHTUNG: Der Betrieb 'Hof' wurde NICHT wiederhergestellt."));
        DatenbankFreigeben(app());
        EXPECT_EQ(os::readWholeFile(hof), vorher);
        EXPECT_EQ(Ordnerinhalt(folders.dataDir()), ordner);
    }
}

// A farm that opens with the user's own objects beside the program's (tables, views, full-text and spatial
// indexes, rules) is backed up with them: the reorganisation and the copy keep each as it was.
TEST_F(SicherungTest, AFarmWithTheUsersOwnObjectsIsBackedUpWithThem)
{
    QTemporaryDir ziel;
    const QString kopie = os::joinPath(ziel.path(), QStringLiteral("Hof.0801"));
    for (const FremdeDatei& fall : FremdeDateien()) {
        if (!fall.grund.isEmpty())
            continue;
        SCOPED_TRACE(fall.name);
        DatenbankFreigeben(app());
        os::writeFileAtomically(hof, os::readWholeFile(EingebauteVorlage()));
        wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), Variant(KeinKennwort));
        fall.aendern(hof);
        const QString eigene = EigeneObjekte(hof);
        QFile::remove(kopie);
        driver.clearBoxes();
        driver.answerFolder(ziel.path());
        sichern_([&](sichern& s) { driver.click(s.cmdpfad); });
        EXPECT_TRUE(boxtexte().join(QStringLiteral(" | ")).contains(QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.")))
            << boxtexte().join(QStringLiteral(" | ")).toStdString();
        DatenbankFreigeben(app());
        EXPECT_EQ(EigeneObjekte(kopie), eigene);
        EXPECT_EQ(EigeneObjekte(hof), eigene);
    }
}

TEST_F(SicherungTest, ANewFarmFromABackupAndRefusedPaths)
{
    QTemporaryDir ziel;
    const QString fremd = os::joinPath(ziel.path(), QStringLiteral("Neuhof.0801"));
    betriebAnlegen(fremd, QStringLiteral("Neuhof"));
    betriebeOeffnen();
    ruecksichern(fremd);
    EXPECT_EQ(driver.boxCount(), 1) << "no question for a farm not yet in the data folder";
    EXPECT_EQ(betriebsdateien(), (QStringList{"Hof.0801", "Neuhof.0801"}));

    for (const QString& pfad : {QStringLiteral("A:"), QStringLiteral("/x/Hof.080 "), QStringLiteral("/x/Hof.08a1"),
                                QStringLiteral("/x/..0801")}) {
        driver.clearBoxes();
        Betriebe& f = *app().loadedForm<Betriebe>();
        driver.onModal(QStringLiteral("rsichern"), [&](Form& fenster) {
            auto& r = static_cast<rsichern&>(fenster);
            driver.editText(r.txtpfad, pfad);
            driver.click(r.cmdOK);
            EXPECT_TRUE(r.loaded());
            driver.click(r.cmdAbbrechen);
        });
        driver.click(f.cmdruecksichern);
        EXPECT_EQ(boxtexte(), QStringList{"Sie haben keine gültige Datensicherung eines Betriebes ausgewählt."}) << pfad.toStdString();
    }
}

// A backup not named by its whole path would be taken from the folder the program was started in, which the user
// never sees: typed or remembered, the restore's OK refuses it as the backup's OK refuses such a folder, before
// either question, and the farm stays as it was.
TEST_F(SicherungTest, ARestoreTakesNoBackupNotGivenWithItsWholePath)
{
    QTemporaryDir start;
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("rel")));
    betriebAnlegen(os::joinPath(start.path(), QStringLiteral("rel/Hof.0801")), QStringLiteral("Hof"));
    wertSetzen(os::joinPath(start.path(), QStringLiteral("rel/Hof.0801")), QStringLiteral("Allgemein"),
               QStringLiteral("Telefon"), Variant(QStringLiteral("555")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("rel/Hof.0801"), QStringLiteral("Hof.0801")));
    wertSetzen(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad"), Variant(QStringLiteral("rel/Hof.0801")));
    const auto abgelehnt = [](const QString& pfad) {
        return QStringLiteral("Die Datensicherung '") + pfad
               + QStringLiteral("' ist nicht mit ihrem ganzen Pfad angegeben. Bitte geben Sie den ganzen Pfad an, "
                                "beginnend mit '/' (etwa /media/usb/Sicherung/Hof.0801), oder wählen Sie die Datei "
                                "mit '...'.");
    };
    Betriebe& f = betriebeOeffnen();
    // Empty: the remembered one stays.
    for (const char* getippt : {"", "Hof.0801", "./rel/Hof.0801", "../", "  rel/Hof.0801", "~/Hof.0801"}) {
        QString pfad = QString::fromUtf8(getippt);
        if (pfad == QLatin1String("../"))
            pfad = QStringLiteral("../") + QFileInfo(start.path()).fileName() + QStringLiteral("/Hof.0801");
        const std::string fall = pfad.isEmpty() ? "remembered" : pfad.toStdString();
        driver.clearBoxes();
        bool offen = false;
        driver.onModal(QStringLiteral("rsichern"), [&](Form& fenster) {
            auto& r = static_cast<rsichern&>(fenster);
            if (!pfad.isEmpty())
                driver.editText(r.txtpfad, pfad);
            driver.click(r.cmdOK);
            offen = r.loaded();
            if (r.loaded())
                driver.click(r.cmdAbbrechen);
        });
        driver.click(f.cmdruecksichern);
        EXPECT_EQ(boxtexte(), QStringList{abgelehnt(pfad.isEmpty() ? QStringLiteral("rel/Hof.0801") : pfad.trimmed())})
            << fall;
        EXPECT_EQ(driver.lastBox().title, HinweisTitel) << fall;
        EXPECT_TRUE(offen) << fall;
        EXPECT_EQ(telefon(hof), QStringLiteral("0123")) << fall;
    }
    EXPECT_EQ(betriebsdateien(), QStringList{"Hof.0801"});
    QDir::setCurrent(vorher);
}

// A data folder without farms, the new-farm dialog cancelled: compacting and restoring reload the farm window with
// no farm open, and the restored farm becomes the open one.
TEST_F(SicherungTest, ARestoreIntoAFolderWithoutFarmsOpensTheRestoredFarm)
{
    QTemporaryDir ablageOrdner, leer;
    const QString kopie = os::joinPath(ablageOrdner.path(), QStringLiteral("Hof.0801"));
    ASSERT_TRUE(QFile::copy(hof, kopie));
    Betriebe& f = betriebeOeffnen();
    driver.onModal(QStringLiteral("Betriebeneu"), [](Form& dialog) { dialog.Unload(); });
    driver.answerFolder(leer.path());
    driver.click(f.cmddatenpfad);
    ASSERT_EQ(BetriebDatei, QString());

    driver.click(f.cmdreorganisieren);
    EXPECT_EQ(BetriebDatei, QString());
    EXPECT_EQ(f.txtbetriebname.text(), QString());

    driver.clearBoxes();
    ruecksichern(kopie);
    EXPECT_EQ(boxtexte(), QStringList{wiederhergestellt(kopie)});
    EXPECT_EQ(dateienIn(leer.path()), QStringList{"Hof.0801"});
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof.0801"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof"));
    EXPECT_EQ(os::readLineFile(folders.programFile(QStringLiteral("FQ.DAT"))), QStringLiteral("Hof.0801"));
}

} // namespace
} // namespace fq::test

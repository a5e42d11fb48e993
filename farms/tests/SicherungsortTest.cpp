#include "BetriebeTestSupport.h"
#include "data/DatenbankAnpassen.h"

#include "farms/Sicherungsdateien.h"
#include "farms/sichern.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/Settings.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/VolleFestplatte.h"

#include <QDate>
#include <QTemporaryDir>

#include <optional>

namespace fq::test {
namespace {

const QString Datenordner = QStringLiteral("Sie können nicht Ihren Datenordner auch als Sicherungsordner verwenden.");
const QString Programmordner =
    QStringLiteral("Sie können nicht Ihren Programmordner auch als Sicherungsordner verwenden.");
const QString NichtGesichert = QStringLiteral("ACHTUNG: Der Betrieb Hof wurde NICHT gesichert.");

// The success names the file the backup went to, after the words it always had.
QString gesichertIn(const QString& ordner)
{
    return QStringLiteral("Der Betrieb Hof wurde ordnungsgemäß gesichert.\n\nSicherungsdatei: ")
           + os::joinPath(ordner, QStringLiteral("Hof.0801"));
}

QString keinGanzerPfad(const QString& ordner)
{
    return QStringLiteral("Der Sicherungsordner '") + ordner
           + QStringLiteral("' ist nicht mit seinem ganzen Pfad angegeben. Bitte geben Sie den ganzen Pfad an, "
                            "beginnend mit '/' (etwa /media/usb/Sicherung), oder wählen Sie den Ordner mit '...'.");
}

// Where a backup may go and where it may not: the place is judged by what the folder is, however it is typed,
// remembered or chosen, and the message of a failure names the place and says what lies there.
class Sicherungsort : public FarmsTest {
protected:
    Sicherungsort()
    {
        BetriebDatei = QStringLiteral("Hof.0801");
        hof = betrieb(BetriebDatei);
        // Its first opening adds the catalogue's later fields: the farm as it was is the farm as opened.
        DatenbankAnpassen(app());
        DatenbankFreigeben(app());
        vorher = os::readWholeFile(hof);
    }

    // The backup window from the farm window: `ordner` typed into "Sichern nach:" (unless empty, so that the
    // remembered folder stays), then OK; the window closed if it stays open.
    void sichernNach(const QString& ordner)
    {
        Betriebe& f = betriebeOeffnen();
        driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
            auto& s = static_cast<sichern&>(fenster);
            if (!ordner.isEmpty())
                driver.editText(s.txtpfad, ordner);
            driver.click(s.cmdOK);
            offenGeblieben = s.loaded();
            if (s.loaded())
                driver.click(s.cmdAbbrechen);
        });
        driver.click(f.cmdsichern);
    }

    QString gesichertAm() const
    {
        const Variant datum = wertAus(hof, QStringLiteral("System"), QStringLiteral("SicherungsDatum"));
        return datum.isNull() ? QString() : datum.toString();
    }
    // The farm as it was: the same bytes (a refusal comes before the reorganisation), never backed up.
    void unveraendert(const std::string& fall) const
    {
        EXPECT_EQ(os::readWholeFile(hof), vorher) << fall;
        EXPECT_EQ(gesichertAm(), QString()) << fall;
    }

    QString hof;
    QByteArray vorher;
    bool offenGeblieben = false;
};

QString anderesKleinGross(const QString& pfad)
{
    const qsizetype name = pfad.lastIndexOf(u'/') + 1;
    QString anders = pfad.left(name);
    for (const QChar c : pfad.mid(name))
        anders += c.isUpper() ? c.toLower() : c.toUpper();
    return anders;
}

TEST_F(Sicherungsort, TheDataAndTheProgramFolderAreRefusedHoweverTheyAreSpelt)
{
    QTemporaryDir links;
    const QString zumDatenordner = os::joinPath(links.path(), QStringLiteral("daten"));
    const QString zumProgrammordner = os::joinPath(links.path(), QStringLiteral("programm"));
    ASSERT_TRUE(QFile::link(DatenPfad, zumDatenordner));
    ASSERT_TRUE(QFile::link(ProgrammPfad, zumProgrammordner));
    const auto ueber = [](const QString& ordner) {
        return ordner + QStringLiteral("/../") + QFileInfo(ordner).fileName();
    };
    const std::pair<QString, QString> faelle[] = {
        {DatenPfad, Datenordner},
        {DatenPfad + u'/', Datenordner},
        {anderesKleinGross(DatenPfad), Datenordner},
        {DatenPfad + QStringLiteral("/."), Datenordner},
        {ueber(DatenPfad), Datenordner},
        {zumDatenordner, Datenordner},
        {QStringLiteral("  ") + DatenPfad + QStringLiteral("/  "), Datenordner},
        {ProgrammPfad + u'/', Programmordner},
        {anderesKleinGross(ProgrammPfad) + u'/', Programmordner},
        {ProgrammPfad + QStringLiteral("/./"), Programmordner},
        {ueber(ProgrammPfad), Programmordner},
        {zumProgrammordner + u'/', Programmordner},
    };
    for (const auto& [ordner, meldung] : faelle) {
        const std::string fall = ordner.toStdString();
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte(), QStringList{meldung}) << fall;
        EXPECT_EQ(driver.lastBox().title, HinweisTitel) << fall;
        EXPECT_TRUE(offenGeblieben) << fall;
        unveraendert(fall);
    }
    EXPECT_EQ(datendateien(), QStringList{"Hof.0801"}) << "nothing was written beside the farm";

    // The chooser refuses them by the same rule.
    Betriebe& f = betriebeOeffnen();
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        auto& s = static_cast<sichern&>(fenster);
        for (const QString& ordner : {zumDatenordner, ueber(ProgrammPfad)}) {
            driver.clearBoxes();
            driver.answerFolder(ordner);
            driver.click(s.cmdpfad);
            EXPECT_EQ(s.txtpfad.text(), QString()) << ordner.toStdString();
            EXPECT_EQ(boxtexte().size(), 1) << ordner.toStdString();
        }
        driver.click(s.cmdAbbrechen);
    });
    driver.click(f.cmdsichern);
}

// The farm's remembered backup folder is refused as a typed one, also in the backup the program's end starts.
TEST_F(Sicherungsort, ARememberedDataFolderIsRefusedAlsoWhenTheEndStartsTheBackup)
{
    wertSetzen(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad"), Variant(DatenPfad + u'/'));
    vorher = os::readWholeFile(hof);
    sichernNach(QString());
    EXPECT_EQ(boxtexte(), QStringList{Datenordner});
    unveraendert("from the farm window");

    driver.clearBoxes();
    app().loadedForm<Betriebe>()->Unload();
    SicherungStarten = 1;
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        auto& s = static_cast<sichern&>(fenster);
        // As soon as the window is up, before the user has done anything in it.
        EXPECT_EQ(boxtexte(), QStringList{Datenordner});
        driver.click(s.cmdOK);
        EXPECT_TRUE(s.loaded());
        driver.click(s.cmdAbbrechen);
    });
    betriebeOeffnen();
    EXPECT_EQ(boxtexte(), (QStringList{Datenordner, Datenordner}));
    unveraendert("started by the end");
}

// A folder not given with its whole path would be taken from the folder the program was started in, which the user
// never sees: typed or remembered, it is refused with what was typed, nothing is written there or beside the farm,
// and the farm is not recorded as backed up. The backup the end starts names a remembered one at once.
TEST_F(Sicherungsort, AFolderNotGivenWithItsWholePathIsRefused)
{
    QTemporaryDir start;
    const QString vorher_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    for (const char* name : {"x", "Sicherung", "z"})
        ASSERT_TRUE(QDir(start.path()).mkpath(QString::fromUtf8(name) + QStringLiteral("/y")));
    const auto allesIn = [](const QString& ordner) {
        return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList imStart = allesIn(start.path());
    for (const char* typed : {".", "./x", "x/y", "../z", "Sicherung", " Sicherung/ ", "~/Sicherung", "C:\\Sicherung"}) {
        const QString ordner = QString::fromUtf8(typed);
        const std::string fall = ordner.toStdString();
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte(), QStringList{keinGanzerPfad(ordner.trimmed())}) << fall;
        EXPECT_EQ(driver.lastBox().title, HinweisTitel) << fall;
        EXPECT_TRUE(offenGeblieben) << fall;
        unveraendert(fall);
        EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad")).toString().trimmed(),
                  QString()) << fall << ": nothing remembered";
    }
    EXPECT_EQ(allesIn(start.path()), imStart);
    for (const char* name : {".", "x", "x/y", "z", "Sicherung"})
        EXPECT_EQ(QDir(os::joinPath(start.path(), QString::fromUtf8(name))).entryList(QDir::Files), QStringList())
            << name;
    EXPECT_EQ(datendateien(), QStringList{"Hof.0801"}) << "nothing was written beside the farm";

    // One remembered from elsewhere is refused as a typed one, and at once in the backup the end starts.
    wertSetzen(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad"), Variant(QStringLiteral("./x")));
    vorher = os::readWholeFile(hof);
    driver.clearBoxes();
    sichernNach(QString());
    EXPECT_EQ(boxtexte(), QStringList{keinGanzerPfad(QStringLiteral("./x"))});
    app().loadedForm<Betriebe>()->Unload();
    driver.clearBoxes();
    SicherungStarten = 1;
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        EXPECT_EQ(boxtexte(), QStringList{keinGanzerPfad(QStringLiteral("./x"))});
        driver.click(static_cast<sichern&>(fenster).cmdAbbrechen);
    });
    betriebeOeffnen();
    EXPECT_EQ(boxtexte().size(), 1);
    EXPECT_EQ(os::readWholeFile(hof), vorher);
    EXPECT_EQ(QDir(os::joinPath(start.path(), QStringLiteral("x"))).entryList(QDir::Files), QStringList());
    QDir::setCurrent(vorher_);
}

// The refusal's example of a whole path names its folder in the language's words, not in German.
TEST_F(Sicherungsort, TheRefusalsExampleFolderIsInTheWordsOfTheLanguage)
{
    struct Fall {
        std::int16_t sprache;
        const char* beispiel;
    };
    for (const Fall& f : {Fall{4, "(ad esempio /media/usb/Backup)"}, Fall{5, "(például /media/usb/Mentés)"}}) {
        SCOPED_TRACE(f.sprache);
        Sprache = f.sprache;
        driver.clearBoxes();
        sichernNach(QStringLiteral("x"));
        ASSERT_EQ(boxtexte().size(), 1);
        EXPECT_TRUE(boxtexte().front().contains(QString::fromUtf8(f.beispiel))) << boxtexte().front().toStdString();
        EXPECT_FALSE(boxtexte().front().contains(QStringLiteral("Sicherung"))) << boxtexte().front().toStdString();
    }
    Sprache = 1;
}

// The copy looks at its target once more just before the rename: a backup folder swapped for a link to the data
// folder after the OK judged it would have the rename put the copy over the farm itself. That is refused and named:
// the farm stays, no copy is left beside it, and the farm is not recorded as backed up.
TEST_F(Sicherungsort, ACopyOntoItsOwnSourceIsRefusedJustBeforeTheRename)
{
    QTemporaryDir ablage;
    const QString ordner = os::joinPath(ablage.path(), QStringLiteral("Sicherung"));
    ASSERT_TRUE(QDir().mkdir(ordner));
    // The reorganisation's message comes after the OK's check and before the copy: then the folder is swapped.
    driver.vorDerBox = [&](const MessageBoxRequest& r) {
        if (r.prompt.contains(QStringLiteral("reorganisiert")) && QFileInfo(ordner).isDir()) {
            QDir().rmdir(ordner);
            QFile::link(DatenPfad, ordner);
        }
    };
    sichernNach(ordner);
    driver.vorDerBox = nullptr;
    ASSERT_TRUE(QFileInfo(ordner).isSymLink()) << "the folder was swapped";
    const QString ziel = os::joinPath(ordner, BetriebDatei);
    QStringList texte = boxtexte();
    ASSERT_EQ(texte.size(), 3) << texte.join(u'|').toStdString();
    EXPECT_EQ(texte[1], QStringLiteral("Fehler 75 beim Kopieren der Datenbank.\nDas Ziel ") + ziel
                            + QStringLiteral(" ist dieselbe Datei wie die Quelle ") + hof
                            + QStringLiteral(" (derselbe Datenträger und dieselbe Datei, etwa über eine Verknüpfung): "
                                             "eine Datei wird nicht über sich selbst kopiert.\n\nDer Ordner ")
                            + ordner + QStringLiteral(" ist eine Verknüpfung."));
    EXPECT_EQ(texte[2], NichtGesichert);
    EXPECT_EQ(gesichertAm(), QString());
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon")).toString(), QStringLiteral("0123"));
    // The open farm's lock stays, as it does beside every open farm.
    QStringList daneben = QDir(DatenPfad).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Hof"));
    daneben.removeAll(QFileInfo(os::lockFileOf(hof)).fileName());
    EXPECT_EQ(daneben, QStringList{"Hof.0801"}) << "no copy is left beside the farm";
}

// A folder of its own takes the backup, also one inside the data folder and one whose name differs from the data
// folder's only in letter case: on this file system that is another folder.
TEST_F(Sicherungsort, AFolderOfItsOwnTakesTheBackup)
{
    const QString darin = os::joinPath(DatenPfad, QStringLiteral("Sicherung"));
    const QString daneben = anderesKleinGross(DatenPfad);
    ASSERT_TRUE(QDir().mkdir(darin));
    ASSERT_TRUE(QDir().mkdir(daneben));
    for (const QString& ordner : {darin, daneben}) {
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte().last(), gesichertIn(ordner)) << ordner.toStdString();
        EXPECT_EQ(wertAus(os::joinPath(ordner, BetriebDatei), QStringLiteral("Allgemein"), QStringLiteral("Telefon"))
                      .toString(),
                  QStringLiteral("0123"));
    }
    EXPECT_FALSE(gesichertAm().isEmpty());
}

// The farm remembers its backup folder in a field of its System row: a folder longer than the field holds is
// refused before anything is written, naming the limit, and the folder remembered before stays. One the field
// holds to its last character is backed up, and its date and folder are recorded.
TEST_F(Sicherungsort, AFolderTheFarmCannotRememberIsRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir ablage;
    const QString bisher = ablage.path();
    wertSetzen(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad"), Variant(bisher));
    vorher = os::readWholeFile(hof);
    // A folder whose whole path has exactly `laenge` characters, in pieces a file system takes.
    const auto ordnerMit = [&](int laenge) {
        QString pfad = os::joinPath(ablage.path(), QString::number(laenge));
        while (pfad.size() < laenge)
            pfad += (pfad.size() % 100 == 0 ? u'/' : u'a');
        if (pfad.endsWith(u'/'))
            pfad.back() = u'b';
        EXPECT_TRUE(QDir().mkpath(pfad));
        return pfad;
    };
    for (const int laenge : {256, 300}) {
        const QString ordner = ordnerMit(laenge);
        ASSERT_EQ(ordner.size(), laenge);
        driver.clearBoxes();
        sichernNach(ordner);
        EXPECT_EQ(boxtexte(), QStringList{"Der Sicherungsordner '" + ordner + "' ist " + QString::number(laenge)
                                          + " Zeichen lang. Der Betrieb kann sich einen Sicherungsordner von "
                                            "höchstens 255 Zeichen merken; bitte wählen Sie einen Ordner mit "
                                            "kürzerem Pfad."})
            << laenge;
        EXPECT_TRUE(offenGeblieben) << laenge;
        unveraendert(std::to_string(laenge));
        EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << laenge << ": nothing was written there";
        EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad")).toString(), bisher);
    }

    const QString ordner = ordnerMit(255);
    ASSERT_EQ(ordner.size(), 255);
    driver.clearBoxes();
    sichernNach(ordner);
    EXPECT_EQ(boxtexte().last(), gesichertIn(ordner));
    EXPECT_EQ(wertAus(hof, QStringLiteral("System"), QStringLiteral("Sicherungpfad")).toString(), ordner);
    EXPECT_EQ(gesichertAm(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(BetriebsEinstellungen.SicherungsDatum, gesichertAm());
}

// A backup whose copy is written but whose date and folder the farm cannot take (another program is inside a
// write to the farm) is no backup the farm knows of: its end says "NICHT gesichert", after the save's own message,
// and names the copy, which stays whole; the farm is not recorded as backed up.
TEST_F(Sicherungsort, AFailureAfterTheCopyIsTheBackupsFailureAndNamesTheCopy)
{
    QTemporaryDir laufwerk;
    SaveSetting(os::applicationTitle(), QStringLiteral("Einstellungen"), QStringLiteral("Diskettenlaufwerk"),
                laufwerk.path());
    // The disk prompt comes after the farm's copy is made and before its date is recorded.
    std::optional<Database> anderes;
    bool zurueckgenommen = false;
    driver.vorDerBox = [&](const MessageBoxRequest& r) {
        if (!anderes && r.prompt.contains(QStringLiteral("Diskette"))) {
            anderes = Database::open(hof, OpenOptions{.separateConnection = true});
            anderes->beginTrans();
            auto rs = anderes->openRecordset(QStringLiteral("Select * from Allgemein"));
            rs->Edit();
            rs->Fields(QStringLiteral("Telefon")).setValue(Variant(QStringLiteral("1")));
            rs->Update();
        } else if (anderes && !zurueckgenommen) {
            // The other program's write ends once the backup has told its failure, before the farm is read again.
            anderes->rollback();
            zurueckgenommen = true;
        }
    };
    sichernNach(QStringLiteral("A:"));
    driver.vorDerBox = nullptr;
    ASSERT_TRUE(anderes.has_value()) << "the disk prompt came";
    if (!zurueckgenommen)
        anderes->rollback();
    anderes.reset();
    const QStringList texte = boxtexte();
    ASSERT_GE(texte.size(), 2);
    EXPECT_TRUE(texte[texte.size() - 2].contains(QStringLiteral("'System'"))) << texte.join(u'|').toStdString();
    EXPECT_EQ(texte.last(), NichtGesichert + QStringLiteral("\n\nDie Sicherungskopie ist vollständig geschrieben und "
                                                             "bleibt erhalten, aber Datum und Ordner dieser Sicherung "
                                                             "konnten im Betrieb nicht vermerkt werden.\n\n"
                                                             "Sicherungslaufwerk: A: (")
                               + laufwerk.path() + u')');
    EXPECT_EQ(gesichertAm(), QString());
    EXPECT_NE(BetriebsEinstellungen.SicherungsDatum, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString kopie = os::joinPath(laufwerk.path(), BetriebDatei);
    EXPECT_NO_THROW(DatenbankPruefen(kopie));
    EXPECT_EQ(wertAus(kopie, QStringLiteral("Allgemein"), QStringLiteral("Telefon")).toString(), QStringLiteral("0123"));
}

// A backup that cannot be written says where and what lies there, keeping its words and number; nothing else
// changes: an older backup in that folder stays byte for byte, and the farm is not recorded as backed up.
TEST_F(Sicherungsort, AFailedBackupNamesThePlaceAndWhatLiesThere)
{
    const QByteArray aeltere = QByteArrayLiteral("die ältere Sicherung");
    QTemporaryDir ablage;
    const QString entfernt = os::joinPath(ablage.path(), QStringLiteral("entfernt"));
    const QString datei = os::joinPath(ablage.path(), QStringLiteral("eine Datei"));
    os::writeFileAtomically(datei, aeltere);

    struct Fall {
        const char* name;
        QString ordner;
        QStringList texte;
    };
    std::vector<Fall> faelle{
        {"a removed folder", entfernt,
         {"Fehler 76 beim Sichern der Daten.\n\nPfad nicht gefunden.\n\nDer Ordner " + entfernt
          + " ist nicht vorhanden."}},
        {"a file", datei,
         {"Fehler 76 beim Sichern der Daten.\n\nPfad nicht gefunden.\n\nDer Ordner " + datei + " ist eine Datei."}},
    };
    ReadOnlyFolder schreibgeschuetzt;
    const bool geschuetzt = schreibgeschuetzt.ready() && [&] {
        os::writeFileAtomically(schreibgeschuetzt.filePath(BetriebDatei), aeltere);
        return schreibgeschuetzt.protect();
    }();
    const QString nurLesen = QFileInfo(schreibgeschuetzt.filePath(BetriebDatei)).path();
    if (geschuetzt)
        faelle.push_back({"a read-only folder", nurLesen,
                          {"Fehler 70 beim Sichern der Daten.\n\nZugriff verweigert.\n\nDer Ordner " + nurLesen
                           + " ist ein schreibgeschützter Ordner."}});
    // Full before anything is written, and full only for the copy: room for the probe's small file, not for
    // the farm. Each holds an older backup.
    VollerOrdner voll(4096);
    VollerOrdner fastVoll(3 * 4096);
    for (VollerOrdner* o : {&voll, &fastVoll})
        if (o->bereit())
            os::writeFileAtomically(os::joinPath(o->pfad(), BetriebDatei), aeltere);
    if (voll.bereit() && fastVoll.bereit()) {
        faelle.push_back({"a full file system", voll.pfad(),
                          {"Fehler 61 beim Sichern der Daten.\n\nDatenträger voll (Datei TEMP.DAT im Ordner " + voll.pfad()
                           + ").\n\nDer Ordner " + voll.pfad() + " ist ein Ordner auf einem vollen Datenträger."}});
        faelle.push_back({"a file system full for the copy", fastVoll.pfad(),
                          {"Ihre Festplatte ist voll.\n\nDer Datenträger des Ordners " + fastVoll.pfad()
                               + " hat keinen Platz mehr für die Sicherung.",
                           NichtGesichert}});
    }
    for (const Fall& f : faelle) {
        driver.clearBoxes();
        sichernNach(f.ordner);
        QStringList texte = boxtexte();
        // The run that got as far as the copy reorganised the farm first.
        if (texte.size() > 1)
            texte.removeFirst();
        EXPECT_EQ(texte, f.texte) << f.name;
        EXPECT_EQ(gesichertAm(), QString()) << f.name;
        EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Telefon")).toString(), QStringLiteral("0123"));
    }
    EXPECT_EQ(os::readWholeFile(datei), aeltere);
    EXPECT_FALSE(QFileInfo::exists(entfernt));
    if (geschuetzt)
        EXPECT_EQ(os::readWholeFile(schreibgeschuetzt.filePath(BetriebDatei)), aeltere);
    for (VollerOrdner* o : {&voll, &fastVoll}) {
        if (!o->bereit())
            continue;
        EXPECT_EQ(QDir(o->pfad()).entryList(QDir::Files), QStringList{BetriebDatei});
        EXPECT_EQ(os::readWholeFile(os::joinPath(o->pfad(), BetriebDatei)), aeltere);
    }
    if (!geschuetzt || !voll.bereit() || !fastVoll.bereit())
        GTEST_SKIP() << "the read-only folder and the full file system are file systems of their own here, and "
                        "mounting one needs root";
}

// A cancelled folder dialog says that nothing was chosen; it names the folder kept only where the backup would go
// there, never a refused one as the folder "still used". Nothing chosen is a notice, not an error.
TEST_F(Sicherungsort, ACancelledChooserSaysNothingIsChosenAndNamesOnlyAFolderTheBackupTakes)
{
    QTemporaryDir ziel;
    const QString keiner = QStringLiteral("Es wurde kein Ordner gewählt.");
    const std::pair<QString, QString> faelle[] = {
        {QString(), keiner},
        {QStringLiteral("Sicherung"), keiner},
        {QStringLiteral("./x"), keiner},
        {DatenPfad, keiner},
        {ProgrammPfad + u'/', keiner},
        {QStringLiteral("/") + QString(300, u'a'), keiner},
        {ziel.path(), keiner + QStringLiteral("\n\nDer bisherige Pfad ") + ziel.path()
                          + QStringLiteral(" wird weiterhin verwendet.")},
    };
    Betriebe& f = betriebeOeffnen();
    driver.onModal(QStringLiteral("sichern"), [&](Form& fenster) {
        auto& s = static_cast<sichern&>(fenster);
        for (const auto& [bisher, meldung] : faelle) {
            const std::string fall = bisher.toStdString();
            driver.editText(s.txtpfad, bisher);
            driver.clearBoxes();
            driver.answerFolder(std::nullopt);
            driver.click(s.cmdpfad);
            EXPECT_EQ(boxtexte(), QStringList{meldung}) << fall;
            EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information) << fall;
            EXPECT_EQ(driver.lastBox().title, HinweisTitel) << fall;
            EXPECT_EQ(s.txtpfad.text(), bisher) << fall;
        }
        driver.click(s.cmdAbbrechen);
    });
    driver.click(f.cmdsichern);
    unveraendert("cancelled chooser");
}

} // namespace
} // namespace fq::test

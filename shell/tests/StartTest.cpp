#include "ShellTestSupport.h"

#include "data/Datenpfad.h"
#include "platform/forms/Bar.h"
#include "platform/runtime/Regional.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledWriter.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/Programmzustand.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fq::test {
namespace {

class Startsequenz : public ShellTest {};

TEST_F(Startsequenz, FirstStartAsksTheLanguageBeforeTheSplashAndRemembersIt)
{
    prepareFirstStart();
    bool splashLoaded = true;
    driver.onModal(QStringLiteral("spracheneu"), [&](Form& f) {
        splashLoaded = app().loadedForm<frmstart>() && app().loadedForm<frmstart>()->visible();
        auto& sprachen = static_cast<spracheneu&>(f);
        ASSERT_EQ(sprachen.lstsprachen.listCount(), 5);
        EXPECT_EQ(sprachen.lstsprachen.list(4), QStringLiteral("Magyar"));
        EXPECT_EQ(sprachen.lstsprachen.listIndex(), 0);
        EXPECT_TRUE(sprachen.cmdOK.isDefault());
        driver.chooseListEntry(sprachen.lstsprachen, 3);
        driver.click(sprachen.cmdOK);
    });
    ASSERT_TRUE(start());

    EXPECT_FALSE(splashLoaded) << "the language window comes before the splash is shown";
    EXPECT_EQ(Sprache, 4);
    EXPECT_EQ(driver.language(), QStringLiteral("it")) << "Qt's own texts follow the choice";
    EXPECT_EQ(os::readWholeFile(programFile(QStringLiteral("SPRACHE.DAT"))), QByteArray("4\r\n"));
    EXPECT_EQ(FehlerTitel, QStringLiteral("Velmo Flurantis - Errore"));
    EXPECT_EQ(WarnTitel, QStringLiteral("Velmo Flurantis - Avvertenza"));
    EXPECT_EQ(app().loadedForm<frmstart>(), nullptr);
    MDI0* main = app().loadedForm<MDI0>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->visible());
    // The first start opens the shipped sample farm; the title speaks the chosen language.
    EXPECT_EQ(main->caption(), QStringLiteral("Velmo Flurantis, Azienda: Demobetrieb"));
    EXPECT_EQ(lineOf(QStringLiteral("STATUS.DAT")), QStringLiteral("1"));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

TEST_F(Startsequenz, ALanguageWindowClosedWithoutOkMeansGerman)
{
    prepareMasterData();
    driver.onModal(QStringLiteral("spracheneu"), [&](Form& f) { driver.closeWindow(f); });
    ASSERT_TRUE(start());
    EXPECT_EQ(Sprache, 1);
    EXPECT_EQ(os::readWholeFile(programFile(QStringLiteral("SPRACHE.DAT"))), QByteArray("1\r\n"));
}

TEST_F(Startsequenz, TheLanguageFileCountsByItsFirstCharacter)
{
    struct Fall {
        const char* inhalt;
        int sprache;
        QByteArray zurueck;
        const char* titel;
        const char* qtSprache;
    };
    for (const Fall& fall : {Fall{"2", 2, "2\r\n", "Velmo Flurantis - Error", "en"},
                             Fall{"12", 1, "1\r\n", "Velmo Flurantis - Fehler", "de"},
                             Fall{"3,x", 3, "3\r\n", "Velmo Flurantis - Erreur", "fr"},
                             Fall{"4", 4, "4\r\n", "Velmo Flurantis - Errore", "it"},
                             Fall{"5", 5, "5\r\n", "Velmo Flurantis - Hiba", "hu"},
                             Fall{"x", 1, "1\r\n", "Velmo Flurantis - Fehler", "de"}}) {
        SCOPED_TRACE(fall.inhalt);
        TempFolders eigene;
        TestDriver eigenerDriver{QStringLiteral("Velmo Flurantis")};
        os::ensureProgramFolder();
        os::writeLineFile(os::joinPath(eigene.programDir(), QStringLiteral("sprache.dat")),
                          QString::fromLatin1(fall.inhalt));
        // A file of that name in other letter case is the language file.
        eigenerDriver.app().form<frmstart>();
        EXPECT_EQ(Sprache, fall.sprache);
        EXPECT_EQ(os::readWholeFile(os::joinPath(eigene.programDir(), QStringLiteral("sprache.dat"))), fall.zurueck);
        EXPECT_EQ(FehlerTitel, QString::fromUtf8(fall.titel));
        EXPECT_EQ(eigenerDriver.language(), QString::fromLatin1(fall.qtSprache));
        EXPECT_EQ(eigenerDriver.boxCount(), 0);
        TextquelleFreigeben();
    }
}

TEST_F(Startsequenz, AMissingMasterDataSetEndsTheProgramInOrder)
{
    // Resources without the master-data set: the program folder gets only the texts.
    QTemporaryDir resources;
    QFile::copy(os::joinPath(resourceDir(), QStringLiteral("texte.mdb")),
                os::joinPath(resources.path(), QStringLiteral("texte.mdb")));
    const QByteArray vorher = qgetenv("FQ_RESOURCE_DIR");
    qputenv("FQ_RESOURCE_DIR", resources.path().toLocal8Bit());
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));

    const bool weiter = start();
    qputenv("FQ_RESOURCE_DIR", vorher);

    EXPECT_FALSE(weiter);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Die Datei 'Stammdaten allgemein.0800' ist im Programmordner nicht vorhanden.\n\n"
                             "Ohne diese Datei kann das Programm nicht gestartet werden!"));
    EXPECT_EQ(driver.lastBox().title, QStringLiteral("Velmo Flurantis - Fehler"));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("0"));
    EXPECT_EQ(app().loadedForm<MDI0>(), nullptr);
}

TEST_F(Startsequenz, AMasterDataSetInOtherLetterCaseIsPresent)
{
    os::ensureProgramFolder();
    farmCopy(programFile(QStringLiteral("STAMMDATEN ALLGEMEIN.0800")));
    QFile::remove(programFile(QStringLiteral("Stammdaten allgemein.0800")));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    app().form<frmstart>();
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Startsequenz, AProgramFolderThatCannotBeMadeEndsWithTheAccessMessage)
{
    QTemporaryDir elsewhere;
    QFile blocker(os::joinPath(elsewhere.path(), QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("FQ_PROGRAM_DIR", (blocker.fileName() + QStringLiteral("/Velmo Flurantis")).toLocal8Bit());

    EXPECT_FALSE(start());
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Auf eine Datei im Programmordner kann nicht "
                                                                  "zugegriffen werden.")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(app().loadedForm<MDI0>(), nullptr);
}

TEST_F(Startsequenz, TheMainWindowShowsTheLastFarmWithItsSettingsAndTheProgramFormats)
{
    prepareMasterData();
    farmCopy(programFile(QStringLiteral("Huber.0801")));
    {
        Database db = Database::open(programFile(QStringLiteral("Huber.0801")));
        auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
        rs->Edit();
        rs->Fields(QStringLiteral("EinstellungEnter")).setValue(Variant(std::int16_t(1)));
        rs->Fields(QStringLiteral("PreisK")).setValue(Variant(CCur(Variant(1.2345))));
        rs->Update();
    }
    os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    setRegionalFormat(RegionalFormat{QLatin1Char('.'), QLatin1Char(','), QStringLiteral("M/d/yy"),
                                     QStringLiteral("h:mm")});

    ASSERT_TRUE(start());
    MDI0& main = app().form<MDI0>();
    EXPECT_EQ(main.caption(), QStringLiteral("Velmo Flurantis, Betrieb: Huber"));
    EXPECT_EQ(BetriebVorhanden, 1);
    EXPECT_EQ(EnterAlsTab, 1);
    EXPECT_EQ(BetriebsEinstellungen.PreisK, CCur(Variant(1.2345)));
    EXPECT_EQ(FarbeGesperrt, 0xC0C0C0);
    EXPECT_EQ(regionalFormat().decimalSeparator, QLatin1Char(','));
    EXPECT_EQ(regionalFormat().shortDate, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(regionalFormat().timeFormat, QStringLiteral("HH:mm:ss"));
    QStringList sichtbar;
    for (int i = 0; i < main.mnu.bandCount(); ++i)
        if (main.mnu.band(i).kind == BandKind::Toolbar && main.mnu.band(i).visible)
            sichtbar << main.mnu.band(i).name;
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Symbolleiste_Eingabe_Allgemein"),
                                     QStringLiteral("Symbolleiste_Auswertung_Allgemein"),
                                     QStringLiteral("Symbolleiste_System"), QStringLiteral("Symbolleiste_Fenster"),
                                     QStringLiteral("Symbolleiste_Hilfe"), QStringLiteral("Symbolleiste_Ende")}));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

// A takeover killed part-way leaves its copy, the unfinished empty farm and their journals in the data folder:
// the next start clears them with the other leftovers of a killed run.
TEST_F(Startsequenz, TheStartClearsWhatAKilledTakeoverLeft)
{
    prepareMasterData();
    farmCopy(programFile(QStringLiteral("Huber.0801")));
    os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    const QString kopie = os::copyFileOf(programFile(QStringLiteral("Alt.0801")));
    const QString leer = os::unfinishedFileOf(kopie);
    const QStringList reste{kopie, os::journalFileOf(kopie), leer, os::journalFileOf(leer)};
    for (const QString& rest : reste)
        os::writeFileAtomically(rest, QByteArray(4096, 'x'));

    ASSERT_TRUE(start());
    for (const QString& rest : reste)
        EXPECT_FALSE(QFileInfo::exists(rest)) << rest.toStdString();
    EXPECT_TRUE(QFileInfo::exists(programFile(QStringLiteral("Huber.0801"))));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

// A write killed inside its transaction leaves the farm half written, the engine's journal beside it: the next
// start opens the farm as it was before the write, without a word.
TEST_F(Startsequenz, AFarmAWriteWasKilledInOpensAtTheNextStartAsItWasBefore)
{
    prepareMasterData();
    const QString huber = programFile(QStringLiteral("Huber.0801"));
    farmCopy(huber);
    os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    const auto kulturen = [&] {
        return Database::open(huber).openRecordset(QStringLiteral("Select count(*) from Kulturen"))->Fields(0).Value().toDouble();
    };
    const double vorher = kulturen();
    ASSERT_GT(vorher, 0);
    ASSERT_TRUE(killedInsideWrite(huber));

    ASSERT_TRUE(start());
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(app().form<MDI0>().caption(), QStringLiteral("Velmo Flurantis, Betrieb: Huber"));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(huber)));
    EXPECT_EQ(kulturen(), vorher);
}

TEST_F(Startsequenz, ADamagedFarmIsReportedAndTheMasterDataSetRememberedForTheNextStart)
{
    prepareMasterData();
    {
        QFile kaputt(programFile(QStringLiteral("Kaputt.0801")));
        ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
        kaputt.write(QByteArray(4096, 'x'));
    }
    os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Kaputt.0801"));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));

    EXPECT_FALSE(start());
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Die Datenbank Kaputt.0801 ist beschädigt und kann nicht verwendet werden."));
    EXPECT_EQ(lineOf(QStringLiteral("FQ.DAT")), QStringLiteral("Stammdaten allgemein.0800"));
}

// A pipe put at the journal's name of `file`; its name.
QString pipeBeside(const QString& file)
{
    const QString journal = os::journalFileOf(file);
    EXPECT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    return journal;
}

bool isPipe(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The data layer's refusal of `file` for the pipe at its journal's name `journal`.
QString pipeRefusal(const QString& file, const QString& journal)
{
    return QStringLiteral("Neben der Datenbank %1 liegt an der Stelle ihres Journals %2 eine Pipe. Entfernen Sie bitte "
                          "%2; erst dann kann die Datenbank verwendet werden")
        .arg(file, journal);
}

// A pipe at the remembered farm's journal name would keep the start waiting for ever: it is never opened, and the
// start ends as for a farm that cannot be opened, with the message that names it; the farm itself is not damaged
// and stays remembered, and the pipe stays for the user to remove.
TEST_F(Startsequenz, APipeAtTheFarmsJournalNameEndsTheStartWithItsName)
{
    prepareMasterData();
    const QString huber = programFile(QStringLiteral("Huber.0801"));
    farmCopy(huber);
    os::writeLineFile(programFile(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    const QString journal = pipeBeside(huber);

    EXPECT_FALSE(start());
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Fehler 75 beim Start des Programms.\n\n") + pipeRefusal(huber, journal) + u'.');
    EXPECT_EQ(lineOf(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
    EXPECT_TRUE(isPipe(journal));
}

// The same at the text database's journal name ends the start as for any file of the program folder out of reach,
// and that message names it: the first lookup of a text meets it.
TEST_F(Startsequenz, APipeAtTheTextDatabasesJournalNameEndsTheStartWithItsName)
{
    prepareMasterData();
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    const QString texte = programFile(QStringLiteral("texte.mdb"));
    const QString journal = pipeBeside(texte);

    EXPECT_FALSE(start());
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Auf eine Datei im Programmordner kann nicht zugegriffen werden. "
                                                      "Das Programm wird beendet.\n\n75: ")
                                           + pipeRefusal(texte, journal));
    EXPECT_TRUE(isPipe(journal));
}

// A start of its own, as a new program run: its own driver and the program state from scratch. Whether it went
// on, the texts of its boxes, and the main window's caption when it went on.
struct Lauf {
    bool weiter = true;
    QStringList texte;
    QString caption;
};
Lauf eigenerStart(const std::function<void(TestDriver&)>& einrichten = {})
{
    TestDriver d{QStringLiteral("Velmo Flurantis")};
    if (einrichten)
        einrichten(d);
    GlobaleZuruecksetzen();
    Lauf lauf;
    try {
        Start(d.app());
        lauf.caption = d.app().form<MDI0>().caption();
    } catch (const ProgrammBeendet&) {
        lauf.weiter = false;
    }
    for (const auto& b : d.boxes())
        lauf.texte << b.prompt;
    Hauptdaten().datTemp.release();
    Hauptdaten().datSystem.release();
    TextquelleFreigeben();
    return lauf;
}

// A program folder of its own as a later start finds it: the master-data set, the language chosen and, unless
// empty, the farm `merkdatei` remembered. Gives the path of a file in it.
std::function<QString(const QString&)> spaetererStart(const TempFolders& eigene, const QString& merkdatei = QString())
{
    const auto datei = [ordner = eigene.programDir()](const QString& name) { return os::joinPath(ordner, name); };
    os::ensureProgramFolder();
    farmCopy(datei(QStringLiteral("Stammdaten allgemein.0800")));
    os::writeLineFile(datei(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    if (!merkdatei.isEmpty())
        os::writeLineFile(datei(QStringLiteral("FQ.DAT")), merkdatei);
    return datei;
}

// A remembered file that is no farm ends at most one start: the next one opens the master-data set.
TEST_F(Startsequenz, ABadLastFarmNeverLocksTheUserOut)
{
    const auto betriebOhne = [](const QString& pfad, const QString& fehlt) {
        Database db = Database::create(pfad);
        for (const QString& name : {QStringLiteral("System"), QStringLiteral("Allgemein"), QStringLiteral("Einstellungenspeziell")}) {
            if (name == fehlt)
                continue;
            TableDef t{name};
            t.fields = {FieldDef::of(QStringLiteral("Version"), FieldType::Integer),
                        FieldDef::of(QStringLiteral("datenbankversion3"), FieldType::Integer)};
            db.createTable(t);
            auto rs = db.openRecordset(QStringLiteral("Select * from ") + name);
            rs->AddNew();
            rs->Fields(0).setValue(Variant::integer(0));
            rs->Fields(1).setValue(Variant::integer(17));
            rs->Update();
        }
    };
    struct Fall {
        const char* name;
        QString merkdatei;                               // what "FQ.DAT" names
        std::function<void(const QString&)> anlegen;     // makes that file in the program folder
        QString grund;                                   // in the message; empty: the start goes on
        QString pfaddatei = QString();                   // "PFAD.DAT", when not the program folder
    };
    const QList<Fall> faelle = {
        {"zero-byte file", QStringLiteral("Leer.0801"), [](const QString& p) { os::writeFileAtomically(p, {}); },
         QStringLiteral("Die Datei ist leer.")},
        {"no tables", QStringLiteral("Ohne.0801"), [](const QString& p) { Database::create(p).close(); },
         QStringLiteral("die Tabelle 'System' fehlt")},
        {"no System", QStringLiteral("OhneSystem.0801"), [&](const QString& p) { betriebOhne(p, QStringLiteral("System")); },
         QStringLiteral("die Tabelle 'System' fehlt")},
        {"no Einstellungenspeziell", QStringLiteral("OhneEinst.0801"),
         [&](const QString& p) { betriebOhne(p, QStringLiteral("Einstellungenspeziell")); },
         QStringLiteral("die Tabelle 'Einstellungenspeziell' fehlt")},
        {"unreadable version", QStringLiteral("Unlesbar.0801"),
         [](const QString& p) {
             farmCopy(p);
             Database db = Database::open(p);
             auto rs = db.openRecordset(QStringLiteral("Select * from System"));
             rs->Edit();
             rs->Fields(QStringLiteral("datenbankversion3")).setValue(Variant::null());
             rs->Update();
         },
         QStringLiteral("Die Versionsangabe der Datenbank kann nicht gelesen werden.")},
        {"the text database", QStringLiteral("texte.mdb"), [](const QString&) {}, QStringLiteral("die Tabelle 'System' fehlt")},
        {"garbage in FQ.DAT", QStringLiteral("\x01\x02../../etc/x"), [](const QString&) {}, {}},
        {"garbage in PFAD.DAT", QStringLiteral("Stammdaten allgemein.0800"), [](const QString&) {}, {}, QStringLiteral("\x7f\x01/kein/Ordner")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TempFolders eigene;
        const auto datei = spaetererStart(eigene, f.merkdatei);
        if (!f.pfaddatei.isEmpty())
            os::writeLineFile(datei(QStringLiteral("PFAD.DAT")), f.pfaddatei);
        f.anlegen(datei(f.merkdatei));

        const auto [weiter, texte, caption] = eigenerStart();
        EXPECT_EQ(weiter, f.grund.isEmpty()) << texte.join(QStringLiteral(" | ")).toStdString();
        if (!f.grund.isEmpty()) {
            ASSERT_FALSE(texte.isEmpty());
            EXPECT_TRUE(texte.last().startsWith(QStringLiteral("Die Datenbank ") + f.merkdatei
                                                + QStringLiteral(" ist beschädigt und kann nicht verwendet werden.\n\n")))
                << texte.last().toStdString();
            EXPECT_TRUE(texte.last().contains(f.grund)) << texte.last().toStdString();
        }
        EXPECT_EQ(os::readLineFile(datei(QStringLiteral("FQ.DAT"))).value_or(QString()), QStringLiteral("Stammdaten allgemein.0800"));

        // The next start after an orderly end.
        os::writeLineFile(datei(QStringLiteral("Status.dat")), QStringLiteral("0"));
        const Lauf zweiter = eigenerStart();
        EXPECT_TRUE(zweiter.weiter) << zweiter.texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(zweiter.texte.isEmpty()) << zweiter.texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(zweiter.caption, QStringLiteral("Velmo Flurantis, Stammdatenbetrieb: Stammdaten allgemein"));
    }
}

// A remembered farm file from elsewhere that holds what would act on the program's writes, or would hand the
// windows rows that are not the program's, is refused at the start by name, before anything writes to it or
// beside it; one with the user's own objects beside the program's opens and keeps them as they were.
TEST_F(Startsequenz, ARememberedFarmFileFromElsewhereIsRefusedByNameOrOpensWithTheUsersObjectsUntouched)
{
    for (const FremdeDatei& fall : FremdeDateien()) {
        SCOPED_TRACE(fall.name);
        TempFolders eigene;
        const auto datei = spaetererStart(eigene, QStringLiteral("Fremd.0801"));
        const QString fremd = datei(QStringLiteral("Fremd.0801"));
        farmCopy(fremd);
        fall.aendern(fremd);
        const QByteArray vorher = os::readWholeFile(fremd);
        const QString objekte = EigeneObjekte(fremd);
        // The start holds the program folder before it looks at the farm; nothing comes beside the farm.
        const QStringList ordner = Ordnerinhalt(eigene.programDir()).filter(QStringLiteral("Fremd"));

        const auto [weiter, texte, caption] = eigenerStart();
        EXPECT_EQ(weiter, fall.grund.isEmpty()) << texte.join(QStringLiteral(" | ")).toStdString();
        if (fall.grund.isEmpty()) {
            EXPECT_EQ(caption, QStringLiteral("Velmo Flurantis, Betrieb: Fremd"));
            EXPECT_EQ(EigeneObjekte(fremd), objekte);
            continue;
        }
        ASSERT_FALSE(texte.isEmpty());
        const QString erkannt = QStringLiteral("Die Datenbank Fremd.0801 ist beschädigt und kann nicht verwendet werden.");
        // A schema the engine itself cannot read is a damaged file to the start, whatever it holds.
        if (fall.beschaedigt)
            EXPECT_EQ(texte.last(), erkannt);
        else
            EXPECT_EQ(texte.last().left(erkannt.size() + 2), erkannt + QStringLiteral("\n\n"));
        EXPECT_TRUE(fall.beschaedigt || texte.last().contains(fall.grund)) << texte.last().toStdString();
        EXPECT_EQ(os::readWholeFile(fremd), vorher);
        EXPECT_EQ(Ordnerinhalt(eigene.programDir()).filter(QStringLiteral("Fremd")), ordner);
        EXPECT_EQ(os::readLineFile(datei(QStringLiteral("FQ.DAT"))).value_or(QString()), QStringLiteral("Stammdaten allgemein.0800"));
    }
}

// A remembered farm where a folder or a pipe stands under its name (in whatever letter case) is there, but no
// file: the start says what lies there, never opens it (a pipe would keep it waiting), and goes on with the
// master-data set; what lies there stays.
TEST_F(Startsequenz, ARememberedFarmThatIsAFolderOrAPipeSaysWhatLiesThere)
{
    const std::pair<const char*, std::function<bool(const QString&)>> faelle[] = {
        {"ein Ordner", [](const QString& p) { return QDir().mkdir(p); }},
        {"eine Pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
    };
    for (const auto& [was, anlegen] : faelle) {
        SCOPED_TRACE(was);
        TempFolders eigene;
        const auto datei = spaetererStart(eigene, QStringLiteral("Huber.0801"));
        const QString dort = datei(QStringLiteral("huber.0801"));
        ASSERT_TRUE(anlegen(dort));

        const Lauf lauf = eigenerStart();
        EXPECT_TRUE(lauf.weiter);
        ASSERT_FALSE(lauf.texte.isEmpty());
        EXPECT_EQ(lauf.texte.first(), QStringLiteral("Der zuletzt verwendete Betrieb '%1' ist nicht vorhanden.\n\n"
                                                     "%2 ist %3, keine Datei.\n\nDas Programm lädt den ersten "
                                                     "Stammdatenbetrieb im Programmordner!")
                                          .arg(datei(QStringLiteral("Huber.0801")), dort, QString::fromUtf8(was)));
        EXPECT_EQ(lauf.caption, QStringLiteral("Velmo Flurantis, Stammdatenbetrieb: Stammdaten allgemein"));
        EXPECT_EQ(os::readLineFile(datei(QStringLiteral("FQ.DAT"))).value_or(QString()),
                  QStringLiteral("Stammdaten allgemein.0800"));
        EXPECT_EQ(os::whatLiesAt(dort), QString::fromUtf8(was));
    }
}

// What the start fills the program folder with, one place each: every file and folder the resources hold at the
// top, and a report project in "Reporte". `folder`: a folder goes there.
std::vector<std::pair<QString, bool>> gefuellteStellen()
{
    std::vector<std::pair<QString, bool>> stellen;
    const QDir quelle(resourceDir());
    for (const QFileInfo& eintrag : quelle.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        stellen.emplace_back(eintrag.fileName(), eintrag.isDir());
    const QStringList projekte = QDir(quelle.filePath(QStringLiteral("Reporte"))).entryList({QStringLiteral("*.lst")});
    if (!projekte.isEmpty())
        stellen.emplace_back(QStringLiteral("Reporte/") + projekte.first(), false);
    return stellen;
}

// Where something of another kind lies at a place the start fills (a folder where a file goes, a file where a
// folder goes), the start names the place and what lies there, copies nothing onto it, and goes on wherever the
// program can run without it; the text database and the master-data set, without which it cannot, end it with
// their names. What lies there stays. The sample farm as the remembered farm is the case a user met.
TEST_F(Startsequenz, SomethingElseAtAPlaceTheStartFillsIsNamedAndEndsOnlyWhereTheProgramCannotRun)
{
    const auto stellen = gefuellteStellen();
    ASSERT_GT(stellen.size(), 5u);
    const auto versperren = [](const QString& pfad, bool ordner) {
        if (ordner) {
            QFile datei(pfad);
            return datei.open(QIODevice::WriteOnly);
        }
        return QDir().mkpath(pfad);
    };
    const auto ersetzt = [](const QString& pfad, bool ordner) {
        return ordner ? QFileInfo(pfad).isFile() : QFileInfo(pfad).isDir();
    };

    // Every place the program can do without, all at once (the report project in a folder of its own start, the
    // report folder being one of them): one notice names each, then the start goes on with the master-data set.
    for (const bool imBerichtsordner : {false, true}) {
        SCOPED_TRACE(imBerichtsordner ? "a report project" : "every place at the top");
        TempFolders eigene;
        QStringList saetze;
        for (const auto& [name, ordner] : stellen) {
            if (name == Textdatenbank || name == StammdatenBetrieb || name.contains(u'/') != imBerichtsordner)
                continue;
            // The sample farm under its name in other letter case: the same place.
            const QString pfad = eigene.programFile(name == DemoBetrieb ? name.toUpper() : name);
            ASSERT_TRUE(versperren(pfad, ordner)) << pfad.toStdString();
            saetze << pfad + (ordner ? QStringLiteral(" ist eine Datei, kein Ordner.")
                                     : QStringLiteral(" ist ein Ordner, keine Datei."));
        }
        ASSERT_FALSE(saetze.isEmpty());
        const auto datei = spaetererStart(eigene, DemoBetrieb);

        const Lauf lauf = eigenerStart();
        EXPECT_TRUE(lauf.weiter) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
        ASSERT_FALSE(lauf.texte.isEmpty());
        const QStringList absaetze = lauf.texte.first().split(QStringLiteral("\n\n"));
        ASSERT_EQ(absaetze.size(), 3) << lauf.texte.first().toStdString();
        EXPECT_EQ(absaetze.at(0), QStringLiteral("Einige Dateien oder Ordner des Programms können nicht in den "
                                                 "Programmordner gelegt werden, weil dort unter ihrem Namen schon "
                                                 "etwas anderes liegt:"));
        QStringList genannt = absaetze.at(1).split(u'\n');
        genannt.sort();
        saetze.sort();
        EXPECT_EQ(genannt, saetze);
        EXPECT_EQ(absaetze.at(2), QStringLiteral("Das Programm startet ohne sie. Entfernen oder benennen Sie bitte "
                                                 "um, was dort liegt; der nächste Start legt sie dann dazu."));
        if (!imBerichtsordner) {
            ASSERT_EQ(lauf.texte.size(), 2);
            EXPECT_EQ(lauf.texte.at(1), QStringLiteral("Der zuletzt verwendete Betrieb '%1' ist nicht vorhanden.\n\n"
                                                       "%2 ist ein Ordner, keine Datei.\n\nDas Programm lädt den "
                                                       "ersten Stammdatenbetrieb im Programmordner!")
                                            .arg(datei(DemoBetrieb), datei(DemoBetrieb.toUpper())));
        }
        EXPECT_EQ(lauf.caption, imBerichtsordner ? QStringLiteral("Velmo Flurantis, Betrieb: Demobetrieb")
                                                 : QStringLiteral("Velmo Flurantis, Stammdatenbetrieb: Stammdaten "
                                                                  "allgemein"));
        for (const auto& [name, ordner] : stellen)
            if (name != Textdatenbank && name != StammdatenBetrieb && name.contains(u'/') == imBerichtsordner)
                EXPECT_TRUE(ersetzt(datei(name == DemoBetrieb ? name.toUpper() : name), ordner)) << name.toStdString();
    }

    // The two the program cannot run without.
    struct Fall {
        QString name;
        QString text;   // %1: the place
    };
    const Fall faelle[] = {
        {Textdatenbank, QStringLiteral("Auf eine Datei im Programmordner kann nicht zugegriffen werden. Das Programm "
                                       "wird beendet.\n\n75: %1 ist ein Ordner, keine Datei.")},
        {StammdatenBetrieb, QStringLiteral("Die Datei 'Stammdaten allgemein.0800' ist im Programmordner nicht "
                                           "vorhanden.\n\n%1 ist ein Ordner, keine Datei.\n\nOhne diese Datei kann "
                                           "das Programm nicht gestartet werden!")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name.toStdString());
        TempFolders eigene;
        const QString pfad = eigene.programFile(fall.name);
        ASSERT_TRUE(QDir().mkpath(pfad));
        os::writeLineFile(eigene.programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));

        const Lauf lauf = eigenerStart();
        EXPECT_FALSE(lauf.weiter);
        EXPECT_EQ(lauf.texte, QStringList{fall.text.arg(pfad)});
        EXPECT_TRUE(QFileInfo(pfad).isDir());
    }
}

// Two programs on one program folder: the second says so and ends before it reads or writes anything of the
// farm (in particular it does not offer to reorganise the farm under the first, whose run marker says
// "running"). Once the first has gone, even by a crash, the folder is free again.
TEST_F(Startsequenz, ASecondProgramOnTheSameFolderSaysSoAndEnds)
{
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    prepareMasterData();
    OtherProcess erstes([&] {
        if (!eigenerStart().weiter)
            throw 1;
    });
    ASSERT_TRUE(erstes.started());
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("1"));
    const QByteArray farm = os::readWholeFile(programFile(QStringLiteral("Stammdaten allgemein.0800")));

    const auto [zweites, texte, caption] = eigenerStart();
    EXPECT_FALSE(zweites);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Velmo Flurantis läuft bereits mit dem Programmordner ")
                                 + folders.programDir()
                                 + QStringLiteral(".\n\nArbeiten Sie bitte im laufenden Programm weiter. Dieses "
                                                  "Programm wird beendet.")});
    EXPECT_EQ(os::readWholeFile(programFile(QStringLiteral("Stammdaten allgemein.0800"))), farm);

    erstes.kill();
    const Lauf danach = eigenerStart();
    EXPECT_TRUE(danach.weiter) << danach.texte.join(QStringLiteral(" | ")).toStdString();
}

// The second program says so in the language the first one runs in, read from the language file, without asking.
TEST_F(Startsequenz, ASecondProgramSaysSoInTheLanguageOfTheRunningOne)
{
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("5"));
    prepareMasterData();
    OtherProcess erstes([&] {
        if (!eigenerStart().weiter)
            throw 1;
    });
    ASSERT_TRUE(erstes.started());
    const auto [zweites, texte, caption] = eigenerStart();
    EXPECT_FALSE(zweites);
    EXPECT_EQ(texte, QStringList{QStringLiteral("A Velmo Flurantis már fut a(z) ") + folders.programDir()
                                 + QStringLiteral(" programmappával.\n\nKérjük, folytassa a munkát a futó programban. "
                                                  "Ez a program most bezárul.")});
    erstes.kill();
}

// A link at the name of a lock, whether to nowhere or to a file of the user, is as good as a lock another program
// holds: the start says what it says then and ends, and nothing is made or changed where the link points. The
// program folder's own lock and the lock of the farm to open alike.
TEST_F(Startsequenz, ALinkAtALockNameIsTakenAsAnotherProgramsLockAndNeverFollowed)
{
    struct Fall {
        const char* name;
        QString sperre;     // the lock's name in the program folder
        QString meldung;    // what the start says, from its beginning
    };
    const QString farm = QStringLiteral("Stammdaten allgemein.0800");
    for (const Fall& fall :
         {Fall{"program folder", QStringLiteral(".fq-programm.lock"),
               QStringLiteral("Velmo Flurantis läuft bereits mit dem Programmordner ")},
          Fall{"farm", os::lockFileOf(farm),
               QStringLiteral("Fehler 3051 beim Start des Programms.\n\nDie Datenbank ")}}) {
        for (const bool zuEinerDatei : {false, true}) {
            SCOPED_TRACE(std::string(fall.name) + (zuEinerDatei ? ", link to a file" : ", dangling link"));
            TempFolders eigene;
            QTemporaryDir anderswo;
            const auto datei = [&eigene](const QString& name) { return os::joinPath(eigene.programDir(), name); };
            os::ensureProgramFolder();
            farmCopy(datei(farm));
            os::writeLineFile(datei(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
            os::writeLineFile(datei(QStringLiteral("FQ.DAT")), farm);
            const QString ziel = os::joinPath(anderswo.path(), QStringLiteral("Notizen.txt"));
            if (zuEinerDatei)
                os::writeFileAtomically(ziel, "notiert");
            ASSERT_TRUE(QFile::link(ziel, datei(fall.sperre)));

            const Lauf lauf = eigenerStart();
            EXPECT_FALSE(lauf.weiter);
            ASSERT_EQ(lauf.texte.size(), 1) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(lauf.texte[0].startsWith(fall.meldung)) << lauf.texte[0].toStdString();
            EXPECT_TRUE(QFileInfo(datei(fall.sperre)).isSymLink());
            if (zuEinerDatei)
                EXPECT_EQ(os::readWholeFile(ziel), QByteArray("notiert"));
            else
                EXPECT_FALSE(QFileInfo::exists(ziel)) << "nothing is made where the link points";
        }
    }
}

// A farm whose name happens to be one of the program's hidden names is the user's file: the start that is to open
// it never clears it away with the leftovers of a killed run, nor its journal.
TEST_F(Startsequenz, AFarmNamedLikeALeftoverIsOpenedAndStays)
{
    for (const char* name : {".fq-Hof.tmp", ".fq-Hof.0801.tmp", ".fq-Hof.lock", ".fq-Hof.0801.tmp-journal",
                             ".fq-Hof.0801.tmp.part", ".fq-Hof.0801.tmp.part-journal"}) {
        SCOPED_TRACE(name);
        TempFolders eigene;
        const auto datei = spaetererStart(eigene);
        const QString hof = datei(QString::fromLatin1(name));
        farmCopy(hof);
        os::writeLineFile(datei(QStringLiteral("FQ.DAT")), QString::fromLatin1(name));

        const Lauf lauf = eigenerStart();
        EXPECT_TRUE(lauf.weiter) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(lauf.texte.isEmpty()) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(QFileInfo(hof).isFile());
        EXPECT_EQ(os::readLineFile(datei(QStringLiteral("FQ.DAT"))).value_or(QString()), QString::fromLatin1(name));
    }
}

// An export killed before its files were whole leaves their hidden copies in the export folder: the next start
// clears them, and the files of earlier exports stay.
TEST_F(Startsequenz, TheStartClearsWhatAKilledExportLeft)
{
    TempFolders eigene;
    const auto datei = spaetererStart(eigene);
    const QString exporte = datei(QStringLiteral("Exporte"));
    ASSERT_TRUE(QDir().mkpath(exporte));
    const QString rest = os::joinPath(exporte, QStringLiteral(".fq-0123456789abcdef.tmp"));
    const QString frueher = os::joinPath(exporte, QStringLiteral("Pflanzenschutz_Hof_2026-01-01_2026-12-31.csv"));
    os::writeFileAtomically(rest, "halb");
    os::writeFileAtomically(frueher, "ganz");

    const Lauf lauf = eigenerStart();
    EXPECT_TRUE(lauf.weiter) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(os::nameExists(rest));
    EXPECT_EQ(os::readWholeFile(frueher), QByteArray("ganz"));
}

// The farm window of the first start: its load would open the new-farm dialog.
class Betriebsfenster : public Form {
public:
    explicit Betriebsfenster(Application& app) : Form(app, QStringLiteral("Betriebe")) {}
    void onLoad() override
    {
        einstellungenBeimLaden = EnterAlsTab;
        dateiBeimLaden = BetriebDatei;
    }
    static inline int einstellungenBeimLaden = -5;
    static inline QString dateiBeimLaden;
};

TEST_F(Startsequenz, TheFirstStartOpensTheFarmWindowBeforeTheSettingsAreLoaded)
{
    FensterAnmelden(QStringLiteral("Betriebe"), [](Application& a) -> Form& { return a.form<Betriebsfenster>(); });
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    // The program folder as the first start fills it: the shipped sample farm beside the master-data set.
    prepareFirstStart();
    ASSERT_TRUE(QFile::exists(programFile(QStringLiteral("Demobetrieb.0801"))));
    ASSERT_TRUE(start());
    ASSERT_NE(app().loadedForm<Betriebsfenster>(), nullptr);
    EXPECT_TRUE(app().loadedForm<Betriebsfenster>()->visible());
    EXPECT_EQ(Betriebsfenster::dateiBeimLaden, QStringLiteral("Demobetrieb.0801"));
    EXPECT_EQ(app().mainForm()->caption(), QStringLiteral("Velmo Flurantis, Betrieb: Demobetrieb"));
    EXPECT_EQ(Betriebsfenster::einstellungenBeimLaden, 0);
    EXPECT_EQ(EnterAlsTab, 1) << "the settings of the farm current after the farm window are loaded";
    EXPECT_EQ(BetriebVorhanden, 0);
}

class Laufmarke : public ShellTest {};

TEST_F(Laufmarke, ARunThatDidNotEndInOrderOffersTheReorganisation)
{
    struct Fall {
        const char* inhalt;     // nullptr: no marker
        bool frage;
    };
    for (const Fall& fall : {Fall{nullptr, false}, Fall{"0", false}, Fall{"2", false}, Fall{"", false},
                             Fall{"1", true}, Fall{"x", true}}) {
        SCOPED_TRACE(fall.inhalt ? fall.inhalt : "no marker");
        TempFolders eigene;
        TestDriver eigenerDriver{QStringLiteral("Velmo Flurantis")};
        os::ensureProgramFolder();
        farmCopy(os::joinPath(eigene.programDir(), QStringLiteral("Stammdaten allgemein.0800")));
        os::writeLineFile(os::joinPath(eigene.programDir(), QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
        if (fall.inhalt)
            os::writeLineFile(os::joinPath(eigene.programDir(), QStringLiteral("STATUS.DAT")),
                              QString::fromLatin1(fall.inhalt));
        eigenerDriver.answer(msg::No);
        Start(eigenerDriver.app());
        EXPECT_EQ(eigenerDriver.boxCount(), fall.frage ? 1 : 0);
        if (fall.frage) {
            const auto& box = eigenerDriver.lastBox();
            EXPECT_TRUE(box.prompt.startsWith(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("ordnungsende1"))
                                              + QStringLiteral("\n\n")));
            EXPECT_EQ(box.buttons, MsgButtons::YesNo);
            EXPECT_EQ(box.defaultButton, 1);
            EXPECT_EQ(box.title, QStringLiteral("Velmo Flurantis - Frage"));
        }
        EXPECT_EQ(os::readLineFile(os::joinPath(eigene.programDir(), QStringLiteral("Status.dat"))),
                  QStringLiteral("1"));
        Hauptdaten().datTemp.release();
        Hauptdaten().datSystem.release();
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }
}

TEST_F(Laufmarke, YesReorganisesTheFarmAndTheStartGoesOn)
{
    prepareMasterData();
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    os::writeLineFile(programFile(QStringLiteral("Status.dat")), QStringLiteral("1"));
    driver.answer(msg::Yes);
    ASSERT_TRUE(start());
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes().at(1).prompt,
              QStringLiteral("Der Betrieb 'Stammdaten allgemein.0800' wurde ordnungsgemäß reorganisiert."));
    EXPECT_TRUE(app().form<MDI0>().visible());
}

// A folder where one of the program's own files belongs (in whatever letter case) is named with what lies there,
// and the start goes on where the program can: without the remembered farm the master-data set, without the
// language file the language asked at each start, without the data path the program folder, without the run
// marker no question after the last run. Nothing is written there, and what lies there stays.
TEST_F(Startsequenz, AFolderInPlaceOfAProgramFileIsNamedAndTheStartGoesOn)
{
    struct Fall {
        QString datei;
        QString folge;
    };
    const Fall faelle[] = {
        {QStringLiteral("FQ.DAT"), QStringLiteral("Das Programm kann sich deshalb den zuletzt verwendeten Betrieb "
                                                  "nicht merken und lädt den Stammdatenbetrieb im Programmordner.")},
        {QStringLiteral("SPRACHE.DAT"), QStringLiteral("Das Programm fragt deshalb bei jedem Start nach der Sprache.")},
        {QStringLiteral("PFAD.DAT"), QStringLiteral("Das Programm verwendet deshalb den Programmordner %1 als "
                                                    "Datenordner.")},
        {QStringLiteral("Status.dat"), QStringLiteral("Das Programm kann deshalb nicht erkennen, ob es zuletzt "
                                                      "ordnungsgemäß beendet wurde, und bietet keine Reorganisation "
                                                      "an.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei.toStdString());
        TempFolders eigene;
        const auto datei = spaetererStart(eigene, fall.datei == QLatin1String("FQ.DAT") ? QString()
                                                                                         : StammdatenBetrieb);
        QFile::remove(datei(fall.datei));
        const QString dort = datei(fall.datei.toLower());
        ASSERT_TRUE(QDir().mkpath(dort));
        const bool sprache = fall.datei == QLatin1String("SPRACHE.DAT");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            // The run before ended in order, so that no question after it comes.
            if (fall.datei != QLatin1String("Status.dat"))
                os::writeLineFile(datei(QStringLiteral("Status.dat")), QStringLiteral("0"));
            int gefragt = 0;
            const Lauf lauf = eigenerStart([&](TestDriver& d) {
                d.onModal(QStringLiteral("spracheneu"), [&](Form& f) {
                    ++gefragt;
                    d.closeWindow(f);
                });
            });
            EXPECT_EQ(gefragt, sprache ? 1 : 0) << "the language is asked at every start without its file";
            EXPECT_TRUE(lauf.weiter) << lauf.texte.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(lauf.texte,
                      QStringList{QStringLiteral("Die Datei ") + fall.datei
                                  + QStringLiteral(" des Programms kann nicht verwendet werden, weil im Programmordner "
                                                   "unter ihrem Namen etwas anderes liegt:\n\n")
                                  + dort + QStringLiteral(" ist ein Ordner, keine Datei.\n\n")
                                  + QString(fall.folge).replace(QStringLiteral("%1"), eigene.programDir())
                                  + QStringLiteral(" Entfernen oder benennen Sie bitte um, was dort liegt.")});
            EXPECT_EQ(lauf.caption, QStringLiteral("Velmo Flurantis, Stammdatenbetrieb: Stammdaten allgemein"));
            EXPECT_EQ(DatenPfad, eigene.programDir());
            EXPECT_TRUE(QFileInfo(dort).isDir());
            EXPECT_EQ(QDir(dort).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        }
    }
}

// A start that ends for a fault says so in the process's exit status, one that goes on and ends in order does not:
// the real start in a child process, ended through the program's own end as its main() ends it.
TEST_F(Startsequenz, AStartEndedForAFaultExitsWithAStatusOtherThanZero)
{
    struct Fall {
        const char* name;
        std::function<void(const std::function<QString(const QString&)>&)> anlegen;
        bool fehler;
    };
    const Fall faelle[] = {
        {"an orderly start and end", [](const auto&) {}, false},
        {"the text database a folder",
         [](const auto& datei) {
             QFile::remove(datei(Textdatenbank));
             QDir().mkpath(datei(Textdatenbank));
         },
         true},
        {"the master-data set a folder",
         [](const auto& datei) {
             QFile::remove(datei(StammdatenBetrieb));
             QDir().mkpath(datei(StammdatenBetrieb));
         },
         true},
        {"a damaged remembered farm",
         [](const auto& datei) {
             os::writeFileAtomically(datei(QStringLiteral("Hof.0801")), QByteArray("kein Betrieb").repeated(400));
             os::writeLineFile(datei(QStringLiteral("FQ.DAT")), QStringLiteral("Hof.0801"));
         },
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TempFolders eigene;
        const auto datei = spaetererStart(eigene, StammdatenBetrieb);
        fall.anlegen(datei);
        const std::optional<int> status = exitStatusInChild(
            [] {
                TestDriver d{QStringLiteral("Velmo Flurantis")};
                GlobaleZuruecksetzen();
                Dienste().prozessBeenden = [] { ::_exit(Endstatus); };
                Start(d.app());
                ProgrammBeenden(d.app(), 1);
            },
            std::chrono::minutes(1));
        ASSERT_TRUE(status.has_value()) << "the child ended by itself";
        if (fall.fehler)
            EXPECT_NE(*status, 0);
        else
            EXPECT_EQ(*status, 0);
    }
}

} // namespace
} // namespace fq::test

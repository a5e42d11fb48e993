#include "BetriebeTestSupport.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Wertvorschlag.h"
#include "farms/Betriebeneu.h"
#include "farms/Kennwortfenster.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledWriter.h"

#include <set>
#include <sys/stat.h>

namespace fq::test {
namespace {

class BetriebeTest : public FarmsTest {
protected:
    BetriebeTest()
    {
        betrieb(QStringLiteral("Hof A.0801"));
        betrieb(QStringLiteral("Hof B.0801"));
        betrieb(QStringLiteral("Stammdaten allgemein.0800"));
        BetriebDatei = QStringLiteral("Hof B.0801");
        // The settings load asks for the password (these farms have none) before it loads.
        BetriebsfensterDienste().einstellungenLaden = [this](Application& a) {
            KennwortAbfragen(a, BetriebDatei, KeinKennwort);
            einstellungen << BetriebDatei;
        };
        // The start has asked for the open farm's password already.
        KennwortAbfragen(app(), BetriebDatei, KeinKennwort);
        BetriebsfensterDienste().werkzeugleistenEinrichten = [this](Application&) { ++werkzeugleisten; };
        BetriebsfensterDienste().betriebswerkzeugSchalten = [this](Application&, bool an) { werkzeug330 = an; };
    }

    QStringList eintraege(const ListBox& liste) const
    {
        QStringList e;
        for (int i = 0; i < liste.listCount(); ++i)
            e << liste.list(i);
        return e;
    }
    void eintragWaehlen(Betriebe& f, const QString& text, std::int32_t endung = 801)
    {
        int i = f.lstbetriebe.listCount() - 1;
        while (i >= 0 && (f.lstbetriebe.list(i) != text || f.lstbetriebe.itemData(i) != endung))
            --i;
        ASSERT_GE(i, 0) << text.toStdString();
        driver.focus(f.lstbetriebe);   // the list takes the focus first, as a click on it does
        driver.chooseListEntry(f.lstbetriebe, i);
    }
    QString gemerkt() const { return os::readLineFile(folders.programFile(QStringLiteral("FQ.DAT"))).value_or(QString()); }

    QStringList einstellungen;
    int werkzeugleisten = 0;
    std::optional<bool> werkzeug330;
};

TEST_F(BetriebeTest, OpeningShowsTheCurrentFarmAndRemembersIt)
{
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(eintraege(f.lstbetriebe), (QStringList{"Hof A", "Hof B"}));
    EXPECT_EQ(f.lstbetriebe.list(f.lstbetriebe.listIndex()), QStringLiteral("Hof B"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
    EXPECT_EQ(f.feld(QStringLiteral("Betriebanschrift1")).text(), QStringLiteral("Dorfstraße 1"));
    EXPECT_EQ(f.txtBetriebsCode[0]->text(), QStringLiteral(" A1 "));   // sub-farms are shown as stored
    EXPECT_EQ(f.txtdatenpfad.text(), DatenPfad);
    EXPECT_EQ(gemerkt(), QStringLiteral("Hof B.0801"));
    EXPECT_TRUE(einstellungen.isEmpty()) << "the farm already open is not loaded again";
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BetriebeTest, SwitchingLoadsTheOtherFarmAndItsSettings)
{
    Betriebe& f = betriebeOeffnen();
    werkzeugleisten = 0;
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
    EXPECT_EQ(gemerkt(), QStringLiteral("Hof A.0801"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof A"));
    EXPECT_EQ(einstellungen, QStringList{"Hof A.0801"});
    EXPECT_EQ(werkzeugleisten, 1);
    EXPECT_EQ(werkzeug330, true);
    EXPECT_TRUE(f.lstbetriebe.enabled());
    EXPECT_EQ(app().mainForm()->caption(), QStringLiteral("Flurantis, Betrieb: Hof A"));

    // A master-data set: listed once asked for, opened as ".0800", without the farm toolbars.
    driver.click(f.chkstamm);
    werkzeugleisten = 0;
    eintragWaehlen(f, QStringLiteral("Stammdaten allgemein"), 800);
    EXPECT_EQ(BetriebDatei, QStringLiteral("Stammdaten allgemein.0800"));
    EXPECT_EQ(werkzeugleisten, 0);
    EXPECT_EQ(werkzeug330, false);
    EXPECT_EQ(app().mainForm()->caption(), QStringLiteral("Flurantis, Stammdatenbetrieb: Stammdaten allgemein"));
}

// A file of the list that is no farm is never made current: the farm open so far stays, shown and remembered.
TEST_F(BetriebeTest, AFileThatIsNoFarmIsNotSwitchedTo)
{
    os::writeFileAtomically(daten(QStringLiteral("Kaputt.0801")), QByteArray());
    Betriebe& f = betriebeOeffnen();
    eintragWaehlen(f, QStringLiteral("Kaputt"));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Der Betrieb 'Kaputt' kann nicht geöffnet werden.\n\nDie Datei ist leer."));
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
    EXPECT_EQ(gemerkt(), QStringLiteral("Hof B.0801"));
    EXPECT_EQ(f.lstbetriebe.list(f.lstbetriebe.listIndex()), QStringLiteral("Hof B"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
    EXPECT_TRUE(f.lstbetriebe.enabled());
    EXPECT_EQ(beendet, 0);
}

// A listed farm whose file has gone, or where a folder or a pipe has come in its place, is named with what lies
// there; the farm open so far stays.
TEST_F(BetriebeTest, AListedFarmThatIsNoLongerAFileIsNamedWithWhatLiesThere)
{
    const QString hof = daten(QStringLiteral("Hof A.0801"));
    const struct {
        const char* art;
        std::function<bool()> anlegen;
        const char* satz;
    } faelle[] = {
        {"gone", [] { return true; }, " ist nicht vorhanden."},
        {"a folder", [&] { return QDir().mkdir(hof); }, " ist ein Ordner, keine Datei."},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(hof).constData(), 0600) == 0; }, " ist eine Pipe, keine Datei."},
    };
    const QByteArray inhalt = os::readWholeFile(hof);
    Betriebe& f = betriebeOeffnen();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        // Listed while it is a farm; the refusal lists the files as they are.
        BetriebslisteFuellen(app());
        ASSERT_TRUE(QFile::remove(hof));
        ASSERT_TRUE(fall.anlegen());
        driver.clearBoxes();
        eintragWaehlen(f, QStringLiteral("Hof A"));
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb 'Hof A' kann nicht geöffnet werden.\n\n") + hof
                                               + QString::fromUtf8(fall.satz));
        EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
        EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
        if (!QFile::remove(hof))
            QDir().rmdir(hof);
        os::writeFileAtomically(hof, inhalt);
    }
}

// A farm file from elsewhere that holds what would act on the program's writes, or would hand the windows rows
// that are not the program's, is refused by name and left byte for byte, with no file made beside it; one with the
// user's own objects beside the program's opens and keeps them as they were.
TEST_F(BetriebeTest, AFarmFileFromElsewhereIsRefusedByNameOrOpensWithTheUsersObjectsUntouched)
{
    const QString fremd = daten(QStringLiteral("Fremd.0801"));
    Betriebe& f = betriebeOeffnen();
    for (const FremdeDatei& fall : FremdeDateien()) {
        SCOPED_TRACE(fall.name);
        QFile::remove(fremd);
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), fremd));
        QFile(fremd).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        fall.aendern(fremd);
        BetriebslisteFuellen(app());
        const QByteArray vorher = os::readWholeFile(fremd);
        const QString eigene = EigeneObjekte(fremd);
        const QStringList ordner = Ordnerinhalt(folders.dataDir());
        driver.clearBoxes();
        eintragWaehlen(f, QStringLiteral("Fremd"));
        if (fall.grund.isEmpty()) {
            EXPECT_EQ(BetriebDatei, QStringLiteral("Fremd.0801")) << boxtexte().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(EigeneObjekte(fremd), eigene);
            eintragWaehlen(f, QStringLiteral("Hof B"));
            continue;
        }
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Der Betrieb 'Fremd' kann nicht geöffnet werden.\n\n")))
            << driver.lastBox().prompt.toStdString();
        EXPECT_TRUE(driver.lastBox().prompt.contains(fall.grund)) << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
        EXPECT_EQ(os::readWholeFile(fremd), vorher);
        EXPECT_EQ(Ordnerinhalt(folders.dataDir()), ordner);
    }
}

// Anything but a plain file at a farm's journal name (a pipe would keep the check waiting for ever) is never opened:
// the farm is refused with the message that names that file, and the farm open so far stays.
TEST_F(BetriebeTest, AFarmWithAnOddFileAtItsJournalsNameIsRefusedWithThatFilesName)
{
    const QString journal = os::journalFileOf(daten(QStringLiteral("Hof A.0801")));
    const struct {
        const char* art;
        std::function<bool()> anlegen;
        const char* was;
    } faelle[] = {
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(journal).constData(), 0600) == 0; }, "eine Pipe"},
        {"a folder", [&] { return QDir().mkdir(journal); }, "ein Ordner"},
        {"a link", [&] { return QFile::link(daten(QStringLiteral("Hof B.0801")), journal); }, "eine Verknüpfung"},
    };
    Betriebe& f = betriebeOeffnen();
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        ASSERT_TRUE(fall.anlegen());
        driver.clearBoxes();
        eintragWaehlen(f, QStringLiteral("Hof A"));
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt,
                  QStringLiteral("Der Betrieb 'Hof A' kann nicht geöffnet werden.\n\nNeben der Datenbank %1 liegt an der "
                                 "Stelle ihres Journals %2 %3. Entfernen Sie bitte %2; erst dann kann die Datenbank "
                                 "verwendet werden.")
                      .arg(daten(QStringLiteral("Hof A.0801")), journal, QString::fromUtf8(fall.was)));
        EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
        EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
        EXPECT_TRUE(f.lstbetriebe.enabled());
        EXPECT_EQ(beendet, 0);
        if (!QFile::remove(journal))
            QDir().rmdir(journal);
        eintragWaehlen(f, QStringLiteral("Hof B"));
    }
}

// A write killed inside its transaction leaves the farm half written, the engine's journal beside it: choosing the
// farm opens it as it was before the write.
TEST_F(BetriebeTest, AFarmAWriteWasKilledInOpensAsItWasBeforeTheWrite)
{
    const QString hofA = daten(QStringLiteral("Hof A.0801"));
    const auto zeilen = [&] {
        return Database::open(hofA).openRecordset(QStringLiteral("Select count(*) from Allgemein"))->Fields(0).Value().toDouble();
    };
    ASSERT_EQ(zeilen(), 1);
    ASSERT_TRUE(killedInsideWrite(hofA));
    Betriebe& f = betriebeOeffnen();
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof A"));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(hofA)));
    EXPECT_EQ(zeilen(), 1);
    EXPECT_FALSE(Database::open(hofA).findTable(QStringLiteral("Abgebrochen")));
    EXPECT_EQ(beendet, 0);
}

TEST_F(BetriebeTest, AnEmptyFarmNameStopsTheSwitch)
{
    Betriebe& f = betriebeOeffnen();
    driver.focus(f.txtbetriebname);
    driver.editText(f.txtbetriebname, QStringLiteral("   "));
    driver.focus(f.feld(QStringLiteral("Betriebanschrift1")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Sie haben keinen Betriebsnamen eingegeben!\n\n"
                                                      "Bitte geben Sie den Namen des Betriebes ein."));
    EXPECT_TRUE(f.pruefung.failed());

    // The switch (here as the list refill selects an entry) checks again and stops.
    f.lstbetriebe.setListIndex(0);
    EXPECT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
    EXPECT_FALSE(f.lstbetriebe.enabled());
    EXPECT_EQ(wertAus(daten(QStringLiteral("Hof B.0801")), QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(),
              QStringLiteral("  Hof B  "));
}

TEST_F(BetriebeTest, SavingWritesTheRecordTrimmedBeforeTheSwitch)
{
    Betriebe& f = betriebeOeffnen();
    driver.focus(f.txtbetriebname);
    driver.editText(f.txtbetriebname, QStringLiteral(" Hof Berger "));
    driver.focus(f.feld(QStringLiteral("Katgemeinde")));
    driver.editText(f.feld(QStringLiteral("Katgemeinde")), QString());
    driver.focus(f.feld(QStringLiteral("Betriebanschrift1")));
    driver.editText(f.feld(QStringLiteral("Betriebanschrift1")), QString());
    driver.focus(*f.txtBetriebsName[9]);
    driver.editText(*f.txtBetriebsName[9], QStringLiteral(" Teil 10 "));
    eintragWaehlen(f, QStringLiteral("Hof A"));

    const QString hof = daten(QStringLiteral("Hof B.0801"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(), QStringLiteral("Hof Berger"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebanschrift1")).toString(), QString());
    EXPECT_EQ(wertAus(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("TCode1")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("TName10")).toString(), QStringLiteral("Teil 10"));
    // The owner row: an emptied street keeps the stored one, an empty community becomes one blank.
    EXPECT_EQ(wertAus(hof, QStringLiteral("Eigentümer"), QStringLiteral("Name")).toString(), QStringLiteral("Hof Berger"));
    EXPECT_TRUE(wertAus(hof, QStringLiteral("Eigentümer"), QStringLiteral("Adresse1")).isNull());
    EXPECT_EQ(wertAus(hof, QStringLiteral("Eigentümer"), QStringLiteral("Katgemeinde")).toString(), QStringLiteral(" "));
}

// The record is one save over three tables: when the third refuses its row, the first two keep theirs.
TEST_F(BetriebeTest, AFailedSaveInTheThirdTableLeavesTheOtherTwoAsTheyWere)
{
    // This farm's last sub-farm name holds three characters, so a longer one fails the last table.
    const QString hof = daten(QStringLiteral("Hof C.0801"));
    betriebAnlegen(hof, QStringLiteral("Hof C"), KeinKennwort, 3);
    BetriebDatei = QStringLiteral("Hof C.0801");
    KennwortAbfragen(app(), BetriebDatei, KeinKennwort);
    Betriebe& f = betriebeOeffnen();
    driver.focus(f.txtbetriebname);
    driver.editText(f.txtbetriebname, QStringLiteral("Hof Neu"));
    driver.focus(*f.txtBetriebsName[9]);
    driver.editText(*f.txtBetriebsName[9], QStringLiteral("Teil zehn"));
    driver.clearBoxes();
    f.speichern();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("Einstellungenspeziell")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(),
              QStringLiteral("  Hof C  "));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Eigentümer"), QStringLiteral("Name")).toString(), QStringLiteral("Hof C"));
    EXPECT_TRUE(f.pruefung.touched()) << "the record stays to be saved";

    // With a name that fits, the same record goes into all three.
    driver.focus(*f.txtBetriebsName[9]);
    driver.editText(*f.txtBetriebsName[9], QStringLiteral("T10"));
    f.speichern();
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(), QStringLiteral("Hof Neu"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Eigentümer"), QStringLiteral("Name")).toString(), QStringLiteral("Hof Neu"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("TName10")).toString(),
              QStringLiteral("T10"));
}


// An entry opens the file of its own extension: a farm's year copy beside it is a farm of its own.
TEST_F(BetriebeTest, AnEntryOpensTheFileOfItsOwnExtension)
{
    betrieb(QStringLiteral("Hof B.0805"));
    wertSetzen(daten(QStringLiteral("Hof B.0805")), QStringLiteral("Allgemein"), QStringLiteral("Betriebname"),
               Variant(QStringLiteral("Hof B 2005")));
    Betriebe& f = betriebeOeffnen();
    eintragWaehlen(f, QStringLiteral("Hof B"), 805);
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0805"));
    EXPECT_EQ(gemerkt(), QStringLiteral("Hof B.0805"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B 2005"));
    eintragWaehlen(f, QStringLiteral("Hof B"), 801);
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof B.0801"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
    EXPECT_EQ(driver.boxCount(), 0);
}

// The remark changed on its own, after a switch left no other field touched, is written on the next switch.
TEST_F(BetriebeTest, ARemarkChangedAloneIsSavedOnASwitch)
{
    Betriebe& f = betriebeOeffnen();
    eintragWaehlen(f, QStringLiteral("Hof A"));
    driver.chooseTab(f.tabbetriebe, 2);
    driver.focus(f.txtAnmerkung);
    driver.editText(f.txtAnmerkung, QStringLiteral("Neue Bemerkung"));
    eintragWaehlen(f, QStringLiteral("Hof B"));
    EXPECT_EQ(wertAus(daten(QStringLiteral("Hof A.0801")), QStringLiteral("Allgemein"), QStringLiteral("Anmerkung")).toString(),
              QStringLiteral("Neue Bemerkung"));
    EXPECT_EQ(f.txtAnmerkung.text(), QStringLiteral("Bemerkung Hof B"));
}

TEST_F(BetriebeTest, EnterMovesThroughTheFieldsWhenSetSo)
{
    EnterAlsTab = 1;
    Betriebe& f = betriebeOeffnen();
    driver.focus(f.feld(QStringLiteral("Namenskonto")));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.feld(QStringLiteral("Anwender"))) << "the plant-protection user follows the bank";
    driver.focus(f.feld(QStringLiteral("Sachkundenummer")));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cboRechtsland) << "the country's choice stands below the fields";
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cmdOK);
    driver.focus(*f.txtBetriebsName[3]);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), f.txtBetriebsCode[4].get());
}

TEST_F(BetriebeTest, DeletingRemovesExactlyThatFarmsFiles)
{
    for (const char* d : {"Meier.0801", "Meier.0805", "Meier.0800", "Meier2.0801", "M*er.0801", "M?ier.0801"})
        betrieb(QString::fromUtf8(d));
    QFile(daten(QStringLiteral("Meier.txt"))).open(QIODevice::WriteOnly);
    BetriebDatei = QStringLiteral("M*er.0801");
    Betriebe& f = betriebeOeffnen();
    driver.answer({msg::Yes, msg::Yes});
    driver.click(f.cmdbetriebloeschen);
    EXPECT_FALSE(datendateien().contains(QStringLiteral("M*er.0801")));
    EXPECT_TRUE(datendateien().contains(QStringLiteral("Meier.0801"))) << "a name is never a pattern";

    eintragWaehlen(f, QStringLiteral("Meier"));
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes});
    driver.click(f.cmdbetriebloeschen);
    ASSERT_GE(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt, QStringLiteral("Wollen Sie den Betrieb Meier wirklich löschen?"));
    EXPECT_EQ(driver.boxes()[1].title, LoeschFrageTitel);
    EXPECT_EQ(driver.boxes()[1].defaultButton, 1);
    EXPECT_EQ(datendateien(), (QStringList{"Hof A.0801", "Hof B.0801", "M?ier.0801", "Meier.0800", "Meier.txt",
                                           "Meier2.0801", "Stammdaten allgemein.0800"}));
    // The list shows the master-data sets now and has moved to the entry of that name that is left.
    EXPECT_EQ(f.chkstamm.value(), 1);
    EXPECT_EQ(BetriebDatei, QStringLiteral("Meier.0800"));
}

// A farm deleted while a write killed in it has left its journal beside it takes the journal along: a file
// later made under its name never meets it.
TEST_F(BetriebeTest, DeletingAFarmInTheMiddleOfAKilledWriteRemovesItsJournalToo)
{
    const QString hofA = daten(QStringLiteral("Hof A.0801"));
    Betriebe& f = betriebeOeffnen();
    eintragWaehlen(f, QStringLiteral("Hof A"));
    ASSERT_TRUE(killedInsideWrite(hofA));
    driver.clearBoxes();
    driver.answer({msg::Yes, msg::Yes});
    driver.click(f.cmdbetriebloeschen);
    EXPECT_EQ(driver.boxCount(), 2) << driver.lastBox().prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(hofA));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(hofA)));
    EXPECT_EQ(datendateien(), (QStringList{"Hof B.0801", "Stammdaten allgemein.0800"}));
}

TEST_F(BetriebeTest, NoToEitherQuestionDeletesNothing)
{
    Betriebe& f = betriebeOeffnen();
    const QStringList vorher = datendateien();
    for (int zweite : {msg::No, msg::Yes}) {
        driver.answer(zweite == msg::Yes ? std::initializer_list<int>{msg::No} : std::initializer_list<int>{msg::Yes, msg::No});
        driver.click(f.cmdbetriebloeschen);
    }
    EXPECT_EQ(datendateien(), vorher);
    EXPECT_EQ(f.chkstamm.value(), 1);
}

TEST_F(BetriebeTest, ReorganisingCompactsTheCurrentFarm)
{
    Betriebe& f = betriebeOeffnen();
    driver.click(f.cmdreorganisieren);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb 'Hof B.0801' wurde ordnungsgemäß reorganisiert."));
    EXPECT_FALSE(f.pruefung.failed());
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
}

TEST_F(BetriebeTest, ChangingTheDataFolder)
{
    QTemporaryDir neu;
    betriebAnlegen(os::joinPath(neu.path(), QStringLiteral("Hof B.0801")), QStringLiteral("Neuer Hof B"));
    Betriebe& f = betriebeOeffnen();

    driver.answerFolder(std::nullopt);
    driver.click(f.cmddatenpfad);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Sie haben keinen gültigen Datenpfad festgelegt!")));
    EXPECT_EQ(DatenPfad, folders.dataDir());

    driver.answerFolder(neu.path() + QLatin1Char('/'));
    driver.click(f.cmddatenpfad);
    EXPECT_EQ(driver.folderTitles().back(), QStringLiteral("Bitte wählen Sie den Ordner für die Betriebsdaten aus:"));
    EXPECT_EQ(driver.folderStarts().back(), folders.dataDir()) << "the dialog opens in the current data folder";
    EXPECT_EQ(DatenPfad, neu.path());
    EXPECT_EQ(os::readLineFile(folders.programFile(QStringLiteral("PFAD.DAT"))), neu.path());
    EXPECT_FALSE(QFileInfo::exists(os::joinPath(neu.path(), QStringLiteral("TEMP.DAT"))));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Neuer Hof B"));

    // A folder without farms asks for a new one.
    QTemporaryDir leer;
    bool neuGefragt = false;
    driver.onModal(QStringLiteral("Betriebeneu"), [&](Form& dialog) {
        neuGefragt = true;
        dialog.Unload();
    });
    driver.answerFolder(leer.path());
    driver.click(f.cmddatenpfad);
    EXPECT_TRUE(neuGefragt);
    EXPECT_EQ(DatenPfad, leer.path());
}

// A window of the farm that the farm window does not own, such as a master-data list.
class Stammdatenliste : public Form {
public:
    explicit Stammdatenliste(Application& app) : Form(app, QStringLiteral("frmLagerstellen")) {}
};

TEST_F(BetriebeTest, AFolderWithoutTheFarmClosesItAndNoRecordGoesIntoAnotherFarm)
{
    Betriebe& f = betriebeOeffnen();
    const QString vorher = DatenPfad;
    app().form<Stammdatenliste>().Show();
    driver.clearBoxes();

    // Not while a window of the farm is open: what it holds belongs to the farm.
    QTemporaryDir leer;
    driver.onModal(QStringLiteral("Betriebeneu"), [](Form& dialog) { dialog.Unload(); });
    driver.answerFolder(leer.path());
    driver.click(f.cmddatenpfad);
    EXPECT_EQ(boxtexte(),
              QStringList{QStringLiteral("Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind.")});
    EXPECT_EQ(DatenPfad, vorher);
    app().form<Stammdatenliste>().Unload();
    driver.clearBoxes();

    // An empty folder, the new-farm dialog cancelled: no farm is open any more.
    driver.click(f.cmddatenpfad);
    EXPECT_EQ(DatenPfad, leer.path());
    EXPECT_EQ(BetriebDatei, QString());
    EXPECT_EQ(app().mainForm()->caption(), app().title());
    EXPECT_EQ(f.feld(QStringLiteral("Betriebanschrift1")).text(), QString());

    // Touching a field of the empty record and going back saves nothing and asks for no name.
    driver.focus(f.feld(QStringLiteral("Betriebanschrift1")));
    driver.answerFolder(folders.dataDir());
    driver.click(f.cmddatenpfad);
    EXPECT_EQ(DatenPfad, folders.dataDir());
    eintragWaehlen(f, QStringLiteral("Hof B"));
    EXPECT_EQ(boxtexte(), QStringList{});
    EXPECT_EQ(f.feld(QStringLiteral("Betriebanschrift1")).text(), QStringLiteral("Dorfstraße 1"));
    EXPECT_EQ(wertAus(daten(QStringLiteral("Hof B.0801")), QStringLiteral("Allgemein"), QStringLiteral("Betriebanschrift1")),
              Variant(QStringLiteral("Dorfstraße 1")));

    // Edits of a farm that went away are dropped with a message, never written into the farm chosen next.
    driver.focus(f.feld(QStringLiteral("Betriebanschrift1")));
    f.feld(QStringLiteral("Betriebanschrift1")).setText(QStringLiteral("Feldweg 9"));
    DatenbankFreigeben(app());
    ASSERT_TRUE(QFile::remove(daten(QStringLiteral("Hof B.0801"))));
    eintragWaehlen(f, QStringLiteral("Hof A"));
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_TRUE(boxtexte().front().startsWith(QStringLiteral("Die Änderungen der Betriebsdaten können nicht gespeichert")))
        << boxtexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(BetriebDatei, QStringLiteral("Hof A.0801"));
    EXPECT_NE(wertAus(daten(QStringLiteral("Hof A.0801")), QStringLiteral("Allgemein"), QStringLiteral("Betriebanschrift1")),
              Variant(QStringLiteral("Feldweg 9")));
}

TEST_F(BetriebeTest, AnUnwritableDataFolderKeepsTheOldOne)
{
    Betriebe& f = betriebeOeffnen();
    driver.answerFolder(QStringLiteral("/proc/kein Ordner"));
    driver.click(f.cmddatenpfad);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Der Pfad /proc/kein Ordner kann nicht beschrieben werden!\n\n"
                                                                  "Der bisherige Datenpfad ")));
    EXPECT_EQ(DatenPfad, folders.dataDir());
}

TEST_F(BetriebeTest, AProtectedFarmShowsNothingBeforeItsPassword)
{
    BetriebsfensterDienste().einstellungenLaden = nullptr;
    wertSetzen(daten(QStringLiteral("Hof A.0801")), QStringLiteral("Einstellungenspeziell"),
               QStringLiteral("Emailadresse"), Variant(KennwortSpeicher(QStringLiteral("Geheim1"))));
    Betriebe& f = betriebeOeffnen();
    QString gezeigt;
    driver.onModal(QStringLiteral("keingabe"), [&](Form& prompt) {
        auto& k = static_cast<keingabe&>(prompt);
        gezeigt = f.txtbetriebname.text();
        EXPECT_EQ(k.pana.caption(), QStringLiteral(" Betrieb: Hof A"));
        driver.focus(k.txt1);
        driver.editText(k.txt1, QStringLiteral(" Geheim1 "));
        driver.click(k.cmd1);
    });
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(gezeigt, QStringLiteral("Hof B"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof A"));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(BetriebeTest, FirstStartAndBackupReminderOpenTheirDialogsAtOnce)
{
    QStringList geoeffnet;
    for (const char* name : {"Betriebeneu", "sichern"})
        driver.onModal(QString::fromUtf8(name), [&geoeffnet](Form& dialog) {
            geoeffnet << dialog.name();
            dialog.Unload();
        });
    BetriebVorhanden = 0;
    SicherungStarten = 1;
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(geoeffnet, (QStringList{"Betriebeneu", "sichern"}));
    EXPECT_EQ(SicherungStarten, 0);
    EXPECT_TRUE(f.visible());
}

TEST_F(BetriebeTest, EscClosesUnlessTheNameIsEmpty)
{
    Betriebe& f = betriebeOeffnen();
    driver.focus(f.txtbetriebname);
    driver.editText(f.txtbetriebname, QString());
    driver.type(QString(QChar(27)));
    EXPECT_TRUE(f.loaded());
    driver.editText(f.txtbetriebname, QStringLiteral("Hof B"));
    driver.type(QString(QChar(27)));
    EXPECT_EQ(app().loadedForm<Betriebe>(), nullptr);
}

// A window unloaded outside a user action is freed only when the next one is made: the new window keeps its data
// sources named for the release, so that the farm file lets go of them when it is compacted.
TEST_F(BetriebeTest, AWindowOpenedAgainBeforeTheOldOneIsFreedKeepsItsSourcesForTheRelease)
{
    betriebeOeffnen().Unload();
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(Betriebsfensterdaten().datallgemein, &f.datallgemein);
    EXPECT_EQ(Betriebsfensterdaten().datEinSp, &f.datEinSp);
    driver.click(f.cmdreorganisieren);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Der Betrieb 'Hof B.0801' wurde ordnungsgemäß reorganisiert."));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Hof B"));
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// The programme page names the measures of the agri-environment programme of the farm's working year and edits the
// flags of the record that programme has; a flag the user left alone keeps what another window wrote.
TEST_F(BetriebeTest, TheProgrammePageEditsTheFlagsOfTheWorkingYearsProgramme)
{
    struct Fall {
        int jahr;
        const char* rahmen;
        QStringList sichtbar;   // the flags whose box shows, in the page's order
        const char* gewaesserschutz;
    };
    const Fall faelle[] = {
        {2012, "Maßnahmen des ÖPUL 2007 im Erntejahr 2012, an denen der Betrieb teilnimmt",
         {"ÖPUL2007M1", "ÖPUL2007M2", "ÖPUL2007M3", "ÖPUL2007M4", "ÖPUL2007M5", "ÖPUL2007M6", "ÖPUL2007M7",
          "ÖPUL2007M8", "ÖPULGewässerschutz"},
         "Vorbeugender Gewässerschutz"},
        {2018, "Maßnahmen des ÖPUL 2015 im Erntejahr 2018, an denen der Betrieb teilnimmt",
         {"ÖPUL2015M1", "ÖPULGewässerschutz"}, "Vorbeugender Grundwasserschutz"},
        {2026, "Maßnahmen des ÖPUL 2023 im Erntejahr 2026, an denen der Betrieb teilnimmt",
         {"ÖPUL2015M1", "ÖPULGewässerschutz"}, "Vorbeugender Grundwasserschutz – Acker"},
    };
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    // The window's load brings the farm to the current layout, with its working year.
    betriebeOeffnen().Unload();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.jahr);
        wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungJahr"),
                   Variant(std::int16_t(fall.jahr)));
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("ÖPULGewässerschutz"), Variant(std::int16_t(0)));
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2007M3"), Variant(std::int16_t(1)));
        Betriebe& f = betriebeOeffnen();
        EXPECT_EQ(f.fraProgramm.caption(), QString::fromUtf8(fall.rahmen));
        QStringList sichtbar;
        for (int i = 0; i < int(f.chkProgramm.size()); ++i)
            if (f.chkProgramm[size_t(i)]->visible())
                sichtbar << ProgrammschalterFelder()[i];
        EXPECT_EQ(sichtbar, fall.sichtbar);
        CheckBox& schutz = *f.chkProgramm[size_t(ProgrammschalterFelder().indexOf(QStringLiteral("ÖPULGewässerschutz")))];
        EXPECT_EQ(schutz.caption(), QString::fromUtf8(fall.gewaesserschutz));
        EXPECT_EQ(schutz.value(), 0);
        driver.chooseTab(f.tabbetriebe, 3);
        driver.click(schutz);
        // Meanwhile another window changes a flag the page shows for 2012 only.
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2007M3"), Variant(std::int16_t(0)));
        eintragWaehlen(f, QStringLiteral("Hof A"));
        EXPECT_EQ(CLng(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("ÖPULGewässerschutz"))), 1);
        EXPECT_EQ(CLng(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2007M3"))), 0);
        eintragWaehlen(f, QStringLiteral("Hof B"));
        EXPECT_EQ(schutz.value(), 1);
        f.Unload();
    }
    // A year before any programme of the tables shows no box.
    wertSetzen(hof, QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungJahr"), Variant(std::int16_t(2003)));
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(f.fraProgramm.caption(), QStringLiteral("Für das Erntejahr 2003 gibt es kein ÖPUL."));
    for (const auto& c : f.chkProgramm)
        EXPECT_FALSE(c->visible());
}

// The country and state are a choice of the first page: a farm that never chose shows what its Bundesland names,
// or nothing; the law page is the NAPV's for an Austrian farm and the ordinance's for a German one, with the check of
// its law named by it; the saved record keeps the choice with its German name, the check's switch and a German
// Betriebsnummer typed with its blanks.
TEST_F(BetriebeTest, TheCountryIsChosenAndTheLawPageIsThatCountrysLaw)
{
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Bundesland"), Variant(QStringLiteral("Bavaria")));
    Betriebe& f = betriebeOeffnen();
    EXPECT_EQ(f.cboRechtsland.listCount(), 27);
    EXPECT_EQ(f.cboRechtsland.listIndex(), -1);
    EXPECT_EQ(f.lblRechtslandWert.caption(), QStringLiteral("nicht gewählt (Seite Betriebsdaten)"));
    EXPECT_FALSE(f.chkDuengekontrolle.visible());
    const struct {
        const char* land;
        const char* eintrag;
        const char* seite;
        bool napv;
        const char* kontrolle;
    } faelle[] = {
        {"DE-BY", "Bayern (DE)", "&DüV", false, "Düngungen prüfen nach: Düngeverordnung"},
        {"AT-2", "Kärnten (AT)", "&NAPV", true, "Düngungen prüfen nach: Richtlinien der sachgerechten Düngung / CC"},
        {"DE", "Deutschland", "&DüV", false, "Düngungen prüfen nach: Düngeverordnung"},
        {"DE-TH", "Thüringen (DE)", "&DüV", false, "Düngungen prüfen nach: Düngeverordnung"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.land);
        RechtslandWaehlen(f.cboRechtsland, QString::fromUtf8(fall.land));
        EXPECT_EQ(RechtslandDerWahl(f.cboRechtsland), QString::fromUtf8(fall.land));
        EXPECT_EQ(f.lblRechtslandWert.caption(), QString::fromUtf8(fall.eintrag));
        EXPECT_EQ(f.tabbetriebe.tabCaption(4), QString::fromUtf8(fall.seite));
        EXPECT_EQ(f.cboNapvGebiet.visible(), fall.napv);
        EXPECT_EQ(f.lblDuevGebiete.visible(), !fall.napv);
        EXPECT_EQ(f.fraNapv.caption().contains(QStringLiteral("NAPV")), fall.napv);
        EXPECT_TRUE(f.chkDuengekontrolle.visible());
        EXPECT_EQ(f.chkDuengekontrolle.caption(), QString::fromUtf8(fall.kontrolle));
    }
    TextBox& nummer = f.feld(QStringLiteral("Betriebsnummer"));
    driver.focus(nummer);
    driver.editText(nummer, QStringLiteral("276 16 123 456 7890"));
    EXPECT_EQ(nummer.text(), QStringLiteral("276 16 123 456 7890"));
    // A farm that never chose has the check of its law on with its choice.
    EXPECT_EQ(f.chkDuengekontrolle.value(), 1);
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Rechtsland")).toString(), QStringLiteral("DE-TH"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Bundesland")).toString(), QStringLiteral("Thüringen"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebsnummer")).toString(), QStringLiteral("276161234567890"));
    EXPECT_NE(CLng(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Kontrolle3"))), 0);
    eintragWaehlen(f, QStringLiteral("Hof B"));
    EXPECT_EQ(f.lblRechtslandWert.caption(), QStringLiteral("Thüringen (DE)"));
    EXPECT_EQ(f.chkDuengekontrolle.value(), 1);
    EXPECT_EQ(BetriebslageLesen().land, QStringLiteral("DE-TH"));

    // A number that does not fit even without its blanks is refused, and the record keeps the one it held.
    driver.focus(nummer);
    driver.editText(nummer, QStringLiteral("2761612345678901234"));
    driver.clearBoxes();
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("mehr als 15 Zeichen"))) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebsnummer")).toString(), QStringLiteral("276161234567890"));
}

// A farm marked to be asked (its Bundesland named no country at the upgrade, or it was made without a choice) is
// asked at its opening, on the first page with the caret in the choice; any other farm is asked nothing.
TEST_F(BetriebeTest, AFarmWhoseBundeslandNamesNoCountryIsAskedForIt)
{
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    // The opening upgrades the farm to the version with the choice.
    betriebeOeffnen().Unload();
    RechtslandFenster() = RechtslandErfragen;
    const struct {
        const char* bundesland;
        const char* rechtsland;
        bool gefragt;
    } faelle[] = {{"Bern", "?", true}, {"", "?", true}, {"Bern", "", false}, {"Bern", "DE-BY", false}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bundesland);
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Bundesland"), Variant(QString::fromUtf8(fall.bundesland)));
        wertSetzen(hof, QStringLiteral("Allgemein"), QStringLiteral("Rechtsland"), Variant(QString::fromUtf8(fall.rechtsland)));
        driver.clearBoxes();
        bool gezeigt = false;
        driver.onModal(QStringLiteral("Betriebe"), [&](Form& fenster) {
            gezeigt = true;
            auto& f = static_cast<Betriebe&>(fenster);
            EXPECT_EQ(f.tabbetriebe.currentTab(), 0);
            EXPECT_EQ(f.activeControl(), &f.cboRechtsland);
            f.Unload();
        });
        VorschlaegeAnbieten(app());
        EXPECT_EQ(gezeigt, fall.gefragt);
        EXPECT_EQ(driver.boxCount(), fall.gefragt ? 1 : 0);
        if (fall.gefragt)
            EXPECT_TRUE(driver.lastBox().prompt.contains(*fall.bundesland ? QStringLiteral("„Bern“") : QStringLiteral("„(leer)“")))
                << driver.lastBox().prompt.toStdString();
    }
    RechtslandFenster() = nullptr;
}

// The NAPV page keeps the farm's area and the deviations its authority granted, written with the record in one
// transaction and read back by BetriebslageLesen; a deviation that cannot stand is refused and changes nothing.
TEST_F(BetriebeTest, TheNapvPageKeepsTheAreaAndTheGrantedDeviations)
{
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    Betriebe& f = betriebeOeffnen();
    driver.chooseTab(f.tabbetriebe, 4);
    EXPECT_EQ(f.cboNapvGebiet.listIndex(), 0);
    ASSERT_EQ(f.cboNapvGebiet.listCount(), 4);
    EXPECT_EQ(f.cboNapvGebiet.list(1), QStringLiteral("Gebiet gemäß Anlage 5 NAPV"));
    driver.chooseListEntry(f.cboNapvGebiet, 1);

    // The rules are offered by their names with today's value, each once and only those of the farm's country.
    ASSERT_EQ(f.cboAbwRegel.listCount(), int(f.abwRegeln().size()));
    const auto frist = std::find(f.abwRegeln().begin(), f.abwRegeln().end(), QStringLiteral("Aufzeichnung.Frist"));
    ASSERT_NE(frist, f.abwRegeln().end());
    EXPECT_EQ(f.cboAbwRegel.list(int(frist - f.abwRegeln().begin())), QStringLiteral("Aufzeichnung: Frist (Tag) (derzeit 31.01.)"));
    EXPECT_EQ(std::set<QString>(f.abwRegeln().begin(), f.abwRegeln().end()).size(), f.abwRegeln().size());
    for (const Rechtszeile& z : Rechtsregeln())
        if (z.land != QStringLiteral("AT"))
            EXPECT_EQ(std::count(f.abwRegeln().begin(), f.abwRegeln().end(), z.regel),
                      std::count_if(Rechtsregeln().begin(), Rechtsregeln().end(),
                                    [&](const Rechtszeile& y) { return y.regel == z.regel && y.land == QStringLiteral("AT"); })
                          ? 1
                          : 0)
                << z.regel.toStdString();

    const auto eingeben = [&](const QString& regel, const QString& wert, const QString& ab, const QString& bis,
                              const QString& bescheid) {
        const auto eintrag = std::find(f.abwRegeln().begin(), f.abwRegeln().end(), regel);
        ASSERT_NE(eintrag, f.abwRegeln().end()) << regel.toStdString();
        driver.chooseListEntry(f.cboAbwRegel, int(eintrag - f.abwRegeln().begin()));
        for (const auto& [feld, text] : {std::pair{&f.txtAbwWert, wert}, std::pair{&f.txtAbwAb, ab},
                                         std::pair{&f.txtAbwBis, bis}, std::pair{&f.txtAbwBescheid, bescheid}}) {
            driver.focus(*feld);
            driver.editText(*feld, text);
        }
        driver.clearBoxes();
        driver.click(f.cmdAbwUebernehmen);
    };
    eingeben(QStringLiteral("Verbot.Ausnahme.Ende"), QStringLiteral("1110"), QStringLiteral("01.01.2025"),
             QStringLiteral("31.12.2025"), QStringLiteral("BH Tulln, TUW-1/2025"));
    EXPECT_EQ(driver.boxCount(), 0);
    ASSERT_EQ(f.lstAbweichungen.listCount(), 1);
    EXPECT_EQ(f.lstAbweichungen.list(0),
              QStringLiteral("Ausnahme: Ende = 10.11., 01.01.2025 bis 31.12.2025, BH Tulln, TUW-1/2025"));

    // Refused: a rule the tables do not have, a value of the wrong form or out of the rule's bounds, a day that is
    // none; the list keeps what it had.
    struct Fall {
        const char* regel;
        const char* wert;
        const char* ab;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Herbst.Grenze", "achtzig", "", "Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht achtzig."},
        {"Herbst.Grenze", "1e308", "", "Die Regel Herbst.Grenze erwartet eine Zahl von 0 bis 300 kg N/ha, nicht 1e308."},
        {"Herbst.Grenze", "80", "31.02.2025", "31.02.2025 ist kein Tag der Form TT.MM.JJJJ."},
    };
    // No rule chosen: the editor asks for one.
    f.cboAbwRegel.setListIndex(-1);
    driver.clearBoxes();
    driver.click(f.cmdAbwUebernehmen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Bitte wählen Sie die Regel, von der der Bescheid abweicht."));
    EXPECT_EQ(f.lstAbweichungen.listCount(), 1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wert);
        eingeben(QString::fromUtf8(fall.regel), QString::fromUtf8(fall.wert), QString::fromUtf8(fall.ab), QString(),
                 QStringLiteral("B-2"));
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(fall.meldung));
        EXPECT_EQ(f.lstAbweichungen.listCount(), 1);
    }

    // The switch saves the record: the area and the one deviation.
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("NAPVGebiet")).toString(), QStringLiteral("Anlage5"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Regel")).toString(),
              QStringLiteral("Verbot.Ausnahme.Ende"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Ab")).toString(), QStringLiteral("20250101"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Bis")).toString(), QStringLiteral("20251231"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Bescheid")).toString(),
              QStringLiteral("BH Tulln, TUW-1/2025"));

    // Back on the farm the page shows them again, and the law reads them.
    eintragWaehlen(f, QStringLiteral("Hof B"));
    EXPECT_EQ(f.cboNapvGebiet.listIndex(), 1);
    ASSERT_EQ(f.lstAbweichungen.listCount(), 1);
    const Betriebslage lage = BetriebslageLesen();
    EXPECT_EQ(lage.gebiet, QStringLiteral("Anlage5"));
    ASSERT_EQ(lage.abweichungen.size(), 1u);
    EXPECT_EQ(RegelnAm(QDate(2025, 6, 1), lage).quelle(QStringLiteral("Verbot.Ausnahme.Ende")),
              QStringLiteral("BH Tulln, TUW-1/2025"));

    // Removed and saved, the farm has none left.
    driver.chooseListEntry(f.lstAbweichungen, 0);
    driver.click(f.cmdAbwEntfernen);
    EXPECT_EQ(f.lstAbweichungen.listCount(), 0);
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_TRUE(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Regel")).isNull());
}

// A German farm states on the NAPV page whether its area's yearly rainfall lies below the limit of § 13a Abs. 2 Nr. 7
// DüV; the box is offered to a German farm only, saved with the record and shown again.
TEST_F(BetriebeTest, TheNapvPageKeepsAGermanFarmsRainfallStatement)
{
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    Betriebe& f = betriebeOeffnen();
    driver.chooseTab(f.tabbetriebe, 4);
    EXPECT_FALSE(f.chkTrockengebiet.visible()) << "an Austrian farm";
    RechtslandWaehlen(f.cboRechtsland, QStringLiteral("DE-BY"));
    ASSERT_TRUE(f.chkTrockengebiet.visible());
    EXPECT_EQ(f.chkTrockengebiet.value(), 0);
    driver.click(f.chkTrockengebiet);
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(CLng(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("DuevTrockengebiet"))), -1);
    eintragWaehlen(f, QStringLiteral("Hof B"));
    EXPECT_EQ(f.chkTrockengebiet.value(), 1);
    driver.click(f.chkTrockengebiet);
    eintragWaehlen(f, QStringLiteral("Hof A"));
    EXPECT_EQ(CLng(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("DuevTrockengebiet"))), 0);
}

using namespace Qt::StringLiterals;

// The deviations' list of rules speaks the farm's language whole: each rule by its name, a part its key's "*" stands
// for by that part's caption (a crop row, a kind of manure, a catch crop's variant), a value of one item today in
// words (a day as a date, a word by its caption); the label below the box shows the rule chosen with every value
// (classes and a crop row's columns by their captions); no entry is cut, and none shows a table's key or a German
// word of the tables.
TEST_F(BetriebeTest, TheRulesOfADeviationReadInTheFarmersWords)
{
    daten(QStringLiteral("Hof B.0801"));
    struct Fall {
        int sprache;
        const char* land;
        const char* regel;
        const char* eintrag;    // the list's entry, nullptr: only its words are judged
        const char* gewaehlt;   // the label of the rule chosen where it says more than the entry
    };
    const Fall faelle[] = {
        {1, "AT", "Aufzeichnung.Frist", "Aufzeichnung: Frist (Tag) (derzeit 31.01.)", nullptr},
        {2, "AT", "Zwischenfrucht.3.Pflanzenschutz", "Catch crop: plant protection – Variant 3 (now banned)", nullptr},
        {2, "AT", "Verbot.Ende.kurz.Klassen", "Ban: classes with an early end",
         "Ban: classes with an early end (now Rape, Barley, Winter barley, Durum wheat, under fleece or film)"},
        {2, "AT", "Obergrenze.weizen_rp_ab14", "N maxima of a crop by yield level – Wheat from 14 % crude protein (quality wheat)",
         "N maxima of a crop by yield level – Wheat from 14 % crude protein (quality wheat) (now low 105 kg N/ha, medium "
         "145 kg N/ha, high 1 170 kg N/ha, high 2 180 kg N/ha, high 3 195 kg N/ha)"},
        {3, "AT", "Wirkung.jahreswirksam.OEPUL2007.Rinderguelle", nullptr, nullptr},
        {3, "DE-BY", "Lagerverluste.Gefluegel", nullptr, nullptr},
        {4, "AT", "Kontrolle.Obergrenzen", nullptr, nullptr},
        {5, "DE-BY", "Bedarf.Acker.winterweizen_ab", nullptr, nullptr},
        {2, "DE-BY", "Bedarf.Acker.winterweizen_ab",
         "Fertiliser need: yield level and nitrogen need value of the arable crop – Winter wheat A, B",
         "Fertiliser need: yield level and nitrogen need value of the arable crop – Winter wheat A, B (now Yield level "
         "80 dt/ha, N need value 230 kg N/ha)"},
        {2, "DE-BY", "Bedarf.Acker.wintergerste.Gruppe",
         "Fertiliser need: group of additions and deductions of the arable crop – Winter barley (now Cereals)", nullptr},
        {3, "DE-BY", "Abfuhr.Acker.weizen_rp12", nullptr, nullptr},
    };
    // German words of the tables' values and keys that no other language's entry may show.
    const QStringList deutsch{u"verboten"_s, u"erlaubt"_s, u"(now ja)"_s, u"Tabelle"_s, u"lagerfallend"_s, u"feldfallend"_s,
                              u"Kultur"_s, u"Raps"_s, u"Rinderguelle"_s, u"OEPUL"_s, u"…"_s};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.regel);
        Sprache = std::int16_t(fall.sprache);
        Betriebe& f = betriebeOeffnen();
        if (QByteArray(fall.land) != "AT") {
            RechtslandWaehlen(f.cboRechtsland, QString::fromUtf8(fall.land));
            f.cboRechtsland.onClick();
        }
        const auto eintrag = std::find(f.abwRegeln().begin(), f.abwRegeln().end(), QString::fromUtf8(fall.regel));
        ASSERT_NE(eintrag, f.abwRegeln().end());
        const int i = int(eintrag - f.abwRegeln().begin());
        const QString text = f.cboAbwRegel.list(i);
        if (fall.eintrag)
            EXPECT_EQ(text.toStdString(), fall.eintrag);
        // The part its "*" stands for is named, not given by its key.
        EXPECT_FALSE(text.contains(u'_')) << text.toStdString();
        if (fall.sprache != 1)
            for (int j = 0; j < f.cboAbwRegel.listCount(); ++j)
                for (const QString& wort : deutsch)
                    EXPECT_FALSE(f.cboAbwRegel.list(j).contains(wort)) << f.cboAbwRegel.list(j).toStdString();
        // The label below the box and the box's tip show the rule chosen whole, its crop row's columns named.
        driver.chooseListEntry(f.cboAbwRegel, i);
        if (fall.gewaehlt)
            EXPECT_EQ(f.lblAbwGewaehlt.caption().toStdString(), fall.gewaehlt);
        EXPECT_TRUE(f.lblAbwGewaehlt.caption().startsWith(Regelbezeichnung(QString::fromUtf8(fall.regel))));
        EXPECT_EQ(f.cboAbwRegel.toolTipText(), f.lblAbwGewaehlt.caption());
        EXPECT_FALSE(f.lblAbwGewaehlt.caption().contains(u'_'));
        f.Unload();
    }
    Sprache = 1;
}

// The country chosen on the first page rules the list at once: "Bayern" offers the German law's rules and none
// that only the Austrian law has, before the window is opened again.
TEST_F(BetriebeTest, TheRulesOfADeviationFollowTheCountryChosen)
{
    daten(QStringLiteral("Hof B.0801"));
    Betriebe& f = betriebeOeffnen();
    const auto angeboten = [&](const char* regel) {
        return std::count(f.abwRegeln().begin(), f.abwRegeln().end(), QString::fromUtf8(regel)) == 1;
    };
    ASSERT_TRUE(angeboten("Obergrenze.weizen_rp_ab14"));
    ASSERT_FALSE(angeboten("Bedarf.Acker.winterweizen_ab"));
    RechtslandWaehlen(f.cboRechtsland, QStringLiteral("DE-BY"));
    f.cboRechtsland.onClick();
    EXPECT_FALSE(angeboten("Obergrenze.weizen_rp_ab14"));
    EXPECT_TRUE(angeboten("Bedarf.Acker.winterweizen_ab"));
    EXPECT_EQ(f.cboAbwRegel.listCount(), int(f.abwRegeln().size()));
    for (const Rechtszeile& z : Rechtsregeln())
        if (std::count(f.abwRegeln().begin(), f.abwRegeln().end(), z.regel))
            EXPECT_TRUE(ZeileImLand(z, QStringLiteral("DE-BY")) || RegelImLand(z.regel, QStringLiteral("DE-BY"))) << z.regel.toStdString();
}

// The deviations are written whole or not at all: when a new row cannot be written (the farm's counter of the table
// at its end), the farm keeps the deviation it had, and the record the rest of its fields.
TEST_F(BetriebeTest, AFailedWriteOfTheDeviationsLeavesTheOldOnes)
{
    const QString hof = daten(QStringLiteral("Hof B.0801"));
    FremdAendern(hof, QStringLiteral("INSERT INTO Rechtsabweichungen (Lnummer, Regel, Wert, Ab, Bis, Bescheid) VALUES "
                                     "(9223372036854775807, 'Herbst.Grenze', '70', '', '', 'B-1')"));
    Betriebe& f = betriebeOeffnen();
    ASSERT_EQ(f.lstAbweichungen.listCount(), 1);
    const auto frist = std::find(f.abwRegeln().begin(), f.abwRegeln().end(), QStringLiteral("Aufzeichnung.Frist"));
    ASSERT_NE(frist, f.abwRegeln().end());
    driver.chooseListEntry(f.cboAbwRegel, int(frist - f.abwRegeln().begin()));
    for (const auto& [feld, text] : {std::pair{&f.txtAbwWert, u"0228"_s}, std::pair{&f.txtAbwBescheid, u"B-2"_s}}) {
        driver.focus(*feld);
        driver.editText(*feld, text);
    }
    driver.clearBoxes();
    driver.click(f.cmdAbwUebernehmen);
    ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    ASSERT_EQ(f.lstAbweichungen.listCount(), 2);
    driver.focus(f.txtbetriebname);
    driver.editText(f.txtbetriebname, QStringLiteral("Hof Neu"));
    f.speichern();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("Rechtsabweichungen"))) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Regel")).toString(), QStringLiteral("Herbst.Grenze"));
    EXPECT_EQ(wertAus(hof, QStringLiteral("Rechtsabweichungen"), QStringLiteral("Bescheid")).toString(), QStringLiteral("B-1"));
    EXPECT_NE(wertAus(hof, QStringLiteral("Allgemein"), QStringLiteral("Betriebname")).toString(), QStringLiteral("Hof Neu"));
    EXPECT_TRUE(f.pruefung.touched()) << "the record stays to be saved";
}

} // namespace
} // namespace fq::test

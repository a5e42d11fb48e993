// The window "Datenübernahme Velmo-Flurantis 2009" as a user drives it: the farm list, the folder, the question
// for each old farm, the refusals, the files it makes, the farm remembered and the end of the program, and the
// failures that stop a run.

#include "takeover/tests/UebernahmeTest.h"

#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "takeover/UeberFQ.h"
#include "testsupport/FremdeBetriebsdateien.h"
#include "testsupport/KilledWriter.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fq::test {
namespace {

// Adds two readings to the fixture: which farm the program remembered, and how many farms it asked
// about. GoogleTest builds the fixture anew for each test, so folders, boxes and old farms never
// carry over from one test to the next.
class UeberFQTest : public UebernahmeTest {
protected:
    // A file that is missing or cannot be opened reads as "(keine)", which no farm file name can
    // be mistaken for, while an empty file would read as an empty text. Trimming drops the line
    // end the program writes after the name.
    QString fqDat() const
    {
        QFile f(QDir(ProgrammPfad).filePath(QStringLiteral("FQ.DAT")));
        return f.open(QIODevice::ReadOnly) ? os::decodeWindows1252(f.readAll()).trimmed() : QStringLiteral("(keine)");
    }
    // Counts the Yes/No boxes, one for each old farm offered. It is the counterpart of
    // meldungen(), which takes the boxes with a lone OK, so a test can check questions and
    // messages apart.
    int fragen() const
    {
        int n = 0;
        for (const auto& b : driver.boxes())
            n += b.buttons == MsgButtons::YesNo;
        return n;
    }
};

TEST_F(UeberFQTest, TheWindowListsTheFarmFilesAndStartsInTheFolderUsedLast)
{
    // The temporary QFile creates an empty file and closes it at the end of the statement. Nothing
    // needs to be in the files, because the list goes by their names.
    QFile(QDir(DatenPfad).filePath(QStringLiteral("Huber.0800"))).open(QIODevice::WriteOnly);
    QFile(QDir(DatenPfad).filePath(QStringLiteral("Leerdatenbank.0800"))).open(QIODevice::WriteOnly);
    QFile(QDir(DatenPfad).filePath(QStringLiteral("notiz.txt"))).open(QIODevice::WriteOnly);
    {
        UeberFQ& f = fenster();
        EXPECT_EQ(f.caption(), QStringLiteral("Datenübernahme Velmo-Flurantis 2009"));
        QStringList liste;
        for (int i = 0; i < f.lstbetriebe.listCount(); ++i)
            liste << f.lstbetriebe.list(i);
        // Of the four files in the data folder two are listed: the farm the fixture made and
        // Huber. The text file has the wrong extension, and "Leerdatenbank" is left out although
        // its extension fits.
        EXPECT_EQ(liste, QStringList({QStringLiteral("Eigener Betrieb.0801"), QStringLiteral("Huber.0800")}));
        EXPECT_EQ(f.txtpfad.text(), QDir(QDir::homePath()).filePath(QStringLiteral("fq2")));
    }
    // The old folder is still empty, so the closing message is the only box and one OK is enough.
    // The blanks and the slash around the path are there to be cut off.
    EXPECT_TRUE(uebernehmen({msg::OK}, QStringLiteral("  ") + altOrdner + QStringLiteral("/  ")));
    // The folder is kept as typed, trimmed and without its trailing separator.
    EXPECT_EQ(EinstellungLesen(QStringLiteral("UeberFQ"), QStringLiteral("Installationspfad")), altOrdner);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Keine weiteren Betriebe im Ordner vorhanden, das Programm wird nun beendet."));
    EXPECT_EQ(fqDat(), QStringLiteral("(keine)"));
}

TEST_F(UeberFQTest, TheFolderDialogSetsTheFolderOrKeepsTheOldOneWithItsMessage)
{
    UeberFQ& f = fenster();
    // A starting value unlike either expected path, so that the field shows whether the dialog
    // really changed it.
    f.txtpfad.setText(QStringLiteral("/alt/Pfad"));
    // The outer blanks and the last slash go, while the blank inside "Alte Daten" has to stay.
    driver.answerFolder(QStringLiteral(" /media/Alte Daten/fq2/ "));
    driver.click(f.cmdpfad);
    EXPECT_EQ(f.txtpfad.text(), QStringLiteral("/media/Alte Daten/fq2"));
    ASSERT_FALSE(driver.folderTitles().empty());
    EXPECT_EQ(driver.folderTitles().back(), QStringLiteral("Installationsordner wählen"));
    // std::nullopt stands for a dialog left without a folder. The OK for the message that follows
    // must be queued before the click, since the box is shown while the click is still running.
    driver.answerFolder(std::nullopt);
    driver.answer(msg::OK);
    driver.click(f.cmdpfad);
    EXPECT_EQ(f.txtpfad.text(), QStringLiteral("/media/Alte Daten/fq2"));
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Sie haben keinen gültigen Ordner festgelegt!\n\nDer bisherige Pfad "
                                                      "/media/Alte Daten/fq2 wird weiterhin verwendet."));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
}

TEST_F(UeberFQTest, AFarmNameKeepsOnlyTheCharactersOfAFileNameAndTheFarmBecomesTheNextOne)
{
    // These three must not be offered: after "FQ" comes 0, 9 or a letter, where the accepted file
    // has 1. The accepted name is in lower case, so letter case does not decide.
    altSchreiben(QStringLiteral("FQ000100.MDB"), Altbetrieb(QStringLiteral("Übergangen")));
    altSchreiben(QStringLiteral("FQ900100.MDB"), Altbetrieb(QStringLiteral("Übergangen")));
    altSchreiben(QStringLiteral("fqm00100.mdb"), Altbetrieb(QStringLiteral("Übergangen")));
    altSchreiben(QStringLiteral("fq123456.mdb"), Altbetrieb(QStringLiteral("Gut Öd-Berg & Co.")));
    // The answers follow the boxes in order: Yes to the question, OK to the result of that farm,
    // OK to the message that ends the program.
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    ASSERT_EQ(fragen(), 1);
    // The question shows the farm's name as the old file holds it; only the file name is cleaned.
    EXPECT_EQ(driver.boxes()[0].prompt,
              QStringLiteral("Vorhandener Betrieb in der alten Version:\n\nfq123456.mdb\nVersion 2.EM\n\n"
                             "Gut Öd-Berg & Co.\n\n\n\nÜbernehmen?"));
    // The hyphen, the ampersand and the full stop are dropped, but the blanks on both sides of the
    // ampersand stay. "Gut Öd-Berg & Co." so becomes "Gut ÖdBerg  Co" with two blanks, which must
    // not be collapsed.
    EXPECT_TRUE(datenordner().contains(QStringLiteral("Gut ÖdBerg  Co.0801"))) << datenordner().join(u'|').toStdString();
    EXPECT_EQ(fqDat(), QStringLiteral("Gut ÖdBerg  Co.0801"));
    EXPECT_TRUE(driver.boxes()[1].prompt.contains(QStringLiteral("kein Kennwort")));
}

TEST_F(UeberFQTest, OnlyTheVersionOfThePreviousGenerationIsTakenOver)
{
    // Only the first farm passes: a trailing blank after "2.EM" does no harm, but "2.em" fails on
    // letter case. "2009" fails too, because the stored mark is compared and not the year named in
    // the message.
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins"), QStringLiteral("2.EM ")));
    altSchreiben(QStringLiteral("FQ100002.MDB"), Altbetrieb(QStringLiteral("Zwei"), QStringLiteral("2.em")));
    altSchreiben(QStringLiteral("FQ100003.MDB"), Altbetrieb(QStringLiteral("Drei"), QStringLiteral("2009")));
    // A refused farm takes as many answers as an accepted one, Yes and then OK to its message. Two
    // refusals and one success therefore need three pairs and the closing OK.
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));
    const QString versionsmeldung =
        QStringLiteral("Der Betrieb kann nicht übernommen werden, da der Datenbestand nicht in der Version 2009 vorliegt. "
                       "Aktualisieren Sie bitte Ihre alte Programmversion auf die Version 2009");
    EXPECT_EQ(meldungen().count(versionsmeldung), 2);
    EXPECT_TRUE(datenordner().contains(QStringLiteral("Eins.0801")));
    EXPECT_FALSE(datenordner().contains(QStringLiteral("Zwei.0801")));
    EXPECT_FALSE(datenordner().contains(QStringLiteral("Drei.0801")));
}

TEST_F(UeberFQTest, NoToEveryFarmEndsTheProgramWithoutAFarmToOpenNext)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins")));
    altSchreiben(QStringLiteral("FQ100002.MDB"), Altbetrieb(QStringLiteral("Zwei")));
    const QStringList vorher = datenordner();
    // A farm declined with No shows no second box, so the answers are one No for each farm and the
    // closing OK.
    EXPECT_TRUE(uebernehmen({msg::No, msg::No, msg::OK}));
    EXPECT_EQ(fragen(), 2);
    EXPECT_EQ(datenordner(), vorher);
    EXPECT_EQ(fqDat(), QStringLiteral("(keine)"));
}

TEST_F(UeberFQTest, ThreeFarmsGiveThreeFilesAndTheThirdOpensNext)
{
    // The number in the file name and in the farm's name run together, FQ100001.MDB holding
    // "Betrieb 1", so the last farm by file name is also "Betrieb 3".
    for (int i = 1; i <= 3; ++i)
        altSchreiben(QStringLiteral("FQ10000%1.MDB").arg(i), Altbetrieb(QStringLiteral("Betrieb %1").arg(i)));
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(datenordner().contains(QStringLiteral("Betrieb %1.0801").arg(i)));
    EXPECT_EQ(fqDat(), QStringLiteral("Betrieb 3.0801"));
    // The global and FQ.DAT must name the same farm.
    EXPECT_EQ(BetriebDatei, QStringLiteral("Betrieb 3.0801"));
    // datenordner() lists hidden files as well, so a temporary copy left behind would show up
    // here.
    for (const QString& d : datenordner())
        EXPECT_FALSE(d.endsWith(QStringLiteral(".tmp"))) << d.toStdString();
}

TEST_F(UeberFQTest, AFarmWhoseNameIsTakenOrEmptyIsRefusedAndTheExistingFileStaysUntouched)
{
    const QString eigener = QDir(DatenPfad).filePath(QStringLiteral("Eigener Betrieb.0801"));
    const QByteArray vorher = os::readWholeFile(eigener);
    // The leading blank and the different letter case still lead to "Eigener Betrieb", which the
    // fixture has already made.
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral(" eigener BETRIEB")));
    // Cleaning removes each of the three characters and leaves an empty name.
    altSchreiben(QStringLiteral("FQ100002.MDB"), Altbetrieb(QStringLiteral("-&-")));
    // A null QString makes Altbetrieb store Null in the name field, a different case from a text
    // that only becomes empty by cleaning.
    altSchreiben(QStringLiteral("FQ100003.MDB"), Altbetrieb(QString()));
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));
    const QStringList m = meldungen();
    // Three refusals and the closing message. The check has to stop the test on failure, because
    // the lines below index into the list.
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[0], QStringLiteral("Ein Betrieb mit dem Namen 'eigener BETRIEB' ist bereits vorhanden."));
    EXPECT_EQ(m[1], QStringLiteral("Der Betrieb in 'FQ100002.MDB' hat keinen gültigen Namen und wird nicht übernommen."));
    EXPECT_EQ(m[2], QStringLiteral("Der Betrieb in 'FQ100003.MDB' hat keinen gültigen Namen und wird nicht übernommen."));
    EXPECT_EQ(os::readWholeFile(eigener), vorher);
    EXPECT_EQ(fqDat(), QStringLiteral("(keine)"));
}

// A farm file from elsewhere under the name a farm would be taken over to is neither written nor opened: the farm
// is refused as one that exists, and the file and the data folder stay as they were.
TEST_F(UeberFQTest, AFarmFileFromElsewhereUnderTheTargetsNameStaysAsItWas)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Fremd")));
    const QString fremd = QDir(DatenPfad).filePath(QStringLiteral("Fremd.0801"));
    for (const FremdeDatei& fall : FremdeDateien()) {
        SCOPED_TRACE(fall.name);
        // QFile::copy does not overwrite an existing file, so the file of the pass before must go
        // first.
        QFile::remove(fremd);
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), fremd));
        // QFile::copy hands on the permissions of its source. The copy is made writable so that
        // the change that follows can be made even if the template is read-only.
        QFile(fremd).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        fall.aendern(fremd);
        // Both snapshots are taken after the change and before the run, so that they hold exactly
        // what the takeover finds.
        const QByteArray vorher = os::readWholeFile(fremd);
        const QStringList ordner = Ordnerinhalt(DatenPfad);
        // Without this, meldungen() would still begin with the message of the first pass, and
        // every later pass would check that one again.
        driver.clearBoxes();
        EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
        EXPECT_EQ(meldungen().value(0), QStringLiteral("Ein Betrieb mit dem Namen 'Fremd' ist bereits vorhanden."));
        EXPECT_EQ(os::readWholeFile(fremd), vorher);
        EXPECT_EQ(Ordnerinhalt(DatenPfad), ordner);
    }
}

// A farm deleted in the middle of a killed write left its journal alone under its name. A farm taken over under
// that name never meets it: it reads row for row as the same farm taken over before, whole, and no journal lies
// beside it.
TEST_F(UeberFQTest, AFarmTakenOverUnderTheNameOfAFarmDeletedInTheMiddleOfAWriteIsAsMade)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins")));
    const QString eins = QDir(DatenPfad).filePath(QStringLiteral("Eins.0801"));
    // The first run provides the reference: the same old farm taken over where no journal lies in
    // the way.
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    const QStringList wieGemacht = rowsOfEveryTable(eins);
    ASSERT_TRUE(killedInsideWrite(eins));
    // Only the farm file is removed. The journal of the interrupted write stays behind, and the
    // farm's name is free again for the second run.
    ASSERT_TRUE(QFile::remove(eins));
    driver.clearBoxes();
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().first().startsWith(QStringLiteral("Der Betrieb 'Eins' ist übernommen")))
        << meldungen().first().toStdString();
    // Looked for before the farm is read here and once more afterwards, so that a journal cleared
    // away by the reading itself cannot hide that the takeover left it.
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(eins)));
    EXPECT_EQ(rowsOfEveryTable(eins), wieGemacht);
    EXPECT_TRUE(Database::isIntact(eins));
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(eins)));
}

// The copy is written under a hidden name beside its target, which another program's takeover of the same farm
// uses too. One killed in the middle of its write while this run asked about the farm (after the run cleared what
// it found left) left its copy and journal there; the new copy never meets that journal, and the farm reads row
// for row as the same farm taken over before.
TEST_F(UeberFQTest, TheCopyOfATakeoverNeverMeetsTheJournalAKilledOneLeftUnderItsName)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins")));
    const QString eins = QDir(DatenPfad).filePath(QStringLiteral("Eins.0801"));
    const QString kopie = os::copyFileOf(eins);
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    const QStringList wieGemacht = rowsOfEveryTable(eins);
    // The bytes of a complete farm, from which the callback below builds the other program's copy.
    const QByteArray gemacht = os::readWholeFile(eins);
    // The target must be free again, or the second run would refuse the farm as already present.
    ASSERT_TRUE(QFile::remove(eins));
    // Runs while a box is on the screen, which places the other program's write between the
    // question and this run's own copy. The other boxes are passed over, and an existing copy is
    // not replaced.
    driver.whileBoxShown = [&](const TestDriver::ShownBox& box) {
        if (!box.prompt.endsWith(QStringLiteral("Übernehmen?")) || QFileInfo::exists(kopie))
            return;
        os::writeFileAtomically(kopie, gemacht);
        // ASSERT_TRUE returns from the lambda alone. A failure is recorded, but the takeover
        // around it runs on.
        ASSERT_TRUE(killedInsideWrite(kopie));
    };
    driver.clearBoxes();
    ASSERT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK})) << meldungen().join(u'\n').toStdString();
    EXPECT_EQ(rowsOfEveryTable(eins), wieGemacht);
    EXPECT_TRUE(Database::isIntact(eins));
    // The journal may lie beside the copy's name or beside the target's, so both are checked.
    for (const QString& datei : {eins, kopie})
        EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(datei))) << datei.toStdString();
}

TEST_F(UeberFQTest, ADamagedFileStopsTheRunWithoutLeavingAFile)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Eins")));
    QFile kaputt(QDir(altOrdner).filePath(QStringLiteral("FQ100002.MDB")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    // 8192 equal bytes: a file of plausible size that is no readable database.
    kaputt.write(QByteArray(8192, '\x5A'));
    kaputt.close();
    altSchreiben(QStringLiteral("FQ100003.MDB"), Altbetrieb(QStringLiteral("Drei")));
    // Yes and OK belong to the first farm, the last OK to the error. The damaged file raises no
    // question, and the click returns without ending the program, hence false.
    EXPECT_FALSE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Die Datenbank 'FQ100002.MDB' kann nicht geöffnet werden.\n\n")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    // The farm finished before the damaged file stays, and the one after it is never reached.
    EXPECT_TRUE(datenordner().contains(QStringLiteral("Eins.0801")));
    EXPECT_FALSE(datenordner().contains(QStringLiteral("Drei.0801")));
    for (const QString& d : datenordner())
        EXPECT_FALSE(d.endsWith(QStringLiteral(".tmp"))) << d.toStdString();
    // The form is taken straight from the driver, because fenster() would show it anew and the
    // buttons are wanted as the stopped run left them.
    UeberFQ& f = driver.form<UeberFQ>();
    EXPECT_FALSE(f.cmdOK.enabled());
    EXPECT_TRUE(f.cmdAbbrechen.enabled());
    // "Eins" was taken over, yet it is not remembered, since the run did not reach its end.
    EXPECT_EQ(fqDat(), QStringLiteral("(keine)"));
}

TEST_F(UeberFQTest, AnOldTableThatCannotBeOpenedIsReportedAndPassedOver)
{
    QList<JetTabelle> alt = Altbetrieb(QStringLiteral("Ohne Wetter"));
    // The old file is written without this table, so opening it must fail while the rest of the
    // farm is readable.
    alt.removeIf([](const JetTabelle& t) { return t.name == QStringLiteral("Wetter"); });
    altSchreiben(QStringLiteral("FQ100001.MDB"), alt);
    // One OK more than for a plain farm: the message about the table comes before the result and
    // the closing message.
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK, msg::OK}));
    EXPECT_TRUE(meldungen().value(0).startsWith(
        QStringLiteral("Beim Laden der Tabelle 'Wetter' ist folgender Fehler aufgetreten:")))
        << meldungen().value(0).toStdString();
    EXPECT_TRUE(datenordner().contains(QStringLiteral("Ohne Wetter.0801")));
}

TEST_F(UeberFQTest, ARowThatCannotBeSavedDropsItsFarmAndKeepsTheEarlierOne)
{
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Gut")));
    QList<JetTabelle> alt = Altbetrieb(QStringLiteral("Schlecht"));
    // A reference into `alt`, so the changes below reach the list that is written to the file.
    JetTabelle& m = Tabelle(alt, QStringLiteral("Maßnahmen"));
    // A text longer than the new field holds.
    const int text = [&] {
        for (int i = 0; i < m.spalten.size(); ++i)
            if (m.spalten[i].typ == FieldType::Text)
                return i;
        // Without a text field the index is -1, and the check below stops the test before it is
        // used.
        return -1;
    }();
    ASSERT_GE(text, 0);
    // The old field is widened to 255 so that the old file itself can hold the long text and the
    // failure comes from saving into the new farm.
    m.spalten[text].groesse = 255;
    // A row that can be saved goes first, so the message has to name record 2 and not simply the
    // first one.
    Anfuegen(m, {{QStringLiteral("Lnummer"), Variant(1)}});
    Anfuegen(m, {{QStringLiteral("Lnummer"), Variant(2)}, {m.spalten[text].name, Variant(QString(255, u'x'))}});
    altSchreiben(QStringLiteral("FQ100002.MDB"), alt);
    // The second OK answers the error. No closing message follows, because the program stays open.
    EXPECT_FALSE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK}));
    const QString meldung = driver.lastBox().prompt;
    EXPECT_TRUE(meldung.contains(QStringLiteral(" bei der Datenübernahme.\n\n"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.endsWith(QStringLiteral("Tabelle 'Maßnahmen', Datensatz 2."))) << meldung.toStdString();
    EXPECT_TRUE(datenordner().contains(QStringLiteral("Gut.0801")));
    EXPECT_FALSE(datenordner().contains(QStringLiteral("Schlecht.0801")));
    for (const QString& d : datenordner())
        EXPECT_FALSE(d.endsWith(QStringLiteral(".tmp"))) << d.toStdString();
}

// The farm record's programme fields and the farm's working year come over as the old farm holds them.
TEST_F(UeberFQTest, AnOldFarmsProgrammeFieldsAndWorkingYearComeOver)
{
    QList<JetTabelle> alt = Altbetrieb(QStringLiteral("Programmbetrieb"));
    // The values include 0 and -1, so that a field left empty or stripped of its sign would be
    // noticed.
    const QList<QPair<QString, int>> werte{{QStringLiteral("ÖPULGrundförderung"), 250},
                                           {QStringLiteral("ÖPULBio"), 120},
                                           {QStringLiteral("ÖPULReduktionGetreide"), 1},
                                           {QStringLiteral("ÖPULReduktionmais"), 0},
                                           {QStringLiteral("ÖPULReduktionölsaaten"), 1},
                                           {QStringLiteral("ÖPULReduktionG"), -1},
                                           {QStringLiteral("ÖPULReduktionKartoffeln"), 1},
                                           {QStringLiteral("ÖPULGewässerschutz"), 1}};
    for (const auto& [feld, wert] : werte)
        Setzen(Tabelle(alt, QStringLiteral("Allgemein")), feld, Variant::integer(std::int16_t(wert)));
    Setzen(Tabelle(alt, QStringLiteral("Einstellungenspeziell")), QStringLiteral("EinstellungJahr"),
           Variant::integer(std::int16_t(2009)));
    altSchreiben(QStringLiteral("FQ100001.MDB"), alt);
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    const QString datei = QStringLiteral("Programmbetrieb.0801");
    ASSERT_TRUE(datenordner().contains(datei));
    // Gives -99, which is none of the values above, when the table has no row, several rows or a
    // Null, so a missing value never passes for 0. The field also serves as the sort key, which
    // spares the table a Lnummer.
    const auto einWert = [&](const QString& tabelle, const QString& feld) {
        const QList<Variant> w = spalte(datei, tabelle, feld, feld);
        return w.size() == 1 && !w[0].isNull() ? w[0].toDouble() : -99.0;
    };
    for (const auto& [feld, wert] : werte)
        EXPECT_EQ(einWert(QStringLiteral("Allgemein"), feld), wert) << feld.toStdString();
    EXPECT_EQ(einWert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungJahr")), 2009);
    // Box 0 is the question and box 1 the result.
    EXPECT_FALSE(driver.boxes()[1].prompt.contains(QStringLiteral("Felder der alten Version"))) << driver.boxes()[1].prompt.toStdString();
}

// The file takes the cleaned name trimmed, so that "FQ.DAT" names the very file; an existing farm is found by that
// name trimmed and letter case aside.
TEST_F(UeberFQTest, TheFileNameIsTheCleanedNameTrimmedAndAnExistingFarmIsFoundByIt)
{
    // An empty file is enough, since a farm counts as existing by its file name alone.
    QFile(QDir(DatenPfad).filePath(QStringLiteral("Gut ÖdBerg  Co.0801"))).open(QIODevice::WriteOnly);
    // Without hyphen and ampersand and trimmed, this is "gut ödberg  co". It equals the existing
    // name only if letter case is ignored for Ö as well.
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral(" gut öd-berg & co ")));
    // Quote, semicolons and hyphens fall away and the outer blanks are trimmed, which leaves "DROP
    // TABLE Anbau" as an ordinary farm name.
    altSchreiben(QStringLiteral("FQ100002.MDB"), Altbetrieb(QStringLiteral("'; DROP TABLE Anbau; --")));
    const QStringList vorher = datenordner();
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));
    EXPECT_EQ(meldungen().value(0), QStringLiteral("Ein Betrieb mit dem Namen 'gut ödberg  co' ist bereits vorhanden."));
    // Taking away the names known before leaves just what the run added, so a stray file would
    // fail the comparison too.
    QStringList neue = datenordner();
    for (const QString& d : vorher)
        neue.removeOne(d);
    EXPECT_EQ(neue, QStringList{QStringLiteral("DROP TABLE Anbau.0801")});
    // The farm remembered is the file as the next start reads it.
    QFile fq(QDir(ProgrammPfad).filePath(QStringLiteral("FQ.DAT")));
    // Read as raw bytes, because fqDat() trims and would hide both the line end and a blank beside
    // the name.
    ASSERT_TRUE(fq.open(QIODevice::ReadOnly));
    EXPECT_EQ(fq.readAll(), QByteArray("DROP TABLE Anbau.0801\r\n"));
}

// A name too long for the files the takeover writes is refused with its reason before anything is written, and the
// run goes on with the next farm.
TEST_F(UeberFQTest, ANameTooLongForAFileNameIsRefusedAndLeavesNothingBehind)
{
    // With ".0801" the first name has 260 characters. The second has 120 letters but 240 bytes in
    // UTF-8, 245 with the extension: under the 255 bytes many file systems allow, yet refused, as
    // the files written beside the target have longer names.
    const QString lang[] = {QString(255, u'x'), QString(120, u'Ö')};
    int n = 0;
    for (const QString& name : lang) {
        QList<JetTabelle> alt = Altbetrieb(name);
        // The old field is widened so that the Jet file can hold the long names uncut.
        for (JetSpalte& spalte : Tabelle(alt, QStringLiteral("Allgemein")).spalten)
            if (spalte.name == QStringLiteral("Betriebname"))
                spalte.groesse = 255;
        altSchreiben(QStringLiteral("FQ10000%1.MDB").arg(++n), alt);
    }
    altSchreiben(QStringLiteral("FQ100009.MDB"), Altbetrieb(QStringLiteral("Kurz")));
    QStringList erwartet = datenordner();
    erwartet << QStringLiteral("Kurz.0801");
    // datenordner() returns its names sorted, so the expected list has to be sorted after the
    // addition.
    erwartet.sort();
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::Yes, msg::OK, msg::Yes, msg::OK, msg::OK}));
    for (int i = 1; i <= 2; ++i)
        EXPECT_EQ(meldungen().value(i - 1),
                  QStringLiteral("Der Name des Betriebs in 'FQ10000%1.MDB' ist für einen Dateinamen zu lang; der Betrieb "
                                 "wird nicht übernommen. Kürzen Sie bitte den Namen in der alten Programmversion.")
                      .arg(i));
    EXPECT_EQ(datenordner(), erwartet);
    EXPECT_EQ(fqDat(), QStringLiteral("Kurz.0801"));
}

// What a takeover killed part-way left in the data folder (its copy, the unfinished empty farm and their journals)
// goes at the next takeover, whether or not it takes a farm over.
TEST_F(UeberFQTest, TheLeftoversOfAKilledTakeoverGoAtTheNextOne)
{
    const QStringList vorher = datenordner();
    // No old farm is called "Alt", so the clearing cannot depend on a farm of that name being
    // taken over again.
    const QString kopie = os::copyFileOf(QDir(DatenPfad).filePath(QStringLiteral("Alt.0801")));
    // The unfinished file is named after the copy and not after the farm, so the helper names are
    // nested.
    const QString leer = os::unfinishedFileOf(kopie);
    for (const QString& rest : {kopie, os::journalFileOf(kopie), leer, os::journalFileOf(leer)}) {
        QFile f(rest);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The old folder holds no farm, so the one box is the closing message, and the leftovers must
    // go even so.
    EXPECT_TRUE(uebernehmen({msg::OK}));
    EXPECT_EQ(datenordner(), vorher);
}

} // namespace
} // namespace fq::test

/*
 * Checks how the data folder and the current farm are found, how the farm list is filled and how a
 * damaged farm file is refused. The tests write small files into the program or data folder, set
 * globals such as DatenPfad, BetriebDatei and Sprache, and call a loading function. They then read
 * back the globals, the one-line files, the farm window and the recorded message boxes. PFAD.DAT
 * holds the data folder and FQ.DAT the remembered farm, so a fallback has to show in the files as
 * well as in the globals. Globals carry over from one call to the next inside a test, so the order
 * of the steps matters.
 */
#include "DatenTestSupport.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Plattformtexte.h"
#include "ui/Texte.h"

#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

class DatenpfadTest : public DatenTest {
protected:
    void datei(const QString& ordner, const QString& name, const QByteArray& inhalt = "x")
    {
        QFile f(os::joinPath(ordner, name));
        // A failed ASSERT returns from this helper alone: the test is marked as failed but runs
        // on. WriteOnly empties a file that already exists, so a second call for the same name
        // replaces its content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A line that cannot be had becomes the marker "<fehlt>", so a comparison fails with readable
    // text.
    QString zeile(const QString& name) { return os::readLineFile(folders.programFile(name)).value_or("<fehlt>"); }

    Betriebsfenster& fenster() { return app().form<Betriebsfenster>(); }
    // As the farm window does: with the window loaded.
    void fuellen()
    {
        fenster();
        BetriebslisteFuellen(app());
    }
    // Gives the list as "name=number" in display order. Meier.0801 reads "Meier=801", because the
    // extension is kept as a number in the item data and loses its leading zero.
    QStringList eintraege()
    {
        QStringList liste;
        for (int i = 0; i < fenster().lstbetriebe.listCount(); ++i)
            liste << fenster().lstbetriebe.list(i) + "=" + QString::number(fenster().lstbetriebe.itemData(i));
        return liste;
    }
};

TEST_F(DatenpfadTest, TheDataFolderComesFromPfadDatWhichGetsTheProgramFolderWhenMissingOrEmpty)
{
    // The marker value proves that the loader sets DatenPfad even when there is no file to read.
    DatenPfad = "vorher";
    DatenpfadLaden(app());
    EXPECT_EQ(DatenPfad, ProgrammPfad);
    EXPECT_EQ(zeile("PFAD.DAT"), ProgrammPfad);

    // The first call has just created PFAD.DAT; this empties it, so the second call meets a file
    // without a line.
    datei(ProgrammPfad, "PFAD.DAT", "");
    DatenPfad = "vorher";
    DatenpfadLaden(app());
    EXPECT_EQ(DatenPfad, ProgrammPfad);
    // Falling back to the program folder for want of an entry is silent in both cases.
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenpfadTest, TheStoredFolderKeepsItsCaseAndCommasAndLosesOneTrailingSeparator)
{
    // The line end, enclosing quotes and one closing separator go; a comma does not cut the line
    // short. The root "/" stays, since stripping it would leave no path at all.
    const QList<std::pair<QByteArray, QString>> faelle = {
        {"/home/bauer/hof/\r\n", "/home/bauer/hof"},
        {"/home/Bauer/Hof, alt\r\n", "/home/Bauer/Hof, alt"},
        {"\"/daten\"\r\n", "/daten"},
        {"/\r\n", "/"},
    };
    for (const auto& [inhalt, erwartet] : faelle) {
        // The name is in lower case here and in upper case elsewhere, so the loader has to find
        // the file whatever its letter case.
        datei(ProgrammPfad, "pfad.dat", inhalt);
        DatenpfadLaden(app());
        EXPECT_EQ(DatenPfad, erwartet);
    }
}

TEST_F(DatenpfadTest, WithoutFqDatTheSampleFarmIsCurrentAndNothingIsWritten)
{
    // Starts at 1 so that the expected 0 can only come from the loader.
    BetriebVorhanden = 1;
    LetztenBetriebLaden(app());
    EXPECT_EQ(BetriebDatei, "Demobetrieb.0801");
    EXPECT_EQ(BetriebVorhanden, 0);
    EXPECT_FALSE(DateiVorhanden(ProgrammPfad, "FQ.DAT"));
    EXPECT_FALSE(DateiVorhanden(ProgrammPfad, "PFAD.DAT"));
}

TEST_F(DatenpfadTest, TheRememberedFarmIsTakenWhenItIsInTheDataFolder)
{
    datei(DatenPfad, "Huber.0801");
    BetriebDatei = "Huber.0801";
    LetztenBetriebMerken();
    // Cleared so that the name can only come back from what LetztenBetriebMerken stored.
    BetriebDatei.clear();
    LetztenBetriebLaden(app());
    EXPECT_EQ(BetriebDatei, "Huber.0801");
    EXPECT_EQ(BetriebVorhanden, 1);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenpfadTest, AMissingRememberedFarmFallsBackToTheMasterDataSet)
{
    // Kept because the fallback changes DatenPfad, while the message still names the folder in
    // which the farm was looked for.
    const QString daten = DatenPfad;
    datei(ProgrammPfad, "FQ.DAT", "Weg.0801\r\n");
    LetztenBetriebLaden(app());
    // ASSERT stops the test here, since lastBox() below needs a recorded box.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Der zuletzt verwendete Betrieb '" + daten
                                           + "/Weg.0801' ist nicht vorhanden.\n\nDas Programm lädt den ersten "
                                             "Stammdatenbetrieb im Programmordner!");
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_EQ(DatenPfad, ProgrammPfad);
    EXPECT_EQ(BetriebDatei, "Stammdaten allgemein.0800");
    // Both files are rewritten together: the remembered set belongs to the program folder, and a
    // PFAD.DAT still naming the old folder would not match it.
    EXPECT_EQ(zeile("PFAD.DAT"), ProgrammPfad);
    EXPECT_EQ(zeile("FQ.DAT"), "Stammdaten allgemein.0800");
}

TEST_F(DatenpfadTest, AskedForAfterALockOutTheMasterDataSetOpensOnce)
{
    // The data folder holds the protected farm; the set lives in the program folder.
    const QString daten = DatenPfad;
    datei(DatenPfad, "Huber.0801");
    datei(ProgrammPfad, "FQ.DAT", "Huber.0801\r\n");
    // RE.DAT takes precedence over FQ.DAT, although the farm named there exists. Its line ends in
    // .0000, yet the set that becomes current is the one with .0800.
    datei(ProgrammPfad, "RE.DAT", "Stammdaten allgemein.0000\r\n");
    LetztenBetriebLaden(app());
    EXPECT_EQ(BetriebDatei, "Stammdaten allgemein.0800");
    EXPECT_EQ(BetriebVorhanden, 1);
    EXPECT_EQ(DatenPfad, ProgrammPfad);
    EXPECT_EQ(zeile("PFAD.DAT"), ProgrammPfad);
    EXPECT_EQ(zeile("FQ.DAT"), "Stammdaten allgemein.0800");
    // Removing the request is what limits it to a single start.
    EXPECT_FALSE(DateiVorhanden(ProgrammPfad, "RE.DAT"));
    EXPECT_EQ(driver.boxCount(), 0);

    // Only once: the start after it opens what is remembered then.
    datei(ProgrammPfad, "FQ.DAT", "Huber.0801\r\n");
    // The first start moved DatenPfad to the program folder, where Huber.0801 was not written.
    // Without this line the second start would look for the farm in the wrong place.
    DatenPfad = daten;
    LetztenBetriebLaden(app());
    EXPECT_EQ(BetriebDatei, "Huber.0801");
}

TEST_F(DatenpfadTest, FilePresenceIgnoresCaseAndBlanksButNotWildcards)
{
    datei(DatenPfad, "Huber.0801");
    EXPECT_TRUE(DateiVorhanden(DatenPfad, " HUBER.0801 "));
    // Taken as a pattern, this and the next name would both match Huber.0801; they have to be
    // compared literally.
    EXPECT_FALSE(DateiVorhanden(DatenPfad, "*.0801"));
    EXPECT_FALSE(DateiVorhanden(DatenPfad, "Huber.080?"));
    // An empty name must not make the folder itself count as a present file.
    EXPECT_FALSE(DateiVorhanden(DatenPfad, ""));
    // A folder that does not exist gives false, not an error.
    EXPECT_FALSE(DateiVorhanden(os::joinPath(DatenPfad, "fehlt"), "Huber.0801"));
}

TEST_F(DatenpfadTest, TheFarmListShowsFarmFilesInUpperCaseCodeOrder)
{
    // Seven of these fourteen names are listed at first. Alt.0799 and Alt.0900 lie outside the
    // accepted extensions, Kurz.080 has too few digits, Notiz.txt is no farm file, and
    // LeerDatenbank, Beispielbetrieb and Stammdaten allgemein are hidden sets.
    for (const char* name : {"Öhler.0801", "Zeller.0801", "huber.0801", "Meier.0801", "Meier.0800", "Alt.0900",
                             "Alt.0799", "Kurz.080", "a.0801", "ab.0801", "LeerDatenbank.0800",
                             "Beispielbetrieb.0801", "Stammdaten allgemein.0800", "Notiz.txt"})
        datei(DatenPfad, QString::fromUtf8(name));
    // A folder with a farm's name must not be listed.
    QDir(DatenPfad).mkdir("Ordner.0801");
    BetriebDatei = "Zeller.0801";

    fuellen();
    // Names are compared in upper case by character code: HUBER comes before MEIER despite its
    // small initial, and ÖHLER after ZELLER because Ö has a higher code than Z. Equal names are
    // ordered by extension, 800 before 801.
    EXPECT_EQ(eintraege(), QStringList({"a=801", "ab=801", "huber=801", "Meier=800", "Meier=801", "Zeller=801",
                                        "Öhler=801"}));
    // Counted from 0, Zeller is entry 5, as Meier takes two places.
    EXPECT_EQ(fenster().lstbetriebe.listIndex(), 5);
    // Filling the list selects the current farm with exactly one click, so whatever hangs on the
    // selection runs once.
    EXPECT_EQ(fenster().auswahlKlicks, 1);
    EXPECT_EQ(fenster().txtdatenpfad.text(), DatenPfad);
    EXPECT_TRUE(fenster().cmdbetriebloeschen.enabled());

    // The tick adds the two sets checked below, giving 7 + 2 = 9 entries; LeerDatenbank.0800
    // therefore stays hidden even now.
    fenster().chkstamm.setValue(1);
    fuellen();
    EXPECT_TRUE(eintraege().contains("Beispielbetrieb=801"));
    EXPECT_TRUE(eintraege().contains("Stammdaten allgemein=800"));
    EXPECT_EQ(eintraege().size(), 9);
}

TEST_F(DatenpfadTest, AHiddenSetIsListedWhenItIsTheCurrentFarm)
{
    datei(DatenPfad, "Huber.0801");
    datei(DatenPfad, "Demobetrieb.0801");
    // Stays hidden, so the word is recognised inside a longer name and in any letter case.
    datei(DatenPfad, "Mein BEISPIEL.0801");
    BetriebDatei = "DEMOBETRIEB.0801";
    fuellen();
    // The entry shows the spelling of the file, not that of BetriebDatei.
    EXPECT_EQ(eintraege(), QStringList({"Demobetrieb=801", "Huber=801"}));
    EXPECT_EQ(fenster().lstbetriebe.listIndex(), 0);
}

TEST_F(DatenpfadTest, OfOneNameTheCurrentFarmsExtensionIsSelectedAndASecondSpellingIsNotListed)
{
    datei(DatenPfad, "Meier.0801");
    // A second file only where the file system tells letter case apart; elsewhere it overwrites
    // the first. The list has two entries either way, one for 801 and one for 802.
    datei(DatenPfad, "MEIER.0801");
    datei(DatenPfad, "Meier.0802");
    BetriebDatei = "meier.0802";
    fuellen();
    ASSERT_EQ(fenster().lstbetriebe.listCount(), 2);
    // Both entries bear the same name, so the number in the item data has to decide which one is
    // selected.
    EXPECT_EQ(fenster().lstbetriebe.itemData(fenster().lstbetriebe.listIndex()), 802);
}

TEST_F(DatenpfadTest, WithoutTheCurrentFarmTheFirstEntryIsSelectedAndAnEmptyFolderSelectsNone)
{
    datei(DatenPfad, "Huber.0801");
    datei(DatenPfad, "Anger.0801");
    BetriebDatei = "Weg.0801";
    fuellen();
    EXPECT_EQ(fenster().lstbetriebe.listIndex(), 0);

    // The same window is filled again, so entries left from the first filling would show up in the
    // count below.
    QFile::remove(os::joinPath(DatenPfad, "Huber.0801"));
    QFile::remove(os::joinPath(DatenPfad, "Anger.0801"));
    fuellen();
    EXPECT_EQ(fenster().lstbetriebe.listCount(), 0);
    EXPECT_EQ(fenster().lstbetriebe.listIndex(), -1);
    EXPECT_FALSE(fenster().cmdbetriebloeschen.enabled());
}

TEST_F(DatenpfadTest, AnUnreachableDataFolderFallsBackToTheProgramFolder)
{
    datei(ProgrammPfad, "Stammdaten allgemein.0800");
    datei(ProgrammPfad, "Huber.0801");
    // This folder is never created, which makes it unreachable.
    const QString weg = os::joinPath(DatenPfad, "weg");
    DatenPfad = weg;
    fuellen();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Der Datenbankpfad " + weg + " ist nicht verfügbar!\n\nAls "
                                                   "Datenpfad wird der Standardordner: " + ProgrammPfad
                                                   + " verwendet.\n\n"));
    EXPECT_EQ(DatenPfad, ProgrammPfad);
    EXPECT_EQ(zeile("PFAD.DAT"), ProgrammPfad);
    EXPECT_EQ(fenster().txtdatenpfad.text(), ProgrammPfad);
    // The list is read after the fallback, from the program folder; the master-data set there
    // stays hidden as usual.
    EXPECT_EQ(eintraege(), QStringList({"Huber=801"}));
}

TEST_F(DatenpfadTest, OpeningTheFarmDatabaseRunsTheUpgrade)
{
    // Builds a farm file whose System table has the version columns but no row, and which has no
    // table 'Allgemein'.
    betrieb({{QStringLiteral("System"),
              {kurz("Version"), kurz("datenbankversion3"), kurz("programmversion1"), kurz("programmversion2"),
               kurz("programmversion3")},
              {}}});
    DatenbankVersion = 5;
    // A version record without its row is no farm: refused as damaged, and the master-data set remembered.
    EXPECT_THROW(BetriebsdatenbankOeffnen(app()), ProgrammBeendet);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        "Die Datenbank Hof.0801 ist beschädigt und kann nicht verwendet werden.\n\nDie Datei ist keine "
        "Betriebsdatenbank: die Tabelle 'Allgemein' fehlt."))
        << driver.lastBox().prompt.toStdString();
    // The refused farm is no longer the remembered one, so the next start does not run into the
    // same file again.
    EXPECT_EQ(zeile("FQ.DAT"), "Stammdaten allgemein.0800");
}

TEST_F(DatenpfadTest, ADamagedFarmDatabaseEndsTheProgramWithTheMasterDataSetRemembered)
{
    // Filled with bytes that are no database. Unlike the empty file in the next test, this one
    // gets a message without a reason, which the exact comparison below holds fast.
    datei(DatenPfad, BetriebDatei, QByteArray(4096, 'x'));
    // Ending the program arrives here as the exception ProgrammBeendet, and beendet counts it.
    EXPECT_THROW(BetriebsdatenbankOeffnen(app()), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Die Datenbank Hof.0801 ist beschädigt und kann nicht verwendet werden.");
    EXPECT_EQ(zeile("FQ.DAT"), "Stammdaten allgemein.0800");
}

// The refusal of a file that is no farm carries its reason, which the message of the damaged farm repeats: in
// each language the reason is found again in the refusal's words of that language.
TEST_F(DatenpfadTest, ADamagedFarmNamesItsReasonInTheChosenLanguage)
{
    struct Fall {
        std::int16_t sprache;
        QString meldung;
    };
    const QList<Fall> faelle = {
        {1, "Die Datenbank Hof.0801 ist beschädigt und kann nicht verwendet werden.\n\nDie Datei ist leer."},
        {2, "The database Hof.0801 is damaged and cannot be used.\n\nThe file is empty."},
        {3, "La base de données Hof.0801 est endommagée et ne peut pas être utilisée.\n\nLe fichier est vide."},
        {5, "A(z) Hof.0801 adatbázis sérült, és nem használható.\n\nA fájl üres."},
    };
    datei(DatenPfad, BetriebDatei, QByteArray());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sprache);
        // Has to be set before the check, because the refusal is worded when it is thrown.
        Sprache = f.sprache;
        try {
            BetriebsdateiPruefen(Betriebspfad());
            // ADD_FAILURE lets the loop go on to the remaining languages, where FAIL would leave
            // the test.
            ADD_FAILURE() << "an empty file is no farm";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DbNotADatabase);
            EXPECT_THROW(BeiBeschaedigterDatenbankBeenden(app(), e), ProgrammBeendet);
        }
        EXPECT_EQ(driver.lastBox().prompt, f.meldung);
    }
}

// The reason travels with the refusal as a value: a translation that puts it before the file's name (or words
// that the reason repeats) changes nothing of what the message of the damaged farm says.
TEST_F(DatenpfadTest, TheReasonOfARefusalDoesNotDependOnTheOrderOfTheSentencesPlaceholders)
{
    {
        // The inner block closes the recordset and the database before the text source is asked to
        // read the table again.
        Database texte = Database::open(folders.programFile(QStringLiteral("texte.mdb")));
        auto zeile = texte.openRecordset(QStringLiteral("Select * from Texte where formular = ? and element = ? and "
                                                        "eigenschaft = ?"),
                                         {Variant(QStringLiteral("Betriebsdatei")), Variant(QStringLiteral("Pruefung")),
                                          Variant(QStringLiteral("keinbetrieb"))});
        ASSERT_FALSE(zeile->IsEOF());
        zeile->Edit();
        // %1 stands for the file and %2 for the reason, which here comes first.
        zeile->Fields(QStringLiteral("englisch")).setValue(Variant(QStringLiteral("%2 So the file %1 is no farm.")));
        zeile->Update();
    }
    // Lets go of the text source so that the changed sentence is read from the table.
    TextquelleFreigeben();
    Sprache = 2;
    datei(DatenPfad, BetriebDatei, QByteArray());
    try {
        BetriebsdateiPruefen(Betriebspfad());
        ADD_FAILURE() << "an empty file is no farm";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.description(), "The file is empty. So the file " + Betriebspfad() + " is no farm.");
        // The reason comes back alone, although the description above has it in front of other
        // words.
        EXPECT_EQ(BetriebsmangelAus(e), "The file is empty.");
        EXPECT_THROW(BeiBeschaedigterDatenbankBeenden(app(), e), ProgrammBeendet);
    }
    EXPECT_EQ(driver.lastBox().prompt, "The database Hof.0801 is damaged and cannot be used.\n\nThe file is empty.");
    // Another error of the same number carries no reason, whatever its words.
    EXPECT_EQ(BetriebsmangelAus(RuntimeError(err::DbNotADatabase, "The file x is no farm. The file is empty.")), "");
    // Sprache is a global, so German is put back for whatever runs next.
    Sprache = 1;
}

// After a failed write a sound data folder is only named, in every language; what lies there is told only of a
// place that is no sound folder.
TEST_F(DatenpfadTest, ASoundFolderIsOnlyNamedInEveryLanguage)
{
    PlattformtexteEinrichten();
    const QString fehlt = os::joinPath(DatenPfad, QStringLiteral("fehlt"));
    for (const std::int16_t sprache : {1, 2, 5}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        // The exact comparison proves that nothing follows the path, and that the label appears as
        // the caller gave it.
        EXPECT_EQ(OrtAngabe(QStringLiteral("Datenordner"), DatenPfad), QStringLiteral("\n\nDatenordner: ") + DatenPfad);
        EXPECT_TRUE(OrtAngabe(QStringLiteral("Datenordner"), fehlt).contains(fehlt));
        // A place that does not exist gets a sentence of its own instead of the label and path.
        EXPECT_FALSE(OrtAngabe(QStringLiteral("Datenordner"), fehlt).contains(QStringLiteral("Datenordner:")));
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test

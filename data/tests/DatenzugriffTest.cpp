/*
 * Checks opening, saving, deleting and releasing tables through data sources, and the message
 * boxes shown when one of these fails. DatenOeffnen points a source at a query and starts the
 * wanted edit mode; DatenSpeichern and DatenLoeschen then work through that source. Opening errors
 * are thrown to the caller, who can hand them to FehlerMelden, while saving and deleting show the
 * box themselves and return false. DatenbankFreigeben finally lets go of the sources, connections
 * and windows that keep the farm file in use. The tests compare return values, edit modes, row
 * counts, the mouse pointer and the recorded boxes.
 */
#include "DatenTestSupport.h"

#include "platform/runtime/ErrorTable.h"
#include "ui/Globals.h"

#include <QDir>

namespace fq::test {
namespace {

class DatenzugriffTest : public DatenTest {
protected:
    // Creates the three crops before any test body runs. Their numbers 10, 20 and 30 tell at once
    // whether a source stands on the first, middle or last row of the sorted query.
    DatenzugriffTest()
    {
        betrieb({{QStringLiteral("Kulturen"),
                  {lang("lnummer"), lang("nummer"), text("bezeichnung")},
                  {{1, 10, "Weizen"}, {2, 20, "Gerste"}, {3, 30, "Mais"}}}});
    }

    DataSource quelle{QStringLiteral("datTest")};
    const QString alle = QStringLiteral("Select * from Kulturen order by nummer");
    // No crop has the number 99, so this query opens without rows.
    const QString keine = QStringLiteral("Select * from Kulturen where nummer = 99");

    // Needs an open recordset standing on a row, so call it only after a successful opening.
    Variant nummer() { return quelle.recordset().Fields(QStringLiteral("nummer")).Value(); }
};

TEST_F(DatenzugriffTest, ModeWordsIgnoreLetterCaseAndTellWhetherRowsWereFound)
{
    struct Fall {
        QString sql;
        QString modus;
        bool ergebnis;
        int editMode;
    };
    // Load and edit return whether rows were found, while add returns true even without rows. An
    // unknown word such as "lesen" returns false although the query has rows, and starts no edit.
    const QList<Fall> faelle = {
        {alle, "load", true, dbEditNone},  {alle, "Load", true, dbEditNone},  {alle, "LOAD", true, dbEditNone},
        {alle, "edit", true, dbEditInProgress}, {alle, "add", true, dbEditAdd}, {alle, "lesen", false, dbEditNone},
        {keine, "load", false, dbEditNone}, {keine, "edit", false, dbEditNone}, {keine, "ADD", true, dbEditAdd},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.sql + " / " + f.modus).toStdString());
        // The same source is opened again while the case before may have left an edit or a new row
        // pending; the opening drops it without saving.
        EXPECT_EQ(DatenOeffnen("Kulturen", quelle, f.sql, f.modus), f.ergebnis);
        EXPECT_EQ(quelle.recordset().EditMode(), f.editMode);
    }
}

TEST_F(DatenzugriffTest, RowFlagsChooseTheRowThatIsEditedAndCountOnlyAsMinusOne)
{
    // The two numbers are the flags for the first and the last row. With 0 and -1 the source moves
    // to 30; with both at -1 the first row wins and 10 is edited.
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "edit", 0, -1));
    EXPECT_TRUE(nummer().sameAs(Variant(30)));
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "edit", -1, -1));
    EXPECT_TRUE(nummer().sameAs(Variant(10)));
    // A flag of 1 is no "true": the source stays where the query put it.
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "edit", 0, 1));
    EXPECT_TRUE(nummer().sameAs(Variant(10)));
}

TEST_F(DatenzugriffTest, TheOptionsCallOpensAsTheClassicCallWithTheSameFlags)
{
    // Says the same as the words "edit", 0, -1 and has to end on the same row.
    OeffnenOptionen letzte;
    letzte.modus = Oeffnen::Bearbeiten;
    letzte.ersteZeile = false;
    letzte.letzteZeile = true;
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, letzte));
    EXPECT_TRUE(nummer().sameAs(Variant(30)));
    EXPECT_EQ(quelle.recordset().EditMode(), dbEditInProgress);

    // With no mode set the options merely load, which the edit mode below confirms; werte fills
    // the question marks in order.
    OeffnenOptionen gebunden;
    gebunden.werte = {Variant(20)};
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, "Select * from Kulturen where nummer = ?", gebunden));
    EXPECT_TRUE(nummer().sameAs(Variant(20)));
    EXPECT_EQ(quelle.recordset().EditMode(), dbEditNone);

    OeffnenOptionen neu;
    neu.modus = Oeffnen::Anfuegen;
    EXPECT_TRUE(DatenOeffnen("Kulturen", quelle, keine, neu));
    EXPECT_EQ(quelle.recordset().EditMode(), dbEditAdd);
    // Default options on a query without rows give false, just as "load" does.
    EXPECT_FALSE(DatenOeffnen("Kulturen", quelle, keine, OeffnenOptionen{}));
}

TEST_F(DatenzugriffTest, AnUnknownModeStillMakesTheFlagMoves)
{
    // False does not mean that nothing was opened: the source has its rows and stands on the last
    // one.
    EXPECT_FALSE(DatenOeffnen("Kulturen", quelle, alle, "zeigen", 0, -1));
    EXPECT_TRUE(nummer().sameAs(Variant(30)));
}

TEST_F(DatenzugriffTest, AnEmptyQueryGivesFalseWithoutARecordset)
{
    // Adding normally gives true even without rows, but with no query there is no recordset to add
    // to.
    EXPECT_FALSE(DatenOeffnen("Kulturen", quelle, QString(), "add"));
    EXPECT_FALSE(quelle.hasRecordset());
    // False without a box: an empty query is nothing to do, not an error to report.
    EXPECT_FALSE(DatenLoeschen(app(), "Kulturen", quelle, QString()));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenzugriffTest, AFolderOnlyCountsTogetherWithAFile)
{
    QDir(folders.programDir()).mkdir("alt");
    const QString alt = folders.programFile("alt");
    Database anderer = Database::create(os::joinPath(alt, "Alt.mdb"));
    // The number 77 exists in this file alone, so the row that is read tells which database was
    // opened.
    tabelleAnlegen(anderer, {QStringLiteral("Kulturen"), {lang("nummer")}, {{77}}});

    // A folder without a file name, and below it a file name without a folder, are both ignored,
    // and the current farm answers with 10.
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "load", -1, 0, alt, QString()));
    EXPECT_TRUE(nummer().sameAs(Variant(10)));
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "load", -1, 0, QString(), "Alt.mdb"));
    EXPECT_TRUE(nummer().sameAs(Variant(10)));
    // Both given: that file, found whatever the letter case of its name.
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "load", -1, 0, alt, "ALT.MDB"));
    EXPECT_TRUE(nummer().sameAs(Variant(77)));
}

TEST_F(DatenzugriffTest, UserTextEntersOnlyAsAValue)
{
    // Pasted into the SQL text, these quotes would make the condition true for every row. Bound as
    // a value, it is one odd name that no crop has.
    const QString eingabe = QStringLiteral("x' or '1'='1");
    EXPECT_FALSE(DatenOeffnen("Kulturen", quelle, "Select * from Kulturen where bezeichnung = ?", "load", -1, 0,
                              QString(), QString(), {Variant(eingabe)}));
    // The stored name is "Mais", so the comparison in the query ignores letter case.
    EXPECT_TRUE(DatenOeffnen("Kulturen", quelle, "Select * from Kulturen where bezeichnung = ?", "load", -1, 0,
                             QString(), QString(), {Variant("mais")}));
}

TEST_F(DatenzugriffTest, OpeningFailuresPassToTheCaller)
{
    try {
        // The farm has no such table. The error reaches the caller and no box appears, so
        // reporting it is left to the caller.
        DatenOeffnen("Sorten", quelle, "Select * from Sorten", "load");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DbUnknownTableOrQuery);
    }
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenzugriffTest, SavingWritesTheRowOrReportsAndKeepsTheEditPending)
{
    Database db = betrieb();
    // Lets a nummer occur once only, which makes the second 10 below fail on saving.
    db.createIndex("Kulturen", {"nummer", {"nummer"}, false, true});

    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, keine, "add"));
    quelle.recordset().Fields("nummer").setValue(40);
    EXPECT_TRUE(DatenSpeichern(app(), "Kulturen", quelle));
    EXPECT_EQ(db.openRecordset("Select * from Kulturen")->RecordCount(), 4);

    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, keine, "add"));
    quelle.recordset().Fields("nummer").setValue(10);
    // Set so that the change back to the default pointer is visible; a box under an hourglass
    // would look like a program still at work.
    app().screen().setMousePointer(pointer::Hourglass);
    EXPECT_FALSE(DatenSpeichern(app(), "Kulturen", quelle));
    // The new row is still pending with its values, so the input can be corrected and saved again.
    EXPECT_EQ(quelle.recordset().EditMode(), dbEditAdd);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Beim Speichern in die Tabelle 'Kulturen' ist folgender Fehler "
                                                   "aufgetreten:\n\n"));
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

TEST_F(DatenzugriffTest, DeletingRemovesEveryRowOfTheQuery)
{
    // Removes 20 and 30 and leaves 10.
    EXPECT_TRUE(DatenLoeschen(app(), "Kulturen", quelle, "Select * from Kulturen where nummer >= ?", {Variant(20)}));
    EXPECT_EQ(betrieb().openRecordset("Select * from Kulturen")->RecordCount(), 1);
    // A query that finds nothing to delete counts as success.
    EXPECT_TRUE(DatenLoeschen(app(), "Kulturen", quelle, keine));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenzugriffTest, DeletingKnowsNoSixteenBitRowLimit)
{
    // 33000 rows are more than the 32767 a signed 16-bit counter can hold.
    Tabelle viele{QStringLiteral("Buchungen"), {lang("lnummer")}, {}};
    for (int i = 0; i < 33000; ++i)
        viele.zeilen << QList<Variant>{i};
    Database db = betrieb({viele});
    EXPECT_TRUE(DatenLoeschen(app(), "Buchungen", quelle, "Select * from Buchungen"));
    EXPECT_EQ(db.openRecordset("Select * from Buchungen")->RecordCount(), 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(DatenzugriffTest, DeletingIsAllOrNothing)
{
    // The middle crop is still used by a variety: its row cannot go, so none may.
    Database db = betrieb({{QStringLiteral("Sorten"), {lang("lnummer"), lang("kultur")}, {{1, 2}}}});
    db.createIndex("Sorten", {"PrimaryKey", {"lnummer"}, true, true});
    db.createIndex("Kulturen", {"PrimaryKey", {"lnummer"}, true, true});
    // Ties kultur in Sorten to lnummer in Kulturen. The one variety has kultur 2, so Gerste cannot
    // be deleted while it exists.
    db.createRelation({"KulturenSorten", "Kulturen", "Sorten", {{"lnummer", "kultur"}}});

    app().screen().setMousePointer(pointer::Hourglass);
    EXPECT_FALSE(DatenLoeschen(app(), "Kulturen", quelle, alle));
    // In the order of the query Weizen comes before the blocked Gerste, so a deletion without
    // rollback would leave two rows.
    EXPECT_EQ(db.openRecordset("Select * from Kulturen")->RecordCount(), 3);
    // The source has to show the restored rows too, not just the database.
    EXPECT_EQ(quelle.recordset().RecordCount(), 3);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        "Beim Löschen der Datensätze in der Tabelle 'Kulturen' ist folgender Fehler aufgetreten:\n\n"));
    EXPECT_TRUE(driver.lastBox().prompt.endsWith("."));
    EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
}

TEST_F(DatenzugriffTest, ErrorBoxWordsFollowTheModeAndTellWhetherABoxWasShown)
{
    const RuntimeError fehler(err::DbDuplicateKey, "Doppelter Schlüssel");
    struct Fall {
        Fehlermodus modus;
        QString anfang;
    };
    // The expected beginnings stop before the closing quote, which the comparison below adds.
    // Loeschen speaks of saving here, whereas DatenLoeschen reports with words of its own.
    const QList<Fall> faelle = {
        {Fehlermodus::Laden, "Beim Laden der Tabelle 'Anbau"},
        {Fehlermodus::Speichern, "Beim Speichern in die Tabelle 'Anbau"},
        {Fehlermodus::Loeschen, "Beim Speichern der Tabelle 'Anbau"},
        {Fehlermodus::Teilung, "Bei der 'Anbau"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anfang.toStdString());
        // Cleared so that the count of one box holds for each mode on its own.
        driver.clearBoxes();
        app().screen().setMousePointer(pointer::Hourglass);
        // False means that a box was shown; errors that are passed over return true.
        EXPECT_FALSE(FehlerMelden(app(), "Anbau", fehler, f.modus));
        EXPECT_EQ(app().screen().mousePointer(), pointer::Default);
        ASSERT_EQ(driver.boxCount(), 1);
        // The error text has no full stop of its own; the message adds it.
        EXPECT_EQ(driver.lastBox().prompt, f.anfang + "' ist folgender Fehler aufgetreten:\n\nDoppelter Schlüssel.");
    }
}

TEST_F(DatenzugriffTest, ADamagedFileIsReportedAsDamagedNeverAsAWrongPassword)
{
    const QString kaputt = os::joinPath(DatenPfad, QStringLiteral("Kaputt.0801"));
    // Plain text in place of a database, so the opening fails on the content and not on a missing
    // file.
    os::writeLineFile(kaputt, QStringLiteral("kein Datenbankinhalt, nur Text ueber viele Zeichen hinweg"));
    DataSource fremd(QStringLiteral("datFremd"));
    try {
        DatenOeffnen("Kulturen", fremd, alle, "load", -1, 0, DatenPfad, QStringLiteral("Kaputt.0801"));
        FAIL() << "a damaged file opened";
    } catch (const RuntimeError& fehler) {
        EXPECT_EQ(fehler.number(), err::DbNotADatabase);
        EXPECT_FALSE(FehlerMelden(app(), "Kulturen", fehler, Fehlermodus::Laden));
    }
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("beschädigt oder keine Datenbank")));
    EXPECT_FALSE(driver.lastBox().prompt.contains(QStringLiteral("Kennwort")));
}

TEST_F(DatenzugriffTest, NullAndPropertyErrorsArePassedOverLeavingTheHourglass)
{
    // These three errors give true without a box, and the pointer is left alone because the work
    // goes on.
    for (int nummer : {err::InvalidUseOfNull, err::InvalidPropertyValue, err::PropertyIsReadOnly}) {
        app().screen().setMousePointer(pointer::Hourglass);
        EXPECT_TRUE(FehlerMelden(app(), "Anbau", RuntimeError(nummer), Fehlermodus::Laden));
        EXPECT_EQ(app().screen().mousePointer(), pointer::Hourglass);
    }
    EXPECT_EQ(driver.boxCount(), 0);
}

// The three window classes differ in their names, by which findForm looks them up. Releasing the
// farm closes frmDaten and frmAus9 and leaves Anbauplan open.
struct FrmDaten : Form {
    explicit FrmDaten(Application& app) : Form(app, QStringLiteral("frmDaten")) {}
};
struct FrmAus9 : Form {
    explicit FrmAus9(Application& app) : Form(app, QStringLiteral("frmAus9")) {}
};
struct Anbauplan : Form {
    explicit Anbauplan(Application& app) : Form(app, QStringLiteral("Anbauplan")) {}
};

TEST_F(DatenzugriffTest, ReleasingAllLetsGoOfTheFarmFile)
{
    const QString pfad = os::joinPath(DatenPfad, BetriebDatei);
    Hauptfensterquellen& haupt = Hauptdaten();
    // Each of the four main sources gets its own hold on the farm file, and the connection stored
    // below adds another. One forgotten holder is enough to keep the file in use.
    for (DataSource* q : {&haupt.datallgemein, &haupt.datSystem, &haupt.datBenutzerkonto, &haupt.datTemp})
        ASSERT_TRUE(DatenOeffnen("Kulturen", *q, alle, "load"));
    LLVerbindungen()[1] = Database::open(pfad);
    app().form<FrmDaten>();
    app().form<FrmAus9>();
    app().form<Anbauplan>();

    DatenbankFreigeben(app());
    // The real proof: nothing in the program holds the file any longer.
    EXPECT_FALSE(Database::isHeld(pfad));
    EXPECT_EQ(haupt.datTemp.DatabaseName(), QString());
    EXPECT_EQ(app().findForm("frmDaten"), nullptr);
    EXPECT_EQ(app().findForm("frmAus9"), nullptr);
    EXPECT_NE(app().findForm("Anbauplan"), nullptr);
}

TEST_F(DatenzugriffTest, TheFarmWindowsSourcesAreReleasedWhileItIsOpen)
{
    const QString pfad = os::joinPath(DatenPfad, BetriebDatei);
    auto& fenster = app().form<Betriebsfenster>();
    // This source belongs to the window, which stays open, so it has to be released without
    // closing its owner.
    ASSERT_TRUE(DatenOeffnen("Kulturen", fenster.datEinSp, alle, "load"));
    DatenbankFreigeben(app());
    EXPECT_FALSE(Database::isHeld(pfad));
}

TEST_F(DatenzugriffTest, ReleasingOneTouchesNoOther)
{
    ASSERT_TRUE(DatenOeffnen("Kulturen", Hauptdaten().datTemp, alle, "load"));
    ASSERT_TRUE(DatenOeffnen("Kulturen", quelle, alle, "load"));
    app().form<FrmDaten>();
    // Given a source, the call releases that one alone: the other source on the same file keeps
    // its rows, and the window that a full release would close stays open.
    DatenbankFreigeben(app(), -1, &quelle);
    EXPECT_FALSE(quelle.hasRecordset());
    EXPECT_TRUE(Hauptdaten().datTemp.hasRecordset());
    EXPECT_NE(app().findForm("frmDaten"), nullptr);
}

} // namespace
} // namespace fq::test

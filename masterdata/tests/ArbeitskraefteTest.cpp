// The workers window: hourly cost, family or hired worker, the BALIS pair and the reference check.

#include "masterdata/frmArbeitskraefte.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// Adds workers straight to the table, works the window through the driver as a user would, and
// then compares the fields on screen with what reached the database. Rows and the catalogue are
// set up before `fenster()` opens the window, because the list and the BALIS choices are expected
// to be filled from them. A change is written when another row is chosen, a new one is begun or OK
// is clicked, so the tests take one of these steps before they read a stored value. Message boxes
// add up in the driver until they are cleared.
class ArbeitskraefteTest : public StammdatenTest {
protected:
    // `familie` is a Variant rather than a number so that a test can also store null. The result
    // serves as the worker's key wherever another table refers to it, as `Fahrer` does below.
    Variant kraft(int nummer, const QString& name, const Variant& familie = 1, double kosten = 12.5, int balis = 0)
    {
        return anfuegen(QStringLiteral("Arbeitskräfte"), {{QStringLiteral("Status"), 0},
                                                          {QStringLiteral("Aktiv"), 1},
                                                          {QStringLiteral("nummer"), nummer},
                                                          {QStringLiteral("Name"), name},
                                                          {QStringLiteral("Kosten"), kosten},
                                                          {QStringLiteral("FamilienAK"), familie},
                                                          {QStringLiteral("Balisnummer"), balis},
                                                          {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    frmArbeitskraefte& fenster() { return oeffnen<frmArbeitskraefte>(QStringLiteral("Arbeitskräfte")); }
    // Looks the row up by its visible number and reads the table, not the window, so an edit that
    // has not been saved yet does not show here.
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Arbeitskräfte where nummer = ?"), feld, {nummer});
    }
    // The text alone triggers no check. The field is checked when the focus or the row moves on,
    // so the caller has to take that step before counting boxes.
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
};

TEST_F(ArbeitskraefteTest, FamilyFlagShowsAndSavesAsTheOptionPair)
{
    struct Fall {
        Variant gespeichert;
        bool familie;
    };
    kraft(1, QStringLiteral("Anna"), 1);
    kraft(2, QStringLiteral("Bernd"), 2);
    kraft(3, QStringLiteral("Clara"), 0);
    kraft(4, QStringLiteral("Dora"), Variant::null());
    auto& f = fenster();
    // The cases stand in the order of the list rows: the index `i` picks both the row and its
    // expected options. Kinds 1 and 2 show as family, 0 and null as hired.
    const std::vector<Fall> faelle{{1, true}, {2, true}, {0, false}, {Variant::null(), false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        driver.chooseGridCell(f.grdListe, i, 1);
        EXPECT_EQ(f.optArbeitskraefte1.value(), faelle[size_t(i)].familie);
        EXPECT_EQ(f.optArbeitskraefte2.value(), !faelle[size_t(i)].familie);
    }
    // A touched family worker of kind 2 is saved as 1.
    driver.chooseGridCell(f.grdListe, 1, 1);
    // No text is changed here. Entering the name field is all that happens before the row is left,
    // and that is enough for the stored 2 to become 1.
    driver.focus(f.txtBezeichnung);
    driver.chooseGridCell(f.grdListe, 0, 1);
    EXPECT_EQ(gespeichert(2, QStringLiteral("FamilienAK")).toLong(), 1);
}

TEST_F(ArbeitskraefteTest, CostRangeAndCostFilter)
{
    kraft(1, QStringLiteral("Anna"), 1, 12.5);
    kraft(2, QStringLiteral("Bernd"), 1, 125);
    kraft(3, QStringLiteral("Clara"), 1, 8);
    auto& f = fenster();
    // The filter compares the cost as text: 12 finds both 12.5 and 125 but not 8. A numeric
    // comparison would find neither of the two.
    driver.editGridFilter(f.grdListe, 3, QStringLiteral("12"));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
    // The filter has to go before the next steps, which count on the full list.
    driver.editGridFilter(f.grdListe, 3, QString());

    // The amount is typed with a decimal comma and may be negative. Anna's row is the open one, so
    // -5.5 is looked for under number 1.
    eingeben(f.txtUmrechnung, QStringLiteral("-5,50"));
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_DOUBLE_EQ(gespeichert(1, QStringLiteral("Kosten")).toDouble(), -5.5);

    // Bernd's row is open now. One million is refused as soon as the focus leaves, and the window
    // puts the focus back into the cost field.
    eingeben(f.txtUmrechnung, QStringLiteral("1000000"));
    driver.focus(f.txtBezeichnung);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmArbeitskraefte", "txtUmrechnung", "", "fehler1") + "\n\n" +
                                           texte("frmArbeitskraefte", "txtUmrechnung", "", "fehler2"));
    EXPECT_EQ(driver.focused(), &f.txtUmrechnung);
    EXPECT_EQ(f.tabSeiten.currentTab(), 0);

    // An empty cost passes.
    driver.clearBoxes();
    // The boxes were cleared just before, so a count of 0 proves that the empty field raised no
    // message of its own.
    driver.editText(f.txtUmrechnung, QString());
    driver.focus(f.txtBezeichnung);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(ArbeitskraefteTest, BalisListTakesTheCategoryLinesAndShowsTheStoredCode)
{
    // Three of the five lines reach the list. Code 54 belongs to another category, and the line
    // for 55 has a blank after its end. The rest is sorted by text: Aushilfe (53), Familien-AK
    // (52), Fremd-AK (53).
    katalog({balis("52", "Familien-AK", "052"), balis("53", "Fremd-AK", "052"),
             balis("54", "Falsche Kategorie", "002"), balis("55", "Blank dahinter", "052") + " ",
             balis("53", "Aushilfe", "052")});
    kraft(1, QStringLiteral("Anna"), 1, 10, 53);
    kraft(2, QStringLiteral("Bernd"), 1, 10, 77);
    auto& f = fenster();
    ASSERT_EQ(f.cboBalisZuordnung.listCount(), 3);
    // The entry's text is filled up with blanks to 50 characters, so a comparison with the bare
    // word would fail.
    EXPECT_EQ(f.cboBalisZuordnung.list(0), QStringLiteral("Aushilfe").leftJustified(50));
    // Two entries with the code: the one whose text sorts first is chosen.
    EXPECT_EQ(f.cboBalisZuordnung.listIndex(), 0);
    EXPECT_EQ(f.txtBalisCode.text(), QStringLiteral("0053"));

    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(f.txtBalisCode.text(), QStringLiteral("0077"));
    // Code 77 has no entry. The list shows no choice, yet the code box keeps the stored value
    // instead of being emptied.
    EXPECT_EQ(f.cboBalisZuordnung.listIndex(), -1);

    // Choosing an entry writes its code; the text is saved with its blanks.
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.cboBalisZuordnung);
    // Index 1 counts in the sorted list, not in the file: it is Familien-AK, hence code 52.
    driver.chooseListEntry(f.cboBalisZuordnung, 1);
    EXPECT_EQ(f.txtBalisCode.text(), QStringLiteral("0052"));
    driver.chooseGridCell(f.grdListe, 0, 1);
    EXPECT_EQ(gespeichert(2, QStringLiteral("Balisnummer")).toLong(), 52);
    EXPECT_EQ(gespeichert(2, QStringLiteral("balistext")).toString(), QStringLiteral("Familien-AK").leftJustified(50));
}

TEST_F(ArbeitskraefteTest, ABalisChoiceIsSavedBeforeANewRowAndStaysAfterItsCancel)
{
    katalog({balis("52", "Familien-AK", "052"), balis("53", "Fremd-AK", "052")});
    kraft(1, QStringLiteral("Anna"), 1, 10, 53);
    auto& f = fenster();
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.cboBalisZuordnung);
    driver.chooseListEntry(f.cboBalisZuordnung, 0);
    // Beginning a new row first writes the pending choice on the old one. Without that, 53 would
    // still be stored.
    driver.click(f.cmdNeu);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Balisnummer")).toLong(), 52);
    // While a new row is open, this button drops that row and leaves the window open on Anna, who
    // shows the code just saved.
    driver.click(f.cmdschliessen);
    EXPECT_EQ(f.txtBalisCode.text(), QStringLiteral("0052"));
    EXPECT_EQ(f.cboBalisZuordnung.listIndex(), 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

// The catalogue's lines end at CR, LF or CR LF alike.
TEST_F(ArbeitskraefteTest, BalisLinesEndAtCarriageReturnLineFeedOrBoth)
{
    kraft(1, QStringLiteral("Anna"));
    for (const char* ende : {"\r", "\n", "\r\n"}) {
        // The middle line has another category and is skipped. Finding 60 at index 1 shows that
        // the third line was split off correctly under each ending.
        katalog({balis("52", "Erste", "052"), balis("53", "Andere", "053"), balis("60", "Zweite", "052")},
                QString::fromLatin1(ende));
        auto& f = fenster();
        ASSERT_EQ(f.cboBalisZuordnung.listCount(), 2) << int(ende[0]);
        EXPECT_EQ(f.cboBalisZuordnung.itemData(1), 60);
        // The window has to go before the next round, so that `fenster()` opens one that reads the
        // catalogue with the new line ending.
        hub().Unload();
    }
}

TEST_F(ArbeitskraefteTest, BalisReadingEndsAtACodeThatIsNoNumberAndAMissingFileLeavesTheListEmpty)
{
    katalog({balis("52", "Erste", "052"), balis("x1", "Kaputt", "052"), balis("60", "Danach", "052")});
    kraft(1, QStringLiteral("Anna"));
    {
        auto& f = fenster();
        // The line with `x1` still becomes an entry, with code 0, and reading stops after it.
        // Danach is therefore missing; had it been read, there would be three entries.
        ASSERT_EQ(f.cboBalisZuordnung.listCount(), 2);
        EXPECT_EQ(f.cboBalisZuordnung.itemData(1), 0);
        hub().Unload();
    }
    // The window was unloaded first, so the one opened next has to cope without the file.
    QFile::remove(folders.dataFile(QStringLiteral("balis.txt")));
    auto& f = fenster();
    EXPECT_EQ(f.cboBalisZuordnung.listCount(), 0);
    // A new worker starts as a family worker with cost 0 and no code, which is stored as 0.
    driver.click(f.cmdNeu);
    EXPECT_TRUE(f.optArbeitskraefte1.value());
    // An unset code shows as an empty box, not as 0000, although the save below writes 0.
    EXPECT_EQ(f.txtBalisCode.text(), QString());
    eingeben(f.txtBezeichnung, QStringLiteral("Neu"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(gespeichert(2, QStringLiteral("Balisnummer")).toLong(), 0);
    EXPECT_DOUBLE_EQ(gespeichert(2, QStringLiteral("Kosten")).toDouble(), 0);
}

TEST_F(ArbeitskraefteTest, EnterFromTheCostGoesToTheSetOption)
{
    EnterAlsTab = 1;
    // Anna is a hired worker, so the second option is the set one and Enter from the cost must
    // land there, not on the first.
    kraft(1, QStringLiteral("Anna"), 0);
    auto& f = fenster();
    driver.focus(f.txtBezeichnung);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.txtUmrechnung);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.optArbeitskraefte2);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.grdListe);
    // Tab follows the layout, not the order in which the fields were made.
    driver.focus(f.txtBezeichnung);
    driver.pressKey(key::Tab);
    EXPECT_EQ(driver.focused(), &f.txtUmrechnung);
    // The note keeps Enter as its own key.
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.txtAnmerkung);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.txtAnmerkung);
}

TEST_F(ArbeitskraefteTest, AWorkerThatAMachineDrivesOrAMeasureUsesIsNotDeleted)
{
    const Variant anna = kraft(1, QStringLiteral("Anna"));
    kraft(2, QStringLiteral("Bernd"));
    anfuegen(QStringLiteral("Maschinen"), {{QStringLiteral("Aktiv"), 1},
                                           {QStringLiteral("nummer"), 5},
                                           {QStringLiteral("bezeichnung"), QStringLiteral("Traktor")},
                                           {QStringLiteral("Fahrer"), anna}});
    // The driver entry was added first, yet the message names the measures before the machines:
    // its order does not follow the order of insertion.
    anfuegen(QStringLiteral("Maßnahmenarbeitskräfte"), {{QStringLiteral("arbeitskraft"), anna}});
    auto& f = fenster();
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmArbeitskraefte", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Maßnahmenarbeitskräfte", "text") + "\n" +
                                           texte("stamm", "verwendet", "Maschinen", "text"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Arbeitskräfte where nummer = 1")), 1);

    driver.chooseGridCell(f.grdListe, 1, 1);
    // The answer is set before the click, because deleting a worker without references asks for
    // confirmation.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Arbeitskräfte where nummer = 2")), 0);
}

} // namespace
} // namespace fq::test

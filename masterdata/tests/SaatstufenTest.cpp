// The seed grades window: its own three BALIS entries, the short name and the rows that keep a grade.

#include "masterdata/frmSaatstufen.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// Checks how the seed grades window shows, saves and protects its BALIS assignment, which consists
// of a code field and a list that must agree. The constructor has existing grades deleted, so the
// rows added by stufe, or created in the window, can be addressed by grid row and by number from
// 1. Tests read the two controls directly and then the columns Balisnummer and balistext. A save
// is started either by OK or by moving to another grid row.
class SaatstufenTest : public StammdatenTest {
protected:
    SaatstufenTest() { eigeneZeilenLoeschen(QStringLiteral("Saatstufen")); }
    // balis is a Variant so that a test can pass an empty one and store a grade without a code.
    Variant stufe(int nummer, const QString& name, const Variant& balis)
    {
        return anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("Status"), 0},
                                                      {QStringLiteral("Aktiv"), 1},
                                                      {QStringLiteral("nummer"), nummer},
                                                      {QStringLiteral("bezeichnung"), name},
                                                      {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Z")},
                                                      {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                                                      {QStringLiteral("Balisnummer"), balis}});
    }
    frmSaatstufen& fenster() { return oeffnen<frmSaatstufen>(QStringLiteral("Saatstufen")); }
    // With nothing chosen the index is -1; the empty string is returned then, without asking the
    // list for that entry.
    QString gewaehlt(const ComboBox& c) { return c.listIndex() >= 0 ? c.list(c.listIndex()) : QString(); }
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
};

TEST_F(SaatstufenTest, TheAssignmentOffersItsThreeEntriesAndShowsAStoredCode)
{
    // Three cases for the display: 2 has an entry, 4 has none, and the last grade has no code.
    stufe(1, QStringLiteral("Zertifiziert"), 2);
    stufe(2, QStringLiteral("Alt"), 4);
    stufe(3, QStringLiteral("Ohne"), Variant());
    auto& f = fenster();
    ASSERT_EQ(f.balis.cboBalisZuordnung.listCount(), 3);
    // The window's order, not sorted: the codes do not follow it.
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(0), QStringLiteral("Basis Saatgut"));
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(1), QStringLiteral("Nachbau"));
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(2), QStringLiteral("Z-Saatgut"));
    // Code 2 belongs to the third entry and 3 to the second, so the list position must not be
    // taken for the code.
    EXPECT_EQ(gewaehlt(f.balis.cboBalisZuordnung), QStringLiteral("Z-Saatgut"));
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0002"));

    // A code that no entry has shows the code alone; a row without one shows nothing.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0004"));
    EXPECT_EQ(f.balis.cboBalisZuordnung.listIndex(), -1);
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 2, 2));
    // A stored row without a code leaves the field empty, unlike a new row, which starts with
    // 0000.
    EXPECT_EQ(f.balis.txtBalisCode.text(), QString());
    EXPECT_EQ(f.balis.cboBalisZuordnung.listIndex(), -1);
}

TEST_F(SaatstufenTest, ANewGradeSavesTheChosenEntryOrATypedCode)
{
    auto& f = fenster();
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0000"));
    EXPECT_EQ(f.balis.cboBalisZuordnung.listIndex(), -1);
    eingeben(f.txtBezeichnung, QStringLiteral("Nachbau"));
    eingeben(*f.control(QStringLiteral("txtKurzbezeichnung")), QStringLiteral("N"));
    // The page with the assignment is brought forward before its list receives the focus.
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.balis.cboBalisZuordnung);
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 1);
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0003"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    // No number was typed; the window gave the first new grade 1, and the second one further down
    // gets 2.
    const QString erste = QStringLiteral("Select * from Saatstufen where nummer = 1");
    EXPECT_EQ(wert(erste, QStringLiteral("Balisnummer")).toLong(), 3);
    EXPECT_EQ(wert(erste, QStringLiteral("balistext")).toString(), QStringLiteral("Nachbau"));

    // A typed code that no entry has is saved with an empty text.
    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Sonder"));
    eingeben(*f.control(QStringLiteral("txtKurzbezeichnung")), QStringLiteral("S"));
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.balis.cboBalisZuordnung);
    // An entry is chosen first and then overtyped with 7. This shows that the text of the earlier
    // choice does not stay behind with the new code.
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 0);
    eingeben(f.balis.txtBalisCode, QStringLiteral("7"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    const QString zweite = QStringLiteral("Select * from Saatstufen where nummer = 2");
    EXPECT_EQ(wert(zweite, QStringLiteral("Balisnummer")).toLong(), 7);
    EXPECT_EQ(wert(zweite, QStringLiteral("balistext")).toString(), QString());
}

TEST_F(SaatstufenTest, AnEmptiedCodeKeepsTheStoredOne)
{
    stufe(1, QStringLiteral("Zertifiziert"), 2);
    stufe(2, QStringLiteral("Alt"), 3);
    auto& f = fenster();
    driver.chooseTab(f.tabSeiten, 1);
    eingeben(f.balis.txtBalisCode, QString());
    // Takes the focus out of the emptied field, so that leaving it is covered too, before the
    // change of row saves the grade.
    driver.focus(f.txtAnmerkung);
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(driver.boxCount(), 0);
    // An empty code field therefore cannot be used to remove an assignment: no message appears and
    // the 2 remains.
    EXPECT_EQ(wert(QStringLiteral("Select * from Saatstufen where nummer = 1"), QStringLiteral("Balisnummer")).toLong(), 2);
}

TEST_F(SaatstufenTest, AGradeThatAVarietyOrASeedPlanNamesIsNotDeleted)
{
    // The returned value goes into saatstufe4 of the variety, which ties that row to grade 1.
    // Grade 2 is named by nothing and serves as the counterexample.
    const Variant z = stufe(1, QStringLiteral("Zertifiziert"), 2);
    stufe(2, QStringLiteral("Alt"), 3);
    anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("Aktiv"), 1},
                                        {QStringLiteral("nummer"), 900},
                                        {QStringLiteral("bezeichnung"), QStringLiteral("Capo")},
                                        {QStringLiteral("saatstufe4"), z}});
    auto& f = fenster();
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmSaatstufen", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Sorten", "text"));
    // The refusal must also leave the row in place, not just show the message.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Saatstufen where nummer = 1")), 1);

    driver.chooseGridCell(f.grdListe, 1, 1);
    // Has to be set before the click, as the deletion asks for confirmation while the click is
    // being handled.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Saatstufen where nummer = 2")), 0);
}

} // namespace
} // namespace fq::test

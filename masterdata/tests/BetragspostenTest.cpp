// The compensation payments and side services: one window in two configurations, which differ in their table,
// their BALIS entries, the amount's range and the rows that keep one of theirs.

#include "masterdata/Betragsposten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// Runs the same kinds of check against two windows that share the base `Betragsposten`, one for
// payments and one for side services. The constructor clears both tables and the units and leaves
// one known unit, whose key `posten()` puts into each row that names no other. Tests add rows
// first, open a window with `zahlungen()` or `nebenleistungen()`, and then type, change rows or
// press buttons. Expected messages are looked up under the form name of the window in question,
// because each configuration has its own texts.
class BetragspostenTest : public StammdatenTest {
protected:
    BetragspostenTest()
    {
        for (const char* t : {"Ausgleichszahlungen", "Nebenleistungen"})
            eigeneZeilenLoeschen(QString::fromUtf8(t));
        eigeneZeilenLoeschen(QStringLiteral("Einheiten"));
        // This has to follow the clearing of the units, which would otherwise remove the row again
        // and leave `stueck` with a key that no longer exists.
        stueck = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), 1},
                                                        {QStringLiteral("nummer"), 5},
                                                        {QStringLiteral("bezeichnung"), QStringLiteral("Stück")},
                                                        {QStringLiteral("faktor"), 1.0}});
    }
    // An empty `einheit` stands for the unit `stueck`. The choice is made in the body because a
    // default argument cannot refer to a data member of the object.
    Variant posten(const QString& tabelle, int nummer, const QString& name, const Variant& balis = 0,
                   const Variant& einheit = Variant())
    {
        return anfuegen(tabelle, {{QStringLiteral("Status"), 0},
                                  {QStringLiteral("Aktiv"), 1},
                                  {QStringLiteral("nummer"), nummer},
                                  {QStringLiteral("bezeichnung"), name},
                                  {QStringLiteral("einheit"), einheit.isEmpty() ? stueck : einheit},
                                  {QStringLiteral("betrag"), 12.5},
                                  {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                                  {QStringLiteral("Balisnummer"), balis}});
    }
    frmAusgleichszahlungen& zahlungen() { return oeffnen<frmAusgleichszahlungen>(QStringLiteral("Ausgleichszahlungen")); }
    frmNebenleistungen& nebenleistungen() { return oeffnen<frmNebenleistungen>(QStringLiteral("Nebenleistungen")); }
    // With no entry chosen the index is -1. The result is then an empty string, and the list is
    // not asked for an entry that does not exist.
    QString gewaehlt(const ComboBox& c) { return c.listIndex() >= 0 ? c.list(c.listIndex()) : QString(); }

    // The key of the unit with number 5, not the number itself. Stored units are compared with it.
    Variant stueck;
};

TEST_F(BetragspostenTest, ANewPaymentStartsOnTheFirstUnitAndSavesTheChosenOne)
{
    // The number 998 makes the proposal for the next row predictable: 999.
    posten(QStringLiteral("Ausgleichszahlungen"), 998, QStringLiteral("Prämie"));
    auto& f = zahlungen();
    EXPECT_EQ(f.caption(), texte("frmAusgleichszahlungen", "bearbeiten", "", ""));
    // The open row shows its own unit 5. A new row does not keep it but starts on the unit with
    // the lowest number.
    EXPECT_EQ(f.cboEinheit.text(), QStringLiteral("  5 Stück"));
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("999"));
    // The built-in unit has the lowest number of the units offered.
    EXPECT_EQ(f.cboEinheit.text(), QStringLiteral("  0 ") + Trim(CStr(wert(
        QStringLiteral("Select bezeichnung from Einheiten where nummer = 0"), QStringLiteral("bezeichnung")))));
    EXPECT_EQ(f.zahl(QStringLiteral("txtBetrag")).text(), QStringLiteral("0,00"));
    eingeben(f.txtBezeichnung, QStringLiteral("Prämie 2"));
    // The unit is chosen by typing its number, but the row receives the key.
    eingeben(f.cboEinheit, QStringLiteral("5"));
    eingeben(f.zahl(QStringLiteral("txtBetrag")), QStringLiteral("-999999,99"));
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.balis.cboBalisZuordnung);
    // The window's fourth entry is picked by its place in the list; its code 302 appears in the
    // code box with a leading zero.
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 3);
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0302"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    const QString zeile = QStringLiteral("Select * from Ausgleichszahlungen where nummer = 999");
    EXPECT_EQ(wert(zeile, QStringLiteral("einheit")), stueck);
    EXPECT_DOUBLE_EQ(wert(zeile, QStringLiteral("betrag")).toDouble(), -999999.99);
    EXPECT_EQ(wert(zeile, QStringLiteral("Balisnummer")).toLong(), 302);
    EXPECT_EQ(wert(zeile, QStringLiteral("balistext")).toString(), QString::fromUtf8("ÖPUL-Prämie"));
}

TEST_F(BetragspostenTest, TheAmountRangeIsEachConfigurationsOwn)
{
    posten(QStringLiteral("Ausgleichszahlungen"), 1, QStringLiteral("Prämie"));
    posten(QStringLiteral("Nebenleistungen"), 1, QStringLiteral("Hagel"));
    struct Fall {
        bool zahlung;
        const char* betrag;
        bool gut;
    };
    // The cases stand on both sides of the limits. Payments take 999999,99 in either direction and
    // refuse one million. Side services reach further down, to -9999999,99, but refuse one million
    // upwards, so their range is not symmetrical.
    for (const Fall& fall : {Fall{true, "999999,99", true}, Fall{true, "-999999,99", true},
                             Fall{true, "1000000", false}, Fall{true, "-1000000", false},
                             Fall{false, "-9999999,99", true}, Fall{false, "-10000000", false},
                             Fall{false, "1000000", false}}) {
        SCOPED_TRACE(std::string(fall.zahlung ? "Zahlung " : "Nebenleistung ") + fall.betrag);
        // The two windows are different types, and the conditional needs a common one. The cast to
        // the base lets the rest of the loop treat both alike.
        Betragsposten& f = fall.zahlung ? static_cast<Betragsposten&>(zahlungen()) : nebenleistungen();
        driver.clearBoxes();
        NumberBox& betrag = f.zahl(QStringLiteral("txtBetrag"));
        eingeben(betrag, QString::fromUtf8(fall.betrag));
        // The amount is left by way of the other tab, so a refusal also has to bring the first tab
        // back before the focus can return.
        driver.chooseTab(f.tabSeiten, 1);
        driver.focus(f.txtAnmerkung);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
            continue;
        }
        // At least one box is asked for, not exactly one, since the bad value is left twice: by
        // the change of tab and by the move to the note.
        ASSERT_GE(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, feldmeldung(f.einstellungen().formular, QStringLiteral("txtBetrag")));
        EXPECT_EQ(f.tabSeiten.currentTab(), 0);
        EXPECT_EQ(driver.focused(), &betrag);
        // The same window may serve the next round. A valid amount has to be entered and left
        // first, or the old value would raise its message again.
        driver.editText(betrag, QStringLiteral("1"));
        driver.focus(f.txtBezeichnung);
    }
}

TEST_F(BetragspostenTest, ANameMayNotBeginWithANumber)
{
    posten(QStringLiteral("Ausgleichszahlungen"), 1, QStringLiteral("Prämie"));
    auto& f = zahlungen();
    // A leading number is refused even with a zero in front, as in 0815, and so is an empty name.
    // A leading 0 on its own passes, as does a number further back.
    for (const auto& [name, gut] : {std::pair{"12 Stück", false}, std::pair{"0815 Prämie", false}, std::pair{"", false},
                                    std::pair{"Prämie 2", true}, std::pair{"0 Stück", true}}) {
        SCOPED_TRACE(name);
        driver.clearBoxes();
        eingeben(f.txtBezeichnung, QString::fromUtf8(name));
        driver.focus(f.cboEinheit);
        EXPECT_EQ(driver.boxCount(), gut ? 0 : 1);
        if (!gut) {
            EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QStringLiteral("frmAusgleichszahlungen"), QStringLiteral("txtBezeichnung")));
            // A good name is put back so that the focus can leave the field and the next case
            // starts without a pending refusal.
            driver.editText(f.txtBezeichnung, QStringLiteral("Prämie"));
            driver.focus(f.cboEinheit);
        }
    }
}

TEST_F(BetragspostenTest, TheBalisListIsTheWindowsOwnAndAStrayCodeShowsAlone)
{
    posten(QStringLiteral("Nebenleistungen"), 1, QStringLiteral("Hagel"), 351);
    posten(QStringLiteral("Nebenleistungen"), 2, QStringLiteral("Sonder"), 4);
    auto& f = nebenleistungen();
    // No catalogue is written in this test; the four entries are there without one.
    ASSERT_EQ(f.balis.cboBalisZuordnung.listCount(), 4);
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(2), QString::fromUtf8("Sonstige Erlöse Entschädigungen und Versicherungen"));
    EXPECT_EQ(gewaehlt(f.balis.cboBalisZuordnung), QStringLiteral("Hagelversicherung"));
    // The assertion stops the test if the row cannot be chosen, since the checks that follow would
    // otherwise read the first row.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0004"));
    // Code 4 belongs to none of the entries. It stays visible in the code box while the list shows
    // no choice.
    EXPECT_EQ(f.balis.cboBalisZuordnung.listIndex(), -1);

    // A typed code takes its entry.
    driver.chooseTab(f.tabSeiten, 1);
    eingeben(f.balis.txtBalisCode, QStringLiteral("352"));
    // The entry is looked up when the code box is left. The code was typed as 352, without a
    // leading zero.
    driver.focus(f.txtAnmerkung);
    EXPECT_EQ(gewaehlt(f.balis.cboBalisZuordnung), QStringLiteral("Wildschaden"));
    // Returning to the first row saves the second. Its text must be Wildschaden although only the
    // code was typed.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    EXPECT_EQ(wert(QStringLiteral("Select * from Nebenleistungen where nummer = 2"), QStringLiteral("balistext")).toString(),
              QStringLiteral("Wildschaden"));
}

TEST_F(BetragspostenTest, APaymentThatACropNamesAndAServiceThatAnOwnerBooksAreNotDeleted)
{
    const Variant praemie = posten(QStringLiteral("Ausgleichszahlungen"), 1, QStringLiteral("Prämie"));
    const Variant hagel = posten(QStringLiteral("Nebenleistungen"), 1, QStringLiteral("Hagel"));
    // The crop names the payment in the field `ausgleichszahlung3`, so the check for references
    // must cover that numbered field too.
    anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Aktiv"), 1},
                                          {QStringLiteral("nummer"), 900},
                                          {QStringLiteral("bezeichnung"), QStringLiteral("Weizen")},
                                          {QStringLiteral("ausgleichszahlung3"), praemie}});
    anfuegen(QString::fromUtf8("Eigentümer"), {{QStringLiteral("Aktiv"), 1},
                                               {QStringLiteral("nummer"), 900},
                                               {QStringLiteral("Name"), QStringLiteral("Huber")},
                                               {QStringLiteral("Nebenleistung"), hagel}});
    auto& z = zahlungen();
    driver.click(z.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmAusgleichszahlungen", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Kulturen", "text"));
    auto& n = nebenleistungen();
    driver.click(n.cmdLoeschen);
    // The boxes are not cleared between the two windows, so the second refusal brings the count to
    // two.
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmNebenleistungen", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Eigentümer", "text"));
    // A refusal message alone would not prove that the rows were kept, so both tables are read as
    // well.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Ausgleichszahlungen where nummer = 1")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Nebenleistungen where nummer = 1")), 1);
}

TEST_F(BetragspostenTest, AnUnknownUnitIsRefusedAndAnInactiveOneTheRowUsesIsShown)
{
    // The unit is inactive but still used by the payment. It must be shown for that row, or the
    // payment would seem to have no unit.
    const Variant alt = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Aktiv"), 0},
                                                               {QStringLiteral("nummer"), 7},
                                                               {QStringLiteral("bezeichnung"), QStringLiteral("Fass")},
                                                               {QStringLiteral("faktor"), 1.0}});
    posten(QStringLiteral("Ausgleichszahlungen"), 1, QStringLiteral("Prämie"), 0, alt);
    auto& f = zahlungen();
    EXPECT_EQ(f.cboEinheit.text(), QStringLiteral("  7 Fass"));
    // No unit is called Liter. The text stays in the box until the focus moves on, and then it is
    // refused and the focus comes back.
    eingeben(f.cboEinheit, QStringLiteral("Liter"));
    driver.focus(f.txtBezeichnung);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QStringLiteral("frmAusgleichszahlungen"), QStringLiteral("cboEinheit")));
    EXPECT_EQ(driver.focused(), &f.cboEinheit);
}

} // namespace
} // namespace fq::test

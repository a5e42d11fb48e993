// The crop residues window: four-digit numbers, the 22 nutrient fields it shares with the harvest goods, its two
// BALIS entries and the rows that keep a residue.

#include "masterdata/frmErnterueckstaende.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// Drives the crop residues window through the test driver and checks its numbering, nutrient
// fields, BALIS entry and delete guard. The constructor clears the table of own rows, so a test
// knows exactly which numbers are taken. Residues are inserted by rueckstand and read back from
// the database through the query that zeile builds. A value typed in the window reaches the table
// when its grid row is left or OK is clicked, so the tests do one of these before they read.
class ErnterueckstaendeTest : public StammdatenTest {
protected:
    ErnterueckstaendeTest() { eigeneZeilenLoeschen(tabelle); }
    // Inserts a residue with a BALIS number and the key of the unit numbered 0, followed by the
    // caller's columns. Returns what anfuegen returns, which the stock bookings use as the
    // residue's key.
    Variant rueckstand(int nummer, const QString& name, const Werte& mehr = {})
    {
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), 1},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                {QStringLiteral("Balisnummer"), 201},
                {QStringLiteral("einheit"), wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 0"),
                                                 QStringLiteral("Lnummer"))}};
        w.insert(w.end(), mehr.begin(), mehr.end());
        return anfuegen(tabelle, w);
    }
    frmErnterueckstaende& fenster() { return oeffnen<frmErnterueckstaende>(tabelle); }
    QString zeile(int nummer) { return QStringLiteral("Select * from [Ernterückstände] where nummer = %1").arg(nummer); }

    const QString tabelle = QString::fromUtf8("Ernterückstände");
};

TEST_F(ErnterueckstaendeTest, NumbersGoUpToFourDigitsAndThenTakeTheLowestFreeOne)
{
    rueckstand(1, QStringLiteral("Stroh"));
    rueckstand(9998, QStringLiteral("Blatt"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("9999"));
    driver.click(f.cmdschliessen);
    // The row goes into the table while the window is open, so the number proposed next has to be
    // worked out from the table at the click. With 1, 9998 and 9999 taken, the lowest free number
    // is 2.
    rueckstand(9999, QStringLiteral("Kraut"));
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    // 10000 is the first number with five digits, and it is refused when the field is left.
    eingeben(f.txtNummer, QStringLiteral("10000"));
    driver.focus(f.txtBezeichnung);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QString::fromUtf8("frmErnterückstände"), QStringLiteral("txtNummer")));
}

TEST_F(ErnterueckstaendeTest, NutrientsLoadSaveAndStayWithinTheirRange)
{
    rueckstand(1, QStringLiteral("Stroh"), {{QString::fromUtf8("RücklieferungP"), 12.5}, {QStringLiteral("EntzugFe"), 0.3}});
    rueckstand(2, QStringLiteral("Blatt"));
    auto& f = fenster();
    // The field names tell two groups of nutrients apart: txtp shows the column RücklieferungP,
    // while a 1 after txt, as in txt1Fe, stands for the Entzug columns.
    EXPECT_EQ(f.zahl(QStringLiteral("txtp")).text(), QStringLiteral("12,50"));
    EXPECT_EQ(f.zahl(QStringLiteral("txt1Fe")).text(), QStringLiteral("0,30"));
    // An empty field stays empty: the table holds no value for it.
    EXPECT_EQ(f.zahl(QStringLiteral("txtN")).text(), QString());

    const QString formular = QString::fromUtf8("frmErnterückstände");
    struct Fall {
        const char* feld;
        const char* wert;
        const char* meldung;   // "" : accepted
    };
    // The bounds themselves are accepted, 0 and 999,99, and the values just outside them refused,
    // -0,01 and 1000. The message is filed under txtK although the field is called txtk, so both
    // names are needed.
    for (const Fall& fall : {Fall{"txtk", "0", ""}, Fall{"txtk", "999,99", ""}, Fall{"txtk", "-0,01", "txtK"},
                             Fall{"txt1Zn", "1000", "txt1Zn"}}) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.wert);
        driver.clearBoxes();
        // Each case starts on page 0. A refusal has to end on page 1 with the focus in the refused
        // field.
        driver.chooseTab(f.tabSeiten, 0);
        NumberBox& feld = f.zahl(QString::fromUtf8(fall.feld));
        eingeben(feld, QString::fromUtf8(fall.wert));
        driver.focus(f.txtBezeichnung);
        if (!*fall.meldung) {
            EXPECT_EQ(driver.boxCount(), 0);
            continue;
        }
        ASSERT_GE(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QString::fromUtf8(fall.meldung)));
        EXPECT_EQ(f.tabSeiten.currentTab(), 1);
        EXPECT_EQ(driver.focused(), &feld);
        // A valid 1 replaces the refused value so that the focus can move on. It is also what the
        // end of the test expects in the table for K and Zn.
        driver.editText(feld, QStringLiteral("1"));
        driver.focus(f.txtBezeichnung);
    }
    // Leaving the first row saves it. P was loaded and not touched, and has to come back as 12.5.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_DOUBLE_EQ(wert(zeile(1), QString::fromUtf8("RücklieferungK")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(wert(zeile(1), QStringLiteral("EntzugZn")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(wert(zeile(1), QString::fromUtf8("RücklieferungP")).toDouble(), 12.5);
}

TEST_F(ErnterueckstaendeTest, ANewResidueTakesItsBalisEntry)
{
    auto& f = fenster();
    driver.click(f.cmdNeu);
    // A new residue starts its nutrients at 0,00, unlike a loaded row, whose missing values stay
    // empty.
    EXPECT_EQ(f.zahl(QStringLiteral("txt1N")).text(), QStringLiteral("0,00"));
    eingeben(f.txtBezeichnung, QStringLiteral("Weizenstroh"));
    driver.chooseTab(f.tabSeiten, 2);
    driver.focus(f.balis.cboBalisZuordnung);
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 1);
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0201"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    // The code is shown as the text 0201 but stored as the number 201, without the leading zero.
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Balisnummer")).toLong(), 201);
    EXPECT_EQ(wert(zeile(1), QStringLiteral("balistext")).toString(), QStringLiteral("Stroh/Blatt"));
}

TEST_F(ErnterueckstaendeTest, AResidueInTheStockIsNotDeletedButAnArticleWithItsKeyIsNoHindrance)
{
    const Variant stroh = rueckstand(1, QStringLiteral("Stroh"));
    const Variant blatt = rueckstand(2, QStringLiteral("Blatt"));
    // A booking names its article by kind and key together: kind 4 means a residue, kind 3 a
    // harvest good. That is why the first residue is held and the second is not.
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Art"), 4}, {QStringLiteral("Artikel"), stroh}});
    // A booking of another kind holds another table's key.
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Art"), 3}, {QStringLiteral("Artikel"), blatt}});
    auto& f = fenster();
    // The window opens on its first row, Stroh, so no row has to be chosen before this click.
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmErnterückstände", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Lagerbuchungen", "text"));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    // The residue that is free gets a question first, which needs its Yes ready before the click.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(zeile(2)), 0);
    EXPECT_EQ(anzahl(zeile(1)), 1);
}

} // namespace
} // namespace fq::test

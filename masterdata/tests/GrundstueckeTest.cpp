// The parcels of a field piece: five rows over the list, their checks, totals, scrolling, and the save with the
// field piece in one transaction.

#include "masterdata/frmFeldstuecke.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// The fixture supplies one owner and the key of the rotation numbered 0, which the field pieces
// need. Tests insert field pieces and parcels, open the window and work its five visible rows
// through parzelle(r), where r counts from 0 on screen and not within the field piece. Results are
// read from the tables, since changes to parcels stay in the window until the field piece is
// saved.
class GrundstueckeTest : public StammdatenTest {
protected:
    GrundstueckeTest()
    {
        rotation = wert(QStringLiteral("Select * from Fruchtfolgen where nummer = 0"), QStringLiteral("lnummer"));
        // The owner's community, Leonding, differs from the Au that parzelle() stores, so a test
        // can tell whether a community came from the owner or from a parcel.
        huber = anfuegen(QStringLiteral("Eigentümer"), {{QStringLiteral("Aktiv"), 1},
                                                        {QStringLiteral("nummer"), 7},
                                                        {QStringLiteral("Name"), QStringLiteral("Huber")},
                                                        {QStringLiteral("Katgemeinde"), QStringLiteral("Leonding")}});
    }
    // Returns the key that parzelle() and gespeicherteNummern() expect. The visible number is a
    // separate value and may be edited in a test.
    Variant feldstueck(int nummer, const QString& name)
    {
        return anfuegen(QStringLiteral("Feldstücke"), {{QStringLiteral("Status"), 0},
                                                       {QStringLiteral("Aktiv"), 1},
                                                       {QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("bezeichnung"), name},
                                                       {QStringLiteral("faktor"), 100},
                                                       {QStringLiteral("Fruchtfolge"), rotation},
                                                       {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    // All three areas get the same value, so a test that needs them to differ has to enter them in
    // the window. Tenure 2 is the one shown as optzugepachtet. Parcels appear in the order of
    // these calls.
    void parzelle(const Variant& stueck, const QString& nummer, double gdb, double emz, int aktiv = 1)
    {
        anfuegen(QStringLiteral("Grundstücke"), {{QStringLiteral("Status"), 0},
                                                 {QStringLiteral("Aktiv"), aktiv},
                                                 {QStringLiteral("Feldstück"), stueck},
                                                 {QStringLiteral("Nummer"), nummer},
                                                 {QStringLiteral("Katgemeinde"), QStringLiteral("Au")},
                                                 {QStringLiteral("grundstücksfläche"), gdb},
                                                 {QStringLiteral("DKMFläche"), gdb},
                                                 {QStringLiteral("fläche"), gdb},
                                                 {QStringLiteral("Ertragsmeßzahl"), emz},
                                                 {QStringLiteral("Eigentümer"), huber},
                                                 {QStringLiteral("Rechtsverhältnis"), 2}});
    }
    frmFeldstuecke& fenster() { return oeffnen<frmFeldstuecke>(QStringLiteral("Feldstücke")); }
    // Reads the active parcels from the table, not from the window. Sorting by Lnummer makes the
    // list show the saved order, so a move that was not stored would be noticed. A field piece
    // without active parcels gives an empty list.
    QStringList gespeicherteNummern(const Variant& stueck)
    {
        QStringList n;
        auto rs = db.openRecordset(QStringLiteral("Select * from Grundstücke where Feldstück = ? and aktiv <> 0 "
                                                  "order by Lnummer"),
                                   {stueck});
        // The count is checked first so that MoveFirst is not called on an empty recordset.
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
                n << Trim(CStr(rs->Fields(QStringLiteral("Nummer")).Value()));
        return n;
    }
    QString meldung(const char* element) { return feldmeldung(QStringLiteral("frmFeldstuecke"), QString::fromUtf8(element)); }
    Variant rotation;
    Variant huber;
};

TEST_F(GrundstueckeTest, FiveParcelsFitSixScrollAndTheNewOneGetsTheFocus)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    // The areas run from 0.1 to 0.5 and add up to the 1.5 expected in the total.
    for (int i = 1; i <= 5; ++i)
        parzelle(stueck, QString::number(i), 0.1 * i, 100.0 * i);
    // A sixth, inactive parcel. It must neither show nor count, otherwise the scroll bar's maximum
    // would be 2 and the total 2.5.
    parzelle(stueck, QStringLiteral("alt"), 1, 1, 0);
    auto& f = fenster();
    EXPECT_EQ(f.vsbGrundstuecke.min(), 1);
    EXPECT_EQ(f.vsbGrundstuecke.max(), 1);
    EXPECT_FALSE(f.vsbGrundstuecke.tabStop());
    EXPECT_EQ(f.parzelle(4).txtGrundstuecksnummer.text(), QStringLiteral("5"));
    EXPECT_EQ(f.parzelle(0).cboEigentuemer.text(), QStringLiteral("  7 Huber"));
    EXPECT_TRUE(f.parzelle(0).optzugepachtet.value());
    EXPECT_EQ(f.panSumme4.caption(), Format(1.5, QStringLiteral("###,##0.0000  ")));

    // The focus is put in the middle row to show that a new parcel goes to the end and not behind
    // the current one.
    driver.focus(f.parzelle(2).txtGrundstuecksnummer);
    driver.click(f.cmdNew);
    EXPECT_EQ(driver.boxCount(), 0);
    // The maximum is the number of parcels less five, plus one: 6 - 5 + 1 = 2. With five parcels
    // it is 1, and the bar has nothing to scroll.
    EXPECT_EQ(f.vsbGrundstuecke.max(), 2);
    EXPECT_TRUE(f.vsbGrundstuecke.tabStop());
    EXPECT_EQ(f.vsbGrundstuecke.value(), 2);
    // The scroll bar counts from 1, erster() from 0. At value 2 the first row shows the parcel
    // with index 1, so the sixth parcel stands in row 4.
    EXPECT_EQ(f.block().erster(), 1);
    EXPECT_EQ(driver.focused(), &f.parzelle(4).txtGrundstuecksnummer);
    // The new parcel takes owner, tenure and community of the last one.
    EXPECT_EQ(f.parzelle(4).cboEigentuemer.text(), QStringLiteral("  7 Huber"));
    EXPECT_TRUE(f.parzelle(4).optzugepachtet.value());
    EXPECT_EQ(f.parzelle(4).txtKatastralgemeinde.text(), QStringLiteral("Au"));

    // An empty number keeps the row; a number lets the field piece go, with its six parcels in order; the
    // inactive parcel stays.
    driver.chooseGridCell(f.grdListe, 0, 1);
    // Choosing a cell in the list, even on the only field piece, leaves the parcel row and so runs
    // its checks.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung("txtGrundstuecksnummer"));
    EXPECT_EQ(driver.focused(), &f.parzelle(4).txtGrundstuecksnummer);
    driver.clearBoxes();
    eingeben(f.parzelle(4).txtGrundstuecksnummer, QStringLiteral("6"));
    eingeben(f.parzelle(4).txtGDB, QStringLiteral("0,6"));
    driver.focus(f.parzelle(4).txtErtragsmesszahl);
    driver.editText(f.parzelle(4).txtErtragsmesszahl, QStringLiteral("600"));
    driver.focus(f.txtBezeichnung);
    EXPECT_EQ(driver.boxCount(), 0);
    // Saved by a direct call, as there is no second field piece to move to.
    f.speichern();
    EXPECT_FALSE(f.pruefung.saveFailed());
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Grundstücke where aktiv = 0")), 1);
    // The field piece stores the sum of its active parcels: 1.5 from the first five and 0.6 from
    // the new one. The inactive parcel's area of 1 is left out.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("Select * from Feldstücke where nummer = 1"), QStringLiteral("grundstücksfläche"))
                         .toDouble(),
                     2.1);
}

TEST_F(GrundstueckeTest, RowChecksAndTheAreasTakenOnEntry)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    parzelle(stueck, QStringLiteral("1"), 0.5, 100);
    auto& f = fenster();
    Parzellenzeile& z = f.parzelle(0);
    // One entry is typed into a field of the same row and then left. The element name picks the
    // expected message, and gut tells whether leaving must succeed.
    struct Fall {
        NumberBox* feld;
        const char* element;
        QString eingabe;
        bool gut;
    };
    // Zero is refused in each of the four fields, and values near the ends of the ranges pass. A
    // zero typed into txtDKM or txtAnteil is refused as well: the filling from another area, shown
    // further down, happens on entering the field and not on leaving it.
    const std::vector<Fall> faelle{
        {&z.txtGDB, "txtGDB", QStringLiteral("0"), false},         {&z.txtGDB, "txtGDB", QStringLiteral("0,0001"), true},
        {&z.txtGDB, "txtGDB", QStringLiteral("999,9999"), true},   {&z.txtDKM, "txtDKM", QStringLiteral("0"), false},
        {&z.txtAnteil, "txtAnteil", QStringLiteral("0"), false},   {&z.txtAnteil, "txtAnteil", QStringLiteral("1"), true},
        {&z.txtErtragsmesszahl, "txtErtragsmesszahl", QStringLiteral("0"), false},
        {&z.txtErtragsmesszahl, "txtErtragsmesszahl", QStringLiteral("1"), true},
        {&z.txtErtragsmesszahl, "txtErtragsmesszahl", QStringLiteral("999999"), true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(fall.element), fall.eingabe).toStdString());
        driver.clearBoxes();
        eingeben(*fall.feld, fall.eingabe);
        driver.focus(z.txtKatastralgemeinde);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
            continue;
        }
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, meldung(fall.element));
        EXPECT_EQ(driver.focused(), fall.feld);
        // A refused field keeps the focus, so it is set to a valid 1 and left; otherwise the next
        // case would start in a row that cannot be left.
        driver.editText(*fall.feld, QStringLiteral("1"));
        driver.focus(z.txtKatastralgemeinde);
    }
    // On entry a DKM area of 0 takes the land-register area, a share of 0 the DKM area.
    driver.chooseTab(f.tabSeiten, 0);
    driver.click(f.cmdNew);
    // The field piece has one parcel, so the new one is in row 1.
    Parzellenzeile& neu = f.parzelle(1);
    eingeben(neu.txtGrundstuecksnummer, QStringLiteral("2"));
    eingeben(neu.txtGDB, QStringLiteral("1,5"));
    // Entering each field in turn matters: the DKM area must be filled from 1,5 before the share
    // can take it over.
    driver.focus(neu.txtDKM);
    EXPECT_EQ(neu.txtDKM.text(), QStringLiteral("1,5000"));
    driver.focus(neu.txtAnteil);
    EXPECT_EQ(neu.txtAnteil.text(), QStringLiteral("1,5000"));
    // Soil-climate number: 500 on 0.1 is 50, 900 on 0.05 is capped at 100.
    for (auto [gdb, emz, bkz] : {std::tuple{"0,1", "500", 50.0}, std::tuple{"0,05", "900", 100.0}}) {
        eingeben(neu.txtGDB, QString::fromUtf8(gdb));
        eingeben(neu.txtErtragsmesszahl, QString::fromUtf8(emz));
        driver.focus(neu.txtKatastralgemeinde);
        EXPECT_DOUBLE_EQ(neu.txtBKZ.value().toDouble(), bkz);
    }
}

TEST_F(GrundstueckeTest, LeavingARowTowardsCloseChecksItOnlyForAStoredFieldPiece)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    parzelle(stueck, QStringLiteral("1"), 0.5, 100);
    auto& f = fenster();
    // A stored field piece: the emptied parcel number is refused on the way to the close button.
    eingeben(f.parzelle(0).txtGrundstuecksnummer, QString());
    // Moving the focus to the close button is enough to run the check; the button is never
    // clicked.
    driver.focus(f.cmdschliessen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung("txtGrundstuecksnummer"));
    // Put right and left without a complaint, so that the change to a new field piece is not held
    // up by this row.
    driver.editText(f.parzelle(0).txtGrundstuecksnummer, QStringLiteral("1"));
    driver.focus(f.parzelle(0).txtKatastralgemeinde);
    // A new one: its first parcel, left empty towards the close button, is given up with it without a word.
    driver.clearBoxes();
    driver.click(f.cmdNeu);
    ASSERT_EQ(f.Bearbeitungsmodus, frmFeldstuecke::ModusNeu);
    eingeben(f.txtNummer, QStringLiteral("5"));
    eingeben(f.txtBezeichnung, QStringLiteral("Neuacker"));
    driver.clearBoxes();
    driver.click(f.cmdNew);
    // The pointer is checked with an ASSERT because the next line calls name() on it.
    ASSERT_NE(driver.focused(), nullptr);
    ASSERT_EQ(driver.focused()->name(), QStringLiteral("txtGrundstuecksnummer")) << "the new parcel's number";
    driver.focus(f.cmdschliessen);
    // The prompt after << is evaluated only when the comparison fails, that is when there is a box
    // to read.
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

TEST_F(GrundstueckeTest, DeleteKeepsTheLastParcelAndAFailedSaveLeavesTheParcels)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    feldstueck(2, QStringLiteral("Wiese"));
    parzelle(stueck, QStringLiteral("1"), 0.5, 100);
    parzelle(stueck, QStringLiteral("2"), 0.5, 100);
    auto& f = fenster();
    // The delete button acts on the parcel that last had the focus, here the one numbered 2, whose
    // number also appears in the question.
    driver.focus(f.parzelle(1).txtGrundstuecksnummer);
    driver.answer(msg::Yes);
    driver.click(f.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmFeldstuecke", "cmdDelete", "löschen", "frage") + "2" +
                                           texte("frmFeldstuecke", "cmdDelete", "löschen1", "frage"));
    // One parcel is left, so row 1 has nothing to show and is locked.
    EXPECT_TRUE(f.block().gesperrt(1));
    driver.clearBoxes();
    // No answer is queued: the last parcel is refused with a message, not with a question.
    driver.click(f.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmFeldstuecke", "cmdDelete", "löschen", "Fehler") + "\n\n" +
                                           texte("frmFeldstuecke", "cmdDelete", "löschen1", "Fehler"));
    EXPECT_EQ(driver.focused(), &f.cmdDelete);
    // A duplicate number: nothing is written, the parcels stay as they were, the list stays on the row.
    eingeben(f.txtNummer, QStringLiteral("2"));
    driver.clearBoxes();
    // Moving to the other field piece triggers the save, which fails because number 2 belongs to
    // Wiese.
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmFeldstuecke", "Allgemein", "speichern", "vorhanden1") + "\n\n" +
                                           texte("frmFeldstuecke", "Allgemein", "speichern", "vorhanden2"));
    // Parcel 2 was deleted in the window only. As the save failed, the table must still hold both
    // parcels, although the window shows one.
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1", "2"}));
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Hausacker"));
    // The number put right, the save goes through with the one parcel.
    eingeben(f.txtNummer, QStringLiteral("1"));
    driver.clearBoxes();
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    // The pending delete is written together with the field piece, so parcel 2 goes only now.
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1"}));
}

TEST_F(GrundstueckeTest, ACopyTakesItsParcelsAndADeleteTakesThemAlong)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    parzelle(stueck, QStringLiteral("1"), 0.5, 100);
    parzelle(stueck, QStringLiteral("2"), 0.25, 100);
    auto& f = fenster();
    driver.click(f.cmdKopieren);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    // The copy has a key of its own, needed to tell its parcels from those of the original, which
    // carry the same numbers.
    const Variant kopie = wert(QStringLiteral("Select * from Feldstücke where nummer = 2"), QStringLiteral("Lnummer"));
    EXPECT_EQ(gespeicherteNummern(kopie), (QStringList{"1", "2"}));
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1", "2"}));
    // Selects the copy in the second list row, so that the delete cannot hit the original.
    driver.chooseGridCell(f.grdListe, 1, 1);
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    // The query has no condition on aktiv, so parcels that were merely made inactive would be
    // counted and fail the test.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Grundstücke where Feldstück = ?"), {kopie}), 0);
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1", "2"}));
}

TEST_F(GrundstueckeTest, SevenParcelsMovedAndScrolledComeBackInTheirNewOrder)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    // The second field piece gives the test a row to move to, which is what saves the new order.
    feldstueck(2, QStringLiteral("Wiese"));
    for (int i = 1; i <= 7; ++i)
        parzelle(stueck, QString::number(i), 0.1, 100);
    auto& f = fenster();
    // The parcel in the first row cannot go up, the one in row 2 goes down twice.
    driver.focus(f.parzelle(0).txtGrundstuecksnummer);
    // Already at the top, so the order stays 1 2 3 4 5 6 7.
    driver.click(f.cmdUp);
    driver.focus(f.parzelle(1).txtGrundstuecksnummer);
    driver.click(f.cmdDown);
    // The focus travels with the parcel, so a second click moves the same one again: 1 3 2 4 5 6 7
    // becomes 1 3 4 2 5 6 7.
    EXPECT_EQ(driver.focused(), &f.parzelle(2).txtGrundstuecksnummer);
    driver.click(f.cmdDown);
    EXPECT_EQ(f.parzelle(3).txtGrundstuecksnummer.text(), QStringLiteral("2"));
    // Scrolled to the end: row 4 shows parcel 7; it goes up once.
    f.vsbGrundstuecke.setValue(3);
    // Seven parcels give a maximum of 7 - 5 + 1 = 3. At the end the five rows show 4 2 5 6 7,
    // which puts parcel 7 in row 4.
    EXPECT_EQ(f.block().erster(), 2);
    driver.focus(f.parzelle(4).txtGrundstuecksnummer);
    driver.click(f.cmdUp);
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    // Parcel 7 went above 6, and both moves are stored together, including the one made before
    // scrolling.
    EXPECT_EQ(gespeicherteNummern(stueck), (QStringList{"1", "3", "4", "2", "5", "7", "6"}));
    driver.chooseGridCell(f.grdListe, 0, 1);
    // Loaded afresh, the list starts at the top again, so row 3 shows the fourth parcel.
    EXPECT_EQ(f.parzelle(3).txtGrundstuecksnummer.text(), QStringLiteral("2"));
    EXPECT_EQ(f.vsbGrundstuecke.max(), 3);
}

TEST_F(GrundstueckeTest, AnOwnerTakenBringsTheCommunityIntoAnEmptyRow)
{
    const Variant stueck = feldstueck(1, QStringLiteral("Hausacker"));
    parzelle(stueck, QStringLiteral("1"), 0.5, 100);
    parzelle(stueck, QStringLiteral("2"), 0.5, 100);
    auto& f = fenster();
    for (int r : {0, 1}) {
        Parzellenzeile& z = f.parzelle(r);
        eingeben(z.txtKatastralgemeinde, QString());
        // A third name, different from Au and Leonding, so that the source of row 1's community is
        // certain.
        if (r == 1)
            eingeben(f.parzelle(0).txtKatastralgemeinde, QStringLiteral("Oben"));
        eingeben(z.cboEigentuemer, QStringLiteral("7"));
        // The number 7 is resolved on leaving the combo, which then shows it three places wide
        // with the name. The empty community is filled in the same step.
        driver.focus(z.txtKatastralgemeinde);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(z.cboEigentuemer.text(), QStringLiteral("  7 Huber"));
        // The first row takes the owner's community, the others the row above's.
        EXPECT_EQ(z.txtKatastralgemeinde.text(), r == 0 ? QStringLiteral("Leonding") : QStringLiteral("Oben"));
    }
    // Typing stops at the columns' lengths.
    eingeben(f.parzelle(1).txtGrundstuecksnummer, QStringLiteral("1234567890123"));
    // Thirteen digits are typed and the first ten are kept.
    EXPECT_EQ(f.parzelle(1).txtGrundstuecksnummer.text(), QStringLiteral("1234567890"));
    // An empty owner is refused.
    eingeben(f.parzelle(1).cboEigentuemer, QString());
    driver.focus(f.parzelle(1).txtKatastralgemeinde);
    EXPECT_EQ(driver.lastBox().prompt, meldung("cboEigentuemer"));
}

} // namespace
} // namespace fq::test

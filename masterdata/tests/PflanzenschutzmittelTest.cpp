// The plant-protection products window driven as a user drives it: group and flags, the ten mixture components
// with their units and total, the field checks in their order and on their pages, the BALIS list, numbering and
// the references that keep a product.

#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"

namespace fq::test {
namespace {

// Drives the plant-protection products window through its controls and compares the display, the
// messages and the stored rows. The fixture removes its own products and looks up the built-in
// product and two units, from which mittel builds complete rows. The tests fill the table first
// and then open the window, which loads the first product. Moving to another grid row runs the
// record check and saves if it passes; if not, one message appears and the window stays on the
// record. What was saved is read back from the table through gespeichert.
class PflanzenschutzmittelTest : public StammdatenTest {
protected:
    PflanzenschutzmittelTest()
    {
        eigeneZeilenLoeschen(QStringLiteral("Pflanzenschutzmittel"));
        // The built-in product is the row with Aktiv -1. Its key must be known before mittel is
        // called, which puts it into the ten component slots.
        standard = wert(QStringLiteral("Select * from Pflanzenschutzmittel where Aktiv = -1"), QStringLiteral("Lnummer"));
        liter = einheitNr(5);
        kilo = einheitNr(1);
    }
    // Finds a unit by its number and gives its key, which is what a product's einheit column
    // stores.
    Variant einheitNr(int nummer)
    {
        return wert(QStringLiteral("Select * from Einheiten where nummer = ?"), QStringLiteral("Lnummer"), {nummer});
    }
    // Adds a product that is complete without further values: unit liter, group 0, ten slots on
    // the built-in product with quantity 0. The result is its key, so one product can be a
    // component of the next.
    Variant mittel(int nummer, const QString& name, const Werte& weitere = {}, int aktiv = 1)
    {
        Werte w{{QStringLiteral("Status"), 0},          {QStringLiteral("Aktiv"), aktiv},
                {QStringLiteral("nummer"), nummer},     {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("einheit"), liter},     {QStringLiteral("gruppe"), 0},
                {QStringLiteral("Registernummer"), QStringLiteral(" ")}, {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        for (int i = 1; i <= 10; ++i) {
            w.emplace_back(QStringLiteral("Mittel%1").arg(i), standard);
            w.emplace_back(QStringLiteral("Menge%1").arg(i), 0);
        }
        // Inside this loop wert is the value of the pair and hides the fixture's method of that
        // name.
        for (const auto& [feld, wert] : weitere) {
            // The default is taken out before the test's value goes in, so no column stands twice
            // in the row. Case is ignored because callers vary it: menge2 must replace Menge2.
            std::erase_if(w, [&](const auto& x) { return x.first.compare(feld, Qt::CaseInsensitive) == 0; });
            w.emplace_back(feld, wert);
        }
        return anfuegen(QStringLiteral("Pflanzenschutzmittel"), w);
    }
    frmPflanzenschutzmittel& fenster() { return oeffnen<frmPflanzenschutzmittel>(QStringLiteral("Pflanzenschutzmittel")); }
    // Reads the table and not the window, so a check sees what the save wrote and not what a field
    // still shows.
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Pflanzenschutzmittel where nummer = ?"), feld, {nummer});
    }
    QString meldung(const QString& element) { return feldmeldung(QStringLiteral("frmPflanzenschutzmittel"), element); }
    // The total stands in the control numbered 11, right after the ten quantities. It is a
    // caption, so it is compared as formatted text.
    QString summe(frmPflanzenschutzmittel& f) { return f.txtPflanzenschutzmittelMenge11.caption(); }

    Variant standard;
    Variant liter;
    Variant kilo;
};

TEST_F(PflanzenschutzmittelTest, LoadsComponentsWithTheirUnitsAndTotalsTheQuantities)
{
    // The two components must exist before the mixture, because its row stores their keys. They
    // have different units, so a unit shown beside the wrong slot would be noticed.
    const Variant a = mittel(1, QStringLiteral("Kupfer"));
    const Variant b = mittel(2, QStringLiteral("Schwefel"), {{QStringLiteral("einheit"), kilo}});
    mittel(3, QStringLiteral("Tankmix"), {{QStringLiteral("gruppe"), 3},
                                          {QStringLiteral("Mischung"), 1},
                                          {QStringLiteral("Mittel1"), a},
                                          {QStringLiteral("Menge1"), 1.5},
                                          {QStringLiteral("Mittel2"), b},
                                          {QStringLiteral("menge2"), 2.25}});
    auto& f = fenster();
    // The grid shows the group's name for the stored code 3, and the field below must show the
    // same.
    EXPECT_EQ(f.grdListe.cellText(2, 3), QStringLiteral("Wachstumsregulatoren"));
    driver.chooseGridCell(f.grdListe, 2, 1);
    EXPECT_EQ(f.cboPflanzenschutzmittelGruppe.text(), QStringLiteral("Wachstumsregulatoren"));
    // A stored 1 shows ticked, as any value but 0 does.
    EXPECT_EQ(f.schalter(QStringLiteral("chkPflanzenschutzmittelMischung")).value(), 1);
    EXPECT_EQ(f.cboPflanzenschutzmittelM(1).text(), QStringLiteral("  1 Kupfer"));
    // The unit beside a slot comes from the component's own row: liter by default for Kupfer, kilo
    // for Schwefel.
    EXPECT_EQ(f.panPflanzenschutzmittelEh(1).caption(), QStringLiteral("l"));
    EXPECT_EQ(f.panPflanzenschutzmittelEh(2).caption(), QStringLiteral("kg"));
    EXPECT_EQ(f.cboPflanzenschutzmittelM(3).text(), QStringLiteral("  0 kein Pflanzenschutzmittel"));
    // 1,5 + 2,25 = 3,75; the other eight slots add 0. Litres and kilograms are summed as plain
    // numbers.
    EXPECT_EQ(summe(f), QStringLiteral("3,75"));

    // A quantity out of range: the mixture page, the quantity's own message, the total as it was.
    driver.chooseTab(f.tabSeiten, 1);
    eingeben(f.txtPflanzenschutzmittelMenge(3), QStringLiteral("1000000"));
    // The check runs when the quantity is left, hence the move to the next one.
    driver.focus(f.txtPflanzenschutzmittelMenge(4));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("txtPflanzenschutzmittelM3")));
    EXPECT_EQ(f.tabSeiten.currentTab(), 1);
    // The refused 1000000 must not enter the total, although the field still shows it.
    EXPECT_EQ(summe(f), QStringLiteral("3,75"));
    driver.editText(f.txtPflanzenschutzmittelMenge(3), QStringLiteral("1230,75"));
    driver.focus(f.txtPflanzenschutzmittelMenge(4));
    // No thousands separator in the total.
    EXPECT_EQ(summe(f), QStringLiteral("1234,50"));

    // Saved: the flag as true, a component picked by number with its unit beside it.
    tippen(f.cboPflanzenschutzmittelM(2), QStringLiteral("1"));
    driver.focus(f.txtPflanzenschutzmittelMenge(2));
    EXPECT_EQ(f.panPflanzenschutzmittelEh(2).caption(), QStringLiteral("l"));
    driver.chooseGridCell(f.grdListe, 0, 1);
    // Still the one box from the refused quantity. The boxes were not cleared, so an unchanged
    // count shows that the save raised none.
    EXPECT_EQ(driver.boxCount(), 1);
    // The row was added with 1 and comes back as -1, so the save writes its own value for a ticked
    // flag.
    EXPECT_EQ(gespeichert(3, QStringLiteral("Mischung")).toLong(), -1);
    EXPECT_EQ(gespeichert(3, QStringLiteral("Mittel2")).toLong(), a.toLong());
    EXPECT_DOUBLE_EQ(gespeichert(3, QStringLiteral("Menge3")).toDouble(), 1230.75);
    EXPECT_EQ(gespeichert(3, QStringLiteral("gruppe")).toLong(), 3);
}

// A stored group the list does not hold: the load's message, no group shown, the rest of the row loaded, and a save
// that keeps the stored code.
TEST_F(PflanzenschutzmittelTest, AStoredGroupOutsideTheListShowsNoGroupAndIsKept)
{
    mittel(1, QStringLiteral("Kupfer"), {{QStringLiteral("Anmerkung"), QStringLiteral("alt")}});
    // Group 9 is not in the list. The note differs from the first product's, so it shows whether
    // the load went on past the group.
    mittel(2, QStringLiteral("Unbekannt"), {{QStringLiteral("gruppe"), 9}, {QStringLiteral("Anmerkung"), QStringLiteral("neu")}});
    auto& f = fenster();
    // Removes what opening may have raised, so the count below belongs to the second product
    // alone.
    driver.clearBoxes();
    driver.chooseGridCell(f.grdListe, 1, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    // The comparison covers the beginning, because the message goes on after the fixed text; the
    // next check looks for the error number in it.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        texte(QStringLiteral("frmPflanzenschutzmittel"), QStringLiteral("Allgemein"),
              QStringLiteral("ladenPflanzenschutzmittel"), QStringLiteral("fehler"))))
        << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("380"))) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(f.cboPflanzenschutzmittelGruppe.listIndex(), -1);
    // The note of the first product was alt. Seeing neu means the rest of the row was loaded after
    // the group had failed.
    EXPECT_EQ(f.txtAnmerkung.text(), QStringLiteral("neu"));
    eingeben(f.txtBezeichnung, QStringLiteral("Unbekannt 2"));
    driver.chooseGridCell(f.grdListe, 0, 1);
    EXPECT_EQ(gespeichert(2, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Unbekannt 2"));
    // With no group selected the list index is -1, and that must not reach the table. The stored 9
    // outlives a save that changed the name.
    EXPECT_EQ(gespeichert(2, QStringLiteral("gruppe")).toLong(), 9);
}

TEST_F(PflanzenschutzmittelTest, ANewProductStartsOnTheDefaultItemAndAnEmptySlotSavesIt)
{
    // 998 makes the proposal 999, the highest number there is, and so prepares the last step of
    // this test.
    mittel(998, QStringLiteral("Kupfer"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("999"));
    for (int i = 1; i <= 10; ++i) {
        // A new product starts with ten filled slots: each tag holds the built-in product's key as
        // text, not an empty value.
        EXPECT_EQ(f.cboPflanzenschutzmittelM(i).tag(), CStr(standard)) << i;
        EXPECT_EQ(f.txtPflanzenschutzmittelMenge(i).text(), QStringLiteral("0,00")) << i;
        // The default item's unit is the built-in one, whose short name is blank.
        EXPECT_EQ(f.panPflanzenschutzmittelEh(i).caption(), QString()) << i;
    }
    EXPECT_EQ(summe(f), QStringLiteral("0,00"));
    eingeben(f.txtBezeichnung, QStringLiteral("Neu"));
    driver.chooseTab(f.tabSeiten, 1);
    driver.click(f.schalter(QStringLiteral("chkPflanzenschutzmittelMischung")));
    tippen(f.cboPflanzenschutzmittelM(1), QStringLiteral("998"));
    // The slot is emptied on purpose. Leaving it brings no message, and the save puts the built-in
    // product's key in its place, as the check on Mittel2 shows.
    eingeben(f.cboPflanzenschutzmittelM(2), QString());
    driver.focus(f.txtPflanzenschutzmittelMenge(2));
    EXPECT_EQ(driver.boxCount(), 0);
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(999, QStringLiteral("Mischung")).toLong(), -1);
    EXPECT_EQ(gespeichert(999, QStringLiteral("Mittel2")).toLong(), standard.toLong());
    // The register number was not entered and is stored as a single blank, the same value mittel
    // gives its rows.
    EXPECT_EQ(gespeichert(999, QStringLiteral("Registernummer")).toString(), QStringLiteral(" "));
    EXPECT_EQ(gespeichert(999, QStringLiteral("Mittel1")).toLong(),
              wert(QStringLiteral("Select * from Pflanzenschutzmittel where nummer = 998"), QStringLiteral("Lnummer")).toLong());

    // A product is no component of itself.
    const QString selbst = CStr(gespeichert(999, QStringLiteral("Lnummer")));
    ASSERT_EQ(f.cboPflanzenschutzmittelM(1).tag(), CStr(gespeichert(998, QStringLiteral("Lnummer"))));
    tippen(f.cboPflanzenschutzmittelM(3), QStringLiteral("999"));
    driver.focus(f.txtPflanzenschutzmittelMenge(3));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("cboPflanzenschutzmittelM3")));
    // The message alone is not enough; the slot must not have taken over the key either.
    EXPECT_NE(f.cboPflanzenschutzmittelM(3).tag(), selbst);

    // At the highest number the proposal takes the lowest free one.
    driver.editText(f.cboPflanzenschutzmittelM(3), QString());
    driver.focus(f.txtPflanzenschutzmittelMenge(3));
    driver.click(f.cmdNeu);
    // 999 is taken, so counting up is no longer possible. Only 998 and 999 are in use, and the
    // lowest free number is 1.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
}

TEST_F(PflanzenschutzmittelTest, ChecksRunInTheirOrderOnTheirPages)
{
    mittel(1, QStringLiteral("Kupfer"));
    auto& f = fenster();
    // The message element is listed apart from the field because the two names differ: the
    // elements use a shorter form than the controls. It stays empty where no message is expected.
    const struct {
        const char* feld;
        const char* wert;
        bool gut;
        const char* element;
    } bereiche[] = {
        {"txtPflanzenschutzmittelAufwandmenge", "999999,99", true, ""},
        {"txtPflanzenschutzmittelAufwandmenge", "1000000", false, "txtPflanzenschutzmAufwandmenge"},
        {"txtPflanzenschutzmittelWartefrist", "999", true, ""},
        {"txtPflanzenschutzmittelWartefrist", "1000", false, "txtPflanzenschutzmWartefrist"},
        {"txtPflanzenschutzmittelPreis", "-1", false, "txtPflanzenschutzmPreis"},
    };
    for (const auto& b : bereiche) {
        SCOPED_TRACE(std::string(b.feld) + " " + b.wert);
        driver.clearBoxes();
        NumberBox& feld = f.zahl(QString::fromUtf8(b.feld));
        eingeben(feld, QString::fromUtf8(b.wert));
        // Leaving the field starts its check. The target is a plain text field whose own content
        // is valid, so a box can only come from the number.
        driver.focus(f.txtBezeichnung);
        if (b.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, meldung(QString::fromUtf8(b.element)));
            EXPECT_EQ(driver.focused(), &feld);
            // A refused value holds the focus, so it is replaced by 0 before the next case can
            // work on another field.
            driver.editText(feld, QStringLiteral("0"));
        }
    }

    // A number above the limit is reported before an empty name.
    driver.clearBoxes();
    driver.click(f.cmdNeu);
    // 1000 is one above the highest number, and the name is left empty, so the new record has two
    // errors at once.
    driver.editText(f.txtNummer, QStringLiteral("1000"));
    driver.click(f.cmdOK);
    // More than one box may come up here, which is why the lower bound is tested and then the
    // first box, not the last.
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_EQ(driver.boxes().front().prompt, meldung(QStringLiteral("txtPflanzenschutzmNummer")));
    driver.click(f.cmdschliessen);
}

// The fields refuse such values as they are typed; a stored product can hold them, and the record check reports
// one at a time in its order.
TEST_F(PflanzenschutzmittelTest, TheRecordCheckReportsAWrongPriceBeforeAWrongQuantity)
{
    mittel(1, QStringLiteral("Kupfer"));
    // Both values are written past the fields. They lie on different pages, so the page in front
    // tells which of them was reported.
    mittel(2, QStringLiteral("Alt"), {{QStringLiteral("preis"), 1000000}, {QStringLiteral("Menge5"), 1000000}});
    auto& f = fenster();
    driver.chooseGridCell(f.grdListe, 1, 1);
    // The second page is in front when the check runs, so the change to the first page for the
    // price can be seen.
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.txtPflanzenschutzmittelMenge(1));
    driver.focus(f.grdListe);
    // Loading and walking through the fields may have left boxes; the next count is to cover the
    // record check alone.
    driver.clearBoxes();
    driver.chooseGridCell(f.grdListe, 0, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("txtPflanzenschutzmPreis")));
    EXPECT_EQ(f.tabSeiten.currentTab(), 0);
    // The refused move leaves the window on the product with the errors, not on the one that was
    // clicked.
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Alt"));
    // With the price put right, the same move gets as far as the next error, the quantity in slot
    // 5.
    driver.editText(f.zahl(QStringLiteral("txtPflanzenschutzmittelPreis")), QStringLiteral("12"));
    driver.focus(f.grdListe);
    driver.clearBoxes();
    driver.chooseGridCell(f.grdListe, 0, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("txtPflanzenschutzmittelM5")));
    EXPECT_EQ(f.tabSeiten.currentTab(), 1);
    EXPECT_EQ(driver.focused(), &f.txtPflanzenschutzmittelMenge(5));
}

TEST_F(PflanzenschutzmittelTest, BalisEntriesAreTrimmedAndTheEntrysTextIsSaved)
{
    // The catalogue must be in place before the window opens, as the list is filled then. Of the
    // two entries just Kupferkalk is taken; the one with 303 stays out.
    katalog({balis("7", "Kupferkalk", "083"), balis("8", "Winterweizen", "303")});
    mittel(1, QStringLiteral("Kupfer"), {{QStringLiteral("Balisnummer"), 7}});
    mittel(2, QStringLiteral("Schwefel"));
    auto& f = fenster();
    ASSERT_EQ(f.cboPflanzenschutzmittelBalisZuordnung.listCount(), 1);
    EXPECT_EQ(f.cboPflanzenschutzmittelBalisZuordnung.list(0), QStringLiteral("Kupferkalk"));
    // The stored 7 is shown with four digits. The list finds its entry by the number, so the
    // padding does not matter.
    EXPECT_EQ(f.txtPflanzenschutzmittelBalisCode.text(), QStringLiteral("0007"));
    EXPECT_EQ(f.cboPflanzenschutzmittelBalisZuordnung.listIndex(), 0);
    driver.chooseGridCell(f.grdListe, 1, 1);
    // A typed code selects its entry.
    eingeben(f.txtPflanzenschutzmittelBalisCode, QStringLiteral("7"));
    // The typed code is looked up when its field is left, so the selection is checked after the
    // focus has moved.
    driver.focus(f.cboPflanzenschutzmittelBalisZuordnung);
    EXPECT_EQ(f.cboPflanzenschutzmittelBalisZuordnung.listIndex(), 0);
    driver.chooseGridCell(f.grdListe, 0, 1);
    // Only the code was typed. The text that is saved beside it comes from the selected entry.
    EXPECT_EQ(gespeichert(2, QStringLiteral("balistext")).toString(), QStringLiteral("Kupferkalk"));
    EXPECT_EQ(gespeichert(2, QStringLiteral("Balisnummer")).toLong(), 7);
}

TEST_F(PflanzenschutzmittelTest, AProductInUseIsNotDeleted)
{
    // Each case adds one reference to a new product. A stock booking counts by its kind: the same
    // product key in Artikel keeps the product with kind 2 but not with kind 0.
    const struct {
        const char* tabelle;
        const char* feld;
        int art;   // a booking's kind; -1: no kind
        bool verwendet;
    } faelle[] = {
        {"Maßnahmenpflschm", "pflschm", -1, true}, {"PSMplandetails", "Pflanzenschutzmittel", -1, true},
        {"Lagerbuchungen", "Artikel", 2, true},    {"Lagerbuchungen", "Artikel", 0, false},
        {"Pflanzenschutzmittel", "Mittel7", -1, true},
    };
    int nummer = 1;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.tabelle) + " " + std::to_string(fall.art));
        const Variant v = mittel(nummer, QStringLiteral("Mittel %1").arg(nummer));
        if (QString::fromUtf8(fall.tabelle) == QStringLiteral("Pflanzenschutzmittel")) {
            // A mixture has to be a complete product, so it is built by mittel. The 900 keeps its
            // number apart from the counted ones: case 5 adds product 5 and mixture 905.
            mittel(900 + nummer, QStringLiteral("Mischung"), {{QStringLiteral("Mittel7"), v}});
        } else {
            Werte w{{QString::fromUtf8(fall.feld), v}};
            // The kind column exists for the bookings' sake, so it is set only where the case
            // gives one.
            if (fall.art >= 0)
                w.emplace_back(QStringLiteral("Art"), fall.art);
            anfuegen(QString::fromUtf8(fall.tabelle), w);
        }
        auto& f = fenster();
        // The grid row is looked up by number, because the rows shift: products that were kept
        // stay in the list, while the one from case 4 is deleted.
        const std::vector<int> nummern = listenNummern(f.grdListe);
        driver.chooseGridCell(f.grdListe, int(std::find(nummern.begin(), nummern.end(), nummer) - nummern.begin()), 1);
        // Makes sure that the right product is loaded before the delete, so a wrong row cannot
        // pass for a result.
        ASSERT_EQ(f.txtNummer.text(), QString::number(nummer));
        driver.clearBoxes();
        // The delete is confirmed in every case, so a product that survives was kept by its
        // reference and not by the answer.
        driver.answer(msg::Yes);
        driver.click(f.cmdLoeschen);
        EXPECT_EQ(anzahl(QStringLiteral("Select * from Pflanzenschutzmittel where Lnummer = ?"), {v}), fall.verwendet ? 1 : 0);
        // Closes the windows, so the next round opens a new one that loads the product added for
        // it.
        hub().Unload();
        ++nummer;
    }
}


// The bulk buttons ask with the window's own question elements; Enter walks the mixture page slot by slot.
TEST_F(PflanzenschutzmittelTest, BulkQuestionsAndTheMixturePagesEnterChain)
{
    // The product starts inactive, so that activating it makes a difference in the table.
    mittel(1, QStringLiteral("Kupfer"), {}, 0);
    auto& f = fenster();
    driver.answer(msg::Yes);
    driver.click(f.cmdAktivieren);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmPflanzenschutzmittel", "cmdPflanzenschutzAktivieren", "", "frage"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Aktiv")).toLong(), 1);
    // No must leave the row as it is. The product stays at the 1 written by the step before.
    driver.answer(msg::No);
    driver.click(f.cmdDeaktivieren);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmPflanzenschutzmittel", "cmdPflanzenschutzdeaktivieren", "", "frage"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Aktiv")).toLong(), 1);

    // Turned on after the bulk buttons, since the walk that follows is the part that needs it.
    EnterAlsTab = 1;
    driver.chooseTab(f.tabSeiten, 1);
    // With the mixture page in front, Enter in the list leads to the first component and not to a
    // field of the first page.
    driver.focus(f.grdListe);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cboPflanzenschutzmittelM(1));
    // Each round goes from slot i to its quantity and on to slot i + 1, passing over the unit,
    // which is only shown. After round 3 the focus is on slot 4.
    for (int i = 1; i <= 3; ++i) {
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), &f.txtPflanzenschutzmittelMenge(i)) << i;
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), &f.cboPflanzenschutzmittelM(i + 1)) << i;
    }
}

} // namespace
} // namespace fq::test

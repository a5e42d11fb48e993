// The crop rotations window: the ten crop belegung with their display, their leave check and their kinds, the Enter
// walk through the belegung, new rows on the built-in crop, loads of gone crops and Nulls, copies, duplicates,
// deletes while field pieces follow a rotation, the bulk change under a filter and Esc.

#include "masterdata/frmFruchtfolgen.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// Each TEST_F gets its own instance, so the constructor lays down the same crops for every case. A
// test then inserts its rotations, opens the window with fenster(), works it through the driver
// and reads the table back with zeile() and wert(). Rows must be in place before fenster() is
// called, as the window shows what it loaded then.
class FruchtfolgenTest : public StammdatenTest {
protected:
    FruchtfolgenTest()
    {
        // Rotations go before crops because their ten Kultur columns hold crop keys; the other
        // order would leave rows pointing at removed crops for a moment.
        eigeneZeilenLoeschen(tabelle);
        eigeneZeilenLoeschen(QStringLiteral("Kulturen"));
        // Read after the clearing above, so the crop numbered 0 has to survive it. Its key fills
        // every slot that a test leaves open.
        keineKultur = wert(QStringLiteral("Select Lnummer from Kulturen where nummer = 0"), QStringLiteral("Lnummer"));
        // The numbers have one, two and four digits, so that both the padding to four places and a
        // number that fills them come up in the tests.
        weizen = kultur(7, QStringLiteral("Weizen"));
        // The trailing blank is deliberate test data: the leave check has to find this crop for a
        // typed name with other blanks around it.
        gerste = kultur(12, QStringLiteral("Gerste "));
        mais = kultur(2, QStringLiteral("Mais"));
        raps = kultur(1234, QStringLiteral("Raps"));
        hafer = kultur(30, QStringLiteral("Hafer"), 0);
    }
    // Returns the key of the new row, which is what the Kultur columns and the combo tags hold. It
    // is not the number shown to the user, so never compare it with nummer.
    Variant kultur(int nummer, const QString& name, int aktiv = 1)
    {
        return anfuegen(QStringLiteral("Kulturen"), {{QStringLiteral("Status"), 0},
                                                     {QStringLiteral("Aktiv"), aktiv},
                                                     {QStringLiteral("nummer"), nummer},
                                                     {QStringLiteral("bezeichnung"), name}});
    }
    // A rotation whose belegung hold the crops and kinds given, the rest the built-in crop without a kind.
    Variant fruchtfolge(int nummer, const QString& name, const std::vector<std::pair<Variant, Variant>>& belegung = {})
    {
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), 1},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        // Slots count from 1, the vector from 0. With three entries, i = 3 still reads
        // belegung[2], while i = 4 gets keineKultur and kind 0. A Null kind in an entry is passed
        // on as Null and not turned into 0.
        for (int i = 1; i <= frmFruchtfolgen::SLOTS; ++i) {
            const bool da = size_t(i) <= belegung.size();
            w.push_back({QStringLiteral("Kultur%1").arg(i), da ? belegung[size_t(i - 1)].first : keineKultur});
            w.push_back({QStringLiteral("Art%1").arg(i), da ? belegung[size_t(i - 1)].second : Variant(0)});
        }
        return anfuegen(tabelle, w);
    }
    frmFruchtfolgen& fenster() { return oeffnen<frmFruchtfolgen>(tabelle); }
    // Looks a rotation up by its visible number, not by its key, so a test that changes or repeats
    // numbers has to know which row it will hit.
    QString zeile(int nummer) { return QStringLiteral("Select * from Fruchtfolgen where nummer = %1").arg(nummer); }

    const QString tabelle = QStringLiteral("Fruchtfolgen");
    Variant keineKultur, weizen, gerste, mais, raps, hafer;
};

TEST_F(FruchtfolgenTest, ASlotShowsItsCropFourWideAndItsLeaveCheckFindsNameOrNumber)
{
    // Hafer is inactive and sits in slot 3 only. Slot 4 starts on the built-in crop, which is why
    // "30" is refused there further down but accepted in slot 3.
    fruchtfolge(1, QStringLiteral("Getreide"), {{weizen, 1}, {raps, 1}, {hafer, 3}});
    auto& f = fenster();
    EXPECT_EQ(f.cboKulturen(1).text(), QStringLiteral("   7 Weizen"));
    EXPECT_EQ(f.cboKulturen(2).text(), QStringLiteral("1234 Raps"));
    // The slot keeps its own inactive crop.
    EXPECT_EQ(f.cboKulturen(3).text(), QStringLiteral("  30 Hafer"));

    struct Fall {
        const char* eingabe;
        Variant kultur;   // Null: refused
    };
    // The results fit a number read from the first four characters: "12345" gives 1234 and so
    // Raps, "2-Mais" gives 2, and "    7" has four blanks there and finds nothing. "30" names a
    // crop that is inactive and not slot 4's own.
    const Fall faelle[] = {
        {"  Gerste  ", gerste}, {"12", gerste}, {"12345", raps}, {"2-Mais", mais}, {"    7", Variant::null()},
        {"", Variant::null()},  {"30", Variant::null()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        // Boxes add up over the loop, so without clearing them the counts below would include
        // those of earlier cases.
        driver.clearBoxes();
        // An empty string gives tippen no characters to type, so the empty case has to go through
        // the other helper.
        if (*fall.eingabe)
            tippen(f.cboKulturen(4), QString::fromUtf8(fall.eingabe));
        else
            eingeben(f.cboKulturen(4), QString());
        // Moving the focus to the next slot is what sets off the leave check of slot 4.
        driver.focus(f.cboKulturen(5));
        if (fall.kultur.isNull()) {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QStringLiteral("frmFruchtfolgen"), QStringLiteral("cboKulturen4")));
            EXPECT_EQ(driver.focused(), &f.cboKulturen(4));
            // Put right, so that the next case starts from a slot that may be left.
            tippen(f.cboKulturen(4), QStringLiteral("7"));
            driver.focus(f.cboKulturen(5));
        } else {
            EXPECT_EQ(driver.boxCount(), 0);
            // The tag carries the key as text, so comparing it proves which row was found, where
            // the displayed text alone would not.
            EXPECT_EQ(f.cboKulturen(4).tag(), CStr(fall.kultur));
        }
    }
    // The last case, "30", was refused and then corrected with 7, so the slot ends on Weizen.
    EXPECT_EQ(f.cboKulturen(4).text(), QStringLiteral("   7 Weizen"));
    // The slot's own inactive crop may be typed by its number.
    driver.clearBoxes();
    tippen(f.cboKulturen(3), QStringLiteral("30"));
    driver.focus(f.cboKulturen(4));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(f.cboKulturen(3).tag(), CStr(hafer));
}

TEST_F(FruchtfolgenTest, KindsLoadFromTheStoredDigitsAndSaveNoneAsZero)
{
    // Slots 4 and 5 hold 7 and Null, neither of which matches an option, so every option of theirs
    // must be off after loading.
    fruchtfolge(1, QStringLiteral("Arten"), {{weizen, 1}, {weizen, 2}, {weizen, 3}, {weizen, 7},
                                            {weizen, Variant::null()}});
    fruchtfolge(2, QStringLiteral("Voll"), {{mais, 3}, {mais, 3}, {mais, 3}, {mais, 3}, {mais, 3}});
    auto& f = fenster();
    // Going to the row full of kind 3 and back makes leftovers visible: had loading failed to
    // clear the options, slots 1, 2, 4 and 5 would still show kind 3.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        for (int a = 1; a <= frmFruchtfolgen::ARTEN; ++a)
            EXPECT_EQ(f.optArt(i, a).value(), i == a);
    }
    // The secondary option of slot 2 clears only slot 2's others.
    driver.click(f.optArt(2, 2));
    // Picking the same kind in two slots shows that each slot is a group of its own: slot 1 loses
    // kind 1, while slot 2 keeps kind 2.
    driver.click(f.optArt(1, 2));
    EXPECT_FALSE(f.optArt(1, 1).value());
    EXPECT_TRUE(f.optArt(2, 2).value());
    EXPECT_TRUE(f.optArt(3, 3).value());
    // Choosing another row saves the one being left, so the table can be read from here on.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    const QString sql = zeile(1);
    EXPECT_EQ(wert(sql, QStringLiteral("Art1")).toLong(), 2);
    EXPECT_EQ(wert(sql, QStringLiteral("Art2")).toLong(), 2);
    EXPECT_EQ(wert(sql, QStringLiteral("Art3")).toLong(), 3);
    // Slots 4 and 5 were stored as 7 and Null. With no option set they are written back as 0, so a
    // save also evens out such values.
    for (const char* feld : {"Art4", "Art5", "Art10"})
        EXPECT_EQ(wert(sql, QString::fromUtf8(feld)).toLong(), 0) << feld;
    EXPECT_EQ(wert(sql, QStringLiteral("Kultur1")), weizen);
}

TEST_F(FruchtfolgenTest, EnterRunsFromACropToItsKindAndOnToTheNextSlot)
{
    fruchtfolge(1, QStringLiteral("Folge"), {{weizen, 1}, {weizen, 0}, {weizen, 2}});
    auto& f = fenster();
    EnterAlsTab = 1;
    driver.focus(f.cboKulturen(1));
    driver.pressKey(key::Return);
    // Slot 1 is stored with kind 1, so Enter goes to the option that is set and not just to the
    // next control.
    EXPECT_EQ(driver.focused(), &f.optArt(1, 1));
    // Without a kind the focus stays in the combo.
    driver.focus(f.cboKulturen(2));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cboKulturen(2));
    for (int a = 1; a <= frmFruchtfolgen::ARTEN; ++a) {
        driver.focus(f.optArt(3, a));
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), &f.cboKulturen(4)) << a;
        // Focus and Enter pass through all kinds of slot 3, yet the stored kind 2 has to stay
        // chosen: walking must not select.
        EXPECT_TRUE(f.optArt(3, 2).value());
    }
    // The last slot ends at the list while browsing and at OK for a new row.
    driver.focus(f.optArt(10, 1));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.grdListe);
    driver.click(f.cmdNeu);
    driver.focus(f.optArt(10, 3));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cmdOK);
}

TEST_F(FruchtfolgenTest, ANewRotationStartsOnTheBuiltInCropAndACopyCarriesEverySlot)
{
    // All ten slots are filled, among them one without a kind and, in slot 10, the inactive Hafer.
    // The copy further down is saved without a box, so a crop carried over from the source is
    // accepted although it is inactive.
    fruchtfolge(1, QStringLiteral("Getreide"), {{weizen, 1}, {gerste, 2}, {mais, 3}, {raps, 1}, {weizen, 0},
                                               {gerste, 1}, {mais, 1}, {raps, 2}, {weizen, 3}, {hafer, 1}});
    auto& f = fenster();
    driver.click(f.cmdNeu);
    // The proposed number is one above the highest in use: 2 after 1 here, 3 after 2 for the copy.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    for (int i = 1; i <= frmFruchtfolgen::SLOTS; ++i) {
        EXPECT_EQ(f.cboKulturen(i).tag(), CStr(keineKultur)) << i;
        EXPECT_EQ(f.art(i), 0) << i;
    }
    eingeben(f.txtBezeichnung, QStringLiteral("Leer"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(wert(zeile(2), QStringLiteral("Kultur10")), keineKultur);
    EXPECT_EQ(wert(zeile(2), QStringLiteral("Art10")).toLong(), 0);
    EXPECT_EQ(wert(zeile(2), QStringLiteral("Aktiv")).toLong(), 1);

    // Back to the first rotation, since the copy is taken from the current row and the empty one
    // was saved last.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    driver.click(f.cmdKopieren);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("3"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    for (int i = 1; i <= frmFruchtfolgen::SLOTS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(wert(zeile(3), QStringLiteral("Kultur%1").arg(i)), wert(zeile(1), QStringLiteral("Kultur%1").arg(i)));
        EXPECT_EQ(wert(zeile(3), QStringLiteral("Art%1").arg(i)), wert(zeile(1), QStringLiteral("Art%1").arg(i)));
    }

    // A number in use keeps the new row open under its number field.
    driver.click(f.cmdNeu);
    f.txtNummer.setText(QStringLiteral("1"));
    eingeben(f.txtBezeichnung, QStringLiteral("Doppelt"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmFruchtfolgen", "Allgemein", "speichern", "vorhanden1") + "\n\n" +
                                           texte("frmFruchtfolgen", "Allgemein", "speichern", "vorhanden2"));
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Doppelt"));
    EXPECT_EQ(driver.focused(), &f.txtNummer);
}

TEST_F(FruchtfolgenTest, AGoneCropLoadsEmptyAndRefusesTheSaveAsDoesARowOfNulls)
{
    fruchtfolge(1, QStringLiteral("Voll"), {{weizen, 1}, {weizen, 1}, {weizen, 1}, {weizen, 1}});
    // Key 99999 is meant to match no crop. Slot 4 of the first rotation is filled, so an empty
    // slot 4 here cannot be mistaken for one that was never set.
    fruchtfolge(2, QStringLiteral("Verloren"), {{weizen, 1}, {weizen, 1}, {weizen, 1}, {Variant(99999), 1}});
    anfuegen(tabelle, {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 3}});
    auto& f = fenster();
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(f.cboKulturen(4).text(), QString());
    EXPECT_EQ(f.cboKulturen(4).tag(), QString());
    EXPECT_EQ(f.cboKulturen(3).tag(), CStr(weizen));
    // Touched, the row cannot be left until slot 4 names a crop.
    driver.focus(f.txtBezeichnung);
    EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 2, 2));
    // The boxes were not cleared before, so a count of one also proves that opening the window and
    // loading the gone crop raised no message.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(QStringLiteral("frmFruchtfolgen"), QStringLiteral("cboKulturen4")));
    EXPECT_EQ(driver.focused(), &f.cboKulturen(4));
    eingeben(f.cboKulturen(4), QStringLiteral("Mais"));
    // The same move that was refused now succeeds and saves slot 4 on its way.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 2, 2));
    EXPECT_EQ(wert(zeile(2), QStringLiteral("Kultur4")), mais);
    // The row of Nulls shows nothing of the rows before it.
    EXPECT_EQ(f.txtBezeichnung.text(), QString());
    for (int i = 1; i <= frmFruchtfolgen::SLOTS; ++i) {
        EXPECT_EQ(f.cboKulturen(i).tag(), QString()) << i;
        EXPECT_EQ(f.art(i), 0) << i;
    }
}

TEST_F(FruchtfolgenTest, ARotationAFieldPieceFollowsIsKeptAndTheBulkChangeTakesTheFilteredRows)
{
    // The field piece below stores this key, and that reference is what blocks the delete.
    const Variant genutzt = fruchtfolge(1, QStringLiteral("Weizen-Mais"));
    fruchtfolge(2, QStringLiteral("Weizen-Raps"));
    fruchtfolge(3, QStringLiteral("Gerste"));
    anfuegen(QString::fromUtf8("Feldstücke"), {{QStringLiteral("Aktiv"), 1},
                                               {QStringLiteral("nummer"), 1},
                                               {QStringLiteral("bezeichnung"), QStringLiteral("Acker")},
                                               {QStringLiteral("Fruchtfolge"), genutzt}});
    auto& f = fenster();
    // No answer is queued, as the refusal has to come as the only box, without a question first.
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmFruchtfolgen", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Feldstücke", "text"));
    EXPECT_EQ(anzahl(zeile(1)), 1);

    driver.editGridFilter(f.grdListe, 2, QStringLiteral("Weizen"));
    // The answer is queued before the click because the question is asked while the click is still
    // running.
    driver.answer(msg::Yes);
    driver.click(f.cmdDeaktivieren);
    // The first rotation is among the two: being followed by a field piece stops its delete but
    // not its deactivation.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Fruchtfolgen where Aktiv = 0")), 2);
    EXPECT_EQ(wert(zeile(3), QStringLiteral("Aktiv")).toLong(), 1);
    EXPECT_EQ(f.cboAktivitaet.listIndex(), 1);
}

TEST_F(FruchtfolgenTest, EscDropsANewRotationThenClosesTheHub)
{
    fruchtfolge(1, QStringLiteral("Getreide"), {{weizen, 1}});
    auto& f = fenster();
    EXPECT_EQ(f.left(), hub().left() + hub().width() + 10);
    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Neu"));
    // Escape depends on the mode: with a new row open it drops the row and returns to browsing,
    // and the window stays.
    driver.pressKey(key::Escape);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    EXPECT_EQ(f.cboKulturen(1).tag(), CStr(weizen));
    driver.focus(f.optArt(1, 2));
    // The second Escape, pressed while browsing, unloads both windows. f refers to a form that is
    // no longer loaded, so nothing after this may use it.
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().loadedForm<frmFruchtfolgen>(), nullptr);
    EXPECT_EQ(app().loadedForm<stamm>(), nullptr);
    // One row left means that the dropped rotation was never written. Rows with Aktiv -1 are kept
    // out of the count.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Fruchtfolgen where Aktiv <> -1")), 1);
}

} // namespace
} // namespace fq::test

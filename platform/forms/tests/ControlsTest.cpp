// Properties and events of the unbound control kinds.

#include "platform/forms/tests/DemoForm.h"
#include "platform/forms/tests/Printers.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>

using namespace fq;
using demo::DemoForm;

namespace {

// Runs f and gives the number of the RuntimeError it raised, or 0 when it returned normally, so a
// comparison with an expected number also fails when nothing was raised. An exception of another
// type is not caught here and fails the test itself.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// GoogleTest builds a new fixture for each test, so properties changed, entries logged and
// handlers set in one test do not reach the next.
class FormsControls : public ::testing::Test {
protected:
    // Declared before the form, because members are initialised in the order of their declaration
    // and the form comes out of this driver.
    TestDriver driver;
    DemoForm& form = driver.form<DemoForm>();
    void SetUp() override
    {
        // Otherwise an empty name box refuses to be left, and the tests could not move the focus
        // away from it.
        form.nameRequired = false;
        form.Show();
        // Cleared after Show, so that the counts below hold only what the test itself sets off.
        form.log.clear();
    }
    // Counts entries equal to the whole string, arguments included: "tvBaum.NodeClick sorten" does
    // not match a click on another node.
    int count(const QString& entry) const { return int(std::count(form.log.begin(), form.log.end(), entry)); }

    // Each text typed into the quantity over 7: whether it is taken, and the value the box holds then.
    struct Typed { const char* typed; bool accepted; double value; };
    // The check of a typed number runs when the box loses the focus, so each case types into the
    // quantity and then moves to the name box. The old value 7 is what a refused text must leave
    // behind; a case expecting 7 as an accepted value would prove nothing.
    void expectTyped(std::initializer_list<Typed> cases)
    {
        for (const Typed& c : cases) {
            form.txtMenge.setValue(7);
            driver.focus(form.txtMenge);
            driver.editText(form.txtMenge, QString::fromUtf8(c.typed));
            // Drops what focusing and typing logged, so that only the leaving of the box is
            // counted.
            form.log.clear();
            driver.focus(form.txtName);
            EXPECT_EQ(count("txtMenge.RangeError"), c.accepted ? 0 : 1) << c.typed;
            EXPECT_DOUBLE_EQ(form.txtMenge.value().toDouble(), c.value) << c.typed;
            driver.clearBoxes();
            // Starts the next case from the name box, wherever a refusal left the focus.
            form.txtName.SetFocus();
        }
    }
};

TEST_F(FormsControls, TextBoxMaxLengthAndSelection)
{
    // No field is named here: the text goes to the field with the focus, which after Show is the
    // name box.
    driver.type("Winterweizen Sorte Alpha");
    EXPECT_EQ(form.txtName.text(), "Winterweizen Sorte A");     // 20 characters, the rest refused
    // Positions count from 0: "Winter" takes 0 to 5, so start 6 and length 6 cover "weizen".
    // Replacing them with the six letters of "gerste" leaves the caret behind the new text, at 6 +
    // 6 = 12.
    form.txtName.setSelStart(6);
    form.txtName.setSelLength(6);
    EXPECT_EQ(form.txtName.selText(), "weizen");
    form.txtName.setSelText("gerste");
    EXPECT_EQ(form.txtName.text(), "Wintergerste Sorte A");
    EXPECT_EQ(form.txtName.selStart(), 12);
    // Backspace with a selection removes the selection only.
    form.txtName.setSelStart(0);
    form.txtName.setSelLength(6);
    driver.pressKey(key::Back);
    EXPECT_EQ(form.txtName.text(), "gerste Sorte A");

    // The limit never cuts a character in two: an emoji on the 20th place (two places) does not fit and goes whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\xBE");
    // The limit of 20 counts UTF-16 units, and the emoji takes two of them: 19 + 2 = 21 is too
    // long, so only the 19 letters remain.
    driver.editText(form.txtName, QString(19, QLatin1Char('a')) + emoji);
    EXPECT_EQ(form.txtName.text(), QString(19, QLatin1Char('a')));
    // Here 18 + 2 = 20 just fits, and the "b" after it is the one refused.
    driver.editText(form.txtName, QString(18, QLatin1Char('a')) + emoji + QLatin1Char('b'));
    EXPECT_EQ(form.txtName.text(), QString(18, QLatin1Char('a')) + emoji);
}

TEST_F(FormsControls, LockedOrDisabledFieldRefusesTyping)
{
    form.txtName.setText("fest");
    form.txtName.setLocked(true);
    // Both ways of entering text are tried, single keys to the focused field and a whole text to a
    // named one; the text set by code before the lock must survive both.
    driver.type("x");
    driver.editText(form.txtName, "anders");
    EXPECT_EQ(form.txtName.text(), "fest");
}

TEST_F(FormsControls, NumberBoxValueIsNullWhenEmptyAndMasksApply)
{
    // An empty box is Null, not 0, so a caller can tell "nothing entered" from a quantity of zero.
    EXPECT_TRUE(form.txtMenge.value().isNull());
    // The display format applies while the focus is elsewhere, the edit format while the box has
    // it. The masks are written with the English comma and point whatever the region; the text
    // comes out with the regional signs, so 1234.5 reads "1.234,50" and, when editing, "1234,50".
    form.txtMenge.setDisplayFormat("#,##0.00");
    form.txtMenge.setEditFormat("0.00");
    form.txtMenge.setMaxValue(99999);
    form.txtMenge.setValue(1234.5);
    EXPECT_EQ(form.txtMenge.text(), "1.234,50");
    driver.focus(form.txtMenge);
    EXPECT_EQ(form.txtMenge.text(), "1234,50");
    driver.editText(form.txtMenge, "");
    // Leaving the emptied box must neither bring back the old number nor format the Null as
    // "0,00".
    driver.focus(form.chkAktiv);
    EXPECT_TRUE(form.txtMenge.value().isNull());
    EXPECT_TRUE(form.txtMenge.number().isNull());
    EXPECT_EQ(form.txtMenge.text(), "");
}

TEST_F(FormsControls, NumberBoxTakesTypedRegionalNumbersAtTheEdges)
{
    // The limit lies above every number in the table, so it is not what turns 999,01 away. 0 and
    // 999 stand exactly on the edges of the range, -0,01 and 999,01 just outside; "abc", no number
    // at all, is reported by the same RangeError.
    form.mengeLimit = 1000;
    expectTyped({{"0", true, 0}, {"999", true, 999}, {"12,5", true, 12.5}, {"-0,01", false, 7}, {"999,01", false, 7},
                 {"abc", false, 7}});
}

// A box given other signs than the regional ones shows and takes its numbers with them: the English point and comma
// swapped with the German ones, a typed regional comma then read as a grouping sign and refused where it groups no
// three digits.
TEST_F(FormsControls, NumberBoxWithSignsOfItsOwnShowsAndTakesThem)
{
    // Both the form's limit and the box's own maximum are raised, so that 1234.5 is in range and a
    // refusal below can come only from the signs.
    form.mengeLimit = 100000;
    form.txtMenge.setMaxValue(99999);
    form.txtMenge.setDisplayFormat("#,##0.00");
    // The decimal sign comes first, then the grouping sign. The mask stays as it was; only the
    // signs shown and read change.
    form.txtMenge.setNumberSigns(QLatin1Char('.'), QLatin1Char(','));
    form.txtMenge.setValue(1234.5);
    EXPECT_EQ(form.txtMenge.text(), "1,234.50");
    // In "12,5" the comma groups a single digit, and in "1.234,5" it stands after the decimal
    // point; both are refused instead of being read as 12.5 or 1234.5.
    expectTyped({{"12.5", true, 12.5}, {"1,234.5", true, 1234.5}, {"12,5", false, 7}, {"1.234,5", false, 7}});
    // Null signs: the regional ones again.
    form.txtMenge.setNumberSigns(QChar(), QChar());
    form.txtMenge.setValue(1234.5);
    EXPECT_EQ(form.txtMenge.text(), "1.234,50");
}

TEST_F(FormsControls, DateBoxStoresYyyymmddAndShowsDdMmYyyy)
{
    // The stored form is year, month, day without separators; the shown form is derived from it.
    form.txtDatum.setStoredText("20240301");
    EXPECT_EQ(form.txtDatum.text(), "01.03.2024");
    driver.focus(form.txtDatum);
    driver.editText(form.txtDatum, "5.4.24");
    // The typed text is turned into a date only on leaving the box: "5.4.24" is day, month and a
    // year of two digits, completed to 2024, and the box then shows it in full.
    driver.focus(form.txtName);
    EXPECT_EQ(form.txtDatum.storedText(), "20240405");
    EXPECT_EQ(form.txtDatum.text(), "05.04.2024");

    driver.focus(form.txtDatum);
    driver.editText(form.txtDatum, "31.02.2024");
    form.log.clear();
    // February has no 31st, so leaving raises InvalidDate once, and both the stored and the shown
    // date go back to the last good one.
    driver.focus(form.txtName);
    EXPECT_EQ(count("txtDatum.InvalidDate"), 1);
    EXPECT_EQ(form.txtDatum.storedText(), "20240405");
    EXPECT_EQ(form.txtDatum.text(), "05.04.2024");

    form.txtDatum.setStoredText("");
    EXPECT_TRUE(form.txtDatum.value().isNull());
    // Code that sets a text which is no date gets error 380, while the same mistake by a user is
    // reported through the InvalidDate event.
    EXPECT_EQ(errorOf([&] { form.txtDatum.setText("kein Datum"); }), 380);
}

TEST_F(FormsControls, DateBoxTakesOnlyADateItCanStoreAndKeepsTheOldOneOtherwise)
{
    struct Case {
        const char* typed;
        const char* stored;   // nullptr: refused, the old date stays
    };
    // The accepted rows also cover blanks around the date, a date typed in its stored form, and
    // the empty text, which clears the field without an event. Among the refused ones, "99999999"
    // has the eight digits of the stored form but no valid month or day.
    const Case cases[] = {
        {"29.02.2024", "20240229"}, {"1.1.9999", "99990101"}, {"01.01.1900", "19000101"}, {"20260315", "20260315"},
        {" 7.8.26 ", "20260807"},   {"", ""},
        // A year of five digits made a date that no stored text could hold: the field emptied without a word.
        {"1.1.99999", nullptr},     {"1.1.2026000", nullptr}, {"31.02.2026", nullptr}, {"1.13.2026", nullptr},
        {"0.1.2026", nullptr},      {"-1.1.2026", nullptr},   {"1.1.-2026", nullptr},  {"1.1.2026.1", nullptr},
        {"1e308", nullptr},         {"abc", nullptr},         {"99999999", nullptr},   {"1.1.0000", nullptr},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since an accepted one replaces it; this is the date a refused
        // text must leave in place.
        form.txtDatum.setStoredText("20240405");
        driver.focus(form.txtDatum);
        driver.editText(form.txtDatum, QString::fromLatin1(c.typed));
        form.log.clear();
        driver.focus(form.txtName);
        // The test is on the pointer, not on the text: the empty string in the table is not
        // nullptr and so counts as accepted.
        EXPECT_EQ(count("txtDatum.InvalidDate"), c.stored ? 0 : 1) << c.typed;
        EXPECT_EQ(form.txtDatum.storedText(), QString::fromLatin1(c.stored ? c.stored : "20240405")) << c.typed;
    }
}

TEST_F(FormsControls, ComboBoxListIndexTextAndClick)
{
    auto& cbo = form.cboAuswahl;
    // -1 means that no entry is chosen.
    EXPECT_EQ(cbo.listIndex(), -1);
    // A choice made by code raises Click just as one by the user does, but only when the index
    // changes.
    cbo.setListIndex(1);
    EXPECT_EQ(count("cboAuswahl.Click"), 1);
    cbo.setListIndex(1);                       // no change, no Click
    EXPECT_EQ(count("cboAuswahl.Click"), 1);
    // The match sets the index, and the box takes the spelling of the entry, not that of the
    // caller.
    cbo.setText("ALLE SORTEN");                // letter case ignored
    EXPECT_EQ(cbo.listIndex(), 2);
    EXPECT_EQ(cbo.text(), "alle Sorten");
    EXPECT_EQ(errorOf([&] { cbo.setText("gibt es nicht"); }), 383);   // a drop-down list takes entries only
    // The three entries have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(errorOf([&] { cbo.setListIndex(3); }), 380);

    cbo.onDropDown = [&] { form.log.push_back("cboAuswahl.DropDown"); };
    cbo.setDroppedDown(true);
    EXPECT_EQ(count("cboAuswahl.DropDown"), 1);
    driver.chooseListEntry(cbo, 0);
    EXPECT_FALSE(cbo.droppedDown());
    EXPECT_EQ(cbo.listIndex(), 0);
}

TEST_F(FormsControls, ComboWithEditPartKeepsTypedText)
{
    auto& cbo = form.cboAuswahl;
    // Style 0 gives the combo a field to type in, where a text that is no entry is allowed instead
    // of raising 383.
    cbo.setStyle(0);
    cbo.setListIndex(0);
    driver.focus(cbo);
    driver.editText(cbo, "frei");
    // The typed text replaces that of the chosen entry, so the index falls back to -1; a typed
    // text equal to an entry chooses that entry again.
    EXPECT_EQ(cbo.text(), "frei");
    EXPECT_EQ(cbo.listIndex(), -1);
    driver.editText(cbo, "Inaktive Sorten");
    EXPECT_EQ(cbo.listIndex(), 1);
}

// Every field that holds typed text takes a control character one way, whether it is typed, pasted or put in
// by the program: as a blank, never cutting the text at it (a NUL ends a C string); a field of several lines
// keeps its line breaks and tabs. Characters that only look unusual stay.
TEST_F(FormsControls, AControlCharacterBecomesABlankInEveryTextFieldAndNeverCutsTheText)
{
    struct Fall {
        char16_t zeichen;
        bool steuerzeichen;
        bool inMehrerenZeilen;  // kept in a field of several lines
    };
    // The edges of the control ranges are covered: 0x001F is the last one below the blank, and
    // 0x007F, 0x0085 and 0x009F lie above the ASCII letters. The no-break space 0x00A0, the
    // accented letter and the line separator 0x2028 are no control characters and stay.
    const Fall faelle[] = {
        {0x0000, true, false}, {0x0001, true, false}, {0x0008, true, false}, {0x0009, true, true},
        {0x000A, true, true},  {0x000D, true, true},  {0x001B, true, false}, {0x001F, true, false},
        {0x007F, true, false}, {0x0085, true, false}, {0x009F, true, false}, {0x00A0, false, false},
        {0x00E9, false, false}, {0x2028, false, false},
    };
    auto& cbo = form.cboAuswahl;
    // With a plain drop-down list, setting a text that is no entry would raise 383 before the
    // character could be looked at.
    cbo.setStyle(0);
    Grid grid(&form, "grdFrei");
    grid.addColumn("Text", "Text");
    // One row is needed so that the cell edit below has a cell to write to.
    grid.addRow({Variant(QStringLiteral("alt"))});
    grid.setAllowUpdate(true);
    grid.setFilterBar(true);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.zeichen));
        const QString roh = u"vor"_qs + QChar(f.zeichen) + u"nach"_qs;
        const QString eineZeile = f.steuerzeichen ? u"vor nach"_qs : roh;
        // For a line feed, the single-line text is "vor nach" and the multi-line text keeps the
        // break. For a character that is no control character the flag does not matter, because
        // the single-line text is already the raw one.
        const QString mehrereZeilen = f.inMehrerenZeilen ? roh : eineZeile;

        // The pass before left the box in its multi-line mode.
        form.txtName.setMultiLine(false);
        form.txtName.Clear();
        driver.editText(form.txtName, roh);
        EXPECT_EQ(form.txtName.text(), eineZeile);
        form.txtName.setText(roh);
        EXPECT_EQ(form.txtName.text(), eineZeile);
        // Emptied first, because setSelText inserts at the caret and would otherwise add to the
        // text of the step before.
        form.txtName.Clear();
        form.txtName.setSelText(roh);   // the menu's paste
        EXPECT_EQ(form.txtName.text(), eineZeile);
        form.txtName.setMultiLine(true);
        driver.editText(form.txtName, roh);
        EXPECT_EQ(form.txtName.text(), mehrereZeilen);

        driver.editText(cbo, roh);
        EXPECT_EQ(cbo.text(), eineZeile);
        cbo.setText(roh);
        EXPECT_EQ(cbo.text(), eineZeile);
        driver.editText(form.cboSorte, roh);
        EXPECT_EQ(form.cboSorte.text(), eineZeile);
        form.cboSorte.setText(QString());
        form.cboSorte.setSelText(roh);
        EXPECT_EQ(form.cboSorte.text(), eineZeile);

        EXPECT_TRUE(grid.userEditCell(0, 0, roh));
        EXPECT_EQ(grid.cellText(0, 0), eineZeile);
        grid.userEditFilter(0, roh);
        EXPECT_EQ(grid.filterText(0), eineZeile);
    }
    form.txtName.setMultiLine(false);
}

TEST_F(FormsControls, SortedListItemDataAndRemoval)
{
    ListBox& lst = form.lstEintraege;
    lst.Clear();
    // Single selection, as the test works with the one current entry.
    lst.setMultiSelect(0);
    lst.setSorted(true);
    for (const char* s : {"Roggen", "gerste", "Weizen", "Hafer"}) {
        lst.AddItem(QString::fromUtf8(s));
        // The sort decides where an entry lands, so newIndex has to be asked after each AddItem:
        // "Hafer", added last, lands at index 1 and gets 1 * 10 + 1 = 11.
        lst.setItemData(lst.newIndex(), lst.newIndex() * 10 + 1);
    }
    // Letter case does not count in the order; by character code "gerste" would come after the
    // capitals.
    EXPECT_EQ(lst.list(0), "gerste");
    EXPECT_EQ(lst.list(3), "Weizen");
    lst.setListIndex(2);                       // "Roggen"
    lst.RemoveItem(0);
    // Removing an entry above the chosen one shifts the index from 2 to 1, so the same entry stays
    // chosen.
    EXPECT_EQ(lst.listIndex(), 1);
    EXPECT_EQ(lst.text(), "Roggen");
    // Past the end, reading the item data raises 381, while reading the entry's text just gives an
    // empty one.
    EXPECT_EQ(errorOf([&] { lst.itemData(7); }), 381);
    EXPECT_EQ(lst.list(7), "");
}

// A list handed all its entries at once holds those alone, a sorted one in order, none chosen and without a Click.
TEST_F(FormsControls, EntriesGivenAtOnceReplaceThoseBefore)
{
    ListBox& lst = form.lstEintraege;
    lst.setMultiSelect(0);
    // A chosen entry and its item data are set up beforehand to show that neither survives the new
    // entries: afterwards the index is -1 and the data at index 1 is 0.
    lst.setListIndex(1);
    lst.setItemData(1, 7);
    // Drops any Click from the choice just made, since the test ends by expecting none.
    form.log.clear();
    for (const bool sortiert : {false, true}) {
        SCOPED_TRACE(sortiert);
        lst.setSorted(sortiert);
        lst.setItems({QStringLiteral("Roggen"), QStringLiteral("gerste"), QStringLiteral("Weizen")});
        ASSERT_EQ(lst.listCount(), 3);
        // The first entry tells the two orders apart; "Weizen" is last in both.
        EXPECT_EQ(lst.list(0), sortiert ? "gerste" : "Roggen");
        EXPECT_EQ(lst.list(2), "Weizen");
        EXPECT_EQ(lst.listIndex(), -1);
        EXPECT_EQ(lst.itemData(1), 0);
    }
    EXPECT_EQ(count("lstEintraege.Click"), 0);
}

TEST_F(FormsControls, ExtendedMultiSelect)
{
    ListBox& lst = form.lstEintraege;
    // Each selection set by code that changes something raises its own Click, hence two here.
    lst.setSelected(0, true);
    lst.setSelected(2, true);
    EXPECT_EQ(lst.selCount(), 2);
    EXPECT_TRUE(lst.selected(2));
    EXPECT_EQ(count("lstEintraege.Click"), 2);
    driver.chooseListEntry(lst, 3);            // a plain click selects just that entry
    EXPECT_EQ(lst.selCount(), 1);
    EXPECT_TRUE(lst.selected(3));
    EXPECT_EQ(count("lstEintraege.Click"), 3);
    // A click on one of several selected entries keeps it alone: the selection changed, so it is a Click; a
    // click that changes nothing is none.
    lst.setSelected(1, true);
    driver.chooseListEntry(lst, 3);
    EXPECT_EQ(lst.selCount(), 1);
    // Three so far, one for selecting entry 1 by code and one for the click that left entry 3
    // alone.
    EXPECT_EQ(count("lstEintraege.Click"), 5);
    driver.chooseListEntry(lst, 3);
    EXPECT_EQ(count("lstEintraege.Click"), 5);
}

TEST_F(FormsControls, OptionGroupsAndCheckBoxStates)
{
    // An option on the same form but in a group of its own: setting one clears only the others of
    // its group.
    OptionButton other(&form, "optAnders", -1, "zweite Gruppe");
    form.optArt0.setValue(true);
    other.setValue(true);
    EXPECT_TRUE(form.optArt0.value());          // another group is left alone
    form.optArt1.setValue(true);
    EXPECT_FALSE(form.optArt0.value());
    EXPECT_TRUE(other.value());

    form.chkAktiv.setValue(2);
    // 2 is the highest state of a check box; 3 is refused with 380 below.
    EXPECT_EQ(form.chkAktiv.value(), 2);
    EXPECT_EQ(count("chkAktiv.Click"), 1);
    EXPECT_EQ(errorOf([&] { form.chkAktiv.setValue(3); }), 380);
}

TEST_F(FormsControls, TabsTreeAndScrollBar)
{
    driver.chooseTab(form.tabSeiten, 2);
    EXPECT_EQ(form.tabSeiten.currentTab(), 2);
    EXPECT_EQ(count("tabSeiten.Click"), 1);
    form.tabSeiten.setTabCaption(0, "Allgemeine Daten");
    EXPECT_EQ(form.tabSeiten.tabCaption(0), "Allgemeine Daten");

    driver.chooseNode(form.tvBaum, "sorten");
    EXPECT_EQ(form.tvBaum.selectedKey(), "sorten");
    EXPECT_EQ(count("tvBaum.NodeClick sorten"), 1);
    // Keys are unique in the whole tree, so a second "sorten" raises 35602; a parent that does not
    // exist raises 35601.
    EXPECT_EQ(errorOf([&] { form.tvBaum.addNode("root", "sorten", "doppelt"); }), 35602);
    EXPECT_EQ(errorOf([&] { form.tvBaum.addNode("fehlt", "neu", "neu"); }), 35601);
    // Removing a node takes everything under it along, and with the selected node gone the
    // selection becomes empty.
    form.tvBaum.removeNode("root");
    EXPECT_EQ(form.tvBaum.nodeCount(), 0);
    EXPECT_EQ(form.tvBaum.selectedKey(), "");
    form.tvBaum.setEnabled(false);
    driver.chooseNode(form.tvBaum, "sorten");
    EXPECT_EQ(count("tvBaum.NodeClick sorten"), 1);

    driver.scroll(form.scrWert, 150);
    // A position beyond the end is held at the maximum of 100 instead of raising an error.
    EXPECT_EQ(form.scrWert.value(), 100);
}

TEST_F(FormsControls, ADisabledTreeNodeCannotBeChosenNorAnyNodeUnderIt)
{
    form.tvBaum.addNode("sorten", "winter", "Wintersorten");
    form.tvBaum.setNodeEnabled("kulturen", false);
    driver.chooseNode(form.tvBaum, "kulturen");
    EXPECT_EQ(count("tvBaum.NodeClick kulturen"), 0);
    EXPECT_EQ(form.tvBaum.selectedKey(), "");
    EXPECT_EQ(driver.focused(), &form.tvBaum) << "the click still lands in the tree";

    // "winter" itself stays enabled; its disabled parent alone is enough to block it. The root
    // above remains open to the user, as the block works downwards only.
    form.tvBaum.setNodeEnabled("sorten", false);
    driver.chooseNode(form.tvBaum, "winter");
    EXPECT_EQ(count("tvBaum.NodeClick winter"), 0);
    driver.chooseNode(form.tvBaum, "root");
    EXPECT_EQ(count("tvBaum.NodeClick root"), 1);

    // Code may still select a disabled node; enabled again, the user may choose it.
    form.tvBaum.setSelectedKey("kulturen");
    EXPECT_EQ(form.tvBaum.selectedKey(), "kulturen");
    form.tvBaum.setNodeEnabled("sorten", true);
    // Enabling the parent is enough, since nothing was ever set on "winter" itself.
    driver.chooseNode(form.tvBaum, "winter");
    EXPECT_EQ(count("tvBaum.NodeClick winter"), 1);
    EXPECT_EQ(errorOf([&] { form.tvBaum.setNodeEnabled("fehlt", false); }), 35601);
}

TEST_F(FormsControls, EnterOnATreeChoosesItsSelectedNodeAgainUnlessADefaultButtonTakesIt)
{
    driver.chooseNode(form.tvBaum, "sorten");
    // A default button takes Enter ahead of the tree, so the node's count stays at the one from
    // the click.
    driver.pressKey(key::Return);
    EXPECT_EQ(count("tvBaum.NodeClick sorten"), 1) << "the default button takes Enter";
    EXPECT_EQ(count("cmdOK.Click"), 1);

    // With no default button left, Enter reaches the tree and counts as another click on the
    // selected node.
    form.cmdOK.setDefault(false);
    driver.pressKey(key::Return);
    EXPECT_EQ(count("tvBaum.NodeClick sorten"), 2);
    form.tvBaum.setSelectedKey("");
    driver.pressKey(key::Return);
    EXPECT_EQ(count("tvBaum.NodeClick sorten"), 2) << "no node selected, none chosen";
}

TEST_F(FormsControls, CommonDialogCancelRaises32755OnlyWithCancelError)
{
    form.dlgDatei.fileName = "alt.txt";
    // No answer was given to the driver beforehand, which makes the dialog end as cancelled; the
    // file name must then stay untouched.
    form.dlgDatei.ShowOpen();                  // cancelled, no error asked for
    EXPECT_EQ(form.dlgDatei.fileName, "alt.txt");
    form.dlgDatei.cancelError = true;
    EXPECT_EQ(errorOf([&] { form.dlgDatei.ShowSave(); }), 32755);
    EXPECT_TRUE(driver.fileRequests().back().save);

    form.dlgDatei.color = 0xFF;
    // The error comes instead of a result, so the colour set before the call is kept.
    EXPECT_EQ(errorOf([&] { form.dlgDatei.ShowColor(); }), 32755);
    EXPECT_EQ(form.dlgDatei.color, 0xFFu);
    driver.answerColor(0x00FF00);
    // cancelError is still on, but a dialog that was answered raises nothing.
    form.dlgDatei.ShowColor();
    EXPECT_EQ(form.dlgDatei.color, 0x00FF00u);
}

TEST_F(FormsControls, UnboundGridCellsStylesAndCurrentRow)
{
    Grid grid(&form, "grdFrei");
    grid.addColumn("Nr.", "Nummer").numberFormat = "0000";
    auto& aktiv = grid.addColumn("Aktiv", "Aktiv");
    // Value items replace a stored value by its text. A value that matches none of them, like the
    // "x" below, is shown as it is.
    aktiv.valueItems = {ValueItem{Variant(1), "ja"}, ValueItem{Variant(0), "nein"}};
    grid.addColumn("Menge", "Menge").numberFormat = "###,##0.00";
    grid.addRow({Variant(7), Variant(1), Variant(1234.5)});
    grid.addRow({Variant(12), Variant(0), Variant::null()});
    grid.addRow({Variant(13), Variant("x"), Variant(0.5)});     // text where numbers are expected
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(2, 1), "x");
    grid.removeRow(2);
    EXPECT_EQ(grid.cellText(0, 0), "0007");
    EXPECT_EQ(grid.cellText(0, 1), "ja");
    EXPECT_EQ(grid.cellText(1, 1), "nein");
    EXPECT_EQ(grid.cellText(0, 2), "1.234,50");
    // A Null shows as an empty cell, not as "0,00".
    EXPECT_EQ(grid.cellText(1, 2), "");

    std::vector<QString> changes;
    grid.onRowColChange = [&](int r, int c) { changes.push_back(QStringLiteral("%1 %2").arg(r).arg(c)); };
    EXPECT_EQ(grid.row(), 0);
    grid.setRow(1);
    grid.setCol(2);
    // The handler gets the place that was left, not the new one: moving to row 1 reports "0 0",
    // then moving to column 2 reports "1 0".
    EXPECT_EQ(changes, (std::vector<QString>{"0 0", "1 0"}));

    grid.setAlternatingRowStyle(true);
    grid.setRowColors(0xFFFFFF, 0xEEEEEE);
    grid.setFetchRowStyle(true);
    grid.onFetchRowStyle = [](int, const std::vector<Variant>& values, CellStyle& style) {
        if (values[1].toLong() == 0)
            style.foreColor = 0x808080;   // inactive rows grey
    };
    // The alternating colours give the background, and the row handler adds to that style: row 1,
    // whose second value is 0, has both the second background and the grey text. In row 0 the text
    // colour stays unset, so the default applies.
    EXPECT_EQ(grid.rowStyle(0).backColor, 0xFFFFFFu);
    EXPECT_FALSE(grid.rowStyle(0).foreColor.has_value());
    EXPECT_EQ(grid.rowStyle(1).backColor, 0xEEEEEEu);
    EXPECT_EQ(grid.rowStyle(1).foreColor, 0x808080u);

    grid.setAllowDelete(true);
    grid.deleteCurrentRow();
    EXPECT_EQ(grid.rowCount(), 1);
    // The deleted row was the last one, so the current row moves up to the one that remains.
    EXPECT_EQ(grid.row(), 0);
}

TEST_F(FormsControls, LayoutNamesEveryShownControl)
{
    const auto named = layout::controlsOf(form.layout());
    for (Control* c : form.controls()) {
        const bool invisibleKind = c->kind() == ControlKind::Timer || c->kind() == ControlKind::CommonDialog;
        const bool inLayout = std::find(named.begin(), named.end(), c) != named.end();
        // Compared both ways: a visible control left out of the layout fails, and so does a timer
        // or common dialog that appears in it.
        EXPECT_EQ(inLayout, !invisibleKind) << c->name().toStdString();
    }
    // Tied to the order of the demo form's layout, where the tabs are the third child, with one
    // child node for each tab.
    EXPECT_EQ(form.layout().children[2].kind, LayoutNode::Kind::Tabs);
    EXPECT_EQ(form.layout().children[2].children.size(), size_t(form.tabSeiten.numTabs()));
}

// Refreshes of a bar under a hold reach the view once, when the last hold ends (a hold within a hold changes
// nothing); a hold under which nothing was refreshed tells the view nothing.
TEST_F(FormsControls, ABarRefreshedUnderAHoldIsReReadOnceWhenTheLastHoldEnds)
{
    // A view that counts only changes of the Tools property; the comparison adds 1 or 0.
    struct Zaehler : FormView {
        int tools = 0;
        void controlChanged(Control&, Property p) override { tools += p == Property::Tools; }
    } zaehler;
    driver.app().setView(&zaehler);
    Bar& leiste = form.mnuDemo;
    {
        // The hold lasts as long as this object, so the blocks in this test decide when it ends.
        const Bar::RefreshHold aussen(leiste);
        leiste.refresh();
        {
            const Bar::RefreshHold innen(leiste);
            leiste.refresh();
        }
        leiste.refresh();
        // Three refreshes and the end of the inner hold have passed, and the view still knows
        // nothing; it is told when the outer block closes.
        EXPECT_EQ(zaehler.tools, 0);
    }
    EXPECT_EQ(zaehler.tools, 1);
    {
        const Bar::RefreshHold leer(leiste);
    }
    EXPECT_EQ(zaehler.tools, 1);
    leiste.refresh();
    // Without a hold a refresh reaches the view at once.
    EXPECT_EQ(zaehler.tools, 2);
    // The counter is a local of this test, while the driver and its form live on until the fixture
    // goes; the application must not keep pointing at it.
    driver.app().setView(&driver);
}

} // namespace

// The grid and the lookup combo bound to data sources on a real farm-like file.

#include "platform/forms/tests/DemoForm.h"
#include "platform/forms/TypedText.h"
#include "platform/forms/tests/Printers.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>

using namespace fq;
using demo::DemoForm;

namespace {

// Records what the grid told the view, to check that a write is not a full reset.
class GridWatcher : public FormView {
public:
    std::vector<QString> changes;
    void gridChanged(Grid&, GridChange change, int first, int count) override
    {
        changes.push_back(QStringLiteral("%1 %2 %3").arg(int(change)).arg(first).arg(count));
    }
};

class FormsBound : public ::testing::Test {
protected:
    test::TempFolders folders;
    // What the tests' own data-source listeners saw; before the driver, since the
    // forms' data sources close (and tell their listeners) when the driver goes.
    std::vector<QString> seen;
    std::vector<DataAction> actions;
    bool shown = false;
    TestDriver driver;
    DemoForm& form = driver.form<DemoForm>();
    Grid& grid = form.grdSorten;
    LookupCombo& combo = form.cboSorte;

    void SetUp() override
    {
        const QString path = folders.dataFile("Demo.0801");
        demo::createDemoDatabase(path);
        form.openData(path);
        form.nameRequired = false;
        form.Show();
        form.log.clear();
    }
    int count(const QString& entry) const { return int(std::count(form.log.begin(), form.log.end(), entry)); }
};

TEST_F(FormsBound, GridShowsTheRecordsetAndFollowsItsCurrentRow)
{
    ASSERT_EQ(grid.rowCount(), 12);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.cellText(0, 0), "ja");
    EXPECT_EQ(grid.cellText(2, 0), "nein");        // value items
    EXPECT_EQ(grid.cellText(11, 1), "0012");       // number format
    EXPECT_EQ(grid.cellText(11, 2), "Sorte 12");

    form.datListe.recordset().MoveLast();          // the program moves the data source
    EXPECT_EQ(grid.row(), 11);
    EXPECT_EQ(count("grdSorten.RowColChange 0 0"), 1);
}

TEST_F(FormsBound, ChoosingACellMovesTheRecordsetThroughValidateAndReposition)
{
    form.datListe.Validate.connect([&](ValidateEvent&) { seen.push_back("Validate"); });
    form.datListe.Reposition.connect([&] { seen.push_back(QStringLiteral("Reposition %1").arg(form.datListe.recordset().AbsolutePosition())); });
    EXPECT_TRUE(driver.chooseGridCell(grid, 4, 2));
    EXPECT_EQ(seen, (std::vector<QString>{"Validate", "Reposition 4"}));
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(form.datListe.recordset()["Bezeichnung"].Value().toString(), "Sorte 5");
}

TEST_F(FormsBound, CancelledValidateKeepsTheGridOnItsRow)
{
    form.datListe.Validate.connect([](ValidateEvent& e) { e.cancel = true; });
    EXPECT_FALSE(driver.chooseGridCell(grid, 6, 1));
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(form.datListe.recordset().AbsolutePosition(), 0);
}

TEST_F(FormsBound, FieldCheckThatKeepsTheFocusKeepsTheRow)
{
    form.nameRequired = true;                      // the empty name refuses to be left
    EXPECT_FALSE(driver.chooseGridCell(grid, 3, 1));
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(driver.focused(), &form.txtName);
}

TEST_F(FormsBound, ArrowKeysMoveTheRowUnlessTheKeyDownSwallowsThem)
{
    driver.focus(grid);
    driver.pressKey(key::Down);
    driver.pressKey(key::Down);
    EXPECT_EQ(grid.row(), 2);
    driver.pressKey(key::End);
    EXPECT_EQ(grid.row(), 11);
    grid.onKeyDown = [](int& keyCode, int) {
        if (keyCode == key::Up)
            keyCode = 0;
    };
    driver.pressKey(key::Up);
    EXPECT_EQ(grid.row(), 11);
}

TEST_F(FormsBound, FilterBarRequeriesAndKeepsTheCellInEditing)
{
    driver.editGridFilter(grid, 2, "Sorte 1");
    EXPECT_EQ(count("grdSorten.FilterChange 2 Sorte 1"), 1);
    EXPECT_EQ(grid.rowCount(), 4);                 // 1, 10, 11, 12
    EXPECT_EQ(grid.filterEditingColumn(), 2);
    EXPECT_EQ(grid.row(), 0);
    // A quote is a value like any other: no row has one, nothing breaks.
    driver.editGridFilter(grid, 2, "O'Brien");
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.row(), -1);
    driver.chooseGridCell(grid, 0, 0);             // nothing to choose
    EXPECT_EQ(grid.filterEditingColumn(), 2);
}

TEST_F(FormsBound, HeadClickAndDeleteThroughTheDataSource)
{
    driver.gridHeadClick(grid, 1);
    EXPECT_EQ(count("grdSorten.HeadClick 1"), 1);

    driver.chooseGridCell(grid, 2, 0);
    grid.deleteCurrentRow();
    EXPECT_EQ(grid.rowCount(), 11);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.cellText(2, 2), "Sorte 4");
    form.datListe.Refresh();                       // the row is gone from the file
    EXPECT_EQ(grid.rowCount(), 11);

    grid.setAllowDelete(false);
    EXPECT_THROW(grid.deleteCurrentRow(), RuntimeError);
}

TEST_F(FormsBound, WritingOneRowDoesNotResetTheView)
{
    GridWatcher watcher;
    driver.app().setView(&watcher);
    Recordset& rs = form.datListe.recordset();
    rs.Edit();
    rs["Bezeichnung"].setValue(Variant("Neue Sorte"));
    rs.Update();
    driver.app().setView(&driver);
    ASSERT_FALSE(watcher.changes.empty());
    EXPECT_EQ(watcher.changes.back(), QStringLiteral("%1 0 12").arg(int(GridChange::RowsChanged)));
    EXPECT_EQ(grid.cellText(0, 2), "Neue Sorte");
}

TEST_F(FormsBound, EditingACellWritesThroughTheRecordset)
{
    grid.column(0).locked = true;
    EXPECT_FALSE(grid.userEditCell(1, 0, "0"));
    EXPECT_TRUE(grid.userEditCell(1, 2, "Geänderte Sorte"));
    form.datListe.Refresh();
    EXPECT_EQ(grid.cellText(1, 2), "Geänderte Sorte");
}

TEST_F(FormsBound, UserEditOfACellTakesTheFocusMovesTheRowThenWrites)
{
    form.nameRequired = true;                      // the empty name keeps the focus
    EXPECT_FALSE(driver.editGridCell(grid, 1, 2, "Neu"));
    EXPECT_EQ(form.log, std::vector<QString>{"txtName.Validate 1"});
    EXPECT_EQ(grid.row(), 0);

    form.txtName.setText("Weizen");
    form.log.clear();
    EXPECT_TRUE(driver.editGridCell(grid, 1, 2, "Neu"));
    // The row moves first, then the column, each with its RowColChange; the write comes last.
    const std::vector<QString> order{"txtName.Validate 0", "txtName.LostFocus", "grdSorten.GotFocus",
                                     "grdSorten.RowColChange 0 0", "datListe.Reposition",
                                     "grdSorten.RowColChange 1 0", "grdSorten.AfterColUpdate 2"};
    EXPECT_EQ(form.log, order);
    EXPECT_EQ(grid.cellText(1, 2), "Neu");

    // A locked column or a disabled grid takes no edit.
    grid.column(1).locked = true;
    EXPECT_FALSE(driver.editGridCell(grid, 1, 1, "99"));
    grid.setEnabled(false);
    EXPECT_FALSE(driver.editGridCell(grid, 1, 2, "Anders"));
    EXPECT_EQ(grid.cellText(1, 2), "Neu");
}

TEST_F(FormsBound, LookupComboListsItsSourceAndTakesAChosenRow)
{
    ASSERT_EQ(combo.rowCount(), 8);                // active rows only
    EXPECT_EQ(combo.cellText(2, 1), "Sorte 4");
    driver.chooseLookupRow(combo, 2);
    EXPECT_EQ(combo.text(), "Sorte 4");
    EXPECT_EQ(combo.boundText(), form.datSorten.recordset()["Lnummer"].Value().toString());
    EXPECT_EQ(form.datSorten.recordset().AbsolutePosition(), 2);
    EXPECT_EQ(count("cboSorte.RowChosen"), 1);
    EXPECT_EQ(combo.tag(), combo.boundText());
    EXPECT_EQ(count("cboSorte.Change"), 0);        // choosing is not editing
}

TEST_F(FormsBound, LookupComboCompletesTypedTextAndChangeFiresForUserEditsOnly)
{
    combo.setText("von Code");
    EXPECT_EQ(count("cboSorte.Change"), 0);
    combo.setText("");
    combo.setAutoDropDown(true);
    driver.focus(combo);
    driver.type("sorte 2");
    EXPECT_TRUE(combo.droppedDown());
    EXPECT_EQ(combo.text(), "sorte 2");            // "Sorte 2" has nothing after the typed part
    EXPECT_EQ(count("cboSorte.Change"), 7);
    combo.setText("");
    driver.type("s");
    EXPECT_EQ(combo.text(), "sorte 1");            // completed with the first row ...
    EXPECT_EQ(combo.selText(), "orte 1");          // ... and the completion selected
    driver.pressKey(key::Back);                    // Backspace takes the completion away
    EXPECT_EQ(combo.text(), "s");
}

// A key typed into a field lands at its caret, whatever kind of field: a text box, the edit part of a combo and a
// lookup combo follow one caret rule (a selection is replaced, Backspace takes the selection or the character
// before the caret). A completing lookup combo then completes what stands before the caret with the first row
// whose name begins with it, the completed rest selected; without such a row the text stays as typed.
TEST_F(FormsBound, ATypedKeyLandsAtTheCaretOfTextBoxesCombosAndLookupCombos)
{
    form.cboAuswahl.setStyle(0);
    struct Feld {
        const char* name;
        Control& control;
        std::function<void(const QString&, int, int)> setzen;
        std::function<TextPlace()> lesen;
    };
    const auto lookupSetzen = [&](bool ergaenzt) {
        return [&, ergaenzt](const QString& t, int start, int length) {
            combo.setAutoCompletion(ergaenzt);
            combo.setText(t);
            combo.setSelStart(start);
            combo.setSelLength(length);
        };
    };
    const auto lookupLesen = [&] { return TextPlace{combo.text(), combo.selStart(), combo.selLength()}; };
    const Feld felder[] = {
        {"txtName", form.txtName,
         [&](const QString& t, int start, int length) {
             form.txtName.setText(t);
             form.txtName.setSelStart(start);
             form.txtName.setSelLength(length);
         },
         [&] { return TextPlace{form.txtName.text(), form.txtName.selStart(), form.txtName.selLength()}; }},
        {"cboAuswahl", form.cboAuswahl,
         [&](const QString& t, int start, int length) {
             form.cboAuswahl.setText(t);
             form.cboAuswahl.setSelStart(start);
             form.cboAuswahl.setSelLength(length);
         },
         [&] { return TextPlace{form.cboAuswahl.text(), form.cboAuswahl.selStart(), form.cboAuswahl.selLength()}; }},
        {"cboSorte", combo, lookupSetzen(true), lookupLesen},
        {"cboSorte ohne Ergaenzung", combo, lookupSetzen(false), lookupLesen},
    };
    enum Art { Textfeld = 1, Combo = 2, Ergaenzend = 4, NichtErgaenzend = 8, Jedes = 15 };
    const int artVon[] = {Textfeld, Combo, Ergaenzend, NichtErgaenzend};
    const QChar zurueck(char16_t(key::Back));
    const struct Fall {
        int arten;
        QString text;
        int start, length;
        QChar taste;
        QString erwartet;
        int erwartetStart, erwartetLength;
    } faelle[] = {
        // Any field: the caret at the start, in the middle, at the end, a selection; a text no row begins with.
        {Jedes, "Weizen", 0, 0, u'x', "xWeizen", 1, 0},
        {Jedes, "Weizen", 3, 0, u'x', "Weixzen", 4, 0},
        {Jedes, "Weizen", 6, 0, u'x', "Weizenx", 7, 0},
        {Jedes, "Weizen", 1, 3, u'a', "Waen", 2, 0},
        {Jedes, "Weizen", 3, 0, zurueck, "Wezen", 2, 0},
        {Jedes, "Weizen", 1, 3, zurueck, "Wen", 1, 0},
        {Jedes, "Weizen", 0, 0, zurueck, "Weizen", 0, 0},
        // What stands before the caret begins a row's name: completed with its rest, selected; Backspace never
        // completes.
        {Textfeld | Combo | NichtErgaenzend, "Sxrte 9", 1, 1, u'o', "Sorte 9", 2, 0},
        {Ergaenzend, "Sxrte 9", 1, 1, u'o', "Sorte 1", 2, 5},
        {Ergaenzend, "Sote", 2, 0, u'r', "Sorte 1", 3, 4},
        {Ergaenzend, "", 0, 0, u'S', "Sorte 1", 1, 6},
        {Ergaenzend, "Sorte 1", 7, 0, zurueck, "Sorte ", 6, 0},
        {Ergaenzend, "Sorte 1x", 7, 1, zurueck, "Sorte 1", 7, 0},
        {Ergaenzend, "xSorte", 0, 1, u'y', "ySorte", 1, 0},
    };
    for (size_t k = 0; k < std::size(felder); ++k) {
        const Feld& feld = felder[k];
        SCOPED_TRACE(feld.name);
        ASSERT_TRUE(driver.focus(feld.control));
        for (const Fall& fall : faelle) {
            if (!(fall.arten & artVon[k]))
                continue;
            SCOPED_TRACE((fall.text + " " + QString::number(fall.start) + "/" + QString::number(fall.length) + " "
                          + (fall.taste == zurueck ? QStringLiteral("Backspace") : QString(fall.taste)))
                             .toStdString());
            feld.setzen(fall.text, fall.start, fall.length);
            if (fall.taste == zurueck)
                driver.pressKey(key::Back);
            else
                driver.type(QString(fall.taste));
            const TextPlace nachher = feld.lesen();
            EXPECT_EQ(nachher.text, fall.erwartet);
            EXPECT_EQ(nachher.start, fall.erwartetStart);
            EXPECT_EQ(nachher.length, fall.erwartetLength);
        }
    }
}

TEST_F(FormsBound, LookupComboBoundTextAndSwitchingTheListField)
{
    const QString key = QString::number(form.datSorten.recordset().valueAt(3, form.datSorten.recordset().fieldIndex("Lnummer")).toLong());
    combo.setBoundText(key);
    EXPECT_EQ(combo.text(), "Sorte 5");
    EXPECT_EQ(combo.selectedRow(), 3);
    combo.setListField("Nummer");
    combo.setText("");
    driver.focus(combo);
    driver.type("1");
    EXPECT_EQ(combo.text(), "1");
    form.datSorten.setRecordSource("Select * from Sorten where Nummer > ? order by Nummer", {Variant(10)});
    form.datSorten.Refresh();
    EXPECT_EQ(combo.rowCount(), 2);
    EXPECT_EQ(combo.selectedRow(), -1);
}

TEST_F(FormsBound, UnloadClosesTheDataSourcesWhileTheFormIsStillShown)
{
    form.datListe.Validate.connect([&](ValidateEvent& e) {
        actions.push_back(e.action);
        shown = form.visible();      // the form's checks run only on a shown form
    });
    driver.answer(msg::Yes);
    EXPECT_TRUE(driver.closeWindow(form));
    EXPECT_EQ(actions, std::vector<DataAction>{DataAction::Unload});   // asked once, not again as it closes
    EXPECT_TRUE(shown);
}

// A row check that refuses to let the row go refuses the window's close too, whoever closes it: the form stays
// with its rows and what its fields hold, and its Unload handler does not run.
TEST_F(FormsBound, AValidateThatRefusesAtTheUnloadKeepsTheFormWithItsRows)
{
    form.datListe.recordset().Move(4);
    bool weigert = true;
    form.datListe.Validate.connect([&](ValidateEvent& e) {
        actions.push_back(e.action);
        e.cancel = weigert;
    });
    form.txtName.setText("getippt");
    for (UnloadMode mode : {UnloadMode::ControlMenu, UnloadMode::Code, UnloadMode::MdiForm}) {
        SCOPED_TRACE(int(mode));
        actions.clear();
        form.log.clear();
        driver.answer(msg::Yes);
        EXPECT_FALSE(mode == UnloadMode::ControlMenu ? driver.closeWindow(form) : form.Unload(mode));
        EXPECT_TRUE(form.loaded());
        EXPECT_EQ(actions, std::vector<DataAction>{DataAction::Unload});
        EXPECT_EQ(count("Form.Unload"), 0);
        ASSERT_TRUE(form.datListe.hasRecordset());
        EXPECT_EQ(form.datListe.recordset().AbsolutePosition(), 4);
        EXPECT_EQ(form.txtName.text(), "getippt");
    }
    weigert = false;
    actions.clear();
    driver.answer(msg::Yes);
    EXPECT_TRUE(driver.closeWindow(form));
    EXPECT_EQ(driver.app().loadedForm<DemoForm>(), nullptr);   // gone: `form` is freed with the close
    EXPECT_EQ(actions, std::vector<DataAction>{DataAction::Unload});
}

TEST_F(FormsBound, ReleasingTheDataSourceEmptiesTheGrid)
{
    form.datListe.release();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.row(), -1);
    EXPECT_EQ(grid.cellText(0, 0), "");
}

} // namespace

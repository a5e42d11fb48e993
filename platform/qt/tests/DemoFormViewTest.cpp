// The demonstration form, a window of every kind of control, in the real Qt view: every control gets its widget
// and follows the model, and the user's keys and clicks reach the model as the classic events; the main window's
// bar and the close box of a window.

#include "platform/qt/tests/ViewTestSupport.h"

#include "platform/qt/BarView.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QWindow>

namespace fq {
namespace {

using test::answerNextBox;
using test::DemoView;
using test::logged;

// A click on the box of a check box or option button (its widget may be wider than box and text).
void clickBox(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->height() / 2, w->height() / 2));
}

// --- rendering ---------------------------------------------------------------------------

TEST_F(DemoView, EveryControlKindGetsItsWidgetAndTheFormIsDrawn)
{
    demo::DemoForm& form = showDemo();
    const struct { Control* control; const char* qtClass; } kinds[] = {
        {&form.lblTitel, "QLabel"},        {&form.panName, "QFrame"},        {&form.txtName, "QLineEdit"},
        {&form.txtMenge, "QLineEdit"},     {&form.txtDatum, "QLineEdit"},    {&form.chkAktiv, "QCheckBox"},
        {&form.fraArt, "QGroupBox"},       {&form.optArt0, "QRadioButton"},  {&form.cboAuswahl, "QComboBox"},
        {&form.lstEintraege, "QListWidget"}, {&form.cboSorte, "QComboBox"},  {&form.tabSeiten, "QTabWidget"},
        {&form.grdSorten, "QWidget"},      {&form.tvBaum, "QTreeWidget"},    {&form.picLogo, "QLabel"},
        {&form.imgSymbol, "QLabel"},       {&form.scrWert, "QScrollBar"},    {&form.cmdOK, "QPushButton"},
    };
    for (const auto& k : kinds) {
        QWidget* w = view.widget(*k.control);
        ASSERT_NE(w, nullptr) << k.control->name().toStdString();
        EXPECT_TRUE(w->inherits(k.qtClass)) << k.control->name().toStdString();
        EXPECT_EQ(w->window(), view.window(form)->window()) << "placed in the form's window";
    }
    for (Control* c : {static_cast<Control*>(&form.Timer1), static_cast<Control*>(&form.dlgDatei)})
        EXPECT_EQ(view.widget(*c), nullptr);

    // The model's values are on screen.
    EXPECT_EQ(widget<QPushButton>(form.cmdOK)->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(widget<QComboBox>(form.cboAuswahl)->count(), 3);
    EXPECT_EQ(widget<QListWidget>(form.lstEintraege)->count(), 4);
    EXPECT_EQ(widget<QTabWidget>(form.tabSeiten)->count(), 3);
    EXPECT_EQ(widget<QTabWidget>(form.tabSeiten)->tabText(1), QStringLiteral("Liste"));
    EXPECT_EQ(widget<QTreeWidget>(form.tvBaum)->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(widget<QTreeWidget>(form.tvBaum)->topLevelItem(0)->isExpanded());
    EXPECT_EQ(view.window(form)->window()->windowTitle(), QStringLiteral("Demonstration"));
    // Placement in twips: 12000 x 8000 twips at the screen's twips per pixel.
    EXPECT_EQ(view.window(form)->frame()->frameGeometry().size(),
              QSize(twipsToPixelsX(12000), twipsToPixelsY(8000)));

    const QString dir = test::buildDir();
    ASSERT_TRUE(view.window(form)->window()->grab().save(dir + QStringLiteral("/qt-demo-form.png")));
    form.tabSeiten.setCurrentTab(1);
    form.grdSorten.addSplit(1);                         // the first column stands still
    EXPECT_EQ(widget<QTabWidget>(form.tabSeiten)->currentIndex(), 1);
    ASSERT_TRUE(view.window(form)->window()->grab().save(dir + QStringLiteral("/qt-demo-grid.png")));
}

TEST_F(DemoView, AfterARangeMessageTheFieldTakesTypingAtOnce)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Roggen"));
    form.txtMenge.setMaxValue(100);
    form.txtMenge.setValue(Variant(0));
    bool gemeldet = false;
    form.txtMenge.onRangeError = [&] {
        gemeldet = true;
        form.app().MsgBox(QStringLiteral("Zu viel."), msg::OKOnly);
        form.txtMenge.SetFocus();
    };
    auto* menge = widget<QLineEdit>(form.txtMenge);
    QTest::mouseClick(menge, Qt::LeftButton);
    menge->selectAll();
    QTest::keyClicks(menge, QStringLiteral("500"));
    auto box = answerNextBox(QMessageBox::Ok);
    QTest::keyClick(menge, Qt::Key_Tab);
    EXPECT_TRUE(gemeldet);
    EXPECT_TRUE(box->answered);
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), menge);
    menge->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("18,5"));
    EXPECT_EQ(menge->text(), QStringLiteral("18,5"));
}

// A short message still shows its whole title: the box is as wide as the title needs in a bold caption font.
TEST_F(DemoView, AShortMessageKeepsItsWholeTitle)
{
    demo::DemoForm& form = showDemo();
    const QString title = QStringLiteral("Velmo Flurantis - Fehler");
    auto box = answerNextBox(QMessageBox::Ok);
    form.app().MsgBox(QStringLiteral("Das Kennwort ist ungültig."), msg::Critical, title);
    ASSERT_TRUE(box->answered);
    QFont caption = QApplication::font();
    caption.setBold(true);
    EXPECT_GE(box->width, QFontMetrics(caption).horizontalAdvance(title) + 100);
}

TEST_F(DemoView, ATitleLabelIsLargerAndBold)
{
    demo::DemoForm& form = showDemo();
    auto* title = widget<QLabel>(form.lblTitel);
    const QFont before = title->font();
    form.lblTitel.setFont(1.5, true);
    EXPECT_TRUE(title->font().bold());
    EXPECT_GT(QFontMetrics(title->font()).height(), QFontMetrics(before).height());
}

TEST_F(DemoView, TheViewFollowsEnabledLockedVisibleAndColours)
{
    demo::DemoForm& form = showDemo();
    auto* name = widget<QLineEdit>(form.txtName);
    form.txtName.setEnabled(false);
    EXPECT_FALSE(name->isEnabled());
    form.txtName.setEnabled(true);
    form.txtName.setLocked(true);
    form.txtName.setBackColor(0x00C0C0C0u);          // the program's colour of locked fields
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    form.txtName.setBackColor(color::WindowBackground);
    EXPECT_EQ(name->palette().color(QPalette::Base), QApplication::palette(name).color(QPalette::Base));
    form.cmdOK.setVisible(false);
    EXPECT_TRUE(widget<QPushButton>(form.cmdOK)->isHidden());
    form.txtName.setText(QStringLiteral("Gerste"));
    EXPECT_EQ(name->text(), QStringLiteral("Gerste"));
    form.txtMenge.setValue(Variant(42.0));
    EXPECT_EQ(widget<QLineEdit>(form.txtMenge)->text(), QStringLiteral("42"));
    form.cboAuswahl.setListIndex(2);
    EXPECT_EQ(widget<QComboBox>(form.cboAuswahl)->currentIndex(), 2);
    form.cboAuswahl.setItems({QStringLiteral("Hafer"), QStringLiteral("Dinkel")});
    EXPECT_EQ(widget<QComboBox>(form.cboAuswahl)->count(), 2);
    EXPECT_EQ(widget<QComboBox>(form.cboAuswahl)->itemText(1), QStringLiteral("Dinkel"));
    EXPECT_EQ(widget<QComboBox>(form.cboAuswahl)->currentIndex(), -1);
    form.scrWert.setValue(30);
    EXPECT_EQ(widget<QScrollBar>(form.scrWert)->value(), 30);
}

// --- input goes through the model ------------------------------------------------------------

TEST_F(DemoView, TypedKeysRunTheModelsKeyEventsAndItsHandlersDecide)
{
    demo::DemoForm& form = showDemo();
    auto* name = widget<QLineEdit>(form.txtName);
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(form.activeControl(), &form.txtName);
    form.log.clear();
    QTest::keyClicks(name, QStringLiteral("weizen"));
    // The KeyPress handler makes the first letter a capital; the widget shows what the model holds.
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Weizen"));
    EXPECT_EQ(name->text(), QStringLiteral("Weizen"));
    EXPECT_EQ(name->cursorPosition(), 6);
    ASSERT_GE(form.log.size(), 4u);
    EXPECT_EQ(form.log[0], QStringLiteral("Form.KeyDown 87"));
    EXPECT_EQ(form.log[1], QStringLiteral("txtName.KeyDown 87 0"));
    EXPECT_TRUE(logged(form.log, QStringLiteral("txtName.KeyPress 119")));
    EXPECT_TRUE(logged(form.log, QStringLiteral("txtName.Change")));
    EXPECT_TRUE(logged(form.log, QStringLiteral("txtName.KeyUp 78")));

    // Backspace in the middle deletes at the widget's caret; MaxLength holds.
    name->setCursorPosition(3);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Weizen").remove(2, 1));
    QTest::keyClicks(name, QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxx"));
    EXPECT_EQ(form.txtName.text().size(), 20);
    EXPECT_EQ(name->text(), form.txtName.text());

    // F1 is the form's own (KeyPreview swallows it): the field never hears of it.
    form.log.clear();
    QTest::keyClick(name, Qt::Key_F1);
    EXPECT_TRUE(logged(form.log, QStringLiteral("Form.KeyDown 112")));
    EXPECT_FALSE(logged(form.log, QStringLiteral("txtName.KeyDown 112 0")));

    // A key that neither the form nor the focused field takes goes on to the frame around the
    // field, itself a control: the model hears it once all the same (a help key would open its
    // page twice).
    auto* option = widget<QRadioButton>(form.optArt0);
    clickBox(option);
    ASSERT_EQ(form.activeControl(), &form.optArt0);
    form.log.clear();
    QTest::keyClick(option, Qt::Key_F2);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), QStringLiteral("Form.KeyDown 113")), 1);
}

TEST_F(DemoView, ACancelledValidatePutsTheQtFocusBack)
{
    demo::DemoForm& form = showDemo();
    auto* name = widget<QLineEdit>(form.txtName);
    auto* menge = widget<QLineEdit>(form.txtMenge);
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    form.log.clear();
    QTest::mouseClick(menge, Qt::LeftButton);           // the name is empty: Validate refuses
    EXPECT_EQ(form.log, std::vector<QString>{QStringLiteral("txtName.Validate 1")}) << "no focus, no click";
    EXPECT_EQ(form.activeControl(), &form.txtName);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(menge->hasFocus());

    // With a name the move goes through, in the classic order; Tab moves on in tab order.
    QTest::keyClicks(name, QStringLiteral("Hafer"));
    form.log.clear();
    QTest::mouseClick(menge, Qt::LeftButton);
    EXPECT_TRUE(menge->hasFocus());
    const std::vector<QString> order{QStringLiteral("txtName.Validate 0"), QStringLiteral("txtName.LostFocus"),
                                     QStringLiteral("txtMenge.GotFocus"), QStringLiteral("txtMenge.MouseDown 1 0"),
                                     QStringLiteral("txtMenge.Click")};
    EXPECT_EQ(form.log, order);
    QTest::keyClick(menge, Qt::Key_Tab);
    EXPECT_EQ(form.activeControl(), &form.txtDatum);
    EXPECT_TRUE(widget<QLineEdit>(form.txtDatum)->hasFocus());
}

TEST_F(DemoView, AFieldEnteredByTabHasItsTextSelectedSoTypingReplacesIt)
{
    demo::DemoForm& form = showDemo();
    form.txtMenge.setDisplayFormat(QStringLiteral("##0.00"));
    form.txtMenge.setEditFormat(QStringLiteral("##0.00"));
    form.txtMenge.setValue(Variant(0));
    form.txtDatum.setText(QStringLiteral("01.03.2025"));
    auto* name = widget<QLineEdit>(form.txtName);
    auto* menge = widget<QLineEdit>(form.txtMenge);
    auto* datum = widget<QLineEdit>(form.txtDatum);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Hafer"));

    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(menge->hasFocus());
    EXPECT_EQ(menge->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(menge, QStringLiteral("15"));
    EXPECT_EQ(menge->text(), QStringLiteral("15"));
    QTest::keyClick(menge, Qt::Key_Tab);
    EXPECT_EQ(form.txtMenge.value().toDouble(), 15.0);
    ASSERT_TRUE(datum->hasFocus());
    QTest::keyClicks(datum, QStringLiteral("02.04.2025"));
    EXPECT_EQ(form.txtDatum.displayText(), QStringLiteral("02.04.2025"));

    // Backwards as well: Shift+Tab from the quantity back into the name selects the name.
    QTest::keyClick(datum, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(menge->hasFocus());
    EXPECT_EQ(menge->selectedText(), QStringLiteral("15,00"));
    QTest::keyClick(menge, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(name->hasFocus());
    EXPECT_EQ(name->selectedText(), QStringLiteral("Hafer"));
    EXPECT_EQ(form.txtName.selLength(), 5);

    // A click places the caret: what is typed goes in beside the text.
    QTest::mouseClick(menge, Qt::LeftButton);
    ASSERT_TRUE(menge->hasFocus());
    EXPECT_FALSE(menge->hasSelectedText());
    menge->setCursorPosition(0);
    QTest::keyClicks(menge, QStringLiteral("1"));
    EXPECT_EQ(menge->text(), QStringLiteral("115,00"));

    // Enter that moves to the next field, as the Enter-as-Tab setting makes it, selects it as Tab does:
    // "18,50" typed then is 18,5, not "0,18,5000".
    form.txtMenge.setValue(Variant(0));
    form.txtName.onKeyPress = [&form](int& keyAscii) {
        if (keyAscii == key::Return) {
            keyAscii = 0;
            form.txtMenge.SetFocus();
        }
    };
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(menge->hasFocus());
    EXPECT_EQ(menge->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(menge, QStringLiteral("18,50"));
    QTest::keyClick(menge, Qt::Key_Tab);
    EXPECT_EQ(form.txtMenge.value().toDouble(), 18.5);
}

TEST_F(DemoView, AHandlerThatShowsABoxAndSendsTheFocusBackWins)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Roggen"));
    auto* menge = widget<QLineEdit>(form.txtMenge);
    QTest::mouseClick(menge, Qt::LeftButton);
    ASSERT_EQ(form.activeControl(), &form.txtMenge);
    QTest::keyClicks(menge, QStringLiteral("600"));
    auto box = answerNextBox(QMessageBox::Ok);
    QTest::mouseClick(widget<QLineEdit>(form.txtDatum), Qt::LeftButton);
    EXPECT_TRUE(box->answered);
    EXPECT_EQ(box->text, QStringLiteral("Die Menge ist zu groß."));
    EXPECT_EQ(box->title, QStringLiteral("Hinweis"));
    EXPECT_EQ(form.activeControl(), &form.txtMenge);
    QCoreApplication::processEvents();                  // the window comes back from the box
    EXPECT_TRUE(menge->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The field takes typing again at once.
    menge->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("450"));
    EXPECT_EQ(form.txtMenge.displayText(), QStringLiteral("450"));
}

TEST_F(DemoView, ClicksReachTheModelAsTheUsersClicks)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Dinkel"));
    clickBox(widget<QCheckBox>(form.chkAktiv));
    EXPECT_EQ(form.chkAktiv.value(), 1);
    EXPECT_TRUE(widget<QCheckBox>(form.chkAktiv)->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(form.chkAktiv)->hasFocus());

    clickBox(widget<QRadioButton>(form.optArt0));
    clickBox(widget<QRadioButton>(form.optArt1));
    EXPECT_TRUE(form.optArt1.value());
    EXPECT_FALSE(form.optArt0.value());
    EXPECT_FALSE(widget<QRadioButton>(form.optArt0)->isChecked());

    form.log.clear();
    QTest::mouseClick(widget<QPushButton>(form.cmdOK), Qt::LeftButton);
    EXPECT_TRUE(logged(form.log, QStringLiteral("cmdOK.Click")));
    QTest::mouseClick(widget<QLabel>(form.lblTitel), Qt::LeftButton);     // a label has no signal: the mouse clicks it
    EXPECT_TRUE(logged(form.log, QStringLiteral("lblTitel.Click")));

    // A click refused by the field being left changes nothing.
    form.txtName.setText(QString());
    QTest::mouseClick(widget<QLineEdit>(form.txtName), Qt::LeftButton);
    clickBox(widget<QCheckBox>(form.chkAktiv));
    EXPECT_EQ(form.chkAktiv.value(), 1);
    EXPECT_TRUE(widget<QCheckBox>(form.chkAktiv)->isChecked());

    // Enter presses the default button, Esc the cancel button (which hides the form).
    form.txtName.setText(QStringLiteral("Dinkel"));
    form.log.clear();
    QTest::keyClick(widget<QLineEdit>(form.txtName), Qt::Key_Return);
    EXPECT_TRUE(logged(form.log, QStringLiteral("cmdOK.Click")));
    QTest::keyClick(widget<QLineEdit>(form.txtName), Qt::Key_Escape);
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(view.window(form)->frame()->isVisible());
}

TEST_F(DemoView, ListsCombosTabsAndTreesChooseThroughTheModel)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Mais"));
    auto* list = widget<QListWidget>(form.lstEintraege);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(form.lstEintraege.listIndex(), 2);
    EXPECT_TRUE(form.lstEintraege.selected(2));
    QTest::keyClick(list, Qt::Key_Down);                // the model moves, the widget follows
    EXPECT_EQ(form.lstEintraege.listIndex(), 3);
    EXPECT_EQ(list->currentRow(), 3);

    auto* combo = widget<QComboBox>(form.cboAuswahl);
    emit combo->activated(1);
    EXPECT_EQ(form.cboAuswahl.listIndex(), 1);

    auto* lookup = widget<QComboBox>(form.cboSorte);
    ASSERT_GT(lookup->count(), 2);
    form.log.clear();
    emit lookup->activated(1);
    EXPECT_TRUE(logged(form.log, QStringLiteral("cboSorte.RowChosen")));
    EXPECT_EQ(lookup->currentText(), form.cboSorte.text());
    EXPECT_FALSE(form.cboSorte.text().isEmpty());

    // Typing into the lookup combo: the model completes, the edit shows what the model holds.
    QTest::mouseClick(lookup->lineEdit(), Qt::LeftButton);
    lookup->lineEdit()->selectAll();
    QTest::keyClicks(lookup->lineEdit(), QStringLiteral("Sorte 1"));
    EXPECT_TRUE(form.cboSorte.text().startsWith(QStringLiteral("Sorte 1"))) << form.cboSorte.text().toStdString();
    EXPECT_EQ(lookup->lineEdit()->text(), form.cboSorte.text());

    auto* tabs = widget<QTabWidget>(form.tabSeiten);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(form.tabSeiten.currentTab(), 2);
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    EXPECT_TRUE(logged(form.log, QStringLiteral("tvBaum.NodeClick kulturen")));
    EXPECT_EQ(form.tvBaum.selectedKey(), QStringLiteral("kulturen"));
}

int count(const std::vector<QString>& log, const QString& line) { return int(std::count(log.begin(), log.end(), line)); }

TEST_F(DemoView, TreeRowsAndLabelsHaveRoomForTheDotsOfACapitalUmlaut)
{
    demo::DemoForm& form = showDemo();
    form.lblTitel.setCaption(QStringLiteral("ÖPUL"));
    QCoreApplication::processEvents();
    auto* label = widget<QLabel>(form.lblTitel);
    const QFontMetrics lfm(label->font());
    EXPECT_GE(lfm.ascent() + (label->contentsRect().height() - lfm.height()) / 2 + label->contentsMargins().top(),
              -lfm.boundingRect(QStringLiteral("Ö")).top());

    form.tvBaum.addNode(QString(), QStringLiteral("oepul"), QStringLiteral("ÖPUL 2015"));
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    QTreeWidgetItem* item = tree->topLevelItem(tree->topLevelItemCount() - 1);
    ASSERT_EQ(item->text(0), QStringLiteral("ÖPUL 2015"));
    const QFontMetrics fm(item->font(0));
    // The text stands centred in its row; above its baseline the row must reach the top of the "Ö".
    const int above = fm.ascent() + (tree->visualItemRect(item).height() - fm.height()) / 2;
    EXPECT_GE(above, -fm.boundingRect(QStringLiteral("Ö")).top());
}

TEST_F(DemoView, ALookupListIsAsWideAsItsColumnsAndNoHeadingIsCutOff)
{
    demo::DemoForm& form = showDemo();
    form.cboSorte.column(0).caption = QStringLiteral("Nummer der Sorte");   // wider than its 600 twips
    form.cboSorte.columnsChanged();
    auto* table = qobject_cast<QTableView*>(widget<QComboBox>(form.cboSorte)->view());
    ASSERT_NE(table, nullptr);
    QHeaderView* header = table->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) {
        EXPECT_GE(table->columnWidth(c), header->sectionSizeHint(c)) << c;
        columns += table->columnWidth(c);
    }
    EXPECT_GT(table->columnWidth(0), twipsToPixelsX(600));
    EXPECT_GE(table->minimumWidth(), columns);
}

TEST_F(DemoView, ALookupFieldNotWorkedInShowsItsTextFromTheStartAndGetsItsCaretBackWithTheFocus)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Roggen"));   // a name lets the field be left
    form.txtName.SetFocus();
    QCoreApplication::processEvents();
    const QString lang = QStringLiteral("   1 Winterweizen /   1 BEISPIEL Weizen mit einem langen Namen");
    form.cboSorte.setText(lang);               // the model's caret stands behind the text
    ASSERT_EQ(form.cboSorte.selStart(), int(lang.size()));
    QLineEdit* line = widget<QComboBox>(form.cboSorte)->lineEdit();
    EXPECT_EQ(line->text(), lang);
    EXPECT_EQ(line->cursorPosition(), 0);

    form.cboSorte.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.cboSorte.hasFocus());
    EXPECT_EQ(line->cursorPosition(), form.cboSorte.selStart());
}

// A box shows its entry from the first character once an entry is chosen (the whole of it selected) and once the
// user leaves it, a text field too; a field the focus comes back to unchanged (a refused value) has its caret where
// the user left it.
TEST_F(DemoView, ABoxShowsItsEntryFromTheStartAfterAChoiceAndWhenLeft)
{
    demo::DemoForm& form = showDemo();
    const QString lang = QStringLiteral("BEISPIEL Winterweizen Langname");
    nameVarieties(form, {{1, lang}});
    form.txtName.setText(QStringLiteral("Roggen"));   // a name lets the field be left
    QComboBox* box = widget<QComboBox>(form.cboSorte);
    QLineEdit* line = box->lineEdit();
    ASSERT_GT(line->fontMetrics().horizontalAdvance(lang), line->width()) << "longer than the box";
    form.cboSorte.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.cboSorte.hasFocus());

    emit box->activated(0);
    ASSERT_EQ(form.cboSorte.text(), lang);
    EXPECT_EQ(line->text(), lang);
    EXPECT_EQ(line->selectedText(), lang);
    EXPECT_EQ(line->cursorPosition(), 0);

    // Typed up to its end and left: a box (the name completed as typed) and a text field.
    const struct {
        Control& field;
        QLineEdit* edit;
        QString typed;
        std::function<void()> clear;
    } fields[] = {
        {form.cboSorte, line, lang.left(12), [&] { form.cboSorte.setText(QString()); }},
        {form.txtName, widget<QLineEdit>(form.txtName), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
         [&] { form.txtName.setText(QString()); }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field.name().toStdString());
        f.field.SetFocus();
        QCoreApplication::processEvents();
        view.run(f.clear);
        QTest::keyClicks(f.edit, f.typed);
        QTest::keyClick(f.edit, Qt::Key_End);
        ASSERT_GT(f.edit->fontMetrics().horizontalAdvance(f.edit->text()), f.edit->width());
        ASSERT_EQ(f.edit->cursorPosition(), f.edit->text().size());
        QTest::keyClick(f.edit, Qt::Key_Tab);
        ASSERT_FALSE(f.field.hasFocus());
        EXPECT_EQ(f.edit->cursorPosition(), 0);
    }

    // A quantity the field refuses on leaving: the focus is back with the caret behind what was typed.
    auto* menge = widget<QLineEdit>(form.txtMenge);
    form.txtMenge.SetFocus();
    QCoreApplication::processEvents();
    view.run([&] { form.txtMenge.setText(QString()); });
    QTest::keyClicks(menge, QStringLiteral("600"));
    auto zuGross = answerNextBox(QMessageBox::Ok);
    QTest::keyClick(menge, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(zuGross->answered);
    ASSERT_TRUE(form.txtMenge.hasFocus());
    EXPECT_EQ(menge->text(), QStringLiteral("600"));
    EXPECT_EQ(menge->cursorPosition(), 3);
}

// Each typed letter replaces the completion the box shows selected, so a name typed letter by letter is
// completed after every key: the box holds the first matching row's whole text, the untyped rest selected.
TEST_F(DemoView, TypingALookupNameLetterByLetterCompletesItAfterEveryKey)
{
    demo::DemoForm& form = showDemo();
    nameVarieties(form, {{1, QStringLiteral("Hafer")}, {2, QStringLiteral("Hartweizen")}, {4, QStringLiteral("Hirse")}});
    form.txtName.setText(QStringLiteral("Roggen"));   // a name lets the field be left
    QComboBox* box = widget<QComboBox>(form.cboSorte);
    QObject* line = box->lineEdit();
    ASSERT_TRUE(line->inherits("QLineEdit"));
    form.cboSorte.setText(QString());
    form.cboSorte.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.cboSorte.hasFocus());

    const struct { QString typed; QString shown; } schritte[] = {
        {QStringLiteral("H"), QStringLiteral("Hafer")},          {QStringLiteral("Ha"), QStringLiteral("Hafer")},
        {QStringLiteral("Har"), QStringLiteral("Hartweizen")},   {QStringLiteral("Hart"), QStringLiteral("Hartweizen")},
        {QStringLiteral("Hartw"), QStringLiteral("Hartweizen")}, {QStringLiteral("Hartwe"), QStringLiteral("Hartweizen")},
    };
    for (const auto& s : schritte) {
        QTest::keyClick(box->lineEdit(), s.typed.back().toLatin1());
        EXPECT_EQ(line->property("text").toString().toStdString(), s.shown.toStdString()) << s.typed.toStdString();
        EXPECT_EQ(line->property("selectedText").toString().toStdString(), s.shown.mid(s.typed.size()).toStdString())
            << s.typed.toStdString();
        EXPECT_EQ(form.cboSorte.text().toStdString(), s.shown.toStdString()) << s.typed.toStdString();
    }
    // Leaving keeps the completed row.
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(form.cboSorte.hasFocus());
    EXPECT_EQ(form.cboSorte.text(), QStringLiteral("Hartweizen"));
    EXPECT_EQ(form.cboSorte.cellText(form.cboSorte.selectedRow(), 1), QStringLiteral("Hartweizen"));
    EXPECT_EQ(line->property("text").toString(), QStringLiteral("Hartweizen"));
}

// A window whose combo has an edit part.
class FreieEingabe : public Form {
public:
    explicit FreieEingabe(Application& app) : Form(app, QStringLiteral("frmFreieEingabe"))
    {
        cboKultur.setStyle(0);
        for (const char* entry : {"Winterweizen", "Wintergerste"})
            cboKultur.AddItem(QString::fromUtf8(entry));
        setLayout(layout::column({layout::field(panKultur, cboKultur, 20)}));
        panKultur.setCaption(QStringLiteral(" Kultur:"));
    }
    Panel panKultur{this, QStringLiteral("panKultur")};
    ComboBox cboKultur{this, QStringLiteral("cboKultur")};
};

// A key typed into a box lands where the box's caret stands (a selection is replaced by it) and the caret follows
// it; Delete, which the box's edit makes itself, leaves the caret where it was.
void typeAtTheCaret(QtView& view, Control& box, const std::function<void(const QString&)>& setText,
                    const std::function<QString()>& text)
{
    box.SetFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box.hasFocus());
    QLineEdit* line = qobject_cast<QComboBox*>(view.widget(box))->lineEdit();
    view.run([&] { setText(QStringLiteral("Weizen")); });
    line->setCursorPosition(3);
    QTest::keyClick(line, 'x');
    EXPECT_EQ(line->text(), QStringLiteral("Weixzen"));
    EXPECT_EQ(text(), QStringLiteral("Weixzen"));
    EXPECT_EQ(line->cursorPosition(), 4);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), QStringLiteral("Weixen"));
    EXPECT_EQ(text(), QStringLiteral("Weixen"));
    EXPECT_EQ(line->cursorPosition(), 4);
    line->setSelection(1, 3);
    QTest::keyClick(line, 'a');
    EXPECT_EQ(line->text(), QStringLiteral("Waen"));
    EXPECT_EQ(text(), QStringLiteral("Waen"));
    EXPECT_EQ(line->cursorPosition(), 2);
}

TEST_F(DemoView, AKeyTypedIntoAComboLandsAtItsCaret)
{
    FreieEingabe& frei = view.app().form<FreieEingabe>();
    frei.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window(frei)->frame()));
    typeAtTheCaret(view, frei.cboKultur, [&](const QString& t) { frei.cboKultur.setText(t); },
                   [&] { return frei.cboKultur.text(); });
}

// A lookup box also completes what stands before the caret after the key, the completed rest selected.
TEST_F(DemoView, AKeyTypedIntoALookupComboLandsAtItsCaretAndCompletesWhatStandsBeforeIt)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Roggen"));   // a name lets the field be left
    typeAtTheCaret(view, form.cboSorte, [&](const QString& t) { form.cboSorte.setText(t); },
                   [&] { return form.cboSorte.text(); });
    QLineEdit* line = widget<QComboBox>(form.cboSorte)->lineEdit();
    view.run([&] { form.cboSorte.setText(QStringLiteral("Sxrte 9")); });
    line->setSelection(1, 1);
    QTest::keyClick(line, 'o');
    EXPECT_EQ(line->text(), QStringLiteral("Sorte 1"));
    EXPECT_EQ(line->selectedText(), QStringLiteral("rte 1"));
    EXPECT_EQ(form.cboSorte.text(), QStringLiteral("Sorte 1"));
}

TEST_F(DemoView, APressOnAButtonIsItsMouseDownBeforeTheFieldIsLeft)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Roggen"));
    auto* menge = widget<QLineEdit>(form.txtMenge);
    QTest::mouseClick(menge, Qt::LeftButton);
    QTest::keyClicks(menge, QStringLiteral("600"));
    // The press switches the quantity's check off, as a Cancel button does.
    form.cmdOK.onMouseDown = [&](int button, int shiftState, int, int) {
        form.log.push_back(QStringLiteral("cmdOK.MouseDown %1 %2").arg(button).arg(shiftState));
        form.mengeLimit = 1000;
    };
    form.log.clear();
    QTest::mouseClick(widget<QPushButton>(form.cmdOK), Qt::LeftButton);
    const std::vector<QString> order{QStringLiteral("cmdOK.MouseDown 1 0"), QStringLiteral("txtMenge.LostFocus"),
                                     QStringLiteral("cmdOK.GotFocus"), QStringLiteral("cmdOK.Click")};
    EXPECT_EQ(form.log, order);

    // Button, shift state and the position in twips from the control's corner.
    std::vector<int> seen;
    form.lblTitel.onMouseDown = [&](int button, int shiftState, int x, int y) { seen = {button, shiftState, x, y}; };
    QTest::mousePress(widget<QLabel>(form.lblTitel), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 3));
    QTest::mouseRelease(widget<QLabel>(form.lblTitel), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 3));
    EXPECT_EQ(seen, (std::vector<int>{2, shift::Shift, pixelsToTwipsX(4), pixelsToTwipsY(3)}));

    // A press belongs to the control under the mouse, not to the tab control around it;
    // in an item view it is the view's, once.
    form.log.clear();
    QTest::mouseClick(widget<QLabel>(form.picLogo), Qt::LeftButton);
    EXPECT_EQ(count(form.log, QStringLiteral("picLogo.MouseDown 1 0")), 1);
    EXPECT_EQ(count(form.log, QStringLiteral("tabSeiten.MouseDown 1 0")), 0);
    auto* list = widget<QListWidget>(form.lstEintraege);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(count(form.log, QStringLiteral("lstEintraege.MouseDown 1 0")), 1);
}

TEST_F(DemoView, CtrlClicksInAnExtendedListToggleThroughTheModel)
{
    demo::DemoForm& form = showDemo();
    auto* list = widget<QListWidget>(form.lstEintraege);
    auto clickEntry = [&](int i, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(list->item(i)).center());
    };
    // The empty name keeps the focus: the list selects nothing, whatever Qt did.
    clickEntry(1);
    EXPECT_EQ(form.lstEintraege.selCount(), 0);
    EXPECT_FALSE(list->item(1)->isSelected());
    EXPECT_FALSE(logged(form.log, QStringLiteral("lstEintraege.MouseDown 1 0")));

    form.txtName.setText(QStringLiteral("Hafer"));
    clickEntry(0);
    form.log.clear();
    clickEntry(2, Qt::ControlModifier);
    EXPECT_TRUE(form.lstEintraege.selected(0));
    EXPECT_TRUE(form.lstEintraege.selected(2));
    EXPECT_EQ(count(form.log, QStringLiteral("lstEintraege.Click")), 1);
    clickEntry(0, Qt::ControlModifier);
    EXPECT_FALSE(form.lstEintraege.selected(0));
    EXPECT_FALSE(list->item(0)->isSelected());
    EXPECT_TRUE(list->item(2)->isSelected());
}

TEST_F(DemoView, OpeningATreeNodeIsTheUsersActionAndAHandlerMayRebuildTheTree)
{
    demo::DemoForm& form = showDemo();
    form.tabSeiten.setCurrentTab(2);
    QCoreApplication::processEvents();
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root->isExpanded());
    // Refused by the empty name: the node stays open in model and widget.
    root->setExpanded(false);
    EXPECT_TRUE(form.tvBaum.find(QStringLiteral("root"))->expanded);
    EXPECT_TRUE(root->isExpanded());

    form.txtName.setText(QStringLiteral("Hafer"));
    form.log.clear();
    root->setExpanded(false);
    EXPECT_FALSE(form.tvBaum.find(QStringLiteral("root"))->expanded);
    const std::vector<QString> order{QStringLiteral("txtName.Validate 0"), QStringLiteral("txtName.LostFocus"),
                                     QStringLiteral("tvBaum.GotFocus")};
    EXPECT_EQ(form.log, order) << "no NodeClick";
    EXPECT_EQ(tree->topLevelItem(0), root) << "the items stay";

    // A focus handler that adds a node: the tree is rebuilt after the expand.
    form.tvBaum.onGotFocus = [&] { form.tvBaum.addNode(QStringLiteral("root"), QStringLiteral("duenger"), QStringLiteral("Dünger")); };
    form.txtName.SetFocus();
    tree->topLevelItem(0)->setExpanded(true);
    QCoreApplication::processEvents();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(form.tvBaum.find(QStringLiteral("root"))->expanded);
}

TEST_F(DemoView, ADisabledTreeNodeIsGreyedAndNeitherClickNorArrowKeysChooseIt)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Hafer"));
    form.tabSeiten.setCurrentTab(2);
    form.tvBaum.setNodeEnabled(QStringLiteral("kulturen"), false);
    QCoreApplication::processEvents();
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    QTreeWidgetItem* sorten = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* kulturen = tree->topLevelItem(0)->child(1);
    EXPECT_TRUE(kulturen->isDisabled());
    EXPECT_FALSE(kulturen->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(sorten->isDisabled());

    form.log.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(kulturen).center());
    EXPECT_FALSE(logged(form.log, QStringLiteral("tvBaum.NodeClick kulturen")));
    EXPECT_EQ(form.tvBaum.selectedKey(), QString());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sorten).center());
    EXPECT_TRUE(logged(form.log, QStringLiteral("tvBaum.NodeClick sorten")));
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(form.tvBaum.selectedKey(), QStringLiteral("sorten"));
    EXPECT_FALSE(logged(form.log, QStringLiteral("tvBaum.NodeClick kulturen")));

    // Chosen by code, the disabled node leaves the tree without a current item; enabled, it is the user's again.
    form.tvBaum.setSelectedKey(QStringLiteral("kulturen"));
    EXPECT_EQ(tree->currentItem(), nullptr);
    form.tvBaum.setNodeEnabled(QStringLiteral("kulturen"), true);
    kulturen = tree->topLevelItem(0)->child(1);
    EXPECT_FALSE(kulturen->isDisabled());
    EXPECT_EQ(tree->currentItem(), kulturen);
}

TEST_F(DemoView, EveryClickOnATreeNodeChoosesItAlsoWhenItIsChosenAlreadyAndSoDoesEnter)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Hafer"));
    form.cmdOK.setDefault(false);         // Enter goes to the tree
    form.tabSeiten.setCurrentTab(2);
    QCoreApplication::processEvents();
    // As the master-data hub's does, the handler makes the items anew (it opens the node's group).
    form.tvBaum.onNodeClick = [&, logIt = form.tvBaum.onNodeClick](const TreeView::Node& node) {
        logIt(node);
        form.tvBaum.setExpanded(QStringLiteral("root"), true);
    };
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    const auto at = [&](int child) { return tree->visualItemRect(tree->topLevelItem(0)->child(child)).center(); };
    const auto clicks = [&](const char* key) { return count(form.log, QStringLiteral("tvBaum.NodeClick ") + key); };

    form.log.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));
    EXPECT_EQ(clicks("sorten"), 1) << "a click on another node chooses it once";
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));
    EXPECT_EQ(clicks("sorten"), 2) << "a click on the chosen node";
    // A double click as Qt delivers it: press, release, the second press as the double click, release.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at(0));
    EXPECT_EQ(clicks("sorten"), 3) << "a double click chooses once";
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(clicks("sorten"), 4) << "Enter";
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(clicks("kulturen"), 1) << "an arrow key chooses the node it moves to";
    EXPECT_EQ(clicks("sorten"), 4);
    EXPECT_EQ(form.tvBaum.selectedKey(), QStringLiteral("kulturen"));
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(1));
}

TEST_F(DemoView, ATreeClickTheHandlerRefusesWithAMessageLeavesTheHighlightOnTheNodeChosenBefore)
{
    demo::DemoForm& form = showDemo();
    form.txtName.setText(QStringLiteral("Hafer"));
    form.tabSeiten.setCurrentTab(2);
    form.tvBaum.setSelectedKey(QStringLiteral("sorten"));
    QCoreApplication::processEvents();
    // As the master-data hub's does when the open window will not close: the message, the node chosen before.
    int refused = 0;
    form.tvBaum.onNodeClick = [&](const TreeView::Node& node) {
        if (node.key != QStringLiteral("kulturen"))
            return;
        ++refused;
        form.app().MsgBox(QStringLiteral("Das Fenster bleibt offen."), msg::Critical, QStringLiteral("Hinweis"));
        form.tvBaum.setSelectedKey(QStringLiteral("sorten"));
    };
    auto* tree = widget<QTreeWidget>(form.tvBaum);
    QTreeWidgetItem* sorten = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* kulturen = tree->topLevelItem(0)->child(1);
    // Through the window system as a user clicks: the box shows during the press and takes the release.
    QWindow* window = tree->window()->windowHandle();
    const QPoint at = tree->viewport()->mapTo(tree->window(), tree->visualItemRect(kulturen).center());
    auto answered = test::onNextDialog<QMessageBox>([&](QMessageBox& box) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        box.button(QMessageBox::Ok)->click();
    });
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    ASSERT_TRUE(*answered);
    QTest::mouseMove(window, at + QPoint(2, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(form.tvBaum.selectedKey(), QStringLiteral("sorten"));
    EXPECT_EQ(tree->currentItem(), sorten);
    EXPECT_TRUE(sorten->isSelected());
    EXPECT_FALSE(kulturen->isSelected()) << "the clicked node is not highlighted";
}

TEST_F(DemoView, AnEditedGridCellTakesTheFocusAndIsWrittenThroughTheModel)
{
    demo::DemoForm& form = showDemo(30);
    form.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();
    QTableView& table = static_cast<GridBinding&>(*view.binding(form.grdSorten)).table();
    QAbstractItemModel* model = table.model();
    EXPECT_FALSE(model->setData(model->index(1, 2), QStringLiteral("Sorte 2a"))) << "the empty name keeps the focus";
    EXPECT_EQ(form.grdSorten.cellText(1, 2), QStringLiteral("Sorte 2"));
    // A click into the grid is refused once: the name is checked once, the row stays.
    form.log.clear();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(model->index(3, 1)).center());
    EXPECT_EQ(form.log, std::vector<QString>{QStringLiteral("txtName.Validate 1")});
    EXPECT_EQ(form.grdSorten.row(), 0);
    EXPECT_EQ(table.currentIndex().row(), 0);

    form.txtName.setText(QStringLiteral("Hafer"));
    form.log.clear();
    EXPECT_TRUE(model->setData(model->index(1, 2), QStringLiteral("Sorte 2a")));
    EXPECT_EQ(form.grdSorten.cellText(1, 2), QStringLiteral("Sorte 2a"));
    ASSERT_FALSE(form.log.empty());
    EXPECT_EQ(form.log.front(), QStringLiteral("txtName.Validate 0"));
    EXPECT_EQ(form.log.back(), QStringLiteral("grdSorten.AfterColUpdate 2"));
    EXPECT_EQ(form.activeControl(), &form.grdSorten);
}

TEST_F(DemoView, AnUnloadedFormsListsReadNothingOfItWhileTheirWidgetsWaitToGo)
{
    // The widgets of an unloaded form go only once the handler that unloaded it has returned; a message box
    // shown meanwhile (an untrapped error after the unload) runs paints and the list's fetch timer. The lists'
    // Qt models must no longer read the form's controls, which may be gone by then.
    demo::DemoForm& form = showDemo();
    auto* grid = view.widget(form.grdSorten)->findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->model()->rowCount(), 0);
    auto* lookup = widget<QComboBox>(form.cboSorte);
    QAbstractItemModel* lookupRows = lookup->model();
    QPointer<QTableView> gridAlive(grid);
    auto frage = answerNextBox(QMessageBox::Yes);     // the form asks before it goes
    form.Unload();
    ASSERT_FALSE(gridAlive.isNull()) << "still waiting to go";
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 0);
    EXPECT_FALSE(grid->model()->canFetchMore({}));
    EXPECT_EQ(lookupRows->rowCount(), 0);
    EXPECT_EQ(lookupRows->columnCount(), 0);
}

TEST_F(DemoView, TheCloseBoxAsksTheFormWhichMayRefuse)
{
    demo::DemoForm& form = showDemo();
    QWidget* frame = view.window(form)->frame();
    auto no = answerNextBox(QMessageBox::No);
    frame->close();
    EXPECT_TRUE(no->answered);
    EXPECT_EQ(no->text, QStringLiteral("Fenster schließen?"));
    EXPECT_TRUE(form.loaded());
    EXPECT_TRUE(frame->isVisible());

    QPointer<QWidget> gone = frame;
    auto yes = answerNextBox(QMessageBox::Yes);
    frame->close();
    EXPECT_TRUE(yes->answered);
    EXPECT_EQ(view.app().loadedForm<demo::DemoForm>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(DemoView, TheBarBecomesMenusAToolbarAndATaskPane)
{
    demo::DemoForm& form = showDemo();
    auto* bar = static_cast<BarBinding*>(view.binding(form.mnuDemo));
    QMainWindow* window = view.window(form)->window();
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions().front()->text(), QStringLiteral("&Datei"));
    ASSERT_NE(bar->toolbar(QStringLiteral("Symbolleiste_System")), nullptr);
    ASSERT_NE(bar->taskPane(), nullptr);
    EXPECT_EQ(bar->taskPane()->windowTitle(), QStringLiteral("Aufgaben"));

    form.log.clear();
    bar->action(QStringLiteral("mnuBeenden"))->trigger();
    EXPECT_TRUE(logged(form.log, QStringLiteral("mnuDemo.ToolClick mnuBeenden")));
    form.mnuDemo.setToolEnabled(QStringLiteral("mnuBeenden"), false);
    EXPECT_FALSE(bar->action(QStringLiteral("mnuBeenden"))->isEnabled());
}

TEST_F(DemoView, ToolbarButtonsShowTheirImageByNameWithTheCaptionAsTooltip)
{
    useIconTheme(QStringLiteral("breeze"), {});
    demo::DemoForm& form = showDemo();
    Band& band = *form.mnuDemo.findBand(QStringLiteral("Symbolleiste_System"));
    band.tools.front().picture = QStringLiteral("document-open");
    form.mnuDemo.refresh();
    auto* bar = static_cast<BarBinding*>(view.binding(form.mnuDemo));
    QToolBar* toolbar = bar->toolbar(QStringLiteral("Symbolleiste_System"));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    ASSERT_EQ(toolbar->actions().size(), 1);
    QAction* open = toolbar->actions().front();
    EXPECT_FALSE(open->icon().pixmap(24).isNull());
    EXPECT_EQ(open->toolTip(), QStringLiteral("Öffnen"));
}

} // namespace
} // namespace fq

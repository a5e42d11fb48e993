#include "platform/qt/tests/ViewTestSupport.h"

#include "platform/qt/BarView.h"
#include "platform/qt/CaptionRoom.h"
#include "platform/qt/GridView.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcons.h"
#include "platform/runtime/RuntimeError.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

namespace fq {
namespace {

using test::answerNextBox;
using test::DemoView;

// A click on the box of a check box or option button (its widget may be wider than box and text).
void clickBox(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->height() / 2, w->height() / 2));
}

bool logged(const std::vector<QString>& log, const QString& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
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

// --- the grid ---------------------------------------------------------------------------------

TEST_F(DemoView, AGridOfManyRowsOpensWithAFewAndFollowsTheCurrentRow)
{
    demo::DemoForm& form = showDemo(20000);
    form.txtName.setText(QStringLiteral("Emmer"));      // the name's check lets the focus go
    form.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();                  // the grid's page is laid out
    auto& grid = static_cast<GridBinding&>(*view.binding(form.grdSorten));
    QTableView& table = grid.table();
    ASSERT_EQ(form.grdSorten.rowCount(), 20000);
    EXPECT_EQ(table.model()->rowCount(), GridModel::FetchChunk);
    EXPECT_EQ(table.model()->data(table.model()->index(0, 1)), QStringLiteral("0001"));
    EXPECT_EQ(table.model()->data(table.model()->index(2, 0)), QStringLiteral("nein"));
    EXPECT_EQ(table.model()->headerData(1, Qt::Horizontal), QStringLiteral("Nr."));

    form.grdSorten.setRow(19999);
    EXPECT_EQ(table.model()->rowCount(), 20000);
    EXPECT_EQ(table.currentIndex().row(), 19999);
    EXPECT_EQ(table.model()->data(table.model()->index(19999, 2)), QStringLiteral("Sorte 20000"));

    // A click on a cell moves the recordset (Reposition runs) and the record selector.
    form.log.clear();
    const QRect cell = table.visualRect(table.model()->index(19995, 2));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.grdSorten.row(), 19995);
    EXPECT_EQ(form.grdSorten.col(), 2);
    EXPECT_TRUE(logged(form.log, QStringLiteral("datListe.Reposition")));
    EXPECT_FALSE(table.model()->headerData(19995, Qt::Vertical).toString().isEmpty());
    QTest::keyClick(&table, Qt::Key_Up);
    EXPECT_EQ(form.grdSorten.row(), 19994);
    EXPECT_EQ(table.currentIndex().row(), 19994);

    // The data source refuses to leave the row: the table stays on it.
    form.datListe.Validate.connect([](ValidateEvent& e) { e.cancel = true; });
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(19990, 1)).center());
    EXPECT_EQ(form.grdSorten.row(), 19994);
    EXPECT_EQ(table.currentIndex().row(), 19994);
}

TEST_F(DemoView, TheFilterBarIsARowOfEditsAboveTheColumns)
{
    demo::DemoForm& form = showDemo(30);
    form.txtName.setText(QStringLiteral("Emmer"));
    form.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();
    auto& grid = static_cast<GridBinding&>(*view.binding(form.grdSorten));
    QTableView& table = grid.table();
    QLineEdit* filter = grid.filterEdit(2);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    // Each filter cell stands over its column and is as wide.
    EXPECT_EQ(filter->width(), table.columnWidth(2));
    QWidget* gridWidget = view.widget(form.grdSorten);
    EXPECT_EQ(filter->mapTo(gridWidget, QPoint(0, 0)).x(),
              table.viewport()->mapTo(gridWidget, QPoint(table.columnViewportPosition(2), 0)).x());
    EXPECT_LT(filter->mapTo(gridWidget, QPoint(0, 0)).y(), table.mapTo(gridWidget, QPoint(0, 0)).y());

    form.log.clear();
    // The click into the cell keeps the focus there: what the user types next goes to the focused widget.
    QTest::mouseClick(filter, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    EXPECT_EQ(form.grdSorten.filterEditingColumn(), 2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sorte 2"));
    EXPECT_TRUE(logged(form.log, QStringLiteral("grdSorten.FilterChange 2 Sorte 2")));
    // "Sorte 2" and "Sorte 20" .. "Sorte 29": the list was queried again and editing went on.
    EXPECT_EQ(table.model()->rowCount(), 11);
    EXPECT_EQ(filter->text(), QStringLiteral("Sorte 2"));
    EXPECT_TRUE(filter->hasFocus());
    EXPECT_EQ(form.activeControl(), &form.grdSorten);

    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table.columnViewportPosition(1) + 5, 5));
    EXPECT_TRUE(logged(form.log, QStringLiteral("grdSorten.HeadClick 1")));

    // With a second split the first column stands still while the others scroll sideways.
    form.grdSorten.addSplit(1);
    form.grdSorten.column(2).width = 30000;             // wider than the window: the table scrolls sideways
    form.grdSorten.columnsChanged();
    auto* frozen = table.findChild<QTableView*>(QStringLiteral("frozen"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), table.columnWidth(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(grid.filterEdit(0)->mapTo(gridWidget, QPoint(0, 0)).x(), frozen->mapTo(gridWidget, QPoint(0, 0)).x());
    ASSERT_GT(table.horizontalScrollBar()->maximum(), 0);
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    EXPECT_LT(grid.filterEdit(2)->x(), 0) << "the wide column's filter scrolled with it";
    EXPECT_EQ(grid.filterEdit(0)->mapTo(gridWidget, QPoint(0, 0)).x(), frozen->mapTo(gridWidget, QPoint(0, 0)).x());
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(frozen->model()->index(3, 0)).center());
    EXPECT_EQ(form.grdSorten.row(), 3);
    form.grdSorten.clearSplits();
    EXPECT_FALSE(frozen->isVisible());

    // Footers below the columns; a cell edited in the table is written through the grid.
    form.grdSorten.setColumnFooters(true);
    form.grdSorten.setFooterText(2, QStringLiteral("11 Sorten"));
    ASSERT_NE(grid.footer(2), nullptr);
    EXPECT_TRUE(grid.footer(2)->isVisible());
    EXPECT_EQ(grid.footer(2)->text(), QStringLiteral("11 Sorten"));
    EXPECT_EQ(grid.footer(2)->width(), table.columnWidth(2));
    ASSERT_TRUE(table.model()->flags(table.model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(table.model()->setData(table.model()->index(0, 2), QStringLiteral("Sorte 2a")));
    EXPECT_EQ(form.grdSorten.cellText(0, 2), QStringLiteral("Sorte 2a"));
    form.grdSorten.column(2).locked = true;
    form.grdSorten.columnsChanged();
    EXPECT_FALSE(table.model()->flags(table.model()->index(0, 2)) & Qt::ItemIsEditable);
}

// --- windows --------------------------------------------------------------------------------------

class ChildForm : public Form {
public:
    explicit ChildForm(Application& app) : Form(app, QStringLiteral("frmKind"))
    {
        setMdiChild(true);
        setLayout(layout::column({layout::field(lblName, txtName)}));
        lblName.setCaption(QStringLiteral("Name:"));
    }
    Label lblName{this, QStringLiteral("lblName")};
    TextBox txtName{this, QStringLiteral("txtName")};
};

class OtherChild : public ChildForm {
public:
    using ChildForm::ChildForm;
};

class MainForm : public Form {
public:
    explicit MainForm(Application& app) : Form(app, QStringLiteral("frmMain"))
    {
        setMdiForm(true);
        setCaption(QStringLiteral("Velmo Flurantis"));
        mnuMain.addBand(QStringLiteral("Menü"), BandKind::MenuBar);
        mnuMain.addTool(QStringLiteral("Menü"), Tool{QStringLiteral("mnuFenster"), QStringLiteral("&Fenster"), {}, {},
                                                     ToolKind::SubMenu, QStringLiteral("popFenster")});
        mnuMain.addBand(QStringLiteral("popFenster"), BandKind::PullDown);
        mnuMain.addTool(QStringLiteral("popFenster"), Tool{QStringLiteral("mnuUntereinander"), QStringLiteral("&Untereinander")});
        mnuMain.onToolClick = [this](const Tool& tool) {
            if (tool.name == QLatin1String("mnuUntereinander"))
                this->app().arrange(Arrangement::TileHorizontal);
        };
    }
    Bar mnuMain{this, QStringLiteral("mnuMain")};
};

class ModalForm : public Form {
public:
    explicit ModalForm(Application& app) : Form(app, QStringLiteral("frmFrage"))
    {
        setFixedDialog(true);
        setLayout(layout::column({layout::buttons({&cmdOK})}));
        cmdOK.setCaption(QStringLiteral("OK"));
        cmdOK.onClick = [this] { Hide(); };
    }
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
};

// A window with nothing to focus, which handles its keys itself.
class KeyForm : public Form {
public:
    explicit KeyForm(Application& app) : Form(app, QStringLiteral("frmTasten"))
    {
        setLayout(layout::column({layout::item(lblHinweis)}));
    }
    void onKeyDown(int& keyCode, int) override { keys.push_back(keyCode); }
    void onKeyPress(int& keyAscii) override { keys.push_back(-keyAscii); }
    Label lblHinweis{this, QStringLiteral("lblHinweis")};
    std::vector<int> keys;
};

// A window that goes from inside its own handlers.
class ClosingForm : public Form {
public:
    explicit ClosingForm(Application& app) : Form(app, QStringLiteral("frmSchliessen"))
    {
        setLayout(layout::column({layout::item(txtWert), layout::buttons({&cmdSchliessen})}));
        cmdSchliessen.setCaption(QStringLiteral("Schließen"));
        cmdSchliessen.onClick = [this] { Unload(); };
        txtWert.onChange = [this] {
            if (txtWert.text() == QLatin1String("x"))
                Unload();
        };
        tmrEnde.onTimer = [this] { Unload(); };
    }
    TextBox txtWert{this, QStringLiteral("txtWert")};
    CommandButton cmdSchliessen{this, QStringLiteral("cmdSchliessen")};
    Timer tmrEnde{this, QStringLiteral("tmrEnde")};
};

class WindowsView : public ::testing::Test {
protected:
    test::TempFolders folders;
    QtView view{QStringLiteral("Flurantis")};
};

TEST_F(WindowsView, AChildWindowOpensWholeInsideTheAreaAndNeverSmallerThanItsContents)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    QMdiArea& area = view.mainWindow().mdiArea();
    const QRect inside = area.viewport()->rect();

    // Placed beyond the right and lower edges: it moves in, and the model hears where it went.
    ChildForm& a = view.app().form<ChildForm>();
    a.Move(pixelsToTwipsX(inside.width() - 100), pixelsToTwipsY(inside.height() - 50), 6000, 3000);
    a.Show();
    const QRect g = view.window(a)->frame()->geometry();
    EXPECT_TRUE(inside.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_EQ(twipsToPixelsX(a.left()), g.x());
    EXPECT_EQ(twipsToPixelsY(a.top()), g.y());

    // Wider and taller than the area and placed inside it: it starts at the area's left and top edges, at its
    // own size, and the area's scroll bars reach the rest.
    a.Unload();
    ChildForm& big = view.app().form<ChildForm>();
    big.Move(pixelsToTwipsX(60), pixelsToTwipsY(40), pixelsToTwipsX(inside.width() + 5), pixelsToTwipsY(inside.height() + 5));
    big.Show();
    const QRect b = view.window(big)->frame()->geometry();
    EXPECT_EQ(b.topLeft(), QPoint(0, 0)) << b.x() << "," << b.y();
    EXPECT_EQ(b.width(), twipsToPixelsX(big.width()));
    EXPECT_EQ(twipsToPixelsX(big.left()), 0);

    // Asked for a size its field and caption do not fit into, it takes what they need.
    big.Move(0, 0, 300, 300);
    const QWidget* frame = view.window(big)->frame();
    EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
    EXPECT_GE(frame->height(), frame->minimumSizeHint().height());
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    big.Unload();
}

// Two fields above a label and a panel whose captions break into lines, as the notes a window fills while it is
// open.
class NoteForm : public Form {
public:
    explicit NoteForm(Application& app) : Form(app, QStringLiteral("frmNotiz"))
    {
        setMdiChild(true);
        lblNote.setWordWrap(true);
        panNote.setWordWrap(true);
        using namespace layout;
        setLayout(column({table({row({cell(txtA, 1, 12), cell(txtB, 1, 12)}), row({cell(lblNote, 2)}),
                                 row({cell(panNote, 2)})})}));
    }
    TextBox txtA{this, QStringLiteral("txtA")};
    TextBox txtB{this, QStringLiteral("txtB")};
    Label lblNote{this, QStringLiteral("lblNote")};
    Panel panNote{this, QStringLiteral("panNote")};
};

// A caption far wider than the fields above it, given while the window is open, takes the fields' width in the
// room of its lines: the fields keep their places and the window its size; what does not fit ends in an ellipsis
// on the last line, and the whole text is the caption's tool tip.
TEST_F(WindowsView, ACaptionThatBreaksIntoLinesKeepsTheColumnsAndItsRoom)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    NoteForm& form = view.app().form<NoteForm>();
    // Smaller than its contents: it opens at what they need.
    form.Move(0, 0, pixelsToTwipsX(100), pixelsToTwipsY(50));
    form.Show();
    QWidget* frame = view.window(form)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::processEvents();
    const auto places = [&] {
        std::vector<QRect> r;
        for (Control* c : {static_cast<Control*>(&form.txtA), static_cast<Control*>(&form.txtB)})
            r.emplace_back(view.widget(*c)->mapTo(frame, QPoint(0, 0)), view.widget(*c)->size());
        return r;
    };
    const std::vector<QRect> before = places();
    const QSize size = frame->size();
    const auto textOf = [&](const Control& c) {
        auto* l = qobject_cast<QLabel*>(view.widget(c));
        return l ? l : view.widget(c)->findChild<QLabel*>();
    };
    struct Case {
        const char* name;
        int items;
        bool whole;
    };
    for (const Case& k : {Case{"two lines", 2, true}, Case{"far more than its room", 12, false}}) {
        QString note = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht:");
        for (int i = 1; i <= k.items; ++i)
            note += QStringLiteral(" Blattdünger %1 (Pk)").arg(i);
        for (CaptionControl* c : {static_cast<CaptionControl*>(&form.lblNote), static_cast<CaptionControl*>(&form.panNote)}) {
            SCOPED_TRACE(k.name + (" " + c->name().toStdString()));
            view.run([&] { c->setCaption(note); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            for (const CutCaption& cut : cutCaptions(view, *c))
                ADD_FAILURE() << "needs " << cut.needed << " px, has " << cut.room;
            const QLabel* text = textOf(*c);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text() == note, k.whole) << text->text().toStdString();
            EXPECT_EQ(text->toolTip(), k.whole ? QString() : note);
            if (!k.whole)
                EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
            EXPECT_EQ(places(), before);
            EXPECT_EQ(frame->size(), size);
        }
    }
    form.Unload();
}

// A window of more fields than the area has room for: it grows to what its contents need only as far as the area
// reaches, and stands inside it.
class TallForm : public Form {
public:
    explicit TallForm(Application& app) : Form(app, QStringLiteral("frmHoch"))
    {
        setMdiChild(true);
        std::vector<LayoutNode> rows;
        for (int i = 0; i < 40; ++i) {
            fields.push_back(std::make_unique<TextBox>(this, QStringLiteral("txtFeld"), i));
            rows.push_back(layout::item(*fields.back()));
        }
        setLayout(layout::column(std::move(rows)));
    }
    std::vector<std::unique_ptr<TextBox>> fields;
};

TEST_F(WindowsView, AChildWindowGrowsToItsContentsOnlyAsFarAsTheAreaReaches)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    const QRect inside(QPoint(0, 0), view.mainWindow().mdiArea().contentsRect().size());
    TallForm& form = view.app().form<TallForm>();
    form.Move(pixelsToTwipsX(40), pixelsToTwipsY(30), pixelsToTwipsX(200), pixelsToTwipsY(100));
    form.Show();
    QWidget* frame = view.window(form)->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    ASSERT_GT(frame->minimumSizeHint().height(), inside.height()) << "the test needs contents taller than the area";
    EXPECT_TRUE(inside.contains(frame->geometry()))
        << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
        << inside.width() << "x" << inside.height();
    EXPECT_EQ(frame->height(), inside.height());
    form.Unload();
}

TEST_F(WindowsView, MdiChildrenOpenInTheMainWindowPlacedInTwipsAndArrange)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    EXPECT_EQ(view.mainWindow().windowTitle(), QStringLiteral("Velmo Flurantis"));

    ChildForm& a = view.app().form<ChildForm>();
    a.Move(1500, 750, 6000, 3000);
    a.Show();
    OtherChild& b = view.app().form<OtherChild>();
    b.Show();
    QMdiArea& area = view.mainWindow().mdiArea();
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(view.window(a)->frame()->geometry(),
              QRect(twipsToPixelsX(1500), twipsToPixelsY(750), twipsToPixelsX(6000), twipsToPixelsY(3000)));
    EXPECT_EQ(area.activeSubWindow(), view.window(b)->frame());
    EXPECT_EQ(view.app().activeForm(), &b);

    // The user activates a child: the model's active form follows.
    area.setActiveSubWindow(static_cast<QMdiSubWindow*>(view.window(a)->frame()));
    EXPECT_EQ(view.app().activeForm(), &a);

    // The menu's tool arranges the children one above the other, each as wide as the area.
    auto* bar = static_cast<BarBinding*>(view.binding(main.mnuMain));
    ASSERT_NE(bar->action(QStringLiteral("mnuUntereinander")), nullptr);
    bar->action(QStringLiteral("mnuUntereinander"))->trigger();
    const QRect ra = view.window(a)->frame()->geometry();
    const QRect rb = view.window(b)->frame()->geometry();
    EXPECT_EQ(ra.width(), area.viewport()->width());
    EXPECT_EQ(rb.width(), area.viewport()->width());
    EXPECT_NE(ra.top(), rb.top());
    // The model heard of the new size, in twips.
    EXPECT_EQ(twipsToPixelsX(a.width()), ra.width());

    view.app().arrange(Arrangement::TileVertical);
    EXPECT_NE(view.window(a)->frame()->geometry().left(), view.window(b)->frame()->geometry().left());
    view.app().arrange(Arrangement::Cascade);
    EXPECT_NE(view.window(a)->frame()->geometry().topLeft(), view.window(b)->frame()->geometry().topLeft());

    // Window states both ways; minimised children line up along the bottom.
    a.setWindowState(WindowState::Maximized);
    EXPECT_TRUE(view.window(a)->frame()->isMaximized());
    a.setWindowState(WindowState::Normal);
    view.window(b)->frame()->showMinimized();
    EXPECT_EQ(b.windowState(), WindowState::Minimized);
    view.app().arrange(Arrangement::ArrangeIcons);
    EXPECT_EQ(view.window(b)->frame()->geometry().bottom(), area.viewport()->rect().bottom());

    // Unloading a child takes its window away.
    b.Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.window(b), nullptr);
}

TEST_F(WindowsView, TheMainWindowComingBackGivesTheKeysToTheChildLastWorkedIn)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    ChildForm& a = view.app().form<ChildForm>();
    a.Show();
    OtherChild& b = view.app().form<OtherChild>();
    b.Show();
    view.mainWindow().mdiArea().setActiveSubWindow(static_cast<QMdiSubWindow*>(view.window(a)->frame()));
    ASSERT_EQ(view.app().activeForm(), &a);

    // A message box closed (or the user came back from another program): the main window is activated again,
    // and the keys typed next belong to the child, not to the main form behind it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(view.window(main)->frame(), &activate);
    EXPECT_EQ(view.app().activeForm(), &a);

    // Without a child window the main form is the one activated.
    a.Unload();
    b.Unload();
    QCoreApplication::processEvents();
    QApplication::sendEvent(view.window(main)->frame(), &activate);
    EXPECT_EQ(view.app().activeForm(), &main);
}

// A list beside tab pages whose second page's caption is set after the layout was built, as translations are.
class PagesForm : public Form {
public:
    explicit PagesForm(Application& app) : Form(app, QStringLiteral("frmSeiten"))
    {
        setMdiChild(true);
        tabSeiten.addTab(QStringLiteral("Allgemein"));
        tabSeiten.addTab(QStringLiteral("Kosten"));
        setLayout(layout::beside(layout::item(lstListe, 1, 20),
                                 layout::tabs(tabSeiten, {layout::column({layout::item(lblKurz)}),
                                                          layout::column({layout::item(lblLang)})}),
                                 3, 2));
        lblKurz.setCaption(QStringLiteral("kurz"));
        lblLang.setCaption(QString(60, QLatin1Char('W')));
    }
    ListBox lstListe{this, QStringLiteral("lstListe")};
    TabControl tabSeiten{this, QStringLiteral("tabSeiten")};
    Label lblKurz{this, QStringLiteral("lblKurz")};
    Label lblLang{this, QStringLiteral("lblLang")};
};

TEST_F(WindowsView, TabPagesNotShownYetCountWhenTheWindowTakesItsSize)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(1200, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    PagesForm& f = view.app().form<PagesForm>();
    f.Move(0, 0, 6000, 3000);
    f.Show();
    QCoreApplication::processEvents();
    QWidget* tabs = view.widget(f.tabSeiten);
    const QRect before = tabs->geometry();
    EXPECT_GE(tabs->width(), view.widget(f.lblLang)->minimumSizeHint().width());

    // Choosing the wider page moves nothing: the strip of tabs stays where it was.
    f.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->geometry(), before);
    f.Unload();
}

TEST_F(WindowsView, AFormWithoutAFocusedControlHearsItsKeys)
{
    KeyForm& form = view.app().form<KeyForm>();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
    ASSERT_EQ(form.activeControl(), nullptr);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view.window(form)->window(),
                    Qt::Key_Escape);
    EXPECT_EQ(form.keys, (std::vector<int>{key::Escape, -key::Escape}));
}

TEST_F(WindowsView, AFormMayUnloadFromItsOwnClickKeyAndTimer)
{
    const auto showFresh = [&] {
        ClosingForm& form = view.app().form<ClosingForm>();
        form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
        return QPointer<QWidget>(view.window(form)->frame());
    };
    QPointer<QWidget> frame = showFresh();
    QTest::mouseClick(qobject_cast<QPushButton*>(view.widget(view.app().loadedForm<ClosingForm>()->cmdSchliessen)),
                      Qt::LeftButton);
    EXPECT_EQ(view.app().loadedForm<ClosingForm>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    frame = showFresh();
    QTest::keyClick(qobject_cast<QLineEdit*>(view.widget(view.app().loadedForm<ClosingForm>()->txtWert)), Qt::Key_X);
    EXPECT_EQ(view.app().loadedForm<ClosingForm>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    frame = showFresh();
    view.app().loadedForm<ClosingForm>()->tmrEnde.setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.app().loadedForm<ClosingForm>() == nullptr; }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

// A window of its own beside the main window, as the start picture stands while the program loads.
class SplashForm : public Form {
public:
    explicit SplashForm(Application& app) : Form(app, QStringLiteral("frmBild")) { setFixedDialog(true); }
    void onActivate() override { ++aktivierungen; }
    int aktivierungen = 0;
};

TEST_F(WindowsView, AMessageBoxOverTwoWindowsDoesNotMakeThemActivateEachOtherInTurn)
{
    // Under a platform that activates each window at once (offscreen, without a window manager), each window
    // that came to the front asked the other one forward again while a box was open, until the stack ran out.
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    SplashForm& bild = view.app().form<SplashForm>();
    bild.Show();
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    auto answer = answerNextBox(QMessageBox::Ok);
    view.app().MsgBox(QStringLiteral("Das Programm wurde zuletzt nicht ordnungsgemäß beendet."));
    EXPECT_TRUE(answer->answered);
    EXPECT_LE(bild.aktivierungen, 3);
    bild.Unload();
}

TEST_F(WindowsView, AModalFormBlocksShowUntilItIsHidden)
{
    ModalForm& dialog = view.app().form<ModalForm>();
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = view.window(dialog)->frame()->isVisible()
                && view.window(dialog)->window()->windowModality() == Qt::ApplicationModal;
        QTest::mouseClick(qobject_cast<QPushButton*>(view.widget(dialog.cmdOK)), Qt::LeftButton);
    });
    dialog.Show(ShowMode::Modal);           // returns once the OK button hid the form
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(view.window(dialog)->frame()->isVisible());
}

// A fixed dialog that shows one of two panels and sizes itself for it in twips, as the measure's line details do.
class PanelDialog : public Form {
public:
    explicit PanelDialog(Application& app) : Form(app, QStringLiteral("frmDetails"))
    {
        setFixedDialog(true);
        setLayout(layout::column({
            layout::group(fraKurz, {layout::row({layout::item(lblArt), layout::item(cboArt, 1, 30)}),
                                    layout::row({layout::item(chkEins), layout::item(chkZwei), layout::stretch()})}),
            layout::group(fraLang, {layout::item(lstZeilen, 1, 30, 12)}),
            layout::buttons({&cmdOK}),
        }));
        lblArt.setCaption(QStringLiteral("Ausbringungsart:"));
        cboArt.AddItem(QStringLiteral("Mineraldünger (100%)"));
        chkEins.setCaption(QStringLiteral("Düngung zur Strohrotte"));
        chkZwei.setCaption(QStringLiteral("Düngung für Zwischenfrucht"));
        cmdOK.setCaption(QStringLiteral("OK"));
    }
    Frame fraKurz{this, QStringLiteral("fraKurz")};
    Label lblArt{this, QStringLiteral("lblArt")};
    ComboBox cboArt{this, QStringLiteral("cboArt")};
    CheckBox chkEins{this, QStringLiteral("chkEins")};
    CheckBox chkZwei{this, QStringLiteral("chkZwei")};
    Frame fraLang{this, QStringLiteral("fraLang")};
    ListBox lstZeilen{this, QStringLiteral("lstZeilen")};
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
};

TEST_F(WindowsView, AFixedDialogAskedForLessRoomThanItsFieldsNeedTakesWhatTheyNeed)
{
    PanelDialog& f = view.app().form<PanelDialog>();
    f.fraLang.setVisible(false);
    f.Move(0, 0, 7800, 1500);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window(f)->frame()));
    QCoreApplication::processEvents();
    const QWidget* frame = view.window(f)->frame();
    EXPECT_GE(frame->height(), frame->minimumSizeHint().height());
    QWidget* combo = view.widget(f.cboArt);
    EXPECT_GE(combo->height(), combo->minimumSizeHint().height()) << "the combo is not squeezed";
    EXPECT_LE(combo->geometry().bottom(), view.widget(f.chkEins)->geometry().top()) << "nor drawn over the row below";
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "it stays fixed";

    // The other panel shown and the window placed anew for it: again whole.
    f.fraKurz.setVisible(false);
    f.fraLang.setVisible(true);
    f.Move(0, 0, 7800, 1500);
    QCoreApplication::processEvents();
    EXPECT_GE(frame->height(), frame->minimumSizeHint().height());
    f.Unload();
}

// A sizable window of its own with two tables of three fields each, one of them with its rows close together.
class OwnWindow : public Form {
public:
    explicit OwnWindow(Application& app) : Form(app, QStringLiteral("frmEigen"))
    {
        using namespace layout;
        setLayout(column({table({row({cell(txtWeit[0])}), row({cell(txtWeit[1])}), row({cell(txtWeit[2])})}),
                          denseTable({row({cell(txtEng[0])}), row({cell(txtEng[1])}), row({cell(txtEng[2])})})}));
    }
    TextBox txtWeit[3]{{this, QStringLiteral("txtWeit"), 0}, {this, QStringLiteral("txtWeit"), 1},
                       {this, QStringLiteral("txtWeit"), 2}};
    TextBox txtEng[3]{{this, QStringLiteral("txtEng"), 0}, {this, QStringLiteral("txtEng"), 1},
                      {this, QStringLiteral("txtEng"), 2}};
};

class SmallDialog : public Form {
public:
    explicit SmallDialog(Application& app) : Form(app, QStringLiteral("frmKlein"))
    {
        setFixedDialog(true);
        setLayout(layout::column({layout::buttons({&cmdOK})}));
        cmdOK.setCaption(QStringLiteral("OK"));
    }
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
};

TEST_F(WindowsView, AWindowOfItsOwnOpensBelowTheMainBarsAndADialogOverTheChildItCameFrom)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(1000, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    const QWidget* viewport = view.mainWindow().mdiArea().viewport();
    const QRect area(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    ASSERT_GT(area.top(), view.mainWindow().geometry().top()) << "the menu bar stands above the area";

    // Placed over the menu bar, as a stored place may put it: it opens below, each time at the same place, and
    // the model hears where it went.
    OwnWindow& w = view.app().form<OwnWindow>();
    w.Move(0, 0, 6000, 3000);
    w.Show();
    const QWidget* frame = view.window(w)->frame();
    EXPECT_GE(frame->frameGeometry().top(), area.top());
    EXPECT_EQ(twipsToPixelsY(w.top()), frame->geometry().top());
    const QRect first = frame->geometry();
    w.Unload();
    OwnWindow& again = view.app().form<OwnWindow>();
    again.Move(0, 0, 6000, 3000);
    again.Show();
    EXPECT_EQ(view.window(again)->frame()->geometry(), first);

    // The dense table's rows stand closer than the other's, each field whole.
    const auto abstand = [&](const TextBox& a, const TextBox& b) {
        return view.widget(b)->geometry().top() - view.widget(a)->geometry().bottom();
    };
    EXPECT_LT(abstand(again.txtEng[0], again.txtEng[1]), abstand(again.txtWeit[0], again.txtWeit[1]));
    EXPECT_GE(view.widget(again.txtEng[1])->height(), view.widget(again.txtEng[1])->minimumSizeHint().height());
    again.Unload();

    // A dialog never placed, or placed over the main window's menu bar (as the first restore of a dialog's place
    // puts it, 360 twips from the screen's corner, over the menu and toolbars), opens centred on the child window it was opened from;
    // one placed inside the area keeps its place. The hover text of the button that opened a window goes from the
    // status bar.
    view.mainWindow().statusBar()->showMessage(QStringLiteral("Maßnahme bearbeiten"));
    ChildForm& child = view.app().form<ChildForm>();
    child.Move(pixelsToTwipsX(500), pixelsToTwipsY(300), pixelsToTwipsX(400), pixelsToTwipsY(300));
    child.Show();
    EXPECT_EQ(view.mainWindow().statusBar()->currentMessage(), QString());
    const QWidget* childFrame = view.window(child)->frame();
    const QPoint childCentre = QRect(childFrame->mapToGlobal(QPoint(0, 0)), childFrame->size()).center();
    const QPoint inArea(pixelsToTwipsX(area.left() + 20), pixelsToTwipsY(area.top() + 40));
    const QPoint overMenu(360, pixelsToTwipsY(area.top() - 5));
    const struct {
        QPoint place;
        bool centred;
    } cases[] = {{{0, 0}, true}, {overMenu, true}, {inArea, false}};
    for (const auto& c : cases) {
        SmallDialog& d = view.app().form<SmallDialog>();
        d.Move(c.place.x(), c.place.y(), 2400, 1200);
        d.Show();
        const QRect g = view.window(d)->frame()->geometry();
        if (c.centred)
            EXPECT_LE((g.center() - childCentre).manhattanLength(), 40)
                << c.place.x() << "," << c.place.y() << ": " << g.center().x() << "," << g.center().y();
        else
            EXPECT_EQ(g.topLeft(), QPoint(twipsToPixelsX(inArea.x()), twipsToPixelsY(inArea.y())));
        d.Unload();
    }
    child.Unload();
}

// A docked window whose button draws a page sheet, as the record and planning windows have.
class SheetForm : public Form {
public:
    explicit SheetForm(Application& app) : Form(app, QStringLiteral("frmBlatt"))
    {
        setMdiChild(true);
        setLayout(layout::column({layout::item(txtJahr), layout::buttons({&cmdDrucken})}));
        cmdDrucken.setCaption(QStringLiteral("Berechnung drucken"));
        cmdDrucken.onClick = [this] {
            if (zeichnen)
                zeichnen();
        };
    }
    TextBox txtJahr{this, QStringLiteral("txtJahr")};
    CommandButton cmdDrucken{this, QStringLiteral("cmdDrucken")};
    std::function<void()> zeichnen;
};

// The main window with the sheet window, whose button draws an empty page preview into the workspace.
class PreviewView : public WindowsView {
protected:
    void SetUp() override
    {
        MainForm& main = view.app().form<MainForm>();
        view.app().setMainForm(main);
        main.Show();
        view.mainWindow().resize(1100, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    }

    // The sheet window and its preview at their places, in pixels of the workspace.
    SheetForm& showSheet(const QRect& place, const QRect& previewPlace)
    {
        SheetForm& sheet = view.app().form<SheetForm>();
        sheet.Move(pixelsToTwipsX(place.x()), pixelsToTwipsY(place.y()), pixelsToTwipsX(place.width()),
                   pixelsToTwipsY(place.height()));
        sheet.zeichnen = [this, previewPlace] {
            host.showPagePreview(std::make_shared<const PageDocument>(), QStringLiteral("Auswertung"),
                                 {pixelsToTwipsX(previewPlace.x()), pixelsToTwipsY(previewPlace.y()),
                                  pixelsToTwipsX(previewPlace.width()), pixelsToTwipsY(previewPlace.height())},
                                 {});
        };
        sheet.Show();
        return sheet;
    }

    // The child window of the open preview, nullptr without one.
    QMdiSubWindow* preview() const
    {
        for (QMdiSubWindow* s : area.subWindowList())
            if (qobject_cast<PagePreviewWindow*>(s->widget()))
                return s;
        return nullptr;
    }

    QMdiArea& area = view.mainWindow().mdiArea();
    PagePreviewWindowHost host{[this] { return &area; }};
};

// The preview a button drew stands in front of that button's window with the keys while the model goes on working,
// comes forward again when clicked after the user went back to the window, and keeps the keys after its PDF save's
// dialog: Esc closes it.
TEST_F(PreviewView, APreviewStandsInFrontOfTheWindowWhoseButtonDrewItAndKeepsTheKeys)
{
    SheetForm& sheet = showSheet({0, 0, 700, 450}, {600, 40, 450, 400});
    const auto inFront = [&](const QMdiSubWindow* s) {
        return QTest::qWaitFor([&] {
            return area.activeSubWindow() == s && area.subWindowList(QMdiArea::StackingOrder).constLast() == s
                   && s->isAncestorOf(QApplication::focusWidget());
        }, 5000);
    };

    QTest::mouseClick(view.widget(sheet.cmdDrucken), Qt::LeftButton);
    QMdiSubWindow* sub = preview();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(inFront(sub));
    // The model goes on working after the click (a timer of the window, the hourglass's end): the keys stay.
    view.run([&] { sheet.txtJahr.setText(QStringLiteral("2026")); });
    EXPECT_TRUE(inFront(sub));

    QTest::mouseClick(view.widget(sheet.txtJahr), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(area.activeSubWindow(), view.window(sheet)->frame(), 5000);
    QTest::mouseClick(sub->widget()->findChild<QScrollArea*>()->widget(), Qt::LeftButton);
    EXPECT_TRUE(inFront(sub));

    const QString pdf = folders.dataFile(QStringLiteral("Blatt.pdf"));
    const auto saved = test::onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(pdf);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    qobject_cast<PagePreviewWindow*>(sub->widget())->saveAsPdf();
    EXPECT_TRUE(*saved);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(inFront(sub));
    QPointer<QMdiSubWindow> closed = sub;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    sheet.Unload();
}

// However a preview closes (Esc, its close button, Esc after a PDF save), the window whose button drew it is in
// front again, active, with the keys: not the window opened first (the farm window of the first start), nor the
// one opened just before it (the report tree the sheet came from).
TEST_F(PreviewView, AClosedPreviewGivesTheFrontAndTheKeysBackToTheWindowWhoseButtonDrewIt)
{
    ChildForm& first = view.app().form<ChildForm>();
    first.Move(0, 0, pixelsToTwipsX(500), pixelsToTwipsY(500));
    first.Show();
    OtherChild& before = view.app().form<OtherChild>();
    before.Move(pixelsToTwipsX(100), pixelsToTwipsY(40), pixelsToTwipsX(500), pixelsToTwipsY(450));
    before.Show();
    SheetForm& sheet = showSheet({200, 80, 500, 400}, {300, 120, 450, 400});
    QMdiSubWindow* sheetFrame = qobject_cast<QMdiSubWindow*>(view.window(sheet)->frame());
    ASSERT_NE(sheetFrame, nullptr);

    // The preview holds the keys while it is open (after its dialog once the main window is active again).
    const auto escape = [](QMdiSubWindow& sub) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return sub.isAncestorOf(QApplication::focusWidget()); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    const QString pdf = folders.dataFile(QStringLiteral("Blatt.pdf"));
    const struct {
        const char* how;
        std::function<void(QMdiSubWindow&)> close;
    } ways[] = {
        {"Esc", [&](QMdiSubWindow& sub) { escape(sub); }},
        {"close button", [](QMdiSubWindow& sub) { sub.close(); }},
        {"Esc after a PDF save",
         [&](QMdiSubWindow& sub) {
             test::onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
                 dialog.selectFile(pdf);
                 QMetaObject::invokeMethod(&dialog, "accept");
             });
             qobject_cast<PagePreviewWindow*>(sub.widget())->saveAsPdf();
             escape(sub);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QTest::mouseClick(view.widget(sheet.cmdDrucken), Qt::LeftButton);
        QPointer<QMdiSubWindow> sub = preview();
        ASSERT_FALSE(sub.isNull());
        ASSERT_TRUE(QTest::qWaitFor([&] { return area.activeSubWindow() == sub.data(); }, 5000));
        way.close(*sub);
        // Gone once its deferred deletion has run; the front is asked for before it hides.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return sub.isNull() && area.activeSubWindow() == sheetFrame;
        }, 5000));
        EXPECT_TRUE(sub.isNull());
        EXPECT_EQ(area.activeSubWindow(), sheetFrame);
        EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).constLast(), sheetFrame);
        EXPECT_TRUE(sheetFrame->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(view.app().activeForm(), &sheet);
    }
    sheet.Unload();
    before.Unload();
    first.Unload();
}

// A plan editor as the planning lists open it: a child window of its own that OK, Abbrechen and Esc close.
class EditorForm : public Form {
public:
    explicit EditorForm(Application& app) : Form(app, QStringLiteral("frmEditor"))
    {
        setMdiChild(true);
        setKeyPreview(true);
        setLayout(layout::column({layout::item(txtMenge), layout::buttons({&cmdOK, &cmdAbbrechen})}));
        cmdOK.setCaption(QStringLiteral("&OK"));
        cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));
        cmdOK.onClick = [this] { Unload(); };
        cmdAbbrechen.onClick = [this] { Unload(); };
    }
    void onKeyDown(int& keyCode, int) override
    {
        if (keyCode == key::Escape)
            Unload();
    }
    // A new plan starts with the wizard; without one the editor closes.
    void onActivate() override;
    bool newPlan = false;
    TextBox txtMenge{this, QStringLiteral("txtMenge")};
    CommandButton cmdOK{this, QStringLiteral("cmdOK")};
    CommandButton cmdAbbrechen{this, QStringLiteral("cmdAbbrechen")};
};

// A wizard: a modal dialog of its own.
class WizardForm : public Form {
public:
    explicit WizardForm(Application& app) : Form(app, QStringLiteral("frmAssistent"))
    {
        setFixedDialog(true);
        setLayout(layout::column({layout::buttons({&cmdFertig})}));
        cmdFertig.setCaption(QStringLiteral("&Fertig stellen"));
        cmdFertig.onClick = [this] { Unload(); };
    }
    CommandButton cmdFertig{this, QStringLiteral("cmdFertig")};
};

void EditorForm::onActivate()
{
    if (!newPlan)
        return;
    newPlan = false;
    app().form<WizardForm>().Show(ShowMode::Modal);
    Unload();
}

// A planning list whose buttons open the editor, the wizard and a message box.
class ListForm : public Form {
public:
    explicit ListForm(Application& app) : Form(app, QStringLiteral("frmListe"))
    {
        setMdiChild(true);
        setLayout(layout::column(
            {layout::item(txtSuche), layout::buttons({&cmdNeu, &cmdEditieren, &cmdAssistent, &cmdFrage})}));
        cmdNeu.setCaption(QStringLiteral("&Neu"));
        cmdEditieren.setCaption(QStringLiteral("&Editieren"));
        cmdAssistent.setCaption(QStringLiteral("Assi&stent"));
        cmdFrage.setCaption(QStringLiteral("&Frage"));
        cmdEditieren.onClick = [this] { this->app().form<EditorForm>().Show(); };
        cmdNeu.onClick = [this] {
            EditorForm& editor = this->app().form<EditorForm>();
            editor.newPlan = true;
            editor.Show();
        };
        cmdAssistent.onClick = [this] { this->app().form<WizardForm>().Show(ShowMode::Modal); };
        cmdFrage.onClick = [this] { this->app().MsgBox(QStringLiteral("Plan löschen?"), msg::YesNo); };
    }
    TextBox txtSuche{this, QStringLiteral("txtSuche")};
    CommandButton cmdNeu{this, QStringLiteral("cmdNeu")};
    CommandButton cmdEditieren{this, QStringLiteral("cmdEditieren")};
    CommandButton cmdAssistent{this, QStringLiteral("cmdAssistent")};
    CommandButton cmdFrage{this, QStringLiteral("cmdFrage")};
};

// However an editor, a wizard or a message box a child window opened closes, that window is in front again,
// active, with the keys: not the window opened first (the farm window), nor the one loaded last (another planning
// window opened after the list); also when a new plan's editor closes with its cancelled wizard, and a wizard's own
// dialog goes back to the wizard.
TEST_F(WindowsView, AWindowOpenedFromAChildWindowGivesTheFrontBackToItHoweverItCloses)
{
    MainForm& main = view.app().form<MainForm>();
    view.app().setMainForm(main);
    main.Show();
    view.mainWindow().resize(1100, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.mainWindow()));
    QMdiArea& area = view.mainWindow().mdiArea();
    ChildForm& first = view.app().form<ChildForm>();
    first.Move(0, 0, pixelsToTwipsX(500), pixelsToTwipsY(400));
    first.Show();
    ListForm& list = view.app().form<ListForm>();
    list.Move(pixelsToTwipsX(100), pixelsToTwipsY(40), pixelsToTwipsX(500), pixelsToTwipsY(400));
    list.Show();
    OtherChild& later = view.app().form<OtherChild>();
    later.Move(pixelsToTwipsX(200), pixelsToTwipsY(80), pixelsToTwipsX(500), pixelsToTwipsY(400));
    later.Show();
    auto* listFrame = qobject_cast<QMdiSubWindow*>(view.window(list)->frame());
    ASSERT_NE(listFrame, nullptr);

    const auto click = [&](CommandButton& button) {
        QTest::mouseClick(view.widget(button), Qt::LeftButton);
    };
    // The editor is open in front with the keys; `close` ends it.
    const auto closeEditor = [&](const std::function<void(EditorForm&)>& close) {
        click(list.cmdEditieren);
        EditorForm* editor = view.app().loadedForm<EditorForm>();
        ASSERT_NE(editor, nullptr);
        QWidget* frame = view.window(*editor)->frame();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isAncestorOf(QApplication::focusWidget()); }, 5000));
        close(*editor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.app().loadedForm<EditorForm>() == nullptr; }, 5000));
    };
    // The wizard's button or its close button ends it, once it is the window in front.
    // With `dialogFirst` the wizard's own dialog opens and closes first: the wizard stays the window worked in.
    const auto closeWizard = [&](bool closeButton, bool dialogFirst = false, CommandButton* opener = nullptr) {
        bool ended = false;
        QTimer::singleShot(0, [&] {
            WizardForm* wizard = view.app().loadedForm<WizardForm>();
            if (!wizard || !QTest::qWaitForWindowActive(view.window(*wizard)->frame()))
                return;
            if (dialogFirst) {
                ModalForm& dialog = view.app().form<ModalForm>();
                QTimer::singleShot(0, [&] {
                    if (QTest::qWaitForWindowActive(view.window(dialog)->frame()))
                        click(dialog.cmdOK);
                });
                view.run([&] { dialog.Show(ShowMode::Modal); });
                EXPECT_FALSE(dialog.visible());
                EXPECT_EQ(view.app().activeForm(), wizard);
                if (!QTest::qWaitForWindowActive(view.window(*wizard)->frame()))
                    return;
            }
            if (closeButton)
                view.window(*wizard)->frame()->close();
            else
                click(wizard->cmdFertig);
            ended = true;
        });
        click(opener ? *opener : list.cmdAssistent);      // returns once the wizard has gone
        EXPECT_TRUE(ended);
    };
    const struct {
        const char* how;
        std::function<void()> openAndClose;
    } ways[] = {
        {"editor, Abbrechen", [&] { closeEditor([&](EditorForm& e) { click(e.cmdAbbrechen); }); }},
        {"editor, OK", [&] { closeEditor([&](EditorForm& e) { click(e.cmdOK); }); }},
        {"editor, Esc",
         [&] { closeEditor([](EditorForm&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }); }},
        {"editor, close button", [&] { closeEditor([&](EditorForm& e) { view.window(e)->frame()->close(); }); }},
        {"wizard, its button", [&] { closeWizard(false); }},
        {"wizard, close button", [&] { closeWizard(true); }},
        {"wizard, after a dialog of its own", [&] { closeWizard(false, true); }},
        {"editor of a new plan, closed with its wizard",
         [&] {
             closeWizard(false, false, &list.cmdNeu);
             EXPECT_TRUE(QTest::qWaitFor([&] { return view.app().loadedForm<EditorForm>() == nullptr; }, 5000));
         }},
        {"message box", [&] {
             auto answer = answerNextBox(QMessageBox::No);
             click(list.cmdFrage);
             EXPECT_TRUE(answer->answered);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        area.setActiveSubWindow(listFrame);
        ASSERT_EQ(view.app().activeForm(), &list);
        way.openAndClose();
        // Without a window manager (offscreen) no window is active once a dialog of its own has gone: the main
        // window is made active, as a window manager does.
        const auto listInFront = [&] {
            if (!QApplication::activeWindow())
                view.mainWindow().activateWindow();
            return area.activeSubWindow() == listFrame
                && area.subWindowList(QMdiArea::StackingOrder).constLast() == listFrame
                && listFrame->isAncestorOf(QApplication::focusWidget()) && view.app().activeForm() == &list;
        };
        EXPECT_TRUE(QTest::qWaitFor(listInFront, 5000));
        EXPECT_EQ(area.activeSubWindow(), listFrame);
        EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).constLast(), listFrame);
        EXPECT_TRUE(listFrame->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(view.app().activeForm(), &list);
    }
    later.Unload();
    list.Unload();
    first.Unload();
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

// --- the desktop ------------------------------------------------------------------------------------

TEST_F(WindowsView, MessageBoxesGiveTheClassicResults)
{
    const struct {
        int style;
        QMessageBox::StandardButton press;
        int result;
        int buttons;
    } cases[] = {
        {msg::OKOnly, QMessageBox::Ok, msg::OK, 1},
        {msg::YesNo + msg::Question, QMessageBox::No, msg::No, 2},
        {msg::YesNoCancel + msg::Exclamation, QMessageBox::Escape, msg::Cancel, 3},
        {msg::OKCancel + msg::DefaultButton2, QMessageBox::Ok, msg::OK, 2},
        {msg::AbortRetryIgnore + msg::Critical, QMessageBox::Ignore, msg::Ignore, 3},
        {msg::RetryCancel, QMessageBox::Retry, msg::Retry, 2},
    };
    for (const auto& c : cases) {
        auto answer = answerNextBox(c.press);
        EXPECT_EQ(view.app().MsgBox(QStringLiteral("Frage"), c.style), c.result) << c.style;
        EXPECT_TRUE(answer->answered);
        EXPECT_EQ(answer->buttons.size(), c.buttons) << c.style;
        EXPECT_EQ(answer->title, QStringLiteral("Flurantis")) << "the application title stands in for none";
    }
}

TEST_F(WindowsView, TheHourglassClipboardAndAnUntrappedError)
{
    {
        WaitCursor wait(view.app());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    view.app().setClipboardText(QStringLiteral("Schlag 7"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Schlag 7"));
    EXPECT_EQ(view.app().clipboardText(), QStringLiteral("Schlag 7"));

    auto box = answerNextBox(QMessageBox::Ok);
    view.run([] { fq::raise(3021); });
    EXPECT_TRUE(box->answered);
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Laufzeitfehler '3021':")));
}

TEST_F(DemoView, ThePasteKeyInsertsOnlyTextThatIsThereAndMenusSeeTheMarkedText)
{
    demo::DemoForm& form = showDemo();
    auto* name = widget<QLineEdit>(form.txtName);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Hafer"));
    ASSERT_EQ(form.txtName.text(), QStringLiteral("Hafer"));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Hafer"));

    QGuiApplication::clipboard()->setText(QStringLiteral(" Nord"));
    form.log.clear();
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.txtName.text(), QStringLiteral("Hafer Nord"));
    EXPECT_EQ(name->text(), QStringLiteral("Hafer Nord"));
    EXPECT_TRUE(logged(form.log, QStringLiteral("Form.KeyDown 86")));
    EXPECT_TRUE(logged(form.log, QStringLiteral("txtName.Change")));

    // What the mouse marked is the model's selection once a menu entry asks for it.
    name->setSelection(0, 5);
    view.pushActiveSelection();
    EXPECT_EQ(form.txtName.selText(), QStringLiteral("Hafer"));
}

// A field of one line and one of several, as a booking's text and its remark.
class RemarkForm : public Form {
public:
    explicit RemarkForm(Application& app) : Form(app, QStringLiteral("frmAnmerkung"))
    {
        txtAnmerkung.setMultiLine(true);
        setLayout(layout::column({layout::item(txtText, 0, 30), layout::item(txtAnmerkung, 0, 30, 4),
                                  layout::item(cboSorte, 30), layout::item(cboMittel, 30)}));
    }
    TextBox txtText{this, QStringLiteral("txtText")};
    TextBox txtAnmerkung{this, QStringLiteral("txtAnmerkung")};
    ComboBox cboSorte{this, QStringLiteral("cboSorte")};
    LookupCombo cboMittel{this, QStringLiteral("cboMittel")};
};

// A pasted text whose control character becomes a blank leaves the caret after what was pasted, in a field of one
// line, in one of several, which keeps the pasted line break, and in the edit part of a combo and of a lookup
// combo, at the end of the text and in its middle; in a field what is typed next follows the pasted text.
TEST_F(WindowsView, APasteWithAControlCharacterLeavesTheCaretAfterThePastedText)
{
    RemarkForm& form = view.app().form<RemarkForm>();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window(form)->frame()));
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const auto caret = [](const QWidget* w) {
        if (auto* combo = qobject_cast<const QComboBox*>(w))
            w = combo->lineEdit();
        if (auto* line = qobject_cast<const QLineEdit*>(w))
            return line->cursorPosition();
        return qobject_cast<const QPlainTextEdit*>(w)->textCursor().position();
    };
    const struct {
        Control& control;
        std::function<void(const QString&)> setText;
        std::function<QString()> text;
        QString pasted;
        bool middle;          // pasted between "Vor" and "Nach" rather than after "Vor"
        QString pastedText;   // the text once pasted
        QString typed;        // typed next
        QString expected;
    } cases[] = {
        {form.txtText, [&](const QString& t) { form.txtText.setText(t); }, [&] { return form.txtText.text(); }, nul,
         false, QStringLiteral("Vora b"), QStringLiteral("Nach"), QStringLiteral("Vora bNach")},
        {form.txtText, [&](const QString& t) { form.txtText.setText(t); }, [&] { return form.txtText.text(); }, nul,
         true, QStringLiteral("Vora bNach"), QStringLiteral("!"), QStringLiteral("Vora b!Nach")},
        {form.txtAnmerkung, [&](const QString& t) { form.txtAnmerkung.setText(t); },
         [&] { return form.txtAnmerkung.text(); }, nul, true, QStringLiteral("Vora bNach"), QStringLiteral("!"),
         QStringLiteral("Vora b!Nach")},
        {form.txtAnmerkung, [&](const QString& t) { form.txtAnmerkung.setText(t); },
         [&] { return form.txtAnmerkung.text(); }, QStringLiteral("a\nb") + QChar(7), false,
         QStringLiteral("Vora\nb "), QStringLiteral("Nach"), QStringLiteral("Vora\nb Nach")},
        // What a combo makes of a typed character is its own rule (it adds it at the end, a lookup combo ends
        // the text at the caret): the caret itself shows where the paste left it.
        {form.cboSorte, [&](const QString& t) { form.cboSorte.setText(t); }, [&] { return form.cboSorte.text(); },
         nul, true, QStringLiteral("Vora bNach"), QString(), QStringLiteral("Vora bNach")},
        {form.cboMittel, [&](const QString& t) { form.cboMittel.setText(t); }, [&] { return form.cboMittel.text(); },
         nul, true, QStringLiteral("Vora bNach"), QString(), QStringLiteral("Vora bNach")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control.name().toStdString() + " " + c.expected.toStdString());
        view.run([&] { c.setText(c.middle ? QStringLiteral("VorNach") : QStringLiteral("Vor")); });
        QWidget* keys = view.binding(c.control)->focusWidget();
        QTest::mouseClick(keys, Qt::LeftButton);
        ASSERT_TRUE(keys->hasFocus());
        QTest::keyClick(keys, Qt::Key_End, c.control.kind() == ControlKind::TextBox ? Qt::ControlModifier : Qt::NoModifier);
        for (int i = 0; i < (c.middle ? 4 : 0); ++i)
            QTest::keyClick(keys, Qt::Key_Left);
        ASSERT_EQ(caret(keys), 3);
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.text(), c.pastedText);
        EXPECT_EQ(caret(keys), 3 + c.pasted.size());
        QTest::keyClicks(keys, c.typed);
        EXPECT_EQ(c.text(), c.expected);
    }
    form.Unload();
}

TEST_F(DemoView, TheCommonDialogsAndTheInputBoxAreQtsDialogs)
{
    demo::DemoForm& form = showDemo();
    const QString chosen = folders.dataFile(QStringLiteral("Liste.txt"));
    QStringList filters;
    bool othersHidden = false;
    auto fileSeen = test::onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        const auto* files = dialog.findChild<QFileSystemModel*>();
        othersHidden = files && !files->nameFilterDisables();
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();     // as the Save button does
    });
    form.dlgDatei.filterIndex = 2;
    form.dlgDatei.initDir = folders.dataDir();
    form.dlgDatei.ShowSave();
    EXPECT_TRUE(*fileSeen);
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Textdateien (*.txt)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_EQ(form.dlgDatei.fileName, chosen);
    EXPECT_EQ(form.dlgDatei.fileTitle, QStringLiteral("Liste.txt"));
    EXPECT_TRUE(othersHidden) << "files of other patterns are not listed";

    // Cancelled with CancelError set: the classic error 32755.
    test::onNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    form.dlgDatei.cancelError = true;
    int error = 0;
    try {
        form.dlgDatei.ShowOpen();
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    EXPECT_EQ(error, 32755);

    QString prompt;
    test::onNextDialog<QInputDialog>([&](QInputDialog& dialog) {
        prompt = dialog.labelText();
        dialog.setTextValue(dialog.textValue() + QStringLiteral(" 2"));
        dialog.accept();
    });
    EXPECT_EQ(view.app().InputBox(QStringLiteral("Name der Kopie:"), QString(), QStringLiteral("Betrieb")),
              QStringLiteral("Betrieb 2"));
    EXPECT_EQ(prompt, QStringLiteral("Name der Kopie:"));
    test::onNextDialog<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(view.app().InputBox(QStringLiteral("Name:")), QString());
}

TEST_F(DemoView, ATimerFiresThroughTheEventLoop)
{
    demo::DemoForm& form = showDemo();
    form.Timer1.setInterval(10);
    form.Timer1.setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(form.log, QStringLiteral("Timer1.Timer")); }, 5000));
    form.Timer1.setEnabled(false);
    form.log.clear();
    // A stopped timer stays quiet while the event loop runs through three of its intervals: a timer started later
    // with a longer interval comes due after every tick the stopped one would still have had.
    bool passed = false;
    QTimer::singleShot(3 * form.Timer1.interval(), [&] { passed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, 5000));
    EXPECT_FALSE(logged(form.log, QStringLiteral("Timer1.Timer")));
}

} // namespace
} // namespace fq

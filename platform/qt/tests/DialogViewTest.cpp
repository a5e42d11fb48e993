// Dialogs and windows of their own beside the main window in the real Qt view: a message box over two windows,
// a modal form, a fixed dialog's size, and where a window of its own and a dialog open.

#include "platform/qt/tests/WindowsViewSupport.h"

#include "platform/qt/QtConvert.h"

#include <QMdiArea>
#include <QPushButton>
#include <QStatusBar>

namespace fq {
namespace {

using test::answerNextBox;
using test::ChildForm;
using test::MainForm;
using test::ModalForm;
using test::WindowsView;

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
    MainForm& main = showMain({1000, 700});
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

} // namespace
} // namespace fq

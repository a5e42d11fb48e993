// Which window has the front and the keys in the real Qt view: a page preview in front of the window whose
// button drew it, and every window opened from a child window giving the front back to it however it closes.

#include "platform/qt/tests/WindowsViewSupport.h"

#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/QtConvert.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>

namespace fq {
namespace {

using test::answerNextBox;
using test::ChildForm;
using test::MainForm;
using test::ModalForm;
using test::OtherChild;
using test::WindowsView;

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
        showMain({1100, 700});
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
    MainForm& main = showMain({1100, 700});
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

} // namespace
} // namespace fq

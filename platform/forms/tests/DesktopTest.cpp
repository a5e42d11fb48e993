// Message boxes, modal forms, form life and the other desktop services.

#include "platform/forms/tests/Printers.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>

using namespace fq;

namespace {

// A small dialog: OK hides it, Schließen unloads it from its own click.
class Dialog : public Form {
public:
    TextBox txtWert{this, "txtWert"};
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdSchliessen{this, "cmdSchliessen"};
    std::vector<QString> log;

    // The form name given here is what the tests use to find the dialog and to attach a modal
    // script to it; SelfClosing inherits it.
    explicit Dialog(Application& app) : Form(app, "dlgWert")
    {
        // Hiding is enough to end a modal Show, and the instance stays, so the caller can still
        // read txtWert. The other button gives the instance up.
        cmdOK.onClick = [this] { Hide(); };
        cmdSchliessen.onClick = [this] { Unload(); };
        setLayout(layout::column({layout::item(txtWert), layout::buttons({&cmdOK, &cmdSchliessen})}));
    }
    void onActivate() override { log.push_back("Activate"); }
    void onDeactivate() override { log.push_back("Deactivate"); }
};

// A second form for the tests to switch to. Making it is also what finally frees a form that was
// unloaded earlier.
class Other : public Form {
public:
    TextBox txtA{this, "txtA"};
    explicit Other(Application& app) : Form(app, "frmAnderes") {}
};

// Registers itself as the application's main form on construction. `refuse` is read at each close,
// so a test can change its answer between two attempts.
class MainWindow : public Form {
public:
    explicit MainWindow(Application& app) : Form(app, "MDI0")
    {
        setMdiForm(true);
        app.setMainForm(*this);
    }
    bool refuse = false;
    void onQueryUnload(bool& cancel, UnloadMode) override { cancel = refuse; }
};

// A style is the sum of a button set, an icon and a default button. The default is counted from 0
// after splitting, so DefaultButton2 becomes 1; in the last row it falls back to 0.
TEST(FormsMessageBoxes, StyleSplitsIntoButtonsIconAndDefault)
{
    struct Case { int style; MsgButtons buttons; MsgIcon icon; int defaultButton; std::vector<int> results; };
    const Case cases[] = {
        {msg::OKOnly, MsgButtons::OK, MsgIcon::None, 0, {msg::OK}},
        {msg::OKCancel + msg::Exclamation, MsgButtons::OKCancel, MsgIcon::Exclamation, 0, {msg::OK, msg::Cancel}},
        {msg::YesNo + msg::Question + msg::DefaultButton2, MsgButtons::YesNo, MsgIcon::Question, 1, {msg::Yes, msg::No}},
        {msg::YesNoCancel + msg::Critical + msg::DefaultButton3, MsgButtons::YesNoCancel, MsgIcon::Critical, 2,
         {msg::Yes, msg::No, msg::Cancel}},
        {msg::RetryCancel + msg::Information, MsgButtons::RetryCancel, MsgIcon::Information, 0, {msg::Retry, msg::Cancel}},
        {msg::OKOnly + msg::DefaultButton2, MsgButtons::OK, MsgIcon::None, 0, {msg::OK}},   // no second button
    };
    for (const Case& c : cases) {
        const auto r = MessageBoxRequest::fromStyle("Text", c.style, "Titel");
        EXPECT_EQ(r.buttons, c.buttons) << c.style;
        EXPECT_EQ(r.icon, c.icon) << c.style;
        EXPECT_EQ(r.defaultButton, c.defaultButton) << c.style;
        EXPECT_EQ(r.results(), c.results) << c.style;
    }
}

TEST(FormsMessageBoxes, ScriptedAnswersAndRecordedBoxes)
{
    TestDriver driver("Flurantis");
    // Answers are used up in the order given, one for each box. The third box finds none left, so
    // its default button, the second, gives No.
    driver.answer({msg::No, msg::Retry});
    Application& app = driver.app();
    EXPECT_EQ(app.MsgBox("Löschen?", msg::YesNo + msg::Question, "Frage"), msg::No);
    EXPECT_EQ(app.MsgBox("Nochmal?", msg::RetryCancel), msg::Retry);
    // Nobody scripted this one: its default button answers, and the record says so.
    EXPECT_EQ(app.MsgBox("Sicher?", msg::YesNo + msg::DefaultButton2), msg::No);
    // Stops the test when a box is missing, because the lines below index into the list.
    ASSERT_EQ(driver.boxCount(), 3);
    EXPECT_EQ(driver.boxes()[0].title, "Frage");
    EXPECT_EQ(driver.boxes()[1].title, "Flurantis");    // an empty title shows the application title
    EXPECT_TRUE(driver.boxes()[1].scripted);
    EXPECT_FALSE(driver.boxes()[2].scripted);
}

TEST(FormsMessageBoxes, InputBoxFolderAndClipboard)
{
    TestDriver driver;
    Application& app = driver.app();
    driver.answerInput(QStringLiteral("Neuer Name"));
    // An empty optional stands for Cancel, which returns an empty text and not the proposal "alt".
    // The third call finds no scripted answer and gives back its own proposal.
    driver.answerInput(std::nullopt);
    EXPECT_EQ(app.InputBox("Name:", "", "alt"), "Neuer Name");
    EXPECT_EQ(app.InputBox("Name:", "", "alt"), "");            // cancelled
    EXPECT_EQ(app.InputBox("Name:", "", "vorgabe"), "vorgabe");  // OK on the proposal
    driver.answerFolder(QStringLiteral("/daten/sicherung"));
    EXPECT_EQ(app.chooseFolder("Ordner wählen"), "/daten/sicherung");
    // The one scripted folder is used up by now; without an answer the result is empty.
    EXPECT_EQ(app.chooseFolder("Ordner wählen"), "");
    app.setClipboardText("1.234,50");
    EXPECT_EQ(app.clipboardText(), "1.234,50");
}

TEST(FormsLife, OneInstancePerClassUntilUnloaded)
{
    TestDriver driver;
    Dialog& a = driver.form<Dialog>();
    // Asking for the same class again gives the loaded instance, not a second one. The lookup by
    // name on the next line ignores case.
    EXPECT_EQ(&driver.form<Dialog>(), &a);
    EXPECT_EQ(driver.app().findForm("DLGWERT"), &a);
    a.Unload();
    EXPECT_EQ(driver.app().loadedForm<Dialog>(), nullptr);
    // The addresses of `a` and `b` are not compared, since a new form may be given the memory of
    // the old one. What counts is that it is loaded and alone in the list.
    Dialog& b = driver.form<Dialog>();
    EXPECT_TRUE(b.loaded());
    EXPECT_EQ(driver.app().forms().size(), 1u);
}

TEST(FormsLife, MinimumSizeHoldsWhenCodeSizesTheWindow)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Move(0, 0, 3000, 2000);
    // The minimum applies at once to a window that is already smaller: 3000 by 2000 grows to 4000
    // by 2500.
    d.setMinimumSize(4000, 2500);
    EXPECT_EQ(d.width(), 4000);
    EXPECT_EQ(d.height(), 2500);
    // Width and height are held separately: 3500 is raised to 4000, while 6000 is above its
    // minimum and stays.
    d.Move(100, 100, 3500, 6000);
    EXPECT_EQ(d.width(), 4000);
    EXPECT_EQ(d.height(), 6000);
    d.setWidth(5000);
    EXPECT_EQ(d.width(), 5000);
}

TEST(FormsLife, ModalShowRunsTheScriptedUserAndReturnsWhenHidden)
{
    TestDriver driver;
    Other& other = driver.form<Other>();
    other.Show();
    // Has to be registered before the modal Show, which runs the script itself and does not return
    // until the form is hidden. Typing needs no click first, because the focus starts in txtWert.
    driver.onModal("dlgWert", [&](Form& f) {
        auto& d = static_cast<Dialog&>(f);
        EXPECT_TRUE(d.showingModal());
        EXPECT_EQ(driver.app().activeForm(), &d);
        driver.type("42");
        driver.click(d.cmdOK);
    });
    Dialog& dialog = driver.form<Dialog>();
    dialog.Show(ShowMode::Modal);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(dialog.txtWert.text(), "42");
    // The form that was active before takes over again.
    EXPECT_EQ(driver.app().activeForm(), &other);
    // Exactly one pair: the dialog becomes active on Show and loses that when it is hidden and
    // `other` takes over.
    EXPECT_EQ(dialog.log, (std::vector<QString>{"Activate", "Deactivate"}));
}

TEST(FormsLife, ModalFormWithoutScriptFailsLoudly)
{
    TestDriver driver;
    // No one could close the dialog here, so Show throws instead of waiting for a user who is not
    // there.
    EXPECT_THROW(driver.form<Dialog>().Show(ShowMode::Modal), std::logic_error);
}

TEST(FormsLife, UnloadFromItsOwnHandlerKeepsTheInstanceUntilTheClickEnds)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Show();
    d.txtWert.setText("noch da");
    bool ranToTheEnd = false;
    // Replaces the handler from the constructor, which also unloads, to look at the form after
    // Unload has returned. The reads are valid because the instance outlasts the running click.
    d.cmdSchliessen.onClick = [&] {
        d.Unload();
        // The instance lives until the click is over, as the classic forms did.
        ranToTheEnd = d.txtWert.text() == "noch da" && !d.loaded();
    };
    driver.click(d.cmdSchliessen);
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_EQ(driver.app().loadedForm<Dialog>(), nullptr);
    EXPECT_TRUE(driver.app().forms().empty());
}

// A dialog the user unloads by Esc or a click on its cancel button, or, without a cancel button, by Esc through
// its own key handler. It tells when it is freed.
class SelfClosing : public Dialog {
public:
    // Static, because it is read after the object is gone; the constructor sets it back so that
    // each case starts from false.
    static inline bool freed = false;
    explicit SelfClosing(Application& app) : Dialog(app)
    {
        cmdSchliessen.setCancel(true);
        setKeyPreview(true);
        freed = false;
    }
    ~SelfClosing() override { freed = true; }
    void onKeyDown(int& keyCode, int) override
    {
        // With a cancel button, Esc already clicks it and unloads the form that way. The check
        // leaves this handler to the case where the button has been taken out of that role.
        if (keyCode == key::Escape && !cancelButton())
            Unload();
    }
};

// A modal dialog shown where no handler runs (the program's start, a test) that the user unloads: the
// instance outlives the modal loop and the Show that ran it, until the next form is made.
TEST(FormsLife, AModalFormUnloadedByTheUserLivesUntilItsShowHasReturned)
{
    struct Case { const char* how; std::function<void(TestDriver&, SelfClosing&)> unload; };
    const Case cases[] = {
        {"Esc", [](TestDriver& t, SelfClosing&) { t.pressKey(key::Escape); }},
        {"a click on the cancel button", [](TestDriver& t, SelfClosing& d) { t.click(d.cmdSchliessen); }},
        {"Esc through its own key handler",
         [](TestDriver& t, SelfClosing& d) {
             // Without a cancel button the next Esc is handled by onKeyDown, the path the first
             // case does not take.
             d.cmdSchliessen.setCancel(false);
             t.pressKey(key::Escape);
         }},
        {"the window's close box", [](TestDriver& t, SelfClosing& d) { t.closeWindow(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestDriver driver;
        SelfClosing& dialog = driver.form<SelfClosing>();
        driver.onModal("dlgWert", [&](Form&) {
            driver.type("42");
            c.unload(driver, dialog);
            EXPECT_FALSE(SelfClosing::freed);
        });
        dialog.Show(ShowMode::Modal);
        // The modal loop is over, the form is no longer listed as loaded, and yet `dialog` can
        // still be read. That holds up to the creation of Other below; after it the reference must
        // not be used.
        EXPECT_FALSE(SelfClosing::freed);
        EXPECT_EQ(driver.app().loadedForm<SelfClosing>(), nullptr);
        EXPECT_FALSE(dialog.showingModal());
        EXPECT_EQ(dialog.txtWert.text(), "42");
        driver.form<Other>();
        EXPECT_TRUE(SelfClosing::freed);
    }
}

TEST(FormsLife, AFocusHandlerThatUnloadsTheFormEndsTheMove)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Show();
    bool gotFocus = false;
    // Leaving txtWert unloads the form in the middle of the focus move. cmdOK must then get no
    // GotFocus, and no control may be left as the focused one.
    d.txtWert.onLostFocus = [&] { d.Unload(); };
    d.cmdOK.onGotFocus = [&] { gotFocus = true; };
    driver.focus(d.cmdOK);
    EXPECT_FALSE(gotFocus);
    EXPECT_EQ(driver.app().loadedForm<Dialog>(), nullptr);
    EXPECT_EQ(driver.focused(), nullptr);
}

TEST(FormsLife, SetFocusIntoAnotherShownFormActivatesIt)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Show();
    Other& o = driver.form<Other>();
    o.Show();
    // `o` was shown last and is active at this point, so the call has to switch forms as well as
    // controls.
    d.txtWert.SetFocus();
    EXPECT_EQ(driver.app().activeForm(), &d);
    EXPECT_EQ(driver.focused(), &d.txtWert);
}

TEST(FormsLife, MainWindowTakesItsChildrenAndARefusingChildKeepsItOpen)
{
    TestDriver driver;
    MainWindow& main = driver.form<MainWindow>();
    main.Show();
    driver.form<Other>().Show();
    driver.form<Dialog>().Show();
    EXPECT_EQ(driver.app().mainForm(), &main);
    // The refusal comes from the main window's own QueryUnload. All three forms stay loaded, so a
    // refused close must not have taken the other two along.
    main.refuse = true;
    EXPECT_FALSE(driver.closeWindow(main));
    EXPECT_EQ(driver.app().forms().size(), 3u);
    main.refuse = false;
    EXPECT_TRUE(driver.closeWindow(main));
    EXPECT_TRUE(driver.app().forms().empty());
}

// A form whose close asks first: while its box is up, a second close (the program's end, the desktop) finds the
// close under way and does not count the form as gone; the first close decides.
class Asking : public Form {
public:
    explicit Asking(Application& app) : Form(app, "frmFragt") {}
    void onQueryUnload(bool& cancel, UnloadMode) override
    {
        cancel = app().MsgBox("Schließen?", msg::YesNo) == msg::No;
    }
};

TEST(FormsLife, ACloseAskedAgainWhileTheFirstIsUnderWayLeavesTheFormToIt)
{
    for (int answer : {msg::No, msg::Yes}) {
        TestDriver driver;
        Asking& form = driver.form<Asking>();
        form.Show();
        std::vector<bool> again;
        // Runs while the first close waits in its box. The inner close returns false at once and
        // opens no box of its own, which is why there is one entry in `again` and one box in
        // total, for No and for Yes.
        driver.whileBoxShown = [&](const TestDriver::ShownBox&) { again.push_back(driver.closeWindow(form)); };
        driver.answer(answer);
        EXPECT_EQ(driver.closeWindow(form), answer == msg::Yes);
        EXPECT_EQ(again, std::vector<bool>{false});
        EXPECT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.app().loadedForm<Asking>() != nullptr, answer == msg::No);
    }
}

// While nobody is asked, every question is answered at once and nothing reaches the desktop: a box with its default
// button, the input box and the dialogs as cancelled, a modal form by its own close. Afterwards the desktop asks
// again.
TEST(FormsDesktop, WhileNobodyIsAskedEveryQuestionIsAnsweredWithoutShowingIt)
{
    TestDriver driver;
    Application& app = driver.app();
    {
        // Works for the enclosing block: its end restores the normal way of asking, which the
        // scripted box "g" below checks.
        Application::NobodyAsked niemand(app);
        EXPECT_EQ(app.MsgBox("a", msg::OKOnly), msg::OK);
        EXPECT_EQ(app.MsgBox("b", msg::YesNoCancel), msg::Yes);
        EXPECT_EQ(app.MsgBox("c", msg::YesNoCancel + msg::DefaultButton3), msg::Cancel);
        EXPECT_EQ(app.MsgBox("d", msg::YesNo + msg::DefaultButton2), msg::No);
        // Counts as cancelled, so the proposal is not returned, unlike an input box that merely
        // has no scripted answer.
        EXPECT_EQ(app.InputBox("e", "", "vorgegeben"), QString());
        EXPECT_EQ(app.chooseFolder("f"), QString());
        EXPECT_EQ(app.desktop().chooseFile(FileDialogRequest{}), std::nullopt);
        Dialog& dialog = driver.form<Dialog>();
        // There is no script for this dialog, which would otherwise make Show throw. Here it
        // returns because the form is closed at once.
        dialog.Show(ShowMode::Modal);
        EXPECT_EQ(app.loadedForm<Dialog>(), nullptr) << "the modal form went by its close";
        EXPECT_EQ(driver.boxCount(), 0);
    }
    driver.answer(msg::No);
    EXPECT_EQ(app.MsgBox("g", msg::YesNo), msg::No);
    EXPECT_EQ(driver.boxCount(), 1);
}

TEST(FormsLife, ModalShowOfAShownFormRaises400)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Show();
    try {
        d.Show(ShowMode::Modal);
        // Reached when no error is raised, so a missing exception fails the test too. The try
        // block is needed because the number is checked, not just the type.
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 400);
    }
}

TEST(FormsLife, ClickIntoAnotherFormActivatesIt)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    d.Show();
    Other& o = driver.form<Other>();
    o.Show();
    // Both Show calls have already written to the log; clearing it leaves just what the focus
    // change causes.
    d.log.clear();
    driver.focus(d.txtWert);
    EXPECT_EQ(driver.app().activeForm(), &d);
    EXPECT_EQ(d.log, std::vector<QString>{"Activate"});
    EXPECT_EQ(driver.focused(), &d.txtWert);
}

TEST(FormsScreen, WaitCursorShowsTheHourglassForItsScope)
{
    TestDriver driver;
    {
        WaitCursor wait(driver.app());
        EXPECT_EQ(driver.app().screen().mousePointer(), pointer::Hourglass);
    }
    // Two entries show that the hourglass was set once and that the end of the scope put the
    // default pointer back.
    EXPECT_EQ(driver.pointerHistory(), (std::vector<int>{pointer::Hourglass, pointer::Default}));
    ScreenMetrics m;
    // 800 pixels at 15 twips each are 12000 twips; dividing the screen width by the same factor
    // has to give 800 again.
    m.widthTwips = 800 * 15;
    m.twipsPerPixelX = 15;
    driver.setScreen(m);
    EXPECT_EQ(driver.app().screen().width() / driver.app().screen().twipsPerPixelX(), 800);
}

TEST(FormsScreen, TimersOfSeveralFormsFireInTimeOrder)
{
    TestDriver driver;
    Dialog& d = driver.form<Dialog>();
    std::vector<QString> fired;
    Timer fast(&d, "tmrSchnell");
    Timer slow(&d, "tmrLangsam");
    fast.onTimer = [&] { fired.push_back(QStringLiteral("schnell %1").arg(driver.now())); };
    slow.onTimer = [&] { fired.push_back(QStringLiteral("langsam %1").arg(driver.now())); };
    // The slower timer is started first, so the expected order comes from the due times and not
    // from the order of starting. Advancing by 300 passes 100, 200, 250 and 300; the slow timer's
    // next turn would be at 500.
    slow.setInterval(250);
    fast.setInterval(100);
    driver.advance(300);
    EXPECT_EQ(fired, (std::vector<QString>{"schnell 100", "schnell 200", "langsam 250", "schnell 300"}));
}

} // namespace

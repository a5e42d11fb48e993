// The event-order rules of the form runtime, driven on the demonstration form
// as a user would through the test driver.

#include "platform/forms/tests/DemoForm.h"
#include "platform/forms/tests/Printers.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fq;
using demo::DemoForm;

namespace {

// Drives a form through TestDriver and compares the strings its event handlers append to a log, so
// that event order is checked as plain data. The fixtures show the form and clear the log before a
// test body starts. From there txtName holds the focus and is empty, and its Validate refuses to
// let go; a test that needs an ordinary move away first sets a text such as "Weizen", and the
// refusal tests rely on the empty field. Two tables run scripted focus redirects on a three-field
// form and focus-taking user actions on the demonstration form.
class FormsEventOrder : public ::testing::Test {
protected:
    // The driver must stay declared above the form: members are initialised in declaration order,
    // and the form reference is obtained from the driver.
    TestDriver driver;
    DemoForm& form = driver.form<DemoForm>();

    void SetUp() override
    {
        form.Show();
        form.log.clear();
    }

    // The log entries from the first one that starts with `from` on.
    std::vector<QString> logFrom(const QString& from) const
    {
        auto it = std::find_if(form.log.begin(), form.log.end(), [&](const QString& s) { return s.startsWith(from); });
        // The two iterators select the vector's range constructor; with no match both are the end
        // and the result is empty.
        return {it, form.log.end()};
    }
    bool logged(const QString& entry) const
    {
        return std::find(form.log.begin(), form.log.end(), entry) != form.log.end();
    }
};

TEST_F(FormsEventOrder, LoadActivateAndFirstFocusOnShow)
{
    // A second driver and form are needed here because SetUp has already shown the fixture's form
    // and cleared its Load entry from the log.
    TestDriver d;
    auto& f = d.form<DemoForm>();
    EXPECT_EQ(f.log, std::vector<QString>{"Form.Load"});
    f.Show();
    // An ASSERT rather than an EXPECT, because the indexing below would run past the end of a
    // shorter log.
    ASSERT_GE(f.log.size(), 3u);
    EXPECT_EQ(f.log[1], "Form.Activate");
    // The first control in tab order that can hold the focus gets it, with its GotFocus.
    EXPECT_EQ(f.log[2], "txtName.GotFocus");
    EXPECT_EQ(d.focused(), &f.txtName);
}

TEST_F(FormsEventOrder, FocusMoveRunsValidateLostFocusGotFocus)
{
    form.txtName.setText("Weizen");
    form.log.clear();
    EXPECT_TRUE(driver.focus(form.txtMenge));
    // The number after Validate is the Cancel flag the handler left: 0 lets the focus go on to
    // LostFocus and GotFocus, 1 stops the move there.
    EXPECT_EQ(form.log, (std::vector<QString>{"txtName.Validate 0", "txtName.LostFocus", "txtMenge.GotFocus"}));
    EXPECT_EQ(driver.focused(), &form.txtMenge);
}

TEST_F(FormsEventOrder, CancelledValidateKeepsTheFocus)
{
    // The name is still empty, so Validate cancels; the single entry expected below shows that
    // neither LostFocus nor the target's GotFocus follows.
    EXPECT_FALSE(driver.focus(form.txtMenge));
    EXPECT_EQ(form.log, std::vector<QString>{"txtName.Validate 1"});
    EXPECT_EQ(driver.focused(), &form.txtName);
}

TEST_F(FormsEventOrder, HandlerSendingTheFocusBackWinsAndItsMessageComesFirst)
{
    form.txtName.setText("Weizen");
    driver.focus(form.txtMenge);
    // 600 lies within the field's own range, so no RangeError comes; it is the LostFocus handler's
    // limit that rejects it.
    driver.type("600");
    form.log.clear();

    EXPECT_FALSE(driver.focus(form.chkAktiv));
    // The box was shown inside LostFocus, before any other event; chkAktiv never got the focus.
    EXPECT_EQ(form.log, (std::vector<QString>{"txtMenge.LostFocus", "MsgBox zu groß", "txtMenge.GotFocus"}));
    EXPECT_EQ(driver.focused(), &form.txtMenge);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Die Menge ist zu groß.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(driver.lastBox().title, "Hinweis");
}

TEST_F(FormsEventOrder, ButtonClickTakesTheFocusFirst)
{
    form.txtName.setText("Weizen");
    form.log.clear();
    driver.click(form.cmdOK);
    // The whole leave sequence stands before Click, so a click handler can count on the field that
    // was left having been checked.
    EXPECT_EQ(form.log, (std::vector<QString>{"txtName.Validate 0", "txtName.LostFocus", "cmdOK.GotFocus", "cmdOK.Click"}));
}

TEST_F(FormsEventOrder, RefusedFocusDropsTheClick)
{
    driver.click(form.cmdOK);
    EXPECT_EQ(form.log, std::vector<QString>{"txtName.Validate 1"});
}

TEST_F(FormsEventOrder, CancelButtonDoesNotTakeTheFocus)
{
    // The name is empty and its Validate would refuse, yet the click gets through: this button
    // leaves the focus where it is, so no check runs.
    driver.click(form.cmdAbbrechen);
    EXPECT_EQ(form.log, (std::vector<QString>{"cmdAbbrechen.Click", "Form.Deactivate"}));
    EXPECT_FALSE(form.visible());
}

TEST_F(FormsEventOrder, KeyPreviewSeesKeysFirstAndKeyPressIsSettable)
{
    // The log writes the shift state after the key code for the field's KeyDown, hence "87 1" for
    // W with Shift; without Shift the second number is 0.
    driver.pressKey('W', shift::Shift);
    driver.pressKey('E');
    EXPECT_EQ(form.txtName.text(), "We");
    // These six entries belong to W alone; those of E come after them. At KeyDown and at KeyPress
    // the form's handler precedes the field's.
    const std::vector<QString> first(form.log.begin(), form.log.begin() + 6);
    EXPECT_EQ(first, (std::vector<QString>{"Form.KeyDown 87", "txtName.KeyDown 87 1", "Form.KeyPress 87",
                                          "txtName.KeyPress 87", "txtName.Change", "txtName.KeyUp 87"}));
    // A lower-case first letter is changed into a capital by the field's KeyPress.
    form.txtName.setText(QString());
    // Emptying the field makes the next letter a first letter again, so r becomes R while the
    // letters after it stay as typed.
    driver.type("roggen");
    EXPECT_EQ(form.txtName.text(), "Roggen");
}

TEST_F(FormsEventOrder, KeyDownSetToZeroSwallowsTheKey)
{
    driver.pressKey(key::F1);
    EXPECT_TRUE(logged("Form.KeyDown 112"));
    // The trailing 0 is the shift state, so this is the exact entry the field would have logged
    // had the form let F1 (112) through.
    EXPECT_FALSE(logged("txtName.KeyDown 112 0"));
}

TEST_F(FormsEventOrder, KeysOfAFocusedFieldThatWasDisabledGoToTheForm)
{
    // The field is disabled while it holds the focus, which leaves the driver without a control
    // that may take the key; the form's preview still sees it.
    form.txtName.setEnabled(false);
    driver.pressKey('A');
    EXPECT_EQ(form.txtName.text(), "");
    EXPECT_TRUE(logged("Form.KeyDown 65"));
    EXPECT_FALSE(logged("txtName.KeyDown 65 0"));
}

TEST_F(FormsEventOrder, EnterAndEscReachDefaultAndCancelButtons)
{
    form.txtName.setText("Weizen");
    form.log.clear();
    driver.pressKey(key::Return);
    EXPECT_TRUE(logged("cmdOK.Click"));
    EXPECT_FALSE(logged("txtName.LostFocus"));   // Enter presses the button without moving the focus
    driver.pressKey(key::Escape);
    EXPECT_TRUE(logged("cmdAbbrechen.Click"));
}

TEST_F(FormsEventOrder, EnterPressesAFocusedButtonRatherThanTheDefault)
{
    form.txtName.setText("Weizen");
    // The button is local to the test body, so it is destroyed before the fixture's driver and
    // form. It logs into the form's log to be comparable with cmdOK.
    CommandButton extra(&form, "cmdExtra");
    extra.onClick = [&] { form.log.push_back("cmdExtra.Click"); };
    // This move needs the name set above; if txtName refused it, Enter would go to that field and
    // from there to the default button.
    driver.focus(extra);
    form.log.clear();
    driver.pressKey(key::Return);
    EXPECT_TRUE(logged("cmdExtra.Click"));
    EXPECT_FALSE(logged("cmdOK.Click"));
}

TEST_F(FormsEventOrder, SwallowedEnterDoesNotPressTheDefaultButton)
{
    // This replaces the handler the form installed for txtName. Setting the code to 0 consumes the
    // key, and the default button depends on what KeyPress leaves.
    form.txtName.onKeyPress = [](int& keyAscii) {
        if (keyAscii == key::Return)
            keyAscii = 0;
    };
    driver.pressKey(key::Return);
    EXPECT_FALSE(logged("cmdOK.Click"));
}

TEST_F(FormsEventOrder, NumberOutOfRangeRaisesRangeErrorAndKeepsTheOldValue)
{
    form.txtName.setText("Weizen");
    form.txtMenge.setValue(12);
    driver.focus(form.txtMenge);
    // The edited text is not checked while it is typed; 1000 meets the range check when the focus
    // tries to leave, and the value stays 12 until then.
    driver.editText(form.txtMenge, "1000");
    form.log.clear();
    EXPECT_FALSE(driver.focus(form.chkAktiv));
    // A range error stops the move before LostFocus, unlike the 600 case above, where LostFocus
    // runs and its handler sends the focus back.
    EXPECT_EQ(form.log, std::vector<QString>{"txtMenge.RangeError"});
    EXPECT_EQ(form.txtMenge.value().toDouble(), 12.0);
    EXPECT_EQ(form.txtMenge.text(), "12");
    EXPECT_EQ(driver.focused(), &form.txtMenge);
    EXPECT_EQ(driver.lastBox().prompt, "Die Menge liegt außerhalb des Bereichs.");
}

// A button that does not cause validation takes the focus without the field's checks: no Validate, and a number
// the field would refuse is dropped without its range error, the old value kept; the click runs.
TEST_F(FormsEventOrder, AButtonThatCausesNoValidationTakesTheFocusUnchecked)
{
    form.cmdOK.setCausesValidation(false);
    bool waehrendDesVerlassens = false;
    // This handler replaces the logging one, which is why the log expected below has no
    // txtName.LostFocus although the field is left. It records the application's flag during the
    // leave, since the flag is false again once the click is over.
    form.txtName.onLostFocus = [&] { waehrendDesVerlassens = form.app().focusLeavesUnchecked(); };
    driver.click(form.cmdOK);
    EXPECT_EQ(form.log, (std::vector<QString>{"cmdOK.GotFocus", "cmdOK.Click"}));
    EXPECT_TRUE(waehrendDesVerlassens);
    EXPECT_FALSE(form.app().focusLeavesUnchecked());

    form.txtName.setText("Weizen");
    form.txtMenge.setValue(12);
    driver.focus(form.txtMenge);
    // The same 1000 that raises RangeError on an ordinary move; here the log must show LostFocus
    // without it, and the text must fall back to 12.
    driver.editText(form.txtMenge, "1000");
    form.log.clear();
    driver.click(form.cmdOK);
    EXPECT_EQ(form.log, (std::vector<QString>{"txtMenge.LostFocus", "cmdOK.GotFocus", "cmdOK.Click"}));
    EXPECT_EQ(form.txtMenge.value().toDouble(), 12.0);
    EXPECT_EQ(form.txtMenge.text(), "12");
    EXPECT_EQ(driver.focused(), &form.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(FormsEventOrder, TabMovesInTabOrder)
{
    // Tab leaves through Validate like any other move, so the name has to be filled before the
    // focus can go on.
    form.txtName.setText("Weizen");
    EXPECT_TRUE(driver.tab());
    EXPECT_EQ(driver.focused(), &form.txtMenge);
    EXPECT_TRUE(driver.tab(true));
    EXPECT_EQ(driver.focused(), &form.txtName);
}

TEST_F(FormsEventOrder, SetFocusOnADisabledControlRaises5)
{
    form.chkAktiv.setEnabled(false);
    try {
        form.chkAktiv.SetFocus();
        // Reached only when SetFocus did not throw; FAIL ends the test at this point.
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(FormsEventOrder, ClickOnCheckAndOptionButtons)
{
    form.txtName.setText("Weizen");
    driver.click(form.chkAktiv);
    EXPECT_EQ(form.chkAktiv.value(), 1);
    // optArt1 is pressed first so that the later click on optArt0 has a set button to clear; in
    // the other order the check on optArt1 would prove nothing about that.
    driver.click(form.optArt1);
    driver.click(form.optArt0);
    EXPECT_TRUE(form.optArt0.value());
    EXPECT_FALSE(form.optArt1.value());
    EXPECT_TRUE(logged("optArt(1).Click"));
    EXPECT_TRUE(logged("optArt(0).Click"));
}

TEST_F(FormsEventOrder, CloseBoxAsksQueryUnloadThatMayRefuse)
{
    // The reply has to be in place before the window is closed, because the question is asked and
    // answered inside closeWindow.
    driver.answer(msg::No);
    EXPECT_FALSE(driver.closeWindow(form));
    EXPECT_TRUE(form.loaded());
    driver.answer(msg::Yes);
    EXPECT_TRUE(driver.closeWindow(form));
    // The application is asked instead of the form reference, since the form has been unloaded by
    // now.
    EXPECT_EQ(driver.app().loadedForm<DemoForm>(), nullptr);
    // Asked twice with the close box's unload mode 0.
    EXPECT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].buttons, MsgButtons::YesNo);
}

TEST_F(FormsEventOrder, TimersFireOnTheVirtualClock)
{
    form.Timer1.setEnabled(true);
    // Three firings in 350 fit an interval above 87.5 and up to about 116: with 100 they come at
    // 100, 200 and 300, and a fourth would be due at 400.
    driver.advance(350);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Timer1.Timer"), 3);
    form.Timer1.setEnabled(false);
    driver.advance(1000);
    // The count covers the whole log, so 3 again means that the disabled timer added nothing
    // during the further 1000.
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Timer1.Timer"), 3);
}

TEST_F(FormsEventOrder, TimersStopWhenTheFormUnloads)
{
    form.Timer1.setEnabled(true);
    driver.answer(msg::Yes);
    form.Unload();
    driver.advance(500);   // would fire into a dead form
    // There is nothing to compare; getting past the advance without a crash is the result.
    SUCCEED();
}

TEST_F(FormsEventOrder, ToolClickCarriesTheToolAndOpensACommonDialog)
{
    // The file is named before the click because the dialog opens within the tool's click handler.
    driver.answerFile(QStringLiteral("/tmp/daten/sorten.txt"));
    driver.clickTool(form.mnuDemo, "mnuOeffnen");
    EXPECT_EQ(logFrom("mnuDemo"), (std::vector<QString>{"mnuDemo.ToolClick mnuOeffnen", "chosen /tmp/daten/sorten.txt"}));
    ASSERT_EQ(driver.fileRequests().size(), 1u);
    const auto filters = driver.fileRequests()[0].filters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].second, QStringList{"*.txt"});
    EXPECT_EQ(form.dlgDatei.fileTitle, "sorten.txt");

    // A disabled tool (in every band that has it) gives no click.
    form.mnuDemo.setToolEnabled("mnuOeffnen", false);
    form.log.clear();
    driver.clickTool(form.mnuDemo, "mnuOeffnen");
    EXPECT_TRUE(form.log.empty());
    // The tool was disabled by name, and this looks at its copy in one particular band to see that
    // the change arrived there.
    EXPECT_FALSE(form.mnuDemo.band(2).tools[0].enabled);
}

} // namespace

namespace {

// Three fields whose handlers the cases below script.
class ThreeFields : public Form {
public:
    // The boxes are tabbed in the order a, b, c, so showing the form puts the focus on a, where
    // each scripted move starts.
    TextBox a{this, "a"};
    TextBox b{this, "b"};
    TextBox c{this, "c"};
    std::vector<QString> log;
    explicit ThreeFields(Application& app) : Form(app, "frmDrei")
    {
        // The pointer t is captured by value because the loop variable is gone when the handlers
        // run. The marks are + for got, - for lost and ? for validate, and Validate leaves its
        // Cancel flag alone, so no field refuses by itself.
        for (TextBox* t : {&a, &b, &c}) {
            t->onGotFocus = [this, t] { log.push_back(t->name() + "+"); };
            t->onLostFocus = [this, t] { log.push_back(t->name() + "-"); };
            t->onValidate = [this, t](bool&) { log.push_back(t->name() + "?"); };
        }
    }
};

// One move from a to b with replaced handlers. A replaced handler no longer logs by itself, so a
// script that wants its entry has to push it. A null expectedLog means that the move merely has to
// return.
struct RedirectCase {
    const char* name;
    std::function<void(ThreeFields&)> script;   // sets handlers before the move a -> b
    const char* expectedLog;
    const char* expectedFocus;
};

class FormsFocusRedirect : public ::testing::TestWithParam<RedirectCase> {};

TEST_P(FormsFocusRedirect, TheHandlersRequestWins)
{
    TestDriver driver;
    auto& f = driver.form<ThreeFields>();
    f.Show();
    f.log.clear();
    // The script is installed after Show, so the first focus on a does not trigger it; otherwise a
    // GotFocus handler could redirect before the move under test.
    GetParam().script(f);
    driver.focus(f.b);
    QStringList log;
    for (const QString& s : f.log)
        log << s;
    if (!GetParam().expectedLog)
        return;                                  // it ends: that is the point
    EXPECT_EQ(log.join(' '), QString::fromUtf8(GetParam().expectedLog));
    // The focused control is dereferenced on the next line, so a missing one has to end the test
    // here.
    ASSERT_NE(driver.focused(), nullptr);
    EXPECT_EQ(driver.focused()->name(), QString::fromUtf8(GetParam().expectedFocus));
}

// A request made while a field is being left replaces the target: when a's Validate asks for c, a
// still gets LostFocus, b gets no event and c receives the focus. A request from b's GotFocus
// comes too late for that, so b is left in the regular way, giving "b+ b? b- c+".
INSTANTIATE_TEST_SUITE_P(, FormsFocusRedirect, ::testing::Values(
    RedirectCase{"plain", [](ThreeFields&) {}, "a? a- b+", "b"},
    RedirectCase{"lostFocusSendsBack",
                 [](ThreeFields& f) { f.a.onLostFocus = [&f] { f.log.push_back("a-"); f.a.SetFocus(); }; },
                 "a? a- a+", "a"},
    RedirectCase{"validateSendsToThird",
                 [](ThreeFields& f) { f.a.onValidate = [&f](bool&) { f.log.push_back("a?"); f.c.SetFocus(); }; },
                 "a? a- c+", "c"},
    RedirectCase{"gotFocusPassesOn",
                 [](ThreeFields& f) { f.b.onGotFocus = [&f] { f.log.push_back("b+"); f.c.SetFocus(); }; },
                 "a? a- b+ b? b- c+", "c"},
    RedirectCase{"pingPongEnds",
                 [](ThreeFields& f) {
                     // Each handler asks for the other field, so every completed step would
                     // request another one. The runtime has to break this chain off; where the
                     // focus ends up is left open.
                     f.a.onLostFocus = [&f] { f.b.SetFocus(); };
                     f.b.onLostFocus = [&f] { f.a.SetFocus(); };
                     f.a.onGotFocus = [&f] { f.b.SetFocus(); };
                     f.b.onGotFocus = [&f] { f.a.SetFocus(); };
                 },
                 nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// User actions that take the focus before they act: the field being left runs its
// checks first, and when it keeps the focus the action is dropped.
struct FocusFirstCase {
    const char* name;
    std::function<void(TestDriver&, DemoForm&)> act;
    // The test puts Validate and LostFocus of txtName in front of these.
    std::vector<QString> events;                 // after txtName let the focus go
    // Must be false until the action has run, because the refusal test uses the same check to
    // prove that nothing happened.
    std::function<bool(DemoForm&)> acted;
};

// Sets up the same starting state as FormsEventOrder, but a fixture with parameters has to derive
// from TestWithParam.
class FormsFocusFirst : public ::testing::TestWithParam<FocusFirstCase> {
protected:
    TestDriver driver;
    DemoForm& form = driver.form<DemoForm>();
    void SetUp() override
    {
        form.Show();
        form.log.clear();
    }
};

TEST_P(FormsFocusFirst, TheFocusMovesThenTheActionRuns)
{
    form.txtName.setText("Weizen");
    form.log.clear();
    GetParam().act(driver, form);
    std::vector<QString> expected{"txtName.Validate 0", "txtName.LostFocus"};
    expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
    EXPECT_EQ(form.log, expected);
    EXPECT_TRUE(GetParam().acted(form));
}

TEST_P(FormsFocusFirst, AFieldThatKeepsTheFocusDropsTheAction)
{
    // The name is left empty on purpose: its Validate cancels, and the action has to be dropped
    // together with the move.
    GetParam().act(driver, form);
    EXPECT_EQ(form.log, std::vector<QString>{"txtName.Validate 1"});
    EXPECT_FALSE(GetParam().acted(form));
    EXPECT_EQ(driver.focused(), &form.txtName);
}

// The node case collapses "root", which starts out expanded, so its check can tell a dropped
// action from one that ran. In the mouse case the field becoming the active control is itself the
// effect.
INSTANTIATE_TEST_SUITE_P(, FormsFocusFirst, ::testing::Values(
    FocusFirstCase{"toggleListEntry", [](TestDriver& d, DemoForm& f) { d.toggleListEntry(f.lstEintraege, 1); },
                   {"lstEintraege.GotFocus", "lstEintraege.Click"},
                   [](DemoForm& f) { return f.lstEintraege.selected(1); }},
    FocusFirstCase{"expandNode", [](TestDriver& d, DemoForm& f) { d.expandNode(f.tvBaum, "root", false); },
                   {"tvBaum.GotFocus"}, [](DemoForm& f) { return !f.tvBaum.find("root")->expanded; }},
    FocusFirstCase{"mouseDownOnAField", [](TestDriver& d, DemoForm& f) { d.mouseDown(f.txtMenge); },
                   {"txtMenge.GotFocus", "txtMenge.MouseDown 1 0"},
                   [](DemoForm& f) { return f.activeControl() == &f.txtMenge; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormsEventOrder, TogglingFlipsOneEntryAndLeavesTheOthers)
{
    form.txtName.setText("Weizen");
    driver.toggleListEntry(form.lstEintraege, 1);
    driver.toggleListEntry(form.lstEintraege, 3);
    EXPECT_EQ(form.lstEintraege.selCount(), 2);
    form.log.clear();
    // The list has held the focus since the first toggle, so Click is the only event now. Of
    // entries 1 and 3, only 3 stays selected.
    driver.toggleListEntry(form.lstEintraege, 1);
    EXPECT_EQ(form.log, std::vector<QString>{"lstEintraege.Click"});
    EXPECT_FALSE(form.lstEintraege.selected(1));
    EXPECT_TRUE(form.lstEintraege.selected(3));
    // Entries that are not there, and a disabled list, change nothing and raise nothing.
    form.log.clear();
    // The entries run from 0 to 3, so 4 is just past the end and -1 just before the start.
    driver.toggleListEntry(form.lstEintraege, 4);
    driver.toggleListEntry(form.lstEintraege, -1);
    form.lstEintraege.setEnabled(false);
    // Entry 0 exists, so it is the disabled list alone that stops this toggle.
    driver.toggleListEntry(form.lstEintraege, 0);
    EXPECT_TRUE(form.log.empty());
    EXPECT_EQ(form.lstEintraege.selCount(), 1);
}

TEST_F(FormsEventOrder, ExpandingANodeNeitherChoosesItNorFailsOnUnknownKeys)
{
    form.txtName.setText("Weizen");
    driver.expandNode(form.tvBaum, "root", false);
    driver.expandNode(form.tvBaum, "root", true);
    EXPECT_TRUE(form.tvBaum.find("root")->expanded);
    // Opening and closing a node is separate from choosing it, so the selected key stays empty
    // after both calls.
    EXPECT_EQ(form.tvBaum.selectedKey(), QString());
    EXPECT_FALSE(logged("tvBaum.NodeClick root"));
    driver.expandNode(form.tvBaum, "gibtsnicht", true);   // a node removed meanwhile
    EXPECT_TRUE(form.tvBaum.find("root")->expanded);
}

// The Cancel pattern: the press on a button comes before the leave check of the field
// that loses the focus to it, so the press can switch that check off.
TEST_F(FormsEventOrder, MouseDownOnAButtonRunsBeforeTheFieldIsLeft)
{
    form.txtName.setText("Weizen");
    driver.focus(form.txtMenge);
    driver.type("600");
    // The press raises the limit to 1000 before LostFocus looks at the 600, so the field can be
    // left without a message box.
    form.cmdOK.onMouseDown = [this](int button, int shiftState, int, int) {
        form.log.push_back(QStringLiteral("cmdOK.MouseDown %1 %2").arg(button).arg(shiftState));
        form.mengeLimit = 1000;
    };
    form.log.clear();
    EXPECT_TRUE(driver.mouseDown(form.cmdOK));
    EXPECT_EQ(form.log, std::vector<QString>{"cmdOK.MouseDown 1 0"});
    EXPECT_EQ(driver.focused(), &form.txtMenge);          // the button takes the focus with its click
    // The click adds no second MouseDown entry, so a full mouse action takes both driver calls,
    // the press first.
    driver.click(form.cmdOK);
    EXPECT_EQ(form.log, (std::vector<QString>{"cmdOK.MouseDown 1 0", "txtMenge.LostFocus", "cmdOK.GotFocus",
                                              "cmdOK.Click"}));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(FormsEventOrder, MouseDownCarriesButtonShiftAndPositionAndSkipsDisabledControls)
{
    std::vector<int> seen;
    form.lblTitel.onMouseDown = [&](int button, int shiftState, int x, int y) { seen = {button, shiftState, x, y}; };
    // Shift is 1 and Ctrl is 2, so their combination arrives as 3; the position is handed on
    // unchanged.
    EXPECT_TRUE(driver.mouseDown(form.lblTitel, 2, shift::Shift | shift::Ctrl, 150, 300));
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 150, 300}));
    EXPECT_TRUE(form.log.empty()) << "a label takes no focus";
    form.chkAktiv.setEnabled(false);
    // The false return tells the caller that the press reached no control.
    EXPECT_FALSE(driver.mouseDown(form.chkAktiv));
    EXPECT_TRUE(form.log.empty());
}

} // namespace

/*
 * Checks the guards that look at the open windows before an action runs, and some small helpers
 * for the main caption, a delete button, the system dialogs and the Esc key. The guards answer -1
 * when a window is in the way and 0 when none is; a refusal also shows a critical box, which the
 * driver records. The fixture opens a main window and two windows that the guards skip, so every
 * test starts with nothing in the way.
 */
#include "UiTestSupport.h"

#include "platform/forms/Controls.h"
#include "ui/Fensterwaechter.h"

namespace fq::test {
namespace {

const std::optional<QString> Null;

// Registers itself as the application's main form, which is how the caption test reaches it again.
// The picture in picFq is the one expected as the window's icon afterwards.
class MainWindow : public Form {
public:
    Picture picFq{this, "picFq"};
    explicit MainWindow(Application& app) : Form(app, "MDI0")
    {
        setMdiForm(true);
        app.setMainForm(*this);
        picFq.setPicture(":/bilder/fq.ico");
    }
};

// The name is a template argument, so each name gives a type of its own and loadedForm can ask for
// exactly one of them. A string literal cannot be such an argument, hence the constexpr arrays
// below.
template <const char* Name> class Window : public Form {
public:
    explicit Window(Application& app) : Form(app, Name) {}
};
constexpr char TextWindow[] = "frmtexte";
constexpr char ReportHost[] = "frmAus9";
constexpr char CheckForm[] = "frmDaten";
constexpr char PlanDetails[] = "AnbauplanDetails";
constexpr char Overview[] = "Anbauplan";

// The code under test cannot know this class, so it has to find the list and the button through
// the form's and the controls' names.
class FarmWindow : public Form {
public:
    ListBox lstbetriebe{this, "lstbetriebe"};
    CommandButton cmdbetriebloeschen{this, "cmdbetrieblöschen"};
    CommonDialog dlgFarbe{this, "dlgFarbe"};
    explicit FarmWindow(Application& app) : Form(app, "Betriebe") {}
};

// Counts the presses of its Cancel button, so a test can tell a real press from a swallowed key.
class Dialog : public Form {
public:
    CommandButton cmdOK{this, "cmdOK"};
    CommandButton cmdAbbrechen{this, "cmdAbbrechen"};
    int cancels = 0;
    explicit Dialog(Application& app) : Form(app, "Dialog") { cmdAbbrechen.onClick = [this] { ++cancels; }; }
};

class Guards : public UiTest {
protected:
    // The text and report windows stay open throughout. If a guard counted either of them, the
    // expected 0 answers would turn into -1.
    Guards()
    {
        driver.form<MainWindow>();
        driver.form<Window<TextWindow>>();
        driver.form<Window<ReportHost>>();
        // Refusals are expected to carry this global as their box title.
        FehlerTitel = "Flurantis - Fehler";
    }
};

TEST_F(Guards, WindowOfAKindIsFoundByItsNamePrefix)
{
    EXPECT_EQ(FensterOffenPruefen(app(), "Anbauplan", "", nullptr, 0), 0);
    EXPECT_EQ(FensterOffenPruefen(app(), "", "", nullptr, 0), 0);          // only the skipped windows
    EXPECT_EQ(FensterOffenPruefen(app(), "frmtexte", "", nullptr, 0), 0);

    driver.form<Window<PlanDetails>>();
    // The name is trimmed, compared without regard to case and taken as a prefix: " anbauplan "
    // finds "AnbauplanDetails".
    EXPECT_EQ(FensterOffenPruefen(app(), " anbauplan ", "", nullptr, 0), -1);
    // The prefix works one way only: a name longer than the window's own does not match.
    EXPECT_EQ(FensterOffenPruefen(app(), "AnbauplanDetailsX", "", nullptr, 0), 0);
    // An empty name stands for any window that is not skipped, and one is open now.
    EXPECT_EQ(FensterOffenPruefen(app(), "", "", nullptr, 0), -1);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Guards, CaptionRefusesAndCloseFlagClosesTheGivenWindow)
{
    auto& farms = driver.form<FarmWindow>();
    // With a caption the call refuses and names the window in the box. The close flag of -1 has no
    // effect then, and the window stays loaded.
    EXPECT_EQ(FensterOffenPruefen(app(), "Betriebe", "Betriebe", &farms, -1), -1);
    EXPECT_EQ(driver.lastBox().prompt, "Schließen Sie zuerst das Fenster 'Betriebe'.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Fehler");
    EXPECT_NE(app().loadedForm<FarmWindow>(), nullptr);

    auto& overview = driver.form<Window<Overview>>();
    // Without a caption the flag closes the window passed in, and the answer is 0 because nothing
    // is in the way any more.
    EXPECT_EQ(FensterOffenPruefen(app(), "Anbauplan", "", &overview, -1), 0);
    EXPECT_EQ((app().loadedForm<Window<Overview>>()), nullptr);
}

TEST_F(Guards, OtherWindowsRefuseTheAction)
{
    // This window does not count as another window, so the action stays allowed.
    driver.form<Window<CheckForm>>();
    EXPECT_EQ(AndereFensterOffen(app()), 0);
    EXPECT_EQ(driver.boxCount(), 0);
    driver.form<Window<Overview>>();
    // With 1 as the second argument the same open window is let through without a refusal.
    EXPECT_EQ(AndereFensterOffen(app(), 1), 0);
    EXPECT_EQ(AndereFensterOffen(app()), -1);
    EXPECT_EQ(driver.lastBox().prompt,
              "Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind.");
}

// The farm window's backup asks from the farm window itself: that one does not count, any other window does.
TEST_F(Guards, TheWindowAnActionIsCalledFromDoesNotCount)
{
    auto& farms = driver.form<FarmWindow>();
    EXPECT_EQ(AndereFensterOffen(app(), 0, &farms), 0);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(AndereFensterOffen(app()), -1) << "asked from elsewhere, the farm window is another window";
    // Emptied so that the box checked below can come only from the next refusal.
    driver.clearBoxes();
    driver.form<Window<Overview>>();
    EXPECT_EQ(AndereFensterOffen(app(), 0, &farms), -1);
    EXPECT_EQ(driver.lastBox().prompt,
              "Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind.");
}

TEST_F(Guards, MainCaptionNamesTheFarm)
{
    // The ending of a point and four digits is left out of the caption. This file gives
    // "Stammdatenbetrieb", the one ending in .0801 plain "Betrieb".
    BetriebDatei = "Stammdaten allgemein.0800";
    HauptfensterTitelSetzen(app());
    Form& main = *app().mainForm();
    EXPECT_EQ(main.caption(), app().title() + ", Stammdatenbetrieb: Stammdaten allgemein");
    EXPECT_EQ(main.icon(), ":/bilder/fq.ico");
    BetriebDatei = "Huber Hof.0801";
    HauptfensterTitelSetzen(app());
    EXPECT_EQ(main.caption(), app().title() + ", Betrieb: Huber Hof");
    // Shorter than such an ending alone, so the call raises an error and does not set a cut-off
    // caption.
    BetriebDatei = "abc";
    EXPECT_THROW(HauptfensterTitelSetzen(app()), RuntimeError);
}

TEST_F(Guards, DeleteButtonFollowsTheSelection)
{
    auto& farms = driver.form<FarmWindow>();
    farms.lstbetriebe.AddItem("Huber");
    farms.lstbetriebe.setItemData(0, 801);
    // A filled list without a selection is not enough to enable the button.
    LoeschenSchalterSetzen(app());
    EXPECT_FALSE(farms.cmdbetriebloeschen.enabled());
    farms.lstbetriebe.setListIndex(0);
    LoeschenSchalterSetzen(app());
    EXPECT_TRUE(farms.cmdbetriebloeschen.enabled());
}

TEST_F(Guards, FolderAndColourDialogs)
{
    driver.answerFolder(QStringLiteral("/home/bauer/Daten"));
    EXPECT_EQ(OrdnerAuswaehlen(app(), "Datenpfad wählen"), "/home/bauer/Daten");
    // No value means the user cancelled. The folder call then returns an empty text, while the
    // colour call further down returns the colour it was given.
    driver.answerFolder(std::nullopt);
    EXPECT_EQ(OrdnerAuswaehlen(app(), "Datenpfad wählen"), "");

    auto& farms = driver.form<FarmWindow>();
    driver.answerColor(0x00FF00u);
    EXPECT_EQ(FarbeAuswaehlen(0xFF, farms.dlgFarbe), 0x00FF00u);
    driver.answerColor(std::nullopt);
    EXPECT_EQ(FarbeAuswaehlen(0xFF, farms.dlgFarbe), 0xFFu);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(Guards, DialogActivationAndEsc)
{
    auto& d = driver.form<Dialog>();
    // The order 0, 1 matters: the first pass makes OK the default button, so the second also shows
    // that the mark is taken away again. The window is minimised anew each time to show that it is
    // restored.
    for (std::int16_t enterAlsTab : {0, 1}) {
        EnterAlsTab = enterAlsTab;
        d.setWindowState(WindowState::Minimized);
        DialogAktivieren(d, d.cmdOK);
        EXPECT_EQ(d.windowState(), WindowState::Normal);
        EXPECT_EQ(d.cmdOK.isDefault(), enterAlsTab == 0);
    }

    // The key is passed by reference. Anything but Esc comes back unchanged and presses nothing.
    int taste = 'a';
    EscDrueckt(taste, d.cmdAbbrechen);
    EXPECT_EQ(taste, 'a');
    EXPECT_EQ(d.cancels, 0);
    taste = key::Escape;
    EscDrueckt(taste, d.cmdAbbrechen);
    EXPECT_EQ(taste, 0);                  // the key is used up
    EXPECT_EQ(d.cancels, 1);
    d.cmdAbbrechen.setEnabled(false);     // a disabled Cancel is not pressed, the key is still used up
    taste = key::Escape;
    EscDrueckt(taste, d.cmdAbbrechen);
    EXPECT_EQ(taste, 0);
    EXPECT_EQ(d.cancels, 1);
}

} // namespace
} // namespace fq::test

/*
 * Checks where windows end up: loaded from the settings store, centred, or stepped in a cascade
 * inside the main window. Each test sets a screen or a main window size, creates forms through the
 * driver, calls the function under test and reads the geometry back. The store section is the
 * form's name followed by "_Settings". Lengths are twips, at 15 to the pixel.
 * StandardFensterBreite and StandardFensterHoehe are globals that a load on a wide screen uses up,
 * so the order of calls matters wherever they are set.
 */
#include "UiTestSupport.h"

#include "platform/forms/Bar.h"
#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"
#include "ui/Fensterposition.h"

namespace fq::test {
namespace {

using MainWindow = CascadeMainWindow;

// Its name leads to the section "Anbauplan_Settings". The size of 5000 by 4000 is what a test sees
// again when a call leaves the size alone.
class Child : public Form {
public:
    explicit Child(Application& app) : Form(app, "Anbauplan")
    {
        setCaption("Anbauplan");
        setWidth(5000);
        setHeight(4000);
    }
};

// Name and caption differ from those of Child, so both can be open side by side as two different
// windows.
class Second : public Form {
public:
    explicit Second(Application& app) : Form(app, "Maßnahmen")
    {
        setCaption("Maßnahmen");
        setWidth(5000);
        setHeight(4000);
    }
};

class Placement : public UiTest {
protected:
    // Takes the width in pixels, so 1024 becomes 15360 twips. The height stays at 768 pixels,
    // which leaves the width as the one thing that tells the screen classes apart.
    void screenOf(int pixels) { driver.setScreen({pixels * 15, 768 * 15, 15, 15}); }
    void store(const QString& section, const QString& key, const QString& value)
    {
        // A failed ASSERT leaves only this helper, not the calling test; the failure is still
        // recorded.
        ASSERT_TRUE(SaveSetting(EinstellungenTitel(), section, key, value));
    }
    QString stored(const QString& section, const QString& key)
    {
        // The default "-" keeps a missing entry distinct from one stored as an empty text.
        return GetSetting(EinstellungenTitel(), section, key, "-");
    }
};

TEST_F(Placement, NarrowScreenIgnoresTheStoreAndMaximisesTheMainWindow)
{
    screenOf(800);
    auto& main = driver.form<MainWindow>();
    auto& child = driver.form<Child>();
    // A saved position that must lose: at 800 pixels the child goes to 0, 0 with a fixed size, not
    // to 900.
    store("Anbauplan_Settings", "Left", "900");
    FensterpositionLaden(child, 1);
    EXPECT_EQ(child.left(), 0);
    EXPECT_EQ(child.top(), 0);
    EXPECT_EQ(child.width(), 14745);
    EXPECT_EQ(child.height(), 8355);
    FensterpositionLaden(main, 0, 1);
    EXPECT_EQ(main.windowState(), WindowState::Maximized);
}

TEST_F(Placement, ScreenClassDecidesTheDefaultsOfAChildWindow)
{
    screenOf(1024);
    auto& child = driver.form<Child>();
    // Both defaults are set before the first load. At 1024 pixels they are neither applied nor
    // reset, so the same values are still there for the second load.
    StandardFensterBreite = 15285;
    StandardFensterHoehe = 9795;
    FensterpositionLaden(child, 1);
    EXPECT_EQ(child.left(), 0);
    EXPECT_EQ(child.top(), 0);
    EXPECT_EQ(child.width(), 5000);               // the defaults are for wide screens only
    EXPECT_EQ(StandardFensterBreite, 15285);

    // At 1280 pixels the waiting defaults take effect, with the window at 360, 360. The load then
    // sets both globals to 0, so they serve one window and do not leak into the next.
    screenOf(1280);
    FensterpositionLaden(child, 1);
    EXPECT_EQ(child.left(), 360);
    EXPECT_EQ(child.top(), 360);
    EXPECT_EQ(child.width(), 15285);
    EXPECT_EQ(child.height(), 9795);
    EXPECT_EQ(StandardFensterBreite, 0);
    EXPECT_EQ(StandardFensterHoehe, 0);

    // The next window without defaults of its own keeps its size.
    auto& other = driver.form<Second>();
    FensterpositionLaden(other, 1);
    EXPECT_EQ(other.width(), 5000);
    EXPECT_EQ(other.height(), 4000);
}

TEST_F(Placement, SavedPlacementComesBackAndAMinimisedWindowKeepsTheOldOne)
{
    screenOf(1920);
    auto& child = driver.form<Child>();
    child.Move(1200, 800, 9000, 7000);
    FensterpositionSpeichern(child);
    EXPECT_EQ(stored("Anbauplan_Settings", "Left"), "1200");
    // Section and key are found whatever their case, so the spelling used for saving need not be
    // repeated exactly.
    EXPECT_EQ(stored("ANBAUPLAN_SETTINGS", "width"), "9000");

    // This geometry must not reach the store: saving a minimised window leaves the earlier 1200 in
    // place.
    child.Move(5, 5, 100, 100);
    child.setWindowState(WindowState::Minimized);
    FensterpositionSpeichern(child);
    EXPECT_EQ(stored("Anbauplan_Settings", "Left"), "1200");
    // The count covers the whole test so far, that is two saves.
    EXPECT_GE(driver.processEventsCalls(), 2);

    child.setWindowState(WindowState::Normal);
    // The window still measures 100 by 100 at 5, 5, so the values expected below can come only
    // from the store.
    FensterpositionLaden(child, 1);
    EXPECT_EQ(child.left(), 1200);
    EXPECT_EQ(child.top(), 800);
    EXPECT_EQ(child.width(), 9000);
    EXPECT_EQ(child.height(), 7000);

    // The window is already 9000 wide; a load with 0 as the second argument must not change that.
    FensterpositionLaden(child, 0);
    EXPECT_EQ(child.width(), 9000);
}

TEST_F(Placement, AStoredValueThatIsNoNumberIsRaised)
{
    screenOf(1920);
    auto& child = driver.form<Child>();
    // A text where a number belongs reaches the caller as an error and is not replaced by a
    // default.
    store("Anbauplan_Settings", "Left", "links");
    EXPECT_THROW(FensterpositionLaden(child, 0), RuntimeError);
}

TEST_F(Placement, MainWindowStateFromTheStore)
{
    screenOf(1920);
    auto& main = driver.form<MainWindow>();
    FensterpositionLaden(main, 0, 1);
    EXPECT_EQ(main.windowState(), WindowState::Maximized);   // nothing stored

    // Normal is set first so that a stored "1" can be seen to do nothing: the load neither
    // maximises nor minimises the window.
    main.setWindowState(WindowState::Normal);
    store("Mdi0_Settings", "WindowStateSettings", "1");
    FensterpositionLaden(main, 0, 1);
    EXPECT_EQ(main.windowState(), WindowState::Normal);      // left as designed

    main.Move(100, 200, 20000, 12000);
    FensterpositionSpeichern(main, 1);
    EXPECT_EQ(stored("MDI0_Settings", "WindowStateSettings"), "0");
    // The window gets a different geometry and is then maximised. The save must write state 2 but
    // leave the stored width at 20000, or the user's normal size would be lost.
    main.Move(0, 0, 1000, 1000);
    main.setWindowState(WindowState::Maximized);
    FensterpositionSpeichern(main, 1);
    EXPECT_EQ(stored("Mdi0_Settings", "WindowStateSettings"), "2");
    EXPECT_EQ(stored("Mdi0_Settings", "Width"), "20000");      // the normal geometry stays

    // With state 0 the load ends the maximised state and brings back the geometry of the first
    // save, not the 1000 by 1000 set in between.
    store("Mdi0_Settings", "WindowStateSettings", "0");
    FensterpositionLaden(main, 0, 1);
    EXPECT_EQ(main.windowState(), WindowState::Normal);
    EXPECT_EQ(main.left(), 100);
    EXPECT_EQ(main.top(), 200);
    EXPECT_EQ(main.width(), 20000);
    EXPECT_EQ(main.height(), 12000);
}

TEST_F(Placement, CentringAndTheTwoSpecialNames)
{
    driver.setScreen({1920 * 15, 1080 * 15, 15, 15});
    auto& child = driver.form<Child>();
    // On 28800 by 16200 twips a window of 5000 by 4000 goes to 11900, 6100.
    FormularZentrieren(child, "");
    EXPECT_EQ(child.left(), (28800 - 5000) / 2);
    EXPECT_EQ(child.top(), (16200 - 4000) / 2);
    // Wider than the screen: (28800 - 40000) / 2 = -5600. The result is not held at 0, so the
    // window sticks out evenly on both sides.
    child.setWidth(40000);
    FormularZentrieren(child, "");
    EXPECT_LT(child.left(), 0);
    FormularZentrieren(child, "UeberFQ");
    EXPECT_EQ(child.left(), 500);
    EXPECT_EQ(child.top(), 500);
    // An arbitrary position, so that any move made for "stamm" would show.
    child.Move(1234, 4321);
    FormularZentrieren(child, "stamm");
    EXPECT_EQ(child.left(), 1234);
    EXPECT_EQ(child.top(), 4321);
}

TEST_F(Placement, CascadeStepsPastTheOpenWindows)
{
    auto& main = driver.form<MainWindow>();
    main.Move(-60, -60);                          // maximised windows stand just outside the screen
    auto& first = driver.form<Child>();
    FensterPlatzieren(first);
    EXPECT_EQ(first.left(), 360);
    EXPECT_EQ(first.top(), 360);
    // The first window occupies the step at 360, so the second goes one step of 360 further on
    // both axes.
    auto& second = driver.form<Second>();
    FensterPlatzieren(second);
    EXPECT_EQ(second.left(), 720);
    EXPECT_EQ(second.top(), 720);
}

TEST_F(Placement, CascadeKeepsTheWindowInsideTheFreeArea)
{
    auto& main = driver.form<MainWindow>();
    main.Move(-60, -60, 12000, 9000);
    main.band("mnu").dockingArea = DockArea::Top;
    main.band("mnu").height = 300;
    main.band("Aufgabenleiste").dockingArea = DockArea::Left;
    main.band("Aufgabenleiste").width = 3000;
    // Two toolbars on line 0 count once, one at the top and one at the bottom; line 1 counts again.
    main.band("Symbolleiste_Eingabe_Allgemein").dockingArea = DockArea::Top;
    main.band("Symbolleiste_Eingabe_Allgemein").dockLine = 0;
    main.band("Symbolleiste_Eingabe_Allgemein").height = 400;
    main.band("Symbolleiste_System").dockingArea = DockArea::Bottom;
    main.band("Symbolleiste_System").dockLine = 0;
    main.band("Symbolleiste_System").height = 400;
    main.band("Symbolleiste_Hilfe").dockingArea = DockArea::Top;
    main.band("Symbolleiste_Hilfe").dockLine = 1;
    main.band("Symbolleiste_Hilfe").height = 400;
    // Free: height 9000 - 480 - 300 - 400 - 400 = 7420, width 12000 - 150 - 3000 = 8850.

    auto& child = driver.form<Child>();
    child.setHeight(7060);                        // 360 + 7060 = 7420 still fits
    child.setWidth(8490);                         // 360 + 8490 = 8850 still fits
    FensterPlatzieren(child);
    EXPECT_EQ(child.top(), 360);
    EXPECT_EQ(child.left(), 360);

    // One twip more on each axis: 360 + 7061 = 7421 exceeds 7420 and 360 + 8491 = 8851 exceeds
    // 8850, so top and left both fall back to 0.
    child.setHeight(7061);
    child.setWidth(8491);
    FensterPlatzieren(child);
    EXPECT_EQ(child.top(), 0);
    EXPECT_EQ(child.left(), 0);
}

TEST_F(Placement, FloatingTaskPaneAtTheRightEdgeCoversItsPart)
{
    auto& main = driver.form<MainWindow>();
    main.Move(-60, -60, 12000, 9000);
    Band& pane = main.band("Aufgabenleiste");
    pane.width = 3000;
    // The pane's right edge lies at 11880, that is 120 short of the main window's width, and still
    // counts as being at the edge.
    pane.left = 12000 - 3000 - 120;
    // Free width 11850; the pane leaves 8850.
    auto& child = driver.form<Child>();
    // 360 + 8600 = 8960 would run under the pane, so the window moves left just far enough to end
    // at 8850, which puts it at 250.
    child.setWidth(8600);
    FensterPlatzieren(child);
    EXPECT_EQ(child.left(), 8850 - 8600);
    // Wider than the 8850 beside the pane, so ending there would need a negative left; the result
    // stops at 0.
    child.setWidth(11000);
    FensterPlatzieren(child);
    EXPECT_EQ(child.left(), 0);
}

TEST_F(Placement, WideMainWindowsBeyondTheOld16BitRange)
{
    auto& main = driver.form<MainWindow>();
    main.Move(-60, -60, 3840 * 15, 2160 * 15);    // a 4K screen: 57600 twips
    auto& child = driver.form<Child>();
    // The free width is 57600 - 150 = 57450, and 360 + 50000 fits. A signed 16-bit value ends at
    // 32767 and could hold neither number.
    child.setWidth(50000);
    FensterPlatzieren(child);
    EXPECT_EQ(child.left(), 360);
}

TEST_F(Placement, AMissingBandIsAnError)
{
    auto& main = driver.form<MainWindow>();
    // Without its bands the free area cannot be worked out; the call must raise an error and not
    // count a missing band as height 0.
    main.mnu.clearBands();
    auto& child = driver.form<Child>();
    EXPECT_THROW(FensterPlatzieren(child), RuntimeError);
}

} // namespace
} // namespace fq::test

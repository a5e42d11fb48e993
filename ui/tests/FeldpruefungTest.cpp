/*
 * Tests the helpers an entry window uses on its fields: moving on with Enter, key handling,
 * standard checks, input error boxes, locking and decimal comma input. Feldpruefung ties several
 * of them together: a check that fails reports, brings the field's page and focus back and disarms
 * itself, and the next call arms it again. Message texts come from the table the fixture writes,
 * while settings such as EnterAlsTab, HinweisTitel and FarbeGesperrt are globals that the tests
 * set themselves.
 */
#include "UiTestSupport.h"

#include "platform/forms/Controls.h"
#include "ui/Feldpruefung.h"

namespace fq::test {
namespace {

const std::optional<QString> Null;

// Supplies the range 0 to 100 for the number checks and two pages, so that a report can be seen to
// switch from one to the other.
class EntryWindow : public Form {
public:
    TextBox txtName{this, "txtName"};
    TextBox txtOrt{this, "txtOrt"};
    NumberBox txtMenge{this, "txtMenge"};
    TabControl tabSeiten{this, "tabSeiten"};
    explicit EntryWindow(Application& app) : Form(app, "frmEingabe")
    {
        tabSeiten.addTab("Allgemein");
        tabSeiten.addTab("Mengen");
        txtMenge.setMinValue(0);
        txtMenge.setMaxValue(100);
    }
};

class FieldChecks : public UiTest {
protected:
    FieldChecks()
    {
        // Fixes the form name to that of EntryWindow, because the messages are looked up by form,
        // element and property.
        const auto row = [](const char* element, const char* property, const char* text) {
            return TextRow{"frmEingabe", element, "", property, text, Null, Null, Null, Null};
        };
        writeTextDatabase(folders.programDir(), {
                                                    row("txtName", "fehler1", "Bitte geben Sie einen Namen ein."),
                                                    row("txtName", "fehler2", "Der Name ist ein Pflichtfeld."),
                                                    row("txtName", "eigen1", "Eigener Hinweis."),
                                                    row("txtName", "eigen2", "Zweiter Teil."),
                                                    row("txtMenge", "fehler1", "Die Menge ist ungültig."),
                                                    row("txtMenge", "fehler2", "Erlaubt sind 0 bis 100."),
                                                });
        // Differs from the application's title, which lets the tests see which of the two a box
        // uses.
        HinweisTitel = "Flurantis - Hinweis";
        w.Show();
    }
    EntryWindow& w = driver.form<EntryWindow>();
};

// Both conditions are needed: EnterAlsTab set and key 13. Key 65 leaves the focus alone even with
// the setting on.
TEST_F(FieldChecks, EnterMovesOnOnlyWithTheSetting)
{
    driver.focus(w.txtName);
    EnterNaechstesFeld(w.txtOrt, 13);
    EXPECT_EQ(driver.focused(), &w.txtName);
    EnterAlsTab = 1;
    EnterNaechstesFeld(w.txtOrt, 65);
    EXPECT_EQ(driver.focused(), &w.txtName);
    EnterNaechstesFeld(w.txtOrt, 13);
    EXPECT_EQ(driver.focused(), &w.txtOrt);
}

TEST_F(FieldChecks, EnterInADialogMovesOnAndIsUsedUp)
{
    struct Fall {
        std::int16_t enterAlsTab;
        int taste;
        int tasteDanach;
        bool weiter;
    };
    for (const Fall& f : {Fall{0, 13, 13, false}, Fall{1, 65, 65, false}, Fall{1, 13, 0, true}}) {
        EnterAlsTab = f.enterAlsTab;
        // A round that moves on leaves the focus in txtOrt, so each one starts again from txtName.
        driver.focus(w.txtName);
        int taste = f.taste;
        // The key is passed by reference and becomes 0 when it was used to move on, so later
        // handling sees no key; otherwise it keeps its value.
        EnterWeiter(taste, w.txtOrt);
        EXPECT_EQ(taste, f.tasteDanach) << f.enterAlsTab << " " << f.taste;
        EXPECT_EQ(driver.focused(), f.weiter ? static_cast<Control*>(&w.txtOrt) : &w.txtName) << f.taste;
    }
}

TEST_F(FieldChecks, BackspaceRemovesTheSelectionUnlessItIsKept)
{
    w.txtName.setText("Weizen");
    w.txtName.setSelStart(0);
    w.txtName.setSelLength(3);
    // With -1 the selection is kept and stays in place, so the next call with 0 can remove the
    // same three characters, leaving \"zen\" of \"Weizen\".
    TasteBehandeln(w.txtName, w.txtOrt, 8, -1);
    EXPECT_EQ(w.txtName.text(), "Weizen");
    TasteBehandeln(w.txtName, w.txtOrt, 8, 0);
    EXPECT_EQ(w.txtName.text(), "zen");
}

TEST_F(FieldChecks, InputErrorBoxesByTheirKeys)
{
    // An empty first key selects the field's own fehler1 and fehler2; the second key is then
    // ignored, although \"eigen2\" exists.
    EingabeFehlerMelden(w, w.txtName, "", "eigen2");
    EXPECT_EQ(driver.lastBox().prompt, "Bitte geben Sie einen Namen ein.\n\nDer Name ist ein Pflichtfeld.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Hinweis");
    EingabeFehlerMelden(w, w.txtName, "eigen1", "eigen2");
    EXPECT_EQ(driver.lastBox().prompt, "Eigener Hinweis.\n\nZweiter Teil.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
    // Without a second key the box is a plain one: a single text, no icon and the application's
    // title instead of HinweisTitel.
    EingabeFehlerMelden(w, w.txtName, "eigen1", "");
    EXPECT_EQ(driver.lastBox().prompt, "Eigener Hinweis.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::None);
    EXPECT_EQ(driver.lastBox().title, app().title());
}

TEST_F(FieldChecks, TheStandardTestsOfTextsNumbersAndNames)
{
    for (const auto& [text, gefuellt] : {std::pair{"Weizen", true}, {"   ", false}, {"", false}}) {
        w.txtName.setText(text);
        EXPECT_EQ(Gefuellt(w.txtName), gefuellt) << text;
    }
    struct Zahl { std::optional<double> wert; bool gut; };
    // Both limits belong to the range, so 0 and 100 pass while 100.01 and -0.01 fail. An empty
    // field passes as well; whether a value is required is not decided here.
    for (const Zahl& z : {Zahl{100, true}, Zahl{0, true}, Zahl{100.01, false}, Zahl{-0.01, false}, Zahl{std::nullopt, true}}) {
        w.txtMenge.setValue(z.wert ? Variant(*z.wert) : Variant::null());
        // The -999 only labels the null case in a failure message.
        EXPECT_EQ(ImBereich(w.txtMenge), z.gut) << (z.wert ? *z.wert : -999);
    }
    // A leading digit alone does not rule a name out: \"0 Feld\" passes, \"0815 Acker\" does not.
    // A blank name fails too.
    for (const auto& [name, gut] : {std::pair{"Feld", true}, {"0 Feld", true}, {"1. Feld", false}, {"0815 Acker", false},
                                    {"   ", false}, {"1 2 Hof", false}}) {
        EXPECT_EQ(GueltigerName(QString::fromUtf8(name)), gut) << name;
    }
}

TEST_F(FieldChecks, AnArmedCheckReportsOnItsPageAndDisarmsUntilTheFieldIsLeftAgain)
{
    Feldpruefung p;
    EXPECT_FALSE(p.armed());
    EXPECT_FALSE(p.touched());
    w.txtName.setText("   ");
    // Not armed: leaving re-arms and checks nothing.
    EXPECT_TRUE(p.pruefen(w, w.txtName, [&] { return Gefuellt(w.txtName); }, &w.tabSeiten, 1));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_TRUE(p.armed());

    // Entering only marks the record as touched; the arming comes from the unarmed check before
    // it.
    p.betreten();
    EXPECT_TRUE(p.touched());
    // Starts on the other page, so that page 1 afterwards proves the report switched it.
    w.tabSeiten.setCurrentTab(0);
    EXPECT_FALSE(p.pruefen(w, w.txtName, [&] { return Gefuellt(w.txtName); }, &w.tabSeiten, 1));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Bitte geben Sie einen Namen ein.\n\nDer Name ist ein Pflichtfeld.");
    EXPECT_EQ(driver.lastBox().title, HinweisTitel);
    EXPECT_EQ(w.tabSeiten.currentTab(), 1);
    EXPECT_EQ(driver.focused(), &w.txtName);
    EXPECT_EQ(w.txtName.selStart(), 0) << "the rejected text stands selected, so typing replaces it";
    EXPECT_EQ(w.txtName.selLength(), 3);
    EXPECT_TRUE(p.failed());
    // The control that got the focus meanwhile is not checked: the next check only re-arms.
    EXPECT_FALSE(p.armed());
    // This check would fail if it ran; the true answer and the unchanged box count show that it
    // was skipped. The call arms the object again, so the next one really tests txtName and can
    // clear the error.
    EXPECT_TRUE(p.pruefen(w, w.txtOrt, [] { return false; }, &w.tabSeiten, 0));
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(p.failed()) << "the record keeps its error until the next check of a field";

    w.txtName.setText("Weizen");
    EXPECT_TRUE(p.pruefen(w, w.txtName, [&] { return Gefuellt(w.txtName); }, &w.tabSeiten, 1));
    EXPECT_FALSE(p.failed());
    // Ends the touched state, which the passed check alone is not shown to do.
    p.settle();
    EXPECT_FALSE(p.touched());
}

TEST_F(FieldChecks, AReportUnderAnotherElementUsesItsTexts)
{
    Feldpruefung p;
    // The last argument changes only where the texts are looked up; the focus still goes to the
    // control passed in, txtMenge.
    p.melden(w, w.txtMenge, &w.tabSeiten, -1, "txtName");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, "Bitte geben Sie einen Namen ein.\n\nDer Name ist ein Pflichtfeld.");
    EXPECT_EQ(w.tabSeiten.currentTab(), 0) << "a negative page leaves the page";
    EXPECT_EQ(driver.focused(), &w.txtMenge);
}

TEST_F(FieldChecks, ASaveScopeAndTheCloseFlagAreWhatTheWindowSeesMeanwhile)
{
    Feldpruefung p;
    {
        // The scope must be a named variable: saving() holds until its destructor at the closing
        // brace, and a temporary would end at once.
        Feldpruefung::Speichern speichern(p);
        EXPECT_TRUE(p.saving());
    }
    EXPECT_FALSE(p.saving());
    p.setClosing(true);
    p.betreten();
    EXPECT_FALSE(p.closing()) << "entering a field ends a pending close";
}

TEST_F(FieldChecks, LockingAFieldEmptiesItAndGreysIt)
{
    FarbeGesperrt = 0xC0C0C0;
    w.txtName.setText("Weizen");
    // A locked field has the same colour for text and background, so nothing can be read in it.
    FeldStatusSetzen(w.txtName, 0, 0, -1);
    EXPECT_EQ(w.txtName.text(), "");
    EXPECT_FALSE(w.txtName.enabled());
    EXPECT_EQ(w.txtName.backColor(), 0xC0C0C0u);
    EXPECT_EQ(w.txtName.foreColor(), 0xC0C0C0u);

    w.txtMenge.setValue(5);
    // A number box is emptied to null, not to 0, which would be a valid amount.
    FeldStatusSetzen(w.txtMenge, 0, 0, 0);
    EXPECT_TRUE(w.txtMenge.value().isNull());

    const std::pair<std::uint8_t, std::uint32_t> modes[] = {{0, 0xC0FFFFu}, {1, 0xFFFFFFu}, {2, 0xC0C0C0u}};
    for (auto [mode, colour] : modes) {
        FeldStatusSetzen(w.txtName, -1, mode, 0);
        EXPECT_TRUE(w.txtName.enabled());
        EXPECT_EQ(w.txtName.backColor(), colour);
        EXPECT_EQ(w.txtName.foreColor(), 0x80000008u);
    }
    // A mode outside the three above gets the same background as mode 2.
    FeldStatusSetzen(w.txtName, -1, 9, 0);
    EXPECT_EQ(w.txtName.backColor(), 0xC0C0C0u);
}

TEST_F(FieldChecks, SelectAllOnEntry)
{
    w.txtName.setText("Sommergerste");
    TextMarkieren(w.txtName);
    EXPECT_EQ(w.txtName.selText(), "Sommergerste");
    TextMarkieren(w.tabSeiten);                      // nothing to select: left alone
}

TEST(KommaWertTest, ReadsDecimalCommaAndNormalisesTheText)
{
    struct Case { QString in; double value; QString out; };
    // Dots are dropped as thousands separators, so \"1.5\" reads as 15 although the text keeps its
    // dot. Extra decimals are cut, not rounded: \"1.234,567\" gives 1234.56, where rounding would
    // give 1234.57. An empty text reads as 0 and becomes \",00\". Outer blanks go, inner ones
    // stay.
    const Case cases[] = {
        {"1.234,567", 1234.56, "1.234,56"},
        {"-12,3", -12.3, "-12,30"},
        {"", 0, ",00"},
        {"7", 7, "7,00"},
        {"12,", 12, "12,00"},
        {"1.5", 15, "1.5,00"},
        {"  1.234,5 ", 1234.5, "1.234,50"},
        {"1 234,99", 1234.99, "1 234,99"},
    };
    for (const Case& c : cases) {
        // KommaWert rewrites its argument, so it gets a copy and the original input remains for
        // the failure message.
        QString text = c.in;
        EXPECT_DOUBLE_EQ(KommaWert(text), c.value) << c.in.toStdString();
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
}

} // namespace
} // namespace fq::test

#include "UiTestSupport.h"

#include "platform/forms/Controls.h"
#include "ui/Feldpruefung.h"

namespace fq::test {
namespace {

const std::optional<QString> Null;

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
        HinweisTitel = "Flurantis - Hinweis";
        w.Show();
    }
    EntryWindow& w = driver.form<EntryWindow>();
};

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
        driver.focus(w.txtName);
        int taste = f.taste;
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
    TasteBehandeln(w.txtName, w.txtOrt, 8, -1);
    EXPECT_EQ(w.txtName.text(), "Weizen");
    TasteBehandeln(w.txtName, w.txtOrt, 8, 0);
    EXPECT_EQ(w.txtName.text(), "zen");
}

TEST_F(FieldChecks, InputErrorBoxesByTheirKeys)
{
    EingabeFehlerMelden(w, w.txtName, "", "eigen2");
    EXPECT_EQ(driver.lastBox().prompt, "Bitte geben Sie einen Namen ein.\n\nDer Name ist ein Pflichtfeld.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(driver.lastBox().title, "Flurantis - Hinweis");
    EingabeFehlerMelden(w, w.txtName, "eigen1", "eigen2");
    EXPECT_EQ(driver.lastBox().prompt, "Eigener Hinweis.\n\nZweiter Teil.");
    EingabeFehlerMelden(w, w.txtName, "eigen1", "");
    EXPECT_EQ(driver.lastBox().prompt, "Eigener Hinweis.");
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::None);
    EXPECT_EQ(driver.lastBox().title, app().title());
}

TEST_F(FieldChecks, RequiredFieldStates)
{
    struct Case { QString text; std::int16_t mode; std::uint8_t state; std::int16_t result; std::uint8_t after; int boxes; };
    const Case cases[] = {
        {"Weizen", 1, 0, 1, 0, 0},
        {"   ", 1, 0, 0, 1, 1},          // blanks only
        {"", 1, 1, 0, 1, 1},
        {"", 0, 0, 1, 0, 0},             // no check asked for
        {"", 1, 2, 1, 2, 0},
        {"", 1, 3, 1, 3, 0},             // 3 is for number fields
    };
    for (const Case& c : cases) {
        driver.clearBoxes();
        w.txtName.setText(c.text);
        w.tabSeiten.setCurrentTab(0);
        std::uint8_t state = c.state;
        EXPECT_EQ(PflichtfeldPruefen(w, w.txtName, c.mode, &w.tabSeiten, 1, state), c.result) << c.text.toStdString();
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(driver.boxCount(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(w.tabSeiten.currentTab(), 1);
            EXPECT_EQ(driver.focused(), &w.txtName);
        }
    }
}

TEST_F(FieldChecks, RangeCheckStates)
{
    struct Case { std::optional<double> value; std::int16_t mode; std::uint8_t state; std::int16_t result; std::uint8_t after; };
    const Case cases[] = {
        {100, 1, 0, 1, 0},
        {0, 1, 0, 1, 0},
        {100.01, 1, 0, 0, 1},
        {-0.01, 1, 0, 0, 1},
        {std::nullopt, 1, 0, 1, 0},      // empty: no comparison, accepted
        {std::nullopt, 0, 3, 0, 1},      // must not be empty, whatever the mode
        {500, 0, 3, 1, 0},               // filled: the range is not checked
        {500, 1, 2, 1, 2},
        {500, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        driver.clearBoxes();
        w.txtMenge.setValue(c.value ? Variant(*c.value) : Variant::null());
        std::uint8_t state = c.state;
        EXPECT_EQ(WertebereichPruefen(w, w.txtMenge, c.mode, &w.tabSeiten, -1, state), c.result)
            << (c.value ? *c.value : -999) << " state " << int(c.state);
        EXPECT_EQ(state, c.after);
        EXPECT_EQ(driver.boxCount(), c.result == 0 ? 1 : 0);
    }
    EXPECT_EQ(w.tabSeiten.currentTab(), 0);          // a negative page index leaves the page
}

TEST_F(FieldChecks, LockingAFieldEmptiesItAndGreysIt)
{
    FarbeGesperrt = 0xC0C0C0;
    w.txtName.setText("Weizen");
    FeldStatusSetzen(w.txtName, 0, 0, -1);
    EXPECT_EQ(w.txtName.text(), "");
    EXPECT_FALSE(w.txtName.enabled());
    EXPECT_EQ(w.txtName.backColor(), 0xC0C0C0u);
    EXPECT_EQ(w.txtName.foreColor(), 0xC0C0C0u);

    w.txtMenge.setValue(5);
    FeldStatusSetzen(w.txtMenge, 0, 0, 0);
    EXPECT_TRUE(w.txtMenge.value().isNull());

    const std::pair<std::uint8_t, std::uint32_t> modes[] = {{0, 0xC0FFFFu}, {1, 0xFFFFFFu}, {2, 0xC0C0C0u}};
    for (auto [mode, colour] : modes) {
        FeldStatusSetzen(w.txtName, -1, mode, 0);
        EXPECT_TRUE(w.txtName.enabled());
        EXPECT_EQ(w.txtName.backColor(), colour);
        EXPECT_EQ(w.txtName.foreColor(), 0x80000008u);
    }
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
        QString text = c.in;
        EXPECT_DOUBLE_EQ(KommaWert(text), c.value) << c.in.toStdString();
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
}

} // namespace
} // namespace fq::test

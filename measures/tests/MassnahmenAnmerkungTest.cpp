#include "measures/tests/DialogTest.h"

#include "measures/MassnahmenAnmerkung.h"

#include <functional>

namespace fq::test {
namespace {

class AnmerkungTest : public DialogTest {
protected:
    // Opens the dialog on the remark; the script edits it and closes it.
    void oeffnen(const QString& anmerkung, const std::function<void(MassnahmenAnmerkung&)>& tun)
    {
        m.Anmerkung = anmerkung;
        // Registered before opening, as the script has to be in place when the modal form comes
        // up.
        driver.onModal(QStringLiteral("MaßnahmenAnmerkung"),
                       [&](Form& f) { tun(static_cast<MassnahmenAnmerkung&>(f)); });
        MassnahmenAnmerkung::Oeffnen(app(), editor);
    }
};

TEST_F(AnmerkungTest, OKGibtDenTextZurueckLeerzeichenNurAlsLeer)
{
    struct Fall {
        const char* vorher;
        const char* getippt;   // nullptr: left as it opened
        const char* gezeigt;
        const char* nachher;
    };
    // Text of blanks alone counts as empty, both when shown and when stored, while blanks around
    // real text survive: "  Text  " comes back unchanged.
    for (const Fall& f : {Fall{"   ", nullptr, "", ""}, Fall{"alt", "  Text  ", "alt", "  Text  "},
                          Fall{"alt", "", "alt", ""}, Fall{"", "  ", "", ""},
                          Fall{"Zeile 1", "Zeile 1\nZeile 2", "Zeile 1", "Zeile 1\nZeile 2"}}) {
        oeffnen(QString::fromUtf8(f.vorher), [&](MassnahmenAnmerkung& d) {
            EXPECT_EQ(d.txtAnmerkung.text(), QString::fromUtf8(f.gezeigt));
            // With nullptr nothing is typed, so "   " turns into "" through OK alone; "" in
            // contrast empties the box.
            if (f.getippt)
                driver.editText(d.txtAnmerkung, QString::fromUtf8(f.getippt));
            driver.click(d.cmdOK);
        });
        EXPECT_EQ(m.Anmerkung, QString::fromUtf8(f.nachher)) << f.vorher;
        EXPECT_EQ(app().loadedForm<MassnahmenAnmerkung>(), nullptr);
        EXPECT_EQ(driver.focused(), &editorfenster().cmdOK);
    }
}

TEST_F(AnmerkungTest, EscUndAbbrechenLassenDieAnmerkung)
{
    oeffnen(QStringLiteral("alt"), [&](MassnahmenAnmerkung& d) {
        driver.editText(d.txtAnmerkung, QStringLiteral("neu"));
        driver.pressKey(key::Escape);
    });
    EXPECT_EQ(m.Anmerkung, QStringLiteral("alt"));
    // Editing the box does not mark the measure changed as long as OK is not clicked.
    EXPECT_EQ(m.Geaendert, 0);
    oeffnen(QStringLiteral("alt"), [&](MassnahmenAnmerkung& d) {
        driver.editText(d.txtAnmerkung, QStringLiteral("neu"));
        driver.click(d.cmdAbbrechen);
    });
    EXPECT_EQ(m.Anmerkung, QStringLiteral("alt"));
}

TEST_F(AnmerkungTest, EnterBeginntEineNeueZeileUndEinGeaenderterTextWirdGespeichert)
{
    oeffnen(QStringLiteral("alt"), [&](MassnahmenAnmerkung& d) {
        EXPECT_TRUE(d.txtAnmerkung.multiLine());
        EXPECT_EQ(d.txtAnmerkung.maxLength(), 0);
        driver.focus(d.txtAnmerkung);
        driver.pressKey(key::Return);
        // Still loaded: Return went to the multi-line box and did not set off a button.
        EXPECT_NE(app().loadedForm<MassnahmenAnmerkung>(), nullptr);
        driver.editText(d.txtAnmerkung, QStringLiteral("neu"));
        driver.click(d.cmdOK);
    });
    EXPECT_EQ(m.Geaendert, 1);
}

} // namespace
} // namespace fq::test

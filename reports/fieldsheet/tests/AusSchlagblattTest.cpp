// The field-sheet window on the filter frame: its caption, section switches and projects, and a print from its
// button that follows the chosen parts and switches.

#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "ui/Globals.h"

namespace fq::test {
namespace {

// Drives the general field-sheet window as a user would and reads the result from the preview
// texts. The constructor stores two parts of one field before any window is opened, so the
// window's lists find them. The tests then change lists and switches on the shown window and print
// through its button. Previews add up over a test, while boxes are cleared by hand before they are
// counted again.
class AusSchlagblattTest : public SchlagblattTest {
protected:
    AusSchlagblattTest()
    {
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt_Maschinen.lst"));
        const Variant weizen = kulturAnlegen(10, "Weizen", "WW", 0);
        const Variant kg = einheit(QStringLiteral("kg"), 1);
        const Variant nac = posten(QStringLiteral("Dünger"), QStringLiteral("NAC"));
        // Part 1 gets 100 kg on 20150401 and part 2 gets 200 kg on 20150402, so either part alone
        // still puts NAC on the sheet.
        for (int teil : {1, 2}) {
            const Variant a = anbau(2015, 5, teil, 1, {{"kultur", weizen}});
            const Variant m = massnahme(a, QStringLiteral("2015040%1").arg(teil), 1);
            eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", nac}, {"einheit", kg}, {"menge", Variant(100.0 * teil)}});
        }
    }
    // Shows the window on the first call only; later calls return the same window with the choices
    // a test has made.
    AusSchlagblatt& fenster()
    {
        AusSchlagblatt& f = app().form<AusSchlagblatt>();
        if (!f.visible())
            f.Show();
        return f;
    }
    void drucken()
    {
        // The tag is set again before every click, so each print starts from the same button
        // state.
        fenster().cmdLL.setTag(QStringLiteral("0"));
        driver.click(fenster().cmdLL);
    }
};

TEST_F(AusSchlagblattTest, TheWindowOpensWithItsCaptionSwitchesAndProjects)
{
    AusSchlagblatt& f = fenster();
    EXPECT_EQ(f.caption(), QStringLiteral(" Auswertung Schlagblatt"));
    ASSERT_EQ(f.Gruppenanzahl(), 10);
    const char* namen[] = {"Maßnahmen", "Details", "Saatgut", "Dünger", "Pflanzenschutz", "Sonst. Kosten", "Erntegut",
                           "Ernterückstand", "Nebenleistungen", "Ausgl. Zahlungen"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f.chkGruppen(i).caption(), QString::fromUtf8(namen[i])) << i;
        // The first two switches, Maßnahmen and Details, start off and the other eight on.
        EXPECT_EQ(f.chkGruppen(i).value(), i < 2 ? 0 : 1) << i;
    }
    QStringList projekte;
    for (int i = 0; i < f.cboLLFilter.listCount(); ++i)
        projekte << f.cboLLFilter.list(i);
    EXPECT_EQ(projekte, (QStringList{"Schlagblatt", "Schlagblatt_Maschinen"}));
}

TEST_F(AusSchlagblattTest, APrintFollowsTheChosenPartsAndSwitches)
{
    AusSchlagblatt& f = fenster();
    f.cboLLFilter.setText(QStringLiteral("Schlagblatt"));
    // Part 2 of field 5 left out by its entry's data.
    for (int i = 0; i < f.lstSchlag.listCount(); ++i)
        if (f.lstSchlag.list(i).endsWith(QStringLiteral("Teil 2")))
            f.lstSchlag.setSelected(i, false);
    // This switch is off when the window opens; the check for the text Maßnahmen below relies on
    // turning it on.
    f.chkGruppen(0).setValue(1);
    drucken();
    ASSERT_EQ(ui.vorschauen, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    const QStringList texte = vorschautexte();
    EXPECT_TRUE(texte.contains(QStringLiteral("Erntejahr 2015    Schlag 5 Feld 5 Teil 1")));
    EXPECT_FALSE(texte.contains(QStringLiteral("Erntejahr 2015    Schlag 5 Feld 5 Teil 2")));
    EXPECT_TRUE(texte.contains(QStringLiteral("NAC")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Maßnahmen")));

    // Without the fertiliser switch the dressing is not on the sheet.
    f.chkGruppen(3).setValue(0);
    drucken();
    EXPECT_FALSE(vorschautexte().contains(QStringLiteral("NAC")));

    // Nothing chosen in the field list: one message, no job.
    for (int i = 0; i < f.lstSchlag.listCount(); ++i)
        f.lstSchlag.setSelected(i, false);
    // Drops earlier boxes, so the count of 1 below belongs to this print alone.
    driver.clearBoxes();
    drucken();
    // Still the two previews of the prints before; a third would mean that the empty choice had
    // been printed.
    EXPECT_EQ(ui.vorschauen, 2);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(f.KeineDaten, 1);
}

} // namespace
} // namespace fq::test

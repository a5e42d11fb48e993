/*
 * Checks the dialog for the five assessments of the open measure, each a kind and a rating. The
 * constructor writes the kinds and empties the five entries; a test fills some of them, opens the
 * dialog through oeffnen and works its rows from a script. Entry n of m.Boniturdaten, counted from
 * 1, is row n - 1 of the dialog. What the script does reaches m through OK, so the stored entries
 * are compared after oeffnen has returned.
 */
#include "measures/tests/DialogTest.h"

#include "measures/MassnahmenBonitur.h"

#include <gmock/gmock.h>

#include <functional>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

class BoniturTest : public DialogTest {
protected:
    BoniturTest()
    {
        // Text2 is blank and Text4 is not given, which leaves three proposals: gering, mittel and
        // stark.
        unkraut = stamm("Bonituren", 1, QStringLiteral("Unkrautdruck"),
                        {{QStringLiteral("einheit"), QStringLiteral("Stufe")},
                         {QStringLiteral("Text1"), QStringLiteral("gering")},
                         {QStringLiteral("Text2"), QStringLiteral("  ")},
                         {QStringLiteral("Text3"), QStringLiteral("mittel")},
                         {QStringLiteral("Text5"), QStringLiteral("stark")}});
        lager = stamm("Bonituren", 2, QStringLiteral("Lager"), {{QStringLiteral("einheit"), Variant::null()}});
        alt = stamm("Bonituren", 3, QStringLiteral("Lagerung alt"), {{QStringLiteral("aktiv"), 0}});
        // Key 0 means no assessment. The rating is a fixed text of 20 characters, so even an empty
        // one is held as blanks.
        for (int n = 1; n <= 5; ++n)
            m.Boniturdaten[size_t(n)] = {0, FesterText(QString(), 20)};
    }

    void oeffnen(const std::function<void(MassnahmenBonitur&)>& tun)
    {
        driver.onModal(QStringLiteral("MaßnahmenBonitur"), [&](Form& f) {
            tun(static_cast<MassnahmenBonitur&>(f));
            // The script may have closed the dialog itself, so Cancel is clicked just when the
            // form is still loaded.
            if (auto* offen = app().loadedForm<MassnahmenBonitur>())
                driver.click(offen->cmdAbbrechen);
        });
        MassnahmenBonitur::Oeffnen(app(), editor);
    }
    // The offered row of the kind, -1 when it is not offered.
    static int angeboten(Boniturreihe& z, std::int32_t schluessel)
    {
        Recordset& rs = z.datBonitur.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            if (CLng(rs.valueAt(i, rs.fieldIndex(QStringLiteral("Lnummer")))) == schluessel)
                return i;
        return -1;
    }

    // Keys of the three kinds. Here lager is an assessment kind, not the Lagerstellen row that
    // MassnahmeTest keeps under this name.
    std::int32_t unkraut = 0, lager = 0, alt = 0;
};

TEST_F(BoniturTest, AnzeigeDerEintraege)
{
    m.Boniturdaten[1] = {unkraut, FesterText(QStringLiteral("mittel"), 20)};
    // A deactivated kind without proposals, whose rating is free text; both must still be shown.
    m.Boniturdaten[2] = {alt, FesterText(QStringLiteral("frei getippt"), 20)};
    m.Boniturdaten[3] = {lager, FesterText(QString(), 20)};
    oeffnen([&](MassnahmenBonitur& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Bonituren"));
        EXPECT_EQ(d.reihe(0).cboBonitur.text(), QStringLiteral("   1 Unkrautdruck"));
        EXPECT_EQ(d.reihe(0).paneinheit.caption(), QStringLiteral("   Stufe"));
        // Only the filled proposals, in their order.
        EXPECT_THAT(eintraege(d.reihe(0).cboEinstufung), ElementsAre("gering", "mittel", "stark"));
        EXPECT_EQ(d.reihe(0).cboEinstufung.text(), QStringLiteral("mittel"));
        // A deactivated kind shows in its own row and is offered there only.
        EXPECT_EQ(d.reihe(1).cboBonitur.text(), QStringLiteral("   3 Lagerung alt"));
        EXPECT_EQ(d.reihe(1).cboEinstufung.text(), QStringLiteral("frei getippt"));
        EXPECT_GE(angeboten(d.reihe(1), alt), 0);
        EXPECT_EQ(angeboten(d.reihe(0), alt), -1);
        EXPECT_EQ(angeboten(d.reihe(3), alt), -1);
        // A kind without unit keeps the caption; an empty entry shows nothing.
        EXPECT_EQ(d.reihe(2).paneinheit.caption(), QString());
        EXPECT_EQ(d.reihe(3).cboBonitur.text(), QString());
        EXPECT_EQ(d.reihe(3).cboEinstufung.listCount(), 0);
        EXPECT_EQ(driver.focused(), &d.reihe(0).cboBonitur);
    });
    // Expected although the script just reads the dialog and Cancel closes it.
    EXPECT_EQ(m.Geaendert, 1);
}

TEST_F(BoniturTest, OKSpeichertArtUndEinstufung)
{
    // Filled beforehand so that emptying the kind in row 3 has something to remove.
    m.Boniturdaten[4] = {lager, FesterText(QStringLiteral("x"), 20)};
    oeffnen([&](MassnahmenBonitur& d) {
        Boniturreihe& z = d.reihe(0);
        driver.focus(z.cboBonitur);
        driver.chooseLookupRow(z.cboBonitur, angeboten(z, unkraut));
        driver.focus(z.cboEinstufung);
        EXPECT_EQ(z.cboEinstufung.listCount(), 3);
        driver.editText(z.cboEinstufung, QStringLiteral("  sehr stark, im Bestand verteilt  "));
        // A typed name counts like a picked one.
        driver.focus(d.reihe(1).cboBonitur);
        driver.editText(d.reihe(1).cboBonitur, QStringLiteral("Lag"));
        // "Lagerung alt" begins with "Lag" too, but it is deactivated and not offered in this row,
        // so one record remains.
        EXPECT_EQ(d.reihe(1).datBonitur.recordset().RecordCount(), 1);
        driver.editText(d.reihe(1).cboBonitur, QStringLiteral("Lager"));
        // Emptied, the row holds no assessment.
        driver.focus(d.reihe(3).cboBonitur);
        driver.editText(d.reihe(3).cboBonitur, QString());
        driver.click(d.cmdOK);
        EXPECT_EQ(driver.boxCount(), 0);
    });
    EXPECT_EQ(m.Boniturdaten[1].Bonitur, unkraut);
    // Leading blanks are dropped first, then the text is cut to 20 characters, which ends it in
    // the middle of "Bestand".
    EXPECT_EQ(m.Boniturdaten[1].Boniturwert, QStringLiteral("sehr stark, im Besta"));
    EXPECT_EQ(m.Boniturdaten[2].Bonitur, lager);
    EXPECT_EQ(m.Boniturdaten[3].Bonitur, 0);
    EXPECT_EQ(m.Boniturdaten[4].Bonitur, 0);
    // Emptying the kind sets the key to 0 and leaves the rating: "x" plus 19 blanks makes up the
    // 20 characters.
    EXPECT_EQ(m.Boniturdaten[4].Boniturwert, QStringLiteral("x") + QString(19, QLatin1Char(' ')));
    EXPECT_EQ(driver.focused(), &editorfenster().cmdOK);
}

TEST_F(BoniturTest, UnbekannteArtWirdAbgelehnt)
{
    oeffnen([&](MassnahmenBonitur& d) {
        driver.focus(d.reihe(2).cboBonitur);
        driver.editText(d.reihe(2).cboBonitur, QStringLiteral("Hagel"));
        driver.click(d.cmdOK);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, text("MaßnahmenBonitur", "cboBonitur", "fehler1") + QStringLiteral("\n\n")
                                               + text("MaßnahmenBonitur", "cboBonitur", "fehler2"));
        // The refused OK puts the focus back into the combo with the unknown name and keeps the
        // dialog open.
        EXPECT_EQ(driver.focused(), &d.reihe(2).cboBonitur);
        EXPECT_NE(app().loadedForm<MassnahmenBonitur>(), nullptr);
        // Pressing the mouse on Cancel skips the check of the combo just left.
        driver.mouseDown(d.cmdAbbrechen);
        driver.click(d.cmdAbbrechen);
        EXPECT_EQ(driver.boxCount(), 1);
    });
    EXPECT_EQ(app().loadedForm<MassnahmenBonitur>(), nullptr);
}

TEST_F(BoniturTest, AbbrechenLaesstDieEintraege)
{
    m.Boniturdaten[1] = {lager, FesterText(QStringLiteral("leicht"), 20)};
    // A copy, not a reference, so that a change to m would show in the comparison.
    const auto vorher = m.Boniturdaten;
    oeffnen([&](MassnahmenBonitur& d) {
        Boniturreihe& z = d.reihe(0);
        driver.focus(z.cboBonitur);
        driver.chooseLookupRow(z.cboBonitur, angeboten(z, unkraut));
        driver.focus(z.cboEinstufung);
        driver.editText(z.cboEinstufung, QStringLiteral("stark"));
        // Moving on to the next row ends the input in the first, so the test also covers values
        // from fields already left before Esc.
        driver.focus(d.reihe(1).cboBonitur);
        driver.pressKey(key::Escape);
    });
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(m.Boniturdaten[size_t(n)].Bonitur, vorher[size_t(n)].Bonitur) << n;
        EXPECT_EQ(m.Boniturdaten[size_t(n)].Boniturwert, vorher[size_t(n)].Boniturwert) << n;
    }
}

} // namespace
} // namespace fq::test

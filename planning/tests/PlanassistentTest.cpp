// The planning wizard from the editor's New: the crop-kind condition, the cascade of lists, and the plan it
// writes for the chosen cropping records.

#include "planning/tests/PlanungTest.h"

#include "planning/Planassistent.h"

namespace fq::test {
namespace {

// The fixture puts four cropping records of 2015 into the database, and neu() opens the wizard
// through the plan list's New button and plays the user in it. The tests then compare the plan
// tables and the open editor with the keys of those records.
class PlanassistentTest : public PlanungTest {
protected:
    PlanassistentTest()
    {
        const Variant k = kultur(QStringLiteral("Weizen"));
        // One number fills both field columns: 7 gives feldstück 107, feldstücknummer 7 and the
        // name "Feld 7". Both records of field 5 thus share feldstück 105 and differ only in Teil.
        const auto feld = [&](int nummer, int teil, int frucht = 1) {
            return anbau(2015, k, {{QStringLiteral("feldstück"), 100 + nummer},
                                   {QStringLiteral("feldstücknummer"), nummer},
                                   {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Feld %1").arg(nummer)},
                                   {QStringLiteral("Teil"), teil},
                                   {QStringLiteral("frucht"), frucht},
                                   {QStringLiteral("Sorte"), StandardSorte}});
        };
        // The insertion order is deliberately not the expected list order: 7 comes before 5, and
        // part 1 before the undivided record. A list that merely followed the table would fail the
        // tests.
        sieben = feld(7, 0);
        fuenfTeil = feld(5, 1);
        fuenf = feld(5, 0);
        zwischen = feld(9, 0, 3);
    }
    // New in the list with the wizard's user.
    void neu(const std::function<void(Planassistent&)>& benutzer)
    {
        // The handler has to be registered before the click that brings up the modal wizard. It
        // holds benutzer by reference, so it must run before neu() returns.
        driver.onModal(QStringLiteral("dplassistent"), [&](Form& f) { benutzer(static_cast<Planassistent&>(f)); });
        driver.click(liste().cmdNeu);
    }
    Variant sieben, fuenfTeil, fuenf, zwischen;
};

TEST(Fruchtarten, BedingungDerDreiKaesten)
{
    struct Fall {
        bool h, n, z;
        const char* bedingung;
    };
    // One box off excludes its kind with <>, one box on alone selects it with =, and all three on
    // add no condition. For example, true, true, false gives " and Frucht<>3 ".
    for (const Fall& f : {Fall{true, true, true, ""}, Fall{true, true, false, " and Frucht<>3 "},
                          Fall{true, false, true, " and Frucht<>2 "}, Fall{false, true, true, " and Frucht<>1 "},
                          Fall{false, false, true, " and Frucht=3 "}, Fall{false, true, false, " and Frucht=2 "},
                          Fall{true, false, false, " and Frucht=1 "}}) {
        TestDriver d;
        Planassistent a(d.app());
        a.chkHauptfrucht.setValue(f.h ? 1 : 0);
        a.chkNebenfrucht.setValue(f.n ? 1 : 0);
        a.chkZwischenfrucht.setValue(f.z ? 1 : 0);
        EXPECT_EQ(a.AuswahlFrucht(), QString::fromUtf8(f.bedingung));
    }
}

TEST_F(PlanassistentTest, DreiGewaehlteAnbautenGebenEinenKopfUndDreiZeilen)
{
    neu([&](Planassistent& a) {
        EXPECT_EQ(a.caption(), QStringLiteral("Pflanzenschutzmittelplanungs-Assistent"));
        EXPECT_EQ(a.chkHauptfrucht.value(), 1);
        // Three of the four records are listed, because field 9 has frucht 3. A failing ASSERT
        // here leaves only the lambda, and the test goes on after neu().
        ASSERT_EQ(a.lstSchlag.listCount(), 3);
        EXPECT_EQ(a.lstSchlag.list(0), QStringLiteral("    5 Feld 5"));
        EXPECT_EQ(a.lstSchlag.list(1), QStringLiteral("    5 Feld 5 Teil 1"));
        // Nothing was selected by hand, so the three rows expected below show that the entries
        // start out selected.
        driver.click(a.cmdOK);
    });
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    ASSERT_EQ(anzahl(QStringLiteral("from PSMplan")), 1);
    EXPECT_EQ(wert(QStringLiteral("Select Bezeichnung from PSMplan")).toString(), QStringLiteral("PSM-Planung 1"));
    EXPECT_EQ(CLng(wert(QStringLiteral("Select Jahr from PSMplan"))), 2015);
    auto rs = db.openRecordset(QStringLiteral("Select * from PSMplandetails order by Lnummer"));
    ASSERT_EQ(rs->RecordCount(), 3);
    // The rows follow the order of the wizard's list, not the order in which the fixture inserted
    // the records.
    const Variant erwartet[] = {fuenf, fuenfTeil, sieben};
    for (int i = 0; i < 3; ++i) {
        rs->setAbsolutePosition(i);
        EXPECT_EQ(CLng(rs->Fields(QStringLiteral("Anbau")).Value()), CLng(erwartet[i])) << i;
        // Nummer is 1 in all three rows, since each is the first line of its own cropping record.
        EXPECT_EQ(CLng(rs->Fields(QStringLiteral("Nummer")).Value()), 1);
        EXPECT_EQ(CLng(rs->Fields(QStringLiteral("kz")).Value()), 0);
        EXPECT_DOUBLE_EQ(CDbl(rs->Fields(QStringLiteral("Menge")).Value()), 0);
        EXPECT_DOUBLE_EQ(CDbl(rs->Fields(QStringLiteral("Preis")).Value()), 0);
        EXPECT_EQ(CLng(rs->Fields(QStringLiteral("Pflanzenschutzmittel")).Value()), StandardPflanzenschutzmittel);
    }
    // The editor stays open on the new plan.
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->modell.schlaege.size(), 3u);
    EXPECT_EQ(editor()->reihe(0).cboduenger.text(), QStringLiteral("  0 kein Pflanzenschutzmittel"));
    EXPECT_EQ(editor()->reihe(0).cboopt.listCount(), 0);
}

TEST_F(PlanassistentTest, AbbrechenUndLeereAuswahlSchreibenNichts)
{
    neu([&](Planassistent& a) { driver.click(a.cmdAbbrechen); });
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplan")), 0);

    neu([&](Planassistent& a) {
        // A list with entries but none chosen is refused with the message; the wizard stays open.
        a.lstSchlag.setSelected(0, false);
        a.lstSchlag.setSelected(1, false);
        a.lstSchlag.setSelected(2, false);
        driver.click(a.cmdOK);
        EXPECT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(a.visible());
        // The refused OK left the wizard open, so it has to be cancelled to end the modal call.
        driver.click(a.cmdAbbrechen);
    });
    EXPECT_EQ(anzahl(QStringLiteral("from PSMplan")), 0);
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(PlanassistentTest, TeileUndFruchtartenGrenzenEin)
{
    neu([&](Planassistent& a) {
        // Part 1 of field 5 deselected: its record gets no row, the undivided record of field 5 does.
        a.lstSchlag.setSelected(1, false);
        // Only catch crops: the lists follow, from the usage types on.
        a.chkHauptfrucht.setValue(0);
        // Only the main-crop box was changed by hand, yet the catch-crop box must now be on and
        // the list reduced to field 9.
        EXPECT_EQ(a.chkZwischenfrucht.value(), 1);
        ASSERT_EQ(a.lstSchlag.listCount(), 1);
        EXPECT_EQ(a.lstSchlag.list(0), QStringLiteral("    9 Feld 9"));
        a.chkHauptfrucht.setValue(1);
        // The main-crop box is ticked again first, so at no point are all the boxes off.
        a.chkZwischenfrucht.setValue(0);
        ASSERT_EQ(a.lstSchlag.listCount(), 3);
        // The list has been refilled since the first deselection, so part 1 is deselected anew;
        // two of three entries remain for OK.
        a.lstSchlag.setSelected(1, false);
        driver.click(a.cmdOK);
    });
    auto rs = db.openRecordset(QStringLiteral("Select Anbau from PSMplandetails order by Lnummer"));
    ASSERT_EQ(rs->RecordCount(), 2);
    rs->MoveFirst();
    EXPECT_EQ(CLng(rs->Fields(0).Value()), CLng(fuenf));
    rs->MoveNext();
    EXPECT_EQ(CLng(rs->Fields(0).Value()), CLng(sieben));
}

} // namespace
} // namespace fq::test

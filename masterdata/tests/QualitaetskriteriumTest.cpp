// The quality criteria window: unit and range checks, its own BALIS entries and the harvest rows that keep a
// criterion.

#include "masterdata/frmQualitaetskriterium.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// Drives the criteria window the way a user would and reads the outcome from message boxes, focus
// and the table. The constructor has the table's rows deleted, and each test adds its own criteria
// through kriterium before fenster opens the window on the first of them. A field is checked when
// it loses the focus, so the tests edit one control and then focus another. Choosing another grid
// row saves the row being left, which is how the assignment test gets its values into the table.
class QualitaetskriteriumTest : public StammdatenTest {
protected:
    QualitaetskriteriumTest() { eigeneZeilenLoeschen(QString::fromUtf8("Qualitätskriterien")); }
    // Returns what anfuegen gives for the new row. That value, not nummer, is what another row
    // stores to name the criterion, as the deletion test does with Qual7.
    Variant kriterium(int nummer, const QString& name)
    {
        return anfuegen(QString::fromUtf8("Qualitätskriterien"), {{QStringLiteral("Status"), 0},
                                                                 {QStringLiteral("Aktiv"), 1},
                                                                 {QStringLiteral("nummer"), nummer},
                                                                 {QStringLiteral("bezeichnung"), name},
                                                                 {QStringLiteral("einheit"), QStringLiteral("%")},
                                                                 {QStringLiteral("Minimalwert"), 5},
                                                                 {QStringLiteral("Maximalwert"), 10},
                                                                 {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    frmQualitaetskriterium& fenster()
    {
        return oeffnen<frmQualitaetskriterium>(QString::fromUtf8("Qualitätskriterium"));
    }
    Control& feld(frmQualitaetskriterium& f, const char* name) { return *f.control(QString::fromUtf8(name)); }
    // The expected prompt is put together from the text catalogue, two parts with an empty line
    // between them, so rewording a message does not break the tests.
    QString meldung(const char* element)
    {
        return texte(QString::fromUtf8("frmQualitätskriterium"), element, "", "fehler1") + "\n\n" +
               texte(QString::fromUtf8("frmQualitätskriterium"), element, "", "fehler2");
    }
    void eingeben(Control& c, const QString& text)
    {
        driver.focus(c);
        driver.editText(c, text);
    }
};

TEST_F(QualitaetskriteriumTest, UnitAndRangeAreCheckedAndAMinimumAboveTheMaximumIsRefused)
{
    kriterium(1, QStringLiteral("Wasser"));
    auto& f = fenster();
    // The maximum is judged against the row's minimum of 5: 3 is refused, 5 passes because equal
    // bounds are allowed, and 0 passes although it lies below 5. At the outer ends -1000000 and
    // 1000000 are refused, while -999999,9999, written with a decimal comma, is still accepted.
    struct Fall {
        const char* feld;
        QString text;
        bool gut;
    };
    // The row holds 5 to 10; each case changes one field and puts it right again.
    for (const Fall& fall : {Fall{"txtEinheit", "", false}, Fall{"txtEinheit", "kg/hl", true},
                             Fall{"txtMinimalwert", "-1000000", false}, Fall{"txtMinimalwert", "-999999,9999", true},
                             Fall{"txtMaximalwert", "1000000", false}, Fall{"txtMaximalwert", "3", false},
                             Fall{"txtMaximalwert", "5", true}, Fall{"txtMaximalwert", "0", true}}) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.text.toStdString());
        driver.clearBoxes();
        Control& c = feld(f, fall.feld);
        eingeben(c, fall.text);
        // Moving the focus away is what starts the check; editText alone shows no message yet.
        driver.focus(f.chkAktiv);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, meldung(fall.feld));
            // A refused field takes the focus back, so the check box does not keep it.
            EXPECT_EQ(driver.focused(), &c);
        }
        // The good value must be back before the focus moves again. Otherwise a refused text would
        // bring its message a second time, and the next case would start from a changed range.
        driver.editText(c, std::string(fall.feld) == "txtEinheit" ? QStringLiteral("%")
                           : std::string(fall.feld) == "txtMinimalwert" ? QStringLiteral("5")
                                                                          : QStringLiteral("10"));
        driver.focus(f.chkAktiv);
    }
}

TEST_F(QualitaetskriteriumTest, TheAssignmentSavesTheChosenEntrysCodeAndText)
{
    kriterium(1, QStringLiteral("Wasser"));
    kriterium(2, QStringLiteral("Protein"));
    auto& f = fenster();
    ASSERT_EQ(f.balis.cboBalisZuordnung.listCount(), 23);
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(0), QStringLiteral("Art der Ertragsmessung"));
    EXPECT_EQ(f.balis.cboBalisZuordnung.list(22), QStringLiteral("Schnittzahl"));
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.balis.cboBalisZuordnung);
    driver.chooseListEntry(f.balis.cboBalisZuordnung, 4);
    // The code is shown with four digits but stored as a number: entry 4 shows 0102, and the table
    // holds 102 further down.
    EXPECT_EQ(f.balis.txtBalisCode.text(), QStringLiteral("0102"));
    // Leaving row 0 for row 1 saves criterion 1; no button is clicked for it.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(driver.boxCount(), 0);
    const QString zeile = QString::fromUtf8("Select * from Qualitätskriterien where nummer = 1");
    EXPECT_EQ(wert(zeile, QStringLiteral("Balisnummer")).toLong(), 102);
    EXPECT_EQ(wert(zeile, QStringLiteral("balistext")).toString(), QStringLiteral("Fallzahl"));
}

TEST_F(QualitaetskriteriumTest, ACriterionThatAHarvestGoodOrAHarvestLineNamesIsNotDeleted)
{
    const Variant wasser = kriterium(1, QStringLiteral("Wasser"));
    kriterium(2, QStringLiteral("Protein"));
    // One harvest row that names the criterion in Qual7 is enough to keep it. The refusal then
    // names the table that holds this row.
    anfuegen(QString::fromUtf8("Maßnahmenerntegüter"), {{QStringLiteral("Qual7"), wasser}});
    auto& f = fenster();
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              texte(QString::fromUtf8("frmQualitätskriterium"), "Allgemein", QString::fromUtf8("löschen"), "verwendet") +
                  "\n\n" + texte("stamm", "verwendet", QString::fromUtf8("Maßnahmenerntegüter"), "text"));
    driver.chooseGridCell(f.grdListe, 1, 1);
    // The answer is set before the click, because the question for the unused criterion 2 comes up
    // while the click is still running.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Qualitätskriterien where nummer = 2")), 0);
}

} // namespace
} // namespace fq::test

// The sample farm's plan "Pflanzenschutz 2026": listed, opened in the editor without a message and saved
// unchanged, it stays as shipped (row keys aside).

#include "planning/tests/PlanungTest.h"

namespace fq::test {
namespace {

class PlanungDemobetriebTest : public PlanungTest {
protected:
    PlanungDemobetriebTest() : PlanungTest(Vorlage::Demobetrieb) {}

    std::vector<QString> zeilen()
    {
        return zeilenTexte(QStringLiteral(
            "Select PSMplan, Anbau, Pflanzenschutzmittel, Jahr, Datum, Menge, Preis, Nummer, KZ, Status from "
            "PSMplandetails order by Anbau, Nummer"));
    }
};

TEST_F(PlanungDemobetriebTest, DerPlanBleibtUnveraendertGespeichertWieGeliefert)
{
    const std::vector<QString> vorher = zeilen();
    ASSERT_EQ(vorher.size(), 7u);
    PSMplanung& l = liste();
    l.cbojahr.setText(QStringLiteral("2026"));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Pflanzenschutz 2026"));
    PSMPlanungDetails& e = bearbeiten();
    EXPECT_EQ(e.modell.schlaege.size(), 5u);
    for (int i = 0; i < e.grdschlaege.rowCount(); ++i)
        e.grdschlaege.userChooseCell(i, 1);
    driver.click(e.cmdOK);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(zeilen(), vorher);
}

} // namespace
} // namespace fq::test

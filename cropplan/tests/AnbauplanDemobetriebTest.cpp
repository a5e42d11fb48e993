// The cropping-plan list on the shipped sample farm: each of its three harvest years lists every field piece,
// the split plot with its two parts and the catch crop beside its main crop.

#include "cropplan/tests/AnbauplanTestSupport.h"

#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"

namespace fq::test {
namespace {

class AnbauplanDemobetrieb : public AnbauplanTest {
protected:
    AnbauplanDemobetrieb() : AnbauplanTest(Vorlage::Demobetrieb) {}
};

TEST_F(AnbauplanDemobetrieb, EachHarvestYearListsItsPlots)
{
    struct Fall {
        const char* jahr;
        int schlaege;
        const char* flaeche;   // the footer's sum of the listed plots
    };
    // 16 field pieces of 47.55 ha; 2025 with the catch crop on the 3.20 ha of the Hausacker, 2026 with the split
    // plot's two parts.
    for (const Fall& f : {Fall{"2024", 16, "47,55"}, Fall{"2025", 17, "50,75"}, Fall{"2026", 17, "47,55"}}) {
        SCOPED_TRACE(f.jahr);
        EinstellungSpeichern("FQ", "EinstellungJahr", f.jahr);
        Anbauplan& plan = oeffnen();
        EXPECT_EQ(plan.caption(), QStringLiteral("Anbauplan ") + QString::fromUtf8(f.jahr));
        EXPECT_EQ(plan.grdAnbauplan.rowCount(), f.schlaege);
        EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, QString::fromUtf8(f.flaeche));
        EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
        plan.Unload();
    }
}

} // namespace
} // namespace fq::test

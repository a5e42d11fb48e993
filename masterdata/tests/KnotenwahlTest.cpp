// Every choice of a master-data node opens its window, whatever the window before did: each window in turn, rows
// added to and removed from its table through the database first, opened from the hub's tree, a new row begun and
// dropped with "Schließen", the hub closed, and the next node chosen. A table's list may stand empty or on a stored
// row that the row checks would refuse (no name): a row the user never touched keeps no window. The same steps in
// the real view are `AndockenAnsicht.JederKnotenOeffnetSeinFensterWasImmerDasVorigeTat`.

#include "masterdata/tests/Stammdatenknoten.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

using Knotenwahl = StammdatenTest;

TEST_F(Knotenwahl, JederKnotenOeffnetSeinFensterWasImmerDasVorigeTat)
{
    for (const bool mitZeile : {false, true}) {
        for (const Knotenfall& fall : KNOTEN) {
            SCOPED_TRACE(fall.knoten + std::string(mitZeile ? ", a row without a name" : ", empty"));
            zeilenHinUndWeg(QString::fromUtf8(fall.tabelle), mitZeile);
            StammdatenZeigen(app());
            driver.chooseNode(hub().tvStammdaten, QString::fromUtf8(fall.knoten));
            Stammdatenfenster& f = gewaehlt(fall.fenster(app()), QString::fromUtf8(fall.knoten));
            driver.click(f.cmdNeu);
            EXPECT_FALSE(hub().tvStammdaten.enabled());
            driver.click(f.cmdschliessen);
            EXPECT_TRUE(hub().tvStammdaten.enabled());
            hub().Unload();
            EXPECT_EQ(app().loadedForm<stamm>(), nullptr);
            EXPECT_EQ(fall.fenster(app()), nullptr);
            EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
            driver.clearBoxes();
        }
    }
}

} // namespace
} // namespace fq::test

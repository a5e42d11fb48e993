// The plant-protection record's window in the real Qt view on the sample farm, one of whose plots with a use has its
// polygon in a coordinate system no one knows: the window comes up and tells once that the plot has no place, naming
// it and the system. The test keeps pictures of the box and of the screen in build/screenshots.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusPflanzenschutz.h"
#include "reports/tests/support/Berichtsansicht.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST(PflanzenschutzLageAnsicht, APlotWithoutPlaceIsToldAsTheWindowOpens)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    TempFolders folders;
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    AufzeichnungenEinrichten();
    MitgeliefertesProjektAblegen(folders, u"Pflanzenschutz_Aufzeichnung.lst"_s);
    {
        Database db = Database::open(folders.dataFile(BetriebDatei));
        auto rs = db.openRecordset(u"SELECT * FROM Geometrien WHERE Anbau IN (SELECT anbau FROM Maßnahmen WHERE Lnummer "
                                   "IN (SELECT Maßnahme FROM Maßnahmenpflschm)) ORDER BY Jahr DESC"_s);
        ASSERT_FALSE(rs->IsEOF());
        rs->Edit();
        rs->Fields(u"EPSG"_s).setValue(Variant(std::int32_t(987654)));
        rs->Fields(u"Breite"_s).setValue(Variant());   // as the row of such a polygon is written: no centroid
        rs->Fields(u"Laenge"_s).setValue(Variant());
        rs->Update();
    }
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    QString meldung;
    const QString titel = ModalesFensterAufnehmen(
        view, u"pflanzenschutz-ohne-lage"_s, Qt::Key_Return, [&] { view.app().form<AusPflanzenschutz>().Show(); },
        true, [&] { meldung = MeldungImVordergrund().text; });
    EXPECT_FALSE(titel.isEmpty()) << "the box was shown and answered";
    EXPECT_TRUE(meldung.contains(u"(EPSG:987654)"_s)) << meldung.toStdString();
    EXPECT_NE(view.app().loadedForm<AusPflanzenschutz>(), nullptr);
    AlleFormenEntladen(view);
}

} // namespace
} // namespace fq::test

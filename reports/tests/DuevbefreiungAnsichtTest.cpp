// The window of the records of § 10 DüV on the sample farm set to Bavaria, in the real Qt view: below the deadline
// it says whether § 10 Abs. 3 Nr. 4 spares the farm, with the farm's figures, whole in German and in Hungarian.
// The test keeps the pictures in build/screenshots.

#include "platform/qt/CaptionRoom.h"
#include "reports/AusBaum.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/tests/support/Berichtsansicht.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST(DuevbefreiungAnsicht, TheRecordsWindowSaysWhetherTheFarmIsSpared)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    TempFolders folders;
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    AufzeichnungenEinrichten();
    ASSERT_TRUE(QFile::copy(sourceDir() + u"/resources/reports/DueV_Aufzeichnung.lst"_s,
                            folders.programFile(u"Reporte/DueV_Aufzeichnung.lst"_s)));
    {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(u"Select * from Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Rechtsland"_s).setValue(u"DE-BY"_s);
        rs->Update();
    }
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    baum.knotensetzen(u"DueVAufzeichnung"_s);
    AusDuevAufzeichnung* f = view.app().loadedForm<AusDuevAufzeichnung>();
    ASSERT_NE(f, nullptr);
    f->cbojahr.setText(u"2026"_s);
    // The paragraph is read in the language of each showing.
    for (const auto& [sprache, bild, satz] : {std::tuple{1, u"de-duev-befreiung.png"_s, u"§ 10 Abs. 3 Nr. 4 DüV, Düngejahr 2026"_s},
                                              std::tuple{5, u"hu-duev-befreiung.png"_s, u"DüV 10. § (3) 4. pont, 2026."_s}}) {
        SCOPED_TRACE(sprache);
        Sprache = std::int16_t(sprache);
        f->Anzeigen();
        EXPECT_TRUE(f->lblFrist.caption().contains(satz)) << f->lblFrist.caption().toStdString();
        EXPECT_TRUE(ansicht.bild(bild));
        for (const CutCaption& k : cutCaptions(view, f->lblFrist))
            ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    }
    AlleFormenEntladen(view);
    Sprache = 1;
}

} // namespace
} // namespace fq::test

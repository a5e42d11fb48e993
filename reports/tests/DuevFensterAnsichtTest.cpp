// Two windows of the German law on the sample farm set to Bavaria, in the real Qt view: the records of § 10 DüV say
// below the deadline whether § 10 Abs. 3 Nr. 4 spares the farm, with the farm's figures, whole in German and in
// Hungarian; the need window takes how the Nmin was found and its source, whole at 1366 × 768. The test keeps the
// pictures in build/screenshots.

#include "platform/qt/CaptionRoom.h"
#include "reports/AusBaum.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuengebedarf.h"
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/tests/support/Berichtsansicht.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QFile>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The sample farm in Bavaria with the shipped report projects `projekte`.
void BayerischerBetrieb(TempFolders& folders, const QStringList& projekte)
{
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    AufzeichnungenEinrichten();
    for (const QString& projekt : projekte)
        ASSERT_TRUE(QFile::copy(sourceDir() + u"/resources/reports/"_s + projekt, folders.programFile(u"Reporte/"_s + projekt)));
    Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(u"Select * from Allgemein"_s);
    rs->Edit();
    rs->Fields(u"Rechtsland"_s).setValue(u"DE-BY"_s);
    rs->Update();
}

// The window of the tree's node, as the user opens it.
template <class F> F* Oeffnen(QtView& view, const QString& knoten)
{
    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    baum.knotensetzen(knoten);
    return view.app().loadedForm<F>();
}

TEST(DuevFensterAnsicht, TheRecordsWindowSaysWhetherTheFarmIsSpared)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    TempFolders folders;
    BayerischerBetrieb(folders, {u"DueV_Aufzeichnung.lst"_s});
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    AusDuevAufzeichnung* f = Oeffnen<AusDuevAufzeichnung>(view, u"DueVAufzeichnung"_s);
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

TEST(DuevFensterAnsicht, TheNeedWindowTakesHowTheNminWasFound)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    TempFolders folders;
    BayerischerBetrieb(folders, {u"Duengebedarf_Ermittlung.lst"_s, u"Duengebedarf_Anlage5.lst"_s});
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    AusDuengebedarf* f = Oeffnen<AusDuengebedarf>(view, u"Duengebedarf"_s);
    ASSERT_NE(f, nullptr);
    view.run([&] { f->cboNminMethode.setListIndex(1); });
    EXPECT_TRUE(ansicht.bild(u"de-duengebedarf-nmin.png"_s));
    const QWidget* methode = view.widget(f->cboNminMethode);
    const QWidget* quelle = view.widget(f->txtNminQuelle);
    ASSERT_TRUE(methode && quelle && methode->isVisible() && quelle->isVisible());
    EXPECT_LE(quelle->mapTo(quelle->window(), QPoint(quelle->width(), 0)).x(), quelle->window()->width());
    for (const CutCaption& k : cutCaptions(view, f->cboNminMethode))
        ADD_FAILURE() << "cut off: \"" << k.text.toStdString() << "\" needs " << k.needed << " px, has " << k.room;
    AlleFormenEntladen(view);
}

} // namespace
} // namespace fq::test

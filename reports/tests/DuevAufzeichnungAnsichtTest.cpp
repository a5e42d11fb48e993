// The records of § 10 DüV on the sample farm set to Bavaria, one field piece in a red and one in a yellow area, in
// the real Qt view: the window beside the report tree, then its print's preview, whose foot line stands whole. The
// test keeps pictures of both, in German and in English, in build/screenshots.

#include "data/Betriebslage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/tests/support/Berichtsansicht.h"

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

// The window and its preview in one language, each pictured as "duev-aufzeichnung-<kuerzel>[-vorschau].png".
void fensterUndVorschau(std::int16_t sprache, const QString& kuerzel)
{
    TempFolders folders;
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    AufzeichnungenEinrichten();
    MitgeliefertesProjektAblegen(folders, u"DueV_Aufzeichnung.lst"_s);
    {
        Database db = Database::open(folders.dataFile(BetriebDatei));
        auto allgemein = db.openRecordset(u"SELECT * FROM Allgemein"_s);
        allgemein->Edit();
        allgemein->Fields(u"Bundesland"_s).setValue(Variant(u"Bayern"_s));
        allgemein->Update();
        auto rs = db.openRecordset(u"SELECT Lnummer FROM Feldstücke WHERE Lnummer IN (SELECT feldstück FROM Anbau WHERE "
                                   "Jahr = 2026 AND Variante = 0 AND frucht = 1) ORDER BY nummer"_s);
        for (const QString& gebiet : {u"rot"_s, u"gelb"_s}) {
            ASSERT_FALSE(rs->IsEOF());
            FeldstueckgebietSchreiben(db, CLng(rs->Fields(0).Value()), 2026, gebiet);
            rs->MoveNext();
        }
    }
    Sprache = sprache;
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    baum.knotensetzen(u"DueVAufzeichnung"_s);
    AusDuevAufzeichnung* fenster = view.app().loadedForm<AusDuevAufzeichnung>();
    ASSERT_NE(fenster, nullptr);
    fenster->cbojahr.setText(u"2026"_s);
    fenster->Anzeigen();
    const QString name = u"duev-aufzeichnung-"_s + kuerzel;
    EXPECT_TRUE(ansicht.bild(name + u".png"_s));
    fenster->cboLL.setListIndex(0);
    const QString titel = ModalesFensterAufnehmen(view, name + u"-vorschau"_s, Qt::Key_Escape, [&] { fenster->cmdLL.press(); });
    EXPECT_FALSE(titel.isEmpty()) << "the preview was shown";
    AlleFormenEntladen(view);
    Sprache = 1;
}

TEST(DuevAufzeichnungAnsicht, TheWindowAndThePreviewOfTheFormInGerman)
{
    if (AufBildschirm(QSize(1366, 768)))
        fensterUndVorschau(1, u"de"_s);
}

TEST(DuevAufzeichnungAnsicht, TheWindowAndThePreviewOfTheFormInEnglish)
{
    if (AufBildschirm(QSize(1366, 768)))
        fensterUndVorschau(2, u"en"_s);
}

} // namespace
} // namespace fq::test

// The green-cover sheet of the sample farm's 2025 in the real Qt view: the report tree with the programme group
// named by today's programme, the sheet's window beside the main window, then the preview, as the program opens
// it in the main window, of the year whose wheat (its sowing and harvest added here) is followed by the catch crop
// sown on 8 August 2025. The test keeps pictures of the three in build/screenshots.

#include "platform/qt/PagePreviewWindow.h"
#include "reports/AusBaum.h"
#include "reports/records/AusImmergruen.h"
#include "reports/tests/support/Berichtsansicht.h"
#include "reports/tests/support/Vorschauaufnahme.h"
#include "ui/frmaus0.h"

#include <QTest>
#include <functional>
#include <memory>
#include <utility>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ImmergruenAnsicht, TheSampleFarmsSheetOf2025AndItsPreview)
{
    TempFolders folders;
    Berichtsumgebung(folders, Vorlage::Demobetrieb);
    {
        // The wheat of 2025 on the Lange Breite, sown and harvested, before the catch crop of that autumn.
        Database db = Database::open(folders.dataFile(BetriebDatei));
        const Variant weizen = db.openRecordset(u"Select Lnummer from Anbau where Jahr = 2025 and Variante = 0 and "
                                                u"frucht = 1 and feldstücknummer = 1"_s)->Fields(0).Value();
        auto rs = db.openRecordset(u"Select * from Maßnahmen"_s);
        for (const auto& [gruppe, datum] : {std::pair{1, "20241010"}, std::pair{5, "20250720"}}) {
            const Variant art = db.openRecordset(u"Select Lnummer from Maßnahmenarten where Gruppe = ?"_s,
                                                 {Variant(std::int16_t(gruppe))})->Fields(0).Value();
            rs->AddNew();
            rs->Fields(u"anbau"_s).setValue(weizen);
            rs->Fields(u"MaßnahmenArt"_s).setValue(art);
            rs->Fields(u"datum"_s).setValue(Variant(QString::fromLatin1(datum)));
            rs->Fields(u"Jahr"_s).setValue(Variant(std::int16_t(2025)));
            rs->Update();
        }
    }
    Berichtsansicht ansicht(1300, 740);
    QtView& view = ansicht.view;
    // The program's host of the record sheets' previews, which counts what it was given to show.
    struct Vorschauen : PagePreviewWindowHost {
        using PagePreviewWindowHost::PagePreviewWindowHost;
        int gezeigt = 0;
        void showPagePreview(std::shared_ptr<const PageDocument> dokument, const QString& titel,
                             const PreviewPlace& platz, std::function<void()> hilfe,
                             std::function<void()> geschlossen) override
        {
            PagePreviewWindowHost::showPagePreview(std::move(dokument), titel, platz, std::move(hilfe),
                                                   std::move(geschlossen));
            ++gezeigt;
        }
    } vorschauen([&view] { return &view.mainWindow().mdiArea(); });
    VorschauHostSetzen(&vorschauen);
    // The preview's place is measured against the main window's bands.
    view.app().setMainForm(view.app().form<Vorschauhauptfenster>());

    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    EXPECT_TRUE(ansicht.bild(u"berichtsbaum.png"_s));
    baum.Unload();

    AusImmergruen& f = view.app().form<AusImmergruen>();
    f.heute = u"20251231"_s;
    f.Show();
    f.cbojahr.setText(u"2025"_s);
    EXPECT_TRUE(ansicht.bild(u"immergruen.png"_s));

    f.cmdvorschau_Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return vorschauen.gezeigt == 1; }, 5000));
    EXPECT_TRUE(ansicht.bild(u"immergruen-vorschau-2025.png"_s));
    VorschauHostSetzen(nullptr);
    f.Unload();
    view.app().setMainForm(*ansicht.haupt);
}

} // namespace
} // namespace fq::test

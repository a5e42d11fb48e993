// The whole-farm nitrogen record's window and the field balance's window on the sample farm in the real Qt view at
// 1366 × 768, picked from the report tree as a user does: the sample farm's area is not set, so the record says that
// every area makes it due and offers the farm window's page NAPV, which its button opens; a double click on a missing
// item opens the cropping-record editor, and the record's window stays in front of the list the editor came from; a
// double click on a harvest not weighed opens the measure editor with the caret in the harvest line's quantity.

#include "app/tests/Kleinbildschirm.h"
#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "data/Datenpfad.h"
#include "farms/Betriebe.h"
#include "measures/MassnahmenDetails.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/qt/FormWindow.h"
#include "platform/runtime/Conversions.h"
#include "reports/AusBaum.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/AusStickstoffbilanz.h"
#include "testsupport/Modalansicht.h"

#include <QTimer>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Napvfensteransicht : public Kleinbildschirmtest {};

TEST_F(Napvfensteransicht, TheRecordsWindowsOnTheSampleFarm)
{
    if (!aufKleinemBildschirm())
        return;
    ASSERT_TRUE(starten());
    // A plot without its yield level and the next one fertilised for a high level with its harvest line not
    // weighed, the items a double click completes.
    std::int32_t ungewogen = 0;
    {
        Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(u"SELECT * FROM Anbau WHERE Jahr = 2026 AND Variante = 0 AND frucht = 1 ORDER BY Lnummer"_s);
        ASSERT_FALSE(rs->IsEOF());
        rs->Edit();
        rs->Fields(u"Ertragserwartung"_s).setValue(Variant(std::int16_t(0)));
        rs->Update();
        rs->MoveNext();
        ASSERT_FALSE(rs->IsEOF());
        ungewogen = CLng(rs->Fields(u"Lnummer"_s).Value());
        rs->Edit();
        rs->Fields(u"Ertragserwartung"_s).setValue(Variant(std::int16_t(3)));
        rs->Update();
        auto ernten = db.openRecordset(u"SELECT * FROM Maßnahmenerntegüter WHERE Maßnahme IN (SELECT Lnummer FROM "
                                       "Maßnahmen WHERE anbau = ?)"_s,
                                       {Variant(ungewogen)});
        ASSERT_FALSE(ernten->IsEOF());
        for (; !ernten->IsEOF(); ernten->MoveNext()) {
            ernten->Edit();
            ernten->Fields(u"menge"_s).setValue(Variant(0.0));
            ernten->Update();
        }
    }
    AusBaum& baum = view.app().form<AusBaum>();
    baum.Show();
    warten();

    AusStickstoffbilanz* bilanz = berichtWaehlen<AusStickstoffbilanz>(baum, u"Stickstoffbilanz"_s);
    ASSERT_NE(bilanz, nullptr);
    BildschirmAufnehmen(u"stickstoffbilanz"_s);

    AusNapvAufzeichnung* napv = berichtWaehlen<AusNapvAufzeichnung>(baum, u"NAPVAufzeichnung"_s);
    ASSERT_NE(napv, nullptr);
    EXPECT_TRUE(napv->lblPflicht.caption().startsWith(u"Für das Erntejahr 2026 ist die Aufzeichnung zu führen."_s))
        << napv->lblPflicht.caption().toStdString();
    ASSERT_TRUE(napv->cmdGebiet.visible());
    BildschirmAufnehmen(u"napv-aufzeichnung"_s);

    // A double click on the first missing item: the editor comes up, the record's window stays.
    ASSERT_GT(napv->lstFehlt.listCount(), 0);
    view.app().input().chooseListEntry(napv->lstFehlt, 0);
    view.app().input().dblClick(napv->lstFehlt);
    warten();
    AnbauplanDetails* editor = view.app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->visible());
    BildschirmAufnehmen(u"napv-ergaenzen"_s);
    EXPECT_EQ(view.app().loadedForm<AusNapvAufzeichnung>(), napv) << "the record's window is gone";
    EXPECT_TRUE(napv->visible());
    view.app().input().click(editor->cmdAbbrechen);
    warten();
    BildschirmAufnehmen(u"napv-nach-ergaenzen"_s);
    ASSERT_EQ(view.app().loadedForm<AusNapvAufzeichnung>(), napv) << "the record's window is gone";
    EXPECT_TRUE(napv->visible());
    // In front of the cropping plan's list the editor came from: the work area keeps its child windows' frames in
    // their stacking order, the front one last.
    QWidget* napvRahmen = view.window(*napv)->frame();
    QWidget* planRahmen = view.window(view.app().form<Anbauplan>())->frame();
    ASSERT_TRUE(napvRahmen && planRahmen && napvRahmen->parentWidget() == planRahmen->parentWidget());
    const QObjectList& stapel = napvRahmen->parentWidget()->children();
    EXPECT_GT(stapel.indexOf(napvRahmen), stapel.indexOf(planRahmen)) << "the record's window is behind the list";

    // A double click on the harvest not weighed: the measure editor on the harvest, the caret in the quantity of
    // its line; the record's window stays.
    // The list names each plot's items in their order.
    int eintrag = -1;
    int zeile = 0;
    for (const NaLuecke& l : napv->Aufzeichnung().luecken)
        for (unsigned bit : nafehlt::Alle)
            if (l.fehlt & bit) {
                if (l.anbau == ungewogen && bit == nafehlt::Erntemenge)
                    eintrag = zeile;
                ++zeile;
            }
    ASSERT_GE(eintrag, 0) << "the harvest not weighed is not listed";
    view.app().input().chooseListEntry(napv->lstFehlt, eintrag);
    view.app().input().dblClick(napv->lstFehlt);
    warten();
    MassnahmenDetails* ernte = view.app().loadedForm<MassnahmenDetails>();
    ASSERT_NE(ernte, nullptr);
    EXPECT_TRUE(ernte->visible());
    BildschirmAufnehmen(u"napv-erntemenge"_s);
    const Control* fokus = ernte->activeControl();
    ASSERT_NE(fokus, nullptr);
    EXPECT_TRUE(fokus->name() == u"txtEinheitHa"_s || fokus->name() == u"txtEinheitSchlag"_s)
        << fokus->name().toStdString();
    bool aufErnte = false;
    for (int r = 0; r < MassnahmenDetails::KOSTENZEILEN; ++r)
        if (fokus == &ernte->kosten(r).txtEinheitHa || fokus == &ernte->kosten(r).txtEinheitSchlag)
            aufErnte = ernte->massnahme.Kostenzeilen[std::size_t(ernte->kostenblock().eintrag(r) + 1)].Block == 5;
    EXPECT_TRUE(aufErnte) << "the caret is not on the harvest line";
    EXPECT_EQ(view.app().loadedForm<AusNapvAufzeichnung>(), napv) << "the record's window is gone";
    view.app().input().click(ernte->cmdAbbrechen);
    warten();
    ASSERT_EQ(view.app().loadedForm<AusNapvAufzeichnung>(), napv) << "the record's window is gone";
    EXPECT_TRUE(napv->visible());

    // The button opens the farm window on its page NAPV, the caret in the area.
    QTimer auf;
    auf.setInterval(5);
    int seite = -1;
    QObject::connect(&auf, &QTimer::timeout, [&] {
        Betriebe* f = view.app().loadedForm<Betriebe>();
        if (!f || !f->visible())
            return;
        auf.stop();
        warten();
        seite = f->tabbetriebe.currentTab();
        BildschirmAufnehmen(u"betrieb-napv"_s);
        f->Unload();
    });
    auf.start();
    view.app().input().click(napv->cmdGebiet);
    warten();
    auf.stop();
    EXPECT_EQ(seite, 4);
}

} // namespace
} // namespace fq::test

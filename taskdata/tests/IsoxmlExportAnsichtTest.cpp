// The export window in the real view on a 1366 × 768 screen, on the sample farm with its shipped polygons: it stands
// whole in the main window's work area with the year's plots listed and chosen, its hint wrapped within it, and the
// jobs offered: none, the year's plant-protection, fertiliser and seed plans, the planned measures. Its
// picture goes to build/screenshots/isoxml-export.png.

#include "platform/db/Database.h"
#include "map/tests/Kartenansicht.h"
#include "platform/qt/CaptionRoom.h"
#include "ui/Globals.h"
#include "taskdata/IsoxmlExport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class IsoxmlExportAnsicht : public Kartenansicht {
protected:
    IsoxmlExportAnsicht() { TaskdatenEinrichten(); }
};

TEST_F(IsoxmlExportAnsicht, TheWindowStandsWholeWithThePlotsOfTheYearChosen)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    IsoxmlExport& f = static_cast<IsoxmlExport&>(FensterLaden(view.app(), u"IsoxmlExport"_s));
    view.run([&] { f.Show(); });
    QWidget* liste = view.widget(f.lstSchlaege);
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.lstSchlaege));
    EXPECT_GT(f.lstSchlaege.listCount(), 5);
    EXPECT_EQ(int(f.gewaehlteSchlaege().size()), f.lstSchlaege.listCount());
    EXPECT_GT(liste->height(), 120) << "the list takes the window's room";
    EXPECT_TRUE(ganzImArbeitsbereich(f.cboAuftraege));
    ASSERT_EQ(f.cboAuftraege.listCount(), 5);
    view.run([&] { f.cboAuftraege.setListIndex(1); });
    EXPECT_EQ(f.auftragswahl().quelle, IsoxmlExport::Auftragswahl::Plan);
    EXPECT_TRUE(f.cboAuftraege.list(1).startsWith(u"Pflanzenschutzplan 1 "_s)) << f.cboAuftraege.list(1).toStdString();
    FensterZeichnen();
    BildschirmAufnehmen(u"isoxml-export"_s);
}

// In every language the captions stand whole and the jobs' list shows its entries whole: "aucune (parcelles
// seulement)", "Plan phytosanitaire 1 …", "tervezett műveletek, kezdő dátum: …".
TEST_F(IsoxmlExportAnsicht, TheJobsStandWholeInEveryLanguage)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    for (const std::int16_t sprache : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        IsoxmlExport& f = static_cast<IsoxmlExport&>(FensterLaden(view.app(), u"IsoxmlExport"_s));
        view.run([&] { f.Show(); });
        QWidget* auswahl = view.widget(f.cboAuftraege);
        ASSERT_NE(auswahl, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(auswahl->window()));
        QCoreApplication::processEvents();
        for (const Control* c : std::initializer_list<const Control*>{&f.panJahr, &f.panVersion, &f.panAuftraege, &f.panSchlaege,
                                                                       &f.cmdExportieren, &f.cmdSchliessen, &f.lblHinweis})
            EXPECT_TRUE(cutCaptions(view, *c).empty()) << c->name().toStdString();
        for (int i : {0, f.cboAuftraege.listCount() - 1}) {
            view.run([&] { f.cboAuftraege.setListIndex(i); });
            QCoreApplication::processEvents();
            EXPECT_GE(auswahl->width(), auswahl->sizeHint().width()) << f.cboAuftraege.list(i).toStdString();
        }
        if (sprache == 3) {
            FensterZeichnen();
            BildschirmAufnehmen(u"isoxml-export-fr"_s);
        }
        view.run([&] { f.Unload(); });
        QCoreApplication::processEvents();
    }
    Sprache = 1;
}

} // namespace
} // namespace fq::test

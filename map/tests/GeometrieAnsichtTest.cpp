// The geometry import and the check list in the real view on a 1366 × 768 screen, on the sample farm: each stands
// whole in the work area, the import with the preview of a small eAMA download (its field pieces and plots) and the check list with two plots
// drawn over each other, whose line a double click of the mouse opens. Their pictures go to
// build/screenshots/geometrieimport.png and build/screenshots/geometriepruefliste.png.

#include "cropplan/AnbauplanDetails.h"
#include "map/GeometrieImportieren.h"
#include "map/Geometriepruefliste.h"
#include "map/tests/Kartenansicht.h"
#include "map/tests/Kartenbetrieb.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

using GeometrieAnsicht = Kartenansicht;

TEST_F(GeometrieAnsicht, TheImportStandsWholeWithItsPreview)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    ASSERT_EQ(Antragsarchiv(folders.dataDir(), Antragsschlaege(db)).size(), 2u);

    GeometrieImportieren& f = static_cast<GeometrieImportieren&>(FensterLaden(view.app(), u"GeometrieImportieren"_s));
    view.run([&] {
        f.Show();
        f.vorbelegen(2026, false);
        f.dateiOeffnen(folders.dataDir() + u"/eama.zip"_s);
        f.cboEbene.setListIndex(1);
        f.cmdVorschau.press();
    });
    ASSERT_TRUE(f.vorschau().has_value());
    EXPECT_EQ(f.cboFeldstueckebene.text(), u"FELDSTUECKE_2026"_s);
    QWidget* tabelle = view.widget(f.grdVorschau);
    ASSERT_NE(tabelle, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tabelle->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(f.grdVorschau));
    EXPECT_GT(tabelle->height(), 150) << "the preview takes the window's room";
    FensterZeichnen();
    BildschirmAufnehmen(u"geometrieimport"_s);
}

TEST_F(GeometrieAnsicht, TheCheckListStandsWholeAndADoubleClickOfTheMouseOpensThePlot)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    hauptfensterZeigen();
    KartengeometrieLeeren(db);
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 2u);
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    Kartengeometrie(db, s[1].anbau, s[1].feldstueck, 600100, 400000);

    Geometriepruefliste& liste = static_cast<Geometriepruefliste&>(FensterLaden(view.app(), u"Geometriepruefliste"_s));
    view.run([&] {
        liste.Show();
        liste.jahrWaehlen(2026);
    });
    ASSERT_FALSE(liste.befunde().isEmpty());
    QWidget* gitter = view.widget(liste.grdBefunde);
    ASSERT_NE(gitter, nullptr);
    // The rows stand in the table's scrolled viewport.
    QWidget* zeilen = nullptr;
    for (QWidget* w : gitter->findChildren<QWidget*>())
        if (w->objectName() == u"qt_scrollarea_viewport"_s && w->isVisible())
            zeilen = w;
    ASSERT_NE(zeilen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gitter->window()));
    EXPECT_TRUE(ganzImArbeitsbereich(liste.grdBefunde));
    FensterZeichnen();
    BildschirmAufnehmen(u"geometriepruefliste"_s);

    // A point in the first row's first cell.
    const QPoint zelle(30, 8);
    QTest::mouseClick(zeilen, Qt::LeftButton, {}, zelle);
    QTest::mouseDClick(zeilen, Qt::LeftButton, {}, zelle);
    QTRY_VERIFY_WITH_TIMEOUT(view.app().loadedForm<AnbauplanDetails>() != nullptr, 5000);
}

} // namespace
} // namespace fq::test

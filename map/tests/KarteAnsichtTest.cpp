// The map window in the real view on a 1366 × 768 screen, on the sample farm with a polygon for each plot of 2026:
// it stands whole in the work area, the map takes the window's room and shows every plot fitted, and a double
// click of the mouse on a plot opens its cropping record. Its picture goes to build/screenshots/karte.png.

#include "cropplan/AnbauplanDetails.h"
#include "cropplan/Anbauplanung.h"
#include "map/Karte.h"
#include "map/Kartenverwaltung.h"
#include "map/tests/Kartenbetrieb.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "settings/tests/Hauptfenster.h"
#include "shell/Fensterverzeichnis.h"
#include "testsupport/Modalansicht.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QTest>
#include <gtest/gtest.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class KarteAnsicht : public ::testing::Test {
protected:
    KarteAnsicht()
    {
        GlobaleZuruecksetzen();
        AngemeldeteFenster().clear();
        AnbauplanungEinrichten();
        KarteEinrichten();
        HinweisTitel = u"Hinweis"_s;
        FehlerTitel = u"Fehler"_s;
        db = Database::open(TestbetriebAnlegen(folders, u"Testbetrieb.0801"_s, Vorlage::Demobetrieb));
        KartengeometrieLeeren(db);
    }
    ~KarteAnsicht() override
    {
        AlleFormenEntladen(view);
        db.close();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
        GlobaleZuruecksetzen();
    }

    TempFolders folders;
    Database db;
    QtView view{u"Velmo Flurantis"_s};
};

TEST_F(KarteAnsicht, TheMapStandsWholeAndADoubleClickOfTheMouseOpensThePlot)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    // The main window with the menu bands whose room the placement of the map window measures.
    Hauptfenster& haupt = view.app().form<Hauptfenster>();
    view.app().setMainForm(haupt);
    view.run([&] { haupt.Show(); });
    view.mainWindow().resize(1366, 740);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    const std::vector<Kartenschlag> schlaege = Kartenschlaege(db);
    ASSERT_GE(schlaege.size(), 4u);
    // The plots in rows of five, 220 m apart.
    for (std::size_t i = 0; i < schlaege.size(); ++i)
        Kartengeometrie(db, schlaege[i].anbau, schlaege[i].feldstueck, 600000 + double(i % 5) * 220,
                        400000 - double(i / 5) * 220);

    Karte& karte = static_cast<Karte&>(FensterLaden(view.app(), u"Karte"_s));
    view.run([&] { karte.Show(); });
    QWidget* flaeche = view.widget(karte.mapKarte);
    ASSERT_NE(flaeche, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(flaeche->window()));
    // The model has the map's size once the view told it.
    QTRY_COMPARE_WITH_TIMEOUT(karte.modell().groesse(), QSizeF(flaeche->size()), 5000);
    EXPECT_EQ(karte.mapKarte.shapes().size(), schlaege.size());
    EXPECT_GT(flaeche->height(), 300) << "the map takes the window's room";

    // The child window's frame in the main window's work area (the viewport it lies in).
    QWidget* unterfenster = flaeche;
    while (unterfenster && !unterfenster->inherits("QMdiSubWindow"))
        unterfenster = unterfenster->parentWidget();
    ASSERT_NE(unterfenster, nullptr);
    const QRect arbeitsbereich = unterfenster->parentWidget()->rect();
    EXPECT_TRUE(arbeitsbereich.contains(unterfenster->geometry()))
        << "window " << unterfenster->geometry().width() << "x" << unterfenster->geometry().height() << " in "
        << arbeitsbereich.width() << "x" << arbeitsbereich.height();
    FensterZeichnen();
    BildschirmAufnehmen(u"karte"_s);

    // Every plot lies in the fitted view; the third is double-clicked in its middle.
    const Kartenschlag& ziel = schlaege[2];
    const QPointF mitte = karte.modell().ansicht().toPixels(QPointF(600000 + 2 * 220 + 100, 400000 + 100));
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, mitte.toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(view.app().loadedForm<AnbauplanDetails>() != nullptr, 5000);
    EXPECT_EQ(karte.mapKarte.selectedIds(), std::vector<int>{ziel.anbau});
}

} // namespace
} // namespace fq::test

// The settings window in the real Qt view: a page closed by its own title-bar close leaves the tree free, and a
// click on another entry opens its page.

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Kennwort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/MainWindow.h"
// The view's item views (QAbstractItemView), which the tree is, come with the view's popup combo.
#include "platform/qt/PopupCombo.h"
#include "platform/qt/QtView.h"
#include "settings/EinstBaum.h"
#include "settings/EinstKontrollen.h"
#include "settings/EinstSonstiges.h"
#include "settings/tests/Hauptfenster.h"
#include "shell/Betriebseinstellungen.h"
#include "testsupport/Geoeffnet.h"
#include "testsupport/Modalansicht.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

namespace fq::test {
namespace {

class EinstellungenAnsicht : public ::testing::Test {
protected:
    EinstellungenAnsicht()
    {
        GlobaleZuruecksetzen();
        TestbetriebAnlegen(folders, QStringLiteral("Muster.0801"));
        {
            Database db = Database::open(folders.dataFile(QStringLiteral("Muster.0801")));
            auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
            rs->Edit();
            rs->Fields(QStringLiteral("Emailadresse")).setValue(Variant(KeinKennwort));
            rs->Fields(QStringLiteral("KontrolleSicherung")).setValue(Variant(30));
            rs->Update();
        }
        // The main window with the menu bands the placement of the settings window measures.
        Hauptfenster& haupt = view.app().form<Hauptfenster>();
        view.app().setMainForm(haupt);
        view.run([&] { haupt.Show(); });
        view.mainWindow().resize(1139, 668);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
        einstellungenladen(view.app(), Hauptdaten().datTemp);
        Hauptdaten().datTemp.release();
    }
    ~EinstellungenAnsicht() override
    {
        AlleFormenEntladen(view);
        Hauptdaten().datTemp.release();
        DatenbankFreigeben(view.app());
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }
    static void warten()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    // The user's click on the node of the settings tree.
    void knotenKlicken(EinstBaum& baum, const QString& knoten)
    {
        auto& sicht = *qobject_cast<QAbstractItemView*>(view.widget(baum.tveinstellungen));
        const QModelIndexList treffer = sicht.model()->match(sicht.model()->index(0, 0), Qt::DisplayRole, knoten, 1,
                                                             Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(treffer.isEmpty()) << "no node " << knoten.toStdString();
        sicht.scrollTo(treffer.front());
        warten();
        QTest::mouseClick(sicht.viewport(), Qt::LeftButton, {}, sicht.visualRect(treffer.front()).center());
        warten();
    }
    TempFolders folders;
    QtView view{QStringLiteral("Velmo Flurantis")};
};

// On a screen of 1366 × 768 (the tests' offscreen screen is too narrow for the page's title bar, so the test runs
// again in a child program with that screen; under Xvfb it runs on the 1366 × 768 X screen as it is).
TEST_F(EinstellungenAnsicht, DieSeiteGehtMitIhremKreuzUndDerBaumBleibtFrei)
{
    if (!AufBildschirm(QSize(1366, 768)))
        return;
    QTimer antworten;
    QStringList meldungen;
    MeldungenBeantworten(antworten, meldungen);
    view.run([&] { view.app().form<EinstBaum>().Show(); });
    warten();
    EinstBaum& baum = view.app().form<EinstBaum>();
    knotenKlicken(baum, QStringLiteral("Sonstiges"));
    EinstSonstiges& s = geoeffnet(view.app().loadedForm<EinstSonstiges>(), QStringLiteral("clicking \"Sonstiges\""));
    QWidget* feld = view.widget(s.txtkontrollesicherung);
    QTest::mouseClick(feld, Qt::LeftButton);
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, QStringLiteral("14"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    warten();
    ASSERT_FALSE(view.widget(baum.tveinstellungen)->isEnabled()) << "the changed page locks the tree";
    ASSERT_TRUE(view.widget(s.cmdOK)->isEnabled());
    KreuzKlicken(*view.window(s)->frame());
    warten();
    BildschirmAufnehmen(QStringLiteral("einstellungen-nach-kreuz"));
    EXPECT_EQ(view.app().loadedForm<EinstSonstiges>(), nullptr);
    EXPECT_TRUE(baum.tveinstellungen.enabled());
    EXPECT_TRUE(view.widget(baum.tveinstellungen)->isEnabled());
    EXPECT_EQ(BetriebsEinstellungen.KontrolleSicherung, 30) << "the typed value goes with the page";
    knotenKlicken(baum, QStringLiteral("Kontrollen"));
    EXPECT_NE(view.app().loadedForm<EinstKontrollen>(), nullptr) << "a click on another entry opens its page";
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();
}

} // namespace
} // namespace fq::test

#pragma once

// The map's windows in the real view on the sample farm: the main window at 1366 × 740 on a 1366 × 768 screen, the
// calls of the map installed, and whether a window stands whole in the main window's work area.

#include "cropplan/Anbauplanung.h"
#include "data/Kartenaufrufe.h"
#include "map/Kartenverwaltung.h"
#include "platform/forms/Control.h"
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

class Kartenansicht : public ::testing::Test {
protected:
    Kartenansicht()
    {
        GlobaleZuruecksetzen();
        AngemeldeteFenster().clear();
        AnbauplanungEinrichten();
        KarteEinrichten();
        HinweisTitel = QStringLiteral("Hinweis");
        FehlerTitel = QStringLiteral("Fehler");
        db = Database::open(TestbetriebAnlegen(folders, QStringLiteral("Testbetrieb.0801"), Vorlage::Demobetrieb));
    }
    ~Kartenansicht() override
    {
        AlleFormenEntladen(view);
        db.close();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
        KartenAufrufe() = {};
        GlobaleZuruecksetzen();
    }

    // The main window with the menu bands whose room the placement of a child window measures.
    void hauptfensterZeigen()
    {
        Hauptfenster& haupt = view.app().form<Hauptfenster>();
        view.app().setMainForm(haupt);
        view.run([&] { haupt.Show(); });
        view.mainWindow().resize(1366, 740);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    }

    // Whether the child window that holds `control` lies whole in the main window's work area.
    ::testing::AssertionResult ganzImArbeitsbereich(Control& control)
    {
        QWidget* w = view.widget(control);
        while (w && !w->inherits("QMdiSubWindow"))
            w = w->parentWidget();
        if (!w)
            return ::testing::AssertionFailure() << "no child window";
        const QRect bereich = w->parentWidget()->rect();
        if (bereich.contains(w->geometry()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "window " << w->geometry().width() << "x" << w->geometry().height()
                                             << " in " << bereich.width() << "x" << bereich.height();
    }

    TempFolders folders;
    Database db;
    QtView view{QStringLiteral("Velmo Flurantis")};
};

} // namespace fq::test

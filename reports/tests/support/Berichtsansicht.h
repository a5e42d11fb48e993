#pragma once

// The ground of the report view tests: the real Qt view with its MDI main window and the engine's windows, on a
// report test's program folder (Berichtsumgebung), torn down with the program state.

#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "platform/qt/ReportPreviewWindow.h"
#include "reports/tests/support/BerichteTest.h"
#include "testsupport/Modalansicht.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace fq::test {

// The MDI main window of the real view (the headless tests' Testhauptfenster is no MDI form).
class Ansichtshauptfenster : public Form {
public:
    explicit Ansichtshauptfenster(Application& app) : Form(app, QStringLiteral("MDI0"))
    {
        setMdiForm(true);
        setCaption(QStringLiteral("Velmo Flurantis"));
    }
};

struct Berichtsansicht {
    QtView view{QStringLiteral("Velmo Flurantis")};
    ReportViewHost host{&view.mainWindow()};
    Ansichtshauptfenster* haupt = nullptr;

    // Shows the main window at the given size and waits until it is on the screen.
    explicit Berichtsansicht(int breite = 1100, int hoehe = 700)
    {
        host.setApplication(&view.app());
        BerichtsoberflaecheSetzen(&host);
        haupt = &view.app().form<Ansichtshauptfenster>();
        view.app().setMainForm(*haupt);
        haupt->Show();
        view.mainWindow().resize(breite, hoehe);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.mainWindow().windowHandle()));
    }
    ~Berichtsansicht()
    {
        haupt->Unload();
        BerichtsoberflaecheSetzen(nullptr);
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }

    // A picture of the main window in build/screenshots, as it stands now.
    bool bild(const QString& datei)
    {
        FensterZeichnen();
        const QString ordner = buildDir() + QStringLiteral("/screenshots");
        QDir().mkpath(ordner);
        QScreen* bildschirm = view.mainWindow().windowHandle()->screen();
        return bildschirm->grabWindow(view.mainWindow().winId()).save(ordner + QLatin1Char('/') + datei);
    }
};

} // namespace fq::test

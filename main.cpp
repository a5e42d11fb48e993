#include "app/Programm.h"
#include "data/Dienste.h"
#include "platform/forms/Application.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtView.h"
#include "platform/qt/ReportPreviewWindow.h"
#include "reports/Berichte.h"
#include "reports/frmAus9.h"
#include "shell/Hersteller.h"
#include "shell/MDI0.h"
#include "shell/Start.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <QApplication>

#include <cstdlib>


int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own texts (message-box buttons, dialogs) follow the language the start chooses, not the desktop's.

    // The same toolbar images on every desktop, and in a bare session, with the program's own beside them.
    fq::useIconTheme(QStringLiteral("breeze"), {QStringLiteral(":/flurantis/icons")});
    app.setWindowIcon(fq::iconOf(fq::hersteller::programmsymbol()));
    app.setDesktopFileName(fq::hersteller::programmsymbol());

    fq::QtView view(QStringLiteral("Velmo Flurantis"));
    // The record sheets' previews open as child windows of the main window.
    fq::PagePreviewWindowHost previewHost([&view] { return &view.mainWindow().mdiArea(); });
    fq::VorschauHostSetzen(&previewHost);
    // A PDF saved from a preview goes by default where the exports go.
    fq::PagePreviewWindow::setDefaultPdfFolder(fq::VorschauPdfOrdner);
    // The list reports' progress box, print options, preview and exports.
    fq::ReportViewHost reportHost;
    reportHost.setApplication(&view.app());
    fq::BerichtsoberflaecheSetzen(&reportHost);
    fq::ProgrammEinrichten();
    // The end of the program is the end of the process: nothing of the start or of a window runs after it. A start
    // ended for a fault says so in the exit status.
    fq::Dienste().prozessBeenden = [] { std::exit(fq::Endstatus); };
    fq::Start(view.app());
    return app.exec();
}

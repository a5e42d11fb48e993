#include "cropplan/Anbauplanung.h"
#include "data/Dienste.h"
#include "farms/Betriebsverwaltung.h"
#include "farms/sichern.h"
#include "masterdata/stamm.h"
#include "platform/forms/Application.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtView.h"
#include "platform/qt/ReportPreviewWindow.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/frmAus9.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/Hersteller.h"
#include "shell/MDI0.h"
#include "shell/Start.h"
#include "ui/frmaus0.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

namespace {

// The windows of the subsystems built so far, for the main menu, and what the farm window asks of the main
// window after a switch of farms.
void subsystemeAnschliessen()
{
    using namespace fq;
    FensterAnmelden(QStringLiteral("Betriebe"), [](Application& app) -> Form& { return BetriebeOeffnen(app); });
    FensterAnmelden(QStringLiteral("sichern"), [](Application& app) -> Form& { return app.form<sichern>(); });
    FensterAnmelden(QStringLiteral("stamm"), [](Application& app) -> Form& { return app.form<stamm>(); });
    BetriebsverwaltungEinrichten();
    // The report tree and the report windows announced with it.
    BerichteEinrichten();
    FensterAnmelden(QStringLiteral("AusBaum"), [](Application& app) -> Form& { return app.form<AusBaum>(); });
    for (const auto& [name, lader] : AngemeldeteBerichtsfenster())
        FensterAnmelden(name, lader);
    AnbauplanungEinrichten();
    BetriebsfensterDienste().einstellungenLaden = [](Application& app) { app.form<MDI0>().einstellungenladen(); };
    BetriebsfensterDienste().werkzeugleistenEinrichten = [](Application& app) { app.form<MDI0>().MnuVerwaltung(); };
    // The end of the program is the end of the process: nothing of the start or of a window runs after it.
    Dienste().prozessBeenden = [] { std::exit(0); };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own texts (message-box buttons, file dialogs) in the user's language, as the system's were.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);

    // The same toolbar images on every desktop, and in a bare session, with the program's own beside them.
    fq::useIconTheme(QStringLiteral("breeze"), {QStringLiteral(":/flurantis/icons")});
    app.setWindowIcon(fq::iconOf(fq::hersteller::programmsymbol()));
    app.setDesktopFileName(fq::hersteller::programmsymbol());

    fq::QtView view(QStringLiteral("Velmo Flurantis"));
    // The record sheets' previews open as child windows of the main window.
    fq::PagePreviewWindowHost previewHost([&view] { return &view.mainWindow().mdiArea(); });
    fq::VorschauHostSetzen(&previewHost);
    // The list reports' progress box, print options, preview and exports.
    fq::ReportViewHost reportHost;
    fq::BerichtsoberflaecheSetzen(&reportHost);
    subsystemeAnschliessen();
    fq::Start(view.app());
    return app.exec();
}

// Opens the farm window (and with "--neu" the new-farm dialog, with "--sichern" the backup window over it) in the real Qt view on a fresh program
// folder with one farm made from the general master-data set; with "--bild <file>" it saves a picture of the
// window shown and ends.

#include "data/Datenpfad.h"
#include "farms/Betriebe.h"
#include "farms/Betriebeneu.h"
#include "farms/Betriebsverwaltung.h"
#include "farms/sichern.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtView.h"
#include "ui/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

// The main window as far as the farm window reaches into it (its caption names the current farm).
class Hauptfenster : public fq::Form {
public:
    explicit Hauptfenster(fq::Application& app) : Form(app, QStringLiteral("MDI0")) { setMdiForm(true); }
    fq::Picture picFq{this, QStringLiteral("picFq")};
};

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    const int bildIndex = int(args.indexOf(QStringLiteral("--bild")));
    const QString bild = bildIndex > 0 && bildIndex + 1 < args.size() ? args[bildIndex + 1] : QString();
    const bool neu = args.contains(QStringLiteral("--neu"));
    const bool sicherung = args.contains(QStringLiteral("--sichern"));

    QTemporaryDir ordner;
    qputenv("FQ_PROGRAM_DIR", ordner.filePath(QStringLiteral("Programm")).toUtf8());
    using namespace fq;
    ProgrammPfad = os::ensureProgramFolder();
    DatenPfad = ProgrammPfad;
    os::writeLineFile(os::joinPath(ProgrammPfad, QStringLiteral("PFAD.DAT")), DatenPfad);
    os::copyFile(os::joinPath(ProgrammPfad, StammdatenBetrieb), os::joinPath(DatenPfad, QStringLiteral("Hof Berger.0801")));
    BetriebDatei = QStringLiteral("Hof Berger.0801");
    BetriebVorhanden = 1;
    HinweisTitel = FehlerTitel = FrageTitel = InfoTitel = QStringLiteral("Flurantis");
    BetriebsverwaltungEinrichten();

    QtView view(QStringLiteral("Velmo Flurantis"));
    view.mainWindow().resize(1200, 800);
    view.app().setMainForm(view.app().form<Hauptfenster>());
    view.app().form<Hauptfenster>().Show();
    view.mainWindow().show();
    QTimer::singleShot(0, [&] {
        if (!bild.isEmpty())
            QTimer::singleShot(1500, [&] {
                QWidget* oben = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                  : QApplication::activeWindow();
                if (!oben)
                    oben = &view.mainWindow();
                oben->grab().save(bild);
                QApplication::exit(0);
                std::exit(0);
            });
        view.run([&] {
            Form& fenster = BetriebeOeffnen(view.app());
            if (neu || sicherung) {
                fenster.Show();
                if (neu)
                    view.app().form<Betriebeneu>().Show(ShowMode::Modal);
                else
                    view.app().form<sichern>().Show(ShowMode::Modal);
            } else {
                fenster.Show(ShowMode::Modal);
            }
        });
    });
    return qapp.exec();
}

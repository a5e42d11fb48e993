#include "shell/Start.h"

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Programmende.h"
#include "data/Stammnamen.h"
#include "platform/forms/Application.h"
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/texts/Languages.h"
#include "shell/MDI0.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QFileInfo>
#include <QStringList>

#include <vector>

namespace fq {

namespace {

const QString Sprachdatei = QStringLiteral("SPRACHE.DAT");

// The program folder or a file in it cannot be reached: say so and end at once. The text database may be the
// very file that is out of reach, so the message has its German wording to fall back on.
[[noreturn]] void zugriffVerweigert(Application& app, const RuntimeError& e)
{
    QString text;
    try {
        text = TextHolen(QStringLiteral("frmstart"), QStringLiteral("zugriffsrecht"), QString(),
                         QStringLiteral("fehler"), std::int16_t(e.number()), e.description());
    } catch (const RuntimeError&) {
    }
    if (Trim(text).isEmpty())
        text = platformText(QStringLiteral("frmstart"), QStringLiteral("zugriffsrecht"), QString(),
                            QStringLiteral("fehler"),
                            QStringLiteral("Auf eine Datei im Programmordner kann nicht zugegriffen werden. Das "
                                           "Programm wird beendet."))
               + QStringLiteral("\n\n") + QString::number(e.number()) + QStringLiteral(": ") + Trim(e.description());
    FehlerVermerken();
    app.MsgBox(text, msg::Critical, FehlerTitel);
    SofortBeenden();
}

// The language the language file keeps; false where there is none yet.
bool gespeicherteSpracheLesen()
{
    if (!DateiVorhanden(ProgrammPfad, Sprachdatei))
        return false;
    Sprache = SpracheAusText(os::readLineFile(os::joinPath(ProgrammPfad, Sprachdatei)).value_or(QString()));
    return true;
}

// One program per program folder: a second one would offer to reorganise the farm under the first (whose run
// marker says "running"), and both would overwrite each other's settings. Held until the process ends.
void programmordnerBelegen(Application& app)
{
    static os::FileLock sperre;
    if (sperre.tryLock(os::lockFileOf(os::joinPath(ProgrammPfad, QStringLiteral("programm")))))
        return;
    // The running program chose the language already; this one says it in that language, without asking.
    if (!gespeicherteSpracheLesen())
        Sprache = 1;
    SpracheSetzen(app, Sprache);
    const auto text = [](const char* eigenschaft) {
        return TextHolen(QStringLiteral("frmstart"), QStringLiteral("programmordner"), QString(),
                         QString::fromLatin1(eigenschaft));
    };
    FehlerVermerken();
    app.MsgBox(text("belegt1").arg(ProgrammPfad) + QStringLiteral("\n\n") + text("belegt2"), msg::Exclamation,
               app.title());
    SofortBeenden();
}

// The text database is the one file the fill brings that no window can do without: every caption and message
// comes from it. Something else under its name ends the start as a file out of reach does, naming it.
void textdatenbankPruefen(const std::vector<os::BlockedPlace>& versperrt)
{
    for (const os::BlockedPlace& stelle : versperrt) {
        const QFileInfo info(stelle.path);
        if (!stelle.folder && os::sameFolder(info.path(), ProgrammPfad)
            && DateinameGleich(info.fileName(), Textdatenbank))
            raise(err::PathFileAccessError, os::notAFile(stelle.path));
    }
}

// The places the fill passed over that the program can run without (help pages, report projects, the sample
// farm, the empty farm for new ones), each named with what lies there, in one notice. The master-data set has
// its own message and ends the start.
void versperrteStellenMelden(Application& app, const std::vector<os::BlockedPlace>& versperrt)
{
    QStringList saetze;
    for (const os::BlockedPlace& stelle : versperrt) {
        const QFileInfo info(stelle.path);
        if (os::sameFolder(info.path(), ProgrammPfad) && DateinameGleich(info.fileName(), StammdatenBetrieb))
            continue;
        saetze << (stelle.folder ? os::notAFolder(stelle.path) : os::notAFile(stelle.path));
    }
    if (saetze.isEmpty())
        return;
    const auto text = [](const char* eigenschaft) {
        return TextHolen(QStringLiteral("frmstart"), QStringLiteral("programmordner"), QString(),
                         QString::fromLatin1(eigenschaft));
    };
    app.MsgBox(text("hinweis1") + QStringLiteral("\n\n") + saetze.join(QLatin1Char('\n')) + QStringLiteral("\n\n")
                   + text("hinweis2"),
               msg::Exclamation, HinweisTitel);
}

// Runs one step of the entry routine; its failure is passed over.
template <class F> void schritt(F f)
{
    try {
        f();
    } catch (const RuntimeError&) {
    }
}

} // namespace

std::int16_t SpracheAusText(const QString& zeile)
{
    const QString wert = zeile.section(QLatin1Char(','), 0, 0).trimmed();
    const int sprache = !wert.isEmpty() && wert.at(0).isDigit() ? wert.at(0).digitValue() : 0;
    return std::int16_t(texts::isLanguageNumber(sprache) ? sprache : texts::kGerman.number);
}

// --- the splash --------------------------------------------------------------------------------------------------

frmstart::frmstart(Application& app)
    : Form(app, QStringLiteral("frmstart"))
    , image7(this, QStringLiteral("image7"))
    , Image3(this, QStringLiteral("Image3"))
    , Image4(this, QStringLiteral("Image4"))
    , image8(this, QStringLiteral("image8"))
    , image9(this, QStringLiteral("image9"))
    , lblTitel(this, QStringLiteral("lblTitel"))
    , lblversion(this, QStringLiteral("lblversion"))
    , Label1(this, QStringLiteral("Label1"))
{
    setCaption(QStringLiteral("Velmo Flurantis"));
    setFixedDialog(true);
    setWidth(613 * 15);
    setHeight(413 * 15);
    lblTitel.setCaption(QStringLiteral("Velmo Flurantis"));
    lblTitel.setAlignment(Alignment::Center);
    lblversion.setCaption(QStringLiteral("Version 2015"));
    lblversion.setAlignment(Alignment::Center);
    Label1.setCaption(QStringLiteral("© Velmo. Dieses Programm ist urheberrechtlich geschützt. Jede Vervielfältigung "
                                     "oder Weitergabe ohne Zustimmung des Herstellers ist untersagt."));
    setLayout(layout::column({
        layout::item(image7, 1),
        layout::item(lblTitel),
        layout::item(lblversion),
        layout::stretch(),
        layout::item(Label1),
    }));
}

void frmstart::onLoad()
{
    Application& a = app();
    try {
        FormularZentrieren(*this, QString());
        std::vector<os::BlockedPlace> versperrt;
        // Whether the fill brings the sample farm: only then is it new, to be given the chosen language's names.
        const bool beispielNeu = !DateiVorhanden(os::programFolder(), DemoBetrieb);
        ProgrammPfad = os::ensureProgramFolder(&versperrt);
        // The filling may have put the installed text database in place of an earlier version's.
        TextquelleFreigeben();
        programmordnerBelegen(a);
        // The folder is this program's from here on: an end the system asks for while the start's own dialogs stand
        // (the language, the new-farm dialog, the question after an unclean run, an upgrade) ends in order as after
        // the start, asking nobody, as the start is no state to put questions in.
        a.desktop().watchSystemEnd([&a](bool) { ProgrammBeenden(a, 2); });
        textdatenbankPruefen(versperrt);
        DatenPfad = ProgrammPfad;
        image7.setVisible(true);
        for (Image* leer : {&Image3, &Image4, &image8, &image9})
            leer->setVisible(false);

        // Something else under the language file's name: the language is asked at every start, and not written.
        const bool sprachdateiVersperrt = ProgrammdateiVersperrt(Sprachdatei);
        if (!gespeicherteSpracheLesen()) {
            a.form<spracheneu>().Show(ShowMode::Modal);
            if (!texts::isLanguageNumber(Sprache))
                Sprache = texts::kGerman.number;
        }
        // From here on Qt's own texts (the buttons of the boxes, the dialogs) speak the chosen language too.
        SpracheSetzen(a, Sprache);
        if (!sprachdateiVersperrt && !SpracheSpeichern(a)) {
            FehlerVermerken();
            SofortBeenden();
        }

        MeldungstitelSetzen(a);
        if (sprachdateiVersperrt)
            ProgrammdateiVersperrtMelden(a, Sprachdatei,
                                         TextHolen(QStringLiteral("Datenpfad"), QStringLiteral("Programmdatei"),
                                                   QString(), QStringLiteral("sprache")));
        // The splash was made before the language was known.
        FormularUebersetzen(*this);
        Label1.setCaption(TextHolen(QStringLiteral("frmstart"), QStringLiteral("Label1"), QString(),
                                    QStringLiteral("caption")));

        if (!DateiVorhanden(ProgrammPfad, StammdatenBetrieb)) {
            a.MsgBox(TextHolen(QStringLiteral("frmstart"), QStringLiteral("stammdaten"), QString(),
                               QStringLiteral("fehler1"))
                             .arg(StammdatenBetrieb)
                         + WasStattDerDateiLiegt(ProgrammPfad, StammdatenBetrieb) + QStringLiteral("\n\n")
                         + TextHolen(QStringLiteral("frmstart"), QStringLiteral("stammdaten"), QString(),
                                     QStringLiteral("fehler2")),
                     msg::Critical, FehlerTitel);
            FehlerVermerken();
            ProgrammBeenden(a, 0);
        }
        versperrteStellenMelden(a, versperrt);
        // The set and the sample farm are shipped in German. The set takes the names of the program's language at
        // every start (the names a user gave it stay), so that it shows them when opened; the sample farm once, when
        // this start's fill brought it: a sample farm worked in is a farm and keeps its names.
        StammdatensatzGeben(a, DateiImOrdner(ProgrammPfad, StammdatenBetrieb));
        if (beispielNeu && DateiVorhanden(ProgrammPfad, DemoBetrieb)) {
            // The copy of the shipped sample farm carries the findings the build's tests prove of it, through its
            // names too: its first opening checks nothing again.
            const QString beispiel = DateiImOrdner(ProgrammPfad, DemoBetrieb);
            BeispielbetriebBefundeGeben(beispiel, os::joinPath(os::resourceFolder(), DemoBetrieb));
            StammnamenGeben(a, beispiel);
        }
    } catch (const RuntimeError& e) {
        if (os::isAccessError(e.number()))
            zugriffVerweigert(a, e);
        throw;
    }
}

// --- the language choice -----------------------------------------------------------------------------------------

spracheneu::spracheneu(Application& app)
    : Form(app, QStringLiteral("spracheneu"))
    , SSPanel1(this, QStringLiteral("SSPanel1"))
    , lstsprachen(this, QStringLiteral("lstsprachen"))
    , cmdOK(this, QStringLiteral("cmdOK"))
{
    setCaption(QStringLiteral("Sprache auswählen / Select Language"));
    setFixedDialog(true);
    setWidth(4200);
    setHeight(3600);
    SSPanel1.setCaption(QStringLiteral("Sprache / Language"));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    cmdOK.onClick = [this] {
        Sprache = std::int16_t(lstsprachen.listIndex() + 1);
        Unload();
    };
    lstsprachen.onDblClick = [this] { cmdOK.raiseClick(); };
    setLayout(layout::column({
        layout::group(SSPanel1, {layout::item(lstsprachen, 1, 24, 5)}, 1),
        layout::buttons({&cmdOK}),
    }));
}

void spracheneu::onLoad()
{
    FormularZentrieren(*this, QString());
    for (const texts::Language& sprache : texts::kLanguageTable)
        lstsprachen.AddItem(QString::fromUtf8(sprache.ownName));
    lstsprachen.setListIndex(0);
}

void spracheneu::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    lstsprachen.SetFocus();
    app().DoEvents();
}

// --- the entry routine -------------------------------------------------------------------------------------------

void Start(Application& app)
{
    schritt([&] { app.form<frmstart>().Show(); });
    schritt([&] {
        if (frmstart* splash = app.loadedForm<frmstart>())
            splash->Refresh();
    });
    // The main window's load handles its own failures; what it lets through ends the start.
    MDI0& hauptfenster = app.form<MDI0>();
    schritt([&] {
        if (frmstart* splash = app.loadedForm<frmstart>())
            splash->Unload();
    });
    // Pending window events run once the splash has gone: with both windows up, the view's activation of one
    // and the other can chase each other on a desktop without a window manager.
    schritt([&] { app.DoEvents(); });
    schritt([&] { hauptfenster.Show(); });
    // From here on an end the system asks for (the desktop session's, a signal) is the program's own: what the
    // windows hold is saved where it can be and the run is marked as ended, as at the user's end.
    app.desktop().watchSystemEnd([&app](bool fragen) { ProgrammBeenden(app, fragen ? 1 : 2); });
}

} // namespace fq

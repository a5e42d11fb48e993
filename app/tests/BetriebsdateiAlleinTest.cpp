// The farm window's backup, reorganisation and restore put another file in the place of the farm file; its delete
// removes the file; a click on another farm, a new farm, another data folder and the takeover make another farm
// the current one. While other windows read the sample farm, each refuses up front with the message of the main
// window's backup tool and changes nothing; with the farm window alone open each runs. Every end the user asks for
// closes the other windows first, each through its own close (one that refuses stops the end before the backup
// reminder), then reminds, backs up and ends. The program runs in the real Qt view; the windows come from the menu,
// as the user opens them.

#include "app/tests/Kleinbildschirm.h"
#include "cropplan/Anbauplan.h"
#include "farms/Betriebe.h"
#include "farms/Betriebeneu.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"
#include "masterdata/stamm.h"
#include "planning/Saatgutplanung.h"
#include "shell/MDI0.h"
#include "stock/Lagerverwaltung.h"
#include "takeover/UeberFQ.h"
#include "testsupport/Modalansicht.h"

#include <QGuiApplication>
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtDesktop.h"

#include <QScopeGuard>
#include <QSessionManager>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <sys/mount.h>
#include <sys/types.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QString AndereFenster = u"Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind."_s;

class BetriebsdateiAllein : public Kleinbildschirmtest {
protected:
    ~BetriebsdateiAllein() override
    {
        antworter.stop();
        meldungsantworter.stop();
    }

    // From now on whatever comes up is answered: a message box with its default button, the restore's questions
    // with Yes; the backup window with the folder `ziel` and OK, the restore window with the file `sicherung` and
    // OK; the new-farm dialog and the folder dialog are cancelled. Every message box's text goes to `meldungen`,
    // every window's name (a folder dialog's title) to `fenster`.
    void antworten()
    {
        MeldungenBeantworten(
            meldungsantworter, meldungen, [](const QString& text) { return text.contains(u"überschreiben"_s); },
            [this](const QString& text) { return !neinAuf.isEmpty() && text.startsWith(neinAuf); });
        DateidialogeAbbrechen(antworter, fenster);
        QObject::connect(&antworter, &QTimer::timeout, [this] {
            if (auto* n = view.app().loadedForm<Betriebeneu>(); n && n->visible() && !fenster.contains(u"Betriebeneu"_s)) {
                fenster << u"Betriebeneu"_s;
                QTimer::singleShot(0, [this, n] { view.app().input().click(n->cmdAbbrechen); });
            }
            // The OK runs in a call of its own: its message boxes come up while this timer waits for its next turn.
            if (auto* s = view.app().loadedForm<sichern>(); s && s->visible() && !fenster.contains(u"sichern"_s)) {
                fenster << u"sichern"_s;
                view.app().input().editText(s->txtpfad, ziel.path());
                QTimer::singleShot(0, [this, s] { view.app().input().click(s->cmdOK); });
            }
            if (auto* r = view.app().loadedForm<rsichern>(); r && r->visible() && !fenster.contains(u"rsichern"_s)) {
                fenster << u"rsichern"_s;
                view.app().input().editText(r->txtpfad, sicherung);
                QTimer::singleShot(0, [this, r] { view.app().input().click(r->cmdOK); });
            }
        });
        antworter.start();
    }

    void menue(const char* werkzeug)
    {
        view.app().input().clickTool(view.app().form<MDI0>().mnu, QString::fromUtf8(werkzeug));
        warten();
    }

    // Opens the farm window from the menu; `schritte` runs in it as soon as it is up, then it is closed.
    void imBetriebsfenster(const std::function<void(Betriebe&)>& schritte)
    {
        QTimer auf;
        auf.setInterval(5);
        bool gelaufen = false;
        QObject::connect(&auf, &QTimer::timeout, [&] {
            Betriebe* f = view.app().loadedForm<Betriebe>();
            if (!f || !f->visible())
                return;
            auf.stop();
            gelaufen = true;
            schritte(*f);
            view.app().input().click(f->cmdOK);
        });
        auf.start();
        menue("mnueingabebetrieb");
        EXPECT_TRUE(gelaufen) << "the farm window did not come up";
        EXPECT_EQ(view.app().loadedForm<Betriebe>(), nullptr) << "the farm window did not close";
    }

    // What one button of the farm window brought up.
    QStringList druecken(Betriebe& f, CommandButton& knopf)
    {
        meldungen.clear();
        fenster.clear();
        view.app().input().click(knopf);
        warten();
        return meldungen;
    }

    // Every window but the main window and the hidden ones, the one opened last first.
    void andereFensterSchliessen()
    {
        for (;;) {
            Form* letztes = nullptr;
            for (Form* f : view.app().forms())
                if (f != view.app().mainForm()
                    && !QStringList{u"FRMTEXTE"_s, u"FRMAUS9"_s, u"FRMDATEN"_s}.contains(f->name().toUpper()))
                    letztes = f;
            if (!letztes)
                return;
            const QString name = letztes->name();
            ASSERT_TRUE(view.app().input().closeWindow(*letztes)) << name.toStdString();
            warten();
        }
    }

    // Set in a test's own program (`DieserTestAllein`): there the test plays the program's part.
    inline static const QString Kindrolle = u"FQ_ENDE_IM_KIND"_s;
    static bool imKind() { return qEnvironmentVariableIsSet("FQ_ENDE_IM_KIND"); }

    QString farm() const { return os::joinPath(DatenPfad, BetriebDatei); }
    // The success of a backup into `ziel`, which names the file it went to.
    QString gesichert() const
    {
        return u"Der Betrieb Demobetrieb wurde ordnungsgemäß gesichert.\n\nSicherungsdatei: "_s
               + os::joinPath(ziel.path(), BetriebDatei);
    }
    // The street of the owner "Anna Musterfrau" in a farm file.
    static QString strasse(const QString& pfad)
    {
        Database db = Database::open(pfad, OpenOptions{true, true});
        auto rs = db.openRecordset(u"Select Adresse1 from Eigentümer where Name = 'Anna Musterfrau'"_s);
        return rs->IsEOF() ? u"<fehlt>"_s : Trim(CStr(rs->Fields(0).Value()));
    }

    // The owners' window of the sample farm, opened from the menu, the street of "Anna Musterfrau" changed to
    // "Neue Gasse 5" and the row not left; not `gueltig`: with "Name" emptied as well, the focus still in it.
    struct Eigentuemerzeile {
        Form* fenster = nullptr;
        TextBox* name = nullptr;
        TextBox* strasse = nullptr;
    };
    void eigentuemerAendern(bool gueltig, Eigentuemerzeile& z)
    {
        menue("mnueingabestammdaten");
        z.fenster = view.app().findForm(u"frmEigentuemer"_s);
        ASSERT_NE(z.fenster, nullptr);
        auto* liste = dynamic_cast<Grid*>(z.fenster->control(u"grdEigentuemer"_s));
        z.name = dynamic_cast<TextBox*>(z.fenster->control(u"txtName"_s));
        z.strasse = dynamic_cast<TextBox*>(z.fenster->control(u"txtStraße"_s));
        ASSERT_TRUE(liste && z.name && z.strasse);
        int zeile = -1;
        for (int i = 0; i < liste->rowCount(); ++i)
            if (liste->cellText(i, 2) == u"Anna Musterfrau"_s)
                zeile = i;
        ASSERT_GE(zeile, 0);
        ASSERT_TRUE(view.app().input().chooseGridCell(*liste, zeile, 2));
        ASSERT_TRUE(view.app().input().moveFocus(*z.strasse));
        view.app().input().editText(*z.strasse, u"Neue Gasse 5"_s);
        if (!gueltig) {
            ASSERT_TRUE(view.app().input().moveFocus(*z.name));
            view.app().input().editText(*z.name, QString());
        }
        warten();
        ASSERT_EQ(strasse(farm()), u"Lindenweg 2"_s);
    }
    // The owners' window's refusal of a row without a name.
    inline static const QString Namenspruefung = u"Der Name darf nicht leer sein und nicht mit einer Zahl beginnen!\n\n"
                                                 u"Bitte geben Sie einen gültigen Namen ein."_s;
    QString telefon(const QString& pfad) const
    {
        Database db = Database::open(pfad, OpenOptions{true, true});
        auto rs = db.openRecordset(u"Select Telefon from Allgemein"_s);
        return Trim(CStr(rs->Fields(0).Value()));
    }

    QTimer antworter;            // answers the backup and the restore window
    QTimer meldungsantworter;    // answers the message boxes
    QStringList meldungen;
    QString neinAuf;             // a message box beginning so is answered with No
    QStringList fenster;
    QTemporaryDir ziel;       // where the backup goes
    QTemporaryDir ablage;     // where an earlier backup lies
    QString sicherung;        // that backup
};

TEST_F(BetriebsdateiAllein, BackupReorganisationAndRestoreRefuseBesideOtherWindowsAndRunWithoutThem)
{
    ASSERT_TRUE(starten());
    ASSERT_EQ(BetriebDatei, u"Demobetrieb.0801"_s);
    ASSERT_TRUE(ziel.isValid() && ablage.isValid());
    // An earlier backup of the farm, with another telephone number than the farm has now.
    sicherung = os::joinPath(ablage.path(), BetriebDatei);
    ASSERT_TRUE(QFile::copy(farm(), sicherung));
    {
        auto rs = Database::open(sicherung).openRecordset(u"Select * from Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Telefon"_s).setValue(Variant(u"0664 1234567"_s));
        rs->Update();
    }
    const QString sic = os::joinPath(DatenPfad, u"DATEN.SIC"_s);
    antworten();

    menue("mnueingabemassnahmenbearbeiten");
    menue("mnueingabeduengerplanungbearbeiten");
    ASSERT_NE(view.app().findForm(u"Maßnahmen"_s), nullptr);
    ASSERT_NE(view.app().findForm(u"Duengerplanung"_s), nullptr);
    const QByteArray vorher = os::readWholeFile(farm());
    imBetriebsfenster([&](Betriebe& f) {
        struct Fall {
            const char* name;
            CommandButton& knopf;
        };
        for (const Fall& fall : {Fall{"Sichern", f.cmdsichern}, Fall{"Reorganisieren", f.cmdreorganisieren},
                                 Fall{"Rücksichern", f.cmdruecksichern}, Fall{"Betrieb Löschen", f.cmdbetriebloeschen},
                                 Fall{"Neuer Betrieb", f.cmdbetriebneu}, Fall{"Datenpfad", f.cmddatenpfad}}) {
            SCOPED_TRACE(fall.name);
            const QStringList dateien = QDir(DatenPfad).entryList(QDir::Files);
            EXPECT_EQ(druecken(f, fall.knopf), QStringList{AndereFenster});
            EXPECT_EQ(fenster, QStringList()) << "no backup, restore, new-farm or folder window";
            EXPECT_EQ(QDir(DatenPfad).entryList(QDir::Files), dateien) << "no farm made";
            EXPECT_EQ(lineOf(u"FQ.DAT"_s), u"Demobetrieb.0801"_s);
            EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList());
            EXPECT_FALSE(QFileInfo::exists(sic)) << "nothing compacted";
            EXPECT_EQ(os::readWholeFile(farm()), vorher) << "the farm file is as it was";
        }
    });
    EXPECT_NE(view.app().findForm(u"Maßnahmen"_s), nullptr) << "the other windows stay open";

    for (const char* name : {"Maßnahmen", "Duengerplanung"})
        EXPECT_TRUE(view.app().input().closeWindow(*view.app().findForm(QString::fromUtf8(name)))) << name;
    warten();
    imBetriebsfenster([&](Betriebe& f) {
        EXPECT_EQ(druecken(f, f.cmdsichern),
                  (QStringList{u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s, gesichert()}));
        EXPECT_EQ(fenster, QStringList{u"sichern"_s});
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{u"Demobetrieb.0801"_s});

        EXPECT_EQ(druecken(f, f.cmdreorganisieren),
                  QStringList{u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s});

        EXPECT_EQ(druecken(f, f.cmdruecksichern),
                  (QStringList{u"Wollen Sie den Betrieb 'Demobetrieb' mit der Datensicherung überschreiben?"_s,
                               u"Sind Sie wirklich absolut sicher, dass Sie den Betrieb 'Demobetrieb' mit der "
                               u"Datensicherung überschreiben wollen?"_s,
                               u"Der Betrieb 'Demobetrieb' wurde ordnungsgemäß wiederhergestellt.\n\nDie Betriebsdatei "_s
                                   + farm() + u" wurde aus der Sicherungsdatei "_s + sicherung
                                   + u" wiederhergestellt."_s}));
        EXPECT_EQ(fenster, QStringList{u"rsichern"_s});
        EXPECT_EQ(f.feld(u"Telefon"_s).text(), u"0664 1234567"_s) << "the farm window shows the restored farm";
    });
    EXPECT_EQ(telefon(farm()), u"0664 1234567"_s);
}

// The backup the end's reminder starts ("Ja"), with the data folder remembered as the backup folder: the window
// names the refusal as soon as it is up, not only at its OK; cancelled, the program stays with the farm window. Then
// a backup into a folder of a long path: while its success is shown, the status line shows the line with the path
// shortened in the middle (the beginning and the farm's file name kept) and the whole line as its tool tip, and the
// success names the file. Pictures of both go to build/screenshots.
TEST_F(BetriebsdateiAllein, TheBackupNamesARefusedFolderAtOnceAndWhereItWent)
{
    ASSERT_TRUE(starten());
    {
        auto rs = Database::open(farm()).openRecordset(u"Select * from System"_s);
        rs->Edit();
        rs->Fields(u"Sicherungpfad"_s).setValue(Variant(DatenPfad));
        rs->Update();
    }
    BetriebsEinstellungen.KontrolleSicherung = 30;
    BetriebsEinstellungen.SicherungsDatum = u"00000000"_s;
    const QString frage = u"ACHTUNG: Dieser Betrieb wurde noch nie gesichert.\n\nSoll die Datensicherung jetzt "
                          u"gestartet werden?"_s;
    const QString datenordner = u"Sie können nicht Ihren Datenordner auch als Sicherungsordner verwenden."_s;
    QString lang = ziel.path();
    // Far wider than the status line, within what the farm remembers of a backup folder (255 characters).
    for (int i = 1; i <= 4; ++i)
        lang += u"/Sicherungen des Betriebes, Ordner %1"_s.arg(i);
    ASSERT_LE(lang.size(), 255);
    ASSERT_TRUE(QDir().mkpath(lang));
    // What is seen while a box is up: whether the backup window stood behind it, and its status line.
    bool sichernSichtbar = false;
    GezeigteBeschriftung status;
    MeldungenBeantworten(
        meldungsantworter, meldungen, [&](const QString& text) { return text == frage; }, {},
        [&](const QString& text) {
            sichern* s = view.app().loadedForm<sichern>();
            if (text == datenordner) {
                sichernSichtbar = s && s->visible();
                BildschirmAufnehmen(u"sichern-vom-ende-verweigert"_s);
            } else if (text.startsWith(u"Der Betrieb Demobetrieb wurde"_s) && s) {
                status = BeschriftungImFenster(view, s->panstatus);
                BildschirmAufnehmen(u"sichern-statuszeile-lang"_s);
            }
        });
    // The backup window, once it is the window in front (no box over it): cancelled after the refusal it showed at
    // once, otherwise sent to the long path.
    QObject::connect(&antworter, &QTimer::timeout, [&] {
        sichern* s = view.app().loadedForm<sichern>();
        const QWindow* vorne = QGuiApplication::modalWindow();
        if (!s || !s->visible() || fenster.contains(u"sichern"_s) || !vorne || vorne->title() != s->caption())
            return;
        fenster << u"sichern"_s;
        if (meldungen.contains(datenordner)) {
            QTimer::singleShot(0, [this, s] { view.app().input().click(s->cmdAbbrechen); });
        } else {
            view.app().input().editText(s->txtpfad, lang);
            QTimer::singleShot(0, [this, s] { view.app().input().click(s->cmdOK); });
        }
    });
    antworter.setInterval(5);
    antworter.start();

    menue("mnueingabeende");
    EXPECT_EQ(meldungen, (QStringList{frage, datenordner})) << "the refusal at once, and nothing after the cancel";
    EXPECT_TRUE(sichernSichtbar) << "the refusal came over the backup window";
    EXPECT_EQ(fenster, QStringList{u"sichern"_s});
    ASSERT_NE(view.app().loadedForm<Betriebe>(), nullptr) << "the program stays with the farm window";
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);

    meldungen.clear();
    fenster.clear();
    Betriebe& f = *view.app().loadedForm<Betriebe>();
    view.app().input().click(f.cmdsichern);
    warten();
    const QString ganz = u" Kopieren: "_s + farm() + u" -> "_s + os::joinPath(lang, BetriebDatei);
    EXPECT_EQ(meldungen.value(1), u"Der Betrieb Demobetrieb wurde ordnungsgemäß gesichert.\n\nSicherungsdatei: "_s
                                      + os::joinPath(lang, BetriebDatei));
    EXPECT_EQ(status.tipp, ganz);
    EXPECT_TRUE(status.text.startsWith(u" Kopieren: "_s + farm().left(10))) << status.text.toStdString();
    EXPECT_TRUE(status.text.endsWith(u"/Demobetrieb.0801"_s)) << status.text.toStdString();
    EXPECT_TRUE(status.text.contains(QChar(0x2026))) << status.text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(os::joinPath(lang, BetriebDatei)));
    meldungsantworter.stop();
    antworter.stop();
    view.app().input().click(f.cmdOK);
    warten();
}

// A window with unsaved changes: its close asks whether to save them, and the default answer is the user's choice
// (Cancel keeps the window open).
class Ungespeichert : public Form {
public:
    explicit Ungespeichert(Application& app) : Form(app, u"Ungespeichert"_s) {}
    void onQueryUnload(bool& cancel, UnloadMode) override
    {
        if (app().MsgBox(u"Änderungen speichern?"_s, msg::YesNoCancel + (bleibt ? msg::DefaultButton3 : 0))
            == msg::Cancel)
            cancel = true;
    }
    bool bleibt = true;
};

TEST_F(BetriebsdateiAllein, TheEndClosesTheOtherWindowsBeforeTheBackupAndAWindowThatRefusesStopsIt)
{
    ASSERT_TRUE(starten());
    ASSERT_TRUE(ziel.isValid());
    BetriebsEinstellungen.KontrolleSicherung = 30;
    BetriebsEinstellungen.SicherungsDatum = u"00000000"_s;
    const QString frage = u"ACHTUNG: Dieser Betrieb wurde noch nie gesichert.\n\nSoll die Datensicherung jetzt gestartet werden?"_s;
    antworten();
    menue("mnueingabemassnahmenbearbeiten");
    menue("mnueingabeduengerplanungbearbeiten");
    view.app().form<Ungespeichert>().Show();
    warten();

    meldungen.clear();
    menue("mnueingabeende");
    EXPECT_EQ(meldungen, QStringList{u"Änderungen speichern?"_s}) << "no reminder";
    EXPECT_NE(view.app().loadedForm<Ungespeichert>(), nullptr) << "the window kept open";
    EXPECT_NE(view.app().findForm(u"Maßnahmen"_s), nullptr) << "the end stopped at the window that refused";
    EXPECT_EQ(fenster, QStringList()) << "no backup";
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);

    view.app().loadedForm<Ungespeichert>()->bleibt = false;
    meldungen.clear();
    EXPECT_THROW(menue("mnueingabeende"), ProgrammBeendet);
    EXPECT_EQ(meldungen, (QStringList{u"Änderungen speichern?"_s, frage,
                                      u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s,
                                      gesichert()}));
    EXPECT_EQ(fenster, QStringList{u"sichern"_s});
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{u"Demobetrieb.0801"_s});
    for (const char* name : {"Maßnahmen", "Duengerplanung", "Ungespeichert"})
        EXPECT_EQ(view.app().findForm(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"0"_s);
}

// How the user ends the program: Eingabe › Ende with no backup reminder due, with the reminder answered "Nein" or
// "Ja", or the main window's own close (the view's title-bar close reaches the model as this close).
enum class Ende { OhneErinnerung, Nein, Ja, Hauptfenster };
struct Endefall {
    const char* name;
    Ende ende;
    bool gueltig;   // the typed row passes the owners' window's row check
};

void PrintTo(const Endefall& fall, std::ostream* os) { *os << fall.name; }

class EndeMitEigentuemer : public BetriebsdateiAllein, public ::testing::WithParamInterface<Endefall> {
protected:
    // Ends the program as the case says; false when it kept running.
    bool beenden()
    {
        meldungen.clear();
        fenster.clear();
        try {
            if (GetParam().ende == Ende::Hauptfenster)
                view.app().input().closeWindow(*view.app().mainForm());
            else
                menue("mnueingabeende");
        } catch (const ProgrammBeendet&) {
            return true;
        }
        warten();
        return false;
    }
    // What the end showed before it ended: the reminder and, after "Ja", the backup's messages.
    QStringList erinnerung() const
    {
        const QString frage = u"ACHTUNG: Dieser Betrieb wurde noch nie gesichert.\n\nSoll die Datensicherung jetzt "
                              u"gestartet werden?"_s;
        switch (GetParam().ende) {
        case Ende::Nein:
            return {frage};
        case Ende::Ja:
            return {frage, u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s, gesichert()};
        default:
            return {};
        }
    }
};

// The owners' window of the sample farm, the street of "Anna Musterfrau" changed and the row not left (with "Name"
// emptied as well, the focus still in it). A valid row is saved as the window's own close saves it, and the
// program ends; one whose row check fails refuses as that close does: its message, the window with both typed
// values, the program running, the farm file byte for byte, no reminder and no backup. With the name typed again
// the next end saves the row and ends.
TEST_P(EndeMitEigentuemer, EveryEndClosesTheOwnersWindowThroughItsOwnClose)
{
    const Endefall& fall = GetParam();
    ASSERT_TRUE(starten());
    ASSERT_TRUE(ziel.isValid());
    const bool erinnert = fall.ende == Ende::Nein || fall.ende == Ende::Ja;
    BetriebsEinstellungen.KontrolleSicherung = erinnert ? 30 : 0;
    BetriebsEinstellungen.SicherungsDatum = u"00000000"_s;
    if (fall.ende == Ende::Nein)
        neinAuf = u"ACHTUNG"_s;
    antworten();

    Eigentuemerzeile z;
    ASSERT_NO_FATAL_FAILURE(eigentuemerAendern(fall.gueltig, z));
    Form* f = z.fenster;
    TextBox* txtName = z.name;
    TextBox* txtStrasse = z.strasse;
    const QByteArray vorher = os::readWholeFile(farm());

    if (!fall.gueltig) {
        EXPECT_FALSE(beenden());
        EXPECT_EQ(meldungen, QStringList{Namenspruefung});
        ASSERT_EQ(view.app().findForm(u"frmEigentuemer"_s), f) << "the window stays";
        EXPECT_NE(view.app().loadedForm<stamm>(), nullptr) << "and its hub";
        EXPECT_NE(view.app().mainForm(), nullptr) << "the program runs";
        EXPECT_EQ(txtStrasse->text(), u"Neue Gasse 5"_s);
        EXPECT_EQ(txtName->text(), QString());
        EXPECT_EQ(os::readWholeFile(farm()), vorher) << "the farm file is as it was";
        EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);
        EXPECT_EQ(fenster, QStringList()) << "no backup";
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList());

        view.app().input().editText(*txtName, u"Anna Musterfrau"_s);
        warten();
    }
    EXPECT_TRUE(beenden());
    EXPECT_EQ(meldungen, erinnerung());
    EXPECT_EQ(strasse(farm()), u"Neue Gasse 5"_s) << "the row is saved";
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"0"_s);
    if (fall.ende == Ende::Ja)
        EXPECT_EQ(strasse(os::joinPath(ziel.path(), BetriebDatei)), u"Neue Gasse 5"_s) << "the backup holds it";
    else
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Enden, EndeMitEigentuemer,
    ::testing::Values(Endefall{"EndeGueltig", Ende::OhneErinnerung, true},
                      Endefall{"EndeZeilenpruefungScheitert", Ende::OhneErinnerung, false},
                      Endefall{"NeinGueltig", Ende::Nein, true},
                      Endefall{"NeinZeilenpruefungScheitert", Ende::Nein, false},
                      Endefall{"JaGueltig", Ende::Ja, true},
                      Endefall{"JaZeilenpruefungScheitert", Ende::Ja, false},
                      Endefall{"HauptfensterGueltig", Ende::Hauptfenster, true},
                      Endefall{"HauptfensterZeilenpruefungScheitert", Ende::Hauptfenster, false}),
    [](const ::testing::TestParamInfo<Endefall>& info) { return std::string(info.param.name); });

// The sample farm and a second farm, its copy under another name: a window opened on the sample farm keeps its
// rows and writes them at its next save into whatever farm is current then. A click on the second farm in the farm
// window is refused while any such window is open: the list shows the sample farm again, neither file changes, and
// the title and "FQ.DAT" still name the sample farm. With the farm window alone the click switches.
TEST_F(BetriebsdateiAllein, AnotherFarmIsChosenOnlyWithNoOtherWindowOpen)
{
    ASSERT_TRUE(starten());
    ASSERT_EQ(BetriebDatei, u"Demobetrieb.0801"_s);
    const QString a = farm();
    const QString b = os::joinPath(DatenPfad, u"Zweithof.0801"_s);
    ASSERT_TRUE(QFile::copy(a, b));
    {
        auto rs = Database::open(b).openRecordset(u"Select * from Allgemein"_s);
        rs->Edit();
        rs->Fields(u"Betriebname"_s).setValue(Variant(u"Zweithof"_s));
        rs->Update();
    }
    antworten();
    MDI0& haupt = view.app().form<MDI0>();
    const auto offen = [this](const char* name) { return view.app().findForm(QString::fromUtf8(name)) != nullptr; };

    struct Fall {
        const char* name;
        std::function<void()> oeffnen;
        const char* fenster;   // the window the write would come from
    };
    const Fall faelle[] = {
        {"seed plan editor",
         [&] {
             menue("symeingabesaatplanungbearbeiten");
             auto* liste = view.app().loadedForm<Saatgutplanung>();
             ASSERT_NE(liste, nullptr);
             liste->cbojahr.setText(u"2026"_s);
             ASSERT_GE(liste->grddpl.rowCount(), 1);
             view.run([&] { liste->cmdEditieren.onClick(); });
             warten();
         },
         "SaatgutPlanungDetails"},
        {"cropping plan with its row dialog",
         [&] {
             menue("mnueingabeanbauplanbearbeiten");
             auto* liste = view.app().loadedForm<Anbauplan>();
             ASSERT_NE(liste, nullptr);
             view.app().input().click(liste->cmdEdit);
             warten();
         },
         "AnbauplanDetails"},
        {"fertiliser master data",
         [&] {
             menue("mnueingabestammdaten");
             auto* hub = view.app().loadedForm<stamm>();
             ASSERT_NE(hub, nullptr);
             view.run([&] { view.app().input().chooseNode(hub->tvStammdaten, u"Dünger"_s); });
             warten();
         },
         "frmdünger"},
        {"stock booking editor",
         [&] {
             menue("mnueingabelagerbuchungbearbeiten");
             auto* liste = view.app().loadedForm<Lagerverwaltung>();
             ASSERT_NE(liste, nullptr);
             view.app().input().click(liste->cmdEdit);
             warten();
         },
         "LagerverwaltungDetails"},
        {"price correction", [&] { menue("Menü_System_Preis- und Kostenkorrektur"); }, "Korrektur"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.oeffnen();
        ASSERT_TRUE(offen(fall.fenster)) << fall.fenster << " did not open";
        imBetriebsfenster([&](Betriebe& f) {
            int zweithof = -1;
            for (int i = 0; i < f.lstbetriebe.listCount(); ++i)
                if (f.lstbetriebe.list(i) == u"Zweithof"_s)
                    zweithof = i;
            ASSERT_GE(zweithof, 0);
            const QByteArray vorherA = os::readWholeFile(a);
            const QByteArray vorherB = os::readWholeFile(b);
            meldungen.clear();
            view.app().input().chooseListEntry(f.lstbetriebe, zweithof);
            warten();
            EXPECT_EQ(meldungen, QStringList{AndereFenster});
            ASSERT_GE(f.lstbetriebe.listIndex(), 0);
            EXPECT_EQ(f.lstbetriebe.list(f.lstbetriebe.listIndex()), u"Demobetrieb"_s) << "the open farm selected again";
            EXPECT_TRUE(f.lstbetriebe.enabled());
            EXPECT_EQ(os::readWholeFile(a), vorherA);
            EXPECT_EQ(os::readWholeFile(b), vorherB);
        });
        EXPECT_EQ(BetriebDatei, u"Demobetrieb.0801"_s);
        EXPECT_TRUE(haupt.caption().endsWith(u", Betrieb: Demobetrieb"_s)) << haupt.caption().toStdString();
        EXPECT_EQ(lineOf(u"FQ.DAT"_s), u"Demobetrieb.0801"_s);
        EXPECT_TRUE(offen(fall.fenster)) << "the window stays open";
        andereFensterSchliessen();
    }

    imBetriebsfenster([&](Betriebe& f) {
        meldungen.clear();
        for (int i = 0; i < f.lstbetriebe.listCount(); ++i)
            if (f.lstbetriebe.list(i) == u"Zweithof"_s)
                view.app().input().chooseListEntry(f.lstbetriebe, i);
        warten();
        EXPECT_EQ(meldungen, QStringList());
        EXPECT_EQ(f.txtbetriebname.text(), u"Zweithof"_s);
    });
    EXPECT_EQ(BetriebDatei, u"Zweithof.0801"_s);
    EXPECT_TRUE(haupt.caption().endsWith(u", Betrieb: Zweithof"_s)) << haupt.caption().toStdString();
    EXPECT_EQ(lineOf(u"FQ.DAT"_s), u"Zweithof.0801"_s);
}

// The takeover ends by making the last farm it took over the current one: beside another window it refuses before
// it looks at the old folder, and the program goes on with the sample farm.
TEST_F(BetriebsdateiAllein, TheTakeoverRefusesBesideAnotherWindow)
{
    ASSERT_TRUE(starten());
    QTemporaryDir alt;
    ASSERT_TRUE(alt.isValid());
    antworten();
    menue("mnueingabemassnahmenbearbeiten");
    menue("Menü_System_Datenübernahme_Velmo-Flurantis");
    auto* uebernahme = view.app().loadedForm<UeberFQ>();
    ASSERT_NE(uebernahme, nullptr);
    view.app().input().editText(uebernahme->txtpfad, alt.path());
    const QStringList dateien = QDir(DatenPfad).entryList(QDir::Files);
    meldungen.clear();
    view.app().input().click(uebernahme->cmdOK);
    warten();
    EXPECT_EQ(meldungen, QStringList{AndereFenster});
    EXPECT_EQ(QDir(DatenPfad).entryList(QDir::Files), dateien);
    EXPECT_EQ(BetriebDatei, u"Demobetrieb.0801"_s);
    EXPECT_EQ(lineOf(u"FQ.DAT"_s), u"Demobetrieb.0801"_s);
    EXPECT_TRUE(uebernahme->cmdOK.enabled()) << "the run did not begin";
}

// An end asked for again while the owners' window shows its refusal of a row without a name (the first end from
// the menu or the main window's close; the second the desktop asking the main window to close, or a timer's
// Eingabe › Ende) stops at that window, whose close is still under way: no second box, the program standing with
// the window and its typed values, the farm file as it was. Each end runs in a program of its own, which must
// have ended within its limit: an end that went round for ever fails the test instead of hanging it.
TEST_F(BetriebsdateiAllein, AnEndAskedAgainWhileAWindowRefusesStopsThere)
{
    if (!imKind()) {
        const std::unique_ptr<QProcess> kind = DieserTestAllein({{Kindrolle, u"1"_s}});
        kind->setProcessChannelMode(QProcess::MergedChannels);
        kind->start();
        const bool beendet = kind->waitForFinished(60000);
        if (!beendet)
            kind->kill();
        kind->waitForFinished();
        const QString ausgabe = QString::fromLocal8Bit(kind->readAll());
        ASSERT_TRUE(beendet) << "the ends went on for a minute\n" << ausgabe.toStdString();
        EXPECT_EQ(kind->exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
        EXPECT_EQ(kind->exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(u"[  PASSED  ] 1 test"_s)) << ausgabe.toStdString();
        return;
    }
    ASSERT_TRUE(starten());
    BetriebsEinstellungen.KontrolleSicherung = 0;
    Eigentuemerzeile z;
    ASSERT_NO_FATAL_FAILURE(eigentuemerAendern(false, z));
    const QByteArray vorher = os::readWholeFile(farm());
    enum class Ende { Menue, Hauptfenster };
    for (Ende erstes : {Ende::Menue, Ende::Hauptfenster}) {
        for (Ende zweites : {Ende::Hauptfenster, Ende::Menue}) {
            SCOPED_TRACE(int(erstes) * 10 + int(zweites));
            // The refusal's box: inside it the second end, then the box is answered.
            QStringList boxen;
            bool zweitesGelaufen = false;
            QTimer imKasten;
            MeldungenBeantworten(imKasten, boxen, {}, {}, [&](const QString&) {
                if (zweitesGelaufen)
                    return;
                zweitesGelaufen = true;
                if (zweites == Ende::Hauptfenster)
                    view.mainWindow().close();
                else
                    menue("mnueingabeende");
            });
            try {
                if (erstes == Ende::Hauptfenster)
                    view.mainWindow().close();
                else
                    menue("mnueingabeende");
            } catch (const ProgrammBeendet&) {
                ADD_FAILURE() << "the program ended";
            }
            warten();
            imKasten.stop();
            EXPECT_TRUE(zweitesGelaufen);
            EXPECT_EQ(boxen, QStringList{Namenspruefung}) << "the second end asked nothing";
            EXPECT_EQ(view.app().findForm(u"frmEigentuemer"_s), z.fenster) << "the window stays";
            EXPECT_NE(view.app().mainForm(), nullptr);
            EXPECT_TRUE(view.mainWindow().isVisible()) << "the main window stays";
            EXPECT_EQ(z.strasse->text(), u"Neue Gasse 5"_s);
            EXPECT_EQ(z.name->text(), QString());
            EXPECT_EQ(os::readWholeFile(farm()), vorher);
            EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);
        }
    }
    // The row may go with the program's own teardown.
    view.app().input().editText(*z.name, u"Anna Musterfrau"_s);
    warten();
}

// The end's save of a valid row fails where the data folder has become read-only since the window opened: the
// window says so with its own words and what is true of the folder, not the menu's catch-all, and keeps the
// program running with its values. (A read-only mount of its own over the folder; the files the program holds
// open stay writable, the journal cannot be made.)
TEST_F(BetriebsdateiAllein, TheEndsFailedSaveSaysTheWindowsOwnMessageAndTheFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a read-only mount over the data folder needs root";
    QTemporaryDir ordner;
    ASSERT_TRUE(starten());
    BetriebsEinstellungen.KontrolleSicherung = 0;
    ASSERT_TRUE(QFile::copy(farm(), ordner.filePath(BetriebDatei)));
    DatenPfad = ordner.path();
    antworten();
    Eigentuemerzeile z;
    ASSERT_NO_FATAL_FAILURE(eigentuemerAendern(true, z));
    const QByteArray pfad = QFile::encodeName(ordner.path());
    if (::mount(pfad.constData(), pfad.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no mount here: " << std::strerror(errno);
    const auto loesen = qScopeGuard([&] { ::umount2(pfad.constData(), MNT_DETACH); });
    ASSERT_EQ(::mount(nullptr, pfad.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
    meldungen.clear();
    menue("mnueingabeende");
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(u"Der Grundstückseigentümer kann nicht gespeichert werden.\n"_s))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].endsWith(u"\n\nDer Ordner "_s + ordner.path() + u" ist ein schreibgeschützter Ordner."_s))
        << meldungen[0].toStdString();
    EXPECT_EQ(view.app().findForm(u"frmEigentuemer"_s), z.fenster) << "the window stays";
    EXPECT_EQ(z.strasse->text(), u"Neue Gasse 5"_s);
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);
    // Writable again, the window's close saves the row, before its folder goes.
    ::umount2(pfad.constData(), MNT_DETACH);
    EXPECT_TRUE(view.app().input().closeWindow(*z.fenster));
    EXPECT_EQ(strasse(ordner.filePath(BetriebDatei)), u"Neue Gasse 5"_s);
}

// A session's end that lets the program ask is the main window's close: a window that refuses keeps the program
// running, with its message, and cancels the logout; once the row passes, the next logout saves it and ends.
TEST_F(BetriebsdateiAllein, ALogoutThatMayAskIsCancelledByAWindowThatRefuses)
{
    ASSERT_TRUE(starten());
    BetriebsEinstellungen.KontrolleSicherung = 0;
    antworten();
    Eigentuemerzeile z;
    ASSERT_NO_FATAL_FAILURE(eigentuemerAendern(false, z));
    const QByteArray vorher = os::readWholeFile(farm());
    auto& desktop = dynamic_cast<QtDesktop&>(view.app().desktop());
    int abgesagt = 0;
    meldungen.clear();
    desktop.sessionEnds(true, [&] { ++abgesagt; });
    EXPECT_EQ(abgesagt, 1);
    EXPECT_EQ(meldungen, QStringList{Namenspruefung});
    EXPECT_EQ(view.app().findForm(u"frmEigentuemer"_s), z.fenster);
    EXPECT_EQ(z.strasse->text(), u"Neue Gasse 5"_s);
    EXPECT_EQ(os::readWholeFile(farm()), vorher);
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);

    view.app().input().editText(*z.name, u"Anna Musterfrau"_s);
    warten();
    meldungen.clear();
    EXPECT_THROW(desktop.sessionEnds(true, [&] { ++abgesagt; }), ProgrammBeendet);
    EXPECT_EQ(abgesagt, 1);
    EXPECT_EQ(meldungen, QStringList());
    EXPECT_EQ(strasse(farm()), u"Neue Gasse 5"_s);
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"0"_s);
}

// The ends the system asks for without letting anybody be asked: SIGTERM, SIGHUP and SIGINT to the process, and a
// logout whose session lets the program put no question (Qt's commit-data request).
struct Systemendefall {
    const char* name;
    int signal;      // 0: the session's end
    bool gueltig;    // the typed row passes the owners' window's row check
};

void PrintTo(const Systemendefall& fall, std::ostream* os) { *os << fall.name; }

class Systemende : public BetriebsdateiAllein, public ::testing::WithParamInterface<Systemendefall> {};

// The program started as a user starts it, in a process of its own, the owners' window with a changed row not
// left. The system's end saves a row that passes its checks, leaves one that does not unsaved with the farm file
// as it was, shows no box, marks the run as ended and ends the process through the program's own end, with exit
// status 0: the signal does not kill it.
TEST_P(Systemende, KeepsWhatWasTypedWhereItCanAndEndsInOrder)
{
    const Systemendefall& fall = GetParam();
    const QString bereit = u"SYSTEMENDE-BEREIT\t"_s;
    if (imKind()) {
        // As the program's main() ends the process.
        Dienste().prozessBeenden = [] { std::exit(0); };
        ASSERT_TRUE(starten());
        BetriebsEinstellungen.KontrolleSicherung = 30;
        BetriebsEinstellungen.SicherungsDatum = u"00000000"_s;
        Eigentuemerzeile z;
        ASSERT_NO_FATAL_FAILURE(eigentuemerAendern(fall.gueltig, z));
        // A box would wait for ever: none may come, and the limit below fails the test if one does.
        std::cout << (bereit + QStringList{ProgrammPfad, folders.dataDir(), folders.configDir(), farm()}.join(u'\t'))
                         .toStdString()
                  << std::endl;
        if (fall.signal == 0)
            QTimer::singleShot(0, [] {
                auto* sitzung = qGuiApp->findChild<QSessionManager*>();
                ASSERT_NE(sitzung, nullptr);
                emit qGuiApp->commitDataRequest(*sitzung);
            });
        EXPECT_FALSE(QTest::qWaitFor([] { return false; }, 60000));
        FAIL() << "the program did not end";
    }

    const Kindlauf kind({{Kindrolle, u"1"_s}}, bereit);
    const QStringList& ordner = kind.ordner();
    ASSERT_EQ(ordner.size(), 4) << kind.ausgabe();
    const QString betrieb = ordner[3];
    const QByteArray vorher = os::readWholeFile(betrieb);
    if (fall.signal != 0)
        ASSERT_TRUE(kind.signalSenden(fall.signal));
    GeordnetesEndeErwarten(kind.prozess(), kind.gelesen(), ordner[0]);
    if (fall.gueltig)
        EXPECT_EQ(strasse(betrieb), u"Neue Gasse 5"_s) << "the row is saved";
    else
        EXPECT_EQ(os::readWholeFile(betrieb), vorher) << "the farm file is as it was";
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(betrieb))) << "nothing half written";
}

INSTANTIATE_TEST_SUITE_P(
    Enden, Systemende,
    ::testing::Values(Systemendefall{"SigtermGueltig", SIGTERM, true}, Systemendefall{"SigtermUngueltig", SIGTERM, false},
                      Systemendefall{"SighupGueltig", SIGHUP, true}, Systemendefall{"SighupUngueltig", SIGHUP, false},
                      Systemendefall{"SigintGueltig", SIGINT, true}, Systemendefall{"SigintUngueltig", SIGINT, false},
                      Systemendefall{"AbmeldungGueltig", 0, true}, Systemendefall{"AbmeldungUngueltig", 0, false}),
    [](const ::testing::TestParamInfo<Systemendefall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fq::test

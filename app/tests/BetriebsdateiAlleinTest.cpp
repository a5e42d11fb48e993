// The farm window's backup, reorganisation and restore put another file in the place of the farm file; its delete
// removes the file. While the measures window and a planning window read the sample farm, each refuses up front
// with the message of the main window's backup tool and replaces nothing; with the farm window alone open each
// runs. The end's backup reminder, answered with Yes, closes the other windows first (one that refuses stops the
// end), then backs up and ends. The program runs in the real Qt view; the farm window comes from the menu, as the
// user opens it.

#include "app/tests/Kleinbildschirm.h"
#include "farms/Betriebe.h"
#include "farms/rsichern.h"
#include "farms/sichern.h"
#include "shell/MDI0.h"
#include "testsupport/Modalansicht.h"

#include <QTimer>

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
    // OK. Every message box's text goes to `meldungen`, every window's name to `fenster`.
    void antworten()
    {
        MeldungenBeantworten(meldungsantworter, meldungen,
                             [](const QString& text) { return text.contains(u"überschreiben"_s); });
        antworter.setInterval(5);
        QObject::connect(&antworter, &QTimer::timeout, [this] {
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

    QString farm() const { return os::joinPath(DatenPfad, BetriebDatei); }
    QString telefon(const QString& pfad) const
    {
        Database db = Database::open(pfad, OpenOptions{true, true});
        auto rs = db.openRecordset(u"Select Telefon from Allgemein"_s);
        return Trim(CStr(rs->Fields(0).Value()));
    }

    QTimer antworter;            // answers the backup and the restore window
    QTimer meldungsantworter;    // answers the message boxes
    QStringList meldungen;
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
                                 Fall{"Rücksichern", f.cmdruecksichern}, Fall{"Betrieb Löschen", f.cmdbetriebloeschen}}) {
            SCOPED_TRACE(fall.name);
            EXPECT_EQ(druecken(f, fall.knopf), QStringList{AndereFenster});
            EXPECT_EQ(fenster, QStringList()) << "no backup or restore window";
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
                  (QStringList{u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s,
                               u"Der Betrieb Demobetrieb wurde ordnungsgemäß gesichert."_s}));
        EXPECT_EQ(fenster, QStringList{u"sichern"_s});
        EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{u"Demobetrieb.0801"_s});

        EXPECT_EQ(druecken(f, f.cmdreorganisieren),
                  QStringList{u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s});

        EXPECT_EQ(druecken(f, f.cmdruecksichern),
                  (QStringList{u"Wollen Sie den Betrieb 'Demobetrieb' mit der Datensicherung überschreiben?"_s,
                               u"Sind Sie wirklich absolut sicher, dass Sie den Betrieb 'Demobetrieb' mit der "
                               u"Datensicherung überschreiben wollen?"_s,
                               u"Der Betrieb 'Demobetrieb' wurde ordnungsgemäß wiederhergestellt."_s}));
        EXPECT_EQ(fenster, QStringList{u"rsichern"_s});
        EXPECT_EQ(f.feld(u"Telefon"_s).text(), u"0664 1234567"_s) << "the farm window shows the restored farm";
    });
    EXPECT_EQ(telefon(farm()), u"0664 1234567"_s);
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

TEST_F(BetriebsdateiAllein, TheEndsBackupClosesTheOtherWindowsFirstAndAWindowThatRefusesStopsIt)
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
    EXPECT_EQ(meldungen, (QStringList{frage, u"Änderungen speichern?"_s}));
    EXPECT_NE(view.app().loadedForm<Ungespeichert>(), nullptr) << "the window kept open";
    EXPECT_NE(view.app().findForm(u"Maßnahmen"_s), nullptr) << "the end stopped at the window that refused";
    EXPECT_EQ(fenster, QStringList()) << "no backup";
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"1"_s);

    view.app().loadedForm<Ungespeichert>()->bleibt = false;
    meldungen.clear();
    EXPECT_THROW(menue("mnueingabeende"), ProgrammBeendet);
    EXPECT_EQ(meldungen, (QStringList{frage, u"Änderungen speichern?"_s,
                                      u"Der Betrieb 'Demobetrieb.0801' wurde ordnungsgemäß reorganisiert."_s,
                                      u"Der Betrieb Demobetrieb wurde ordnungsgemäß gesichert."_s}));
    EXPECT_EQ(fenster, QStringList{u"sichern"_s});
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{u"Demobetrieb.0801"_s});
    for (const char* name : {"Maßnahmen", "Duengerplanung", "Ungespeichert"})
        EXPECT_EQ(view.app().findForm(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(lineOf(u"Status.dat"_s), u"0"_s);
}

} // namespace
} // namespace fq::test

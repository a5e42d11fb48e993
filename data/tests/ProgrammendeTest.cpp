#include "DatenTestSupport.h"

#include "data/Rechenhilfen.h"
#include "platform/runtime/ErrorTable.h"

#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

class ProgrammendeTest : public DatenTest {
protected:
    ProgrammendeTest()
    {
        Dienste().betriebeZeigen = [this](Application&) { ++betriebeGezeigt; };
        BetriebsEinstellungen.KontrolleSicherung = 30;
    }

    // The date `tage` days before today, as eight digits.
    static QString vorTagen(int tage)
    {
        return Format(Variant(DateAdd("d", -tage, Today())), "yyyymmdd");
    }
    void datei(const QString& ordner, const QString& name)
    {
        QFile f(os::joinPath(ordner, name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList dateien(const QString& ordner) { return QDir(ordner).entryList(QDir::Files, QDir::Name); }
    QString laufmarke() { return os::readLineFile(folders.programFile("Status.dat")).value_or("<fehlt>"); }

    // Ends the program; false when it kept running.
    bool beenden(std::int16_t modus)
    {
        try {
            ProgrammBeenden(app(), modus);
            return false;
        } catch (const ProgrammBeendet&) {
            return true;
        }
    }

    int betriebeGezeigt = 0;
};

TEST_F(ProgrammendeTest, AnOrderlyEndMarksTheRunAndEndsTheProgram)
{
    datei(ProgrammPfad, "STATUS.DAT");
    BetriebsEinstellungen.KontrolleSicherung = 0;
    EXPECT_TRUE(beenden(1));
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(laufmarke(), "0");
    EXPECT_EQ(dateien(ProgrammPfad), QStringList({"STATUS.DAT", "texte.mdb"}));
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(ProgrammendeTest, TheBackupReminderComesOnlyWhenItsTimeHasCome)
{
    struct Fall {
        QString datei;
        std::int16_t modus, kontrolle;
        QString datum;
        QString frage;   // "" = none
    };
    const QString zusatz = "\n\nSoll die Datensicherung jetzt gestartet werden?";
    const QList<Fall> faelle = {
        {"Hof.0801", 1, 30, vorTagen(30), ""},
        {"Hof.0801", 1, 30, vorTagen(31), "ACHTUNG: Dieser Betrieb wurde seit 31 Tagen nicht mehr gesichert."},
        {"Hof.0801", 1, 30, QString(8, QChar(0)), "ACHTUNG: Dieser Betrieb wurde noch nie gesichert."},
        {"Hof.0801", 1, 30, "00000000", "ACHTUNG: Dieser Betrieb wurde noch nie gesichert."},
        {"Hof.0801", 0, 30, QString(8, QChar(0)), ""},
        {"Hof.0801", 1, 0, QString(8, QChar(0)), ""},
        {"Stammdaten allgemein.0800", 1, 30, QString(8, QChar(0)), ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.datei + " " + f.datum).toStdString());
        driver.clearBoxes();
        BetriebDatei = f.datei;
        BetriebsEinstellungen.KontrolleSicherung = f.kontrolle;
        BetriebsEinstellungen.SicherungsDatum = f.datum;
        if (!f.frage.isEmpty())
            driver.answer(msg::No);
        EXPECT_TRUE(beenden(f.modus));
        if (f.frage.isEmpty()) {
            EXPECT_EQ(driver.boxCount(), 0);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, f.frage + zusatz);
            EXPECT_EQ(driver.lastBox().title, WarnTitel);
            EXPECT_EQ(driver.lastBox().icon, MsgIcon::Exclamation);
            EXPECT_EQ(driver.lastBox().buttons, MsgButtons::YesNo);
            EXPECT_EQ(driver.lastBox().defaultButton, 0);
        }
    }
    EXPECT_EQ(betriebeGezeigt, 0);
}

TEST_F(ProgrammendeTest, AcceptingTheReminderKeepsTheProgramRunningWithTheBackupStarting)
{
    driver.answer(msg::Yes);
    EXPECT_FALSE(beenden(1));
    EXPECT_EQ(SicherungStarten, 1);
    EXPECT_EQ(betriebeGezeigt, 1);
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(laufmarke(), "<fehlt>");
}

// A window beside the main window: it asks at its close whether to keep its unsaved changes, and Cancel keeps
// it open.
template <int N> class Offen : public Form {
public:
    explicit Offen(Application& app) : Form(app, QStringLiteral("Fenster%1").arg(N)) {}
    void onQueryUnload(bool& cancel, UnloadMode) override
    {
        if (fragt && app().MsgBox(QStringLiteral("Änderungen speichern?"), msg::YesNoCancel) == msg::Cancel)
            cancel = true;
    }
    inline static bool fragt = false;
};

// Every end the user asks for closes the other windows first, the one opened last first, each through its own
// close; one that refuses stops the end before any reminder, with nothing backed up. Then the reminder and the end.
TEST_F(ProgrammendeTest, EveryEndTheUserAsksForClosesTheOtherWindowsFirst)
{
    enum Erinnerung { Keine, Nein, Ja };
    struct Fall {
        const char* name;
        Erinnerung erinnerung;
        bool fragt;           // the window opened last asks about its changes
        int antwort;          // and is answered so
        bool endet;
    };
    const Fall faelle[] = {
        {"no reminder, no changes", Keine, false, msg::Yes, true},
        {"no reminder, changes kept", Keine, true, msg::Yes, true},
        {"no reminder, the window refuses", Keine, true, msg::Cancel, false},
        {"No, changes kept", Nein, true, msg::Yes, true},
        {"No, the window refuses", Nein, true, msg::Cancel, false},
        {"Yes, no changes", Ja, false, msg::Yes, true},
        {"Yes, changes kept", Ja, true, msg::Yes, true},
        {"Yes, the window refuses", Ja, true, msg::Cancel, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        driver.clearBoxes();
        beendet = betriebeGezeigt = 0;
        BetriebsEinstellungen.SicherungsDatum = vorTagen(f.erinnerung == Keine ? 10 : 40);
        QFile::remove(folders.programFile("Status.dat"));
        Offen<1>::fragt = false;
        Offen<2>::fragt = f.fragt;
        app().form<Offen<1>>().Show();
        app().form<Offen<2>>().Show();
        // The reminder comes only once every other window is closed, and so does the backup.
        int offenBeiErinnerung = -1;
        int offenBeiSicherung = -1;
        driver.whileBoxShown = [&](const TestDriver::ShownBox& box) {
            if (box.prompt.startsWith("ACHTUNG"))
                offenBeiErinnerung = int(app().forms().size());
        };
        Dienste().betriebeZeigen = [&](Application& a) {
            ++betriebeGezeigt;
            offenBeiSicherung = int(a.forms().size());
            BetriebsEinstellungen.SicherungsDatum = vorTagen(0);
        };
        if (f.fragt)
            driver.answer(f.antwort);
        if (f.erinnerung != Keine && f.endet)
            driver.answer(f.erinnerung == Ja ? msg::Yes : msg::No);
        EXPECT_EQ(beenden(1), f.endet);
        EXPECT_EQ(app().loadedForm<Offen<1>>() == nullptr, f.endet);
        EXPECT_EQ(app().loadedForm<Offen<2>>() == nullptr, f.endet);
        const bool erinnert = f.endet && f.erinnerung != Keine;
        EXPECT_EQ(driver.boxCount(), (f.fragt ? 1 : 0) + (erinnert ? 1 : 0));
        EXPECT_EQ(driver.pendingAnswers(), 0);
        EXPECT_EQ(offenBeiErinnerung, erinnert ? 0 : -1);
        EXPECT_EQ(betriebeGezeigt, f.endet && f.erinnerung == Ja ? 1 : 0);
        EXPECT_EQ(offenBeiSicherung, f.endet && f.erinnerung == Ja ? 0 : -1);
        EXPECT_EQ(beendet, f.endet ? 1 : 0);
        EXPECT_EQ(laufmarke(), f.endet ? "0" : "<fehlt>");
        driver.whileBoxShown = nullptr;
        Offen<2>::fragt = false;
        for (Form* offen : app().forms())
            offen->Unload();
    }
}

// A window whose row fails its checks: its close says so and refuses.
class Ungueltig : public Form {
public:
    explicit Ungueltig(Application& app) : Form(app, QStringLiteral("Ungueltig")) {}
    void onQueryUnload(bool& cancel, UnloadMode) override
    {
        app().MsgBox(QStringLiteral("Der Name darf nicht leer sein."), msg::Critical);
        cancel = true;
    }
};

// The end the system asks for when nobody may be asked (a signal): no box is shown and no reminder comes; each
// window is closed through its own close, the one opened last first, whose questions get their default answer
// (here "Ja", keep the changes); one that refuses stays, the end passes it and closes the others, then marks the
// run and ends.
TEST_F(ProgrammendeTest, TheSystemsEndAsksNobodyAndPassesAWindowThatRefuses)
{
    BetriebsEinstellungen.SicherungsDatum = vorTagen(400);
    Offen<1>::fragt = false;
    Offen<2>::fragt = true;
    app().form<Offen<1>>().Show();
    app().form<Ungueltig>().Show();
    app().form<Offen<2>>().Show();
    EXPECT_TRUE(beenden(2));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(app().loadedForm<Offen<1>>(), nullptr);
    EXPECT_EQ(app().loadedForm<Offen<2>>(), nullptr);
    EXPECT_NE(app().loadedForm<Ungueltig>(), nullptr) << "its row is left unsaved";
    EXPECT_EQ(betriebeGezeigt, 0) << "no backup";
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(laufmarke(), "0");
    Offen<2>::fragt = false;

    // The user's own end stops at the same window, with its message.
    driver.clearBoxes();
    app().form<Offen<1>>().Show();
    EXPECT_FALSE(beenden(1));
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(app().loadedForm<Offen<1>>(), nullptr);
    EXPECT_NE(app().loadedForm<Ungueltig>(), nullptr);
    EXPECT_EQ(beendet, 1);
}

// Any other end (a refused password, a farm that cannot be upgraded) ends at once and asks no window.
TEST_F(ProgrammendeTest, AnEndOfTheProgramsOwnAsksNoWindow)
{
    Offen<2>::fragt = true;
    app().form<Offen<2>>().Show();
    EXPECT_TRUE(beenden(0));
    EXPECT_EQ(driver.boxCount(), 0);
    Offen<2>::fragt = false;
}

TEST_F(ProgrammendeTest, TheReportFoldersKeepEveryFile)
{
    QDir(ProgrammPfad).mkdir("Reporte");
    const QString reporte = os::joinPath(ProgrammPfad, "Reporte");
    const QString eigene = os::joinPath(DatenPfad, "Meine Berichte");
    QDir(DatenPfad).mkdir("Meine Berichte");
    for (const QString& ordner : {reporte, eigene})
        for (const char* name : {"Liste.lst", "Liste.~LST", "liste.lsp", "Etikett.LBV", "Etikett.~lbl",
                                 "Etikett.LBP", "Liste.LSV", "Liste.LSVX", "Anbau.lbl"})
            datei(ordner, QString::fromLatin1(name));
    datei(ProgrammPfad, "Rest.LSP");
    BetriebsEinstellungen.AuswertungPfad = eigene;
    BetriebsEinstellungen.KontrolleSicherung = 0;

    EXPECT_TRUE(beenden(1));
    // The engine writes no working files; what lies in the report folders is the user's.
    for (const QString& ordner : {reporte, eigene})
        EXPECT_EQ(dateien(ordner).size(), 9);
    EXPECT_TRUE(QFileInfo::exists(os::joinPath(ProgrammPfad, "Rest.LSP")));
}

TEST_F(ProgrammendeTest, NothingStopsTheEnd)
{
    BetriebsEinstellungen.AuswertungPfad = "   ";
    ProgrammPfad = os::joinPath(ProgrammPfad, "gibt es nicht");
    EXPECT_TRUE(beenden(0));
    EXPECT_EQ(beendet, 1);
}

} // namespace
} // namespace fq::test

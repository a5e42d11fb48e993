// F1 in every window the program opens reaches a help page of its own, installed in the program folder, and the
// program says so when the desktop has no program to show a page, an address or a mail.

#include "app/Programm.h"
#include "app/tests/Fensterrundgang.h"
#include "reports/records/AusCCNDuengung.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/Menueleiste.h"
#include "shell/Menuesteuerung.h"
#include "shell/MDI0.h"
#include "shell/tests/ShellTestSupport.h"
#include "testsupport/RecordingOpener.h"
#include "ui/Hilfeseiten.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>


namespace fq::test {
namespace {

class Hilfe : public ShellTest {
protected:
    Hilfe() { ProgrammEinrichten(); }
    ~Hilfe() override { AngemeldeteFenster().clear(); }

    // F1 with the window active: the page it opened. The editors of a list's record close when they come to the
    // front without one; they get the key as the active window gets it.
    QString f1In(Form& fenster)
    {
        const int vorher = int(oeffner.targets(0).size());
        if (fenster.name() == QStringLiteral("LagerverwaltungDetails") || fenster.name() == QStringLiteral("MaßnahmenDetails")) {
            app().onHelpKey(fenster);
        } else {
            app().activate(fenster);
            EXPECT_EQ(app().activeForm(), &fenster) << "F1 goes to the window in front";
            driver.pressKey(key::F1);
        }
        const QStringList seiten = oeffner.targets(vorher + 1);
        return seiten.size() > vorher ? seiten.back() : QStringLiteral("<nothing opened>");
    }

    // Waits until the event loop has brought `anzahl` boxes.
    void boxenAbwarten(int anzahl)
    {
        const QDeadlineTimer frist(30000);
        while (driver.boxCount() < anzahl && !frist.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    }

    const RecordingOpener oeffner{folders.programDir()};
};

// Every window the main menu, the hub and the editors open, one after the other, and what F1 opens in it.
TEST_F(Hilfe, F1InEveryWindowOpensItsOwnInstalledPage)
{
    started();
    driver.clearBoxes();
    int geprueft = 0;
    const auto pruefen = [&](Form& f) {
        SCOPED_TRACE(f.name().toStdString());
        const QString seite = f1In(f);
        EXPECT_TRUE(QFileInfo::exists(seite)) << seite.toStdString();
        EXPECT_TRUE(seite.startsWith(ProgrammPfad));
        EXPECT_NE(QFileInfo(seite).fileName(), Hilfeuebersicht) << "the window has a page of its own";
        ++geprueft;
    };
    JedesAngemeldeteFenster(app(), pruefen);
    EXPECT_GE(geprueft, 90);
}

// The records window shows other options for the phosphorus balance than for the nitrogen one; its page names
// the options of both as the window captions them.
TEST_F(Hilfe, TheRecordsPageNamesTheOptionsOfEitherBalance)
{
    started();
    driver.clearBoxes();
    auto& f = app().form<AusCCNDuengung>();
    f.Show();
    QFile seite(f1In(f));
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly)) << seite.fileName().toStdString();
    const QString text = QString::fromUtf8(seite.readAll());
    for (OptionButton* bilanz : {&f.optN, &f.optP}) {
        bilanz->setValue(true);
        const QString wahl = f.panentmistungssystem.caption().trimmed() + QLatin1Char(' ') + f.optstichtag.caption()
                             + QStringLiteral(", ") + f.optdurchschnitt.caption();
        EXPECT_TRUE(text.contains(wahl)) << wahl.toStdString();
    }
}

// A desktop without a program for the target: the opener ends at once with a failure (xdg-open: 3 or 4).
TEST_F(Hilfe, WithoutAProgramForTheTargetTheProgramSaysSo)
{
    MDI0& hauptfenster = started();
    const QString skript = programFile(QStringLiteral("kein-programm.sh"));
    QFile f(skript);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 3\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FQ_OPEN_COMMAND", skript.toLocal8Bit());
    driver.clearBoxes();

    struct Fall {
        const char* was;
        std::function<void()> tun;
        const char* genannt;   // what the message names
    };
    const std::vector<Fall> faelle = {
        {"F1",
         [&] {
             app().activate(hauptfenster);
             driver.pressKey(key::F1);
         },
         "Hilfe.HTM"},
        {"help menu", [&] { driver.clickTool(hauptfenster.mnu, HilfeseitenWerkzeug + QStringLiteral("Lagerbuchung.HTM")); },
         "Lagerbuchung.HTM"},
        {"web page", [&] { driver.clickTool(hauptfenster.mnu, QStringLiteral("mnuhilfeinternet")); }, "https://"},
        {"mail", [&] { driver.clickTool(hauptfenster.mnu, QStringLiteral("mnuhilfeemail")); }, "Die E-Mail an"},
        {"Online Update", [&] { driver.clickTool(hauptfenster.mnu, QStringLiteral("Menü_System_Online-Update")); },
         "https://"},
    };
    int anzahl = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fall.tun();
        boxenAbwarten(++anzahl);
        ASSERT_EQ(driver.boxCount(), anzahl);
        const QString text = driver.lastBox().prompt;
        EXPECT_TRUE(text.contains(QStringLiteral("kein Programm"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(fall.genannt))) << text.toStdString();
    }
    // The update page could not be shown: the program goes on instead of ending for the update.
    EXPECT_TRUE(hauptfenster.loaded());
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("1"));
}

// A program that shows the page keeps the opener running or ends it well: no message.
TEST_F(Hilfe, APageShownSaysNothing)
{
    MDI0& hauptfenster = started();
    driver.clearBoxes();
    EXPECT_EQ(QFileInfo(f1In(hauptfenster)).fileName(), Hilfeuebersicht);
    const QDeadlineTimer frist(300);
    while (!frist.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(driver.boxCount(), 0);
}

// The overview links every page the help menu lists, and each page is installed.
TEST_F(Hilfe, TheOverviewLinksEveryPage)
{
    started();
    QFile uebersicht(os::joinPath(ProgrammPfad, Hilfeuebersicht));
    ASSERT_TRUE(uebersicht.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(uebersicht.readAll());
    for (const Hilfeseite& seite : Hilfeseiten()) {
        SCOPED_TRACE(seite.datei.toStdString());
        EXPECT_TRUE(QFileInfo::exists(os::joinPath(ProgrammPfad, seite.datei)));
        const QString verweis = QString::fromLatin1(QUrl::toPercentEncoding(seite.datei, "-._~"));
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"") + verweis + QLatin1Char('"')));
    }
}
} // namespace
} // namespace fq::test

// F1 in every window the program opens reaches a help page of its own, installed in the program folder, and the
// program says so when the desktop has no program to show a page, an address or a mail.

#include "app/Programm.h"
#include "app/tests/Fensterrundgang.h"
#include "resources/texts/Languages.h"
#include "resources/texts/TextTable.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/records/AusPflanzenschutz.h"
#include "reports/records/AusStickstoffbilanz.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/Menueleiste.h"
#include "shell/Menuesteuerung.h"
#include "shell/MDI0.h"
#include "shell/tests/ShellTestSupport.h"
#include "testsupport/RecordingOpener.h"
#include "ui/Hilfeseiten.h"
#include "ui/Uebersetzung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <fstream>
#include <functional>
#include <map>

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

// The help folders the program folder holds: German first, then each language whose folder is there.
std::vector<std::pair<const texts::Language*, QDir>> hilfeordner()
{
    std::vector<std::pair<const texts::Language*, QDir>> ordner;
    for (const texts::Language& sprache : texts::kLanguageTable) {
        const QDir dir(os::joinPath(ProgrammPfad, QString::fromUtf8(sprache.helpFolder)));
        if (dir.exists())
            ordner.emplace_back(&sprache, dir);
    }
    return ordner;
}

// A caption as a page names it: without the accelerator, outer blanks, line breaks and a trailing colon or ellipsis.
QString beschriftung(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    text = text.simplified();
    for (const QString& ende : {QStringLiteral(":"), QStringLiteral("…"), QStringLiteral("...")})
        if (text.endsWith(ende))
            text = text.chopped(ende.size()).trimmed();
    return text;
}

// The text table the build checked.
texts::TextTable texttabelle()
{
    std::ifstream tabelle(FQ_TEXT_TABLE);
    EXPECT_TRUE(tabelle.good()) << FQ_TEXT_TABLE;
    texts::TextTable table = texts::readTextTable(tabelle);
    EXPECT_TRUE(table.errors.isEmpty()) << table.errors.join(QLatin1Char('\n')).toStdString();
    return table;
}

// Each page of each translated help folder: its language's column in the text table, its file name and its text.
void jedeUebersetzteSeite(const std::function<void(const texts::Language&, size_t spalte, const QString& name,
                                                   const QString& text)>& pruefen)
{
    for (const auto& [sprache, ordner] : hilfeordner()) {
        if (sprache == &texts::kGerman)
            continue;
        for (const QString& name : ordner.entryList({QStringLiteral("*.HTM")}, QDir::Files, QDir::Name)) {
            QFile f(ordner.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            pruefen(*sprache, size_t(sprache - texts::kLanguageTable.data()), name, QString::fromUtf8(f.readAll()));
        }
    }
}

// Every window the main menu, the hub and the editors open, one after the other, and what F1 opens in it.
TEST_F(Hilfe, F1InEveryWindowOpensItsOwnInstalledPage)
{
    started();
    driver.clearBoxes();
    int geprueft = 0;
    const auto pruefen = [&](Form& f) {
        SCOPED_TRACE(f.name().toStdString());
        // A window with a section of a shared page opens the page's address at that section.
        const QString ziel = f1In(f);
        const QString seite = ziel.startsWith(QLatin1String("file:")) ? QUrl(ziel).toLocalFile() : ziel;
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

// F1 in the plant-protection record and in the nitrogen balance opens the records' page at the window's section, in
// every language whose page is installed: the page holds the element the address names.
TEST_F(Hilfe, F1InThePlantProtectionRecordAndTheNitrogenBalanceOpensTheirSections)
{
    started();
    driver.clearBoxes();
    const std::pair<Form*, const char*> fenster[] = {{&app().form<AusPflanzenschutz>(), "pflanzenschutz"},
                                                     {&app().form<AusStickstoffbilanz>(), "stickstoffbilanz"}};
    for (const auto& [f, abschnitt] : fenster) {
        SCOPED_TRACE(abschnitt);
        f->Show();
        for (const auto& [sprache, ordner] : hilfeordner()) {
            SCOPED_TRACE(sprache->code);
            Sprache = std::int16_t(sprache->number);
            const QUrl ziel(f1In(*f));
            EXPECT_EQ(ziel.scheme(), QStringLiteral("file"));
            EXPECT_EQ(ziel.fragment(), QString::fromUtf8(abschnitt));
            EXPECT_EQ(QFileInfo(ziel.toLocalFile()).absoluteFilePath(), ordner.absoluteFilePath(QStringLiteral("Aufzeichnungen.HTM")));
            QFile seite(ziel.toLocalFile());
            ASSERT_TRUE(seite.open(QIODevice::ReadOnly)) << ziel.toString().toStdString();
            EXPECT_TRUE(QString::fromUtf8(seite.readAll()).contains(QStringLiteral("id=\"%1\"").arg(QString::fromUtf8(abschnitt))));
        }
        Sprache = 1;
    }
    EXPECT_EQ(driver.boxCount(), 0);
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

// The overview of each language links every page the help menu lists, and each page is installed.
TEST_F(Hilfe, TheOverviewLinksEveryPage)
{
    started();
    for (const auto& [sprache, ordner] : hilfeordner()) {
        SCOPED_TRACE(sprache->code);
        QFile uebersicht(ordner.filePath(Hilfeuebersicht));
        ASSERT_TRUE(uebersicht.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(uebersicht.readAll());
        for (const Hilfeseite& seite : Hilfeseiten()) {
            SCOPED_TRACE(seite.datei.toStdString());
            EXPECT_TRUE(QFileInfo::exists(os::joinPath(ProgrammPfad, seite.datei)));
            const QString verweis = QString::fromLatin1(QUrl::toPercentEncoding(seite.datei, "-._~"));
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"") + verweis + QLatin1Char('"')));
        }
    }
}

// The pages of a language are the German pages' twins under the same names, in their language, with the shared
// stylesheet; every link of every page finds its file in the page's own folder as the program fills it.
TEST_F(Hilfe, EveryTranslatedPageHasItsGermanTwinAndItsLinksResolve)
{
    started();
    const QDir deutsch(ProgrammPfad);
    EXPECT_TRUE(QDir(os::joinPath(ProgrammPfad, QStringLiteral("en"))).exists(Hilfeuebersicht));
    const QRegularExpression verweis(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    int links = 0;
    QStringList fehlt;
    for (const auto& [sprache, ordner] : hilfeordner()) {
        const bool uebersetzt = sprache != &texts::kGerman;
        const QString stil = uebersetzt ? QStringLiteral("../Hilfe.css") : QStringLiteral("Hilfe.css");
        for (const QString& name : ordner.entryList({QStringLiteral("*.HTM")}, QDir::Files, QDir::Name)) {
            const QString seite = QString::fromUtf8(sprache->code) + QLatin1Char('/') + name;
            SCOPED_TRACE(seite.toStdString());
            EXPECT_TRUE(deutsch.exists(name)) << "a translation of a German page";
            QFile f(ordner.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"") + QString::fromUtf8(sprache->code) + QLatin1Char('"')));
            EXPECT_TRUE(text.contains(QStringLiteral("href=\"") + stil + QLatin1Char('"')));
            for (const QRegularExpressionMatch& m : verweis.globalMatch(text)) {
                const QString ziel = QUrl::fromPercentEncoding(m.captured(1).toUtf8()).section(QLatin1Char('#'), 0, 0);
                if (ziel.contains(QLatin1Char(':')))
                    continue;   // an address or a mail, not a file
                const bool imOrdner = !ziel.contains(QLatin1Char('/')) && (ziel.isEmpty() || ordner.exists(ziel));
                if (!imOrdner && !(ziel == stil && ordner.exists(ziel)))
                    fehlt << seite + QStringLiteral(" -> ") + ziel;
                ++links;
            }
        }
    }
    EXPECT_TRUE(fehlt.isEmpty()) << fehlt.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(links, 4 * int(Hilfeseiten().size()));
}

// A translated page names the windows, menu entries, buttons, tabs, fields and list entries in bold as the program
// shows them in the page's language: each text in bold (each step of a menu path) is one of that language's texts
// in the text table.
TEST_F(Hilfe, EveryCaptionATranslatedPageNamesIsOneTheProgramShows)
{
    started();
    const texts::TextTable table = texttabelle();
    const QRegularExpression fett(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression pfeil(QStringLiteral("[›→]"));
    std::map<size_t, QSet<QString>> texteJeSprache;
    QStringList fehlt;
    int geprueft = 0;
    jedeUebersetzteSeite([&](const texts::Language& sprache, size_t spalte, const QString& name, const QString& text) {
        QSet<QString>& texte = texteJeSprache[spalte];
        if (texte.isEmpty())
            for (const texts::TextRow& zeile : table.rows)
                if (zeile.texts[spalte])
                    texte.insert(beschriftung(*zeile.texts[spalte]));
        for (const QRegularExpressionMatch& m : fett.globalMatch(text)) {
            QString genannt = m.captured(1);
            genannt.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            // A menu path names one caption per step.
            for (const QString& schritt : genannt.replace(QStringLiteral("&"), QStringLiteral("&&")).split(pfeil)) {
                if (!texte.contains(beschriftung(schritt)))
                    fehlt << QString::fromUtf8(sprache.code) + QLatin1Char('/') + name + QStringLiteral(": ")
                                 + beschriftung(schritt);
                ++geprueft;
            }
        }
    });
    EXPECT_TRUE(fehlt.isEmpty()) << fehlt.size() << " captions the text table does not hold:\n"
                                 << fehlt.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(geprueft, 100);
}

// The headings of a translated page's lists of fields and buttons name them as the program shows them in the page's
// language: none holds a caption's German text where the language's text differs (a four-letter word at least,
// whole: "Abbrechen", "Jahr, Variante").
TEST_F(Hilfe, NoHeadingOfATranslatedPageNamesACaptionInGerman)
{
    started();
    const texts::TextTable table = texttabelle();
    const QRegularExpression kopf(QStringLiteral("<dt>(.*?)</dt>"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression marke(QStringLiteral("<[^>]+>"));
    const QRegularExpression buchstabe(QStringLiteral("\\w"));
    std::map<size_t, QSet<QString>> deutscheJeSprache;
    QStringList deutsch;
    int geprueft = 0;
    jedeUebersetzteSeite([&](const texts::Language& sprache, size_t spalte, const QString& name, const QString& text) {
        QSet<QString>& beschriftungen = deutscheJeSprache[spalte];
        if (beschriftungen.isEmpty())
            for (const texts::TextRow& zeile : table.rows) {
                if (zeile.keys[3].compare(QLatin1String("caption"), Qt::CaseInsensitive) != 0 || !zeile.texts[0]
                    || !zeile.texts[spalte])
                    continue;
                const QString g = beschriftung(*zeile.texts[0]);
                if (g != beschriftung(*zeile.texts[spalte]) && g.count(buchstabe) >= 4)
                    beschriftungen.insert(g);
            }
        for (const QRegularExpressionMatch& m : kopf.globalMatch(text)) {
            const QString genannt =
                m.captured(1).remove(marke).replace(QStringLiteral("&amp;"), QStringLiteral("&")).simplified();
            ++geprueft;
            for (const QString& g : beschriftungen)
                if (genannt.contains(g)
                    && genannt.contains(QRegularExpression(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(g)
                                                           + QStringLiteral("(?!\\w)"))))
                    deutsch << QString::fromUtf8(sprache.code) + QLatin1Char('/') + name + QStringLiteral(": ") + genannt
                                   + QStringLiteral(" (") + g + QLatin1Char(')');
        }
    });
    EXPECT_TRUE(deutsch.isEmpty()) << deutsch.size() << " headings name a caption in German:\n"
                                   << deutsch.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(geprueft, 300);
}

// F1 and the help menu open the page of the chosen language; a language without a page of its own opens the English
// one (French lacks "Betriebe" here; Italian and Hungarian open their own pages where their folder has them); a page
// no other language has opens in German.
TEST_F(Hilfe, F1AndTheHelpMenuOpenThePageOfTheChosenLanguage)
{
    MDI0& hauptfenster = started();
    driver.clearBoxes();
    auto& aufzeichnungen = app().form<AusCCNDuengung>();
    aufzeichnungen.Show();
    const QString nurDeutsch = QStringLiteral("Nur deutsch.HTM");
    ASSERT_TRUE(QFile::remove(os::joinPath(ProgrammPfad, QStringLiteral("fr/Betriebe.HTM"))));
    {
        QFile f(os::joinPath(ProgrammPfad, nurDeutsch));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    // The page a language opens: its own where its folder holds it, else the English one.
    const auto eigeneOderEnglisch = [](const char* code, const char* seite) {
        const QString eigene = QString::fromUtf8(code) + QLatin1Char('/') + QString::fromUtf8(seite);
        return QFileInfo::exists(os::joinPath(ProgrammPfad, eigene)) ? eigene
                                                                     : QStringLiteral("en/") + QString::fromUtf8(seite);
    };

    struct Fall {
        std::int16_t sprache;
        QString aufzeichnungen;   // F1 in the records window
        QString betriebe;         // the help menu's "Betriebe"
        QString uebersicht;       // F1 in the main window
    };
    std::vector<Fall> faelle = {
        {1, QStringLiteral("Aufzeichnungen.HTM"), QStringLiteral("Betriebe.HTM"), QStringLiteral("Hilfe.HTM")},
        {2, QStringLiteral("en/Aufzeichnungen.HTM"), QStringLiteral("en/Betriebe.HTM"), QStringLiteral("en/Hilfe.HTM")},
        {3, QStringLiteral("fr/Aufzeichnungen.HTM"), QStringLiteral("en/Betriebe.HTM"), QStringLiteral("fr/Hilfe.HTM")},
    };
    for (const auto& [sprache, code] : {std::pair<std::int16_t, const char*>{4, "it"}, {5, "hu"}})
        faelle.push_back({sprache, eigeneOderEnglisch(code, "Aufzeichnungen.HTM"), eigeneOderEnglisch(code, "Betriebe.HTM"),
                          eigeneOderEnglisch(code, "Hilfe.HTM")});
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.sprache);
        Sprache = fall.sprache;
        EXPECT_EQ(f1In(aufzeichnungen), os::joinPath(ProgrammPfad, fall.aufzeichnungen));
        int vorher = int(oeffner.targets(0).size());
        driver.clickTool(hauptfenster.mnu, HilfeseitenWerkzeug + QStringLiteral("Betriebe.HTM"));
        EXPECT_EQ(oeffner.targets(vorher + 1).value(vorher), os::joinPath(ProgrammPfad, fall.betriebe));
        EXPECT_EQ(f1In(hauptfenster), os::joinPath(ProgrammPfad, fall.uebersicht));
        vorher = int(oeffner.targets(0).size());
        HilfeseiteOeffnen(app(), nurDeutsch);
        EXPECT_EQ(oeffner.targets(vorher + 1).value(vorher), os::joinPath(ProgrammPfad, nurDeutsch));
    }
    EXPECT_EQ(driver.boxCount(), 0) << "never a missing page";

    // The page the program opens is the translation, and finds the stylesheet.
    for (const auto& [sprache, code] : {std::pair<std::int16_t, const char*>{2, "en"}, {3, "fr"}}) {
        SCOPED_TRACE(code);
        Sprache = sprache;
        QFile seite(f1In(aufzeichnungen));
        ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(seite.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"") + QString::fromUtf8(code) + QLatin1Char('"')));
        EXPECT_TRUE(QFileInfo::exists(os::joinPath(QFileInfo(seite).path(), QStringLiteral("../Hilfe.css"))));
    }
}

// The help menu's areas and pages speak the chosen language, as the text table has them; in German the table's
// texts are the pages' own titles.
TEST_F(Hilfe, TheHelpMenuNamesThePagesInTheChosenLanguage)
{
    // The main window's load puts its menus into the language of the start.
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QStringLiteral("2"));
    prepareMasterData();
    ASSERT_TRUE(start());
    MDI0& hauptfenster = app().form<MDI0>();
    EXPECT_EQ(hauptfenster.mnu.findTool(HilfeseitenWerkzeug + QStringLiteral("Betriebe.HTM"))->caption,
              QStringLiteral("Farms"));
    struct Fall {
        std::int16_t sprache;
        const char* bereich;
        const char* betriebe;
        const char* beschreibung;
    };
    for (const Fall& fall : {Fall{1, "Betrieb", "Betriebe", "Hilfe: Betriebe"}, Fall{2, "Farm", "Farms", "Help: Farms"},
                             Fall{3, "Exploitation", "Exploitations", "Aide : Exploitations"},
                             Fall{4, "Azienda", "Aziende", "Guida: Aziende"},
                             Fall{5, "Gazdaság", "Gazdaságok", "Súgó: Gazdaságok"}}) {
        SCOPED_TRACE(fall.sprache);
        Sprache = fall.sprache;
        FormularUebersetzen(hauptfenster);
        const Band* bereich = hauptfenster.mnu.findBand(QStringLiteral("Menü_Hilfe_Betrieb"));
        ASSERT_NE(bereich, nullptr);
        EXPECT_EQ(bereich->caption, QString::fromUtf8(fall.bereich));
        const Tool* betriebe = hauptfenster.mnu.findTool(HilfeseitenWerkzeug + QStringLiteral("Betriebe.HTM"));
        ASSERT_NE(betriebe, nullptr);
        EXPECT_EQ(betriebe->caption, QString::fromUtf8(fall.betriebe));
        EXPECT_EQ(betriebe->description, QString::fromUtf8(fall.beschreibung));
        for (const Hilfeseite& seite : Hilfeseiten()) {
            SCOPED_TRACE(seite.datei.toStdString());
            const Tool* eintrag = hauptfenster.mnu.findTool(HilfeseitenWerkzeug + seite.datei);
            ASSERT_NE(eintrag, nullptr);
            const Band* band = hauptfenster.mnu.findBand(QStringLiteral("Menü_Hilfe_") + seite.gruppe);
            ASSERT_NE(band, nullptr);
            if (fall.sprache == 1) {
                EXPECT_EQ(eintrag->caption, seite.titel);
                EXPECT_EQ(eintrag->description, QStringLiteral("Hilfe: ") + seite.titel);
                EXPECT_EQ(band->caption, seite.gruppe);
            } else {
                EXPECT_FALSE(eintrag->description.startsWith(QStringLiteral("Hilfe: "))) << "translated";
                EXPECT_FALSE(eintrag->caption.isEmpty());
                EXPECT_FALSE(band->caption.isEmpty());
            }
        }
    }
}

// One start in each language: the menu bar, one entry of each menu, a tool tip and the task pane speak it, and
// German shows the captions the menus are built with.
struct Hauptfenstertexte {
    const char* sprache;
    const char* menues[5];   // Eingabe, Auswertung, System, Fenster, Hilfe
    const char* eintraege[5];   // one entry of each of these menus, in the same order
    const char* tipp;   // the seed-planning button's tool tip
    const char* aufgaben;   // the task pane and its group of tasks
    const char* aufgabe;   // its one task
};

void PrintTo(const Hauptfenstertexte& fall, std::ostream* os) { *os << "SPRACHE.DAT " << fall.sprache; }

class Hauptfenstersprache : public Hilfe, public ::testing::WithParamInterface<Hauptfenstertexte> {};

TEST_P(Hauptfenstersprache, MenusToolTipsAndTaskPaneSpeakTheLanguageOfTheStart)
{
    const Hauptfenstertexte& fall = GetParam();
    os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QString::fromLatin1(fall.sprache));
    prepareMasterData();
    ASSERT_TRUE(start());
    Bar& mnu = app().form<MDI0>().mnu;
    const char* menues[] = {"mnueingabe", "mnuauswertung", "mnusystem", "mnufenster", "mnuhilfe"};
    const char* eintraege[] = {"mnueingabemassnahmeerstellen", "Menü_Auswertung_Deckungsbeitrag",
                               "Menü_System_Löschen", "mnufensternebeneinander", "mnuhilfeinternet"};
    for (int i = 0; i < 5; ++i) {
        const Tool* menue = mnu.findTool(QString::fromUtf8(menues[i]));
        ASSERT_NE(menue, nullptr) << menues[i];
        EXPECT_EQ(menue->caption, QString::fromUtf8(fall.menues[i]));
        const Tool* eintrag = mnu.findTool(QString::fromUtf8(eintraege[i]));
        ASSERT_NE(eintrag, nullptr) << eintraege[i];
        EXPECT_EQ(eintrag->caption, QString::fromUtf8(fall.eintraege[i]));
    }
    EXPECT_EQ(mnu.findTool(QStringLiteral("symeingabesaatplanungbearbeiten"))->toolTipText, QString::fromUtf8(fall.tipp));
    EXPECT_EQ(mnu.findBand(QStringLiteral("Aufgabenleiste"))->caption, QString::fromUtf8(fall.aufgaben));
    EXPECT_EQ(mnu.findTool(QStringLiteral("Aufgabengruppe_Aufgaben"))->caption, QString::fromUtf8(fall.aufgaben));
    EXPECT_EQ(mnu.findTool(QStringLiteral("Aufgaben_Betrieb anlegen"))->caption, QString::fromUtf8(fall.aufgabe));
}

INSTANTIATE_TEST_SUITE_P(
    FuenfSprachen, Hauptfenstersprache,
    ::testing::Values(
        Hauptfenstertexte{"1",
                          {"Eingabe", "Auswertung", "System", "Fenster", "Hilfe"},
                          {"Neue Maßnahme", "Deckungsbeitrag", "Einstellungen löschen", "Nebeneinander",
                           "Velmo im Internet"},
                          "Saatgutplanung",
                          "Aufgaben",
                          "Betrieb anlegen"},
        Hauptfenstertexte{"2",
                          {"Entry", "Reports", "System", "Window", "Help"},
                          {"New measure", "Gross margin", "Delete settings", "Tile vertically",
                           "Velmo on the Internet"},
                          "Seed planning",
                          "Tasks",
                          "Create a farm"},
        Hauptfenstertexte{"3",
                          {"Saisie", "Rapports", "Système", "Fenêtre", "Aide"},
                          {"Nouvelle intervention", "Marge brute", "Supprimer les paramètres", "Mosaïque verticale",
                           "Velmo sur Internet"},
                          "Planification des semences",
                          "Tâches",
                          "Créer une exploitation"},
        Hauptfenstertexte{"4",
                          {"Inserimento", "Report", "Sistema", "Finestra", "Guida"},
                          {"Nuovo intervento", "Margine lordo", "Eliminare le impostazioni", "Affianca verticalmente",
                           "Velmo su Internet"},
                          "Pianificazione delle sementi",
                          "Attività",
                          "Creare un'azienda"},
        Hauptfenstertexte{"5",
                          {"Bevitel", "Kimutatások", "Rendszer", "Ablak", "Súgó"},
                          {"Új művelet", "Fedezeti hozzájárulás", "Beállítások törlése", "Egymás mellé",
                           "Velmo az interneten"},
                          "Vetőmagtervezés",
                          "Feladatok",
                          "Gazdaság létrehozása"}),
    [](const ::testing::TestParamInfo<Hauptfenstertexte>& info) {
        return std::string("Sprache") + info.param.sprache;
    });
} // namespace
} // namespace fq::test

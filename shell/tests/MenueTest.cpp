/*
 * Tests the menu from the tool names down to the windows they open. A tool's name is matched
 * against the keys of a table, and the matching rows run in table order, so one name can run
 * several rows. The Menue tests inspect a bar built on its own; the Menueauswahl tests start the
 * program and click the main window's tools. Windows are announced under a name and replaced by
 * simple forms whose load counts can be read. Results show up in globals such as NeuAnlegen and
 * Sprache, in files of the program folder and in the message boxes recorded by the driver.
 */
#include "ShellTestSupport.h"

#include "platform/os/Settings.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Menueleiste.h"
#include "shell/Menuesteuerung.h"
#include "shell/logo.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/RecordingOpener.h"
#include "ui/Einstellungen.h"
#include "ui/Hilfeseiten.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <set>

namespace fq::test {
namespace {

// Every tool that runs a row of the dispatch, with its rows; every other tool runs none.
const std::map<QString, std::vector<int>>& erwarteteZeilen()
{
    // Built once, on the first call, by a lambda that runs on the spot; later calls return the
    // same map.
    static const std::map<QString, std::vector<int>> zeilen = [] {
        std::map<QString, std::vector<int>> z;
        // Enters the same rows for the menu entry and the toolbar button, which differ only in the
        // prefix mnu or sym.
        const auto eingabe = [&](const char* rest, std::vector<int> r) {
            z[QStringLiteral("mnueingabe") + QString::fromUtf8(rest)] = r;
            z[QStringLiteral("symeingabe") + QString::fromUtf8(rest)] = r;
        };
        eingabe("betrieb", {1});
        eingabe("stammdaten", {17});
        // Creating and editing share their first row and differ in the second: measures run 3 and
        // then 4 or 5, crop plans 6 and then 7 or 8, stock bookings 12 and then 13 or 14.
        eingabe("massnahmeerstellen", {3, 4});
        eingabe("massnahmenbearbeiten", {3, 5});
        eingabe("anbauplanerstellen", {6, 7});
        eingabe("anbauplanbearbeiten", {6, 8});
        eingabe("duengerplanungbearbeiten", {10});
        eingabe("psmplanungbearbeiten", {11});
        eingabe("lagerbuchungerstellen", {12, 13});
        eingabe("lagerbuchungbearbeiten", {12, 14});
        eingabe("einstellungen", {15});
        eingabe("ende", {2});
        // Entered by hand because only the toolbar name is expected here; eingabe would also
        // demand a menu entry, and the test for missing names would then fail.
        z[QStringLiteral("symeingabesaatplanungbearbeiten")] = {9};
        // The ten reports take consecutive rows, so the order of the names matters: Anbauplan gets
        // 23, Hitliste 26, Stammdaten 32. A report inserted in the middle shifts all that follow.
        int zeile = 23;
        for (const char* bericht : {"Anbauplan", "Schlagblatt", "Deckungsbeitrag", "Hitliste", "Einsatzstunden",
                                    "Betriebsmittel", "Betriebserträge", "OEPUL", "Lager", "Stammdaten"}) {
            z[QStringLiteral("Menü_Auswertung_") + QString::fromUtf8(bericht)] = {zeile};
            z[QStringLiteral("Symbol_Auswertung_") + QString::fromUtf8(bericht)] = {zeile};
            ++zeile;
        }
        z[QStringLiteral("Menü_System_Online-Update")] = {34};
        z[QStringLiteral("Symbol_System_Online-Update")] = {34};
        z[QStringLiteral("Symbol_System_Daten_sichern")] = {33};
        z[QStringLiteral("Menü_System_Löschen")] = {16};
        z[QStringLiteral("Menü_System_ÖKL-Daten einlesen")] = {18};
        z[QStringLiteral("Menü_System_BALIS-Daten einlesen")] = {19};
        z[QStringLiteral("Menü_System_Export_Arbeitskreis")] = {20};
        z[QStringLiteral("Menü_System_Export_ISOXML")] = {51};
        z[QStringLiteral("Menü_System_Import_ISOXML")] = {52};
        z[QStringLiteral("Menü_System_Preis- und Kostenkorrektur")] = {21};
        z[QStringLiteral("Menü_System_Datenübernahme_Velmo-Flurantis")] = {22};
        // Like eingabe, but for the window entries, each of which runs a single row.
        const auto fenster = [&](const char* rest, int r) {
            z[QStringLiteral("mnufenster") + QString::fromUtf8(rest)] = {r};
            z[QStringLiteral("symfenster") + QString::fromUtf8(rest)] = {r};
        };
        fenster("nebeneinander", 35);
        fenster("untereinander", 36);
        fenster("überlagernd", 37);
        fenster("symboleanordnen", 38);
        fenster("textkopieren", 39);
        fenster("textausschneiden", 40);
        fenster("texteinfügen", 41);
        for (const char* p : {"mnuhilfe", "symhilfe"}) {
            z[QString::fromLatin1(p) + QStringLiteral("fernwartung")] = {42};
            z[QString::fromLatin1(p) + QStringLiteral("info")] = {43};
            z[QString::fromLatin1(p) + QStringLiteral("email")] = {44};
            z[QString::fromLatin1(p) + QStringLiteral("internet")] = {45};
            z[QString::fromLatin1(p) + QStringLiteral("hilfe")] = {46};
        }
        // A page's entry runs its own row only, whatever other key its file name holds ("…Kostenkorrektur").
        for (const Hilfeseite& seite : Hilfeseiten())
            z[HilfeseitenWerkzeug + seite.datei] = {47};
        z[QStringLiteral("Aufgaben_Hilfe")] = {46};
        z[QStringLiteral("Aufgaben_Betrieb anlegen")] = {1};
        z[QStringLiteral("Aufgaben_Info")] = {43};
        z[QStringLiteral("Aufgaben_E-mail an die Velmo-Hotline")] = {44};
        z[QStringLiteral("Aufgaben_Velmo im Internet")] = {45};
        // All five language entries run the same row; only the digit at the end of the name tells
        // them apart.
        for (char sprache = '1'; sprache <= '5'; ++sprache)
            z[QStringLiteral("mnusystemsprache") + QLatin1Char(sprache)] = {48};
        z[QStringLiteral("mnueingabekarte")] = {49};
        z[QStringLiteral("Menü_Auswertung_Betriebskarte")] = {50};
        z[QStringLiteral("Symbol_Auswertung_Betriebskarte")] = {50};
        return z;
    }();
    return zeilen;
}

// Works on a bar filled by MenueleisteAufbauen without starting the program. Both members are
// complete when the constructor's body runs, although they are declared below it.
class Menue : public ShellTest {
protected:
    Menue() { MenueleisteAufbauen(bar); }
    // Must stay declared before bar: bar takes its address, and members are built in this order
    // and destroyed in reverse.
    FremdesFenster host{app(), QStringLiteral("Host")};
    Bar bar{&host, QStringLiteral("mnu")};
};

TEST_F(Menue, EveryToolRunsExactlyTheRowsOfItsKeys)
{
    // Collects the names met in the bar. The first loop finds tools that run the wrong rows, the
    // second finds expected names that no tool of the bar carries; either check alone would miss
    // the other case.
    std::set<QString> gefunden;
    for (int b = 0; b < bar.bandCount(); ++b)
        for (const Tool& tool : bar.band(b).tools) {
            SCOPED_TRACE(tool.name.toStdString());
            gefunden.insert(tool.name);
            const auto it = erwarteteZeilen().find(tool.name);
            // A name not in the map must match no row at all. The vectors are compared with their
            // order, so {3, 4} also demands that row 3 comes before row 4.
            EXPECT_EQ(PassendeZeilen(tool.name), it == erwarteteZeilen().end() ? std::vector<int>{} : it->second);
        }
    for (const auto& [name, zeilen] : erwarteteZeilen())
        EXPECT_TRUE(gefunden.count(name)) << name.toStdString() << " is missing";
    // The keys are tested in the order of the table.
    std::vector<int> reihe;
    // Reads the row numbers as the table lists them. A new row has to be put at its sorted place,
    // and the count below has to follow.
    for (const Menuezeile& z : Menuetabelle())
        reihe.push_back(z.zeile);
    EXPECT_TRUE(std::is_sorted(reihe.begin(), reihe.end()));
    EXPECT_EQ(reihe.size(), 52u);
}

TEST_F(Menue, CaptionsAndDescriptionsFollowTheMenuDesign)
{
    // One tool with the caption and the description it must have. The two texts are set
    // separately: the same command can read differently in the menu and on the toolbar, as the
    // first two cases show.
    struct Fall {
        const char* name;
        const char* beschriftung;
        const char* beschreibung;
    };
    for (const Fall& f : {Fall{"mnueingabemassnahmenbearbeiten", "Maßnahmen bearbeiten", "Vorgänge bearbeiten"},
                          Fall{"symeingabemassnahmenbearbeiten", "Maßnahme bearbeiten", "Maßnahme bearbeiten"},
                          Fall{"Symbol_Auswertung_OEPUL", "Aufzeichnungspflichten", "Aufzeichnungspflichten"},
                          Fall{"Menü_Auswertung_Schlagblatt", "Schlagblätter", "Schlagblätter auswerten"},
                          Fall{"symfenstertextausschneiden", "Text auschneiden Strg+X", "Text ausschneiden Strg+X"},
                          Fall{"mnuhilfeemail", "E-mail an die Velmo-Hotline", "E-Mail an die Velmo Hotline senden"},
                          Fall{"symeingabesaatplanungbearbeiten", "", "Saatgutplanung"},
                          Fall{"Menü_System_Datenübernahme_Velmo-Flurantis", "Velmo-Flurantis 2009", ""}}) {
        SCOPED_TRACE(f.name);
        const Tool* tool = bar.findTool(QString::fromUtf8(f.name));
        // Stops the test here when the tool is missing, since the next lines read through the
        // pointer.
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->caption, QString::fromUtf8(f.beschriftung));
        EXPECT_EQ(tool->description, QString::fromUtf8(f.beschreibung));
    }
    // The window-arrange buttons stay hidden and disabled; the menu reaches them.
    for (const char* name : {"symfensterüberlagernd", "symfensteruntereinander", "symfensternebeneinander",
                             "symfenstersymboleanordnen"}) {
        const Band* band = bar.findBand(QStringLiteral("Symbolleiste_Fenster"));
        // Searches this one band instead of the whole bar, so the test also proves that the
        // buttons belong to this toolbar.
        const auto it = std::find_if(band->tools.begin(), band->tools.end(),
                                     [&](const Tool& t) { return t.name == QString::fromUtf8(name); });
        ASSERT_NE(it, band->tools.end());
        EXPECT_FALSE(it->visible);
        EXPECT_FALSE(it->enabled);
    }
    EXPECT_EQ(bar.findBand(QStringLiteral("Menü_System_Sprache"))->tools.size(), 5u);
}

TEST_F(Menue, TheSystemMenuOpensTheLanguageChoice)
{
    const Band* system = bar.findBand(QStringLiteral("Menü_System"));
    ASSERT_NE(system, nullptr);
    // Asks for the kind as well as the caption, because only a submenu entry leads on to another
    // band.
    const auto it = std::find_if(system->tools.begin(), system->tools.end(), [](const Tool& t) {
        return t.kind == ToolKind::SubMenu && t.caption == QStringLiteral("Sprache");
    });
    ASSERT_NE(it, system->tools.end());
    // The entry refers to its submenu by the band's name. A name that no band carries would open
    // nothing, so the link is followed here as the bar would have to follow it.
    const Band* sprachen = bar.findBand(it->subBand);
    ASSERT_NE(sprachen, nullptr);
    QStringList eintraege;
    // Joins name and caption, so that one comparison covers both along with the order. Each
    // language is written in its own words and the digit in the name must fit it: 5 is Magyar.
    for (const Tool& t : sprachen->tools)
        eintraege << t.name + QLatin1Char('=') + t.caption;
    EXPECT_EQ(eintraege, QStringList({QStringLiteral("mnusystemsprache1=Deutsch"),
                                      QStringLiteral("mnusystemsprache2=English"),
                                      QStringLiteral("mnusystemsprache3=Français"),
                                      QStringLiteral("mnusystemsprache4=Italiano"),
                                      QStringLiteral("mnusystemsprache5=Magyar")}));
}

TEST_F(Menue, ExactlyTheSixWorkingToolbarsShowSideBySide)
{
    // Starts from a wrong state in both directions: a toolbar that should not show is added, and
    // one that should show is hidden.
    bar.addBand(QStringLiteral("Symbolleiste_Alt"), BandKind::Toolbar);
    bar.setBandVisible(QStringLiteral("Symbolleiste_System"), false);
    // Gives every band a different width, 1000 for the first, 1100 for the second and so on, so
    // that an offset taken from the wrong band cannot match by chance.
    for (int i = 0; i < bar.bandCount(); ++i)
        bar.band(i).width = 1000 + 100 * i;
    // Called twice, because a second run must leave the bar as the first one did.
    MnuVerwaltung(bar);
    MnuVerwaltung(bar);
    SymbolleistenAnordnen(bar);
    // Sum of the widths so far. The first toolbar starts at 0, and each one after it starts where
    // the one before ends: after a band 1500 wide that began at 0, the next has left 1500.
    int erwartet = 0;
    for (const QString& name : Arbeitssymbolleisten()) {
        const Band* band = bar.findBand(name);
        EXPECT_TRUE(band->visible) << name.toStdString();
        EXPECT_EQ(band->left, erwartet) << name.toStdString();
        erwartet += band->width;
    }
    EXPECT_FALSE(bar.findBand(QStringLiteral("Symbolleiste_Alt"))->visible);
    // A bar without any bands is an error for MnuVerwaltung, not a case it passes over in silence.
    bar.clearBands();
    EXPECT_THROW(MnuVerwaltung(bar), RuntimeError);
}

TEST_F(Menue, TheTaskPaneListsItsOneTaskOnceAmongTheTasksToDo)
{
    const Band* leiste = bar.findBand(QStringLiteral("Aufgabenleiste"));
    ASSERT_NE(leiste, nullptr);
    QStringList eintraege;
    for (const Tool& tool : leiste->tools)
        eintraege << tool.caption;
    // The whole list is printed on failure, since the count alone would not show which entries the
    // pane holds.
    EXPECT_EQ(eintraege.count(QStringLiteral("Betrieb anlegen")), 1) << eintraege.join(u'|').toStdString();
    EXPECT_FALSE(eintraege.contains(QStringLiteral("erledigte Aufgaben"))) << eintraege.join(u'|').toStdString();
    // The task must follow its heading directly: with "Aufgaben" at index 2 it has to be at index
    // 3.
    EXPECT_EQ(eintraege.indexOf(QStringLiteral("Betrieb anlegen")), eintraege.indexOf(QStringLiteral("Aufgaben")) + 1);
}

TEST_F(Menue, EntriesOfWindowsNotBuiltYetStayDisabledUntilAnnounced)
{
    // Nothing is announced yet, so entries that depend on a missing window must come out disabled.
    // Info, the BALIS import and the program's end are usable without any announcement.
    MenueFreischalten(bar);
    EXPECT_FALSE(bar.findTool(QStringLiteral("mnueingabemassnahmeerstellen"))->enabled);
    EXPECT_FALSE(bar.findTool(QStringLiteral("Symbol_Auswertung_Hitliste"))->enabled);
    EXPECT_FALSE(bar.findTool(QStringLiteral("Aufgaben_Betrieb anlegen"))->enabled);
    EXPECT_TRUE(bar.findTool(QStringLiteral("mnuhilfeinfo"))->enabled);
    EXPECT_TRUE(bar.findTool(QStringLiteral("Menü_System_BALIS-Daten einlesen"))->enabled);
    EXPECT_TRUE(bar.findTool(QStringLiteral("mnueingabeende"))->enabled);

    // One announced window can free several entries: "Maßnahmen" serves both creating and editing.
    // MenueFreischalten runs again afterwards, so that the tools are judged by the new
    // announcements.
    announce<1>(QStringLiteral("Maßnahmen"));
    announce<2>(QStringLiteral("AusBaum"));
    MenueFreischalten(bar);
    EXPECT_TRUE(bar.findTool(QStringLiteral("mnueingabemassnahmeerstellen"))->enabled);
    EXPECT_TRUE(bar.findTool(QStringLiteral("symeingabemassnahmenbearbeiten"))->enabled);
    // A report needs the tree and its own report window.
    EXPECT_FALSE(bar.findTool(QStringLiteral("Symbol_Auswertung_Hitliste"))->enabled);
    // The window-arrange button is not freed along with the others, however many windows are
    // announced.
    EXPECT_FALSE(bar.findTool(QStringLiteral("symfensterüberlagernd"))->enabled);
}

// Runs whole clicks in the started program. The tests announce their windows before started() and
// clear the boxes afterwards, so that messages from the start do not count.
class Menueauswahl : public ShellTest {
protected:
    MDI0& main() { return app().form<MDI0>(); }
    // Takes the tool's internal name, not its caption, in UTF-8 because many names hold umlauts.
    void klick(const char* tool)
    {
        // Refreshed before every click, so that the tool's state fits the windows announced by
        // then.
        MenueFreischalten(main().mnu);
        driver.clickTool(main().mnu, QString::fromUtf8(tool));
    }
};

TEST_F(Menueauswahl, ANewMeasureReopensTheListInCreationMode)
{
    announce<1>(QStringLiteral("Maßnahmen"));
    announce<2>(QStringLiteral("Maßnahmenerfassung"));
    started();
    driver.clearBoxes();
    // Both windows are open before the click, which makes this the first load of the list; the
    // counts 2 and 3 below build on it.
    app().form<Fremd<2>>().Show();
    app().form<Fremd<1>>().Show();

    klick("mnueingabemassnahmeerstellen");
    EXPECT_EQ(Fremd<1>::loads(), 2) << "the list is closed and loaded afresh";
    EXPECT_TRUE(app().loadedForm<Fremd<1>>()->visible());
    // -1 marks creation mode and 0 editing. The flags are globals, so a value left over from one
    // click would reach the next.
    EXPECT_EQ(NeuAnlegen, -1);
    EXPECT_EQ(MassnahmeNeuStart, -1);
    // The master-data set is open: the notice comes first, the list opens all the same.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen(QStringLiteral("Allgemein"), QStringLiteral("infostamm")));
    EXPECT_EQ(driver.lastBox().title, InfoTitel);

    // Put back by hand to show that editing does not set it again. NeuAnlegen is left at -1 on
    // purpose, because the click itself has to bring it to 0.
    MassnahmeNeuStart = 0;
    klick("symeingabemassnahmenbearbeiten");
    EXPECT_EQ(Fremd<1>::loads(), 3);
    EXPECT_EQ(NeuAnlegen, 0);
    EXPECT_EQ(MassnahmeNeuStart, 0);
    // The pointer must be back to normal after the click, whichever way it ran.
    EXPECT_EQ(driver.pointerHistory().back(), pointer::Default);
}

TEST_F(Menueauswahl, KeysAreCaseSensitiveSoAReportEntryOpensOnlyTheReportTree)
{
    // The input windows are announced too, so when they stay unloaded it is because no key matched
    // and not because they were unavailable. The capital letter in "Anbauplan" keeps the report
    // entry away from the rows of "anbauplanerstellen".
    announce<1>(QStringLiteral("Anbauplan"));
    announce<2>(QStringLiteral("AusBaum"));
    announce<3>(QStringLiteral("AusAnbauplan"));
    announce<4>(QStringLiteral("Lagerverwaltung"));
    announce<5>(QStringLiteral("AusLagerBestand"));
    started();
    klick("Menü_Auswertung_Anbauplan");
    EXPECT_EQ(Fremd<1>::loads(), 0);
    ASSERT_NE(app().loadedForm<Fremd<2>>(), nullptr);
    EXPECT_TRUE(app().loadedForm<Fremd<2>>()->visible());
    // The entry leaves the chosen report in this setting. The value need not be the word in the
    // tool's name: the stock entry "Lager" further down leaves "Bestand".
    EXPECT_EQ(BetriebsEinstellungen.Berichtsziel, QStringLiteral("Anbauplan"));
    // The report window comes forward, loaded when the tree had not opened it.
    ASSERT_NE(app().loadedForm<Fremd<3>>(), nullptr);
    EXPECT_TRUE(app().loadedForm<Fremd<3>>()->visible());
    klick("Symbol_Auswertung_Lager");
    EXPECT_EQ(Fremd<4>::loads(), 0);
    EXPECT_EQ(BetriebsEinstellungen.Berichtsziel, QStringLiteral("Bestand"));
}

TEST_F(Menueauswahl, EndRefusesWhileTheFarmWindowIsOpenAndOtherwiseEndsInOrder)
{
    announce<1>(QStringLiteral("Betriebe"));
    started();
    driver.clearBoxes();
    app().form<Fremd<1>>().Show();
    klick("mnueingabeende");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Schließen Sie zuerst das Fenster 'Betriebe'."));
    EXPECT_EQ(driver.pointerHistory().back(), pointer::Default);
    // Status.dat holds 1 while the program runs and 0 after an orderly end. A refused end must not
    // touch it.
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("1"));

    app().form<Fremd<1>>().Unload();
    // The program's end reaches the caller as an exception. This also lets the test go on and read
    // the marker file.
    EXPECT_THROW(klick("symeingabeende"), ProgrammBeendet);
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("0"));
}

TEST_F(Menueauswahl, SettingsDeletionAsksAndDeletesTheStoreAndTheSchemes)
{
    started();
    driver.clearBoxes();
    const QString schemen = programFile(QStringLiteral("Schemen"));
    os::createFolder(schemen);
    // One scheme file and one stored setting are laid down, so that a refused and a confirmed
    // deletion can be told apart by what is left.
    os::writeLineFile(os::joinPath(schemen, QStringLiteral("Gitter.sch")), QStringLiteral("x"));
    SaveSetting(EinstellungenTitel(), QStringLiteral("Grd_Sortierung"), QStringLiteral("grdListe"),
                QStringLiteral("Nummer"));

    // The answer is laid down before the click, because the question is asked and answered while
    // klick is still running.
    driver.answer(msg::No);
    klick("Menü_System_Löschen");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().buttons, MsgButtons::YesNo);
    EXPECT_EQ(driver.lastBox().defaultButton, 1);
    EXPECT_EQ(driver.lastBox().title, FrageTitel);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("\n\n")));
    // After No both the setting and the file must still be there. The same two are looked up again
    // after Yes.
    EXPECT_EQ(GetSetting(EinstellungenTitel(), QStringLiteral("Grd_Sortierung"), QStringLiteral("grdListe")),
              QStringLiteral("Nummer"));
    EXPECT_TRUE(os::fileExists(schemen, QStringLiteral("Gitter.sch")));

    driver.answer(msg::Yes);
    klick("Menü_System_Löschen");
    EXPECT_EQ(GetSetting(EinstellungenTitel(), QStringLiteral("Grd_Sortierung"), QStringLiteral("grdListe")),
              QString());
    EXPECT_EQ(GetSetting(EinstellungenTitel(), QStringLiteral("Section"), QStringLiteral("Test")), QString());
    EXPECT_FALSE(os::fileExists(schemen, QStringLiteral("Gitter.sch")));
}

TEST_F(Menueauswahl, GuardedEntriesRefuseWhileAnotherWindowIsOpen)
{
    announce<1>(QStringLiteral("Anbauplan"));
    started();
    driver.clearBoxes();
    app().form<Fremd<1>>().Show();
    // Both refusals come from the same open window, so two clicks must give two boxes with the
    // same text.
    klick("Menü_System_Online-Update");
    klick("Menü_System_Löschen");
    ASSERT_EQ(driver.boxCount(), 2);
    for (const auto& box : driver.boxes())
        EXPECT_EQ(box.prompt, QStringLiteral("Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster "
                                             "geschlossen sind."));
    app().form<Fremd<1>>().Unload();
    // The update opens its page and ends the program without the backup reminder.
    qputenv("FQ_OPEN_COMMAND", "true");
    // The page is opened with the command "true", which does nothing and reports success, so no
    // browser starts during the test.
    EXPECT_THROW(klick("Symbol_System_Online-Update"), ProgrammBeendet);
    // Taken back at once, since the environment belongs to the whole process and would reach later
    // tests.
    qunsetenv("FQ_OPEN_COMMAND");
    EXPECT_EQ(lineOf(QStringLiteral("Status.dat")), QStringLiteral("0"));
}

TEST_F(Menueauswahl, ALanguageChosenLaterIsSavedAndSaidInThatLanguage)
{
    // One language with all that must follow it: the saved file, the language code, the box title,
    // the start of the message and a word in the master data.
    struct Fall {
        const char* werkzeug;
        QByteArray datei;
        const char* qtSprache;
        const char* titel;
        const char* meldung;
        const char* keineKultur;   // the master-data set's first crop, which it shows when opened
    };
    started();
    // German, the language at the start, comes last. Every step is then a real change, and the
    // full text checked after the loop is the German one.
    for (const Fall& f : {Fall{"mnusystemsprache5", "5\r\n", "hu", "Velmo Flurantis - Információ",
                               "A nyelv megváltozott.", "nincs kultúra"},
                          Fall{"mnusystemsprache3", "3\r\n", "fr", "Velmo Flurantis - Information",
                               "La langue a été changée.", "aucune culture"},
                          Fall{"mnusystemsprache4", "4\r\n", "it", "Velmo Flurantis - Informazione",
                               "La lingua è stata cambiata.", "nessuna coltura"},
                          Fall{"mnusystemsprache2", "2\r\n", "en", "Velmo Flurantis - Information",
                               "The language has been changed.", "no crop"},
                          Fall{"mnusystemsprache1", "1\r\n", "de", "Velmo Flurantis - Information",
                               "Die Sprache ist umgestellt.", "keine Kultur"}}) {
        SCOPED_TRACE(f.werkzeug);
        driver.clearBoxes();
        klick(f.werkzeug);
        // The expected number is the file's first character: "5\r\n" gives 5.
        EXPECT_EQ(Sprache, QString::fromLatin1(f.datei).left(1).toInt());
        // Compares the whole content byte by byte, so the carriage return and line feed after the
        // digit count as well.
        EXPECT_EQ(os::readWholeFile(programFile(QStringLiteral("SPRACHE.DAT"))), f.datei);
        EXPECT_EQ(driver.language(), QString::fromLatin1(f.qtSprache));
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
        // The titles of every later box speak the new language too.
        EXPECT_EQ(driver.lastBox().title, QString::fromUtf8(f.titel));
        EXPECT_EQ(InfoTitel, QString::fromUtf8(f.titel));
        // Only the first sentence is compared for each language; the complete message is checked
        // once, after the loop.
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QString::fromUtf8(f.meldung)))
            << driver.lastBox().prompt.toStdString();
        // The change must also reach the stored data: after Hungarian is chosen, crop number 0
        // reads "nincs kultúra". The database is opened read-only and closed at the end of each
        // pass, before the next click.
        const Database set = Database::open(programFile(QStringLiteral("Stammdaten allgemein.0800")), {.readOnly = true});
        EXPECT_EQ(set.openRecordset(QStringLiteral("Select bezeichnung From Kulturen Where nummer = 0"))->Fields(0).Value(),
                  Variant(QString::fromUtf8(f.keineKultur)));
    }
    // The main window's menus are built once, when it is made: the message says when they follow.
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Die Sprache ist umgestellt. Sie gilt für die Fenster, die Sie von jetzt an öffnen; das "
                             "Menü, die Symbolleisten und der Aufgabenbereich des Hauptfensters zeigen sie ab dem "
                             "nächsten Start des Programms."));
}

TEST_F(Menueauswahl, TheLanguageStaysWhileAnotherWindowIsOpenOrTheFileCannotBeWritten)
{
    announce<1>(QStringLiteral("Anbauplan"));
    started();
    ASSERT_EQ(driver.language(), QStringLiteral("de"));
    driver.clearBoxes();
    // First case: an open window blocks the change, and variable, driver language and file must
    // all still say German.
    app().form<Fremd<1>>().Show();
    klick("mnusystemsprache5");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind."));
    EXPECT_EQ(Sprache, 1);
    EXPECT_EQ(driver.language(), QStringLiteral("de"));
    EXPECT_EQ(os::readWholeFile(programFile(QStringLiteral("SPRACHE.DAT"))), QByteArray("1\r\n"));
    app().form<Fremd<1>>().Unload();

    // A folder where the language file belongs: the message in the language still spoken, and nothing changes.
    QFile::remove(programFile(QStringLiteral("SPRACHE.DAT")));
    // A folder of the same name makes writing the file fail without any change of access rights.
    // The file has to be removed first, because mkdir fails while the name is taken.
    ASSERT_TRUE(QDir(folders.programDir()).mkdir(QStringLiteral("SPRACHE.DAT")));
    driver.clearBoxes();
    klick("mnusystemsprache2");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        QStringLiteral("Die gewählte Sprache kann im Programmordner nicht gespeichert werden. Bitte prüfen Sie Ihre "
                       "Zugriffsrechte. Die Sprache bleibt unverändert.\n\n")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(Sprache, 1);
    EXPECT_EQ(driver.language(), QStringLiteral("de"));
    // The titles follow the language, so the title shows whether a failed change was carried out
    // halfway.
    EXPECT_EQ(InfoTitel, QStringLiteral("Velmo Flurantis - Information"));
    EXPECT_NE(app().loadedForm<MDI0>(), nullptr) << "the program goes on";
}

// A program folder that has turned read-only while the program runs (here also its data folder): every language
// chosen is refused with the message in the language still spoken, and the language stays; the end still ends,
// without a word, also when the run marker cannot be written.
TEST_F(Menueauswahl, AReadOnlyProgramFolderKeepsTheLanguageAndStillEnds)
{
    started();
    BetriebsEinstellungen.KontrolleSicherung = 0;
    ReadOnlyOver nurLesen(folders.programDir());
    // Skipped rather than failed where write protection has no effect, for example for a root
    // user, who is not bound by the permission bits.
    if (!nurLesen.ready())
        GTEST_SKIP() << "the program folder cannot be made read-only here: " << nurLesen.why();
    // The release of all data sources, as a backup or a farm switch does, lets go of the text database too.
    TextquelleFreigeben();
    // German is left out because it is already the current language; the other four would each be
    // a change.
    for (const char* eintrag : {"mnusystemsprache2", "mnusystemsprache3", "mnusystemsprache4", "mnusystemsprache5"}) {
        driver.clearBoxes();
        EXPECT_NO_THROW(klick(eintrag)) << eintrag;
        ASSERT_EQ(driver.boxCount(), 1) << eintrag;
        EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(
            QStringLiteral("Die gewählte Sprache kann im Programmordner nicht gespeichert werden. Bitte prüfen Sie "
                           "Ihre Zugriffsrechte. Die Sprache bleibt unverändert.\n\n")))
            << driver.lastBox().prompt.toStdString();
        EXPECT_EQ(Sprache, 1) << eintrag;
        EXPECT_EQ(driver.language(), QStringLiteral("de")) << eintrag;
        // Released again, so that every pass starts like the first one, without the text database
        // held open.
        TextquelleFreigeben();
    }
    EXPECT_EQ(lineOf(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));

    driver.clearBoxes();
    // Comes last because it ends the program. No box may appear, although the folder is still
    // read-only.
    EXPECT_THROW(klick("mnueingabeende"), ProgrammBeendet);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
}

TEST_F(Menueauswahl, AFailingRowIsReportedAndTheNextRowStillRuns)
{
    // The factory for this window raises an error instead of returning a form. The return type is
    // still needed, so that the lambda fits the signature for registered windows.
    FensterAnmelden(QStringLiteral("stamm"), [](Application&) -> Form& { raise(err::OutOfMemory); });
    started();
    driver.clearBoxes();
    bool infoGezeigt = false;
    // Runs when the info window is shown modal. It has to unload the form, because a modal window
    // holds up the caller until it is closed.
    driver.onModal(QStringLiteral("logo"), [&](Form& f) {
        infoGezeigt = true;
        f.Unload();
    });
    Tool beide;
    // The name holds two keys, that of row 17 for the master data and that of row 43 for the info
    // window. The first fails, so the second shows whether the run continues.
    beide.name = QStringLiteral("eingabestammdaten+hilfeinfo");
    beide.caption = QStringLiteral("Stammdaten");
    // Calls the handler directly, since this tool is in no band and could not be clicked.
    MenueKlick(main(), beide);
    ASSERT_GE(driver.boxCount(), 1);
    const auto& fehler = driver.boxes().back();
    // The message names the error number and the tool's caption, not its internal name.
    EXPECT_TRUE(fehler.prompt.startsWith(QStringLiteral("Fehler 7 bei der Menüauswahl 'Stammdaten'.")))
        << fehler.prompt.toStdString();
    EXPECT_EQ(fehler.icon, MsgIcon::Critical);
    EXPECT_TRUE(infoGezeigt);
    EXPECT_EQ(driver.pointerHistory().back(), pointer::Default);
}

TEST_F(Menueauswahl, AToolWithoutKeyOnlyResetsTheCreationFlag)
{
    started();
    driver.clearBoxes();
    // Every tool of the design has a row now; a tool whose name holds no key stands in.
    Tool ohneSchluessel;
    ohneSchluessel.name = QStringLiteral("mnuohneschluessel");
    // The tool has to be in a band before klick can find it by name.
    main().mnu.addTool(QStringLiteral("Menü_System"), ohneSchluessel);
    // Set to creation mode first, so that the 0 afterwards can only come from the click.
    NeuAnlegen = -1;
    klick("mnuohneschluessel");
    EXPECT_EQ(NeuAnlegen, 0);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(driver.pointerHistory().back(), pointer::Default);
}

TEST_F(Menueauswahl, TheFarmEntryBringsAFarmWindowShownAtTheFirstStartToTheFront)
{
    announce<1>(QStringLiteral("Betriebe"));
    started();
    driver.clearBoxes();
    Form& betriebe = app().form<Fremd<1>>();
    betriebe.Show();                       // as the first start shows it: not modal
    // Makes the main window the active one. Without this step the farm window would still be in
    // front, and the check of the active form would prove nothing.
    app().mainForm()->Show();              // the user clicked the main window
    klick("mnueingabebetrieb");
    EXPECT_EQ(driver.boxCount(), 0) << "no error 400";
    EXPECT_TRUE(betriebe.visible());
    EXPECT_EQ(app().activeForm(), &betriebe);

    // Not open: the entry shows it modal, as it always did.
    betriebe.Unload();
    bool modal = false;
    // The handler is called only for a modal showing, so the flag tells the two ways of opening
    // the window apart.
    driver.onModal(QStringLiteral("Betriebe"), [&](Form& f) {
        modal = true;
        f.Unload();
    });
    klick("mnueingabebetrieb");
    EXPECT_TRUE(modal);
}

TEST_F(Menueauswahl, TheHelpEntriesAndTheMainWindowsF1OpenInstalledPages)
{
    started();
    driver.clearBoxes();
    // Records the pages to be opened; it has to exist before the first click.
    const RecordingOpener oeffner(folders.programDir());

    // The overview, then every page from its area's submenu.
    const std::vector<Form*> fensterVorher = app().forms();
    // Holds the overview once, then one entry for each page found in the submenus.
    QStringList erwartet;
    klick("mnuhilfehilfe");
    erwartet << os::joinPath(ProgrammPfad, Hilfeuebersicht);
    // Walks the help menu as it was built instead of a fixed list, so a new page is covered
    // without a change here. Entries that are not submenus are passed over.
    for (const Tool& untermenue : main().mnu.findBand(QStringLiteral("Menü_Hilfe"))->tools) {
        if (untermenue.kind != ToolKind::SubMenu)
            continue;
        for (const Tool& tool : main().mnu.findBand(untermenue.subBand)->tools) {
            klick(tool.name.toUtf8().constData());
            // The tool's name is the prefix HilfeseitenWerkzeug followed by the file name, so
            // cutting off the prefix leaves the page, such as "Rücksichern.HTM".
            erwartet << os::joinPath(ProgrammPfad, tool.name.mid(HilfeseitenWerkzeug.size()));
        }
    }
    klick("Aufgaben_Hilfe");
    // F1 goes to the active window, so the main window has to be in front for the key press below
    // to count.
    ASSERT_EQ(app().activeForm(), &main());
    driver.pressKey(key::F1);
    // Two more than expected are asked for: the task pane's entry and F1 each open the overview
    // once again.
    const QStringList seiten = oeffner.targets(int(erwartet.size()) + 2);
    ASSERT_EQ(seiten.size(), erwartet.size() + 2) << seiten.join(QLatin1Char(' ')).toStdString();
    // Each page must be reachable exactly once through the submenus; the 1 added is the overview
    // opened by the first click.
    EXPECT_EQ(erwartet.size(), qsizetype(Hilfeseiten().size()) + 1);
    // Every page once; the order is the processes', not the clicks'.
    for (const QString& seite : erwartet)
        EXPECT_TRUE(seiten.contains(seite)) << seite.toStdString();
    EXPECT_EQ(app().forms(), fensterVorher) << "no entry opened a window";
    for (const QString& seite : seiten) {
        SCOPED_TRACE(seite.toStdString());
        EXPECT_TRUE(QFileInfo::exists(seite)) << "the page is installed in the program folder";
        EXPECT_TRUE(seite.startsWith(ProgrammPfad));
    }
    // The help menu's first entry, the task pane's "Hilfe" and F1 in the main window open the overview.
    EXPECT_EQ(seiten.count(os::joinPath(ProgrammPfad, QStringLiteral("Hilfe.HTM"))), 3);
    EXPECT_TRUE(seiten.contains(os::joinPath(ProgrammPfad, QStringLiteral("Rücksichern.HTM"))));
    EXPECT_EQ(driver.boxCount(), 0);
}

// A window with one free and one locked text field, which gives the clipboard entries something to
// act on.
class Textfenster : public Form {
public:
    explicit Textfenster(Application& app) : Form(app, QStringLiteral("Textfenster")) {}
    TextBox txtText{this, QStringLiteral("txtText")};
    TextBox txtGesperrt{this, QStringLiteral("txtGesperrt")};
};

TEST_F(Menueauswahl, TheClipboardEntriesWorkOnTheFocusedTextField)
{
    started();
    Textfenster& f = app().form<Textfenster>();
    f.Show();
    f.txtText.setText(QStringLiteral("Winterweizen"));
    driver.focus(f.txtText);
    // Selects the first six letters of "Winterweizen". Copying gives "Winter" and leaves the field
    // alone; cutting the same selection leaves "weizen".
    f.txtText.setSelStart(0);
    f.txtText.setSelLength(6);
    klick("mnufenstertextkopieren");
    EXPECT_EQ(driver.clipboardText(), QStringLiteral("Winter"));
    klick("symfenstertextausschneiden");
    EXPECT_EQ(f.txtText.text(), QStringLiteral("weizen"));
    // Puts the insertion point behind the sixth and last letter, so that the pasted text is
    // appended.
    f.txtText.setSelStart(6);
    driver.setClipboardText(QStringLiteral(" 2025"));
    klick("mnufenstertexteinfügen");
    EXPECT_EQ(f.txtText.text(), QStringLiteral("weizen 2025"));

    // A click on the main window's toolbar makes the main window active: the entries still act on the
    // field of the window the user works in.
    f.txtText.setSelStart(0);
    f.txtText.setSelLength(6);
    // The main window is now active and the text field is not in it. The clipboard still holds "
    // 2025", so "weizen" can only come from this copy.
    app().mainForm()->Show();
    ASSERT_EQ(app().activeForm(), app().mainForm());
    klick("symfenstertextkopieren");
    EXPECT_EQ(driver.clipboardText(), QStringLiteral("weizen"));

    f.txtGesperrt.setText(QStringLiteral("fest"));
    // In a locked field cutting works like copying: the selected text reaches the clipboard, but
    // the field keeps it.
    f.txtGesperrt.setLocked(true);
    driver.focus(f.txtGesperrt);
    f.txtGesperrt.setSelStart(0);
    f.txtGesperrt.setSelLength(4);
    klick("mnufenstertextausschneiden");
    EXPECT_EQ(f.txtGesperrt.text(), QStringLiteral("fest"));
    EXPECT_EQ(driver.clipboardText(), QStringLiteral("fest"));
}

} // namespace
} // namespace fq::test

// The main window's title, the About window and the shell's messages speak the language chosen at the start;
// German keeps its texts.

#include "ShellTestSupport.h"

#include "resources/texts/tests/TextKeys.h"

#include "shell/logo.h"
#include "ui/Fensterwaechter.h"

#include <ostream>

namespace fq::test {
namespace {

struct Sprachfall {
    int sprache;
    const char* titel;
    const char* info;
    const char* programmversion;
    const char* systeminfo;
    const char* ok;
    const char* andereFenster;
};

void PrintTo(const Sprachfall& f, std::ostream* os) { *os << "Sprache " << f.sprache; }

const Sprachfall Sprachfaelle[] = {
    {1, "Velmo Flurantis, Stammdatenbetrieb: Stammdaten allgemein", "Velmo-Flurantis - Info", "Programmversion",
     "&Systeminfo...", "&Ok",
     "Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind."},
    {2, "Velmo Flurantis, Master-data set: Stammdaten allgemein", "Velmo-Flurantis - Info", "Program version",
     "&System info...", "&OK", "You can only call this function when all other windows are closed."},
    {5, "Velmo Flurantis, Törzsadatkészlet: Stammdaten allgemein", "Velmo-Flurantis - Információ", "Programverzió",
     "&Rendszerinfó...", "&OK", "Ez a funkció csak akkor hívható meg, ha minden más ablak be van zárva."},
};

class Shellsprachen : public ShellTest, public testing::WithParamInterface<Sprachfall> {
protected:
    // The start with the language file holding the case's language.
    MDI0& gestartet()
    {
        os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QString::number(GetParam().sprache));
        prepareMasterData();
        EXPECT_TRUE(start());
        return app().form<MDI0>();
    }
};

TEST_P(Shellsprachen, TitleAboutWindowAndGuardSpeakTheChosenLanguage)
{
    const Sprachfall& f = GetParam();
    MDI0& haupt = gestartet();
    EXPECT_EQ(haupt.caption(), QString::fromUtf8(f.titel));

    logo& info = app().form<logo>();
    EXPECT_EQ(info.caption(), QString::fromUtf8(f.info));
    EXPECT_EQ(info.Label8.caption(), QString::fromUtf8(f.programmversion));
    EXPECT_EQ(info.cmdSysInfo.caption(), QString::fromUtf8(f.systeminfo));
    EXPECT_EQ(info.Command1.caption(), QString::fromUtf8(f.ok));

    const int vorher = driver.boxCount();
    EXPECT_EQ(AndereFensterOffen(app(), 0, nullptr), -1) << "the About window is open";
    ASSERT_EQ(driver.boxCount(), vorher + 1);
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.andereFenster));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, Shellsprachen, testing::ValuesIn(Sprachfaelle),
                         [](const testing::TestParamInfo<Sprachfall>& i) { return "Sprache" + std::to_string(i.param.sprache); });

// Every text the shell, the window guards, the help and the data layer fetch by a fixed key finds a row with a
// text in each of the five languages, so that no message comes out empty or falls back to German.
TEST(ShellTextschluessel, EveryFetchedKeyHasItsTextInEveryLanguage)
{
    TextKeys keys;
    ASSERT_TRUE(keys.error().isEmpty()) << keys.error().toStdString();
    struct Key { const char* formular; const char* element; const char* teil; const char* eigenschaft; };
    const Key fetched[] = {
        {"Fensterwaechter", "fensteroffen", "", "fehler"},
        {"Fensterwaechter", "anderefenster", "", "fehler"},
        {"MDI0", "Titel", "", "betrieb"},
        {"MDI0", "Titel", "", "stammdatenbetrieb"},
        {"Hilfeseiten", "seite", "", "fehlt"},
        {"Hilfeseiten", "seite", "", "keinbetrachter1"},
        {"Hilfeseiten", "seite", "", "keinbetrachter2"},
        {"Hilfeseiten", "adresse", "", "keinprogramm"},
        {"Menuesteuerung", "adresse", "", "seite"},
        {"Menuesteuerung", "adresse", "", "mail"},
        {"Menuesteuerung", "auswahl", "", "fehler"},
        {"MDI0", "Start", "", "fehler"},
        {"MDI0", "Start", "", "zugriff1"},
        {"MDI0", "Start", "", "zugriff2"},
        {"MDI0", "Start", "", "import"},
        {"Referenzimporte", "Import", "", "zeile"},
        {"Referenzimporte", "Import", "", "zahl"},
        {"Referenzimporte", "Import", "", "weitere"},
        {"Referenzimporte", "Import", "", "gruppenname"},
        {"Referenzimporte", "Import", "", "keinegruppe"},
        {"Referenzimporte", "Import", "", "keinewerte"},
        {"Referenzimporte", "Import", "", "unlesbar"},
        {"frmstart", "programmordner", "", "belegt1"},
        {"frmstart", "programmordner", "", "belegt2"},
        {"frmstart", "Label1", "", "caption"},
        {"frmstart", "lblversion", "", "caption"},
        {"logo", "Fenster", "", "caption"},
        {"logo", "Label8", "", "caption"},
        {"logo", "Label11", "", "caption"},
        {"logo", "Label10", "", "caption"},
        {"logo", "Label1", "", "caption"},
        {"logo", "cmdSysInfo", "", "caption"},
        {"logo", "Command1", "", "caption"},
        {"logo", "cmdSysInfo", "", "fehler"},
        {"Datenpfad", "Ort", "", "keinordner"},
        {"Datenpfad", "DatenpfadLaden", "", "fehler1"},
        {"Datenpfad", "DatenpfadLaden", "", "fehler2"},
        {"Datenpfad", "LetztenBetriebLaden", "", "fehlt1"},
        {"Datenpfad", "LetztenBetriebLaden", "", "fehlt2"},
        {"Datenpfad", "LetztenBetriebLaden", "", "fehler"},
        {"Datenpfad", "BetriebslisteFuellen", "", "fehler1"},
        {"Datenpfad", "BetriebslisteFuellen", "", "fehler2"},
        {"Datenpfad", "BetriebsdatenbankOeffnen", "", "fehler"},
        {"Datenpfad", "Beschaedigt", "", "fehler"},
        {"DatenbankAnpassen", "System", "", "leer"},
        {"DatenbankAnpassen", "Version", "", "neuer1"},
        {"DatenbankAnpassen", "Version", "", "neuer2"},
        {"DatenbankAnpassen", "Version", "", "speichern"},
        {"DatenbankAnpassen", "Fehler", "", "neustart"},
        {"DatenbankAnpassen", "Fehler", "", "felder"},
        {"DatenbankAnpassen", "Fehler", "", "oeffnen"},
        {"DatenbankAnpassen", "Fehler", "", "ursachen"},
        {"DatenbankAnpassen", "Fehler", "", "schreibgeschuetzt"},
        {"DatenbankAnpassen", "Fehler", "", "geoeffnet"},
        {"DatenbankAnpassen", "Fehler", "", "berechtigung"},
        {"DatenbankAnpassen", "Fehler", "", "stammdaten"},
        {"DatenbankAnpassen", "Fehler", "", "anpassung"},
        {"Reorganisation", "Betrieb", "", "kopie"},
        {"Reorganisation", "Betrieb", "", "abbruch"},
        {"Reorganisation", "Betrieb", "", "beschaedigt"},
        {"Reorganisation", "Betrieb", "", "voll"},
        {"Reorganisation", "Betrieb", "", "platz"},
        {"Reorganisation", "Betrieb", "", "fehler1"},
        {"Reorganisation", "Betrieb", "", "fehler2"},
        {"Reorganisation", "Betrieb", "", "fertig"},
        {"Allgemein", "tabelle", "", "laden"},
        {"Allgemein", "tabelle", "", "speichern"},
        {"Allgemein", "tabelle", "", "speichernloeschen"},
        {"Allgemein", "tabelle", "", "teilung"},
        {"Allgemein", "tabelle", "", "loeschen"},
        {"Kennwort", "Abfrage", "", "start"},
        {"Kennwort", "Abfrage", "", "verschluesseln"},
        {"Kennwort", "Abfrage", "", "beschaedigt1"},
        {"Kennwort", "Abfrage", "", "beschaedigt2"},
        {"Kennwort", "Abfrage", "", "titel"},
        {"Kennwort", "Abfrage", "", "fehler"},
        {"Programmende", "Sicherung", "", "nie"},
        {"Programmende", "Sicherung", "", "tage"},
        {"Programmende", "Sicherung", "", "jetzt"},
        {"Massnahmenpruefung", "Zuordnung", "", "kopf"},
        {"Massnahmenpruefung", "Zuordnung", "", "zeile"},
        {"Massnahmenpruefung", "Zuordnung", "", "abhilfe"},
        {"Mengenanfall", "Wirtschaftsduenger", "", "fehlt"},
        {"Betriebsdatei", "Pruefung", "", "systemleer"},
        {"Betriebsdatei", "Pruefung", "", "keineversion"},
        {"Betriebsdatei", "Pruefung", "", "versionunlesbar"},
        {"Betriebsdatei", "Pruefung", "", "belegt"},
        {"Betriebsdatei", "Pruefung", "", "leer"},
        {"Betriebsdatei", "Pruefung", "", "tabellefehlt"},
        {"Betriebsdatei", "Pruefung", "", "keinbetrieb"},
        {"Betriebsdatei", "Pruefung", "", "journal1"},
        {"Betriebsdatei", "Pruefung", "", "journal2"},
        {"Betriebsdatei", "Schema", "", "trigger"},
        {"Betriebsdatei", "Schema", "", "triggerweitere"},
        {"Betriebsdatei", "Schema", "", "sicht"},
        {"Betriebsdatei", "Schema", "", "datentyp"},
        {"Menuesteuerung", "ende", "", "betriebe"},
        {"Betriebsdatei", "Datentyp", "AutoWert", "text"},
        {"Betriebsdatei", "Datentyp", "JaNein", "text"},
        {"Betriebsdatei", "Datentyp", "Waehrung", "text"},
        {"Betriebsdatei", "Datentyp", "Datum", "text"},
        {"Anzeigetext", "Teil", "", "text"},
        {"Anzeigetext", "Nutzungsart", "0", "text"},
        {"Anzeigetext", "Nutzungsart", "1", "text"},
        {"Anzeigetext", "Nutzungsart", "2", "text"},
        {"Anzeigetext", "Nutzungsart", "3", "text"},
        {"Anzeigetext", "Nutzungsart", "4", "text"},
        {"Anzeigetext", "Nutzungsart", "5", "text"},
        {"Anzeigetext", "Nutzungsart", "6", "text"},
    };
    for (const Key& k : fetched)
        EXPECT_TRUE(keys.hasAllLanguages(QString::fromUtf8(k.formular), QString::fromUtf8(k.element),
                                         QString::fromUtf8(k.teil), QString::fromUtf8(k.eigenschaft)))
            << k.formular << "/" << k.element << "/" << k.teil << "/" << k.eigenschaft;
}

} // namespace
} // namespace fq::test

/*
 * Each test gets its own folders and a fresh set of program globals, because those globals and the
 * service hooks outlive a single test. The fixture's constructor sets them up in a fixed order,
 * and its destructor releases the database and clears them again. A test then writes farm files by
 * path, names one of them in BetriebDatei and opens the farm window on it. From there the driver
 * plays the user, and the value helpers open the file by its path to check or prepare what is
 * stored.
 */
#pragma once

// The ground of the farm administration tests: fresh program and data folders with the text database, a test
// driver whose message boxes can act as the user who swaps disks, and small farm databases with the tables the
// farm windows read and write.

#include "data/DatenbankAnpassen.h"
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Dienste.h"
#include "data/Kennwort.h"
#include "data/Programmende.h"
#include "data/UpgradeSchritte.h"
#include "farms/Betriebe.h"
#include "farms/Betriebsverwaltung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <ostream>

// GoogleTest finds this overload through the namespace of the argument's type, so it stands beside
// QString in the global namespace and not in fq::test. Without it a failed comparison would print
// the string in GoogleTest's generic form instead of as quoted text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fq::test {

// A test driver that lets the test act before each message box is answered (to put in the next disk).
class Laufwerkstreiber : public TestDriver {
public:
    std::function<void(const MessageBoxRequest&)> vorDerBox;
    int messageBox(const MessageBoxRequest& request) override
    {
        // An empty std::function throws when called, so a test that sets no hook goes straight to
        // the answer. With a hook, what it changes is in place before the answer is returned.
        if (vorDerBox)
            vorDerBox(request);
        return TestDriver::messageBox(request);
    }
};

// The main window as far as the farm window reaches into it: its caption and icon.
class Hauptfenster : public Form {
public:
    explicit Hauptfenster(Application& app) : Form(app, QStringLiteral("MDI0")) { setMdiForm(true); }
    Picture picFq{this, QStringLiteral("picFq")};
};

// The order here is the column order of Allgemein, and each name becomes a text field of 50
// characters.
inline const QStringList Allgemeinfelder{
    "Betriebname", "Betriebanschrift1", "Betriebanschrift2", "Inhabername", "Inhaberanschrift1",
    "Inhaberanschrift2", "Kontonummer", "Bank", "Bankleitzahl", "PSKkonto", "Namenskonto", "Katgemeinde",
    "Gemeinde", "BBK", "Finanzamt", "Bezirk", "Bundesland", "Betriebsnummer", "Steuernummer", "DVRnummer",
    "Telefon", "Telefax", "Email", "Emailadresse", "Finanzamtadresse1", "Finanzamtadresse2", "Steuerberater",
    "Steuerberateradresse1", "Steuerberateradresse2", "Referat", "Mobil", "Internet", "UID", "NAPVGebiet"};

// A farm database at the program's schema version: Allgemein (name, street, town, remark, the NAPV area), the
// sub-farms and password store of Einstellungenspeziell, the farm's own Eigentümer row, the granted deviations of
// Rechtsabweichungen and System. The last sub-farm name takes
// `letzterTeilname` characters.
inline void betriebAnlegen(const QString& pfad, const QString& name, const QString& kennwort = KeinKennwort,
                           int letzterTeilname = 20)
{
    Database db = Database::create(pfad);
    TableDef allgemein{QStringLiteral("Allgemein")};
    for (const QString& f : Allgemeinfelder)
        allgemein.fields.append(FieldDef::text(f, 50, true));
    allgemein.fields.append(FieldDef::memo(QStringLiteral("Anmerkung"), true));
    db.createTable(allgemein);
    TableDef speziell{QStringLiteral("Einstellungenspeziell")};
    speziell.fields.append(FieldDef::text(QStringLiteral("Emailadresse"), 200, true));
    // This yields TCode1, TNummer1, TName1 up to TName10, 30 fields in all. With letzterTeilname =
    // 5 only TName10 shrinks to 5, while TName9 and TCode10 stay at 20. The QByteArray makes the
    // comparison one of text, since comparing the bare pointers would compare addresses.
    for (int n = 1; n <= 10; ++n)
        for (const char* art : {"TCode", "TNummer", "TName"})
            speziell.fields.append(FieldDef::text(QString::fromUtf8(art) + QString::number(n),
                                                  n == 10 && QByteArray(art) == "TName" ? letzterTeilname : 20, true));
    db.createTable(speziell);
    TableDef eigentuemer{QStringLiteral("Eigentümer")};
    eigentuemer.fields = {FieldDef::of(QStringLiteral("Aktiv"), FieldType::Integer),
                          FieldDef::of(QStringLiteral("nummer"), FieldType::Long),
                          FieldDef::text(QStringLiteral("Name"), 50, true),
                          FieldDef::text(QStringLiteral("Adresse1"), 50, true),
                          FieldDef::text(QStringLiteral("Adresse2"), 50, true),
                          FieldDef::text(QStringLiteral("Katgemeinde"), 50, true),
                          FieldDef::counter(QStringLiteral("Lnummer"))};
    db.createTable(eigentuemer);
    TableDef abweichungen{QStringLiteral("Rechtsabweichungen")};
    // This table gets its columns but no row, so reading it with wertAus gives null.
    abweichungen.fields = {FieldDef::counter(QStringLiteral("Lnummer"))};
    for (const char* f : {"Regel", "Wert", "Ab", "Bis", "Bescheid"})
        abweichungen.fields.append(FieldDef::text(QString::fromUtf8(f), 80, true));
    db.createTable(abweichungen);
    TableDef system{QStringLiteral("System")};
    for (const char* f : {"Version", "datenbankversion1", "datenbankversion2", "datenbankversion3",
                          "programmversion1", "programmversion2", "programmversion3"})
        system.fields.append(FieldDef::of(QString::fromUtf8(f), FieldType::Integer));
    system.fields.append(FieldDef::text(QStringLiteral("Sicherungpfad"), 255, true));
    system.fields.append(FieldDef::text(QStringLiteral("SicherungsDatum"), 8, true));
    system.fields.append(FieldDef::of(QStringLiteral("sicherungszeit"), FieldType::Long));
    db.createTable(system);

    // Adds one row and sets just the named fields; the others keep what AddNew gives them. The map
    // sorts its keys, so fields are set in name order, not in the order written below.
    auto zeile = [&db](const QString& tabelle, const std::map<QString, Variant>& werte) {
        auto rs = db.openRecordset(QStringLiteral("Select * from [") + tabelle + QLatin1Char(']'));
        rs->AddNew();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
    };
    // The name is stored with two blanks on either side, "Meier" as "  Meier  ", so code that
    // reads it has to trim. The owner's row below holds the same name without padding.
    zeile(QStringLiteral("Allgemein"), {{QStringLiteral("Betriebname"), Variant(QStringLiteral("  ") + name + QStringLiteral("  "))},
                                        {QStringLiteral("Betriebanschrift1"), Variant(QStringLiteral("Dorfstraße 1"))},
                                        {QStringLiteral("Betriebanschrift2"), Variant(QStringLiteral("1234 Ort"))},
                                        {QStringLiteral("Telefon"), Variant(QStringLiteral("0123"))},
                                        {QStringLiteral("Anmerkung"), Variant(QStringLiteral("Bemerkung ") + name)}});
    // The password goes into Emailadresse exactly as given, so a caller passes the stored form,
    // such as the result of KennwortSpeicher, and not the plain word.
    zeile(QStringLiteral("Einstellungenspeziell"), {{QStringLiteral("Emailadresse"), Variant(kennwort)},
                                                    {QStringLiteral("TCode1"), Variant(QStringLiteral(" A1 "))}});
    zeile(QStringLiteral("Eigentümer"), {{QStringLiteral("Aktiv"), Variant::integer(-1)},
                                         {QStringLiteral("nummer"), Variant(0)},
                                         {QStringLiteral("Name"), Variant(name)},
                                         {QStringLiteral("Katgemeinde"), Variant(QStringLiteral("Alt"))}});
    // The version numbers come from the program's own constants, so these farms move along when a
    // schema step is added.
    zeile(QStringLiteral("System"), {{QStringLiteral("Version"), Variant::integer(0)},
                                     {QStringLiteral("datenbankversion3"), Variant::integer(Anpassungsschritte)},
                                     {QStringLiteral("programmversion1"), Variant::integer(ProgrammVersion.haupt)},
                                     {QStringLiteral("programmversion2"), Variant::integer(ProgrammVersion.neben)},
                                     {QStringLiteral("programmversion3"), Variant::integer(ProgrammVersion.revision)},
                                     {QStringLiteral("Sicherungpfad"), Variant(QStringLiteral(" "))}});
}

// One value of a farm database (the first row of the table).
inline Variant wertAus(const QString& pfad, const QString& tabelle, const QString& feld)
{
    Database db = Database::open(pfad, OpenOptions{true, true});
    auto rs = db.openRecordset(QStringLiteral("Select * from [") + tabelle + QLatin1Char(']'));
    // An empty table has no current row to read, so it gives null; a caller cannot tell that from
    // a field that holds null.
    return rs->IsEOF() ? Variant::null() : rs->Fields(feld).Value();
}

// Changes the first row the query returns and leaves the rest alone. The table must already have a
// row, as there is no check for an empty one here.
inline void wertSetzen(const QString& pfad, const QString& tabelle, const QString& feld, const Variant& wert)
{
    Database db = Database::open(pfad, OpenOptions{false, true});
    auto rs = db.openRecordset(QStringLiteral("Select * from [") + tabelle + QLatin1Char(']'));
    rs->Edit();
    rs->Fields(feld).setValue(wert);
    rs->Update();
}

class FarmsTest : public ::testing::Test {
protected:
    FarmsTest()
    {
        // The reset has to come first, since it would otherwise wipe the paths, titles and flags
        // set below.
        GlobaleZuruecksetzen();
        ProgrammPfad = folders.programDir();
        DatenPfad = folders.dataDir();
        HinweisTitel = QStringLiteral("Flurantis Hinweis");
        FehlerTitel = QStringLiteral("Flurantis Fehler");
        FrageTitel = QStringLiteral("Flurantis Frage");
        LoeschFrageTitel = QStringLiteral("Flurantis Löschen");
        InfoTitel = QStringLiteral("Flurantis Information");
        // With 1 a farm counts as known, and Esc then closes the new-farm dialog; with 0 the
        // dialog stays open.
        BetriebVorhanden = 1;
        Sprache = 1;
        Dienste() = {};
        BetriebsverwaltungEinrichten();
        // Set after the services are emptied and set up, so that this counter is what remains. A
        // request to end the program then raises beendet instead of stopping the test run.
        Dienste().prozessBeenden = [this] { ++beendet; };
        BetriebsfensterDienste() = {};
        QFile::copy(buildDir() + QStringLiteral("/resources/texte.mdb"), folders.programFile(QStringLiteral("texte.mdb")));
        os::writeLineFile(folders.programFile(QStringLiteral("PFAD.DAT")), DatenPfad);
        app().setMainForm(app().form<Hauptfenster>());
    }
    ~FarmsTest() override
    {
        // The database is released while the application still exists, as driver and folders are
        // destroyed only after this body. Emptying the services also drops the hook that holds
        // this fixture's pointer.
        DatenbankFreigeben(app());
        Dienste() = {};
        BetriebsfensterDienste() = {};
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }
    // Builds the path only; the file need not exist, so tests also use it for a farm still to be
    // made.
    QString daten(const QString& datei) const { return folders.dataFile(datei); }
    // A farm in the data folder.
    QString betrieb(const QString& datei, const QString& kennwort = KeinKennwort)
    {
        // Only the last suffix is cut, so "Hof A.0801" gives the farm name "Hof A". The farm does
        // not become the current one; the test sets BetriebDatei itself.
        betriebAnlegen(daten(datei), QFileInfo(datei).completeBaseName(), kennwort);
        return daten(datei);
    }
    QStringList datendateien() const
    {
        // Sorted by name and without hidden files or folders, so two listings can be compared
        // directly.
        return QDir(folders.dataDir()).entryList(QDir::Files, QDir::Name);
    }
    QStringList boxtexte() const
    {
        QStringList texte;
        for (const auto& b : driver.boxes())
            texte << b.prompt;
        return texte;
    }
    // The farm window, opened on the current farm and shown (not modal, so that the test is its user).
    Betriebe& betriebeOeffnen()
    {
        // The cast is unchecked and relies on BetriebeOeffnen returning the farm window.
        auto& f = static_cast<Betriebe&>(BetriebeOeffnen(app()));
        f.Show();
        return f;
    }

    // Declared before the driver, so the folders are made first and outlive it.
    TempFolders folders;
    Laufwerkstreiber driver;
    int beendet = 0;
};

} // namespace fq::test

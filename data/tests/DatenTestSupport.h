#pragma once

// The ground the data-layer tests stand on: a fresh program and data folder, a test driver in place of the
// desktop, the program-wide variables as at start, fakes for the services of the windows above, and small farm
// databases made with just the tables and fields a test touches.

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Dienste.h"
#include "data/Programmende.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/os/FileState.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <ostream>

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace fq::test {

// A table of the given fields; rows of values in field order.
struct Tabelle {
    QString name;
    QList<FieldDef> felder;
    QList<QList<Variant>> zeilen;
};

inline void tabelleAnlegen(Database& db, const Tabelle& t)
{
    TableDef def;
    def.name = t.name;
    def.fields = t.felder;
    db.createTable(def);
    Transaction zusammen(db);
    auto rs = db.openRecordset(QStringLiteral("Select * from [") + t.name + QLatin1Char(']'));
    for (const QList<Variant>& zeile : t.zeilen) {
        rs->AddNew();
        for (int i = 0; i < zeile.size(); ++i)
            rs->Fields(i).setValue(zeile[i]);
        rs->Update();
    }
    zusammen.commit();
}

inline FieldDef lang(const char* name)
{
    return FieldDef::of(QString::fromUtf8(name), FieldType::Long);
}
inline FieldDef kurz(const char* name)
{
    return FieldDef::of(QString::fromUtf8(name), FieldType::Integer);
}
inline FieldDef text(const char* name, int laenge = 50)
{
    return FieldDef::text(QString::fromUtf8(name), laenge, true);
}

// The farm window as far as the data layer reaches into it.
class Betriebsfenster : public Form {
public:
    ListBox lstbetriebe{this, QStringLiteral("lstbetriebe")};
    TextBox txtdatenpfad{this, QStringLiteral("txtdatenpfad")};
    CheckBox chkstamm{this, QStringLiteral("chkstamm")};
    CommandButton cmdbetriebloeschen{this, QStringLiteral("cmdbetrieblöschen")};
    DataSource datallgemein{QStringLiteral("datallgemein")};
    DataSource datEinSp{QStringLiteral("datEinSp")};
    int auswahlKlicks = 0;

    explicit Betriebsfenster(Application& app) : Form(app, QStringLiteral("Betriebe"))
    {
        Betriebsfensterdaten() = {&datallgemein, &datEinSp};
        lstbetriebe.onClick = [this] { ++auswahlKlicks; };
    }
    ~Betriebsfenster() override { Betriebsfensterdaten() = {}; }
};

// Waits until the file's last change lies a few seconds back, as a farm's does at a later start: only then are an
// earlier run's findings about it kept.
inline void LetzteAenderungAbwarten(const QString& datei)
{
    const qint64 geaendert = os::fileState(datei)->changedNs;
    const auto jetzt = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    while (jetzt() < geaendert + 4'000'000'000LL)
        QThread::msleep(50);
}

class DatenTest : public ::testing::Test {
protected:
    DatenTest()
    {
        GlobaleZuruecksetzen();
        ProgrammPfad = folders.programDir();
        DatenPfad = folders.dataDir();
        // The messages come from the text database, which every program folder holds, in German.
        Sprache = 1;
        EXPECT_TRUE(QFile::copy(buildDir() + QStringLiteral("/resources/texte.mdb"),
                                folders.programFile(QStringLiteral("texte.mdb"))));
        BetriebDatei = QStringLiteral("Hof.0801");
        FehlerTitel = QStringLiteral("Flurantis Fehler");
        InfoTitel = QStringLiteral("Flurantis Information");
        WarnTitel = QStringLiteral("Flurantis Warnung");
        Dienste() = {};
        Dienste().prozessBeenden = [this] { ++beendet; };
    }
    ~DatenTest() override
    {
        DatenbankFreigeben(app());
        Dienste() = {};
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }

    // The current farm database (created on first use) with these tables.
    Database betrieb(const QList<Tabelle>& tabellen = {})
    {
        const QString pfad = os::joinPath(DatenPfad, BetriebDatei);
        Database db = QFileInfo::exists(pfad) ? Database::open(pfad) : Database::create(pfad);
        for (const Tabelle& t : tabellen)
            tabelleAnlegen(db, t);
        return db;
    }

    // The prompts of the boxes shown so far.
    QStringList meldungen() const
    {
        QStringList texte;
        for (const auto& box : driver.boxes())
            texte << box.prompt;
        return texte;
    }

    TempFolders folders;
    TestDriver driver;
    int beendet = 0;   // how often the process was ended
};

} // namespace fq::test

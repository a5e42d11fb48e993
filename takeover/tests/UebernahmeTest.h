#pragma once

// The ground of the takeover tests: a program and data folder with a farm of this program, an old installation
// folder, old farms made as Jet files (a farm of layout 0 with the built-in rows, which each test fills further),
// the window driven as a user drives it, and the new farms read back.

#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/JetSchreiber.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPair>
#include <QString>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace fq {
class UeberFQ;
}

namespace fq::test {

using Felder = QList<QPair<QString, Variant>>;

// The old farm of layout 0 with the built-in rows only, as its Jet file holds it, named `betriebname`.
QList<JetTabelle> Altbetrieb(const QString& betriebname, const QString& version = QStringLiteral("2.EM"));

JetTabelle& Tabelle(QList<JetTabelle>& alt, const QString& name);
// Appends a row: the named fields hold the values, every other field Null.
void Anfuegen(JetTabelle& t, const Felder& werte);
// Sets a field of every row of the table.
void Setzen(JetTabelle& t, const QString& feld, const Variant& wert);

class UebernahmeTest : public ::testing::Test {
protected:
    UebernahmeTest();
    ~UebernahmeTest() override;

    // Writes an old farm file into the old installation folder.
    void altSchreiben(const QString& datei, const QList<JetTabelle>& tabellen);
    UeberFQ& fenster();
    // Runs the takeover over the old folder (or the folder typed) with the answers given for its boxes; true when the program ended.
    bool uebernehmen(std::initializer_list<int> antworten, const QString& pfad = QString());
    // A new farm of the data folder, opened as this program opens a farm file (without the upgrade).
    Database neu(const QString& datei);
    // Every value of one field of a new farm's table, in key order.
    QList<Variant> spalte(const QString& datei, const QString& tabelle, const QString& feld,
                          const QString& ordnung = QStringLiteral("Lnummer"));
    QStringList datenordner() const;
    // The prompts of the boxes shown, without the questions.
    QStringList meldungen() const;

    TempFolders folders;
    TestDriver driver;
    QString altOrdner;
};

} // namespace fq::test

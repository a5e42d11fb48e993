#pragma once

// Writes Jet 4 database files for the tests of the takeover of old farms. Nothing on Debian writes Jet files,
// and no file of the previous program generation may serve, so the fixtures are made here: a farm database
// written at schema version 0 (the previous generation's layout) becomes the Jet file that generation kept.
//
// Only what a reader needs is written: the database page with its scrambled header, the catalogue
// (MSysObjects), one table definition per table (over several pages where the columns need it), data pages
// with every row, long-value pages for the memos too long to stand in their row, and the page-usage map of
// each table. No indexes, no properties, no relations: a reader of the rows does not use them.

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fq::test {

struct JetSpalte {
    QString name;
    FieldType typ = FieldType::Long;
    int groesse = 0;          // Text: characters (1..255)
    bool zaehler = false;     // Long: the auto-numbered key
};

struct JetTabelle {
    QString name;
    QList<JetSpalte> spalten;
    QList<QList<Variant>> zeilen;   // one value per column, Null allowed

    int spalte(const QString& name) const;   // -1 when missing (case-insensitive)
};

// The file's bytes: page after page of 4096 bytes.
QByteArray JetDatenbank(const QList<JetTabelle>& tabellen);
void JetDateiSchreiben(const QString& pfad, const QList<JetTabelle>& tabellen);

// Every table of a farm database with its fields and rows in key order, as the Jet file of that farm holds them.
// `System.Version` becomes a text field holding `version` ("2.EM" for the previous generation).
QList<JetTabelle> JetTabellenAusBetrieb(const Database& db, const QString& version = QStringLiteral("2.EM"));

// The old farm of the rows files given (in the format of the built-in rows, read in order): a farm database written at
// layout 0, as its Jet file holds it.
QList<JetTabelle> JetAltbetrieb(const QStringList& zeilendateien);

} // namespace fq::test

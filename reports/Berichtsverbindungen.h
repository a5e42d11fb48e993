#pragma once

// The report framework's own connections to the current farm database and its picture of the farm's schema: the
// user tables and the foreign-key relations, read anew at every press of a print button (a farm switch between
// two presses is picked up so). The relational print run registers them with the engine.

#include <QString>
#include <cstdint>
#include <vector>

namespace fq {

// One entry of either list: a table (Tabelle, Abfrage) or one column pair of a relation.
struct LLSchemaEintrag {
    QString Tabelle;
    QString RelationsName;     // parent table & "2" & child table
    QString Elterntabelle;
    QString Kindtabelle;
    QString Elternspalte;
    QString Kindspalte;
    QString Abfrage;           // "SELECT * FROM [table]" (of the parent for a relation)
};

// The lists of the last reading; the index of the last entry is size() - 1, -1 when empty.
const std::vector<LLSchemaEintrag>& LLTabellen();
const std::vector<LLSchemaEintrag>& LLRelationen();

// Opens the three print connections on the current farm database after reading its schema.
// (LLVerbindungenSchliessen, with the release of all data sources, is in data/Datenquellen.h.)
void LLVerbindungenOeffnen();
// Reads the schema: user tables without the engine's own ("sqlite_") and the classic system tables ("MSys", letter
// case significant), and one relation entry per column pair of every foreign key.
void SchemaLesen();

// The first entry of that exact name (letter case significant), else -1.
std::int16_t TabelleSuchen(const QString& tabelle);
std::int16_t RelationSuchen(const QString& relation);

} // namespace fq

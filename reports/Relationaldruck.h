#pragma once

// The relational print run: a report project printed over the tables of the farm database and the foreign-key
// relations between them. Every user table, its fields, two sort orders per column and every relation are
// registered with the engine; the engine then names, from the project, the table it prints at top level and the
// child tables it prints below each row, and the run opens their rows and hands them over.
//
// Field names: "Tabelle.Feld" for a row's own fields; "Kind.Spalte@Eltern.Spalte:Feld" for the row the row refers
// to, and the same pattern once more for the row that one refers to. Key values of those queries enter as bound
// values. The farm password's hash (Einstellungenspeziell.Emailadresse) is never registered nor handed over, so
// that a project from the user's folder cannot print it.
//
// Before the run the report form drops and reopens the report connections (LLVerbindungenSchliessen,
// LLVerbindungenOeffnen) and registers the tables (LLTabellenRegistrieren). Every way out of the run releases the
// connections and the rows it opened.

#include "platform/db/Database.h"

#include <QString>
#include <cstdint>

namespace fq {

class Application;
class Berichtsformular;
class Recordset;

// Registers the tables, their fields (from each table's first row), their sort orders and the relations of the
// last schema reading with the engine, over a connection of its own.
void LLTabellenRegistrieren(Application& app, Berichtsformular& formular);
// The sort orders "Spalte ASC" ("Spalte [+]") and "Spalte DESC" ("Spalte [-]") of every column.
void AdoFeldnamenRegistrieren(Application& app, Recordset& zeilen, const QString& tabelle);
// The fields of the current row as "praefix & Spalte"; with `nurBenutzte`, only the names the project uses (and
// nothing when a non-empty prefix is not used at all). Texts and memos as text, dates as date, Booleans as
// ".T."/".F.", the rest as numbers, Null as "(NULL)" with the column's type.
void AdoDatensatzUebergeben(Application& app, Recordset& zeilen, const QString& praefix, bool nurBenutzte);
// "'" for a column type whose values are texts, else "".
QString SqlWert(FieldType typ);

// What the top-level rows are restricted by: the print run takes no query text from outside, only a window's
// own condition on one table.
struct LLTabellenfilter {
    enum class Modus : std::int16_t { Tabelle = 0, Angehaengt = 1 };
    Modus modus = Modus::Tabelle;
    QString tabelle;      // the table the condition applies to; other top-level tables print whole
    QString bedingung;    // appended to "SELECT * FROM [tabelle]" in mode Angehaengt
};

// The whole run for action 0 (preview), 1 (printer), 3 (printer with the options dialog), 4 (XLS) or 5 (PDF),
// `kopien` times (0 counts as 1 and is set to 1). A start that fails shows "Fehler beim Start des
// Druckauftrags" with the status; a preview that cannot be shown "Fehler beim Preview erstellen".
void LLRelationalDrucken(Application& app, Berichtsformular& formular, std::int16_t aktion,
                         const QString& exportname, const LLTabellenfilter& filter, std::int16_t& kopien);

// The designer on the project, with the tables registered; it previews the tables' first rows.
void LLRelationalDesigner(Application& app, Berichtsformular& formular);

// Prints the rows of one table (top level: `index` into LLTabellen, else into LLRelationen) with their parent
// rows and child tables, and the table's end; returns the last status (-99 once the user aborted, the job then
// ended).
int UntertabellenDrucken(Application& app, bool unterebene, Recordset& zeilen, std::int16_t index,
                         const QString& sortierung, std::int16_t zaehler, Berichtsformular& formular);

} // namespace fq

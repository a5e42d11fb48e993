#pragma once

// The program's one way to read and write the farm database: a data source is bound to the farm file, runs one
// query and stands on a row that the caller reads or edits field by field. Rows are changed only through the
// recordset (edit or append, then update; delete row by row), never by an insert, update or delete statement.
// Values that a user typed enter a query only through its `?` placeholders (`werte`).

#include "platform/db/DataSource.h"
#include "platform/runtime/RuntimeError.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace fq {

class Application;

// Binds the data source to the farm database (DatenPfad and BetriebDatei; a folder and a file, when both are
// given, name another database file), runs the query and positions it: with rows, the last-row flag moves to the
// last row, then the first-row flag to the first (flags count when they hold -1). Mode, any letter case:
//   "LOAD"  true when rows were found (the first row is current after a move to the last and back);
//   "EDIT"  true when rows were found, and the current row is being edited;
//   "ADD"   a new row is being appended, also on a query without rows; true.
// Any other mode, or an empty query, gives false. Failures pass to the caller; the table name is not used.
bool DatenOeffnen(const QString& tabelle, DataSource& quelle, const QString& sql, const QString& modus,
                  std::int16_t ersteZeile = -1, std::int16_t letzteZeile = 0, const QString& ordner = QString(),
                  const QString& datei = QString(), const QList<Variant>& werte = {});

// The same with named options, for new code: the mode is an enum, the row flags are bools.
enum class Oeffnen { Laden, Bearbeiten, Anfuegen };
struct OeffnenOptionen {
    Oeffnen modus = Oeffnen::Laden;
    bool ersteZeile = true;              // with rows, the first row is current (after the last, when asked)
    bool letzteZeile = false;            // with rows, move to the last row first (counts the rows)
    QList<Variant> werte;                // the values of the query's `?` placeholders
    QString ordner{};                    // with datei: another database file than the farm's
    QString datei{};
};
bool DatenOeffnen(const QString& tabelle, DataSource& quelle, const QString& sql, const OeffnenOptionen& optionen);

// The farm's working year (Einstellungenspeziell.EinstellungJahr) in four characters, cut or padded with blanks;
// "-1" when the farm has none.
QString ArbeitsjahrLaden();

// Writes the pending edit or append. A failure is reported with FehlerMelden (Speichern) and gives false; the edit
// then stays pending.
bool DatenSpeichern(Application& app, const QString& tabelle, DataSource& quelle);

// Deletes every row the query returns from the farm database, all of them or none: a failure rolls the
// deletion back, shows the delete message and gives false. An empty query gives false, a query without rows
// true.
bool DatenLoeschen(Application& app, const QString& tabelle, DataSource& quelle, const QString& sql,
                   const QList<Variant>& werte = {});

// What failed, for the uniform error box: a load, a save, a delete, or a named operation (`tabelle` then names
// the operation, as the plot split does).
enum class Fehlermodus { Laden, Speichern, Loeschen, Teilung };

// The uniform error box of a failed operation. Errors 94, 380 and 383 are passed over without a box and leave
// the mouse pointer alone; every other error shows its box and resets the pointer. False after a box was shown,
// true when the error was passed over, so a caller that stops on false stops after a shown error.
bool FehlerMelden(Application& app, const QString& tabelle, const RuntimeError& fehler, Fehlermodus modus);

// Releases data sources so that no data source of the program holds the farm file: with the only-this flag -1
// the given one; otherwise the main window's four, the farm window's two while it is open, the hidden check form
// "frmDaten" and report host "frmAus9" (unloaded), and the report connections. The texts stay read: their file is
// never held.
void DatenbankFreigeben(Application& app, std::int16_t nurDiese = 0, DataSource* quelle = nullptr);

} // namespace fq

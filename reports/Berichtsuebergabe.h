#pragma once

// Data of the farm database turned into named, typed entries of the engine's current job. The names are the
// contract with the report projects:
//   LLFeldUebergeben     "Tabelle.Feld" from the current row of a form's data source
//   LLWertDefinieren     kind 0: every column of the current row of the host's datLL1 under its bare name;
//                        kinds 1 (number), 3 (Boolean), 4 (text): one value under the caller's name
//   LLTabelleUebergeben  "Tabelle.Feld" for every field of a table's first row, as fields or as variables
// Numbers go as text in the program's regional format, dates as their day serial rounded to single precision.

#include "data/Berichtskopf.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace fq {

class Application;
class DataSource;

// One field (0-based index) of the data source's current row, by its classic type code: Integer, Long and
// Currency as numbers (Null as 0), Text and Memo as texts (Null as one blank, defined as variable and as field);
// other types define nothing. A failure is shown (number and text) and the hand-over goes on.
void LLFeldUebergeben(Application& app, DataSource& quelle, int index, int typ, const QString& tabelle);

// Kind 1: `zahl` as a number field; kind 3: `wahr` (-1 true) as a Boolean field; kind 4: `text` as a variable and
// then as a field; kind 0: the columns of datLL1's current row, Nulls as "0" (numbers, Booleans, dates) or ""
// (texts). The flag is kept for the callers, which all define fields.
void LLWertDefinieren(Application& app, std::int16_t art, bool alsFeld, const QString& name, double zahl = 0,
                      std::int16_t wahr = 0, const QString& text = QString());

// Kind 1 for a number a record may lack (the kilograms of a line without weight): `zahl` as a number field, or
// Null, which the engine's arithmetic carries and a cell prints empty.
void LLZahlDefinieren(Application& app, const QString& name, const std::optional<double>& zahl);

// Points datLL1 at the table (all rows, or the row of Lnummer `schluessel` when it is not 0) and defines every
// field of the first row as "Tabelle.Feld": as fields when `alsFeld` is not 0, else as variables. Null values go
// as kind 0 hands them; a table without rows defines nothing. A numeric field "Lagerstelle" goes as the name of
// its store, read through `lagerQuelle` (the host's datTemp when none is given).
void LLTabelleUebergeben(Application& app, std::int16_t alsFeld, const QString& tabelle, double schluessel = 0,
                         DataSource* lagerQuelle = nullptr);

// The text definer of the field sheets' header (BerichtKopfDaten): each name as a text variable and field.
TextvariableDefinieren LLTextDefinieren(Application& app);

} // namespace fq

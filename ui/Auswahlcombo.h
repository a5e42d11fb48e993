#pragma once

// The behaviour every lookup combo shares. A lookup combo refers a record to a master-data row, a year or a
// plot part: its `Tag` holds the key of the chosen row as text, its text a normalised display text. The cycle:
// focus gained -> AuswahllisteLaden, typing -> ComboSuchen, focus lost -> AuswahlPruefen (its result is the
// window's new entry-validity flag). Taking over a picked row needs the record display texts and lives with them.
//
// List kinds of AuswahllisteLaden: 1 crops, 2 varieties of a crop (value = crop key), 3 growth stages of a group
// (value = group), 4 compensation payments, 5 crop rotations, 6 measure types, 7 field pieces, 8 years of the
// actual plan, 9 the statement given as value. ComboSuchen numbers alike up to 5, then 6 field pieces, 7 years,
// 8 and 9 the statement given as value.
//
// Check kinds of AuswahlPruefen: 0 name `bezeichnung` or number (Tag = lnummer), 1 year, 2 part, 3 crop and
// variety, 4 as 0 with Tag = nummer, 5 name `Name` or number, 7 short name `Kurzbezeichnung` or number.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

class DataSource;
class Form;
class LookupCombo;

// A referenced item as every list shows it: the number right-aligned in four characters, a blank, the trimmed
// name. A Null raises 94.
QString NummerUndName(const Variant& nummer, const Variant& name);

// Sets the rows that may be chosen, plus the row the record already references (the key in the combo's `Tag`),
// so that a deactivated item stays visible on old records. Keys enter the statement only as whole numbers; an
// empty or other key is refused as the statement would be (3075).
void AuswahllisteLaden(DataSource& daten, std::int16_t art, LookupCombo& combo, const QString& wert);

// Opens the drop-down; the first typed character decides between searching by number and by name, and while
// searching by name the rows are narrowed to the names beginning with the typed text (bound as a value).
void ComboSuchen(DataSource& daten, std::int16_t art, LookupCombo& combo, const QString& wert,
                 const QString& listenfeld);

// Checks the typed text against the rows: an exact name, or the number at the start of the text, selects the row
// (key into `Tag`, display text into the text; the data source stays on it) and gives 1. Anything else shows the
// input error with the message keys, puts the focus back and gives 0. Mode 0 gives 0 and any mode other than 1
// gives 1, both without a check.
std::int16_t AuswahlPruefen(Form& formular, DataSource& daten, std::int16_t modus, LookupCombo& combo,
                            std::int16_t art, std::int32_t sorte, std::int16_t leerErlaubt,
                            const QString& schluessel1, const QString& schluessel2);

} // namespace fq

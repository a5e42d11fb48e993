#pragma once

// How a stored reference is shown in a control: the row with the key is looked up in the data source's rows,
// the key goes into the control's Tag and a display text built from the row into its Text. The number-and-name
// text is the number right-aligned in four characters (only its last four digits when longer), a blank and the
// trimmed name.

#include <QString>
#include <cstdint>

namespace fq {

class Control;
class DataSource;
class LookupCombo;

// Display kinds: which column must equal the key, and what Text receives.
//   0  lnummer   nummer and bezeichnung
//   1  nummer    nummer and bezeichnung
//   2  lnummer   feldstücknummer and feldstückbezeichnung, " Teil ", Teil
//   3  kultur (and Sorte = second key)   kulturnummer and kulturbezeichnung, " / ", Sortenummer and SorteBezeichnung
//   4  lnummer   nummer and Name
//   5  Jahr      two blanks and Jahr          (the clear flag does not apply)
//   6  Teil      six blanks and Teil          (the clear flag does not apply)
//   7  lnummer   Kurzbezeichnung
// The first matching row wins and stays current; without a match the source stands after its last row and the
// control keeps its values, except that kind 3 with the clear flag -1 empties Text. A clear flag other than 0
// sets only Tag and empties Text. The control is a text field, combo box or lookup combo. Returns 1 on a match,
// 0 otherwise; a Null in a shown column raises 94 after Tag was set.
std::int16_t AnzeigeTextSetzen(std::int32_t schluessel, DataSource& quelle, Control& ziel, std::int16_t art,
                               std::int32_t zweiterSchluessel = 0, std::int16_t leeren = 0);

// A row picked in a lookup combo: its bound key goes into the combo's Tag and the row's display text of kind
// `art` (the kinds above) into its Text.
void AuswahlUebernehmen(DataSource& quelle, LookupCombo& combo, std::int16_t art);

// " Teil " and the part, as a plot's part follows its field piece in a shown text, in the current language.
QString TeilText(const QString& teil);

// The shown name of a crop's usage type (0 arable land … 6 other usable area) in the current language; the
// stored value is the number. Empty for a number outside.
QString NutzungsartText(std::int32_t nutzungsart);

} // namespace fq

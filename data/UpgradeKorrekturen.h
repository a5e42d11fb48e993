#pragma once

// The data corrections of the farm database upgrade: what each step writes into every row of its table. The
// steps that only change the schema have none. Empty (Null) values satisfy no rule: an empty name contains no
// keyword, an empty flag is neither 1 nor different from 0.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

class Recordset;

struct Datenkorrektur {
    QString tabelle;                             // every row of this table is corrected
    void (*zeileSetzen)(Recordset& zeile);       // sets the fields of the row being edited
};

// The correction of upgrade step `schritt` (0 to 28); nullptr for a step that only changes the schema.
const Datenkorrektur* DatenkorrekturVon(int schritt);

// The rules of the corrections, on the values of one row.

// Step 3: the article name without the article-group label that older versions wrote in front of it ("Saatg.
// Weizen" becomes "Weizen"). Only a label at the start of the name counts; other names are returned unchanged.
Variant ArtikelOhneGruppe(const Variant& bezeichnung);
// Step 5: 1 for a fertiliser plan whose name contains "Gewässerschutz" (exact letters), else 0.
std::int16_t Gewaesserschutzplan(const Variant& bezeichnung);
// Step 12: the measure-type group (0 to 8) that the keywords of the name give; 8 when none matches.
std::int16_t Massnahmengruppe(const Variant& bezeichnung);
// Step 14: the greening factor of a crop: 1 when set aside or a fallow, else 0.7 for peas, else 0.
Currency Greeningfaktor(const Variant& bezeichnung, const Variant& stillegung);
// Step 16: 1 for a permanent crop (any usage but arable land, or a fallow), else 0.
std::int16_t Dauerkultur(const Variant& bezeichnung, const Variant& nutzungsart);

} // namespace fq

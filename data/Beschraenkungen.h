#pragma once

// The restrictions of a cropping record combined from those of its field piece and of its crop: of two nitrogen
// limits the stricter holds, a fertiliser kind or plant-protection group is allowed only when both allow it, and
// the record carries the codes of both, the field's first. The main-crop proposal, the record editor's crop change
// and the writer of new plots (data/Neuanlagen.h) use it.

#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <optional>

namespace fq {

class Recordset;

// The restriction fields of a field piece, a crop or a cropping record, in the order they are treated.
struct Beschraenkungen {
    std::array<Variant, 3> stickstoff;      // Stickstoffmenge, Stickstoffmenge2, Stickstoffmenge3; Null = no limit
    std::array<Variant, 4> duengerart;      // Düngerart1 to Düngerart4; 0 = not allowed
    std::array<Variant, 7> pflschmgruppe;   // Pflschmgruppe1 to Pflschmgruppe7; 0 = not allowed
    std::array<Variant, 3> codierung;       // Codierung1 to Codierung3
};

struct KombinierteBeschraenkungen {
    std::array<Variant, 3> stickstoff;
    std::array<std::int16_t, 4> duengerart{};
    std::array<std::int16_t, 7> pflschmgruppe{};
    // Codierung1 to Codierung6; a slot without a code leaves the record's field as it is.
    std::array<std::optional<QString>, 6> codierung;
};

// The nitrogen limit: the smaller of the values present; an empty value is no limit, so the other holds, and two
// empty values give an empty one. A kind or group: 0 when either is 0, otherwise 1 (empty counts as allowed). The
// codes: the field's Codierung1 to 3, then the crop's, each that is not empty in the next free slot; the field's
// Codierung1 also counts as empty when it holds only blanks.
KombinierteBeschraenkungen BeschraenkungenKombinieren(const Beschraenkungen& feld, const Beschraenkungen& kultur);

// The restriction fields of the current row.
Beschraenkungen BeschraenkungenLesen(Recordset& rs);
// Into the record being edited or appended.
void BeschraenkungenSchreiben(Recordset& rs, const KombinierteBeschraenkungen& b);

} // namespace fq

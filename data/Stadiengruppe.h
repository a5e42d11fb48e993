#pragma once

// The growth stages a crop offers: the stages of its own group (Kulturen.ECGruppe), or, where that group has no
// active stage (a crop of no group, a mixture, a fallow), the general BBCH scale, a built-in group of its own
// (builtin-rows.tsv); the built-in "no crop" (Aktiv -1) offers only its own group. A measure's and a cropping record's stage (EC) is a stage number of that group.

#include "platform/runtime/Variant.h"

#include <cstdint>
#include <set>

namespace fq {

class DataSource;
class Database;

// The Nummer of the general BBCH scale's group.
inline constexpr std::int16_t AllgemeineBbchGruppe = 99;

// The farm's groups as the choice needs them: those holding an active stage and the general scale's key (0 where
// the farm lacks it).
struct Stadiengruppen {
    std::set<std::int32_t> mitStadien;
    std::int32_t allgemeine = 0;

    // The group a crop of group `eigene` offers.
    std::int32_t angeboten(std::int32_t eigene) const;
};

// Reads the groups through the data source, or from the database (bound values; a failure raises).
Stadiengruppen StadiengruppenLesen(DataSource& quelle);
Stadiengruppen StadiengruppenLesen(Database& db);

// The stages a crop offers: the group, and whether it is the general scale standing in for the crop's own group.
struct Stadienangebot {
    Variant gruppe = Variant::null();   // Null for a crop that is not found
    bool allgemein = false;
};

// What the crop with the key offers, read through `quelle`.
Stadienangebot StadienangebotLesen(DataSource& quelle, const Variant& kultur);

// The group the crop with the key offers, read through `quelle`; Null for a crop that is not found.
Variant AngeboteneStadiengruppe(DataSource& quelle, const Variant& kultur);

} // namespace fq

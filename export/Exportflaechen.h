#pragma once

// The figures the export window proposes for a harvest year: the utilised, arable and grassland area of the actual
// plan's main crops (by the usage type of their crop) and the livestock units of the year's livestock rows, each
// row's units rounded to two decimals before they are added. A row with an empty area, head count or unit figure
// adds nothing; a main crop whose crop row is gone raises 3021.

#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

namespace fq {

struct Exportflaechen {
    Currency nutzflaeche;
    Currency ackerflaeche;
    Currency gruenlandflaeche;
    Currency viehbestand;
};

Exportflaechen ExportflaechenBerechnen(const Database& db, int jahr);

} // namespace fq

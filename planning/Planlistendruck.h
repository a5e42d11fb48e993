#pragma once

// The printed plan lists: the application plan (one line per plan row: item, plot, quantities per hectare and per
// plot, in the item's unit and in kilograms) and the shopping list (one line per item: total quantity, its weight,
// cost and average price). One record producer serves every plan kind: the kind's builder makes the lines, the
// hand-over gives each line to the engine under the fixed names the report projects use.

#include "planning/Planlistenzeile.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace fq {

class Application;

// The list a project prints, by its name: "<prefix>Liste_Ausbringungsplan" or "<prefix>Liste_Einkaufsliste"
// (a name holding both is a shopping list); a name holding neither keeps the list prepared before.
Planlistenart PlanlistenartDesProjekts(const QString& projekt, const QString& praefix, Planlistenart bisher);

// The sample record of the design hand-over.
PlanListenZeile PlanListenMuster();

// One record to the engine: the progress, the farm data "Allgemein.*", the 21 "Datenzeile." values, printed.
void PlanListenZeileUebergeben(Application& app, const PlanListenZeile& zeile, std::int16_t prozent);

// The lines of a plant-protection plan. The application plan: the plan's rows by cropping record and row number,
// a row without its cropping record or product left out, a row whose product has no unit an empty line. The
// shopping list: per product of the plan's rows in the year its totals; the placeholder product has none.
std::vector<PlanListenZeile> PSMPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart art);

} // namespace fq

#pragma once

// The printed plan lists: the application plan (one line per plan row: item, plot, quantities per hectare and per
// plot, in the item's unit and in kilograms) and the shopping list (one line per item: total quantity, its weight,
// cost and average price). One record producer serves every plan kind: the kind's builder makes the lines, the
// hand-over gives each line to the engine under the fixed names the report projects use.

#include "planning/Planart.h"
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

// One record to the engine: the progress, the farm data "Allgemein.*", the 21 "Datenzeile." values (and
// "Datenzeile.Saatstufe" `mitStufe`), printed.
void PlanListenZeileUebergeben(Application& app, const PlanListenZeile& zeile, std::int16_t prozent, bool mitStufe);

// The lines of a plan of a kind. The application plan: the plan's rows by cropping record and row number, a row
// without its cropping record or item left out, a row whose item has no unit an empty line (but for its grade).
// The shopping list: per item (and grade) that the plan's rows in the year use, active or not, its totals, in the
// kind's order of the items (and by the grade's number); the placeholder item and grade have none.
std::vector<PlanListenZeile> PlanListenZeilenLesen(const Planart& art, std::int32_t plan, std::int32_t jahr,
                                                   Planlistenart liste);
// The plant-protection plans', the seed plans' and the fertiliser plans' lines.
std::vector<PlanListenZeile> PSMPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste);
std::vector<PlanListenZeile> SaatplanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste);
std::vector<PlanListenZeile> DuengerPlanListenZeilen(std::int32_t plan, std::int32_t jahr, Planlistenart liste);

} // namespace fq

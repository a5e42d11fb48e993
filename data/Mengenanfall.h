#pragma once

// The calculation of the farm-manure accumulation tab: the year's nitrogen or phosphorus from the livestock
// (data/Wirtschaftsduengeranfall) stored in the fertiliser rows, where every later reader of a fertiliser's
// contents finds it. Every fertiliser's `AnfallZ` becomes its total of this run (0 for one that nothing feeds);
// a fertiliser with a total above 0 gets the content in per cent of its year's mass, total / annual quantity /
// the unit's kilograms × 100, unrounded, into `N` or `p`.

#include "data/Wirtschaftsduengeranfall.h"

#include <QStringList>
#include <cstdint>

namespace fq {

class Application;

// Writes the run in one transaction: all of it or, on a database error (which passes on), nothing. Gives the
// names (trimmed) of the manures that received a total but whose content cannot be taken: no annual quantity
// above 0, no unit row or a unit factor of 0; they keep their content.
QStringList MengenanfallSpeichern(std::int32_t jahr, Naehrstoff naehrstoff);

// The calculation button: the run, a failure shown as a failed save of "Dünger", then one warning per manure
// without its quantity (after the transaction), and the notice that "Dünger" changed.
void MengenanfallBerechnen(Application& app, std::int32_t jahr, Naehrstoff naehrstoff);

} // namespace fq

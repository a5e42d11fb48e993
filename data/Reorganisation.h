#pragma once

#include <cstdint>

namespace fq {

class Application;
class RuntimeError;

// Compacts the current farm database into "DATEN.SIC" of the data folder (an old one is deleted first), checks
// the compacted copy and only then puts it in place of the farm file, which is therefore never left half
// written; "DATEN.SIC" stays behind. The callers release every data source first (DatenbankFreigeben): a farm
// file still held by the program is not replaced. A data folder with less room than the farm file is a full disk
// before anything else is tried. `abgebrochen` becomes 0 when the reorganisation ran to its end, 1 after a
// reported failure (a full disk among them). A damaged farm database ends the program after its
// message, with the master-data set remembered for the next start.
void BetriebReorganisieren(Application& app, std::int16_t& abgebrochen);

// The messages of a reorganisation that failed with this error: a full disk (61, 3026) with the rule on free
// space, a damaged database (3031) ends the program as above, any other error names farm, folder and error.
void ReorganisationsfehlerMelden(Application& app, const RuntimeError& fehler);

} // namespace fq

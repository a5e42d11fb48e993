#pragma once

// The farm's map windows as the windows below them open them: the field pieces and the cropping plan offer the map,
// the import of the aid application's geometry and the geometry's check list, which live in a folder above theirs.
// The map's set-up installs the calls at start; unset, the entries stay disabled.

#include <functional>

namespace fq {

class Application;

struct Kartenaufrufe {
    // The map on `jahr` (0: its latest year), showing the field pieces or the plots.
    std::function<void(Application&, int jahr, bool feldstuecke)> karte;
    // The import of a file's polygons for the field pieces or the plots of `jahr` (0: the latest year).
    std::function<void(Application&, int jahr, bool feldstuecke)> importieren;
    // The findings of the checks of the year's polygons (0: the latest year).
    std::function<void(Application&, int jahr)> pruefliste;
};

Kartenaufrufe& KartenAufrufe();

} // namespace fq

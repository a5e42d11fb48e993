#pragma once

// The nutrient prices page: the price of one kilogram of each pure nutrient, which the margin report values the
// withdrawal with.

#include "settings/Einstellungsseite.h"

#include <array>

namespace fq {

class EinstDuengungen : public Einstellungsseite {
public:
    explicit EinstDuengungen(Application& app);

    Frame Frame1;
    // N, P2O5, K2O, CaO, Mg, S, boron, Cu, Zn, Mn, Fe
    std::array<Panel, 11> panDuenger;
    std::array<NumberBox, 11> txtDuenger;
};

} // namespace fq

#pragma once

// The animal types window: the master-data frame with the animal type's short name, kind and livestock-unit
// factors, and its table of the yearly manure quantity and nutrient output per animal: ten rows (nitrogen for
// three feedings, before and after spreading losses, phosphate for two, potash, the quantity) by four manure
// systems (deep litter, slurry, solid manure, liquid manure).

#include "masterdata/Stammdatenfenster.h"

#include <memory>
#include <vector>

namespace fq {

class frmTierarten : public Stammdatenfenster {
public:
    explicit frmTierarten(Application& app);
    ~frmTierarten() override;

    static constexpr int ZEILEN = 10;
    static constexpr int SPALTEN = 4;

    using Stammdatenfenster::liste;
    using Stammdatenfenster::textfeld;
    using Stammdatenfenster::zahl;
    // The manure table's field of a row (1 to 10) and a system column (0 deep litter to 3 liquid manure).
    NumberBox& anfall(int zeile, int spalte) const;

private:
    LayoutNode seiteAllgemein();
    Control& ueberschrift(const QString& name, const QString& text);

    std::vector<std::unique_ptr<Control>> m_eigene;   // the table's headings
};

} // namespace fq

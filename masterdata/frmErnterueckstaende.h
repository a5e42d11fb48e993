#pragma once

// The crop residues window: the master-data frame with the residue's unit, its average yield and price, the
// nutrients that residues left on the field return and those that residues carried off withdraw (the nutrient
// rows harvest goods share), and the BALIS pair of the window's own two entries.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmErnterueckstaende : public Stammdatenfenster {
public:
    explicit frmErnterueckstaende(Application& app);
    ~frmErnterueckstaende() override;

    using Stammdatenfenster::zahl;

    FormDataSource dateinheit;
    LookupCombo cboEinheit;
    BalisFelder balis;

private:
    std::vector<std::unique_ptr<Control>> m_eigene;   // the nutrient page's captions
};

} // namespace fq

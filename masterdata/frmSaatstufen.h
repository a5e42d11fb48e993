#pragma once

// The seed grades window: the master-data frame with a short name and the BALIS assignment from the window's
// own three entries.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmSaatstufen : public Stammdatenfenster {
public:
    explicit frmSaatstufen(Application& app);

    BalisFelder balis;

};

} // namespace fq

#pragma once

// The assessment kinds window: the master-data frame with a unit text, ten proposed values and the two flags
// that put an assessment kind on the IP and UBAG field sheets.

#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmBonituren : public Stammdatenfenster {
public:
    explicit frmBonituren(Application& app);

    Panel panVorschlag;
};

} // namespace fq

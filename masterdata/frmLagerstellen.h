#pragma once

// The stores window: the master-data frame with its four fields and nothing else.

#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmLagerstellen : public Stammdatenfenster {
public:
    explicit frmLagerstellen(Application& app);
};

} // namespace fq

#pragma once

// The quality criteria window: the master-data frame with a unit text, the plausible range of the measured
// value and the BALIS assignment from the window's own entries.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmQualitaetskriterium : public Stammdatenfenster {
public:
    explicit frmQualitaetskriterium(Application& app);

    BalisFelder balis;

private:
    NumberBox& m_minimum;
    NumberBox& m_maximum;
};

} // namespace fq

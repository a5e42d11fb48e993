#pragma once

// The quality criteria window: the master-data frame with a unit text, the plausible range of the measured
// value and the BALIS assignment from the window's own entries.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"

namespace fq {

// A plausible range of measured values: the maximum within its field's range and not below the minimum, where
// both are set and neither is 0 (which stands for no limit). The harvest windows take the range as the values
// a measurement may have; a minimum above the maximum would leave none.
bool PlausiblerBereich(const NumberBox& minimum, const NumberBox& maximum);

class frmQualitaetskriterium : public Stammdatenfenster {
public:
    explicit frmQualitaetskriterium(Application& app);

    BalisFelder balis;

private:
    NumberBox& m_minimum;
    NumberBox& m_maximum;
};

} // namespace fq

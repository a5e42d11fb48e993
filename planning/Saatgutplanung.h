#pragma once

// The seed plans: the list window `Saatgutplanung` and the editor `SaatgutPlanungDetails`, the plan engine
// configured with the seed-plan tables, the varieties of the plot's crop as items and a seed grade per line.

#include "planning/Planeditor.h"
#include "planning/Planliste.h"

namespace fq {

class Saatgutplanung : public Planliste {
public:
    explicit Saatgutplanung(Application& app);
};

class SaatgutPlanungDetails : public Planeditor {
public:
    explicit SaatgutPlanungDetails(Application& app);
};

} // namespace fq

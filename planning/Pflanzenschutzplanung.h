#pragma once

// The plant-protection plans: the list window `PSMplanung` and the editor `PSMPlanungDetails`, the plan engine
// configured with the plant-protection tables, the products as items and their texts.

#include "planning/Planeditor.h"
#include "planning/Planliste.h"

namespace fq {

class PSMplanung : public Planliste {
public:
    explicit PSMplanung(Application& app);
};

class PSMPlanungDetails : public Planeditor {
public:
    explicit PSMPlanungDetails(Application& app);
};

} // namespace fq

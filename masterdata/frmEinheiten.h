#pragma once

// The units window: the master-data frame with a unit's short name and its factor to kilograms.

#include "masterdata/Stammdatenfenster.h"

namespace fq {

class frmEinheiten : public Stammdatenfenster {
public:
    explicit frmEinheiten(Application& app);

protected:
    void felderLeeren() override;

private:
    NumberBox& m_faktor;
};

} // namespace fq

#pragma once

// The agri-environment programme page: the measures of the 2007 and the 2015 programme the farm takes part in.

#include "settings/Einstellungsseite.h"

#include <array>

namespace fq {

class EinstOEPUL2007 : public Einstellungsseite {
public:
    explicit EinstOEPUL2007(Application& app);

    Panel SSPanel1;
    Frame Frame1;
    Frame Frame2;
    std::array<CheckBox, 8> chkM;  // chkM1 to chkM8
    CheckBox chk2015M1;

private:
    void eigeneLaden() override;
};

} // namespace fq

#pragma once

// The print panel of every list report: the list of report projects (cboLLFilter), the print button (cmdLL, whose
// Tag holds the chosen action code), the action list (cboLL) and the arrow button that opens it (cmdLLDown).

#include "platform/forms/Controls.h"

namespace fq {

class Form;

struct Druckleiste {
    explicit Druckleiste(Form* form);

    Panel panLL;
    ComboBox cboLLFilter;
    CommandButton cmdLL;
    CommandButton cmdLLDown;
    ComboBox cboLL;
};

} // namespace fq

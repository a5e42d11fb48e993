#pragma once

// The print panel of every list report: the list of report projects (cboLLFilter), the print button (cmdLL, whose
// Tag holds the chosen action code), the action list (cboLL) and the arrow button that opens it (cmdLLDown), and
// whether the project chosen when the window closes is chosen again when the list is next filled.

#include "platform/forms/Controls.h"

namespace fq {

class Form;

struct Druckleiste {
    explicit Druckleiste(Form* form, bool projektMerken = true);

    Panel panLL;
    ComboBox cboLLFilter;
    CommandButton cmdLL;
    CommandButton cmdLLDown;
    ComboBox cboLL;
    // A panel that does not remember stores nothing when its window closes, and each fill of its project list
    // stands on the first project, whatever another version of the program left remembered.
    const bool projektMerken;
};

} // namespace fq

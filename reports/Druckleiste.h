#pragma once

// The print panel of every list report: the list of report projects (cboLLFilter), the print button (cmdLL, whose
// Tag holds the chosen action code), the action list (cboLL) and the arrow button that opens it (cmdLLDown), and
// whether the project chosen when the window closes is chosen again when the list is next filled. The project list
// shows a shipped project by its name in the program's language; the code and the settings know it by its file.

#include "platform/forms/Controls.h"

#include <QStringList>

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

    // The project each entry of cboLLFilter stands for: its file name without ".lst", one of the user's folder
    // with the marker before it.
    QStringList projekte;
    // The project of the chosen entry; the list's text where no entry is chosen.
    QString gewaehltesProjekt() const;
    // Chooses the entry of the project `projekt`; false (and the choice unchanged) when the list holds none.
    bool projektAuswaehlen(const QString& projekt);
};

} // namespace fq

#pragma once

// The window "ISOXML exportieren": a crop year, a choice of its plots and the version of ISO 11783-10, then the folder
// the file goes to (the stick's root); it writes TASKDATA/TASKDATA.XML there and says which plots it wrote and which
// it could not. A file over 2 MB is told before it is written, and a TASKDATA that holds a terminal's work is
// replaced only when the user agrees, kept whole under another name beside the new one.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "taskdata/Taskdaten.h"

#include <set>

namespace fq {

class IsoxmlExport : public Form {
public:
    explicit IsoxmlExport(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Panel panVersion;
    ComboBox cboVersion;
    Panel panSchlaege;
    ListBox lstSchlaege;
    CommandButton cmdAlle;
    Label lblHinweis;
    CommandButton cmdExportieren;
    CommandButton cmdSchliessen;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    taskdata::Version version() const;
    std::set<int> gewaehlteSchlaege() const;
    // Writes the chosen plots into `ziel`/TASKDATA after the questions the file and the old folder call for;
    // false when nothing was written (a question said no, or it failed and said so).
    bool exportieren(const QString& ziel);

private:
    void schlaegeLaden();
    void ordnerWaehlen();

    bool m_laedt = false;
};

// Announces the window to the main menu (entry "ISOXML exportieren …").
void TaskdatenEinrichten();

} // namespace fq

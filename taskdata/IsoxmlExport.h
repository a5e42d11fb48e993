#pragma once

// The window "ISOXML exportieren": a crop year, a choice of its plots, the version of ISO 11783-10 and the jobs that
// go with the plots (none, one of the year's plans, or the year's measures dated today or later), then the folder the
// file goes to (the stick's root); it writes TASKDATA/TASKDATA.XML there (with LINKLIST.XML in version 4) and says
// which plots and how many jobs it wrote and which it could not. A file over 2 MB is told before it is written, and a TASKDATA that holds a terminal's work is
// replaced only when the user agrees, kept whole under another name beside the new one.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "taskdata/Auftragsexport.h"
#include "taskdata/Taskdaten.h"

#include <set>
#include <vector>

namespace fq {

class IsoxmlExport : public Form {
public:
    explicit IsoxmlExport(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Panel panVersion;
    ComboBox cboVersion;
    Panel panAuftraege;
    ComboBox cboAuftraege;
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

    // What the entries of cboAuftraege stand for.
    struct Auftragswahl {
        enum Quelle { Keine, Plan, Massnahmen };
        Quelle quelle = Keine;
        taskdata::Exportplan plan;
    };
    Auftragswahl auftragswahl() const;
    // Writes the chosen plots into `ziel`/TASKDATA after the questions the file and the old folder call for;
    // false when nothing was written (a question said no, or it failed and said so).
    bool exportieren(const QString& ziel);

private:
    void schlaegeLaden();
    void auftraegeLaden(int jahr);
    void ordnerWaehlen();

    bool m_laedt = false;
    std::vector<Auftragswahl> m_auftraege;
};

// Announces the window to the main menu (entry "ISOXML exportieren …").
void TaskdatenEinrichten();

} // namespace fq

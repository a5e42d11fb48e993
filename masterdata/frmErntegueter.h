#pragma once

// The harvest goods window: the master-data frame with the good's unit, yield, price, dry matter and energy, ten
// quality criteria with a plausible minimum and maximum each, the nutrients 100 kg of it withdraw and fix (the
// nutrient rows crop residues share) and the BALIS pair of the window's nine categories.
//
// A slot whose criterion changes takes the criterion's own limits into the limits that are 0; a limit the user
// set, 0 included, stays as long as the criterion does.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <array>
#include <memory>
#include <vector>

namespace fq {

class frmErntegueter : public Stammdatenfenster {
public:
    static constexpr int SLOTS = 10;

    explicit frmErntegueter(Application& app);
    ~frmErntegueter() override;

    using Stammdatenfenster::zahl;

    // The criterion combo of a slot and its data source, slot 1 first.
    LookupCombo& cboErntegueterBezeichnung(int slot) { return *m_kriterien[size_t(slot - 1)]; }
    NumberBox& txtErntegueterMin(int slot) const;
    NumberBox& txtErntegueterMax(int slot) const;

    FormDataSource datErntegueterEinheit;
    LookupCombo cboErntegueterEinheit;
    BalisFelder balis;

private:
    void datenLaden(Recordset& rs) override;
    void felderLeeren() override;
    // The slot's criterion was left with an offered row: when it is another than the slot held, its limits
    // go into the slot's limits that are 0.
    void kriteriumUebernehmen(int slot);
    void slotsMerken();

    std::vector<std::unique_ptr<FormDataSource>> m_kriteriendaten;
    std::vector<std::unique_ptr<LookupCombo>> m_kriterien;
    std::vector<Verweiscombo*> m_kriterienverweise;
    std::array<QString, SLOTS> m_slotkriterium;       // the criterion each slot held when it was loaded or set
    std::vector<std::unique_ptr<Control>> m_eigene;   // captions of the quality and nutrient pages
};

} // namespace fq

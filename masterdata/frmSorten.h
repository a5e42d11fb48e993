#pragma once

// The varieties window: the master-data frame with the variety's unit, its five crops, five seed grades with their
// rate and price, the plausible rates and the two BALIS pairs (main crop and catch crop).

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmSorten : public Stammdatenfenster {
public:
    static constexpr int KULTUREN = 5;
    static constexpr int SAATSTUFEN = 5;

    explicit frmSorten(Application& app);
    ~frmSorten() override;

    using Stammdatenfenster::zahl;

    LookupCombo& cboSortenEinheit() { return *m_combos[0]; }
    LookupCombo& cboSortenKulturzuordnung(int n) { return *m_combos[size_t(n)]; }
    LookupCombo& cboSortenSaatstufe(int n) { return *m_combos[size_t(KULTUREN + n)]; }

private:
    std::vector<std::unique_ptr<FormDataSource>> m_daten;   // the lookups' data sources, before their combos
    std::vector<std::unique_ptr<LookupCombo>> m_combos;     // unit, crops 1 to 5, seed grades 1 to 5
    std::vector<std::unique_ptr<Panel>> m_beschriftungen;

public:
    Panel panSortenBalisCodeHF;
    NumberBox txtSortenBalisCodeHF;
    Panel panSortenBalisZuordnungHF;
    ComboBox cboSortenBalisZuordnungHF;
    Panel panSortenBalisCodeZF;
    NumberBox txtSortenBalisCodeZF;
    Panel panSortenBalisZuordnungZF;
    ComboBox cboSortenBalisZuordnungZF;

private:
    void datenSchreiben(Recordset& rs) override;
    LayoutNode seiteAllgemein();

    std::vector<std::unique_ptr<Control>> m_eigene;   // the labels over the seed-grade table
    BalisZuordnung m_hauptfrucht;
    BalisZuordnung m_zwischenfrucht;
};

} // namespace fq

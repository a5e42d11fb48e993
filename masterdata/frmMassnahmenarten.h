#pragma once

// The measure types window: the master-data frame with the type's group, whether its measures carry costs or
// revenues, five machines and five workers each with its hours per hectare, five assessment kinds and the BALIS
// measure category for a main and for a catch crop.

#include "masterdata/BalisZuordnung.h"
#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <memory>
#include <vector>

namespace fq {

class frmMassnahmenarten : public Stammdatenfenster {
public:
    static constexpr int SLOTS = 5;
    // The three kinds of resource slots, in the order of the record check.
    enum Ressource { Maschinen, Arbeitskraefte, Bezeichnungen };

    explicit frmMassnahmenarten(Application& app);
    ~frmMassnahmenarten() override;

    using Stammdatenfenster::liste;
    using Stammdatenfenster::zahl;

    // A slot's combo ("cboMaschinen2") and, for machines and workers, its hour field ("txtMaschinen2").
    LookupCombo& combo(Ressource r, int slot) { return *m_combos[size_t(r * SLOTS + slot - 1)]; }
    NumberBox& stunden(Ressource r, int slot) const;

    Panel panMassnahmenart;
    OptionButton optMassnahme1;   // costs
    OptionButton optMassnahme2;   // revenues
    BalisFelder balisHF;
    BalisFelder balisZF;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;

    std::vector<std::unique_ptr<FormDataSource>> m_daten;
    std::vector<std::unique_ptr<LookupCombo>> m_combos;
    std::vector<std::unique_ptr<Control>> m_eigene;   // the captions of the slot groups
};

} // namespace fq

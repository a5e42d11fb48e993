#pragma once

// The crop rotations window: the master-data frame with ten crop slots, each a crop of the crop table and the
// kind in which it is grown there (main, secondary or catch crop, or none). The cropping-plan wizard reads the
// slots in their order; the window only keeps them.

#include "masterdata/Stammdatenfenster.h"
#include "platform/forms/LookupCombo.h"

#include <array>
#include <memory>
#include <vector>

namespace fq {

class frmFruchtfolgen : public Stammdatenfenster {
public:
    static constexpr int SLOTS = 10;
    // The stored kinds 1 to 3, in the order of their options.
    static constexpr int ARTEN = 3;

    explicit frmFruchtfolgen(Application& app);
    ~frmFruchtfolgen() override;

    // The crop combo of a slot, slot 1 first.
    LookupCombo& cboKulturen(int slot) { return *m_slots[size_t(slot - 1)].combo; }
    // The option of a slot's kind: 1 main crop, 2 secondary crop, 3 catch crop.
    OptionButton& optArt(int slot, int art) { return *m_slots[size_t(slot - 1)].arten[size_t(art - 1)]; }
    // The slot's stored kind as its options show it: 0 when none is set.
    int art(int slot) const;

    Panel panKulturen;

private:
    void datenLaden(Recordset& rs) override;
    void datenSchreiben(Recordset& rs) override;
    void felderLeeren() override;

    struct Slot {
        std::unique_ptr<FormDataSource> daten;
        std::unique_ptr<LookupCombo> combo;
        std::unique_ptr<Panel> beschriftung;
        std::array<std::unique_ptr<OptionButton>, ARTEN> arten;
    };
    std::vector<Slot> m_slots;
    std::array<std::unique_ptr<Panel>, ARTEN> m_artkoepfe;   // the captions over the three option columns
};

} // namespace fq

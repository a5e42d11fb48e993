#pragma once

// The landowner list "Auswertung Grundstückseigentümer": the projects "Grundstueckseigentuemer..." printed over the
// relational run, the land owners restricted by the filter list (active, inactive, all but the farm's own row).
// Every action prints the same rows; the filter applies to the owners' table alone. No menu or tree node opens
// the window: the report tree's master-data list of owners is the one users are offered.

#include "reports/Berichtsfenster.h"

namespace fq {

class AusGrundstueckseigentuemer : public Berichtsfenster {
public:
    explicit AusGrundstueckseigentuemer(Application& app);

    Panel panFilter;
    ComboBox cboFilter;

protected:
    void FormularLaden() override;
    bool DruckPruefen() override;
    LLTabellenfilter Tabellenfilter() const override;
};

} // namespace fq

#pragma once

// The general field sheet "Auswertung Schlagblatt": the filter window in its field-sheet setting, with the ten
// section switches (the measures' own lines, the details, and the eight detail blocks), and the field sheet's
// operations behind it. The window hands the field sheet the chosen cropping records, parts, period and
// switches; the field sheet prints plot by plot through the projects "Schlagblatt*.lst".

#include "reports/fieldsheet/Schlagblatt.h"
#include "reports/filtershell/Berichtsfilter.h"

namespace fq {

class AusSchlagblatt : public Berichtsfilter {
public:
    explicit AusSchlagblatt(Application& app);

    Schlagblatt Bericht;

    void DatenAufbereiten(const QString& modus) override;
};

// Announces the window to the report tree, whose node "Schlagblaetter" and the main window's entries open it.
void SchlagblattEinrichten();

} // namespace fq

#pragma once

// The contribution-margin window "Auswertung Deckungsbeitrag": the filter window in its margin setting, with the
// grouping by field, crop or variety and the fertiliser valuation by allocation or by nutrient withdrawal, and
// the margin report behind it. The window hands the report the chosen cropping records, parts, period, grouping
// and valuation; the report prints group by group through the projects "Deckungsbeitrag*.lst", the grouping's
// list project ("Deckungsbeitrag_Liste_Schläge", "…_Kulturen", "…_Sorten") one line per section.

#include "reports/filtershell/Berichtsfilter.h"
#include "reports/margin/Deckungsbeitragsbericht.h"

namespace fq {

class AusDB : public Berichtsfilter {
public:
    explicit AusDB(Application& app);

    Deckungsbeitragsbericht Bericht;

    void DatenAufbereiten(const QString& modus) override;

};

// Announces the window to the report tree, whose node "Deckungsbeitrag" and the main window's entries open it.
void DeckungsbeitragEinrichten();

} // namespace fq

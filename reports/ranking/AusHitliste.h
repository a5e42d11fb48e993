#pragma once

// The ranking-list window "Auswertung Hitliste": the filter window in its ranking setting, with the grouping by
// plot, crop or variety, the sort entry and its direction, and the ranking list behind it. The print button
// builds the whole list (Hitlistenbericht), loads one cropping record per ranking row into the report host's
// datLL1 and runs the query reports' print run over them, which hands over ranking row 1, 2, 3 ... as it walks
// the records: once for a list project ("Hitliste_Liste_Schläge", "…_Kulturen", "…_Sorten" and the user's
// copies), 13 times for the six shipped chart projects ("Hitliste_Grafik_…"), one chart a pass.

#include "reports/filtershell/Berichtsfilter.h"
#include "reports/ranking/Hitlistenbericht.h"

namespace fq {

class AusHitliste : public Berichtsfilter {
public:
    explicit AusHitliste(Application& app);

    Hitlistenbericht Bericht;

    // Query-report hooks of the print run: the row's values are the ranking row's, not the record's columns.
    bool Zeilenspalten() const override { return false; }
    void Zeilenwerte(int zeile) override { Bericht.UebergabeSpalten(zeile); }

    // The preparation's choice from the window's lists, options and project.
    Hitlistenauswahl Auswahl() const;

protected:
    void ZeilenOeffnen() override;
    std::int16_t Durchlaeufe() const override;
};

// The passes of a project: 13 for the six chart projects, 0 (once) for any other name.
std::int16_t HitlistenDurchlaeufe(const QString& projekt);

// Announces the window to the report tree, whose node "Hitliste" and the main window's entries open it.
void HitlisteEinrichten();

} // namespace fq

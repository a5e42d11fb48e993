#pragma once

// The page "Beschränkungen" of the cropping-record editor: the nitrogen amounts that may be applied, and the
// fertiliser kinds and plant-protection groups that may be used on the plot.

#include "cropplan/Anbauseite.h"

namespace fq {

class AnbauBeschraenkungen : public Anbauseite {
public:
    explicit AnbauBeschraenkungen(Anbaurahmen& rahmen);
    ~AnbauBeschraenkungen() override;

    void aufbauen() override;
    LayoutNode anordnen() override;
    void leeren() override;
    bool laden(Recordset& zeile, const Anbauschritt& schritt) override;
    void schreiben(Recordset& zeile, const Anbauschritt& schritt) override;

    // The field piece's restrictions and the crop's, combined: the stricter nitrogen limit, a kind or group only
    // where both allow it. The codings stay the record's.
    void beschraenkungenKombinieren(const Variant& feldstueck, std::int32_t kultur);

    NumberBox txtWirtschaftsduenger;
    NumberBox txtMineralduenger;
    NumberBox txtGesamt;
    std::vector<std::unique_ptr<CheckBox>> chkPflanzenschutz;   // Pflschmgruppe1 to 7
    std::vector<std::unique_ptr<CheckBox>> chkDuengerart;       // Düngerart1 to 4
};

} // namespace fq

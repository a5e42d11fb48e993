#pragma once

// The map page: the base map's tile source, an XYZ or WMTS URL template, and the attribution its server asks for.
// Both belong to the user, not to the farm: the page keeps them in the settings store (ui/Einstellungen.h), and a
// template the map could not load is refused at OK.

#include "settings/Einstellungsseite.h"

namespace fq {

class EinstKarte : public Einstellungsseite {
public:
    explicit EinstKarte(Application& app);

    Frame fraGrundkarte;
    Panel panKachelquelle;
    TextBox txtKachelquelle;
    Panel panNamensnennung;
    TextBox txtNamensnennung;
    Label lblLeer;
    Label lblVorlagen;

private:
    void eigeneLaden() override;
    bool schreiben() override;
};

} // namespace fq

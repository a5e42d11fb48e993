#pragma once

// The map page: the base map's tile source, an XYZ or WMTS URL template, the attribution its server asks for, and
// the days after which a tile whose server said nothing of its freshness is fetched again. They belong to the
// user, not to the farm: the page keeps them in the settings store (ui/Einstellungen.h), and a template the map
// could not load is refused at OK. "basemap.at" fills the template and the attribution of Austria's base map,
// which, as any source, is fetched from only once the user saves it.

#include "settings/Einstellungsseite.h"
#include "ui/Einstellungen.h"

namespace fq {

// Austria's base map of the Länder and their partners (CC BY 4.0), as its WMTS in Web Mercator serves it, and the
// attribution its licence asks for.
constexpr const char* BasemapVorlage =
    "https://mapsneu.wien.gv.at/basemap/geolandbasemap/normal/google3857/{TileMatrix}/{TileRow}/{TileCol}.png";
constexpr const char* BasemapNamensnennung = "Datenquelle: basemap.at, CC BY 4.0";

class EinstKarte : public Einstellungsseite {
public:
    explicit EinstKarte(Application& app);

    Frame fraGrundkarte;
    Panel panKachelquelle;
    TextBox txtKachelquelle;
    CommandButton cmdBasemap;
    Panel panNamensnennung;
    TextBox txtNamensnennung;
    Panel panKachelalter;
    NumberBox txtKachelalter;
    Label lblLeer;
    Label lblVorlagen;
    Label lblKachelalter;

private:
    void eigeneLaden() override;
    bool schreiben() override;

    // The age as the number field left it at the last save's copy.
    int m_kachelalter = KachelalterStandard;
};

} // namespace fq

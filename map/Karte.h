#pragma once

// The farm's map: the plots of a chosen year of the actual plan coloured by crop, or the field pieces, with labels
// where they fit, a legend, zoom with the wheel, pan by dragging and "fit farm". The pointer resting on a plot
// shows it, a click selects it, a double click opens its cropping record (or the field piece's master data).
// Only what has a geometry shows; the ground is plain, so the map works without a network, unless the settings name
// a tile source: then the map stands on its base map (map/Grundkarte) in Web Mercator. "Exportieren" writes the
// year's plots as a GeoPackage or GeoJSON file. The labels begin with the plan's number of field piece and part,
// or the agency's plot number, the name, the crop or the area, as chosen. The plots stand inside their field pieces' outlines, the faulty ones
// of the geometry's check list outlined in red; the search box zooms to the plot it names. A write of the farm's
// geometries, plots or field pieces (their tables' notice) shows at once, in the view the user had.

#include "data/Tabellenmeldung.h"
#include "map/Grundkarte.h"
#include "map/Kartendaten.h"
#include "map/Kartenmodell.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MapSurface.h"

namespace fq {

class Karte : public Form {
public:
    explicit Karte(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Frame fraEbene;
    OptionButton optSchlaege;
    OptionButton optFeldstuecke;
    Panel panBeschriftung;
    ComboBox cboBeschriftung;
    CommandButton cmdEinpassen;
    CommandButton cmdExportieren;
    CommandButton cmdPruefliste;
    TextBox txtSuche;
    CommandButton cmdSuchen;
    CommonDialog cdlExport;
    CommandButton cmdSchliessen;
    MapSurface mapKarte;
    Label lblHinweis;

    void onLoad() override;
    void onKeyPress(int& keyAscii) override;

    // Shows `jahr` (a year of the list) and the layer; for the windows that open the map on their record.
    void jahrWaehlen(int jahr);
    // The year (0 keeps the one shown) and the layer, for the windows that open the map on theirs.
    void ebeneWaehlen(int jahr, bool feldstuecke);
    int gewaehltesJahr() const;
    bool feldstueckeGezeigt() const { return optFeldstuecke.value(); }
    // What the labels begin with (the choice "Beschriftung").
    Kartenbeschriftung beschriftung() const;
    const Kartenmodell& modell() const { return m_modell; }
    // The plot (or field piece) `nummer` of the layer shown in the middle of the view, selected; false when the
    // map does not show it.
    bool zeigenAuf(int nummer);

private:
    void onUnload(bool& cancel) override;
    // `ansichtBehalten` keeps the view the user had (a notice of a write), else the whole farm is fitted.
    void anzeigen(bool ansichtBehalten = false);
    // The base map of the settings' tile source, made anew when the source changed; none without a usable one.
    void grundWaehlen();
    // The base map's tiles of the view shown, and the line under the map.
    void grundZeigen();
    void oeffnen(int nummer);
    void suchen();
    // The plots (or field pieces) the checks of the year's geometry find fault with.
    std::vector<int> befunde(int jahr, Kartenebene ebene) const;
    void exportieren();

    Kartenmodell m_modell;
    std::unique_ptr<Grundkarte> m_grund;
    QString m_flaechenhinweis;
    QString m_quellenhinweis;
    bool m_laedt = false;
    std::vector<std::unique_ptr<Tabellenbeobachtung>> m_beobachtungen;
};

} // namespace fq

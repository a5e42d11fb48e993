#pragma once

// The map of a farm without a window: the plots (or field pieces) handed to it as rings in drawing coordinates,
// their colours, which labels fit at the scale shown, the legend, the part of the drawing in view (fit, zoom about
// the pointer, pan), the plot under a point, the selection and the text for the pointer's place. A window puts it
// on a `MapSurface` with `zeigen` and passes the surface's actions to `handeln`; the printed map takes the same
// colours, labels and legend on a page.

#include "platform/forms/MapSurface.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace fq {

struct Kartenflaeche {
    int nummer = 0;                      // the plot's or field piece's key, the surface's shape id
    std::vector<MapRing> ringe;        // outer rings and holes in drawing coordinates (metres, north up)
    int kultur = 0;                      // the crop's key, 0 for none
    QString kulturname;
    std::optional<MapColour> kulturfarbe;   // the crop's own colour from the master data
    QString name;                        // as the program's lists name it: field piece's number, name, part
    // The label's lines: the first its number on the map (the plot's in the printed map's table, the field
    // piece's own), which stands alone where the others do not fit, then name, crop and area.
    QStringList beschriftung;
};

// The long axis of the rings' smallest enclosing rectangle: its angle in degrees counter-clockwise from east, in
// (-90, 90] so that a text along it reads from left to right, and the rectangle's length and width.
struct Laengsachse {
    double winkel = 0;
    double laenge = 0;
    double breite = 0;
};
Laengsachse LaengsachseVon(const std::vector<MapRing>& ringe);

// The colour of a crop: its own, else one of a fixed palette chosen by its key, so that a crop keeps its colour
// through the years and windows; a plot without a crop is grey. The map shows a crop in this colour unless a crop
// of a smaller key shown with it has the same one (see Kartenmodell::farbe).
MapColour Kulturfarbe(int kultur, const std::optional<MapColour>& eigene);

// Whether a point lies inside the rings (even-odd: a hole is outside).
bool ImInnern(const std::vector<MapRing>& ringe, QPointF punkt);
// A point inside the rings where a label centres: the centroid of the outer rings when it lies inside, else the
// middle of the widest inside stretch of the horizontal line through it.
QPointF Beschriftungspunkt(const std::vector<MapRing>& ringe);

class Kartenmodell {
public:
    // The plots shown, the whole farm fitted; `ansichtBehalten` keeps the view where one was shown (the same map
    // read again after a write).
    void setzen(std::vector<Kartenflaeche> flaechen, bool ansichtBehalten = false);
    const std::vector<Kartenflaeche>& flaechen() const { return m_flaechen; }
    // The extent of every plot, empty when there is none.
    QRectF umfang() const { return m_umfang; }
    // The extent "the whole farm" frames: of the plots that lie together, leaving out the few that lie far off the
    // others (a polygon kept from an old import many kilometres away), which `abseits` names.
    QRectF rahmen() const { return m_rahmen; }
    // The plots the frame leaves out, in the map's order; their names joined for the line under the map.
    const std::vector<int>& abseits() const { return m_abseits; }
    QString abseitsNamen() const;

    // One legend line per crop shown, by name in the alphabet of the language the program speaks.
    std::vector<MapSurface::LegendEntry> legende() const;
    // The crop's colour (Kulturfarbe); two crops shown together never share a palette colour while the palette has
    // one free: the crop of the greater key takes the next free one.
    MapColour farbe(const Kartenflaeche& f) const;

    // The view: its size in pixels and what shows in it.
    void ansichtsgroesse(QSizeF pixel);
    QSizeF groesse() const { return m_groesse; }
    const MapTransform& ansicht() const { return m_ansicht; }
    // The plots that lie together in view with a margin (`rahmen`), the drawing's north up.
    void einpassen();
    // By `faktor` (over 1 nearer), the drawing point under `pixel` staying under it; between a twentieth of the
    // whole farm and 50 pixels a metre.
    void zoomen(QPointF pixel, double faktor);
    void verschieben(QPointF pixel);

    // The plot under a pixel of the view, the last drawn on top; none outside every plot.
    const Kartenflaeche* treffer(QPointF pixel) const;
    // The labels that fit their plot at the scale shown: as many lines as fit, from the first on; each level, else
    // turned along the plot's long axis (a narrow strip's number along it); none where not even the number fits. A
    // plot of several parts is labelled once, on its largest.
    std::vector<MapSurface::Label> beschriftungen() const;
    QString hinweis(QPointF pixel) const;

    const std::vector<int>& auswahl() const { return m_auswahl; }
    void auswaehlen(std::vector<int> nummern) { m_auswahl = std::move(nummern); }
    // The plots marked as faulty (the check list's findings), outlined on the map.
    const std::vector<int>& markiert() const { return m_markiert; }
    void markieren(std::vector<int> nummern) { m_markiert = std::move(nummern); }
    // Outlines drawn over the plots, unfilled (the field pieces around the plots of a year).
    const std::vector<std::vector<MapRing>>& umrisse() const { return m_umrisse; }
    void umrisseSetzen(std::vector<std::vector<MapRing>> umrisse) { m_umrisse = std::move(umrisse); }

    // The view around the plot `nummer` with a margin (at most at the greatest scale), the plot selected; false,
    // the view kept, for a key the map does not show.
    bool zeigenAuf(int nummer);
    // The plot a search names: the one whose number on the map is `text`, else the first whose label's lines hold
    // it (case aside); 0 for none.
    int suchen(const QString& text) const;

    // Everything onto the surface (shapes, labels, legend, selection, view).
    void zeigen(MapSurface& karte) const;
    // What the user did on the surface: a new size, the wheel and a drag change the view, a click selects the plot
    // under it (or nothing), the pointer's rest sets the text shown, a double click on a plot calls `geoeffnet`.
    void handeln(MapSurface& karte, MapSurface::Action was, QPointF pixel, QPointF menge);
    std::function<void(int nummer)> geoeffnet;

private:
    struct Lage {
        QRectF grenzen;
        QPointF punkt;        // the label's, in the largest part
        Laengsachse achse;    // of the largest part
        QRectF teilgrenzen;   // the largest part's
    };
    // Whether the first `n` of the label's lines fit the plot `i` at the angle.
    bool passt(std::size_t i, const QStringList& zeilen, qsizetype n, double winkel) const;
    void zoomGrenzen();

    std::vector<Kartenflaeche> m_flaechen;
    std::map<int, MapColour> m_palettenfarben;   // by crop key, for the crops without an own colour
    std::vector<Lage> m_lagen;
    QRectF m_umfang;
    QRectF m_rahmen;
    std::vector<int> m_abseits;
    QSizeF m_groesse{640, 480};
    MapTransform m_ansicht;
    double m_kleinsterMassstab = 0;
    std::vector<int> m_auswahl;
    std::vector<int> m_markiert;
    std::vector<std::vector<MapRing>> m_umrisse;
};

} // namespace fq

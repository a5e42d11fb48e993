#pragma once

// The printed map of a year without a window: the plots drawn to scale in the colours and with the labels the map
// window gives them (map/Kartenmodell), the legend beside the map (in columns, or under it when they would take
// more than half the width), a scale bar of a round length, a north arrow and
// the lines under the map (where the geometry came from, what is missing), as one drawing of the report engine at
// the width of a page's body.

#include "map/Kartenmodell.h"
#include "platform/report/ReportLayout.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace fq {

struct Kartenblatttexte {
    QString legende;            // the legend's heading
    QString norden;             // the letter over the north arrow
    QStringList unterschrift;   // the lines under the map
    // The line naming the plots the map leaves out far off the others, for their count: "%2" their names.
    std::function<QString(qsizetype anzahl)> abseits;
};

struct Kartenblatt {
    report::ReportDrawing zeichnung;
    double massstabMeter = 0;   // the scale bar's length on the ground
};

// The longest round length (1, 2 or 5 times a power of ten) that is at most `hoechstens`; 0 for none above 0.
double RundeLaenge(double hoechstens);
// The scale bar's text: metres below a kilometre, else kilometres.
QString Laengentext(double meter);

// The drawing for a body of `raum` mm: the map as high as the farm's shape asks at the width left beside the
// legend, at most `hoehe` of the body, so that the plot table may start under it; a legend under the map takes
// its room from the map's height.
// The plots' labels stand as the map window's (turned along a narrow strip), one text a line; `umrisse` (the field
// pieces' outlines) are drawn around the plots, unfilled. The map frames the plots that lie together, as the map
// window's "whole farm": a plot far off the others is left out, and named under the map.
Kartenblatt KartenblattZeichnen(const std::vector<Kartenflaeche>& flaechen, const std::vector<std::vector<MapRing>>& umrisse,
                                QSizeF raum, const Kartenblatttexte& texte, double hoehe = 0.7);

} // namespace fq

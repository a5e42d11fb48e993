#pragma once

// The checks of a crop year's polygons (those of `Geometrien`): an invalid polygon (the kind of GEOS's reason and
// its place), an area that differs from the recorded one by more than 1 % or 0.05 ha (measured in the data's own
// projected system, geographic data in the farm's, `Messsystem`), plots
// of the year that overlap each other (the area they share), and a plot reaching outside its field piece's
// polygon of the year; a polygon whose coordinate system is unknown, or whose coordinates the module cannot bring
// into the system a check measures in (a point beyond what the transformation covers), is named so with its plot and
// left out of the checks that need it, the others going on.
// Linear in the plots: the overlaps are found through GEOS's tree. Reads only.

#include "platform/db/Database.h"
#include "platform/geo/Geometry.h"

#include <QList>
#include <QString>

namespace fq {

enum class Geometriebefund { Ungueltig, FlaecheWeichtAb, Ueberlappung, AusserhalbFeldstueck, SystemUnbekannt, NichtUmrechenbar };

struct Geometriemangel {
    Geometriebefund art = Geometriebefund::Ungueltig;
    int feldstueck = 0;      // Lnummer of the field piece
    int anbau = 0;           // Lnummer of the plot; 0 for the field piece's own polygon
    int anderer = 0;         // an overlap's other plot
    double erfasst = 0;      // FlaecheWeichtAb: the recorded area, hectares
    double flaeche = 0;      // the polygon's area; the area shared or lying outside; hectares
    geo::Invalidity grund{};   // Ungueltig: why, and where
    geo::CoordinateSystem system{};   // SystemUnbekannt, NichtUmrechenbar: the polygon's system
    geo::CoordinateSystem ziel{};     // NichtUmrechenbar: the system it could not be brought into
};

// A plot reaching less than this outside its field piece, or two plots sharing less, count as drawn alike.
constexpr double GeringsteAbweichungQuadratmeter = 1.0;

QList<Geometriemangel> GeometriePruefen(const Database& db, int jahr);

// The farm's own projected system, which geographic data is measured in as the agency measures it: the first
// projected system its geometries use, none when they use none (then geo::areaSquareMetres chooses).
geo::CoordinateSystem Messsystem(const Database& db);

} // namespace fq

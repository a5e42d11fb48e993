#pragma once

// Where a plot lies as the aid application knows it: the identifier of its geometry (the field piece's `Kennung`,
// AMA's FS_KENNUNG or the German FLIK, with the application's `Schlag` and `Teilschlag` where given) and the
// centroid of its polygon in WGS 84, for the records that name the plot to an authority. Reads only.

#include "platform/geo/GeoError.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace fq {

class Database;

struct Schlaglage {
    QString kennung, schlag, teilschlag;
    double breite = 0;    // latitude, degrees north
    double laenge = 0;    // longitude, degrees east
};

// A plot whose geometry gives no centroid (an unknown coordinate system, bytes that are no geometry, the geometry
// module missing): its cropping record, its name as the farm's lists show it ("1 Hausacker 2") and why.
struct Lagefehler {
    int anbau = 0;
    QString schlag;
    geo::GeoError fehler;
};

struct Schlaglagen {
    std::map<int, Schlaglage> lagen;     // by cropping record
    std::vector<Lagefehler> fehler;      // the plots with a geometry that gives no place, in key order
};

// The geometry of each cropping record of `anbau` that has one in `Geometrien`, with the centroid the import
// stored; only a row of an older import without it is computed, through the geometry module. A plot whose geometry
// gives no centroid has no place and is named among the failures, for the caller to tell.
Schlaglagen SchlaglagenLesen(const Database& db, const std::set<int>& anbau);

} // namespace fq

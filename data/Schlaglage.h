#pragma once

// Where a plot lies as the aid application knows it: the identifier of its geometry (the field piece's `Kennung`,
// AMA's FS_KENNUNG or the German FLIK, with the application's `Schlag` and `Teilschlag` where given) and the
// centroid of its polygon in WGS 84, for the records that name the plot to an authority. Reads only.

#include <QString>

#include <map>
#include <set>

namespace fq {

class Database;

struct Schlaglage {
    QString kennung, schlag, teilschlag;
    double breite = 0;    // latitude, degrees north
    double laenge = 0;    // longitude, degrees east
};

// The geometry of each cropping record of `anbau` that has one in `Geometrien`, by that record's key. A geometry
// whose centroid cannot be reckoned (an unknown coordinate system, bytes that are no geometry) counts as none.
std::map<int, Schlaglage> SchlaglagenLesen(const Database& db, const std::set<int>& anbau);

} // namespace fq

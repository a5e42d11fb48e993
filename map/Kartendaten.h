#pragma once

// What the map shows, read from the farm: the years of the actual plan, and for a year its plots (or the farm's
// field pieces) that have a geometry, as the map model's shapes with their crops, colours and label lines. The
// geometry is transformed once, as it is read, into the drawing system: the farm's own projected one, or the
// base map's (EPSG:3857) when the map stands on one. The labels' areas are the recorded ones in either.

#include "map/Kartenmodell.h"
#include "platform/geo/CoordinateSystem.h"

#include <map>
#include <vector>

namespace fq {

class Application;
class Database;

enum class Kartenebene { Schlaege, Feldstuecke };

// What a plot's label begins with, the line that stands alone where no other fits: the field piece's number and the
// part's as the cropping plan lists them ("12/2", "12" for an undivided field piece), the agency's plot number (the
// field piece's for a field piece), the name, the crop, the area. The others follow it.
enum class Kartenbeschriftung { Nummer, Antragsnummer, Name, Kultur, Flaeche };

struct Kartenlage {
    std::vector<Kartenflaeche> flaechen;
    int ohneGeometrie = 0;                // the plots or field pieces of the choice that lack one
    // With the plots, the outlines of the year's field pieces that have a geometry, drawn around them.
    std::vector<std::vector<MapRing>> feldstueckumrisse;
};

// The tables whose rows the map shows: a window that shows geometry reads it again on their notice
// (TabelleGeaendert).
const std::vector<QString>& KartenTabellen();

// The years of the actual plan, oldest first.
std::vector<int> KartenJahre(Application& app);
// The rings of every plot of `jahr` (by the cropping record's key) or every field piece (by its key) that has a
// geometry, in the drawing system: `zeichensystem`, or without one the first projected system the farm's geometries
// use, else Austria's Lambert projection.
std::map<int, std::vector<MapRing>> KartengeometrieLesen(Database& db, int jahr, Kartenebene ebene,
                                                         geo::CoordinateSystem zeichensystem = {});
// The plots of the actual plan of `jahr` (main crops), or every field piece but the placeholder of number 0 that
// stands for none; raises on a failed read. The label begins with `beschriftung`; where the agency's number is
// missing, or a field piece is to begin with a crop, it begins with the number.
Kartenlage KartenflaechenLesen(Application& app, int jahr, Kartenebene ebene, geo::CoordinateSystem zeichensystem = {},
                               Kartenbeschriftung beschriftung = Kartenbeschriftung::Nummer);

} // namespace fq

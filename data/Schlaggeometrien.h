#pragma once

// The polygons of a year's plots as the farm keeps them (`Geometrien` rows of the year whose `Anbau` names a
// cropping record), for the exports that hand them on. Reads only.

#include "platform/geo/Geometry.h"

#include <map>

namespace fq {

class Database;

// By cropping record, each in its stored system. A plot holds one geometry; should an import have left more, the
// first stands, as the map draws it. A row without bytes counts as no geometry.
std::map<int, geo::Geometry> SchlaggeometrienLesen(const Database& db, int jahr);

} // namespace fq

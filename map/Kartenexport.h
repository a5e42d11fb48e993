#pragma once

// The plots of a year of the actual plan with their geometry as a GIS file: a GeoPackage in the system the farm
// keeps them in, or GeoJSON in WGS 84 as its standard asks. One feature per plot that has a geometry, with the year,
// the field piece's and the plot's numbers, the name, the crop, its EPPO code and the area.

#include <QString>

namespace fq {

enum class Kartenformat { GeoPackage, GeoJson };

// The fields of every feature, in this order.
inline constexpr const char* Exportfelder[] = {"jahr", "feldstueck", "schlag", "name", "kultur", "eppo", "flaeche_ha"};

// Writes the file (replacing one of that name only once the new one is whole) and gives the number of plots written;
// raises geo::GeoError when GDAL cannot write it and a RuntimeError when the farm cannot be read.
int SchlaegeExportieren(const QString& pfad, Kartenformat format, int jahr);

} // namespace fq

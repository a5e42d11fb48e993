#pragma once

// The plots of a year of the actual plan with their geometry as a GIS file: a GeoPackage in the system the farm
// keeps them in, or GeoJSON in WGS 84 as its standard asks. One feature per plot that has a geometry, with the year,
// the field piece's and the plot's numbers, the name, the crop, its EPPO code and the area.

#include <QString>

namespace fq {

enum class Kartenformat { GeoPackage, GeoJson };

// The fields of every feature, in this order, each with its OGR type: year and numbers whole numbers, the area in
// hectares a real one, so that a GIS reckons with them as numbers.
struct Kartenexportfeld {
    const char* name;
    const char* typ;
};
inline constexpr Kartenexportfeld Exportfelder[] = {{"jahr", "Integer"}, {"feldstueck", "Integer"}, {"schlag", "Integer"},
                                              {"name", "String"},  {"kultur", "String"},      {"eppo", "String"},
                                              {"flaeche_ha", "Real"}};

// The file name the export proposes: the farm's name, "Schlaege" and the year ("Demobetrieb_Schlaege_2026.gpkg").
QString Exportvorschlag(int jahr);

// Writes the file through the program's one safe write (the old file stays until the new one is whole in its place)
// and gives the number of plots written; raises geo::GeoError when GDAL cannot write it and a RuntimeError when the
// farm cannot be read or the file cannot be put in place.
int SchlaegeExportieren(const QString& pfad, Kartenformat format, int jahr);

} // namespace fq

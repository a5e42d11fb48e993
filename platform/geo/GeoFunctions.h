#pragma once

// Within this folder only: the geometry module's entry points, one pointer per public function of Geometry.h and
// GeoFile.h, and one that describes a CoordinateSystem. The module (module/, linking GDAL and GEOS) hands out the
// table; the program's forwarders call through it. Each pointer takes its type from the function it stands for, so a change of a declaration changes
// both sides at once.

#include "platform/geo/GeoFile.h"
#include "platform/geo/Geometry.h"

namespace fq::geo {

// What PROJ says of a coordinate system by its EPSG code, for CoordinateSystem to keep.
struct SystemDescription {
    bool known = false;
    QString name;
    bool northingFirst = false;
    bool projected = false;
};
SystemDescription describedSystem(int epsg);

struct GeoFunctions {
    decltype(&fq::geo::fromWkt) fromWkt;
    decltype(&fq::geo::toWkt) toWkt;
    decltype(&fq::geo::typeName) typeName;
    decltype(&fq::geo::isAreal) isAreal;
    decltype(&fq::geo::pointCount) pointCount;
    decltype(&fq::geo::coordinateRange) coordinateRange;
    decltype(&fq::geo::describedSystem) describedSystem;
    decltype(&fq::geo::transformed) transformed;
    decltype(&fq::geo::invalidity) invalidity;
    decltype(&fq::geo::isValid) isValid;
    decltype(&fq::geo::madeValid) madeValid;
    decltype(&fq::geo::areaSquareMetres) areaSquareMetres;
    decltype(&fq::geo::measured) measured;
    decltype(&fq::geo::overlapSquareMetres) overlapSquareMetres;
    decltype(&fq::geo::outsideSquareMetres) outsideSquareMetres;
    decltype(&fq::geo::overlaps) overlaps;
    decltype(&fq::geo::sharedAreas) sharedAreas;
    decltype(&fq::geo::covers) covers;
    decltype(&fq::geo::centroidWgs84) centroidWgs84;
    decltype(&fq::geo::rings) rings;
    decltype(&fq::geo::polygonParts) polygonParts;
    decltype(&fq::geo::bounds) bounds;
    decltype(&fq::geo::readLayers) readLayers;
    decltype(&fq::geo::readLayer) readLayer;
    decltype(&fq::geo::writeLayer) writeLayer;
    decltype(&fq::geo::giveBackMemory) giveBackMemory;
};

// The name of the module's one exported symbol, a function returning its table.
inline constexpr const char* GeoFunctionsEntryPoint = "fq_geo_functions";

} // namespace fq::geo

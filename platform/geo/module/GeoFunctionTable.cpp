#include "platform/geo/GeoFunctions.h"

// The module's one exported symbol; everything else in it stays hidden, so that its own calls of the functions
// never reach the program's forwarders of the same names.
extern "C" __attribute__((visibility("default"))) const fq::geo::GeoFunctions* fq_geo_functions()
{
    using namespace fq::geo;
    static const GeoFunctions table{
        .fromWkt = fromWkt,
        .toWkt = toWkt,
        .typeName = typeName,
        .isAreal = isAreal,
        .pointCount = pointCount,
        .coordinateRange = coordinateRange,
        .describedSystem = describedSystem,
        .transformed = transformed,
        .invalidity = invalidity,
        .isValid = isValid,
        .madeValid = madeValid,
        .areaSquareMetres = areaSquareMetres,
        .measured = measured,
        .overlapSquareMetres = overlapSquareMetres,
        .outsideSquareMetres = outsideSquareMetres,
        .overlaps = overlaps,
        .sharedAreas = sharedAreas,
        .covers = covers,
        .centroidWgs84 = centroidWgs84,
        .rings = rings,
        .polygonParts = polygonParts,
        .bounds = bounds,
        .readLayers = readLayers,
        .readLayer = readLayer,
        .writeLayer = writeLayer,
        .giveBackMemory = giveBackMemory,
    };
    return &table;
}

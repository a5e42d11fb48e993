/*
 * Forwards each geometry call through the function table, handing arguments and results on
 * unchanged, so the program needs no link to the geometry libraries. Since the table is fetched
 * inside every call, a module that cannot be loaded shows as a GeoError from whichever function is
 * called, even a plain query such as isAreal. A new function needs its declaration, a pointer in
 * the table and a forwarder here.
 */
#include "platform/geo/Geometry.h"

#include "platform/geo/GeoModule.h"

// Each function is the module's (module/Geometry.cpp), loaded on the first call.

namespace fq::geo {

Geometry fromWkt(const QString& wkt, CoordinateSystem system) { return geoFunctions().fromWkt(wkt, system); }
QString toWkt(const Geometry& geometry) { return geoFunctions().toWkt(geometry); }
QString typeName(const Geometry& geometry) { return geoFunctions().typeName(geometry); }
bool isAreal(const Geometry& geometry) { return geoFunctions().isAreal(geometry); }
qsizetype pointCount(const Geometry& geometry) { return geoFunctions().pointCount(geometry); }
CoordinateRange coordinateRange(const Geometry& geometry) { return geoFunctions().coordinateRange(geometry); }
Geometry transformed(const Geometry& geometry, CoordinateSystem system)
{
    return geoFunctions().transformed(geometry, system);
}
std::optional<Invalidity> invalidity(const Geometry& geometry) { return geoFunctions().invalidity(geometry); }
bool isValid(const Geometry& geometry) { return geoFunctions().isValid(geometry); }
Geometry madeValid(const Geometry& geometry) { return geoFunctions().madeValid(geometry); }
// The default for `farmSystem` belongs to the declaration; a function pointer carries none, so the
// system is always passed on explicitly, even when it is the empty one.
double areaSquareMetres(const Geometry& geometry, CoordinateSystem farmSystem)
{
    return geoFunctions().areaSquareMetres(geometry, farmSystem);
}
Measurement measured(const Geometry& geometry, CoordinateSystem farmSystem) { return geoFunctions().measured(geometry, farmSystem); }
double overlapSquareMetres(const Geometry& a, const Geometry& b) { return geoFunctions().overlapSquareMetres(a, b); }
// The inner geometry comes first here but second in covers(); both have the same type, so the
// compiler would not notice a swap.
double outsideSquareMetres(const Geometry& inner, const Geometry& outer)
{
    return geoFunctions().outsideSquareMetres(inner, outer);
}
QList<Overlap> overlaps(const QList<Geometry>& geometries, double leastSquareMetres)
{
    return geoFunctions().overlaps(geometries, leastSquareMetres);
}
// The order of the lists matters: in each shared entry `first` indexes `pieces` and `second`
// indexes `targets`.
SharedAreas sharedAreas(const QList<Geometry>& pieces, const QList<Geometry>& targets)
{
    return geoFunctions().sharedAreas(pieces, targets);
}
bool covers(const Geometry& outer, const Geometry& inner) { return geoFunctions().covers(outer, inner); }
QPointF centroidWgs84(const Geometry& geometry) { return geoFunctions().centroidWgs84(geometry); }
QList<QList<QPointF>> rings(const Geometry& geometry) { return geoFunctions().rings(geometry); }
QList<QList<QList<QPointF>>> polygonParts(const Geometry& geometry) { return geoFunctions().polygonParts(geometry); }
Bounds bounds(const Geometry& geometry) { return geoFunctions().bounds(geometry); }

} // namespace fq::geo

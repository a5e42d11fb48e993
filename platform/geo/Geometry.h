#pragma once

// A geometry as the farm file keeps it (ISO WKB with its coordinate system's EPSG code) and the measures the program takes of it,
// through GEOS and GDAL's OSR/PROJ. Nothing above this folder sees a GDAL or GEOS type.
//
// Coordinates are always in the traditional GIS order, easting (or longitude) first, whatever the coordinate
// system's own definition says: EPSG:31287 defines northing first, EPSG:4326 latitude first. So a point's x is
// east and its y north in every geometry handed out, which is what drawing needs.

#include "platform/geo/CoordinateSystem.h"
#include "platform/geo/GeoError.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace fq::geo {

struct Geometry {
    QByteArray wkb;   // ISO well-known binary, little-endian as GEOS and GDAL write it
    CoordinateSystem system;   // none: the coordinate system is not known

    bool isEmpty() const { return wkb.isEmpty(); }
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The geometry of a well-known text ("POLYGON ((...))"); GeoError InvalidGeometry when it is none.
Geometry fromWkt(const QString& wkt, CoordinateSystem system);
QString toWkt(const Geometry& geometry);

// The geometry's kind as OGR names it ("Polygon", "MultiPolygon", "Point", ...).
QString typeName(const Geometry& geometry);
// Whether it is a polygon or a multipolygon.
bool isAreal(const Geometry& geometry);
// The number of points of all its parts.
qsizetype pointCount(const Geometry& geometry);
// Whether every coordinate is a finite number (else NotFinite) and, in a geographic system, a longitude and a
// latitude on the earth, -180° to 180° and -90° to 90° (else BeyondTheEarth: metres, as like as not, taken for
// degrees).
enum class CoordinateRange { OnTheEarth, NotFinite, BeyondTheEarth };
CoordinateRange coordinateRange(const Geometry& geometry);

// The geometry in another coordinate system. GeoError UnknownSystem when either system is unknown,
// TransformFailed when a point lies outside what the transformation covers.
Geometry transformed(const Geometry& geometry, CoordinateSystem system);

// Why a geometry is invalid by GEOS's rules, by the kind of GEOS's reason.
enum class InvalidityKind {
    SelfIntersection,        // two edges of the polygon cross
    RingSelfIntersection,    // a ring touches itself in a point
    TooFewPoints,            // a ring of fewer than four points (three distinct)
    HoleOutsideShell,
    NestedHoles,
    DisconnectedInterior,    // holes that cut the polygon's inside in two
    NestedShells,            // a part of a multipolygon inside another
    DuplicateRings,
    InvalidCoordinate,       // NaN or infinite
    RingNotClosed,
    Other,                   // a reason none of the above is: `detail` holds it
};
struct Invalidity {
    InvalidityKind kind = InvalidityKind::Other;
    std::optional<QPointF> place;   // where GEOS found it, in the geometry's coordinates (easting first)
    bool inDegrees = false;         // whether the place is a longitude and a latitude
    QString detail;                 // GEOS's own words ("Self-intersection")

    friend bool operator==(const Invalidity&, const Invalidity&) = default;
};
// Nothing when the geometry is valid.
std::optional<Invalidity> invalidity(const Geometry& geometry);
bool isValid(const Geometry& geometry);
// The geometry made valid by GEOS (the polygon parts of the result only, as a multipolygon when there are more).
Geometry madeValid(const Geometry& geometry);

// The area in square metres, measured in the data's own system when it is projected, and when it is geographic
// (never in degrees) in `farmSystem`, the farm's own projected system, where it is one, else in Austria Lambert
// (EPSG:31287, as the Austrian agency measures) for data within Austria, else in the UTM zone of its centroid.
// GeoError UnknownSystem when the system is not known.
double areaSquareMetres(const Geometry& geometry, CoordinateSystem farmSystem = {});
// The area as above, and the centroid in WGS 84 (as centroidWgs84 gives it, none for an empty geometry) that the
// choice of the measuring system finds on the way: one reading of the polygon for both.
struct Measurement {
    double squareMetres = 0;
    std::optional<QPointF> centroidWgs84;
};
Measurement measured(const Geometry& geometry, CoordinateSystem farmSystem = {});
// The area two geometries share, and the area of `inner` lying outside `outer`, in square metres as above (without
// a farm's system).
// The second is brought into the first's system first.
double overlapSquareMetres(const Geometry& a, const Geometry& b);
double outsideSquareMetres(const Geometry& inner, const Geometry& outer);
// The pairs of geometries (by their index) that share more than `leastSquareMetres`, with the area they share,
// each pair once, the lower index first. Found through GEOS's STRtree, so that the cost grows with the geometries
// and the pairs that touch, not with their square. All in one coordinate system (the first's).
struct Overlap {
    qsizetype first = 0;
    qsizetype second = 0;
    double squareMetres = 0;
};
QList<Overlap> overlaps(const QList<Geometry>& geometries, double leastSquareMetres);
// The area each of `pieces` shares with each of `targets` where their interiors meet (`first` the piece's index,
// `second` the target's), and the area of each, all in square metres measured in one system (the first piece's, as
// `overlapSquareMetres` measures). Found through GEOS's STRtree over the targets, so that matching many pieces to
// many targets costs with the pairs that meet, not with their product. An invalid polygon is measured as made valid.
struct SharedAreas {
    QList<double> pieces;
    QList<double> targets;
    QList<Overlap> shared;
};
SharedAreas sharedAreas(const QList<Geometry>& pieces, const QList<Geometry>& targets);

// Whether `outer` covers `inner` wholly (boundaries may touch).
bool covers(const Geometry& outer, const Geometry& inner);

// Whether this process has loaded the geometry module yet (by the first call of a function of this header or
// GeoFile.h); a window that needs no computation on a geometry leaves it unloaded.
bool moduleLoaded();

// The centroid in WGS 84: x the longitude, y the latitude, in degrees; GeoError InvalidGeometry for an empty
// geometry, which has none.
QPointF centroidWgs84(const Geometry& geometry);

// The rings of a polygon or multipolygon for drawing, each closed as stored: per polygon its outer ring first,
// then its holes. Empty for any other kind.
QList<QList<QPointF>> rings(const Geometry& geometry);
// The same rings by the polygon they belong to: one entry per polygon (one for a polygon, one per part of a
// multipolygon), its outer ring first, then its holes. Empty for any other kind.
QList<QList<QList<QPointF>>> polygonParts(const Geometry& geometry);
// The bounding box (x east, y north) of all its points.
struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Bounds bounds(const Geometry& geometry);

} // namespace fq::geo

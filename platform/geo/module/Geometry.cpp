#include "platform/geo/Geometry.h"

#include "platform/geo/GeoFunctions.h"

#include "platform/geo/module/GeoLibraries.h"

#include <geos_c.h>
#include <ogr_api.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <functional>
#include <map>
#include <memory>

namespace fq::geo {

namespace {

// --- GEOS --------------------------------------------------------------------------------------------------

// One GEOS context per thread; its last error message is kept for the GeoError that follows a failed call.
struct GeosContext {
    GEOSContextHandle_t handle = nullptr;
    QString lastError;

    GeosContext()
    {
        handle = GEOS_init_r();
        GEOSContext_setErrorMessageHandler_r(handle, [](const char* message, void* self) {
            static_cast<GeosContext*>(self)->lastError = QString::fromUtf8(message);
        }, this);
    }
    ~GeosContext() { GEOS_finish_r(handle); }
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;
};

GeosContext& geos()
{
    thread_local GeosContext context;
    return context;
}

struct GeosDelete {
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(geos().handle, g); }
};
using GeosGeometry = std::unique_ptr<GEOSGeometry, GeosDelete>;

GeosGeometry toGeos(const Geometry& geometry)
{
    GeosContext& c = geos();
    thread_local std::unique_ptr<GEOSWKBReader, std::function<void(GEOSWKBReader*)>> reader(
        GEOSWKBReader_create_r(c.handle), [](GEOSWKBReader* r) { GEOSWKBReader_destroy_r(geos().handle, r); });
    GEOSGeometry* g = GEOSWKBReader_read_r(c.handle, reader.get(),
                                           reinterpret_cast<const unsigned char*>(geometry.wkb.constData()),
                                           size_t(geometry.wkb.size()));
    if (!g)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), c.lastError);
    return GeosGeometry(g);
}

Geometry fromGeos(const GEOSGeometry* g, CoordinateSystem system)
{
    GeosContext& c = geos();
    thread_local std::unique_ptr<GEOSWKBWriter, std::function<void(GEOSWKBWriter*)>> writer(
        GEOSWKBWriter_create_r(c.handle), [](GEOSWKBWriter* w) { GEOSWKBWriter_destroy_r(geos().handle, w); });
    GEOSWKBWriter_setByteOrder_r(c.handle, writer.get(), GEOS_WKB_NDR);
    GEOSWKBWriter_setFlavor_r(c.handle, writer.get(), GEOS_WKB_ISO);
    size_t size = 0;
    unsigned char* bytes = GEOSWKBWriter_write_r(c.handle, writer.get(), g, &size);
    if (!bytes)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), c.lastError);
    Geometry out{QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)), system};
    GEOSFree_r(c.handle, bytes);
    return out;
}

GeosGeometry checked(GEOSGeometry* g)
{
    if (!g)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), geos().lastError);
    return GeosGeometry(g);
}

double geosArea(const GEOSGeometry* g)
{
    double area = 0;
    if (!GEOSArea_r(geos().handle, g, &area))
        throw GeoError(GeoProblem::InvalidGeometry, QString(), geos().lastError);
    return area;
}

// --- OGR ---------------------------------------------------------------------------------------------------

struct OgrDelete {
    void operator()(OGRGeometry* g) const { OGRGeometryFactory::destroyGeometry(g); }
};
using OgrGeometry = std::unique_ptr<OGRGeometry, OgrDelete>;

OgrGeometry toOgr(const Geometry& geometry)
{
    Silence quiet;
    OGRGeometry* g = nullptr;
    const OGRErr err = OGRGeometryFactory::createFromWkb(geometry.wkb.constData(), nullptr, &g, geometry.wkb.size());
    if (err != OGRERR_NONE || !g) {
        OGRGeometryFactory::destroyGeometry(g);
        throw GeoError(GeoProblem::InvalidGeometry, QString(), QStringLiteral("no well-known binary geometry"));
    }
    return OgrGeometry(g);
}

void forEachPoint(OGRGeometryH g, const std::function<void(double x, double y)>& each)
{
    const int parts = OGR_G_GetGeometryCount(g);
    if (parts > 0) {
        for (int i = 0; i < parts; ++i)
            forEachPoint(OGR_G_GetGeometryRef(g, i), each);
        return;
    }
    const int points = OGR_G_GetPointCount(g);
    for (int i = 0; i < points; ++i)
        each(OGR_G_GetX(g, i), OGR_G_GetY(g, i));
}

// The systems by code, each read once per thread, in the traditional axis order.
const OGRSpatialReference* system(CoordinateSystem coordinateSystem)
{
    const int epsg = coordinateSystem.epsg();
    thread_local std::map<int, std::unique_ptr<OGRSpatialReference>> known;
    auto it = known.find(epsg);
    if (it == known.end()) {
        std::unique_ptr<OGRSpatialReference> srs;
        if (epsg > 0) {
            Silence quiet;
            srs = std::make_unique<OGRSpatialReference>();
            if (srs->importFromEPSG(epsg) != OGRERR_NONE)
                srs.reset();
            else
                srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        }
        it = known.emplace(epsg, std::move(srs)).first;
    }
    return it->second.get();
}

const OGRSpatialReference& requireSystem(CoordinateSystem coordinateSystem)
{
    const OGRSpatialReference* srs = system(coordinateSystem);
    if (!srs)
        throw GeoError(GeoProblem::UnknownSystem, QString(), QStringLiteral("EPSG:%1").arg(coordinateSystem.epsg()));
    return *srs;
}

OGRCoordinateTransformation& transformation(CoordinateSystem from, CoordinateSystem to)
{
    thread_local std::map<std::pair<int, int>, std::unique_ptr<OGRCoordinateTransformation>> made;
    auto it = made.find({from.epsg(), to.epsg()});
    if (it == made.end()) {
        Silence quiet;
        std::unique_ptr<OGRCoordinateTransformation> ct(
            OGRCreateCoordinateTransformation(&requireSystem(from), &requireSystem(to)));
        if (!ct)
            throw GeoError(GeoProblem::UnknownSystem, QString(),
                           QStringLiteral("EPSG:%1 > EPSG:%2").arg(from.epsg()).arg(to.epsg()));
        it = made.emplace(std::pair{from.epsg(), to.epsg()}, std::move(ct)).first;
    }
    return *it->second;
}

Geometry fromOgr(const OGRGeometry& g, CoordinateSystem system)
{
    QByteArray wkb(qsizetype(g.WkbSize()), Qt::Uninitialized);
    g.exportToWkb(wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()), wkbVariantIso);
    return {wkb, system};
}

// Whether a longitude and latitude lie within the bounds PROJ gives for the system's area of use.
bool withinAreaOfUse(CoordinateSystem system, QPointF lonLat)
{
    double west = 0, south = 0, east = 0, north = 0;
    const char* name = nullptr;
    if (!requireSystem(system).GetAreaOfUse(&west, &south, &east, &north, &name))
        return false;
    return lonLat.x() >= west && lonLat.x() <= east && lonLat.y() >= south && lonLat.y() <= north;
}

// The system areas are measured in: the data's own when projected; for geographic data the farm's own projected
// system, else Austria Lambert within Austria, else the UTM zone of its centroid.
CoordinateSystem measuringSystem(const Geometry& geometry, CoordinateSystem farmSystem = {})
{
    const OGRSpatialReference& srs = requireSystem(geometry.system);
    if (srs.IsProjected())
        return geometry.system;
    if (system(farmSystem) && system(farmSystem)->IsProjected())
        return farmSystem;
    GeosGeometry g = toGeos(geometry);
    // An empty geometry has no centroid, and any zone measures its nothing.
    if (GEOSisEmpty_r(geos().handle, g.get()) == 1)
        return CoordinateSystem::wgs84Utm(33, true);
    const QPointF c = centroidWgs84(geometry);
    if (withinAreaOfUse(CoordinateSystem::austriaLambert(), c))
        return CoordinateSystem::austriaLambert();
    const int zone = std::clamp(int(std::floor((c.x() + 180.0) / 6.0)) + 1, 1, 60);
    return CoordinateSystem::wgs84Utm(zone, c.y() >= 0);
}

double squareMetresPerUnit(CoordinateSystem system)
{
    const double metres = requireSystem(system).GetLinearUnits();
    return metres * metres;
}

GeosGeometry inSystem(const Geometry& geometry, CoordinateSystem system)
{
    return toGeos(geometry.system == system ? geometry : transformed(geometry, system));
}

// GEOS refuses an overlay of an invalid polygon; the checks list such a polygon apart, and measure it as made valid.
GeosGeometry overlay(const Geometry& a, const Geometry& b,
                     GEOSGeometry* (*operation)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*),
                     CoordinateSystem& measuredIn)
{
    measuredIn = measuringSystem(a);
    GeosGeometry ga = inSystem(a, measuredIn);
    GeosGeometry gb = inSystem(b, measuredIn);
    GEOSContextHandle_t h = geos().handle;
    if (GEOSGeometry* result = operation(h, ga.get(), gb.get()))
        return GeosGeometry(result);
    GeosGeometry va = checked(GEOSMakeValid_r(h, ga.get()));
    GeosGeometry vb = checked(GEOSMakeValid_r(h, gb.get()));
    return checked(operation(h, va.get(), vb.get()));
}

} // namespace

Geometry fromWkt(const QString& wkt, CoordinateSystem system)
{
    Silence quiet;
    OGRGeometry* g = nullptr;
    const QByteArray text = wkt.toUtf8();
    if (OGRGeometryFactory::createFromWkt(text.constData(), nullptr, &g) != OGRERR_NONE || !g) {
        OGRGeometryFactory::destroyGeometry(g);
        throw GeoError(GeoProblem::InvalidGeometry, QString(), QStringLiteral("no well-known text geometry"));
    }
    OgrGeometry owned(g);
    return fromOgr(*owned, system);
}

QString toWkt(const Geometry& geometry)
{
    return QString::fromStdString(toOgr(geometry)->exportToWkt(OGRWktOptions(), nullptr));
}

QString typeName(const Geometry& geometry)
{
    return QString::fromUtf8(OGRGeometryTypeToName(toOgr(geometry)->getGeometryType()));
}

bool isAreal(const Geometry& geometry)
{
    const OGRwkbGeometryType t = wkbFlatten(toOgr(geometry)->getGeometryType());
    return t == wkbPolygon || t == wkbMultiPolygon;
}

qsizetype pointCount(const Geometry& geometry)
{
    OgrGeometry g = toOgr(geometry);
    qsizetype n = 0;
    forEachPoint(OGRGeometry::ToHandle(g.get()), [&](double, double) { ++n; });
    return n;
}

CoordinateRange coordinateRange(const Geometry& geometry)
{
    OgrGeometry g = toOgr(geometry);
    const OGRSpatialReference* srs = system(geometry.system);
    const bool degrees = srs && srs->IsGeographic();
    CoordinateRange range = CoordinateRange::OnTheEarth;
    forEachPoint(OGRGeometry::ToHandle(g.get()), [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y))
            range = CoordinateRange::NotFinite;
        else if (degrees && range == CoordinateRange::OnTheEarth && (std::abs(x) > 180 || std::abs(y) > 90))
            range = CoordinateRange::BeyondTheEarth;
    });
    return range;
}

SystemDescription describedSystem(int epsg)
{
    const OGRSpatialReference* srs = system(CoordinateSystem(epsg));
    if (!srs)
        return {};
    // The definition's own axis order, which the traditional order set on the system leaves as it is.
    return {true, QString::fromUtf8(srs->GetName()), srs->EPSGTreatsAsLatLong() || srs->EPSGTreatsAsNorthingEasting(),
            bool(srs->IsProjected())};
}

Geometry transformed(const Geometry& geometry, CoordinateSystem system)
{
    if (geometry.system == system)
        return geometry;
    OgrGeometry g = toOgr(geometry);
    OGRCoordinateTransformation& ct = transformation(geometry.system, system);
    Silence quiet;
    if (g->transform(&ct) != OGRERR_NONE)
        throw GeoError(GeoProblem::TransformFailed, QString(),
                       QStringLiteral("EPSG:%1 > EPSG:%2: %3")
                           .arg(geometry.system.epsg()).arg(system.epsg()).arg(quiet.lastMessage()));
    return fromOgr(*g, system);
}

namespace {

// The kind of GEOS's reason, by the words GEOS gives it (its TopologyValidationError's messages, and the messages
// of its reader for a ring it refuses to read at all).
InvalidityKind invalidityKind(const QString& reason)
{
    static const std::pair<const char*, InvalidityKind> kinds[] = {
        {"Ring Self-intersection", InvalidityKind::RingSelfIntersection},
        {"Self-intersection", InvalidityKind::SelfIntersection},
        {"Too few distinct points", InvalidityKind::TooFewPoints},
        {"Too few points", InvalidityKind::TooFewPoints},
        {"Invalid number of points in LinearRing", InvalidityKind::TooFewPoints},
        {"Hole lies outside shell", InvalidityKind::HoleOutsideShell},
        {"Holes are nested", InvalidityKind::NestedHoles},
        {"Interior is disconnected", InvalidityKind::DisconnectedInterior},
        {"Nested shells", InvalidityKind::NestedShells},
        {"Duplicate Rings", InvalidityKind::DuplicateRings},
        {"Invalid Coordinate", InvalidityKind::InvalidCoordinate},
        {"Ring is not closed", InvalidityKind::RingNotClosed},
        {"do not form a closed linestring", InvalidityKind::RingNotClosed},
    };
    for (const auto& [words, kind] : kinds)
        if (reason.contains(QLatin1String(words), Qt::CaseInsensitive))
            return kind;
    return InvalidityKind::Other;
}

} // namespace

std::optional<Invalidity> invalidity(const Geometry& geometry)
{
    const OGRSpatialReference* srs = system(geometry.system);
    Invalidity found;
    found.inDegrees = srs && srs->IsGeographic();
    // GEOS refuses to read a ring of fewer than four points, or one not closed, at all: that is its reason.
    GeosGeometry g;
    try {
        g = toGeos(geometry);
    } catch (const GeoError& e) {
        found.detail = e.detail();
        found.kind = invalidityKind(found.detail);
        return found;
    }
    GEOSContextHandle_t h = geos().handle;
    char* reason = nullptr;
    GEOSGeometry* location = nullptr;
    const char valid = GEOSisValidDetail_r(h, g.get(), 0, &reason, &location);
    if (valid == 1)
        return std::nullopt;
    const GeosGeometry place(location);
    found.detail = reason ? QString::fromUtf8(reason) : geos().lastError;
    GEOSFree_r(h, reason);
    found.kind = invalidityKind(found.detail);
    double x = 0, y = 0;
    if (place && GEOSisEmpty_r(h, place.get()) == 0 && GEOSGeomGetX_r(h, place.get(), &x) == 1
        && GEOSGeomGetY_r(h, place.get(), &y) == 1 && std::isfinite(x) && std::isfinite(y))
        found.place = QPointF(x, y);
    return found;
}

bool isValid(const Geometry& geometry)
{
    return !invalidity(geometry);
}

Geometry madeValid(const Geometry& geometry)
{
    GEOSContextHandle_t h = geos().handle;
    GeosGeometry g = toGeos(geometry);
    GeosGeometry valid = checked(GEOSMakeValid_r(h, g.get()));
    // A repaired polygon may come back as a collection with stray lines or points: only its areas count.
    if (GEOSGeomTypeId_r(h, valid.get()) == GEOS_GEOMETRYCOLLECTION) {
        std::vector<GEOSGeometry*> polygons;
        for (int i = 0; i < GEOSGetNumGeometries_r(h, valid.get()); ++i) {
            const GEOSGeometry* part = GEOSGetGeometryN_r(h, valid.get(), i);
            const int type = GEOSGeomTypeId_r(h, part);
            if (type == GEOS_POLYGON)
                polygons.push_back(GEOSGeom_clone_r(h, part));
            else if (type == GEOS_MULTIPOLYGON)
                for (int k = 0; k < GEOSGetNumGeometries_r(h, part); ++k)
                    polygons.push_back(GEOSGeom_clone_r(h, GEOSGetGeometryN_r(h, part, k)));
        }
        valid = checked(GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, polygons.data(), unsigned(polygons.size())));
    }
    return fromGeos(valid.get(), geometry.system);
}

double areaSquareMetres(const Geometry& geometry, CoordinateSystem farmSystem)
{
    const CoordinateSystem measuredIn = measuringSystem(geometry, farmSystem);
    return geosArea(inSystem(geometry, measuredIn).get()) * squareMetresPerUnit(measuredIn);
}

double overlapSquareMetres(const Geometry& a, const Geometry& b)
{
    CoordinateSystem measuredIn;
    GeosGeometry shared = overlay(a, b, GEOSIntersection_r, measuredIn);
    return geosArea(shared.get()) * squareMetresPerUnit(measuredIn);
}

double outsideSquareMetres(const Geometry& inner, const Geometry& outer)
{
    CoordinateSystem measuredIn;
    GeosGeometry outside = overlay(inner, outer, GEOSDifference_r, measuredIn);
    return geosArea(outside.get()) * squareMetresPerUnit(measuredIn);
}

QList<Overlap> overlaps(const QList<Geometry>& geometries, double leastSquareMetres)
{
    QList<Overlap> found;
    if (geometries.isEmpty())
        return found;
    GEOSContextHandle_t h = geos().handle;
    const CoordinateSystem measuredIn = measuringSystem(geometries.front());
    const double perUnit = squareMetresPerUnit(measuredIn);
    std::vector<GeosGeometry> shapes;
    shapes.reserve(size_t(geometries.size()));
    for (const Geometry& g : geometries) {
        GeosGeometry shape = inSystem(g, measuredIn);
        // An invalid polygon is measured as made valid; the checks name it apart.
        if (GEOSisValid_r(h, shape.get()) != 1)
            shape = checked(GEOSMakeValid_r(h, shape.get()));
        shapes.push_back(std::move(shape));
    }
    std::unique_ptr<GEOSSTRtree, std::function<void(GEOSSTRtree*)>> tree(
        GEOSSTRtree_create_r(h, 10), [h](GEOSSTRtree* t) { GEOSSTRtree_destroy_r(h, t); });
    std::vector<qsizetype> indexes(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        indexes[i] = qsizetype(i);
        GEOSSTRtree_insert_r(h, tree.get(), shapes[i].get(), &indexes[i]);
    }
    struct Query {
        qsizetype self;
        std::vector<qsizetype> near;
    } query;
    for (size_t i = 0; i < shapes.size(); ++i) {
        query.self = qsizetype(i);
        query.near.clear();
        GEOSSTRtree_query_r(h, tree.get(), shapes[i].get(), [](void* item, void* data) {
            auto* q = static_cast<Query*>(data);
            const qsizetype other = *static_cast<qsizetype*>(item);
            if (other > q->self)
                q->near.push_back(other);
        }, &query);
        std::sort(query.near.begin(), query.near.end());
        for (qsizetype other : query.near) {
            // Plots that only touch (an aid application's neighbours share their edges) share no area: the relation
            // of their interiors costs a third less than the intersection it spares.
            if (GEOSRelatePattern_r(h, shapes[i].get(), shapes[size_t(other)].get(), "T********") != 1)
                continue;
            GeosGeometry shared = checked(GEOSIntersection_r(h, shapes[i].get(), shapes[size_t(other)].get()));
            const double area = geosArea(shared.get()) * perUnit;
            if (area > leastSquareMetres)
                found.append({qsizetype(i), other, area});
        }
    }
    return found;
}

bool covers(const Geometry& outer, const Geometry& inner)
{
    GeosGeometry o = toGeos(outer);
    GeosGeometry i = inSystem(inner, outer.system);
    return GEOSCovers_r(geos().handle, o.get(), i.get()) == 1;
}

QPointF centroidWgs84(const Geometry& geometry)
{
    GeosGeometry g = toGeos(geometry);
    if (GEOSisEmpty_r(geos().handle, g.get()) == 1)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), QStringLiteral("an empty geometry has no centroid"));
    GeosGeometry c = checked(GEOSGetCentroid_r(geos().handle, g.get()));
    Geometry point = transformed(fromGeos(c.get(), geometry.system), CoordinateSystem::wgs84());
    OgrGeometry p = toOgr(point);
    const OGRPoint* pt = p->toPoint();
    return {pt->getX(), pt->getY()};
}

QList<QList<QList<QPointF>>> polygonParts(const Geometry& geometry)
{
    OgrGeometry g = toOgr(geometry);
    QList<QList<QList<QPointF>>> out;
    const auto polygonRings = [&](const OGRPolygon* polygon) {
        QList<QList<QPointF>> part;
        for (const OGRLinearRing* ring : *polygon) {
            QList<QPointF> points;
            points.reserve(ring->getNumPoints());
            for (int i = 0; i < ring->getNumPoints(); ++i)
                points.append(QPointF(ring->getX(i), ring->getY(i)));
            part.append(points);
        }
        out.append(part);
    };
    switch (wkbFlatten(g->getGeometryType())) {
    case wkbPolygon: polygonRings(g->toPolygon()); break;
    case wkbMultiPolygon:
        for (const OGRPolygon* polygon : *g->toMultiPolygon())
            polygonRings(polygon);
        break;
    default: break;
    }
    return out;
}

QList<QList<QPointF>> rings(const Geometry& geometry)
{
    QList<QList<QPointF>> out;
    for (const QList<QList<QPointF>>& part : polygonParts(geometry))
        out.append(part);
    return out;
}

Bounds bounds(const Geometry& geometry)
{
    OGREnvelope e;
    toOgr(geometry)->getEnvelope(&e);
    return {e.MinX, e.MinY, e.MaxX, e.MaxY};
}

} // namespace fq::geo

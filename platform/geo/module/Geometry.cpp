/*
 * Works on geometries held as well-known binary plus a coordinate system, by turning the bytes
 * into GEOS or OGR objects and handing back bytes, numbers or points. OGR serves for text, types,
 * points and transformations, GEOS for validity, areas and overlays; the system is passed
 * alongside, since these conversions do not put it on the library object. Areas take one path:
 * measuringSystem picks a projected system by place, inSystem brings the shapes into it, and the
 * planar area is scaled by squareMetresPerUnit. The GEOS context, its reader and writer, the
 * systems and the transformations are kept per thread, so no reference to them may pass to another
 * thread. Failed conversions and overlays are thrown as GeoError, usually with the library's own
 * text.
 */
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
    // Overwritten by the next error and not cleared by a success, so it means something only right
    // after a failed call.
    QString lastError;

    GeosContext()
    {
        handle = GEOS_init_r();
        // The handler is given this object's address and writes through it for as long as the
        // handle lives, which is why the context can be neither copied nor moved.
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

// Stateless, so a GeosGeometry is as small as a bare pointer; the handle used is that of the
// thread which drops the geometry.
struct GeosDelete {
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(geos().handle, g); }
};
using GeosGeometry = std::unique_ptr<GEOSGeometry, GeosDelete>;

// Reads the bytes into a GEOS geometry that the caller owns. The coordinates stay in the
// geometry's own system, which the caller has to keep in mind. GEOS refuses some rings already
// here, which invalidity() turns into a finding instead of an error.
GeosGeometry toGeos(const Geometry& geometry)
{
    // The context has to be fetched before the reader is made: thread-local objects are destroyed
    // in reverse order of construction, so the reader then goes first and its deleter still finds
    // a live handle.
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

// Writes a GEOS geometry as bytes and attaches the system the caller names, without converting any
// coordinate. It only borrows `g`; the caller still owns it.
Geometry fromGeos(const GEOSGeometry* g, CoordinateSystem system)
{
    GeosContext& c = geos();
    thread_local std::unique_ptr<GEOSWKBWriter, std::function<void(GEOSWKBWriter*)>> writer(
        GEOSWKBWriter_create_r(c.handle), [](GEOSWKBWriter* w) { GEOSWKBWriter_destroy_r(geos().handle, w); });
    // Little-endian and ISO flavour, the same form fromOgr writes, so that bytes from either
    // library look alike.
    GEOSWKBWriter_setByteOrder_r(c.handle, writer.get(), GEOS_WKB_NDR);
    GEOSWKBWriter_setFlavor_r(c.handle, writer.get(), GEOS_WKB_ISO);
    size_t size = 0;
    unsigned char* bytes = GEOSWKBWriter_write_r(c.handle, writer.get(), g, &size);
    if (!bytes)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), c.lastError);
    // QByteArray copies the bytes here, so GEOS's buffer can be freed straight after; it must go
    // back through GEOSFree_r, as GEOS allocated it.
    Geometry out{QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(size)), system};
    GEOSFree_r(c.handle, bytes);
    return out;
}

// Takes ownership of the result of a GEOS call, or throws with GEOS's last message where the call
// gave null. To be wrapped directly around the call, before another GEOS error can replace the
// message.
GeosGeometry checked(GEOSGeometry* g)
{
    if (!g)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), geos().lastError);
    return GeosGeometry(g);
}

// The planar area in the square of the coordinates' unit; callers multiply it by
// squareMetresPerUnit. Holes are already subtracted.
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

// Reads the bytes into an OGR geometry the caller owns. No spatial reference is set on it, so
// anything that depends on the system must look at geometry.system.
OgrGeometry toOgr(const Geometry& geometry)
{
    Silence quiet;
    OGRGeometry* g = nullptr;
    const OGRErr err = OGRGeometryFactory::createFromWkb(geometry.wkb.constData(), nullptr, &g, geometry.wkb.size());
    if (err != OGRERR_NONE || !g) {
        // A failed read may still have set `g`; it is released before the throw, as no owner holds
        // it yet.
        OGRGeometryFactory::destroyGeometry(g);
        throw GeoError(GeoProblem::InvalidGeometry, QString(), QStringLiteral("no well-known binary geometry"));
    }
    return OgrGeometry(g);
}

// Descends through nested parts until it reaches those that hold points themselves: multipolygon,
// polygon, ring, then the ring's points. A ring's closing point is visited too, so a plain square
// gives five calls. An empty geometry gives none.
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
    // A code that is zero or negative, or that PROJ does not know, is kept as a null entry, so
    // that the failed lookup is not repeated on this thread.
    const int epsg = coordinateSystem.epsg();
    thread_local std::map<int, std::unique_ptr<OGRSpatialReference>> known;
    auto it = known.find(epsg);
    if (it == known.end()) {
        std::unique_ptr<OGRSpatialReference> srs;
        if (epsg > 0) {
            Silence quiet;
            srs = std::make_unique<OGRSpatialReference>();
            // The traditional order makes x the longitude or easting and y the latitude or
            // northing. Without it EPSG:4326 would expect the latitude first, and transformations
            // would swap the two.
            if (srs->importFromEPSG(epsg) != OGRERR_NONE)
                srs.reset();
            else
                srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        }
        it = known.emplace(epsg, std::move(srs)).first;
    }
    // The pointer stays good while the thread lives: entries are never removed, and a map's growth
    // does not move the objects they own.
    return it->second.get();
}

// For callers that cannot go on without a definition: the null of system() becomes a GeoError
// naming the code.
const OGRSpatialReference& requireSystem(CoordinateSystem coordinateSystem)
{
    const OGRSpatialReference* srs = system(coordinateSystem);
    if (!srs)
        throw GeoError(GeoProblem::UnknownSystem, QString(), QStringLiteral("EPSG:%1").arg(coordinateSystem.epsg()));
    return *srs;
}

// Making a transformation is costly, so each is kept per thread under its ordered pair of codes;
// the way back is an entry of its own. A failure is thrown and not kept, so the next call tries
// again.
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
    // Left uninitialised because exportToWkb fills exactly the WkbSize() bytes reserved here.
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

// Whether `system` is projected and made for the place `lonLat` (within the bounds PROJ gives for its area of use),
// so that its scale there is near one.
bool suitsPlace(CoordinateSystem system, QPointF lonLat)
{
    // The parameter hides the function of the same name, hence the qualified call. A system
    // without a code is turned away before requireSystem, called by withinAreaOfUse, could throw
    // for it.
    const OGRSpatialReference* srs = system.hasCode() ? geo::system(system) : nullptr;
    return srs && srs->IsProjected() && withinAreaOfUse(system, lonLat);
}

// The system areas are measured in, chosen by the geometry's place, never by the system a file happens to give it,
// so that one polygon measures the same in a GeoJSON in degrees, a GeoPackage in Austria Lambert or a shapefile in
// UTM: the farm's own projected system where it is made for the place (as the farm's agency measures), else Austria
// Lambert within the bounds of Austria's area (as the Austrian agency measures), else the UTM zone of the centroid.
// A system used far outside its area (Austria Lambert for plots in Franconia) stretches an area by some hundredths
// of a per cent; two systems made for one place differ by about a hundredth.
CoordinateSystem measuringSystem(const Geometry& geometry, CoordinateSystem farmSystem = {}, std::optional<QPointF>* centroidWgs84 = nullptr)
{
    // An unknown system is refused first, even for an empty geometry, since coordinates without a
    // known system have no place to measure at.
    requireSystem(geometry.system);
    GeosGeometry g = toGeos(geometry);
    // An empty geometry has no centroid, and any zone measures its nothing.
    if (GEOSisEmpty_r(geos().handle, g.get()) == 1)
        return CoordinateSystem::wgs84Utm(33, true);
    // The centroid's longitude and latitude, through the kept transformation and without another copy of the data.
    GeosGeometry centroid = checked(GEOSGetCentroid_r(geos().handle, g.get()));
    // Both are transformed in place below, so after that line they hold longitude and latitude
    // whatever the system was. A geometry already in WGS 84 needs no step, its x being the
    // longitude.
    double x = 0, y = 0;
    GEOSGeomGetX_r(geos().handle, centroid.get(), &x);
    GEOSGeomGetY_r(geos().handle, centroid.get(), &y);
    if (geometry.system != CoordinateSystem::wgs84() && !transformation(geometry.system, CoordinateSystem::wgs84()).Transform(1, &x, &y))
        throw GeoError(GeoProblem::TransformFailed, QString(), QStringLiteral("EPSG:%1 > EPSG:4326").arg(geometry.system.epsg()));
    const QPointF c(x, y);
    // Handed out so that measured() need not work out the centroid a second time. For an empty
    // geometry the function has returned before this, and the caller's value stays untouched.
    if (centroidWgs84)
        *centroidWgs84 = c;
    // The order is the preference: the farm's system wins over Austria Lambert where both suit the
    // place. A default farm system has no code and drops out in suitsPlace.
    for (const CoordinateSystem candidate : {farmSystem, CoordinateSystem::austriaLambert()})
        if (suitsPlace(candidate, c))
            return candidate;
    // Zones are six degrees wide and start at 180 degrees west: longitude 16.4 gives 196.4 / 6 =
    // 32.7, rounded down to 32, so zone 33. Longitude 180 would give 61, which the clamp brings
    // back to 60.
    const int zone = std::clamp(int(std::floor((c.x() + 180.0) / 6.0)) + 1, 1, 60);
    return CoordinateSystem::wgs84Utm(zone, c.y() >= 0);
}

// The factor from an area in the system's units to square metres. It is 1 for a system in metres;
// for one in feet of 0.3048 m it is about 0.0929. Meaningful only for projected systems, which is
// all measuringSystem returns.
double squareMetresPerUnit(CoordinateSystem system)
{
    const double metres = requireSystem(system).GetLinearUnits();
    return metres * metres;
}

// A geometry already in the wanted system skips the transformation and its extra round through
// bytes.
GeosGeometry inSystem(const Geometry& geometry, CoordinateSystem system)
{
    return toGeos(geometry.system == system ? geometry : transformed(geometry, system));
}

// GEOS refuses an overlay of an invalid polygon; the checks list such a polygon apart, and measure it as made valid.
GeosGeometry overlay(const Geometry& a, const Geometry& b,
                     GEOSGeometry* (*operation)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*),
                     CoordinateSystem& measuredIn)
{
    // The place of `a` alone decides, and both shapes go into that one system, as GEOS compares
    // bare coordinates. The caller gets the system back to scale the area with.
    measuredIn = measuringSystem(a);
    GeosGeometry ga = inSystem(a, measuredIn);
    GeosGeometry gb = inSystem(b, measuredIn);
    GEOSContextHandle_t h = geos().handle;
    // Tried on the shapes as they are, so that valid input, the usual case, pays for no repair.
    // Only a null result leads to the repair and a second try, whose failure is thrown.
    if (GEOSGeometry* result = operation(h, ga.get(), gb.get()))
        return GeosGeometry(result);
    GeosGeometry va = checked(GEOSMakeValid_r(h, ga.get()));
    GeosGeometry vb = checked(GEOSMakeValid_r(h, gb.get()));
    return checked(operation(h, va.get(), vb.get()));
}

} // namespace

// Parses the text and stores it as bytes. `system` is only attached: it says what the numbers
// already are, and its code is not looked up here.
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

// Flattening drops the Z and M variants, so a polygon with heights counts as well. A collection
// does not, even if it holds nothing but polygons.
bool isAreal(const Geometry& geometry)
{
    const OGRwkbGeometryType t = wkbFlatten(toOgr(geometry)->getGeometryType());
    return t == wkbPolygon || t == wkbMultiPolygon;
}

// Counts stored points, closing points included: a square with one square hole has ten.
qsizetype pointCount(const Geometry& geometry)
{
    OgrGeometry g = toOgr(geometry);
    qsizetype n = 0;
    forEachPoint(OGRGeometry::ToHandle(g.get()), [&](double, double) { ++n; });
    return n;
}

// Judges all points and reports the worst finding. The limits of 180 and 90 degrees apply only to
// a known geographic system; otherwise only finiteness is tested.
CoordinateRange coordinateRange(const Geometry& geometry)
{
    OgrGeometry g = toOgr(geometry);
    const OGRSpatialReference* srs = system(geometry.system);
    const bool degrees = srs && srs->IsGeographic();
    CoordinateRange range = CoordinateRange::OnTheEarth;
    forEachPoint(OGRGeometry::ToHandle(g.get()), [&](double x, double y) {
        // Not-finite overrides everything, and the other branch acts only while nothing was found.
        // With points (200, 10), (NaN, 0) and (5, 5) the range goes to BeyondTheEarth, then
        // NotFinite, and stays there.
        if (!std::isfinite(x) || !std::isfinite(y))
            range = CoordinateRange::NotFinite;
        else if (degrees && range == CoordinateRange::OnTheEarth && (std::abs(x) > 180 || std::abs(y) > 90))
            range = CoordinateRange::BeyondTheEarth;
    });
    return range;
}

// An unknown code gives a default description instead of an error, so callers can ask about any
// number.
SystemDescription describedSystem(int epsg)
{
    const OGRSpatialReference* srs = system(CoordinateSystem(epsg));
    if (!srs)
        return {};
    // The definition's own axis order, which the traditional order set on the system leaves as it is.
    return {true, QString::fromUtf8(srs->GetName()), srs->EPSGTreatsAsLatLong() || srs->EPSGTreatsAsNorthingEasting(),
            bool(srs->IsProjected())};
}

// Converts every point into the other system. Equal systems return the geometry as it is, without
// reading its bytes or looking up the code, so neither is checked on that way.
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
    // The first match wins, so order matters: "Ring Self-intersection" contains
    // "Self-intersection" and must stand before it, or it would never be reported as its own kind.
    // New wordings that contain an older one belong above it.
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

// Gives nothing for a valid geometry, else the reason, its kind and, where GEOS names one, the
// place. The place is in the geometry's own coordinates, and inDegrees tells a caller how to read
// them.
std::optional<Invalidity> invalidity(const Geometry& geometry)
{
    const OGRSpatialReference* srs = system(geometry.system);
    Invalidity found;
    found.inDegrees = srs && srs->IsGeographic();
    // GEOS refuses to read a ring of fewer than four points, or one not closed, at all: that is its reason.
    GeosGeometry g;
    // A geometry that cannot be read is reported as invalid and does not throw. No place is known
    // then, as there is no geometry to point into.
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
    // Answers 1 for valid, 0 for invalid and 2 if the test itself failed; both of the latter go on
    // below as invalid.
    const char valid = GEOSisValidDetail_r(h, g.get(), 0, &reason, &location);
    if (valid == 1)
        return std::nullopt;
    const GeosGeometry place(location);
    // After a failed test there may be no reason text, and the context's last error stands in. The
    // text is copied before GEOSFree_r releases it.
    found.detail = reason ? QString::fromUtf8(reason) : geos().lastError;
    GEOSFree_r(h, reason);
    found.kind = invalidityKind(found.detail);
    double x = 0, y = 0;
    // The place is filled only from a point with finite coordinates; a reason such as an invalid
    // coordinate may point at one that is not finite.
    if (place && GEOSisEmpty_r(h, place.get()) == 0 && GEOSGeomGetX_r(h, place.get(), &x) == 1
        && GEOSGeomGetY_r(h, place.get(), &y) == 1 && std::isfinite(x) && std::isfinite(y))
        found.place = QPointF(x, y);
    return found;
}

// Rests on invalidity(), so a ring GEOS refuses to read makes this false and throws nothing.
bool isValid(const Geometry& geometry)
{
    return !invalidity(geometry);
}

// Repairs with GEOSMakeValid and returns the result in the same system. Its type may differ from
// the input's: a self-crossing polygon can come back as a multipolygon.
Geometry madeValid(const Geometry& geometry)
{
    GEOSContextHandle_t h = geos().handle;
    GeosGeometry g = toGeos(geometry);
    GeosGeometry valid = checked(GEOSMakeValid_r(h, g.get()));
    // A repaired polygon may come back as a collection with stray lines or points: only its areas count.
    if (GEOSGeomTypeId_r(h, valid.get()) == GEOS_GEOMETRYCOLLECTION) {
        // The parts belong to the collection, which is destroyed when `valid` is replaced, so
        // clones are gathered. Multipolygons are taken apart, as a multipolygon may hold only
        // polygons: one polygon, one multipolygon of two and a stray line become a multipolygon of
        // three.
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
        // The new collection takes over the clones, though not the array itself. With no areal
        // part the result is an empty multipolygon.
        valid = checked(GEOSGeom_createCollection_r(h, GEOS_MULTIPOLYGON, polygons.data(), unsigned(polygons.size())));
    }
    return fromGeos(valid.get(), geometry.system);
}

double areaSquareMetres(const Geometry& geometry, CoordinateSystem farmSystem) { return measured(geometry, farmSystem).squareMetres; }

// Gives area and centroid from one pass, as finding the system needs the centroid anyway. An empty
// geometry measures zero and keeps the default centroid.
Measurement measured(const Geometry& geometry, CoordinateSystem farmSystem)
{
    Measurement m;
    const CoordinateSystem measuredIn = measuringSystem(geometry, farmSystem, &m.centroidWgs84);
    m.squareMetres = geosArea(inSystem(geometry, measuredIn).get()) * squareMetresPerUnit(measuredIn);
    return m;
}

// The area of the intersection, measured where `a` lies. Shapes that only touch give zero.
double overlapSquareMetres(const Geometry& a, const Geometry& b)
{
    CoordinateSystem measuredIn;
    GeosGeometry shared = overlay(a, b, GEOSIntersection_r, measuredIn);
    return geosArea(shared.get()) * squareMetresPerUnit(measuredIn);
}

// The area of `inner` that `outer` leaves uncovered, so the order of arguments matters: an inner
// shape of 100 square metres, 30 of them covered, gives 70 however large the outer one is.
double outsideSquareMetres(const Geometry& inner, const Geometry& outer)
{
    CoordinateSystem measuredIn;
    GeosGeometry outside = overlay(inner, outer, GEOSDifference_r, measuredIn);
    return geosArea(outside.get()) * squareMetresPerUnit(measuredIn);
}

namespace {

// The geometries in one system for measuring; an invalid polygon made valid, as the checks name it apart.
std::vector<GeosGeometry> measuredShapes(const QList<Geometry>& geometries, CoordinateSystem measuredIn)
{
    GEOSContextHandle_t h = geos().handle;
    std::vector<GeosGeometry> shapes;
    shapes.reserve(size_t(geometries.size()));
    for (const Geometry& g : geometries) {
        GeosGeometry shape = inSystem(g, measuredIn);
        if (GEOSisValid_r(h, shape.get()) != 1)
            shape = checked(GEOSMakeValid_r(h, shape.get()));
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

// An STRtree over shapes, which hands out their indexes.
class ShapeTree {
public:
    explicit ShapeTree(const std::vector<GeosGeometry>& shapes)
        : m_tree(GEOSSTRtree_create_r(geos().handle, 10), [h = geos().handle](GEOSSTRtree* t) { GEOSSTRtree_destroy_r(h, t); }),
          m_indexes(shapes.size())
    {
        for (size_t i = 0; i < shapes.size(); ++i) {
            // The tree stores the address of this element, not its value. The vector is therefore
            // sized once in the constructor and must not grow or shrink while the tree is in use.
            m_indexes[i] = qsizetype(i);
            GEOSSTRtree_insert_r(geos().handle, m_tree.get(), shapes[i].get(), &m_indexes[i]);
        }
    }
    // The indexes whose boxes meet the shape's, in ascending order.
    std::vector<qsizetype> near(const GEOSGeometry* shape)
    {
        // The tree returns matches in no promised order; sorting makes the results the same from
        // run to run. Meeting boxes do not mean meeting shapes, so callers test further.
        std::vector<qsizetype> found;
        GEOSSTRtree_query_r(geos().handle, m_tree.get(), shape, [](void* item, void* data) {
            static_cast<std::vector<qsizetype>*>(data)->push_back(*static_cast<qsizetype*>(item));
        }, &found);
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    std::unique_ptr<GEOSSTRtree, std::function<void(GEOSSTRtree*)>> m_tree;
    std::vector<qsizetype> m_indexes;
};

// Whether the interiors meet: shapes that only touch (an aid application's neighbours share their edges) share no
// area, and the relation costs a third less than the intersection it spares.
bool interiorsMeet(const GEOSGeometry* a, const GEOSGeometry* b)
{
    // The first T asks that the two interiors have something in common; the stars leave the other
    // eight relations open. A failed test, which gives 2, counts as not meeting.
    return GEOSRelatePattern_r(geos().handle, a, b, "T********") == 1;
}

double sharedArea(const GEOSGeometry* a, const GEOSGeometry* b)
{
    return geosArea(checked(GEOSIntersection_r(geos().handle, a, b)).get());
}

} // namespace

// Finds each pair of geometries that share more than the given area. The first geometry's place
// decides the system for all of them, so the list is meant to lie in one region.
QList<Overlap> overlaps(const QList<Geometry>& geometries, double leastSquareMetres)
{
    QList<Overlap> found;
    if (geometries.isEmpty())
        return found;
    const CoordinateSystem measuredIn = measuringSystem(geometries.front());
    const double perUnit = squareMetresPerUnit(measuredIn);
    const std::vector<GeosGeometry> shapes = measuredShapes(geometries, measuredIn);
    ShapeTree tree(shapes);
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (qsizetype other : tree.near(shapes[i].get())) {
            // The tree also finds the shape itself and finds each pair from both sides. Going on
            // only with higher indexes leaves every pair once, as (0, 1) and not (1, 0).
            if (other <= qsizetype(i) || !interiorsMeet(shapes[i].get(), shapes[size_t(other)].get()))
                continue;
            const double area = sharedArea(shapes[i].get(), shapes[size_t(other)].get()) * perUnit;
            // The limit itself is not enough: with a least area of 1, an overlap of exactly 1
            // square metre is left out.
            if (area > leastSquareMetres)
                found.append({qsizetype(i), other, area});
        }
    }
    return found;
}

// Gives every piece's and target's own area and the area each pair shares. Pieces and targets are
// measured in one system, that of the first piece or, without pieces, of the first target.
SharedAreas sharedAreas(const QList<Geometry>& pieces, const QList<Geometry>& targets)
{
    SharedAreas out;
    if (pieces.isEmpty() && targets.isEmpty())
        return out;
    GEOSContextHandle_t h = geos().handle;
    const CoordinateSystem measuredIn = measuringSystem(pieces.isEmpty() ? targets.front() : pieces.front());
    const double perUnit = squareMetresPerUnit(measuredIn);
    const std::vector<GeosGeometry> pieceShapes = measuredShapes(pieces, measuredIn);
    const std::vector<GeosGeometry> targetShapes = measuredShapes(targets, measuredIn);
    // These areas come first because the covering tests below reuse them in place of an
    // intersection; they are already in square metres.
    for (const GeosGeometry& g : pieceShapes)
        out.pieces.append(geosArea(g.get()) * perUnit);
    for (const GeosGeometry& g : targetShapes)
        out.targets.append(geosArea(g.get()) * perUnit);
    // With one list empty nothing can be shared, but the other list's areas are still returned.
    if (pieces.isEmpty() || targets.isEmpty())
        return out;
    // A piece lying wholly in its target (a plot in its field piece) or wholly over it (a field piece over its
    // plots) shares its own area or the target's: a prepared covering test spares the intersection.
    struct PreparedDelete {
        void operator()(const GEOSPreparedGeometry* p) const { GEOSPreparedGeom_destroy_r(geos().handle, p); }
    };
    // Prepared geometries refer to the shapes they were made from; declared after targetShapes,
    // they are destroyed before them.
    std::vector<std::unique_ptr<const GEOSPreparedGeometry, PreparedDelete>> prepared;
    prepared.reserve(targetShapes.size());
    for (const GeosGeometry& g : targetShapes)
        prepared.emplace_back(GEOSPrepare_r(h, g.get()));
    ShapeTree tree(targetShapes);
    for (size_t i = 0; i < pieceShapes.size(); ++i) {
        const GEOSGeometry* piece = pieceShapes[i].get();
        const std::vector<qsizetype> near = tree.near(piece);
        // Preparing costs time and pays only when the piece is tested against several targets.
        // With a single candidate a covered target goes through the intersection, which yields the
        // same area.
        std::unique_ptr<const GEOSPreparedGeometry, PreparedDelete> preparedPiece(near.size() > 1 ? GEOSPrepare_r(h, piece) : nullptr);
        for (qsizetype t : near) {
            const GEOSGeometry* target = targetShapes[size_t(t)].get();
            double area = 0;
            // Cheapest answers first: the piece inside the target, the target inside the piece, no
            // common interior, and only then the intersection. A piece of 40 square metres inside
            // a target of 100 shares 40.
            if (prepared[size_t(t)] && GEOSPreparedCovers_r(h, prepared[size_t(t)].get(), piece) == 1)
                area = out.pieces[qsizetype(i)];
            else if (preparedPiece && GEOSPreparedCovers_r(h, preparedPiece.get(), target) == 1)
                area = out.targets[t];
            else if (!interiorsMeet(piece, target))
                continue;
            else
                area = sharedArea(piece, target) * perUnit;
            // Covering can hold for a shape without area; such pairs are not listed.
            if (area > 0)
                out.shared.append({qsizetype(i), t, area});
        }
    }
    return out;
}

// The inner shape is brought into the outer one's system and compared there as plain coordinates.
// Shared edges still count as covered; a test that GEOS cannot carry out gives false.
bool covers(const Geometry& outer, const Geometry& inner)
{
    GeosGeometry o = toGeos(outer);
    GeosGeometry i = inSystem(inner, outer.system);
    return GEOSCovers_r(geos().handle, o.get(), i.get()) == 1;
}

// The centroid is worked out in the geometry's own system and then transformed, so only one point
// is converted and not the whole outline.
QPointF centroidWgs84(const Geometry& geometry)
{
    GeosGeometry g = toGeos(geometry);
    // Tested first, because the centroid of an empty geometry is an empty point without
    // coordinates to return.
    if (GEOSisEmpty_r(geos().handle, g.get()) == 1)
        throw GeoError(GeoProblem::InvalidGeometry, QString(), QStringLiteral("an empty geometry has no centroid"));
    GeosGeometry c = checked(GEOSGetCentroid_r(geos().handle, g.get()));
    Geometry point = transformed(fromGeos(c.get(), geometry.system), CoordinateSystem::wgs84());
    OgrGeometry p = toOgr(point);
    const OGRPoint* pt = p->toPoint();
    return {pt->getX(), pt->getY()};
}

// One entry per polygon, each a list of rings with the outline first and its holes after it. Rings
// keep their closing point. Types other than polygon and multipolygon give an empty list.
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

// All rings in one flat list, where outlines and holes can no longer be told apart: a polygon with
// one hole and a second without give three rings. Use polygonParts where the difference matters.
QList<QList<QPointF>> rings(const Geometry& geometry)
{
    QList<QList<QPointF>> out;
    // Appending a list to a list of the same type adds its elements, which is what flattens the
    // parts.
    for (const QList<QList<QPointF>>& part : polygonParts(geometry))
        out.append(part);
    return out;
}

// The box in the units of the geometry's own system, so boxes of two geometries compare only when
// their systems are the same.
Bounds bounds(const Geometry& geometry)
{
    OGREnvelope e;
    toOgr(geometry)->getEnvelope(&e);
    return {e.MinX, e.MinY, e.MaxX, e.MaxY};
}

} // namespace fq::geo

#include "platform/geo/Geometry.h"
#include "platform/geo/tests/TestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace fq::geo;

using namespace fq::geo::shapes;

TEST(Geometry, AustriaLambertHandsOutEastingFirstAndReadsLongitudeFirst)
{
    // St. Stephen's in Vienna: 16.3725 E, 48.2085 N lies about 626 km east and 483 km north of the system's origin.
    const Geometry vienna = fromWkt(QStringLiteral("POINT (16.3725 48.2085)"), CoordinateSystem::wgs84());
    const Geometry lambert = transformed(vienna, Austria);
    const Bounds b = bounds(lambert);
    EXPECT_NEAR(b.minX, 626000, 3000);
    EXPECT_NEAR(b.minY, 483000, 3000);
    const Bounds back = bounds(transformed(lambert, CoordinateSystem::wgs84()));
    EXPECT_NEAR(back.minX, 16.3725, 1e-7);
    EXPECT_NEAR(back.minY, 48.2085, 1e-7);
    const QPointF centroid = centroidWgs84(fromWkt(square(b.minX - 50, b.minY - 50, 100), Austria));
    EXPECT_NEAR(centroid.x(), 16.3725, 1e-6);
    EXPECT_NEAR(centroid.y(), 48.2085, 1e-6);
}

TEST(Geometry, AreasAreSquareMetresInTheProjectedSystemAndNeverDegrees)
{
    const Geometry hectare = fromWkt(square(600000, 480000, 100), Austria);
    EXPECT_DOUBLE_EQ(areaSquareMetres(hectare), 10000.0);
    // The same field in UTM 33 or in geographic degrees is measured as the Austrian agency measures it, in Austria
    // Lambert, where the UTM zone would give it some 0.03 % less; a farm's own projected system made for the place
    // takes the place of either.
    const Geometry utm = transformed(hectare, CoordinateSystem::etrs89Utm33());
    EXPECT_NEAR(areaSquareMetres(utm), 10000.0, 0.01);
    const Geometry degrees = transformed(hectare, CoordinateSystem::wgs84());
    EXPECT_NEAR(areaSquareMetres(degrees), 10000.0, 0.01);
    EXPECT_NEAR(areaSquareMetres(degrees, CoordinateSystem::wgs84()), 10000.0, 0.01) << "a geographic farm system measures nothing";
    EXPECT_NEAR(areaSquareMetres(degrees, CoordinateSystem::etrs89Utm33()), 10000.0, 50.0);
    EXPECT_LT(areaSquareMetres(degrees, CoordinateSystem::etrs89Utm33()), 9999.0) << "in UTM 33";
    EXPECT_NEAR(areaSquareMetres(hectare, CoordinateSystem::etrs89Utm33()), areaSquareMetres(degrees, CoordinateSystem::etrs89Utm33()), 0.01);
    // Outside Austria's area, without a farm's system: the UTM zone of the centroid.
    const Geometry lowerSaxon = transformed(fromWkt(square(550000, 5800000, 100), CoordinateSystem::etrs89Utm32()), CoordinateSystem::wgs84());
    EXPECT_NEAR(areaSquareMetres(lowerSaxon), 10000.0, 0.01);
    // Within that area's bounds, a German farm's own system measures as the German agency does.
    const Geometry bavarian = transformed(fromWkt(square(700000, 5330000, 100), CoordinateSystem::etrs89Utm32()), CoordinateSystem::wgs84());
    EXPECT_NEAR(areaSquareMetres(bavarian, CoordinateSystem::etrs89Utm32()), 10000.0, 0.01);
}

// One polygon measures the same whatever system its file gives it, in every place and on every farm: a plot of
// Franconia (outside Austria Lambert's area) in a GeoJSON in degrees and in a GeoPackage in Austria Lambert, a
// plot of Upper Austria in degrees, in Austria Lambert and in the UTM zones, within 0.001 % of each other, on a farm
// of no system, of Austria Lambert and of UTM 32; each measured in a system made for its place, so that Austria
// Lambert's stretch far from Austria (some hundredths of a per cent) never enters.
TEST(Geometry, APolygonMeasuresTheSameWhateverItsFilesSystem)
{
    // A field of about 2 ha with 40 points, its corner at (x, y) of `system`.
    const auto feld = [](double x, double y, CoordinateSystem system) {
        QStringList punkte;
        for (int i = 0; i < 40; ++i) {
            const double w = 2 * 3.14159265358979 * i / 40;
            punkte << QStringLiteral("%1 %2").arg(x + 80 * std::cos(w) + 9 * std::cos(3 * w), 0, 'f', 3)
                          .arg(y + 80 * std::sin(w), 0, 'f', 3);
        }
        punkte << punkte.front();
        return fromWkt(QStringLiteral("POLYGON ((%1))").arg(punkte.join(QStringLiteral(", "))), system);
    };
    struct Fall {
        const char* was;
        Geometry feld;   // as surveyed, in the system made for its place
        double erwartet; // its area there
    };
    const Geometry franken = feld(570000, 5520000, CoordinateSystem::etrs89Utm32());
    const Geometry oberoesterreich = feld(480000, 420000, Austria);
    const Fall faelle[] = {{"a plot of Franconia", franken, areaSquareMetres(franken, CoordinateSystem::etrs89Utm32())},
                           {"a plot of Upper Austria", oberoesterreich, areaSquareMetres(oberoesterreich, Austria)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ASSERT_GT(f.erwartet, 15000);
        for (const CoordinateSystem datei : {CoordinateSystem::wgs84(), Austria, CoordinateSystem::etrs89Utm33(), CoordinateSystem::etrs89Utm32()})
            for (const CoordinateSystem betrieb : {CoordinateSystem(), Austria, CoordinateSystem::etrs89Utm32()}) {
                SCOPED_TRACE(datei.epsg());
                SCOPED_TRACE(betrieb.epsg());
                const double flaeche = areaSquareMetres(transformed(f.feld, datei), betrieb);
                EXPECT_NEAR(flaeche / f.erwartet, 1.0, 1e-5) << flaeche << " m² against " << f.erwartet;
            }
    }
}

TEST(Geometry, OverlapAndTheAreaOutsideAreMeasuredAcrossSystems)
{
    const Geometry a = fromWkt(square(600000, 480000, 100), Austria);
    const Geometry b = fromWkt(square(600050, 480000, 100), Austria);
    const Geometry apart = fromWkt(square(600300, 480000, 100), Austria);
    EXPECT_NEAR(overlapSquareMetres(a, b), 5000.0, 1e-6);
    EXPECT_NEAR(overlapSquareMetres(a, apart), 0.0, 1e-9);
    EXPECT_NEAR(outsideSquareMetres(b, a), 5000.0, 1e-6);
    EXPECT_NEAR(overlapSquareMetres(a, transformed(b, CoordinateSystem::wgs84())), 5000.0, 1.0);

    const Geometry inner = fromWkt(square(600010, 480010, 50), Austria);
    EXPECT_TRUE(covers(a, inner));
    EXPECT_TRUE(covers(a, a));
    EXPECT_FALSE(covers(a, b));
    EXPECT_NEAR(outsideSquareMetres(inner, a), 0.0, 1e-9);
}

TEST(Geometry, InvalidPolygonsAreNamedByTheKindOfGeossReasonWithThePlace)
{
    struct Case {
        const char* wkt;
        InvalidityKind kind;
        std::optional<QPointF> place;
    };
    const Case cases[] = {
        {"POLYGON ((0 0, 100 100, 100 0, 0 100, 0 0))", InvalidityKind::SelfIntersection, QPointF(50, 50)},
        {"POLYGON ((0 0, 10 0, 5 5, 10 10, 0 10, 5 5, 0 0))", InvalidityKind::RingSelfIntersection, QPointF(5, 5)},
        {"POLYGON ((0 0, 100 0, 0 0))", InvalidityKind::TooFewPoints, QPointF(0, 0)},
        {"POLYGON ((0 0, 100 0, 100 0, 0 0))", InvalidityKind::TooFewPoints, QPointF(0, 0)},
        {"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (20 20, 21 20, 21 21, 20 21, 20 20))", InvalidityKind::HoleOutsideShell,
         QPointF(20, 20)},
        {"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (1 1, 9 1, 9 9, 1 9, 1 1), (2 2, 8 2, 8 8, 2 8, 2 2))",
         InvalidityKind::NestedHoles, QPointF(2, 2)},
        {"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (5 0, 10 5, 5 10, 0 5, 5 0))", InvalidityKind::DisconnectedInterior,
         QPointF(0, 5)},
        {"MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0)), ((2 2, 8 2, 8 8, 2 8, 2 2)))", InvalidityKind::NestedShells,
         QPointF(2, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wkt);
        const std::optional<Invalidity> found = invalidity(fromWkt(QString::fromLatin1(c.wkt), Austria));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->kind, c.kind) << found->detail.toStdString();
        EXPECT_EQ(found->place, c.place) << found->detail.toStdString();
        EXPECT_FALSE(found->inDegrees);
    }
    const std::optional<Invalidity> notANumber = invalidity(withNaN(fromWkt(square(0, 0, 10), CoordinateSystem::wgs84())));
    ASSERT_TRUE(notANumber);
    EXPECT_EQ(notANumber->kind, InvalidityKind::InvalidCoordinate) << notANumber->detail.toStdString();
    EXPECT_TRUE(notANumber->inDegrees);
    EXPECT_FALSE(invalidity(fromWkt(square(0, 0, 10), Austria)));
}

TEST(Geometry, AnInvalidPolygonIsRepairedByGeos)
{
    // The bow tie made valid is its two triangles, 2 x 2500 m², in Austria, where Austria Lambert measures it.
    const Geometry bowTie = fromWkt(QStringLiteral("POLYGON ((600000 400000, 600100 400100, 600100 400000, 600000 400100, 600000 400000))"), Austria);
    const Geometry repaired = madeValid(bowTie);
    EXPECT_TRUE(isValid(repaired));
    EXPECT_TRUE(isAreal(repaired));
    EXPECT_NEAR(areaSquareMetres(repaired), 5000.0, 1e-6);
    EXPECT_TRUE(isValid(fromWkt(square(0, 0, 10), Austria)));
}

TEST(Geometry, RingsComeOuterFirstPerPolygonForDrawing)
{
    const Geometry holed = fromWkt(QStringLiteral("MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 4, 4 4, 4 2, 2 2)),"
                                                  " ((20 0, 30 0, 30 5, 20 0)))"),
                                   Austria);
    const QList<QList<QPointF>> r = rings(holed);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].size(), 5);
    EXPECT_EQ(r[0][1], QPointF(10, 0));
    EXPECT_EQ(r[1][1], QPointF(2, 4));
    EXPECT_EQ(r[2][2], QPointF(30, 5));
    // By polygon: the hole stays with its outer ring, the second part stands alone.
    const QList<QList<QList<QPointF>>> teile = polygonParts(holed);
    ASSERT_EQ(teile.size(), 2);
    EXPECT_EQ(teile[0].size(), 2);
    EXPECT_EQ(teile[0][1], r[1]);
    EXPECT_EQ(teile[1], QList<QList<QPointF>>{r[2]});
    EXPECT_EQ(polygonParts(fromWkt(square(0, 0, 10), Austria)).size(), 1);
    EXPECT_EQ(pointCount(holed), 14);
    EXPECT_TRUE(rings(fromWkt(QStringLiteral("LINESTRING (0 0, 1 1)"), Austria)).isEmpty());
    EXPECT_FALSE(isAreal(fromWkt(QStringLiteral("POINT (1 1)"), Austria)));
    EXPECT_EQ(typeName(holed), QStringLiteral("Multi Polygon"));
}

TEST(Geometry, SystemsAreKnownByCode)
{
    struct Case {
        CoordinateSystem system;
        bool known, projected, northingFirst;
        const char* name;
    };
    const Case cases[] = {
        {Austria, true, true, true, "MGI / Austria Lambert"},
        {CoordinateSystem::etrs89Utm32(), true, true, false, "ETRS89 / UTM zone 32N"},
        {CoordinateSystem::etrs89Utm33(), true, true, false, "ETRS89 / UTM zone 33N"},
        {CoordinateSystem::wgs84Utm(33, true), true, true, false, "WGS 84 / UTM zone 33N"},
        {CoordinateSystem::wgs84Utm(33, false), true, true, false, "WGS 84 / UTM zone 33S"},
        {CoordinateSystem::wgs84(), true, false, true, "WGS 84"},
        {CoordinateSystem::webMercator(), true, true, false, "WGS 84 / Pseudo-Mercator"},
        {CoordinateSystem(999999), false, false, false, ""},
        {CoordinateSystem(), false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.system.isKnown(), c.known) << c.name;
        EXPECT_EQ(c.system.isProjected(), c.projected) << c.name;
        EXPECT_EQ(c.system.northingFirst(), c.northingFirst) << c.name;
        EXPECT_EQ(c.system.name(), QString::fromUtf8(c.name));
    }
    const Geometry unknown = fromWkt(square(0, 0, 1), CoordinateSystem(999999));
    EXPECT_THROW(areaSquareMetres(unknown), GeoError);
    EXPECT_THROW(transformed(unknown, CoordinateSystem::wgs84()), GeoError);
}

TEST(Geometry, BytesThatAreNoGeometryAreRefused)
{
    const Geometry junk{QByteArray("\x01\x03\x00\x00\x00\xff\xff\xff\x7f", 9), Austria};
    EXPECT_THROW(areaSquareMetres(junk), GeoError);
    EXPECT_THROW(rings(junk), GeoError);
}

TEST(Geometry, AnEmptyPolygonMeasuresNothingAndHasNoCentroid)
{
    for (const CoordinateSystem system : {CoordinateSystem::wgs84(), Austria}) {
        const Geometry leer = fromWkt(QStringLiteral("POLYGON EMPTY"), system);
        EXPECT_EQ(areaSquareMetres(leer), 0) << system.epsg();
        EXPECT_THROW(centroidWgs84(leer), GeoError) << system.epsg();
        const Measurement m = measured(leer);
        EXPECT_EQ(m.squareMetres, 0) << system.epsg();
        EXPECT_FALSE(m.centroidWgs84.has_value()) << system.epsg();
    }
}

// One measuring gives the area and the centroid, each exactly as its own function gives it, in any system.
TEST(Geometry, AMeasurementGivesTheAreaAndTheCentroidOfTheirOwnFunctions)
{
    const Geometry hectare = fromWkt(square(600000, 480000, 100), Austria);
    for (const Geometry& g : {hectare, transformed(hectare, CoordinateSystem::wgs84()), transformed(hectare, CoordinateSystem::etrs89Utm33())})
        for (const CoordinateSystem farm : {CoordinateSystem{}, CoordinateSystem::etrs89Utm33()}) {
            SCOPED_TRACE(g.system.epsg());
            const Measurement m = measured(g, farm);
            EXPECT_EQ(m.squareMetres, areaSquareMetres(g, farm));
            ASSERT_TRUE(m.centroidWgs84.has_value());
            EXPECT_EQ(*m.centroidWgs84, centroidWgs84(g));
        }
}

TEST(Geometry, CoordinatesOutOfRangeAreTold)
{
    struct Case {
        const char* what;
        Geometry geometry;
        CoordinateRange range;
    };
    const Case cases[] = {
        {"NaN", withNaN(fromWkt(square(0, 0, 10), Austria)), CoordinateRange::NotFinite},
        {"NaN in degrees", withNaN(fromWkt(square(0, 0, 10), CoordinateSystem::wgs84())), CoordinateRange::NotFinite},
        {"metres", fromWkt(square(0, 0, 10), Austria), CoordinateRange::OnTheEarth},
        // Metres of a projected system may be any size; degrees lie on the earth.
        {"far metres", fromWkt(square(3e7, -3e7, 10), Austria), CoordinateRange::OnTheEarth},
        {"Vienna", fromWkt(QStringLiteral("POLYGON((16.3 48.2,16.31 48.2,16.31 48.21,16.3 48.2))"), CoordinateSystem::wgs84()), CoordinateRange::OnTheEarth},
        {"the earth's edge", fromWkt(QStringLiteral("POLYGON((-180 -90,180 -90,180 90,-180 -90))"), CoordinateSystem::wgs84()), CoordinateRange::OnTheEarth},
        {"a longitude too far", fromWkt(QStringLiteral("POLYGON((16.3 48.2,16.0e31 48.2,16.31 48.21,16.3 48.2))"), CoordinateSystem::wgs84()),
         CoordinateRange::BeyondTheEarth},
        {"a latitude too far", fromWkt(QStringLiteral("POLYGON((16.3 48.2,16.31 90.5,16.31 48.21,16.3 48.2))"), CoordinateSystem::wgs84()),
         CoordinateRange::BeyondTheEarth},
        {"metres given as degrees", fromWkt(square(600000, 480000, 100), CoordinateSystem::wgs84()), CoordinateRange::BeyondTheEarth},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coordinateRange(c.geometry), c.range) << c.what;
}

TEST(Geometry, OverlapsArePairedThroughTheTreeEachOnceWithTheAreaShared)
{
    // A row of 100 m squares, each overlapping the next by 10 m, and one apart; two that only touch.
    QList<Geometry> squares;
    for (int i = 0; i < 5; ++i)
        squares.append(fromWkt(square(600000 + 90 * i, 480000, 100), Austria));
    squares.append(fromWkt(square(700000, 480000, 100), Austria));
    squares.append(fromWkt(square(700100, 480000, 100), Austria));
    const QList<Overlap> found = overlaps(squares, 0.01);
    ASSERT_EQ(found.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].first, i);
        EXPECT_EQ(found[i].second, i + 1);
        EXPECT_NEAR(found[i].squareMetres, 1000.0, 1e-6);
    }
    EXPECT_TRUE(overlaps(squares, 1000.5).isEmpty());
    EXPECT_TRUE(overlaps({}, 0).isEmpty());
}

TEST(Geometry, SharedAreasPairEachPieceWithTheTargetsItMeetsAcrossSystems)
{
    // Targets: two 100 m squares side by side, one far off. Pieces: one inside the first, one across both, one
    // that only touches the second's edge, one over the first whole, and one in WGS 84 on the far one.
    const QList<Geometry> targets = {fromWkt(square(600000, 480000, 100), Austria), fromWkt(square(600100, 480000, 100), Austria),
                                     fromWkt(square(650000, 480000, 100), Austria)};
    const Geometry far = fromWkt(square(650010, 480010, 50), Austria);
    const QList<Geometry> pieces = {fromWkt(square(600010, 480010, 20), Austria), fromWkt(square(600050, 480000, 100), Austria),
                                    fromWkt(square(600200, 480000, 50), Austria), fromWkt(square(599990, 479990, 120), Austria),
                                    transformed(far, CoordinateSystem::wgs84())};
    const SharedAreas a = sharedAreas(pieces, targets);
    ASSERT_EQ(a.pieces.size(), 5);
    ASSERT_EQ(a.targets.size(), 3);
    EXPECT_NEAR(a.targets[0], 10000.0, 1e-6);
    EXPECT_NEAR(a.pieces[3], 14400.0, 1e-6);
    struct Erwartet {
        qsizetype piece, target;
        double squareMetres;
    };
    const Erwartet erwartet[] = {{0, 0, 400}, {1, 0, 5000}, {1, 1, 5000}, {3, 0, 10000}, {3, 1, 1000}, {4, 2, 2500}};
    ASSERT_EQ(a.shared.size(), std::size(erwartet));
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        EXPECT_EQ(a.shared[qsizetype(i)].first, erwartet[i].piece) << i;
        EXPECT_EQ(a.shared[qsizetype(i)].second, erwartet[i].target) << i;
        EXPECT_NEAR(a.shared[qsizetype(i)].squareMetres, erwartet[i].squareMetres, 1.0) << i;
    }
    EXPECT_TRUE(sharedAreas(pieces, {}).shared.isEmpty());
    EXPECT_EQ(sharedAreas({}, targets).targets.size(), 3);
}

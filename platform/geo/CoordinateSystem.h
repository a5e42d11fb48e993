#pragma once

// A coordinate system, as a geometry carries it and the program hands it on: its EPSG code, and what PROJ says of
// it (its name, whether its definition names northing (or latitude) first, whether it is projected). The value is
// the code alone, so that a geometry stays as cheap to copy as its bytes and a system read from the farm file costs
// nothing until it is asked about; what it is asked comes from the geometry module, read once per code.

#include <QString>

namespace fq::geo {

class CoordinateSystem {
public:
    // No system: a geometry whose system is not known, a layer whose system has no EPSG code.
    constexpr CoordinateSystem() = default;
    constexpr explicit CoordinateSystem(int epsg) : m_epsg(epsg) {}

    // The systems the program names itself.
    static constexpr CoordinateSystem austriaLambert() { return CoordinateSystem(31287); }   // MGI / Austria Lambert
    static constexpr CoordinateSystem etrs89Utm32() { return CoordinateSystem(25832); }      // ETRS89 / UTM zone 32N
    static constexpr CoordinateSystem etrs89Utm33() { return CoordinateSystem(25833); }      // ETRS89 / UTM zone 33N
    static constexpr CoordinateSystem wgs84() { return CoordinateSystem(4326); }
    static constexpr CoordinateSystem webMercator() { return CoordinateSystem(3857); }       // the tiles' system
    // WGS 84 / UTM of a zone (1 to 60), north or south of the equator.
    static constexpr CoordinateSystem wgs84Utm(int zone, bool north) { return CoordinateSystem((north ? 32600 : 32700) + zone); }

    constexpr int epsg() const { return m_epsg; }   // 0 for no system
    constexpr bool hasCode() const { return m_epsg > 0; }

    // Whether PROJ knows the code; the name as PROJ gives it ("MGI / Austria Lambert"), empty when unknown.
    bool isKnown() const;
    QString name() const;
    // Whether the system's own definition names northing or latitude first (EPSG:31287 and 4326 do). Coordinates
    // handed out are easting first all the same.
    bool northingFirst() const;
    bool isProjected() const;

    friend constexpr bool operator==(CoordinateSystem, CoordinateSystem) = default;

private:
    int m_epsg = 0;
};

} // namespace fq::geo

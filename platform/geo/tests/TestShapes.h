#pragma once

// The shapes the geometry tests measure and write.

#include "platform/geo/Geometry.h"

#include <cmath>
#include <cstring>

namespace fq::geo::shapes {

constexpr CoordinateSystem Austria = CoordinateSystem::austriaLambert();   // northing first in its definition

// A square of `side` metres with its south-west corner at (x, y).
inline QString square(double x, double y, double side)
{
    return QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
        .arg(x, 0, 'f', 3).arg(y, 0, 'f', 3).arg(x + side, 0, 'f', 3).arg(y + side, 0, 'f', 3);
}

// The polygon with its second point's easting NaN (WKB: order, type, ring count, point count, then the points).
inline Geometry withNaN(Geometry polygon)
{
    const double nan = std::nan("");
    std::memcpy(polygon.wkb.data() + 13 + 16, &nan, sizeof nan);
    return polygon;
}

} // namespace fq::geo::shapes

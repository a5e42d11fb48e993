#pragma once

// Why a polygon is invalid, in the user's language: the kind of GEOS's reason worded by the program, with the place
// GEOS found it in the polygon's own coordinates (whole metres, enough to find it on the field, or degrees to six decimals), written as
// the language writes numbers. A reason the program does not know by its kind keeps GEOS's words.

#include "platform/geo/Geometry.h"

#include <QString>

namespace fq {

QString GeometriegrundText(const geo::Invalidity& grund);

} // namespace fq

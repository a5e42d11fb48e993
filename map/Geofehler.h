#pragma once

// A failure of reading or measuring a geometry in the user's language: what is wrong, naming the file and, where
// one is to blame, the feature; then the geometry library's own words. A geometry module that cannot be loaded is
// named with the path looked for and the package that brings it, then the loader's own words.

#include "platform/geo/GeoError.h"

#include <QString>

namespace fq {

QString GeofehlerText(const geo::GeoError& fehler);

} // namespace fq

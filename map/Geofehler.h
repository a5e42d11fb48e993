#pragma once

// A failure of reading or measuring a geometry in the user's language: what is wrong, naming the file and, where
// one is to blame, the feature; then the geometry library's own words.

#include "platform/geo/GeoError.h"

#include <QString>

namespace fq {

QString GeofehlerText(const geo::GeoError& fehler);

} // namespace fq

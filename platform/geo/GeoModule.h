#pragma once

// Within this folder only: the geometry module, loaded when geometry is first needed. GDAL and GEOS with their
// hundred shared libraries cost a start that never touches a geometry more than the rest of the start's loading,
// so only the module links them and the program opens it on the first call of a function of Geometry.h or
// GeoFile.h.
//
// The module is "flurantis-geo.so" beside the program's binary (the build tree) or, installed, in the program's
// private library folder (<prefix>/lib/flurantis); FQ_GEO_MODULE names another.

#include "platform/geo/GeoFunctions.h"

#include <QString>

namespace fq::geo {

QString geoModulePath();

// The table of the module at `path`, opened now (and never closed). GeoError ModuleMissing naming the module's
// path, with the loader's own message, when the file is missing, no library or lacks the entry point.
const GeoFunctions& loadGeoModule(const QString& path);

// The module of geoModulePath(), loaded on the first call; a failure is remembered and raised again on every call.
const GeoFunctions& geoFunctions();

} // namespace fq::geo

/*
 * Forwards calls with their arguments unchanged to the geometry module, whose results and
 * exceptions reach the caller as they are.
 */
#include "platform/geo/GeoFile.h"

#include "platform/geo/GeoModule.h"
#include "platform/geo/Geometry.h"

// Each function is the module's (module/GeoFile.cpp), loaded on the first call.

namespace fq::geo {

QList<LayerInfo> readLayers(const QString& path, const Limits& limits, const ReadProgress& progress)
{
    return geoFunctions().readLayers(path, limits, progress);
}

LayerContents readLayer(const QString& path, const QString& layer, CoordinateSystem fallback, const Limits& limits,
                        const ReadProgress& progress)
{
    return geoFunctions().readLayer(path, layer, fallback, limits, progress);
}

void writeLayer(const QString& path, const QString& driver, const QString& layerName, CoordinateSystem system,
                const QStringList& fieldNames, const QList<Feature>& features, const WriteOptions& options)
{
    geoFunctions().writeLayer(path, driver, layerName, system, fieldNames, features, options);
}

void giveBackMemory()
{
    // Checked first because geoFunctions() would load the module merely to free memory it never
    // took.
    if (moduleLoaded())
        geoFunctions().giveBackMemory();
}

} // namespace fq::geo

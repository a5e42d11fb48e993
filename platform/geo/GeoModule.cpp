/*
 * Finds the shared library, opens it and keeps its function table for the life of the process. The
 * outcome of the first attempt, table or error, is settled once in a function-local static, so
 * callers on several threads wait for one load and then share its result.
 */
#include "platform/geo/GeoModule.h"
#include "platform/geo/Geometry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <atomic>

#include <optional>

namespace fq::geo {

namespace {

constexpr const char* ModuleName = "flurantis-geo.so";

GeoError unloadable(const QString& path, const QString& reason)
{
    return GeoError(GeoProblem::ModuleMissing, path, reason);
}

struct LoadedModule {
    const GeoFunctions* functions = nullptr;
    std::optional<GeoError> failure;
};

// Kept apart from the static in geoFunctions() so that asking whether the module is loaded does
// not itself load it.
std::atomic<bool> loadedOnce{false};

} // namespace

QString geoModulePath()
{
    const QString configured = qEnvironmentVariable("FQ_GEO_MODULE");
    if (!configured.isEmpty())
        return configured;
    const QString programFolder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path();
    const QString beside = programFolder + QLatin1Char('/') + QLatin1String(ModuleName);
    if (QFileInfo::exists(beside))
        return beside;
    // The macro is a path relative to the binary's folder: were it "../lib/x", a program in
    // /usr/bin would look in /usr/lib/x.
    return QDir::cleanPath(programFolder + QStringLiteral("/" FQ_GEO_MODULE_FROM_BINDIR "/") + QLatin1String(ModuleName));
}

const GeoFunctions& loadGeoModule(const QString& path)
{
    // RTLD_LOCAL: GDAL's and GEOS's symbols stay the module's own and never interpose on the program's.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        throw unloadable(path, QString::fromLocal8Bit(dlerror()));
    using Entry = const GeoFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, GeoFunctionsEntryPoint));
    if (!entry) {
        // The message is copied before dlclose, which may replace or free the text dlerror
        // returned.
        const QString reason = QString::fromLocal8Bit(dlerror());
        dlclose(module);
        throw unloadable(path, reason);
    }
    return *entry();
}

const GeoFunctions& geoFunctions()
{
    static const LoadedModule loaded = [] {
        const QString path = geoModulePath();
        try {
            const LoadedModule module{&loadGeoModule(path), {}};
            loadedOnce = true;
            return module;
        } catch (const GeoError& e) {
            // The error is stored, not let out: an exception leaving the initializer would leave
            // the static unset, and the next call would load again.
            return LoadedModule{nullptr, e};
        }
    }();
    if (!loaded.functions)
        throw *loaded.failure;
    return *loaded.functions;
}

bool moduleLoaded()
{
    return loadedOnce;
}

} // namespace fq::geo

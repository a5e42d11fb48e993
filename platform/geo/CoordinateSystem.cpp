/*
 * Answers what a system's EPSG code means from a cache that all instances share.
 */
#include "platform/geo/CoordinateSystem.h"

#include "platform/geo/GeoModule.h"

#include <map>
#include <mutex>

namespace fq::geo {

namespace {

// Each code described by the module once, for every thread.
const SystemDescription& described(int epsg)
{
    // Held during the module's call too, so no code is described twice. The returned reference
    // outlives the lock because std::map entries stay put and none is erased.
    static std::mutex guard;
    static std::map<int, SystemDescription> known;
    const std::lock_guard lock(guard);
    auto it = known.find(epsg);
    if (it == known.end())
        it = known.emplace(epsg, geoFunctions().describedSystem(epsg)).first;
    return it->second;
}

} // namespace

bool CoordinateSystem::isKnown() const { return described(m_epsg).known; }
QString CoordinateSystem::name() const { return described(m_epsg).name; }
bool CoordinateSystem::northingFirst() const { return described(m_epsg).northingFirst; }
bool CoordinateSystem::isProjected() const { return described(m_epsg).projected; }

} // namespace fq::geo

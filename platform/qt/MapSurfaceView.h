#pragma once

// The widget of a map (platform/forms/MapSurface.h): the shapes filled on a plain ground, or half see-through on
// the base map's tiles (decoded once as they come, never while painting), through the surface's transform, the selected ones outlined, the labels, the legend in the lower left and the attribution in the
// lower right. Clicks, double clicks, the pointer's rest, drags, the wheel and a new size reach the model in
// pixels; the text the model gives for the pointer's place shows beside it.

#include "platform/qt/ControlWidgets.h"

#include <memory>

namespace fq {

class MapSurface;

std::unique_ptr<ControlBinding> makeMapSurfaceBinding(QtView& view, MapSurface& map, QWidget* parent);

} // namespace fq

#pragma once

// The widget of a design surface (platform/forms/DesignSurface.h): the page to scale with its margins, bands
// and boxes. A click selects a box, dragging a movable box moves it, dragging the right or bottom edge of a
// resizable one changes its size; each reaches the model as one action in millimetres.

#include "platform/qt/ControlWidgets.h"

#include <memory>

namespace fq {

class DesignSurface;

std::unique_ptr<ControlBinding> makeDesignSurfaceBinding(QtView& view, DesignSurface& surface, QWidget* parent);

} // namespace fq

#pragma once

// A tile server named by a URL template: XYZ ("https://…/{z}/{x}/{y}.png") or a WMTS REST template of a
// Web Mercator matrix set whose rows count from the top ("…/google3857/{TileMatrix}/{TileRow}/{TileCol}.png").
// Only http, https and file addresses are taken.

#include "platform/tiles/TileGrid.h"

#include <QString>
#include <QUrl>

namespace fq::tiles {

enum class TemplateProblem {
    None,
    Scheme,         // no address of http, https or file, or none a tile's numbers fill soundly
    Placeholders,   // not the three placeholders of one kind, each once
};

// What is wrong with a template; None for a usable one. An empty template is no source and counts as None.
TemplateProblem checkTemplate(const QString& urlTemplate);
// The address of one tile of a usable template.
QUrl tileUrl(const QString& urlTemplate, const TileId& tile);

} // namespace fq::tiles

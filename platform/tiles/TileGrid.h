#pragma once

// The tiles of Web Mercator (EPSG:3857) as XYZ and Google-style WMTS servers cut it: at zoom z the world is 2^z by
// 2^z tiles of 256 pixels, column 0 at the antimeridian in the west, row 0 at the top (about 85° north). Positions
// are metres of EPSG:3857, x east and y north, as the map draws when it shows a base map.

#include <QRectF>

#include <vector>

namespace fq::tiles {

constexpr int TilePixels = 256;
// The deepest zoom asked of a server: most serve down to 19 (about 0.3 m a pixel), none is asked for more.
constexpr int MaxZoom = 19;
// Half the width of the world in EPSG:3857 metres (π times the sphere's radius, 6,378,137 m).
constexpr double HalfWorld = 20037508.342789244;

struct TileId {
    int zoom = 0;
    int column = 0;
    int row = 0;       // from the top, as XYZ counts
    friend bool operator==(const TileId&, const TileId&) = default;
};

// The zoom whose tiles show nearest their own size at `pixelsPerMetre` (metres of EPSG:3857), 0 to MaxZoom.
int zoomFor(double pixelsPerMetre);
// The tile's square in EPSG:3857 metres.
QRectF tileArea(const TileId& tile);
// The tiles of `zoom` that cover `area` (EPSG:3857 metres), row by row from the top; the world's edge bounds them.
std::vector<TileId> tilesCovering(const QRectF& area, int zoom);
// The row as MBTiles and TMS count it, from the bottom.
int tmsRow(const TileId& tile);

} // namespace fq::tiles

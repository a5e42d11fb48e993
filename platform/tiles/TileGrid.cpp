/*
 * Turns scales and areas in EPSG:3857 metres into tile numbers and back, with a tile's side at
 * each zoom as the common measure. zoomFor yields a zoom that tilesCovering accepts; tileArea and
 * tmsRow take a tile's zoom unchecked. Nothing is kept between calls.
 */
#include "platform/tiles/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace fq::tiles {

namespace {

double tileMetres(int zoom) { return 2 * HalfWorld / double(1 << zoom); }

} // namespace

int zoomFor(double pixelsPerMetre)
{
    // Negated so that NaN is turned away too.
    if (!(pixelsPerMetre > 0) || !std::isfinite(pixelsPerMetre))
        return 0;
    // At zoom z a tile of 256 pixels spans tileMetres(z): its own size at 256 / tileMetres(z) pixels a metre.
    const double z = std::round(std::log2(pixelsPerMetre * 2 * HalfWorld / TilePixels));
    return int(std::clamp(z, 0.0, double(MaxZoom)));
}

QRectF tileArea(const TileId& tile)
{
    const double size = tileMetres(tile.zoom);
    const double west = -HalfWorld + tile.column * size;
    const double north = HalfWorld - tile.row * size;
    return QRectF(west, north - size, size, size);
}

std::vector<TileId> tilesCovering(const QRectF& area, int zoom)
{
    std::vector<TileId> tiles;
    const QRectF r = area.normalized();
    if (zoom < 0 || zoom > MaxZoom || r.isEmpty() || !std::isfinite(r.left()) || !std::isfinite(r.right())
        || !std::isfinite(r.top()) || !std::isfinite(r.bottom()))
        return tiles;
    const double size = tileMetres(zoom);
    const double last = double((1 << zoom) - 1);
    // QRectF's top is the smaller y, which is the south in EPSG:3857.
    const auto index = [&](double metresFromEdge) { return int(std::clamp(std::floor(metresFromEdge / size), 0.0, last)); };
    const int firstColumn = index(r.left() + HalfWorld);
    // An edge exactly on a boundary takes in the next tile: at zoom 1, a right edge of 0 gives
    // column 1.
    const int lastColumn = index(r.right() + HalfWorld);
    const int firstRow = index(HalfWorld - r.bottom());
    const int lastRow = index(HalfWorld - r.top());
    // Without this, the clamping would give an area wholly off the world the tiles at its edge.
    if (r.right() < -HalfWorld || r.left() > HalfWorld || r.top() > HalfWorld || r.bottom() < -HalfWorld)
        return tiles;
    tiles.reserve(std::size_t(lastColumn - firstColumn + 1) * std::size_t(lastRow - firstRow + 1));
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            tiles.push_back({zoom, column, row});
    return tiles;
}

// At zoom 2, row 0 becomes 3 and row 3 becomes 0.
int tmsRow(const TileId& tile) { return (1 << tile.zoom) - 1 - tile.row; }

} // namespace fq::tiles

// The tile numbers of Web Mercator: the zoom for a scale, the tiles that cover a view, a tile's square and the TMS
// row, checked against tiles whose numbers OpenStreetMap's wiki gives by hand.

#include "platform/tiles/TileGrid.h"

#include <gtest/gtest.h>

namespace fq::tiles {
namespace {

TEST(TileGrid, TheZoomShowsATileNearestItsOwnSize)
{
    struct Fall {
        double pixelsPerMetre;
        int zoom;
    };
    const double worldPixelsAtZoom0 = 256 / (2 * HalfWorld);
    const Fall faelle[] = {
        {worldPixelsAtZoom0, 0},
        {worldPixelsAtZoom0 * 1.3, 0},          // nearer 1 than 2
        {worldPixelsAtZoom0 * 1.5, 1},
        {worldPixelsAtZoom0 * 65536, 16},
        {1.0, 17},                               // a metre a pixel: zoom 17 shows 1.19 m a pixel
        {50.0, MaxZoom},                         // deeper than any server: the deepest asked
        {0.0, 0},
        {-3.0, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zoomFor(f.pixelsPerMetre), f.zoom) << f.pixelsPerMetre;
}

TEST(TileGrid, TheTilesOfAViewRowByRowFromTheTop)
{
    // Vienna's St. Stephen's Cathedral, 16.3725 E 48.2085 N, lies in tile 16/35748/22724.
    const QPointF stephansdom(1822578.0, 6141612.0);
    struct Fall {
        QRectF area;
        int zoom;
        std::vector<TileId> tiles;
    };
    const double t16 = 2 * HalfWorld / 65536;
    const QRectF kachel = tileArea({16, 35748, 22724});
    const Fall faelle[] = {
        // A point's small square lies in one tile.
        {QRectF(stephansdom, QSizeF(1, 1)), 16, {{16, 35748, 22724}}},
        // A tile's own square, shrunk by a millimetre, is that tile alone.
        {kachel.adjusted(0.001, 0.001, -0.001, -0.001), 16, {{16, 35748, 22724}}},
        // Half a tile across each edge: two columns and two rows, the northern row first.
        {kachel.translated(t16 / 2, t16 / 2).adjusted(0.001, 0.001, -0.001, -0.001), 16,
         {{16, 35748, 22723}, {16, 35749, 22723}, {16, 35748, 22724}, {16, 35749, 22724}}},
        // The whole world at zoom 1: four tiles.
        {QRectF(-HalfWorld, -HalfWorld, 2 * HalfWorld, 2 * HalfWorld), 1, {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}},
        // Beyond the world's edge the tiles stop at it.
        {QRectF(HalfWorld - 1, 1, 5 * HalfWorld, 1), 2, {{2, 3, 1}}},
        // Wholly outside the world and empty views have none.
        {QRectF(2 * HalfWorld, 0, 10, 10), 3, {}},
        {QRectF(), 3, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(tilesCovering(f.area, f.zoom), f.tiles) << f.area.x() << " " << f.area.y() << " z" << f.zoom;
}

TEST(TileGrid, ATilesSquareAndItsRowCountedFromTheBottom)
{
    const QRectF welt = tileArea({0, 0, 0});
    EXPECT_DOUBLE_EQ(welt.left(), -HalfWorld);
    EXPECT_DOUBLE_EQ(welt.bottom(), HalfWorld);
    EXPECT_DOUBLE_EQ(welt.width(), 2 * HalfWorld);
    const QRectF nordost = tileArea({1, 1, 0});
    EXPECT_DOUBLE_EQ(nordost.left(), 0);
    EXPECT_DOUBLE_EQ(nordost.top(), 0);
    EXPECT_EQ(tmsRow({0, 0, 0}), 0);
    EXPECT_EQ(tmsRow({1, 1, 0}), 1);
    EXPECT_EQ(tmsRow({16, 35748, 22724}), 65535 - 22724);
}

} // namespace
} // namespace fq::tiles

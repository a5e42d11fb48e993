#pragma once

// A map drawn to scale: filled shapes in drawing coordinates (metres east and north of any origin, north up), the
// labels, the legend and an attribution over them, on a plain ground or on the tiles of a base map. What part of the drawing shows, which shapes are selected and
// which labels fit are the owner's to decide; the surface keeps what it was given and hands on what the user did
// (a click, a double click, the pointer resting, a drag, the wheel, a new size), in pixels of the view.

#include "platform/forms/Control.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

// Drawing coordinates to the view's pixels: `origin` is the drawing point at the view's top left, `scale` pixels
// per drawing unit; y grows northwards in the drawing and downwards on the screen.
struct MapTransform {
    double scale = 1;
    QPointF origin;

    QPointF toPixels(QPointF drawing) const
    {
        return {(drawing.x() - origin.x()) * scale, (origin.y() - drawing.y()) * scale};
    }
    QPointF toDrawing(QPointF pixels) const
    {
        return {origin.x() + pixels.x() / scale, origin.y() - pixels.y() / scale};
    }
    bool operator==(const MapTransform&) const = default;
};

// A closed ring of points, the last joined to the first.
using MapRing = std::vector<QPointF>;
// A colour as 0xRRGGBB.
using MapColour = std::uint32_t;

class MapSurface : public Control {
public:
    struct Shape {
        int id = 0;
        std::vector<MapRing> rings;      // the outer ring first, then its holes; drawing coordinates
        MapColour fill = 0;
    };
    struct Label {
        QPointF at;                      // the centre of the text, drawing coordinates
        QStringList lines;
        double angle = 0;                // the text's turn about `at`, degrees counter-clockwise from level
    };
    // A picture of the base map: the encoded image (PNG, JPEG, as its server sent it) stretched over its square
    // of the drawing. The same key always names the same picture.
    struct Tile {
        quint64 key = 0;
        QRectF area;
        QByteArray image;
    };
    struct LegendEntry {
        MapColour colour = 0;
        QString text;
    };
    enum class Action { Click, DoubleClick, Hover, Drag, Wheel, Resize };

    // The pixel size labels are drawn in, which an owner deciding where a label fits reckons with; a character is
    // at most LabelCharWidth of it wide in the view's font.
    static constexpr int LabelPixels = 11;
    static constexpr double LabelCharWidth = 0.62;
    // The opacity (of 255) of the shapes' fills on a base map, so that its roads and names show through them.
    static constexpr int FillAlphaOnBaseMap = 150;

    MapSurface(Form* form, const QString& name, int index = -1);

    const std::vector<Shape>& shapes() const { return m_shapes; }
    void setShapes(std::vector<Shape> shapes);
    // Drawn over the shapes as lines, unfilled (the outlines of what holds them); no hit, no label.
    const std::vector<std::vector<MapRing>>& outlines() const { return m_outlines; }
    void setOutlines(std::vector<std::vector<MapRing>> outlines);
    const std::vector<Label>& labels() const { return m_labels; }
    void setLabels(std::vector<Label> labels);
    const std::vector<LegendEntry>& legend() const { return m_legend; }
    void setLegend(std::vector<LegendEntry> legend);
    // Drawn under the shapes; none for a plain ground.
    const std::vector<Tile>& tiles() const { return m_tiles; }
    void setTiles(std::vector<Tile> tiles);
    const QString& attribution() const { return m_attribution; }
    void setAttribution(const QString& text);
    // Whether the map stands on a base map: its fills are then drawn at FillAlphaOnBaseMap, else opaque.
    bool onBaseMap() const { return m_onBaseMap; }
    void setOnBaseMap(bool on);
    const std::vector<int>& selectedIds() const { return m_selected; }
    void setSelectedIds(std::vector<int> ids);
    // The shapes marked as faulty, outlined in red under the selection.
    const std::vector<int>& markedIds() const { return m_marked; }
    void setMarkedIds(std::vector<int> ids);
    const MapTransform& transform() const { return m_transform; }
    void setTransform(const MapTransform& transform);
    // The text the view shows beside the pointer, empty for none.
    const QString& hoverText() const { return m_hoverText; }
    void setHoverText(const QString& text);
    // The view's size in pixels as it last told it (Action::Resize).
    QSizeF viewSize() const { return m_viewSize; }

    // The user's actions (UserInput calls this). `at` is the pointer in pixels; `amount` is a drag's move in
    // pixels, the wheel's steps in x (positive away from the user) or a resize's new size.
    void userAction(Action action, QPointF at, QPointF amount = {});

    std::function<void(Action action, QPointF at, QPointF amount)> onAction;

private:
    std::vector<Shape> m_shapes;
    std::vector<std::vector<MapRing>> m_outlines;
    std::vector<Label> m_labels;
    std::vector<LegendEntry> m_legend;
    std::vector<Tile> m_tiles;
    QString m_attribution;
    bool m_onBaseMap = false;
    std::vector<int> m_selected;
    std::vector<int> m_marked;
    MapTransform m_transform;
    QString m_hoverText;
    QSizeF m_viewSize;
};

} // namespace fq

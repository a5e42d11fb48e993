/*
 * Holds what a map view draws and passes the user's actions on to the owner. Data flows one way:
 * the owner calls a setter, which stores the value and notifies the view under a property that
 * tells it what kind of thing changed. Most setters skip the notice when nothing changed, so an
 * owner may set the same value repeatedly without causing a redraw.
 */
#include "platform/forms/MapSurface.h"

#include <algorithm>

namespace fq {

MapSurface::MapSurface(Form* form, const QString& name, int index)
    : Control(form, ControlKind::MapSurface, name, index)
{
}

void MapSurface::setShapes(std::vector<Shape> shapes)
{
    // Stored and announced on every call, without comparing, unlike the outlines.
    m_shapes = std::move(shapes);
    notify(Property::List);
}

void MapSurface::setOutlines(std::vector<std::vector<MapRing>> outlines)
{
    if (outlines == m_outlines)
        return;
    m_outlines = std::move(outlines);
    notify(Property::List);
}

void MapSurface::setLabels(std::vector<Label> labels)
{
    m_labels = std::move(labels);
    notify(Property::Caption);
}

void MapSurface::setLegend(std::vector<LegendEntry> legend)
{
    m_legend = std::move(legend);
    notify(Property::Caption);
}

void MapSurface::setTiles(std::vector<Tile> tiles)
{
    // Comparing keys is enough, since a key always names the same picture, and it spares comparing
    // image bytes. Number and order count too: keys 1, 2 against 2, 1 are a change.
    const auto sameKeys = [](const Tile& a, const Tile& b) { return a.key == b.key; };
    if (std::equal(tiles.begin(), tiles.end(), m_tiles.begin(), m_tiles.end(), sameKeys))
        return;
    m_tiles = std::move(tiles);
    notify(Property::Picture);
}

void MapSurface::setAttribution(const QString& text)
{
    if (text == m_attribution)
        return;
    m_attribution = text;
    notify(Property::Caption);
}

void MapSurface::setOnBaseMap(bool on)
{
    if (on == m_onBaseMap)
        return;
    m_onBaseMap = on;
    notify(Property::Caption);
}

void MapSurface::setSelectedIds(std::vector<int> ids)
{
    // The order of the ids counts: 3, 5 after 5, 3 is stored and announced as a change.
    if (ids == m_selected)
        return;
    m_selected = std::move(ids);
    notify(Property::ListIndex);
}

void MapSurface::setMarkedIds(std::vector<int> ids)
{
    if (ids == m_marked)
        return;
    m_marked = std::move(ids);
    notify(Property::ListIndex);
}

void MapSurface::setTransform(const MapTransform& transform)
{
    if (transform == m_transform)
        return;
    m_transform = transform;
    notify(Property::Layout);
}

void MapSurface::setHoverText(const QString& text)
{
    if (text == m_hoverText)
        return;
    m_hoverText = text;
    notify(Property::ToolTip);
}

void MapSurface::userAction(Action action, QPointF at, QPointF amount)
{
    // Stored before onAction runs, so the owner's handler already reads the new size from
    // viewSize(). The other actions change nothing here.
    if (action == Action::Resize)
        m_viewSize = QSizeF(amount.x(), amount.y());
    if (onAction)
        onAction(action, at, amount);
}

} // namespace fq

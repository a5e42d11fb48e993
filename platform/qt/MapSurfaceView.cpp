#include "platform/qt/MapSurfaceView.h"

#include "platform/forms/MapSurface.h"
#include "platform/forms/ViewBridge.h"

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace fq {

namespace {

constexpr int DragPixels = 3;          // a press that moves less is a click
constexpr std::size_t SmoothShapesAtMost = 5000;
const QColor Ground(238, 238, 228);
const QColor Outline(70, 70, 70);
const QColor Selected(20, 80, 200);
const QColor Marked(210, 30, 30);
const QColor OutlineOver(30, 30, 30);

class MapWidget : public QWidget {
public:
    explicit MapWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setMinimumSize(320, 240);
    }

    MapSurface* map = nullptr;
    std::function<void(MapSurface::Action, QPointF, QPointF)> acted;

    // The shapes and the outlines as paths, made again when the model's shapes change.
    void takeShapes()
    {
        m_paths.clear();
        m_outlines.clear();
        m_batched = {};
        if (!map)
            return;
        m_paths.reserve(map->shapes().size());
        for (const MapSurface::Shape& s : map->shapes())
            m_paths.push_back(pathOf(s.rings));
        for (const std::vector<MapRing>& rings : map->outlines())
            m_outlines.push_back(pathOf(rings));
    }

    // The base map's pictures, decoded once as they come; those the surface no longer holds are let go.
    void takeTiles()
    {
        QHash<quint64, QImage> kept;
        if (map)
            for (const MapSurface::Tile& tile : map->tiles()) {
                if (const auto it = m_tileImages.constFind(tile.key); it != m_tileImages.constEnd()) {
                    kept.insert(tile.key, it.value());
                    continue;
                }
                const QImage image = QImage::fromData(tile.image);
                if (!image.isNull())
                    kept.insert(tile.key, image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
        m_tileImages = std::move(kept);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Ground);
        if (!map)
            return;
        const MapTransform& t = map->transform();
        paintTiles(p, t);
        const QRectF shown = QRectF(t.toDrawing(QPointF(0, 0)), t.toDrawing(QPointF(width(), height()))).normalized();
        // Smooth edges while the shapes in view are few enough to be large; of a whole farm of many thousands,
        // each a few pixels, smoothing shows little and would double the frame's time.
        std::size_t inView = 0;
        for (const Path& path : m_paths)
            inView += path.bounds.intersects(shown) ? 1 : 0;
        const bool batched = inView > SmoothShapesAtMost;
        const Batched* whole = batched ? &batchedAt(t.scale) : nullptr;
        p.setRenderHint(QPainter::Antialiasing, !batched);
        p.setTransform(QTransform(t.scale, 0, 0, -t.scale, -t.origin.x() * t.scale, t.origin.y() * t.scale));
        QPen pen(Outline, 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        const auto& shapes = map->shapes();
        const int alpha = map->onBaseMap() ? MapSurface::FillAlphaOnBaseMap : 255;
        if (batched) {
            // So many small shapes: one path a colour, drawn at once (where two of a colour overlap, even-odd leaves
            // the part they share open, as the check list names it), filled only: a plot a few pixels wide shows no
            // edge of its own, and stroking them took more than half the frame. The field pieces' outlines part them.
            p.setPen(Qt::NoPen);
            for (const Batch& b : whole->fills) {
                QColor fill(QRgb(b.fill));
                fill.setAlpha(alpha);
                p.setBrush(fill);
                p.drawPath(b.path);
            }
        } else {
            for (std::size_t i = 0; i < shapes.size() && i < m_paths.size(); ++i) {
                if (!m_paths[i].bounds.intersects(shown))
                    continue;
                QColor fill(QRgb(shapes[i].fill));
                fill.setAlpha(alpha);
                p.setBrush(fill);
                p.drawPath(m_paths[i].path);
            }
        }
        // The outlines over the plots, then the faulty plots and the selection over them. Of a whole farm they are
        // one path, a pixel wide: Qt strokes a wider pen through its general stroker, at more than the fills' cost.
        QPen around(OutlineOver, batched ? 1 : 2);
        around.setCosmetic(true);
        p.setPen(around);
        p.setBrush(Qt::NoBrush);
        if (batched)
            p.drawPath(whole->outlines);
        else
            for (const Path& o : m_outlines)
                if (o.bounds.intersects(shown))
                    p.drawPath(o.path);
        outline(p, map->markedIds(), Marked, 3, shown);
        outline(p, map->selectedIds(), Selected, 3, shown);
        p.resetTransform();
        paintLabels(p, t);
        paintLegend(p);
        paintAttribution(p);
    }

    void outline(QPainter& p, const std::vector<int>& ids, const QColor& colour, int width, const QRectF& shown)
    {
        if (ids.empty())
            return;
        QPen pen(colour, width);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const auto& shapes = map->shapes();
        for (std::size_t i = 0; i < shapes.size() && i < m_paths.size(); ++i)
            if (m_paths[i].bounds.intersects(shown) && std::find(ids.begin(), ids.end(), shapes[i].id) != ids.end())
                p.drawPath(m_paths[i].path);
    }

    void paintTiles(QPainter& p, const MapTransform& t)
    {
        if (m_tileImages.isEmpty())
            return;
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const MapSurface::Tile& tile : map->tiles()) {
            const auto it = m_tileImages.constFind(tile.key);
            if (it == m_tileImages.constEnd())
                continue;
            // Whole pixels, so that neighbouring tiles meet without a seam.
            const QPointF northWest = t.toPixels(QPointF(tile.area.left(), tile.area.bottom()));
            const QPointF southEast = t.toPixels(QPointF(tile.area.right(), tile.area.top()));
            const QRect target(QPoint(int(std::floor(northWest.x())), int(std::floor(northWest.y()))),
                               QPoint(int(std::ceil(southEast.x())) - 1, int(std::ceil(southEast.y())) - 1));
            if (target.intersects(rect()))
                p.drawImage(target, it.value());
        }
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    void paintLabels(QPainter& p, const MapTransform& t)
    {
        QFont f = font();
        f.setPixelSize(MapSurface::LabelPixels);
        p.setFont(f);
        p.setPen(Qt::black);
        const double lineHeight = p.fontMetrics().height();
        for (const MapSurface::Label& l : map->labels()) {
            const QPointF at = t.toPixels(l.at);
            const double h = lineHeight * l.lines.size();
            if (at.x() < -200 || at.y() < -h || at.x() > width() + 200 || at.y() > height() + h)
                continue;
            if (l.angle == 0) {
                p.drawText(QRectF(at.x() - 200, at.y() - h / 2, 400, h), Qt::AlignCenter, l.lines.join(QLatin1Char('\n')));
                continue;
            }
            // Along a strip: the screen's y grows downwards, so the drawing's counter-clockwise turn is negative.
            p.save();
            p.translate(at);
            p.rotate(-l.angle);
            p.drawText(QRectF(-200, -h / 2, 400, h), Qt::AlignCenter, l.lines.join(QLatin1Char('\n')));
            p.restore();
        }
    }

    void paintLegend(QPainter& p)
    {
        const auto& legend = map->legend();
        if (legend.empty())
            return;
        QFont f = font();
        p.setFont(f);
        const QFontMetrics fm(f);
        const int line = fm.height() + 2;
        const int swatch = fm.height() - 2;
        const int shown = std::min<int>(int(legend.size()), std::max(0, (height() - 20) / line));
        int textWidth = 0;
        for (int i = 0; i < shown; ++i)
            textWidth = std::max(textWidth, fm.horizontalAdvance(legend[i].text) + 2);
        textWidth = std::min(textWidth, width() / 2);
        const QRect box = legendPlace(QSize(swatch + textWidth + 18, shown * line + 6));
        p.setPen(QColor(150, 150, 150));
        p.setBrush(QColor(255, 255, 255, 225));
        p.drawRect(box);
        for (int i = 0; i < shown; ++i) {
            const int y = box.top() + 3 + i * line;
            p.setPen(Outline);
            p.setBrush(QColor(QRgb(legend[i].colour)));
            p.drawRect(box.left() + 5, y + 2, swatch, swatch);
            p.setPen(Qt::black);
            p.drawText(QRect(box.left() + swatch + 11, y, textWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(legend[i].text, Qt::ElideRight, textWidth));
        }
    }

    // The corner where the legend covers the fewest shapes in view, the lower left where several cover as few; the
    // lower right is the attribution's while there is one.
    QRect legendPlace(QSize size) const
    {
        const int right = width() - 6 - size.width();
        const int bottom = height() - 6 - size.height();
        std::vector<QPoint> corners{{6, bottom}, {6, 6}, {right, 6}};
        if (map->attribution().isEmpty())
            corners.emplace_back(right, bottom);
        const MapTransform& t = map->transform();
        QRect best;
        std::size_t fewest = 0;
        for (const QPoint& corner : corners) {
            const QRect box(corner, size);
            const QRectF covered = QRectF(t.toDrawing(box.topLeft()), t.toDrawing(box.bottomRight() + QPoint(1, 1))).normalized();
            std::size_t n = 0;
            for (const Path& path : m_paths)
                n += path.bounds.intersects(covered) ? 1 : 0;
            if (best.isNull() || n < fewest) {
                best = box;
                fewest = n;
            }
            if (n == 0)
                break;
        }
        return best;
    }

    void paintAttribution(QPainter& p)
    {
        if (map->attribution().isEmpty())
            return;
        QFont f = font();
        f.setPixelSize(10);
        p.setFont(f);
        const QFontMetrics fm(f);
        const QString text = fm.elidedText(map->attribution(), Qt::ElideRight, width() / 2);
        const QRect box(width() - fm.horizontalAdvance(text) - 10, height() - fm.height() - 4,
                        fm.horizontalAdvance(text) + 8, fm.height() + 2);
        p.fillRect(box, QColor(255, 255, 255, 200));
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, text);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_pressed = true;
        m_dragging = false;
        m_start = m_last = e->position();
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_pressed) {
            acted(MapSurface::Action::Hover, e->position(), {});
            return;
        }
        const QPointF moved = e->position() - m_start;
        if (!m_dragging && std::abs(moved.x()) < DragPixels && std::abs(moved.y()) < DragPixels)
            return;
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
        const QPointF step = e->position() - m_last;
        m_last = e->position();
        acted(MapSurface::Action::Drag, e->position(), step);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!m_pressed || e->button() != Qt::LeftButton)
            return;
        m_pressed = false;
        unsetCursor();
        if (!m_dragging)
            acted(MapSurface::Action::Click, e->position(), {});
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            acted(MapSurface::Action::DoubleClick, e->position(), {});
    }

    void wheelEvent(QWheelEvent* e) override
    {
        const double steps = e->angleDelta().y() / 120.0;
        if (steps != 0)
            acted(MapSurface::Action::Wheel, e->position(), QPointF(steps, 0));
        e->accept();
    }

    void leaveEvent(QEvent*) override { acted(MapSurface::Action::Hover, QPointF(-1, -1), {}); }

    // The size reaches the model after the event that made it, never inside a call of the model's that showed or
    // laid out the window.
    void resizeEvent(QResizeEvent*) override
    {
        if (m_sizePending)
            return;
        m_sizePending = true;
        QTimer::singleShot(0, this, [this] {
            m_sizePending = false;
            acted(MapSurface::Action::Resize, {}, QPointF(width(), height()));
        });
    }

private:
    struct Path {
        QPainterPath path;
        QRectF bounds;
    };
    static Path pathOf(const std::vector<MapRing>& rings)
    {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const MapRing& ring : rings)
            path.addPolygon(QPolygonF(QList<QPointF>(ring.begin(), ring.end())));
        path.closeSubpath();
        return {path, path.boundingRect()};
    }
    struct Batch {
        MapColour fill;
        QPainterPath path;
    };
    // The shapes of each colour as one path and the outlines as one, each ring thinned to the points at least a
    // step apart, the step the power of two of drawing units just under a pixel: so many shapes in view are each a
    // few pixels, where their 40 or more points only cost. Made for the scale shown: panning keeps them, a zoom makes
    // them again at most every third wheel step.
    struct Batched {
        std::optional<int> level;
        std::vector<Batch> fills;
        QPainterPath outlines;
    };
    static void addThinned(QPainterPath& path, const std::vector<MapRing>& rings, double step)
    {
        for (const MapRing& ring : rings) {
            if (ring.empty())
                continue;
            QPolygonF kept;
            kept.reserve(qsizetype(ring.size()));
            kept.append(ring.front());
            for (std::size_t i = 1; i + 1 < ring.size(); ++i)
                if (std::abs(ring[i].x() - kept.back().x()) >= step || std::abs(ring[i].y() - kept.back().y()) >= step)
                    kept.append(ring[i]);
            kept.append(ring.back());
            if (kept.size() >= 3)
                path.addPolygon(kept);
        }
    }
    const Batched& batchedAt(double scale)
    {
        const int level = int(std::floor(std::log2(1 / scale)));
        if (m_batched.level == level)
            return m_batched;
        const double step = std::ldexp(1.0, level);
        m_batched = {level, {}, {}};
        for (const MapSurface::Shape& s : map->shapes()) {
            auto b = std::find_if(m_batched.fills.begin(), m_batched.fills.end(), [&](const Batch& x) { return x.fill == s.fill; });
            if (b == m_batched.fills.end()) {
                m_batched.fills.push_back({s.fill, QPainterPath()});
                m_batched.fills.back().path.setFillRule(Qt::OddEvenFill);
                b = m_batched.fills.end() - 1;
            }
            addThinned(b->path, s.rings, step);
        }
        for (const std::vector<MapRing>& rings : map->outlines())
            addThinned(m_batched.outlines, rings, step);
        return m_batched;
    }
    std::vector<Path> m_paths;
    Batched m_batched;
    std::vector<Path> m_outlines;
    QHash<quint64, QImage> m_tileImages;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_sizePending = false;
    QPointF m_start;
    QPointF m_last;
};

class MapSurfaceBinding : public ControlBinding {
public:
    MapSurfaceBinding(QtView& view, MapSurface& map, QWidget* parent)
        : ControlBinding(view, map, new MapWidget(parent)), m_map(static_cast<MapWidget*>(m_widget))
    {
        m_map->map = &map;
        m_map->takeShapes();
        m_map->takeTiles();
        m_map->acted = [this, &map](MapSurface::Action what, QPointF at, QPointF amount) {
            run([&](UserInput& in) { in.mapAction(map, what, at, amount); });
        };
    }

    void sync(Property p) override
    {
        if (!m_control) {
            m_map->map = nullptr;
            m_map->takeShapes();
            m_map->takeTiles();
            m_map->update();
            return;
        }
        switch (p) {
        case Property::Picture:
            m_map->takeTiles();
            m_map->update();
            break;
        case Property::List:
            m_map->takeShapes();
            m_map->update();
            break;
        case Property::Caption:
        case Property::ListIndex:
        case Property::Layout:
            m_map->update();
            break;
        case Property::ToolTip: {
            const QString& text = static_cast<MapSurface&>(*m_control).hoverText();
            if (text.isEmpty())
                QToolTip::hideText();
            else if (m_map->isVisible())
                QToolTip::showText(QCursor::pos(), text, m_map);
            break;
        }
        default:
            ControlBinding::sync(p);
        }
    }

    void detach() override
    {
        ControlBinding::detach();
        m_map->map = nullptr;
        m_map->takeShapes();
        m_map->takeTiles();
    }

private:
    MapWidget* m_map;
};

} // namespace

std::unique_ptr<ControlBinding> makeMapSurfaceBinding(QtView& view, MapSurface& map, QWidget* parent)
{
    return std::make_unique<MapSurfaceBinding>(view, map, parent);
}

} // namespace fq

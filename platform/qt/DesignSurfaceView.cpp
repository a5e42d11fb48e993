/*
 * Shows a page with its boxes, scaled to fit a widget, and turns mouse work on it into user
 * actions on the model. The widget keeps no copy of the boxes: painting and hit testing both read
 * them from the surface and convert millimetres to pixels through the same functions. A press
 * records the box and what may be done with it, and the release picks click, resize or drag. The
 * binding passes that to the model through run(), and sync() repaints.
 */
#include "platform/qt/DesignSurfaceView.h"

#include "platform/forms/DesignSurface.h"
#include "platform/forms/ViewBridge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace fq {

namespace {

constexpr int EdgePixels = 4;          // how near an edge a press starts a size change
constexpr int DragPixels = 3;          // a press that moves less is a click

class SurfaceWidget : public QWidget {
public:
    explicit SurfaceWidget(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Moves must arrive with no button held, or the cursor could not show what a press would
        // do.
        setMouseTracking(true);
        // Keeps the width and height well above the 16 pixels that scale() takes off, so the scale
        // stays positive.
        setMinimumSize(240, 320);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(128, 128, 128));
        setPalette(p);
    }

    // While null, nothing is painted over the grey background and presses are ignored.
    DesignSurface* surface = nullptr;
    std::function<void(const QString&)> clicked;
    // Distances are in millimetres, already divided by the scale.
    std::function<void(const QString&, double, double)> dragged;
    std::function<void(const QString&, double, double)> resized;

protected:
    // Millimetres to pixels: the whole page fits the widget, centred.
    double scale() const
    {
        const QSizeF paper = surface->paper();
        // Leaves at least 8 pixels on each side. A 240 x 320 widget with 210 x 297 paper gives
        // min(224 / 210, 304 / 297), about 1.02 pixels per millimetre, so the height decides.
        return std::min((width() - 16) / paper.width(), (height() - 16) / paper.height());
    }
    QPointF origin() const
    {
        const QSizeF paper = surface->paper() * scale();
        return QPointF((width() - paper.width()) / 2, (height() - paper.height()) / 2);
    }
    QRectF toPixels(const QRectF& mm) const
    {
        const double s = scale();
        return QRectF(origin() + mm.topLeft() * s, mm.size() * s);
    }

    void paintEvent(QPaintEvent*) override
    {
        if (!surface)
            return;
        QPainter p(this);
        const QRectF page = toPixels(QRectF(QPointF(0, 0), surface->paper()));
        p.fillRect(page.translated(3, 3), QColor(70, 70, 70));
        p.fillRect(page, Qt::white);
        // The rectangle carries four margins, not an area: width() is the right margin and
        // height() the bottom one. With paper 210 wide and width() 10, the right line stands at
        // 200.
        const QRectF m = surface->margins();
        p.setPen(QPen(QColor(160, 160, 220), 1, Qt::DashLine));
        p.drawRect(toPixels(QRectF(QPointF(m.left(), m.top()),
                                   QPointF(surface->paper().width() - m.width(), surface->paper().height() - m.height()))));
        QFont f = font();
        // Text is 3 mm high on the page, but no smaller than 7 pixels.
        f.setPixelSize(std::max(7, int(scale() * 3)));
        p.setFont(f);
        // Later boxes paint over earlier ones; boxAt() walks the list backwards to match.
        for (const DesignSurface::Box& b : surface->boxes()) {
            const QRectF r = toPixels(b.rect);
            const bool selected = b.id == surface->selectedId();
            if (b.band) {
                p.fillRect(r, selected ? QColor(200, 220, 255) : QColor(242, 242, 236));
                p.setPen(QColor(200, 200, 190));
                p.drawLine(r.bottomLeft(), r.bottomRight());
            } else {
                p.setPen(QPen(selected ? QColor(30, 90, 200) : QColor(150, 150, 150), selected ? 2 : 1));
                p.fillRect(r, selected ? QColor(225, 236, 255) : QColor(255, 255, 255, 0));
                p.drawRect(r);
            }
            p.setPen(Qt::black);
            p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       p.fontMetrics().elidedText(b.text, Qt::ElideRight, int(r.width()) - 4));
        }
    }

    // The box under a point: elements before the bands they lie on, the last drawn first.
    const DesignSurface::Box* boxAt(QPointF pos) const
    {
        const DesignSurface::Box* band = nullptr;
        const auto& boxes = surface->boxes();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
            // The area reaches 2 pixels past the right and bottom edges, so an edge can be caught
            // from just outside.
            if (!toPixels(it->rect).adjusted(0, 0, EdgePixels / 2.0, EdgePixels / 2.0).contains(pos))
                continue;
            if (!it->band)
                return &*it;
            // Keeps the topmost band but goes on looking, since an element earlier in the list
            // still wins.
            if (!band)
                band = &*it;
        }
        return band;
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressed.clear();
        if (!surface || e->button() != Qt::LeftButton)
            return;
        const DesignSurface::Box* b = boxAt(e->position());
        if (!b)
            return;
        // The empty string stands for no press, so only a box with a non-empty id can be clicked
        // or dragged.
        m_pressed = b->id;
        m_start = e->position();
        const QRectF r = toPixels(b->rect);
        // Only the right and bottom edges resize; near the corner both flags are set.
        m_edgeX = b->resizable && std::abs(e->position().x() - r.right()) <= EdgePixels;
        m_edgeY = b->resizable && std::abs(e->position().y() - r.bottom()) <= EdgePixels;
        m_movable = b->movable;
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The cursor keeps its shape from press to release, even when the pointer leaves the box.
        if (!surface || !m_pressed.isEmpty())
            return;
        const DesignSurface::Box* b = boxAt(e->position());
        Qt::CursorShape shape = Qt::ArrowCursor;
        if (b && b->resizable) {
            const QRectF r = toPixels(b->rect);
            const bool x = std::abs(e->position().x() - r.right()) <= EdgePixels;
            const bool y = std::abs(e->position().y() - r.bottom()) <= EdgePixels;
            shape = x && y ? Qt::SizeFDiagCursor : x ? Qt::SizeHorCursor : y ? Qt::SizeVerCursor : shape;
        }
        // Resizing goes before moving, as in the release.
        if (shape == Qt::ArrowCursor && b && b->movable)
            shape = Qt::SizeAllCursor;
        setCursor(shape);
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_pressed.isEmpty() || e->button() != Qt::LeftButton)
            return;
        // Cleared before any callback runs, so the press is already over when the model acts on
        // it.
        const QString id = std::exchange(m_pressed, QString());
        const QPointF moved = e->position() - m_start;
        const double s = scale();
        // Both axes must stay under the limit: 2 pixels across and 2 down is a click, 3 in either
        // direction is not. At a scale of 2, a drag of 10 pixels reports 5 mm.
        if (std::abs(moved.x()) < DragPixels && std::abs(moved.y()) < DragPixels)
            clicked(id);
        else if (m_edgeX || m_edgeY)
            resized(id, m_edgeX ? moved.x() / s : 0, m_edgeY ? moved.y() / s : 0);
        else if (m_movable)
            dragged(id, moved.x() / s, moved.y() / s);
        else
            clicked(id);
    }

private:
    // The id is kept rather than a pointer into the surface's list, which need not outlast the
    // press.
    QString m_pressed;
    QPointF m_start;
    // Decided at the press and not tested again, since by the release the pointer has left the
    // edge.
    bool m_edgeX = false;
    bool m_edgeY = false;
    bool m_movable = false;
};

class DesignSurfaceBinding : public ControlBinding {
public:
    // The base is constructed before m_surface, so m_widget can already be read for the cast.
    DesignSurfaceBinding(QtView& view, DesignSurface& surface, QWidget* parent)
        : ControlBinding(view, surface, new SurfaceWidget(parent)), m_surface(static_cast<SurfaceWidget*>(m_widget))
    {
        m_surface->surface = &surface;
        auto& model = surface;
        m_surface->clicked = [this, &model](const QString& id) { run([&](UserInput& in) { in.clickBox(model, id); }); };
        m_surface->dragged = [this, &model](const QString& id, double dx, double dy) {
            run([&](UserInput& in) { in.dragBox(model, id, dx, dy); });
        };
        m_surface->resized = [this, &model](const QString& id, double dw, double dh) {
            run([&](UserInput& in) { in.resizeBox(model, id, dw, dh); });
        };
    }

    void sync(Property p) override
    {
        // Boxes, selection and page are read afresh at each paint, so a repaint is all these
        // properties need.
        if (p == Property::List || p == Property::ListIndex || p == Property::Layout) {
            if (!m_control)
                m_surface->surface = nullptr;
            m_surface->update();
        } else {
            ControlBinding::sync(p);
        }
    }

private:
    SurfaceWidget* m_surface;
};

} // namespace

std::unique_ptr<ControlBinding> makeDesignSurfaceBinding(QtView& view, DesignSurface& surface, QWidget* parent)
{
    return std::make_unique<DesignSurfaceBinding>(view, surface, parent);
}

} // namespace fq

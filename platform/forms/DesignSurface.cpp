/*
 * Holds a page layout's paper, boxes and selection, and turns user actions into events for the
 * owner. An action looks its box up by id, selects it, then calls the owner's handler if one is
 * set. The box's rect stays unchanged here until the owner passes a new list to setBoxes.
 */
#include "platform/forms/DesignSurface.h"

namespace fq {

DesignSurface::DesignSurface(Form* form, const QString& name, int index)
    : Control(form, ControlKind::DesignSurface, name, index)
{
}

void DesignSurface::setPaper(QSizeF paperMm, QRectF margins)
{
    if (paperMm == m_paper && margins == m_margins)
        return;
    m_paper = paperMm;
    m_margins = margins;
    notify(Property::Layout);
}

const DesignSurface::Box* DesignSurface::box(const QString& id) const
{
    for (const Box& b : m_boxes)
        if (b.id == id)
            return &b;
    return nullptr;
}

void DesignSurface::setBoxes(std::vector<Box> boxes)
{
    // The selection is kept by id, so it outlasts the replaced list.
    m_boxes = std::move(boxes);
    notify(Property::List);
}

void DesignSurface::setSelectedId(const QString& id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    notify(Property::ListIndex);
}

void DesignSurface::userClick(const QString& id)
{
    if (!box(id))
        return;
    setSelectedId(id);
    if (onBoxClick)
        onBoxClick(id);
}

void DesignSurface::userDrag(const QString& id, double dxMm, double dyMm)
{
    const Box* b = box(id);
    if (!b || !b->movable)
        return;
    // Selected first, so the handler already finds this id in selectedId().
    setSelectedId(id);
    if (onBoxDrag)
        onBoxDrag(id, dxMm, dyMm);
}

void DesignSurface::userResize(const QString& id, double dwMm, double dhMm)
{
    const Box* b = box(id);
    if (!b || !b->resizable)
        return;
    setSelectedId(id);
    if (onBoxResize)
        onBoxResize(id, dwMm, dhMm);
}

} // namespace fq

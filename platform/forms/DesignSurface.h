#pragma once

// A work area on which a page is laid out to scale: the paper with its margins and boxes on it (bands, table
// columns, free texts), all in millimetres. The user selects a box by clicking it, moves it by dragging and
// changes its size by dragging its right or bottom edge; each arrives as one event in millimetres, and the owner
// decides what the change means (the box list is the owner's, set again after every change).

#include "platform/forms/Control.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

namespace fq {

class DesignSurface : public Control {
public:
    struct Box {
        QString id;
        QRectF rect;                 // mm from the paper's top left
        QString text;
        bool band = false;           // a band: drawn as a strip with its name, not as an element
        bool movable = false;        // dragging moves it
        bool resizable = false;      // dragging its right or bottom edge changes its size
    };

    DesignSurface(Form* form, const QString& name, int index = -1);

    QSizeF paper() const { return m_paper; }
    // left, top, right, bottom in mm
    QRectF margins() const { return m_margins; }
    void setPaper(QSizeF paperMm, QRectF margins);

    const std::vector<Box>& boxes() const { return m_boxes; }
    const Box* box(const QString& id) const;
    void setBoxes(std::vector<Box> boxes);
    QString selectedId() const { return m_selected; }
    void setSelectedId(const QString& id);          // by code: no event

    // The user's actions (UserInput calls these after the focus move).
    void userClick(const QString& id);
    void userDrag(const QString& id, double dxMm, double dyMm);
    void userResize(const QString& id, double dwMm, double dhMm);

    std::function<void(const QString& id)> onBoxClick;
    std::function<void(const QString& id, double dxMm, double dyMm)> onBoxDrag;
    std::function<void(const QString& id, double dwMm, double dhMm)> onBoxResize;

private:
    QSizeF m_paper{210, 297};
    QRectF m_margins;
    std::vector<Box> m_boxes;
    QString m_selected;
};

} // namespace fq

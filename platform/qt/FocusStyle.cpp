/*
 * Lets the named base style paint each element first, then draws over it, so the desktop look
 * stays and the additions lie on top. The three draw overrides pick the elements that get a frame
 * and share one helper to paint it; installation puts the style in place for the whole
 * application.
 */
#include "platform/qt/FocusStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace fq {

namespace {

void focusFrame(QPainter* painter, const QRect& rect, const QPalette& palette, int width)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Taken from the Active group, so the frame keeps its colour when the option's palette is set
    // to another group.
    QPen pen(palette.color(QPalette::Active, QPalette::Highlight), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // Half the pen falls outside the path, so the path moves inwards to stay within rect: width 2
    // gives adjusted(1, 1, -2, -2).
    const int inset = (width + 1) / 2;
    painter->drawRect(rect.adjusted(inset, inset, -inset - 1 + width % 2, -inset - 1 + width % 2));
    painter->restore();
}

} // namespace

FocusStyle::FocusStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    switch (element) {
    case CE_PushButton:
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            if (button->features & QStyleOptionButton::DefaultButton) {
                painter->save();
                painter->setPen(QPen(option->palette.color(QPalette::WindowText), 1));
                painter->setBrush(Qt::NoBrush);
                // A 1-pixel pen covers one pixel more than the rectangle's size each way: 80x24 is
                // drawn as 79x23 to fill 80x24.
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
            }
            if (option->state & State_HasFocus)
                focusFrame(painter, option->rect.adjusted(2, 2, -2, -2), option->palette, 2);
        }
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        if (option->state & State_HasFocus)
            focusFrame(painter, option->rect, option->palette, 1);
        break;
    default:
        break;
    }
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ComboBox && (option->state & State_HasFocus))
        focusFrame(painter, option->rect, option->palette, 2);
}

// A null widget fails the cast, so hasFocus() is not reached.
void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Lists, trees and grids: the frame around the view shows that the view has the focus.
    if (element == PE_Frame && qobject_cast<const QAbstractItemView*>(widget) && widget->hasFocus())
        focusFrame(painter, option->rect, option->palette, 2);
}

void installFocusStyle()
{
    // A repeated call finds the style in place and does nothing. The base goes in by name because
    // setStyle() deletes the application's previous style object.
    if (!dynamic_cast<FocusStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusStyle(QApplication::style()->name()));
}

} // namespace fq

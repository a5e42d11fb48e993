#pragma once

// The desktop's widget style with the keyboard focus made plain: a field, button, check box or list that has the
// focus wears a frame in the highlight colour, and a form's default button a darker outline, so that a user who
// works by keyboard always sees where Enter and Space go.

#include <QProxyStyle>

namespace fq {

class FocusStyle : public QProxyStyle {
public:
    // Over the style of that name (the desktop's).
    explicit FocusStyle(const QString& baseStyle);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Puts the focus style over the application's style once.
void installFocusStyle();

} // namespace fq

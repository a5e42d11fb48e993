/*
 * Translates colours, key strokes and screen resolution between Qt's values and the classic ones.
 * Colours split on the top byte: system colours are looked up in the application palette by their
 * low byte, others are taken apart into red, green and blue. A key stroke is read in two
 * independent ways, as a key code with its shift state and as the character it produces. Nothing
 * is cached, so palette and screen are read anew on each call.
 */
#include "platform/qt/QtConvert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace fq {

namespace {
// The classic system colour indexes (the low byte of 0x800000nn) and the palette role showing each.
QColor systemColor(unsigned index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 5: return p.color(QPalette::Base);                 // window background
    case 8: return p.color(QPalette::Text);                 // window text
    case 4: case 15: case 10: case 11: return p.color(QPalette::Button);
    case 7: case 18: return p.color(QPalette::ButtonText);
    case 12: return p.color(QPalette::Dark);                // MDI workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 16: return p.color(QPalette::Mid);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 20: case 22: return p.color(QPalette::Light);
    case 21: return p.color(QPalette::Shadow);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}

int twipsPerPixel(qreal dpi)
{
    // An inch has 1440 twips: 96 dpi gives 15, 120 gives 12, 144 gives 10. The lower bound of 1
    // matters because the header's twips-to-pixels helpers divide by this result.
    return dpi > 0 ? std::max(1, int(std::lround(1440.0 / dpi))) : 15;
}
} // namespace

QColor toQColor(OleColor color)
{
    if (isSystemColor(color))
        return systemColor(color & 0xFFu);
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB: 0xFF8000
    // is red 0, green 128, blue 255.
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

OleColor fromQColor(const QColor& color)
{
    // Alpha is dropped and the top byte stays 0, so the result never counts as a system colour.
    return OleColor(color.red()) | (OleColor(color.green()) << 8) | (OleColor(color.blue()) << 16);
}

void applyColor(QWidget& widget, QPalette::ColorRole role, OleColor color)
{
    QPalette p = widget.palette();
    const QPalette app = QApplication::palette(&widget);
    if (isSystemColor(color)) {
        // Copied group by group, because the overload without a group would give disabled widgets
        // the same colour as active ones.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, app.color(group, role));
    } else {
        p.setColor(role, toQColor(color));
    }
    widget.setPalette(p);
}

int classicKeyCode(const QKeyEvent& event)
{
    const int k = event.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return k;                                   // same codes as the classic 'A'..'Z'
    // Qt uses one code for both rows of digits; only the keypad modifier tells a keypad 7 (Numpad0
    // + 7) from the 7 above the letters.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? key::Numpad0 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return key::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    // Qt reports Shift+Tab as Backtab; the shift itself still comes through classicShift.
    case Qt::Key_Tab: case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return key::Return;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: return 0;
    }
}

int classicShift(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? shift::Shift : 0) | ((m & Qt::ControlModifier) ? shift::Ctrl : 0)
         | ((m & Qt::AltModifier) ? shift::Alt : 0);
}

int classicShift(const QKeyEvent& event)
{
    return classicShift(event.modifiers());
}

std::optional<int> classicKeyAscii(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    // Answered by key, since their text is a control character or empty and would fail the
    // printable test below.
    switch (event.key()) {
    case Qt::Key_Return: case Qt::Key_Enter: return key::Return;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Backspace: return key::Back;
    default: break;
    }
    const QString text = event.text();
    // Tab and the arrow keys end here, as does a character outside the 16-bit range, whose text
    // holds two units.
    if (text.size() != 1 || !text[0].isPrint())
        return std::nullopt;
    return int(text[0].unicode());
}

int twipsPerPixelX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixel(s ? s->logicalDotsPerInchX() : 96);
}

int twipsPerPixelY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return twipsPerPixel(s ? s->logicalDotsPerInchY() : 96);
}

} // namespace fq

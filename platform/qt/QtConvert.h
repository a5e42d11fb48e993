#pragma once

// Small translations between the form model's classic values and Qt's: colours,
// key codes and shift states, twips and pixels.

#include "platform/forms/Control.h"

#include <QColor>
#include <QPalette>
#include <optional>

class QKeyEvent;
class QWidget;

namespace fq {

// A classic colour as Qt draws it; system colours come from the application palette.
QColor toQColor(OleColor color);
OleColor fromQColor(const QColor& color);
// Whether the colour is one of the system colours (0x800000nn), i.e. "the usual look".
inline bool isSystemColor(OleColor color) { return (color & 0xFF000000u) == 0x80000000u; }

// Sets `role` of the widget's palette to the colour, or back to the application's
// when the colour is a system colour (a label keeps its form's background).
void applyColor(QWidget& widget, QPalette::ColorRole role, OleColor color);

// The classic key code (vbKey...) of a Qt key, 0 when the program has no code for it.
int classicKeyCode(const QKeyEvent& event);
// The classic shift state (1 Shift, 2 Ctrl, 4 Alt).
int classicShift(Qt::KeyboardModifiers modifiers);
int classicShift(const QKeyEvent& event);
// The character the key stroke produces for KeyPress (Enter 13, Esc 27, Backspace 8),
// nothing for strokes with Ctrl or Alt and for keys without a character.
std::optional<int> classicKeyAscii(const QKeyEvent& event);

// Twips per pixel of the primary screen (15 at 96 dpi).
int twipsPerPixelX();
int twipsPerPixelY();
inline int twipsToPixelsX(int twips) { return twips / twipsPerPixelX(); }
inline int twipsToPixelsY(int twips) { return twips / twipsPerPixelY(); }
inline int pixelsToTwipsX(int pixels) { return pixels * twipsPerPixelX(); }
inline int pixelsToTwipsY(int pixels) { return pixels * twipsPerPixelY(); }

} // namespace fq

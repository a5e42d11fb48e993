#pragma once

// Colours as the program passes them: 32-bit values with red in the low byte, or a system colour code with the
// high bit set (0x80000008 is the system's window-text colour).

#include <QColor>
#include <cstdint>

namespace fq {

inline constexpr std::uint32_t SystemColorWindowText = 0x80000008u;

// The colour a classic value stands for. System colours take the classic desktop's standard scheme, so a sheet
// prints the same on every desktop theme. An unknown system colour code raises error 380 (invalid property value).
QColor classicColor(std::uint32_t value);

// The classic value (red in the low byte) of an RGB colour.
std::uint32_t classicRgb(const QColor& color);

} // namespace fq

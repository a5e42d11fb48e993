#include "platform/pages/ClassicColor.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <array>

namespace fq {

namespace {

// The classic desktop's standard scheme, by system colour index (0x80000000 + index).
constexpr std::array<QRgb, 25> SystemScheme = {
    0xFFC8C8C8, // 0 scroll bars
    0xFF3A6EA5, // 1 desktop
    0xFF0A246A, // 2 active title bar
    0xFF808080, // 3 inactive title bar
    0xFFD4D0C8, // 4 menu bar
    0xFFFFFFFF, // 5 window background
    0xFF000000, // 6 window frame
    0xFF000000, // 7 menu text
    0xFF000000, // 8 window text
    0xFFFFFFFF, // 9 active title text
    0xFFD4D0C8, // 10 active border
    0xFFD4D0C8, // 11 inactive border
    0xFF808080, // 12 application workspace
    0xFF0A246A, // 13 highlight
    0xFFFFFFFF, // 14 highlight text
    0xFFD4D0C8, // 15 button face
    0xFF808080, // 16 button shadow
    0xFF808080, // 17 grey text
    0xFF000000, // 18 button text
    0xFFD4D0C8, // 19 inactive title text
    0xFFFFFFFF, // 20 button highlight
    0xFF404040, // 21 3-D dark shadow
    0xFFD4D0C8, // 22 3-D light
    0xFF000000, // 23 tooltip text
    0xFFFFFFE1, // 24 tooltip background
};

} // namespace

QColor classicColor(std::uint32_t value)
{
    if (value & 0x80000000u) {
        const std::uint32_t index = value & 0x7FFFFFFFu;
        if (index >= SystemScheme.size())
            raise(err::InvalidPropertyValue);
        return QColor::fromRgb(SystemScheme[index]);
    }
    if (value > 0x00FFFFFFu)
        raise(err::InvalidPropertyValue);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t classicRgb(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8) | (std::uint32_t(rgb.blue()) << 16);
}

} // namespace fq

/*
 * Draws text, lines and rectangles on the current preview window's page in millimetres, with the
 * left and top margins added to every position. Colours, pen and font stay set on the shared
 * surface, so each routine sets what it needs before it draws.
 */
#include "ui/Seitendruck.h"

#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <cmath>

namespace fq {

namespace {

// With a left margin of 10, position 25 lands at 35 on the page.
double x(double mm) { return mm + DruckRandLinks; }
double y(double mm) { return mm + DruckRandOben; }

} // namespace

void TextDrucken(double xMm, double yMm, const QString& text, const QString& schrift, double groesse,
                 std::int16_t stil, std::uint32_t farbe)
{
    PageSurface& surface = AktuellesVorschaufenster().vsp1;
    surface.setFontName(Trim(schrift));
    surface.setFontSize(std::fabs(groesse));
    // The bits add up: 5 is bold and italic. A value outside 0 to 7 keeps the style of the text
    // before.
    if (stil >= 0 && stil <= 7) {
        surface.setFontBold(stil & 1);
        surface.setFontUnderline(stil & 2);
        surface.setFontItalic(stil & 4);
    }
    surface.setTextColor(farbe);
    surface.setCurrentY(y(yMm));
    // A negative size means right-aligned: xMm is then the text's right edge. The width is
    // measured after the font is set, since it depends on it. With x at 100, a margin of 10 and a
    // width of 30, the text starts at 80.
    if (groesse < 0) {
        // A closing carriage return or tab takes no width of its own; the old sheets leave 2 mm for it.
        const bool trailingBreak = text.endsWith(QChar(13)) || text.endsWith(QChar(9));
        surface.setCurrentX(x(xMm) + (trailingBreak ? 2.0 : 0.0) - surface.TextWidth(text));
    } else {
        surface.setCurrentX(x(xMm));
    }
    surface.PrintText(text);
}

void LinieZeichnen(double x1, double y1, double x2, double y2, double stiftbreite, std::uint32_t farbe)
{
    PageSurface& surface = AktuellesVorschaufenster().vsp1;
    surface.setPenColor(farbe);
    surface.setPenWidth(stiftbreite);
    surface.DrawLine(x(x1), y(y1), x(x2), y(y2));
}

void RechteckZeichnen(double x1, double y1, double x2, double y2, double stiftbreite, std::uint32_t stiftfarbe,
                      std::uint32_t pinselfarbe)
{
    PageSurface& surface = AktuellesVorschaufenster().vsp1;
    // The background is set to white whatever the brush colour is.
    surface.setBackColor(0x00FFFFFFu);
    surface.setPenColor(stiftfarbe);
    surface.setBrushColor(pinselfarbe);
    surface.setPenWidth(stiftbreite);
    surface.DrawRectangle(x(x1), y(y1), x(x2), y(y2));
}

} // namespace fq

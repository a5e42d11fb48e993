#pragma once

// The three drawing procedures of the fixed-layout record sheets. They draw on the preview window in slot
// `VorschauIndex`, in millimetres from the paper's edge after adding `DruckRandLinks` and `DruckRandOben`. Font,
// colour, pen and brush stay set on the surface for the following calls.

#include <QString>
#include <cstdint>

namespace fq {

// Prints the text at (x, y). A negative size right-aligns the text so that it ends at x (2 mm further when the
// text ends in a carriage return or tab). Style bits: 1 bold, 2 underline, 4 italic; a style outside 0 to 7
// leaves the attributes as they were.
void TextDrucken(double x, double y, const QString& text, const QString& schrift, double groesse,
                 std::int16_t stil, std::uint32_t farbe);

void LinieZeichnen(double x1, double y1, double x2, double y2, double stiftbreite, std::uint32_t farbe);

// A rectangle outlined in the pen colour and filled with the brush colour.
void RechteckZeichnen(double x1, double y1, double x2, double y2, double stiftbreite, std::uint32_t stiftfarbe,
                      std::uint32_t pinselfarbe);

} // namespace fq

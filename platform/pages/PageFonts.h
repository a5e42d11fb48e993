#pragma once

// The font families pages are laid out in. Record sheets and report projects name the classic office families
// ("Arial", "Times New Roman", "Courier New" and their older names); each is resolved to its metric twin of the
// Liberation family (package fonts-liberation2), which has the same advance widths, so text widths, line breaks and
// page breaks come out the same on every machine and on screen, printer and PDF alike. A family without a twin is
// left as named.

#include <QFont>
#include <QString>

namespace fq {

// The family to measure and draw a page font in; the name is compared without case and outer blanks.
QString pageFontFamily(const QString& family);

// The style hint that goes with the resolved family, so a machine lacking it falls back to the same kind of face.
QFont::StyleHint pageFontStyleHint(const QString& family);

} // namespace fq

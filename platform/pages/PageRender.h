#pragma once

// Measuring and drawing the page model. Text is measured and drawn at one fixed logical resolution whatever the
// device, so a width measured while laying out a page is the width the preview, the printer and the PDF show.

#include "platform/pages/PageModel.h"

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace fq {

// Widths and heights in millimetres of text in a page font. Measuring and drawing belong to the GUI thread.
double textWidthMm(const PageFont& font, const QString& text);
double textHeightMm(const PageFont& font);   // ascent + descent: the height of one printed line
double lineSpacingMm(const PageFont& font);  // from one line's top to the next one's
double textAscentMm(const PageFont& font);

// One line of a text broken into lines of a width.
struct WrappedLine {
    int start = 0;        // where it begins in the text
    int length = 0;       // its printed characters, without the blanks or the line break it ends in
    double topMm = 0;     // from the top of the first line
    double heightMm = 0;
    double widthMm = 0;   // of its printed characters
};
// `text` broken into lines of at most widthMm: between words where it can and inside a word where it must, so
// that every character stands within the width (a character wider than the width alone on its line). A line
// break in the text ends its line. Measuring and drawing a wrapped text both break it here. No lines for "".
std::vector<WrappedLine> wrappedLines(const PageFont& font, const QString& text, double widthMm);
// The size text takes broken into its wrappedLines (one line's height for "").
QSizeF wrappedTextSizeMm(const PageFont& font, const QString& text, double widthMm);

// Draws the page into target (device coordinates of the painter), scaled to fill it; the paper is filled white
// first when paintPaper is set. The painter's state is restored afterwards.
void renderPage(const Page& page, QPainter& painter, const QRectF& target, bool paintPaper = true);

// The paper of a page without margins, for the devices that print it.
QPageLayout pageLayoutOf(const Page& page);

// Writes every page into a PDF file (each page in its own size and orientation). Returns false, with the reason in
// *error when given, if the file cannot be written; a failed write leaves no partial file behind.
bool writePdf(const PageDocument& document, const QString& path, QString* error = nullptr);

} // namespace fq

#pragma once

// Measuring and drawing the page model. Text is measured and drawn at one fixed logical resolution whatever the
// device, so a width measured while laying out a page is the width the preview, the printer and the PDF show.

#include "platform/pages/PageModel.h"

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace fq {

// Widths and heights in millimetres of text in a page font. Measuring and drawing belong to the GUI thread.
double textWidthMm(const PageFont& font, const QString& text);
double textHeightMm(const PageFont& font);   // ascent + descent: the height of one printed line
double lineSpacingMm(const PageFont& font);  // from one line's top to the next one's
double textAscentMm(const PageFont& font);
// The size text takes when broken into lines of at most widthMm (words longer than that overflow).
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

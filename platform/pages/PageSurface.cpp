/*
 * Records drawing calls as items of a page document instead of painting them. StartDoc makes the
 * document and its first page, and each drawing call then appends items to the last page, with the
 * settings of that moment copied in, so a later change of font or pen leaves earlier items as they
 * were. Text is measured with the functions of PageRender, and its width moves the print position
 * on. EndDoc only ends the drawing: the finished document stays readable until the next StartDoc
 * replaces it.
 */
#include "platform/pages/PageSurface.h"

#include "platform/pages/PageRender.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace fq {

namespace {

void requirePositive(double value)
{
    // Negated rather than written as value <= 0.0, so that NaN, for which every comparison is
    // false, is refused too.
    if (!(value > 0.0))
        raise(err::InvalidPropertyValue);
}

void requireNotNegative(double value)
{
    if (!(value >= 0.0))
        raise(err::InvalidPropertyValue);
}

QString fontFamily(const QString& name)
{
    // The trimmed name is the one kept, so " Arial " is stored as "Arial" and a name of blanks
    // alone counts as empty.
    const QString family = name.trimmed();
    if (family.isEmpty())
        raise(err::InvalidPropertyValue);
    return family;
}

// Checks a classic colour value where it is set, so a bad value fails at the call that made it.
std::uint32_t checkedColor(std::uint32_t value)
{
    // Called for its check alone. The classic value itself is stored, and it is converted again
    // whenever an item is made.
    classicColor(value);
    return value;
}

const QRegularExpression& lineBreak()
{
    // "\r\n" has to stand first: tried after "\r", it would count as two breaks, and "a\r\nb"
    // would gain an empty line in the middle.
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}

} // namespace

void PageSurface::StartDoc()
{
    m_document = std::make_shared<PageDocument>();
    m_document->title = m_title;
    // Set only once m_document exists, so code that has checked the flag can use the pointer
    // without testing it.
    m_open = true;
    beginPage();
}

void PageSurface::NewPage()
{
    requireOpenDocument();
    beginPage();
}

void PageSurface::EndDoc()
{
    requireOpenDocument();
    m_open = false;
}

int PageSurface::PageCount() const { return m_document ? m_document->pageCount() : 0; }

void PageSurface::setDocumentTitle(const QString& title)
{
    // Kept even when no document is open, for the next StartDoc to copy; a document already ended
    // keeps the title it had.
    m_title = title;
    if (m_open)
        m_document->title = title;
}

void PageSurface::setPaperSize(const QSizeF& portraitMm)
{
    requirePositive(portraitMm.width());
    requirePositive(portraitMm.height());
    m_paper = portraitMm;
}

void PageSurface::setMarginLeft(double mm) { requireNotNegative(mm); m_marginLeft = mm; }
void PageSurface::setMarginRight(double mm) { requireNotNegative(mm); m_marginRight = mm; }
void PageSurface::setMarginTop(double mm) { requireNotNegative(mm); m_marginTop = mm; }
void PageSurface::setMarginBottom(double mm) { requireNotNegative(mm); m_marginBottom = mm; }

void PageSurface::setHdrFontName(const QString& name) { m_headerFont.family = fontFamily(name); }

void PageSurface::setHdrFontSize(double points)
{
    requirePositive(points);
    m_headerFont.sizePt = points;
}

void PageSurface::setFontName(const QString& name) { m_font.family = fontFamily(name); }

void PageSurface::setFontSize(double points)
{
    requirePositive(points);
    m_font.sizePt = points;
}

void PageSurface::setTextColor(std::uint32_t color) { m_textColor = checkedColor(color); }
void PageSurface::setPenColor(std::uint32_t color) { m_penColor = checkedColor(color); }
void PageSurface::setBrushColor(std::uint32_t color) { m_brushColor = checkedColor(color); }
void PageSurface::setBackColor(std::uint32_t color) { m_backColor = checkedColor(color); }

void PageSurface::setPenWidth(double mm)
{
    requireNotNegative(mm);
    m_penWidth = mm;
}

double PageSurface::TextWidth(const QString& text) const
{
    double widest = 0.0;
    for (const QString& line : text.split(lineBreak())) {
        double width = 0.0;
        // The pieces are measured one by one, as printLine prints them. For "ab\tc" the result is
        // the widths of "ab" and "c" added up, less than the distance PrintText moves when the tab
        // leaves a gap.
        for (const QString& piece : line.split(QLatin1Char('\t')))
            width += textWidthMm(m_font, piece);
        widest = std::max(widest, width);
    }
    return widest;
}

double PageSurface::TextHeight() const { return textHeightMm(m_font); }

void PageSurface::PrintText(const QString& text)
{
    requireOpenDocument();
    const QStringList lines = text.split(lineBreak());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first line goes on from the present position; only the lines after a break return to
        // the margin. A text ending in a break therefore leaves the position at the start of the
        // next line.
        if (i > 0) {
            m_x = m_marginLeft;
            m_y += lineSpacingMm(m_font);
        }
        printLine(lines[i]);
    }
}

void PageSurface::printLine(const QString& line)
{
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            // The next stop strictly right of the position, counted from the left margin.
            const double stops = std::floor((m_x - m_marginLeft) / TabStopMm + 1e-9) + 1.0;
            // With a margin of 25.4, x = 40 gives floor(1.15) + 1 = 2, so the stop at 50.8; from
            // 50.8 itself the next is 63.5. The 1e-9 counts a position that rounding left just
            // short of a stop as standing on it, or the tab would hardly move. Left of the margin
            // the count can be 0 or less, and max makes it the first stop, 38.1.
            m_x = m_marginLeft + std::max(stops, 1.0) * TabStopMm;
        }
        const QString& piece = pieces[i];
        // Tabs side by side, or one at either end of the line, give empty pieces: the position
        // still moves, but no item is made.
        if (piece.isEmpty())
            continue;
        const double width = textWidthMm(m_font, piece);
        TextRun run;
        run.box = QRectF(m_x, m_y, width, textHeightMm(m_font));
        run.text = piece;
        run.font = m_font;
        run.color = classicColor(m_textColor);
        currentPage().items.emplace_back(std::move(run));
        m_x += width;
    }
}

void PageSurface::DrawLine(double x1, double y1, double x2, double y2)
{
    LineItem line;
    line.from = QPointF(x1, y1);
    line.to = QPointF(x2, y2);
    line.widthMm = m_penWidth;
    line.color = classicColor(m_penColor);
    line.style = m_penStyle;
    currentPage().items.emplace_back(line);
}

void PageSurface::DrawRectangle(double x1, double y1, double x2, double y2)
{
    RectItem rect;
    rect.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    rect.penWidthMm = m_penWidth;
    rect.penColor = classicColor(m_penColor);
    rect.penStyle = m_penStyle;
    rect.brushColor = classicColor(m_brushColor);
    rect.brushStyle = m_brushStyle;
    rect.backColor = classicColor(m_backColor);
    currentPage().items.emplace_back(rect);
}

void PageSurface::DrawPicture(const QImage& picture, double x1, double y1, double x2, double y2)
{
    ImageItem item;
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    item.image = picture;
    currentPage().items.emplace_back(std::move(item));
}

void PageSurface::requireOpenDocument() const
{
    if (!m_open)
        raise(err::InvalidProcedureCall, QStringLiteral("No document is open on the page surface."));
}

// An open document has at least one page, since StartDoc begins one, so back() is valid here. The
// reference holds only until another page is added, which may move the pages in memory.
Page& PageSurface::currentPage()
{
    requireOpenDocument();
    return m_document->pages.back();
}

void PageSurface::beginPage()
{
    Page page;
    page.paper = m_paper;
    page.orientation = m_orientation;
    m_document->pages.push_back(std::move(page));
    // The page is added first so that the count passed as its number includes it. The header's
    // items come first on the page, so whatever is drawn later lies over them.
    printHeader(m_document->pages.back(), m_document->pageCount());
    m_x = m_marginLeft;
    m_y = m_marginTop;
}

void PageSurface::printHeader(Page& page, int number)
{
    if (m_header.isEmpty())
        return;
    // Everything after the second "|" belongs to the right part.
    const qsizetype first = m_header.indexOf(QLatin1Char('|'));
    const qsizetype second = first < 0 ? -1 : m_header.indexOf(QLatin1Char('|'), first + 1);
    const QString pageNumber = QString::number(number);
    const auto part = [&](qsizetype from, qsizetype to) {
        // A length of -1 makes mid run to the end. "List||Page %d" on page 3 has its bars at 4 and
        // 5, giving "List", an empty centre and "Page 3". mid returns a copy, so m_header keeps
        // its "%d" for the next page.
        return m_header.mid(from, to < 0 ? -1 : to - from).replace(QLatin1String("%d"), pageNumber);
    };
    const QString left = part(0, first);
    const QString centre = first < 0 ? QString() : part(first + 1, second);
    const QString right = second < 0 ? QString() : part(second + 1, -1);

    const double height = textHeightMm(m_headerFont);
    // A header taller than the top margin starts at the paper's edge instead of above it.
    const double top = std::max(0.0, (m_marginTop - height) / 2.0);
    const double leftEdge = m_marginLeft;
    const double rightEdge = page.size().width() - m_marginRight;
    const auto place = [&](const QString& text, Qt::Alignment alignment) {
        if (text.isEmpty())
            return;
        TextRun run;
        const double width = textWidthMm(m_headerFont, text);
        // The alignment only chooses x, as the box is exactly as wide as the text. Between edges
        // at 25.4 and 184.6, a centred text 20 wide starts at 95.
        const double x = alignment == Qt::AlignLeft    ? leftEdge
                         : alignment == Qt::AlignRight ? rightEdge - width
                                                       : (leftEdge + rightEdge - width) / 2.0;
        run.box = QRectF(x, top, width, height);
        run.text = text;
        run.font = m_headerFont;
        run.color = Qt::black;
        page.items.emplace_back(std::move(run));
    };
    place(left, Qt::AlignLeft);
    place(centre, Qt::AlignHCenter);
    place(right, Qt::AlignRight);
}

} // namespace fq

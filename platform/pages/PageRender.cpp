#include "platform/pages/PageRender.h"

#include "platform/pages/PageFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace fq {

namespace {

// Text is laid out at this resolution on every device: fine enough that glyph advances are not rounded to
// coarse pixels, so measured widths do not depend on the screen or the printer.
constexpr double LayoutDpi = 720.0;
constexpr double UnitsPerMm = LayoutDpi / 25.4;

// A font whose pixel size, on a device of the given resolution, is the page font's size in layout units. Measuring
// and drawing both come through here, so both use the same resolved family.
QFont qtFont(const PageFont& font, int deviceDpi)
{
    QFont qt(pageFontFamily(font.family));
    qt.setStyleHint(pageFontStyleHint(font.family));
    qt.setPointSizeF(font.sizePt * LayoutDpi / deviceDpi);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    qt.setUnderline(font.underline);
    qt.setStrikeOut(font.strikeout);
    qt.setHintingPreference(QFont::PreferNoHinting);
    return qt;
}

const QImage& layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = qRound(LayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Lists and sheets measure the same few fonts over and over; keep them and their metrics at hand. Text is measured
// and drawn on the GUI thread only.
struct LayoutFont {
    PageFont font;
    QFont qt;                  // resolved for the layout device
    QFontMetricsF metrics;
};

const LayoutFont& layoutFontOf(const PageFont& font)
{
    constexpr std::size_t MaxFonts = 32;
    static std::vector<LayoutFont> cache = [] {
        std::vector<LayoutFont> entries;
        entries.reserve(MaxFonts);
        return entries;
    }();
    for (const LayoutFont& entry : cache) {
        if (entry.font == font)
            return entry;
    }
    if (cache.size() == MaxFonts)
        cache.erase(cache.begin());
    const QImage& device = layoutDevice();
    const QFont qt(qtFont(font, device.logicalDpiY()), &device);
    cache.push_back({font, qt, QFontMetricsF(qt, &device)});
    return cache.back();
}

const QFontMetricsF& metricsOf(const PageFont& font) { return layoutFontOf(font).metrics; }

// What the wrapping sees of a text, as Qt sees a text drawn into a box: a line break ends a line, and a carriage
// return or a tab stands as a blank. Every character keeps its place.
QString layoutText(QString text)
{
    for (QChar& c : text) {
        if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return text;
}

QRectF toUnits(const QRectF& mm)
{
    return {mm.x() * UnitsPerMm, mm.y() * UnitsPerMm, mm.width() * UnitsPerMm, mm.height() * UnitsPerMm};
}

QPointF toUnits(const QPointF& mm) { return mm * UnitsPerMm; }

QPen penOf(const QColor& color, double widthMm, Qt::PenStyle style)
{
    QPen pen(color);
    pen.setStyle(style);
    pen.setWidthF(widthMm > 0.0 ? widthMm * UnitsPerMm : 0.0);  // 0: a cosmetic hairline
    return pen;
}

// What one page's drawing keeps from item to item: runs mostly share their font with the one before.
struct RenderState {
    int deviceDpi = 96;
    const PageFont* font = nullptr;
};

// Lays `layout` of `text` out in lines of at most widthMm, each line placed where it stands and aligned in the
// width. Between words where it can, inside a word where it must: Qt's WrapAtWordBoundaryOrAnywhere, line by
// line. Qt tries each line of a word wider than a line between words first, which runs to the word's end, so a
// word of many lines took time with the square of its length; here only its first line and its last do.
std::vector<WrappedLine> layOut(QTextLayout& layout, const LayoutFont& layoutFont, const QString& text,
                                double widthMm, Qt::Alignment alignment)
{
    std::vector<WrappedLine> lines;
    QTextOption betweenWords(alignment & Qt::AlignHorizontal_Mask);
    betweenWords.setWrapMode(QTextOption::WordWrap);
    QTextOption anywhere = betweenWords;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(betweenWords);
    const double width = std::max(0.0, widthMm * UnitsPerMm);
    const auto breakAnywhere = [&](QTextLine& line) {
        layout.setTextOption(anywhere);
        line.setLineWidth(width);
        layout.setTextOption(betweenWords);
    };
    const auto tooWide = [](const QTextLine& line) { return line.naturalTextWidth() > line.width(); };
    int wordEnd = -1;   // the end of the word wider than a line that the lines before were broken inside
    const double leading = layoutFont.metrics.leading();
    double y = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (line.textStart() < wordEnd) {
            breakAnywhere(line);
            // The word's last part: the words after it go on its line as far as they fit.
            if (line.textStart() + line.textLength() >= wordEnd) {
                line.setLineWidth(width);
                if (tooWide(line))
                    breakAnywhere(line);
            }
        } else {
            line.setLineWidth(width);
            if (tooWide(line)) {
                wordEnd = line.textStart() + line.textLength();
                breakAnywhere(line);
            }
        }
        // Broken anywhere and still too wide: the line holds its first character alone, so that no character
        // stands beyond the width beside another.
        if (tooWide(line)) {
            const int next = layout.nextCursorPosition(line.textStart());
            if (next > line.textStart() && next < line.textStart() + line.textLength()) {
                layout.setTextOption(anywhere);
                line.setNumColumns(int(next - line.textStart()), width);
                layout.setTextOption(betweenWords);
            }
        }
        // Each line begins on a whole layout unit, as where Qt puts the lines of a text drawn into a box.
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        WrappedLine wrapped;
        wrapped.start = line.textStart();
        wrapped.length = line.textLength();
        while (wrapped.length > 0 && text.at(wrapped.start + wrapped.length - 1).isSpace())
            --wrapped.length;
        wrapped.topMm = y / UnitsPerMm;
        wrapped.heightMm = (line.ascent() + line.descent()) / UnitsPerMm;
        wrapped.widthMm = line.naturalTextWidth() / UnitsPerMm;
        lines.push_back(wrapped);
        y += line.ascent() + line.descent();
    }
    layout.endLayout();
    return lines;
}

// A wrapped text is drawn as it was measured, by the same layout of its lines, so that every device breaks it into
// the lines that gave its cell its height.
void drawWrapped(QPainter& painter, const TextRun& run)
{
    if (run.text.isEmpty())
        return;
    const LayoutFont& layoutFont = layoutFontOf(run.font);
    QTextLayout layout(layoutText(run.text), layoutFont.qt);
    layout.setCacheEnabled(true);   // the glyphs shaped for the lines are the ones drawn
    const std::vector<WrappedLine> lines = layOut(layout, layoutFont, run.text, run.box.width(), run.alignment);
    const double height = lines.back().topMm + lines.back().heightMm;
    double top = run.box.top();
    if (run.alignment & Qt::AlignBottom)
        top = run.box.bottom() - height;
    else if (run.alignment & Qt::AlignVCenter)
        top += (run.box.height() - height) / 2;
    // Only a text taller than its box is clipped, at its top and bottom: every line but one of a single character
    // wider than the box (a column narrower than a letter) fits its width, and that character stands whole,
    // reaching past the box, rather than be cut at its edge or not be printed at all.
    const bool clipped = run.clip && height > run.box.height() + 1e-6;
    if (clipped) {
        const QRectF box = toUnits(run.box);
        const double reach = std::max_element(lines.begin(), lines.end(), [](const WrappedLine& a, const WrappedLine& b) {
                                 return a.widthMm < b.widthMm;
                             })->widthMm * UnitsPerMm;
        painter.save();
        painter.setClipRect(box.adjusted(-reach, 0, reach, 0), Qt::IntersectClip);
    }
    layout.draw(&painter, toUnits(QPointF(run.box.left(), top)));
    if (clipped)
        painter.restore();
}

void draw(QPainter& painter, const TextRun& run, RenderState& state)
{
    if (!state.font || !(*state.font == run.font)) {
        painter.setFont(qtFont(run.font, state.deviceDpi));
        state.font = &run.font;
    }
    painter.setPen(run.color);
    if (run.wordWrap) {
        drawWrapped(painter, run);
        return;
    }
    int flags = int(run.alignment) | Qt::TextSingleLine;
    if (!run.clip)
        flags |= Qt::TextDontClip;
    if (run.angleDeg == 0) {
        painter.drawText(toUnits(run.box), flags, run.text);
        return;
    }
    // The page's y grows downwards: a counter-clockwise turn is a negative one of the painter's.
    QRectF box = toUnits(run.box);
    const QPointF centre = box.center();
    box.moveCenter(QPointF(0, 0));
    painter.save();
    painter.translate(centre);
    painter.rotate(-run.angleDeg);
    painter.drawText(box, flags, run.text);
    painter.restore();
}

void draw(QPainter& painter, const LineItem& line, RenderState&)
{
    painter.setPen(penOf(line.color, line.widthMm, line.style));
    painter.drawLine(toUnits(line.from), toUnits(line.to));
}

void draw(QPainter& painter, const RectItem& rect, RenderState&)
{
    const QRectF box = toUnits(rect.rect);
    const bool hatched = rect.brushStyle != Qt::NoBrush && rect.brushStyle != Qt::SolidPattern;
    if (hatched && rect.backColor.isValid())
        painter.fillRect(box, rect.backColor);
    painter.setPen(rect.penStyle == Qt::NoPen ? QPen(Qt::NoPen)
                                              : penOf(rect.penColor, rect.penWidthMm, rect.penStyle));
    painter.setBrush(QBrush(rect.brushColor, rect.brushStyle));
    painter.drawRect(box);
}

void draw(QPainter& painter, const ImageItem& item, RenderState&)
{
    if (item.image.isNull())
        return;
    QRectF box = toUnits(item.rect);
    if (item.keepAspectRatio) {
        const QSizeF fitted = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        box = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    painter.drawImage(box, item.image);
}

void draw(QPainter& painter, const ShapeItem& shape, RenderState&)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const std::vector<QPointF>& ring : shape.rings) {
        if (ring.size() < 3)
            continue;
        path.moveTo(toUnits(ring.front()));
        for (std::size_t i = 1; i < ring.size(); ++i)
            path.lineTo(toUnits(ring[i]));
        path.closeSubpath();
    }
    painter.setPen(penOf(shape.penColor, shape.penWidthMm, Qt::SolidLine));
    painter.setBrush(shape.brushColor);
    painter.drawPath(path);
}

} // namespace

QPageLayout pageLayoutOf(const Page& page)
{
    return QPageLayout(QPageSize(page.paper, QPageSize::Millimeter),
                       page.orientation == PageOrientation::Portrait ? QPageLayout::Portrait
                                                                     : QPageLayout::Landscape,
                       QMarginsF());
}

double textWidthMm(const PageFont& font, const QString& text)
{
    return metricsOf(font).horizontalAdvance(text) / UnitsPerMm;
}

double textHeightMm(const PageFont& font) { return metricsOf(font).height() / UnitsPerMm; }

double lineSpacingMm(const PageFont& font) { return metricsOf(font).lineSpacing() / UnitsPerMm; }

double textAscentMm(const PageFont& font) { return metricsOf(font).ascent() / UnitsPerMm; }

std::vector<WrappedLine> wrappedLines(const PageFont& font, const QString& text, double widthMm)
{
    if (text.isEmpty())
        return {};
    const LayoutFont& layoutFont = layoutFontOf(font);
    QTextLayout layout(layoutText(text), layoutFont.qt);
    return layOut(layout, layoutFont, text, widthMm, Qt::AlignLeft);
}

QSizeF wrappedTextSizeMm(const PageFont& font, const QString& text, double widthMm)
{
    const std::vector<WrappedLine> lines = wrappedLines(font, text, widthMm);
    if (lines.empty())
        return {0, textHeightMm(font)};
    double width = 0;
    for (const WrappedLine& line : lines)
        width = std::max(width, line.widthMm);
    return {width, lines.back().topMm + lines.back().heightMm};
}

void renderPage(const Page& page, QPainter& painter, const QRectF& target, bool paintPaper)
{
    painter.save();
    if (paintPaper)
        painter.fillRect(target, Qt::white);
    const QSizeF size = page.size() * UnitsPerMm;
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);
    RenderState state;
    state.deviceDpi = painter.device()->logicalDpiY();
    for (const PageItem& item : page.items)
        std::visit([&](const auto& drawable) { draw(painter, drawable, state); }, item);
    painter.restore();
}

bool writePdf(const PageDocument& document, const QString& path, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());

    const Page blank;
    const std::vector<Page> onePage{blank};
    const std::vector<Page>& pages = document.pages.empty() ? onePage : document.pages;

    QPdfWriter writer(&file);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Flurantis"));
    writer.setPageLayout(pageLayoutOf(pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("The PDF file cannot be started."));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutOf(pages[i]));
            writer.newPage();
        }
        renderPage(pages[i], painter, QRectF(0, 0, writer.width(), writer.height()));
    }
    painter.end();
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace fq

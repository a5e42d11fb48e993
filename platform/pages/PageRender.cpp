#include "platform/pages/PageRender.h"

#include "platform/pages/PageFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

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

// Lists and sheets measure the same few fonts over and over; keep their metrics at hand. Text is measured and
// drawn on the GUI thread only.
const QFontMetricsF& metricsOf(const PageFont& font)
{
    struct Entry {
        PageFont font;
        QFontMetricsF metrics;
    };
    constexpr std::size_t MaxFonts = 32;
    static std::vector<Entry> cache = [] {
        std::vector<Entry> entries;
        entries.reserve(MaxFonts);
        return entries;
    }();
    for (const Entry& entry : cache) {
        if (entry.font == font)
            return entry.metrics;
    }
    if (cache.size() == MaxFonts)
        cache.erase(cache.begin());
    const QImage& device = layoutDevice();
    cache.push_back({font, QFontMetricsF(qtFont(font, device.logicalDpiY()), &device)});
    return cache.back().metrics;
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

void draw(QPainter& painter, const TextRun& run, RenderState& state)
{
    if (!state.font || !(*state.font == run.font)) {
        painter.setFont(qtFont(run.font, state.deviceDpi));
        state.font = &run.font;
    }
    painter.setPen(run.color);
    int flags = int(run.alignment) | (run.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (!run.clip)
        flags |= Qt::TextDontClip;
    painter.drawText(toUnits(run.box), flags, run.text);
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

QSizeF wrappedTextSizeMm(const PageFont& font, const QString& text, double widthMm)
{
    const QRectF bounds = metricsOf(font).boundingRect(QRectF(0, 0, widthMm * UnitsPerMm, 1e9),
                                                       Qt::TextWordWrap, text);
    return bounds.size() / UnitsPerMm;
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

#pragma once

// The paginated page model: what the page printer surface and the list-report engine produce and what the
// preview window, the printer and the PDF writer draw. Everything is in millimetres from the top-left corner of
// the paper (font sizes in points); items are drawn in the order they were added, so a filled rectangle added
// before a text lies under it.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <Qt>
#include <variant>
#include <vector>

namespace fq {

// The classic page surface measured in twips; the program has always converted with 56.7 twips per millimetre
// (not 1440 / 25.4), so values that arrive in twips come back with the same factor.
inline constexpr double TwipsPerMm = 56.7;
inline constexpr double mmToTwips(double mm) { return mm * TwipsPerMm; }
inline constexpr double twipsToMm(double twips) { return twips / TwipsPerMm; }
inline constexpr double PointsPerMm = 72.0 / 25.4;

enum class PageOrientation { Portrait, Landscape };

struct PageFont {
    QString family = QStringLiteral("Arial");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// One text placed in a box. The page surface makes the box exactly as wide and high as the text (top-left at the
// print position); a list report hands its cell box with the column's alignment and clips to it.
struct TextRun {
    QRectF box;                                   // mm
    QString text;                                 // printable characters only; no line breaks unless wordWrap
    PageFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool clip = false;                            // cut the text at the box
    bool wordWrap = false;                        // break the text into lines inside the box
    double angleDeg = 0.0;                        // a single line turned about the box's centre, counter-clockwise

    double x() const { return box.left(); }
    double y() const { return box.top(); }
};

struct LineItem {
    QPointF from;                                 // mm
    QPointF to;                                   // mm
    double widthMm = 0.0;                         // 0: the thinnest line the device can draw
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
};

struct RectItem {
    QRectF rect;                                  // mm, normalised
    double penWidthMm = 0.0;                      // 0: the thinnest line the device can draw
    QColor penColor = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;        // Qt::NoPen: no outline
    QColor brushColor = Qt::white;
    Qt::BrushStyle brushStyle = Qt::SolidPattern; // Qt::NoBrush: not filled
    QColor backColor;                             // behind a hatched brush; invalid: the page shows through
};

struct ImageItem {
    QRectF rect;                                  // mm; the picture is scaled into it
    QImage image;
    bool keepAspectRatio = true;                  // centred in rect when the proportions differ
};

// A filled outline of closed rings (a map's plot with its holes): a point is inside when an odd number of rings
// encloses it.
struct ShapeItem {
    std::vector<std::vector<QPointF>> rings;      // mm; each ring closed, its last point joined to its first
    double penWidthMm = 0.0;                      // 0: the thinnest line the device can draw
    QColor penColor = Qt::black;
    QColor brushColor = Qt::white;
};

using PageItem = std::variant<TextRun, LineItem, RectItem, ImageItem, ShapeItem>;

struct Page {
    QSizeF paper{210.0, 297.0};                   // mm, portrait width and height (A4)
    PageOrientation orientation = PageOrientation::Portrait;
    std::vector<PageItem> items;

    // Width and height as the page is seen, after the orientation.
    QSizeF size() const
    {
        return orientation == PageOrientation::Portrait ? paper : paper.transposed();
    }

    // Read-back for tests and text comparisons, in the order drawn.
    std::vector<const TextRun*> texts() const;
    std::vector<const LineItem*> lines() const;
    std::vector<const RectItem*> rects() const;
    std::vector<const ImageItem*> images() const;
    std::vector<const ShapeItem*> shapes() const;
};

struct PageDocument {
    QString title;                                // shown by the preview and written into the PDF
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
};

// The text of a page as lines in reading order: runs whose tops lie within half a millimetre form one line, sorted
// from left to right and joined with one blank. Meant for comparing a drawn page with a reference text.
QStringList pageTextLines(const Page& page);

} // namespace fq

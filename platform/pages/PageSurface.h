#pragma once

// The page printer surface the fixed-layout record sheets draw on: a classic print-preview surface whose
// positions, sizes, margins and pen widths are all in millimetres from the paper's top-left edge (the program's
// own code adds its print margins to every coordinate itself). Font sizes are in points. Colours are classic
// 32-bit values (see ClassicColor.h). What is drawn is kept as a PageDocument.
//
// Settings made once (font, colours, pen, brush) stay for every following call, as the program expects.

#include "platform/pages/ClassicColor.h"
#include "platform/pages/PageModel.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <memory>

namespace fq {

class PageSurface {
public:
    // Document. StartDoc begins a fresh document on page 1 (an earlier one is dropped; copies handed out through
    // document() stay as they were). Drawing, NewPage and EndDoc outside an open document raise error 5.
    void StartDoc();
    void NewPage();
    void EndDoc();
    bool IsDocOpen() const { return m_open; }
    int PageCount() const;
    int CurrentPage() const { return PageCount(); }
    std::shared_ptr<const PageDocument> document() const { return m_document; }

    // The title the preview shows and the PDF carries; for the open document and the ones started later.
    void setDocumentTitle(const QString& title);

    // Paper, for the pages started afterwards.
    PageOrientation Orientation() const { return m_orientation; }
    void setOrientation(PageOrientation orientation) { m_orientation = orientation; }
    QSizeF PaperSize() const { return m_paper; }                  // portrait width x height, mm
    void setPaperSize(const QSizeF& portraitMm);                   // error 380 when not positive

    double MarginLeft() const { return m_marginLeft; }
    double MarginRight() const { return m_marginRight; }
    double MarginTop() const { return m_marginTop; }
    double MarginBottom() const { return m_marginBottom; }
    void setMarginLeft(double mm);                                  // error 380 when negative
    void setMarginRight(double mm);
    void setMarginTop(double mm);
    void setMarginBottom(double mm);

    // Page header "left|centre|right", "%d" standing for the page number. It is printed in the header font on
    // every page as the page begins (so set it before StartDoc), centred in the top margin: the left part at the
    // left margin, the centre part centred between the margins, the right part ending at the right margin.
    QString Header() const { return m_header; }
    void setHeader(const QString& text) { m_header = text; }
    PageFont HeaderFont() const { return m_headerFont; }
    void setHdrFontName(const QString& name);
    void setHdrFontSize(double points);                             // error 380 when not positive
    void setHdrFontBold(bool on) { m_headerFont.bold = on; }
    void setHdrFontItalic(bool on) { m_headerFont.italic = on; }

    // Print position: where the next text's top-left corner goes.
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void setCurrentX(double mm) { m_x = mm; }
    void setCurrentY(double mm) { m_y = mm; }

    // Font of the following texts.
    PageFont Font() const { return m_font; }
    QString FontName() const { return m_font.family; }
    double FontSize() const { return m_font.sizePt; }
    bool FontBold() const { return m_font.bold; }
    bool FontItalic() const { return m_font.italic; }
    bool FontUnderline() const { return m_font.underline; }
    bool FontStrikethru() const { return m_font.strikeout; }
    void setFontName(const QString& name);                          // blank: error 380
    void setFontSize(double points);                                // not positive: error 380
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    void setFontStrikethru(bool on) { m_font.strikeout = on; }

    std::uint32_t TextColor() const { return m_textColor; }
    void setTextColor(std::uint32_t color);                         // unknown system colour: error 380

    // Width of the text in the current font: of its widest line, tabs and line breaks taking no width.
    double TextWidth(const QString& text) const;
    // Height of one printed line in the current font.
    double TextHeight() const;

    // Prints the text at the print position and moves the position to the text's end. A line break ("\r\n",
    // "\r" or "\n") returns to the left margin one line lower; a tab moves on to the next tab stop (every
    // TabStopMm from the left margin).
    void PrintText(const QString& text);
    static constexpr double TabStopMm = 12.7;

    // Pen and brush of the following lines and rectangles.
    std::uint32_t PenColor() const { return m_penColor; }
    double PenWidth() const { return m_penWidth; }                  // mm; 0 is the thinnest line
    Qt::PenStyle PenStyle() const { return m_penStyle; }
    std::uint32_t BrushColor() const { return m_brushColor; }
    Qt::BrushStyle BrushStyle() const { return m_brushStyle; }
    std::uint32_t BackColor() const { return m_backColor; }         // behind hatched brushes
    void setPenColor(std::uint32_t color);
    void setPenWidth(double mm);                                    // negative: error 380
    void setPenStyle(Qt::PenStyle style) { m_penStyle = style; }
    void setBrushColor(std::uint32_t color);
    void setBrushStyle(Qt::BrushStyle style) { m_brushStyle = style; }
    void setBackColor(std::uint32_t color);

    void DrawLine(double x1, double y1, double x2, double y2);
    // Corners in any order; outlined with the pen and filled with the brush.
    void DrawRectangle(double x1, double y1, double x2, double y2);
    // The picture scaled into the box, keeping its proportions.
    void DrawPicture(const QImage& picture, double x1, double y1, double x2, double y2);

private:
    void requireOpenDocument() const;
    Page& currentPage();
    void beginPage();
    void printHeader(Page& page, int number);
    void printLine(const QString& line);

    std::shared_ptr<PageDocument> m_document;
    QString m_title;
    bool m_open = false;

    PageOrientation m_orientation = PageOrientation::Portrait;
    QSizeF m_paper{210.0, 297.0};
    double m_marginLeft = 25.4;
    double m_marginRight = 25.4;
    double m_marginTop = 25.4;
    double m_marginBottom = 25.4;

    QString m_header;
    PageFont m_headerFont;

    double m_x = 0.0;
    double m_y = 0.0;
    PageFont m_font;
    std::uint32_t m_textColor = SystemColorWindowText;
    std::uint32_t m_penColor = SystemColorWindowText;
    double m_penWidth = 0.0;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    std::uint32_t m_brushColor = 0x00FFFFFFu;
    Qt::BrushStyle m_brushStyle = Qt::SolidPattern;
    std::uint32_t m_backColor = 0x00FFFFFFu;

};

} // namespace fq

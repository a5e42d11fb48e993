/*
 * Paints page models into an image and measures where the dark pixels fall, then writes PDF files
 * and reads them back with the poppler tools. A test builds a Page by hand or through PageSurface,
 * hands it to renderToImage() and compares inkBounds() with the boxes of the items, so what is
 * drawn is checked against the millimetres the model states. The wrapping tests first check
 * wrappedLines() by itself, since the preview has to break text at the same places. The PDF tests
 * go by page size, title and extracted text instead of pixels.
 */
#include "platform/pages/PageRender.h"
#include "platform/pages/PageSurface.h"
#include "testsupport/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace fq {
namespace {

// One pixel is 0.25 mm, which is why the edge comparisons below allow 0.3 mm: one pixel of
// rounding passes, two do not.
constexpr double PixelsPerMm = 4.0;

QImage renderToImage(const Page& page)
{
    const QSizeF size = page.size() * PixelsPerMm;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // Grey instead of white, so that a white pixel proves renderPage() painted the paper. Qt::gray
    // is lighter than the ink threshold and does not count as ink itself.
    image.fill(Qt::gray);
    QPainter painter(&image);
    renderPage(page, painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The rectangle, in millimetres, covered by pixels darker than mid-grey.
QRectF inkBounds(const QImage& image)
{
    // The bounds start inverted, so the first dark pixel sets all four. If there is none, right
    // stays -1 and the result is an empty rectangle.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    // right and bottom are the last dark pixels, hence the + 1: ink on pixels 400 to 479 gives
    // (479 + 1 - 400) / 4 = 20 mm, where the plain difference would lose a pixel.
    return QRectF(left / PixelsPerMm, top / PixelsPerMm, (right + 1 - left) / PixelsPerMm,
                  (bottom + 1 - top) / PixelsPerMm);
}

TEST(RenderPage, PaintsPaperAndRectanglesAtTheirMillimetres)
{
    Page page;
    page.orientation = PageOrientation::Landscape;
    RectItem rect;
    rect.rect = QRectF(100, 50, 20, 10);
    rect.brushColor = Qt::black;
    // A pen stroke would straddle the edge and widen the ink beyond the rectangle.
    rect.penStyle = Qt::NoPen;
    page.items.emplace_back(rect);

    const QImage image = renderToImage(page);
    ASSERT_EQ(image.size(), QSize(297 * 4, 210 * 4));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    const QRectF ink = inkBounds(image);
    EXPECT_NEAR(ink.left(), 100, 0.3);
    EXPECT_NEAR(ink.top(), 50, 0.3);
    EXPECT_NEAR(ink.right(), 120, 0.3);
    EXPECT_NEAR(ink.bottom(), 60, 0.3);
}

// A shape fills its outer ring and leaves its hole open, at its millimetres.
TEST(RenderPage, AShapeIsFilledInsideItsRingsButNotInItsHole)
{
    Page page;
    ShapeItem shape;
    // Both rings run in the same direction, so the hole stays open only under odd-even filling; a
    // winding fill would count the centre twice and paint it.
    shape.rings = {{QPointF(20, 20), QPointF(60, 20), QPointF(60, 60), QPointF(20, 60)},
                   {QPointF(30, 30), QPointF(50, 30), QPointF(50, 50), QPointF(30, 50)}};
    // Dark enough for inkBounds(): qGray gives (32 * 11 + 96 * 16 + 32 * 5) / 32 = 64, below the
    // limit of 128.
    shape.brushColor = QColor(0x20, 0x60, 0x20);
    shape.penColor = shape.brushColor;
    page.items.emplace_back(shape);

    const QImage image = renderToImage(page);
    const auto at = [&](double xMm, double yMm) { return image.pixelColor(int(xMm * PixelsPerMm), int(yMm * PixelsPerMm)); };
    EXPECT_EQ(at(25, 25), shape.brushColor);
    EXPECT_EQ(at(55, 40), shape.brushColor);
    // The centre of the hole shows the paper; the next point, 10 mm right of the outer ring, shows
    // that nothing spills out.
    EXPECT_EQ(at(40, 40), QColor(Qt::white));
    EXPECT_EQ(at(70, 40), QColor(Qt::white));
    const QRectF ink = inkBounds(image);
    EXPECT_NEAR(ink.left(), 20, 0.3);
    EXPECT_NEAR(ink.bottom(), 60, 0.3);
}

TEST(RenderPage, TextInkStaysInTheBoxTheSurfaceMeasured)
{
    // What a sheet measures for right alignment must be what the page shows.
    PageSurface surface;
    surface.StartDoc();
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(12);
    surface.setFontBold(true);
    surface.setCurrentX(40);
    surface.setCurrentY(30);
    surface.PrintText(QStringLiteral("Betriebsnummer: 1234567"));
    const Page& page = surface.document()->pages.front();
    // No header is set, so the first run is the printed text. The pointer refers into the
    // surface's document, which has to outlive it.
    const TextRun* run = page.texts().front();

    const QRectF ink = inkBounds(renderToImage(page));
    EXPECT_GE(ink.left(), run->box.left() - 0.1);
    // The pairs of limits work together: the loose side allows for the blank space around glyphs,
    // and the other catches a painter whose font is narrower or wider than the one measured.
    EXPECT_LT(ink.left(), run->box.left() + 1.0);
    EXPECT_LE(ink.right(), run->box.right() + 0.3);
    EXPECT_GT(ink.right(), run->box.right() - 1.0);
    EXPECT_GE(ink.top(), run->box.top());
    EXPECT_LE(ink.bottom(), run->box.bottom());
}

TEST(RenderPage, CellTextIsAlignedAndClippedToItsBox)
{
    Page page;
    TextRun cell;
    cell.box = QRectF(50, 50, 30, 6);
    cell.text = QStringLiteral("42");
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    page.items.emplace_back(cell);
    const QRectF right = inkBounds(renderToImage(page));
    EXPECT_NEAR(right.right(), 80, 0.6);
    // With the ink ending near 80 mm, a start beyond 70 mm shows that the short text was moved to
    // the right and not stretched across the 30 mm box.
    EXPECT_GT(right.left(), 70);

    // The page holds a copy of the cell, so changing the cell has no effect until the old item is
    // cleared and the new one added.
    page.items.clear();
    cell.text = QStringLiteral("eine viel zu lange Bezeichnung für diese Zelle");
    cell.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    cell.clip = true;
    page.items.emplace_back(cell);
    const QRectF clipped = inkBounds(renderToImage(page));
    EXPECT_LE(clipped.right(), 80.0 + 0.3);
}

// A line Qt's breaking anywhere leaves wider than the width (found by the fuzzer: a short word before a run of form
// feeds) holds its first character alone: no line of two characters stands beyond the width.
TEST(RenderPage, NoLineOfTwoCharactersStandsBeyondTheWidth)
{
    PageFont font;
    font.family = QStringLiteral("Liberation Sans");
    font.sizePt = 24;
    font.italic = true;
    const double width = 10;
    const QString text = QStringLiteral("Zei'e /\nZe") + QString(20, QChar(u'\f')) + QStringLiteral("i");
    const std::vector<WrappedLine> lines = wrappedLines(font, text, width);
    ASSERT_FALSE(lines.empty());
    for (const WrappedLine& line : lines)
        if (line.length > 1)
            EXPECT_LE(line.widthMm, width + 0.05) << text.mid(line.start, line.length).toStdString();
}

// A wrapped word wider than its box breaks inside the word: every character on one of the lines, in order, each
// line within the width, and the preview's ink inside the box the lines were measured for, over all of them.
TEST(RenderPage, AWrappedWordWiderThanItsBoxBreaksInsideItsBox)
{
    TextRun cell;
    cell.text = QStringLiteral("Pachtzinsanpassungsvereinbarung");
    cell.wordWrap = true;
    const double width = 20;
    const std::vector<WrappedLine> lines = wrappedLines(cell.font, cell.text, width);
    // With a single line the checks below would say nothing about breaking.
    ASSERT_GE(lines.size(), 2u);
    QString joined;
    for (const WrappedLine& line : lines) {
        // joined holds the characters seen so far, so its length is where the next line must
        // start: a gap or an overlap between lines fails here.
        EXPECT_EQ(line.start, joined.size());
        EXPECT_LE(line.widthMm, width + 1e-6);
        joined += cell.text.mid(line.start, line.length);
    }
    EXPECT_EQ(joined, cell.text);
    const QSizeF size = wrappedTextSizeMm(cell.font, cell.text, width);
    // topMm counts from the top of the text, so the bottom of the last line is the height of the
    // whole block.
    EXPECT_NEAR(size.height(), lines.back().topMm + lines.back().heightMm, 1e-9);

    // The box is exactly as high as measured. If the painter broke the word into more lines than
    // wrappedLines() did, the ink would leave it at the bottom.
    cell.box = QRectF(QPointF(50, 50), QSizeF(width, size.height()));
    Page page;
    page.items.emplace_back(cell);
    const QRectF ink = inkBounds(renderToImage(page));
    EXPECT_LE(ink.right(), cell.box.right() + 0.3);
    EXPECT_LE(ink.bottom(), cell.box.bottom() + 0.3);
    // 50 is the top of the box: the ink must reach into the last line, so a painter that drops it
    // fails.
    EXPECT_GT(ink.bottom(), lines.back().topMm + 50);
}

TEST(RenderPage, PicturesKeepTheirProportionsInTheirBox)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::black);
    PageSurface surface;
    surface.StartDoc();
    // Right and bottom come before left and top: 80, 100, 40, 60 is the box from (40, 60) to (80,
    // 100).
    surface.DrawPicture(picture, 80, 100, 40, 60);
    const Page& page = surface.document()->pages.front();
    ASSERT_EQ(page.images().size(), 1u);
    EXPECT_EQ(page.images().front()->rect, QRectF(40, 60, 40, 40));

    const QRectF ink = inkBounds(renderToImage(page));
    EXPECT_NEAR(ink.left(), 40, 0.3);
    EXPECT_NEAR(ink.width(), 40, 0.3);
    // The 200 x 100 picture fills the 40 mm width and becomes 20 mm high; centred in the 40 mm box
    // it starts at 60 + (40 - 20) / 2 = 70.
    EXPECT_NEAR(ink.top(), 70, 0.3);
    EXPECT_NEAR(ink.height(), 20, 0.3);
}

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that is not installed, runs longer than 20 seconds or ends with an error gives an
    // empty string, which the caller cannot tell from empty output.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(WritePdf, WritesEveryPageInItsOrientationWithItsText)
{
    test::TempFolders folders;
    PageSurface surface;
    surface.setDocumentTitle(QStringLiteral("Auswertung"));
    surface.setHeader(QStringLiteral("Hof Berger||Seite %d"));
    surface.StartDoc();
    surface.PrintText(QStringLiteral("Verteilung auf Wirtschaftsdünger"));
    surface.DrawLine(20, 40, 195, 40);
    // Takes effect with the NewPage() that follows; the first page stays portrait.
    surface.setOrientation(PageOrientation::Landscape);
    surface.NewPage();
    surface.PrintText(QStringLiteral("Kontrollsumme"));
    surface.EndDoc();

    const QString path = folders.dataFile(QStringLiteral("blatt.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(*surface.document(), path, &error)) << error.toStdString();

    // With a page range pdfinfo prints a size line for each page instead of one for the document.
    const QString info = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("2"), path});
    if (info.isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not available";
    const auto has = [&](const char* pattern) {
        return info.contains(QRegularExpression(QString::fromLatin1(pattern)));
    };
    EXPECT_TRUE(has("Pages:\\s+2\\n")) << info.toStdString();
    EXPECT_TRUE(has("Title:\\s+Auswertung\\n"));
    // A4 is 595.28 x 841.89 points; the patterns take 841 or 842, with or without decimals. The
    // second page must have the two swapped.
    EXPECT_TRUE(has("Page\\s+1 size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"));
    EXPECT_TRUE(has("Page\\s+2 size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"));

    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path,
                                                               QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page; hence at least two, not exactly two.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Verteilung auf Wirtschaftsdünger")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Kontrollsumme")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Seite 2")));
}

TEST(WritePdf, AFailedWriteReportsAndLeavesNoFile)
{
    test::TempFolders folders;
    // The folder "fehlt" does not exist, so the file cannot be opened for writing.
    const QString path = folders.dataFile(QStringLiteral("fehlt/blatt.pdf"));
    QString error;
    EXPECT_FALSE(writePdf(PageDocument{}, path, &error));
    EXPECT_FALSE(error.isEmpty());
    // Neither a partial file nor the missing folder may appear.
    EXPECT_TRUE(QDir(folders.dataDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // An empty document still makes a valid file of one blank page.
    const QString blank = folders.dataFile(QStringLiteral("leer.pdf"));
    EXPECT_TRUE(writePdf(PageDocument{}, blank));
    QFile file(blank);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

} // namespace
} // namespace fq

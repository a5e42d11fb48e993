/*
 * Drives a PageSurface as a sheet does and reads the recorded pages back as text runs, lines and
 * rectangles, mostly without painting anything. The fixture sets margins and header and opens a
 * document; since header runs share the page with printed text, its tests look at the last runs
 * for what they have just printed. Position, font, colours and pen are state that carries over
 * from call to call, and the tests rely on that order. The tests after the fixture's cover the
 * error numbers, the colour conversion, text measuring and the reading order of a page.
 */
#include "platform/pages/ClassicColor.h"
#include "platform/pages/PageRender.h"
#include "platform/pages/PageSurface.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

namespace fq {
namespace {

// The page set-up a record sheet makes: margins from the farm's settings, a three-part header.
class RecordSheetSurface : public ::testing::Test {
protected:
    // Margins and header are set before StartDoc(), which opens page 1, so that this page is laid
    // out with them too.
    void SetUp() override
    {
        surface.setHdrFontName(QStringLiteral("Arial"));
        surface.setHdrFontSize(12);
        surface.setHdrFontBold(true);
        surface.setHeader(QStringLiteral("Hof Berger|            N-Berechnung Wirtschaftsdünger|Seite %d"));
        surface.setMarginLeft(20);
        surface.setMarginTop(30);
        surface.setMarginRight(13);
        surface.setMarginBottom(15);
        surface.StartDoc();
    }

    // at() throws for a page that does not exist; a negative index turns into a huge one and
    // throws as well.
    const Page& page(int index) const { return surface.document()->pages.at(std::size_t(index)); }

    PageSurface surface;
};

TEST_F(RecordSheetSurface, PrintsTheHeaderOnEveryPageWithItsNumber)
{
    // StartDoc() has made the first page, so two more calls give three.
    surface.NewPage();
    surface.NewPage();
    surface.EndDoc();
    ASSERT_EQ(surface.PageCount(), 3);
    for (int number = 1; number <= 3; ++number) {
        const auto texts = page(number - 1).texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0]->text, QStringLiteral("Hof Berger"));
        // The leading blanks are part of the header text and must not be trimmed.
        EXPECT_EQ(texts[1]->text, QStringLiteral("            N-Berechnung Wirtschaftsdünger"));
        EXPECT_EQ(texts[2]->text, QStringLiteral("Seite %1").arg(number));
        EXPECT_TRUE(texts[0]->font.bold);
        EXPECT_EQ(texts[0]->font.sizePt, 12.0);
    }
    const auto texts = page(0).texts();
    EXPECT_DOUBLE_EQ(texts[0]->x(), 20.0);
    // The middle part is centred between the margins, not on the paper: (20 + 197) / 2 = 108.5 mm
    // instead of 105.
    EXPECT_NEAR(texts[1]->box.center().x(), (20.0 + 210.0 - 13.0) / 2.0, 1e-9);
    EXPECT_NEAR(texts[2]->box.right(), 210.0 - 13.0, 1e-9);
    // In the top margin, above the first drawing position.
    for (const TextRun* run : texts) {
        EXPECT_GT(run->y(), 0.0);
        EXPECT_LT(run->box.bottom(), 30.0);
    }
}

TEST_F(RecordSheetSurface, HeaderPartsMayBeMissing)
{
    // An empty part makes no run at all. The first two bars divide the header, so a third one is
    // plain text of the right part, and %d is 2 because NewPage() adds the second page.
    const struct {
        QString header;
        QStringList texts;
    } cases[] = {
        {QStringLiteral("|Mitte|"), {QStringLiteral("Mitte")}},
        {QStringLiteral("nur links"), {QStringLiteral("nur links")}},
        {QStringLiteral("||%d von a|b"), {QStringLiteral("2 von a|b")}},
    };
    for (const auto& c : cases) {
        surface.setHeader(c.header);
        surface.NewPage();
        QStringList texts;
        for (const TextRun* run : surface.document()->pages.back().texts())
            texts << run->text;
        EXPECT_EQ(texts, c.texts) << c.header.toStdString();
        // A new document puts the count back to one page, so the next case finds its header on
        // page 2 again.
        surface.StartDoc();
    }
}

TEST_F(RecordSheetSurface, TextEndsWhereItsMeasuredWidthSays)
{
    // Right alignment as the sheets do it: start at the right edge less the text's width.
    surface.setFontName(QStringLiteral(" Arial "));
    surface.setFontSize(10);
    const QString value = QStringLiteral("1.234,50");
    const double right = 174.0 + 20.0;
    surface.setCurrentY(34.0);
    surface.setCurrentX(right - surface.TextWidth(value));
    surface.PrintText(value);

    const TextRun* run = page(0).texts().back();
    EXPECT_EQ(run->text, value);
    EXPECT_EQ(run->font.family, QStringLiteral("Arial"));
    EXPECT_NEAR(run->box.right(), right, 1e-9);
    EXPECT_DOUBLE_EQ(run->y(), 34.0);
    // Printing moves the position by the measured width and leaves the line alone, so a following
    // PrintText() would continue right here.
    EXPECT_NEAR(surface.CurrentX(), right, 1e-9);
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 34.0);
}

TEST_F(RecordSheetSurface, ControlCharactersTakeNoWidthAndMoveThePosition)
{
    surface.setFontSize(10);
    const QString text = QStringLiteral("Summe");
    EXPECT_DOUBLE_EQ(surface.TextWidth(text + QLatin1Char('\t')), surface.TextWidth(text));
    EXPECT_DOUBLE_EQ(surface.TextWidth(text + QLatin1Char('\r')), surface.TextWidth(text));
    // The width of text with a line break is not the sum of its lines: the narrower "ab" adds
    // nothing.
    EXPECT_DOUBLE_EQ(surface.TextWidth(QStringLiteral("ab\r\n") + text), surface.TextWidth(text));

    surface.setCurrentX(25.0);
    surface.setCurrentY(50.0);
    surface.PrintText(QStringLiteral("a\tb"));
    const auto runs = page(0).texts();
    EXPECT_EQ(runs.back()->text, QStringLiteral("b"));
    // Tab stops count from the left margin at 20 mm, not from the 25 mm where the text began.
    EXPECT_NEAR(runs.back()->x(), 20.0 + PageSurface::TabStopMm, 1e-9);

    surface.PrintText(QStringLiteral("x\r\ny"));
    const TextRun* second = page(0).texts().back();
    EXPECT_EQ(second->text, QStringLiteral("y"));
    EXPECT_DOUBLE_EQ(second->x(), 20.0);
    // Carriage return and line feed together go back to the margin and down by one line spacing,
    // not two.
    EXPECT_NEAR(second->y(), 50.0 + lineSpacingMm(surface.Font()), 1e-9);
}

TEST_F(RecordSheetSurface, SettingsStayForTheFollowingCalls)
{
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(8);
    surface.setFontBold(true);
    surface.setTextColor(0x0000FF);
    surface.PrintText(QStringLiteral("Tierart"));
    // Changes the weight alone; size 8 and the red text colour must still hold for the second run.
    surface.setFontBold(false);
    surface.PrintText(QStringLiteral("Rinder"));

    const auto runs = page(0).texts();
    // The header runs come first on the page, so the two printed texts are counted from the end.
    const TextRun* head = runs[runs.size() - 2];
    const TextRun* row = runs.back();
    EXPECT_TRUE(head->font.bold);
    EXPECT_FALSE(row->font.bold);
    EXPECT_EQ(row->font.sizePt, 8.0);
    EXPECT_EQ(row->color, QColor(255, 0, 0));
    // PrintText() does not end the line: the second text starts where the box of the first one
    // ends.
    EXPECT_NEAR(row->x(), head->box.right(), 1e-9);
}

TEST_F(RecordSheetSurface, LinesAndRectanglesKeepMillimetresPenAndBrush)
{
    surface.setPenColor(SystemColorWindowText);
    surface.setPenWidth(0.2);
    surface.DrawLine(0 + 20, 14 + 20, 175 + 20, 14 + 20);
    surface.setBrushColor(0x00FF00);
    // The line drawn above must stay black: an item keeps the colour in force when it was drawn.
    // The low byte is red, so 0x000080 is (128, 0, 0).
    surface.setPenColor(0x000080);
    // Takes right and bottom before left and top: 100, 80, 40, 60 is a rectangle at (40, 60), 60
    // mm wide and 20 mm high.
    surface.DrawRectangle(100, 80, 40, 60);

    const Page& p = page(0);
    ASSERT_EQ(p.lines().size(), 1u);
    const LineItem* line = p.lines().front();
    // The expected values rest on 56.7 twips per millimetre: 20 * 56.7 = 1134 and 195 * 56.7 =
    // 11056.5. The exact 1440 / 25.4 would give 1133.86 and fail.
    EXPECT_NEAR(mmToTwips(line->from.x()), 1134.0, 1e-9);
    EXPECT_NEAR(mmToTwips(line->from.y()), 1927.8, 1e-9);
    EXPECT_NEAR(mmToTwips(line->to.x()), 11056.5, 1e-9);
    EXPECT_DOUBLE_EQ(line->widthMm, 0.2);
    EXPECT_EQ(line->color, QColor(Qt::black));

    ASSERT_EQ(p.rects().size(), 1u);
    const RectItem* rect = p.rects().front();
    EXPECT_EQ(rect->rect, QRectF(40, 60, 60, 20));
    EXPECT_EQ(rect->brushColor, QColor(0, 255, 0));
    EXPECT_EQ(rect->penColor, QColor(128, 0, 0));
    EXPECT_EQ(rect->brushStyle, Qt::SolidPattern);
}

TEST_F(RecordSheetSurface, LandscapePagesAreWideAndOrientationChangesTheNextPage)
{
    surface.setOrientation(PageOrientation::Landscape);
    surface.NewPage();
    EXPECT_EQ(page(0).size(), QSizeF(210, 297));
    EXPECT_EQ(page(1).size(), QSizeF(297, 210));
    // The right header part follows the width of its own page: 297 - 13 = 284 mm.
    EXPECT_NEAR(page(1).texts()[2]->box.right(), 297.0 - 13.0, 1e-9);
}

TEST_F(RecordSheetSurface, NewDocumentLeavesTheEarlierOneAsItWas)
{
    surface.PrintText(QStringLiteral("erstes Blatt"));
    surface.EndDoc();
    // Keeps hold of the finished document. StartDoc() must begin a new one and not empty this one,
    // or a preview still showing it would change.
    const auto earlier = surface.document();
    surface.StartDoc();
    surface.NewPage();
    EXPECT_EQ(earlier->pageCount(), 1);
    EXPECT_EQ(earlier->pages[0].texts().back()->text, QStringLiteral("erstes Blatt"));
    EXPECT_EQ(surface.PageCount(), 2);
}

TEST(PageSurface, DrawingOutsideADocumentRaisesError5)
{
    PageSurface surface;
    // Fails when the call returns normally. An exception of another type is not caught here and
    // fails the test through gtest.
    const auto expectError5 = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 5);
        }
    };
    expectError5([&] { surface.PrintText(QStringLiteral("x")); });
    expectError5([&] { surface.NewPage(); });
    // A document that was closed must behave like one that was never opened, and closing it twice
    // is an error too.
    surface.StartDoc();
    surface.EndDoc();
    expectError5([&] { surface.DrawLine(0, 0, 1, 1); });
    expectError5([&] { surface.DrawRectangle(0, 0, 1, 1); });
    expectError5([&] { surface.EndDoc(); });
}

TEST(PageSurface, InvalidPropertyValuesRaiseError380)
{
    PageSurface surface;
    // The two colours show both ways to be invalid: 0x80000030 has the top bit of a system colour
    // but is not accepted as one, and 0x01000000 has a bit set above the three colour bytes.
    const std::function<void()> calls[] = {
        [&] { surface.setFontSize(0); },
        [&] { surface.setFontSize(-10); },
        [&] { surface.setFontName(QStringLiteral("  ")); },
        [&] { surface.setPenWidth(-0.1); },
        [&] { surface.setMarginLeft(-1); },
        [&] { surface.setTextColor(0x80000030u); },
        [&] { surface.setPenColor(0x01000000u); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    // A refused value must leave the old one in place, here the size and colour a new surface
    // starts with.
    EXPECT_EQ(surface.FontSize(), 10.0);
    EXPECT_EQ(surface.TextColor(), SystemColorWindowText);
}

TEST(ClassicColor, ReadsRgbWithRedInTheLowByteAndSystemColours)
{
    EXPECT_EQ(classicColor(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(classicColor(0x00000080), QColor(128, 0, 0));
    EXPECT_EQ(classicColor(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(classicColor(0x00FFFFFF), QColor(255, 255, 255));
    EXPECT_EQ(classicColor(SystemColorWindowText), QColor(0, 0, 0));
    EXPECT_EQ(classicColor(0x80000005), QColor(255, 255, 255));
    // The way back: red 0x12 goes to the low byte and blue 0x56 to the high one, giving 0x563412.
    EXPECT_EQ(classicRgb(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST(TextMeasure, WidthGrowsWithSizeAndWeightIndependentOfTheDevice)
{
    PageFont regular;
    regular.sizePt = 10;
    PageFont large = regular;
    large.sizePt = 20;
    PageFont bold = regular;
    bold.bold = true;
    const QString text = QStringLiteral("Wirtschaftsdünger 1.234,56");

    const double width = textWidthMm(regular, text);
    // Nimbus Sans / Arial at 10 pt: roughly 1.8 mm per character of this mix.
    EXPECT_GT(width, 35.0);
    EXPECT_LT(width, 60.0);
    // Half a percent of slack: widths have to scale with the size, which rounding glyphs to device
    // pixels would spoil.
    EXPECT_NEAR(textWidthMm(large, text), 2.0 * width, width * 0.005);
    EXPECT_GT(textWidthMm(bold, text), width);
    EXPECT_GT(textWidthMm(regular, QStringLiteral("WWWW")), textWidthMm(regular, QStringLiteral("iiii")));
    EXPECT_NEAR(textHeightMm(regular), 10.0 / PointsPerMm, 1.5);

    // At 0.7 of its width the text no longer fits on one line but does fit on two, so the height
    // is one text height plus one line spacing.
    const QSizeF wrapped = wrappedTextSizeMm(regular, text, width * 0.7);
    EXPECT_LE(wrapped.width(), width * 0.7 + 1e-6);
    EXPECT_NEAR(wrapped.height(), textHeightMm(regular) + lineSpacingMm(regular), 0.5);
}

TEST(PageModel, TextLinesFollowReadingOrder)
{
    Page page;
    const auto add = [&](double x, double y, const char* text) {
        TextRun run;
        run.box = QRectF(x, y, 10, 4);
        run.text = QString::fromUtf8(text);
        page.items.emplace_back(run);
    };
    // Added out of order on purpose. The tops 40, 40.2 and 40.4 count as one line, sorted by x as
    // 30, 88, 120; "Summe" is furthest left but lower, so it comes last. The LineItem adds no
    // text.
    add(120, 40.2, "kg/Jahr");
    add(30, 40, "Tierart");
    page.items.emplace_back(LineItem{});
    add(1, 50, "Summe");
    add(88, 40.4, "kg/Tier");
    EXPECT_EQ(pageTextLines(page),
              QStringList({QStringLiteral("Tierart kg/Tier kg/Jahr"), QStringLiteral("Summe")}));
}

} // namespace
} // namespace fq

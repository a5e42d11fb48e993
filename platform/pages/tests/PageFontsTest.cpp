#include "platform/pages/PageFonts.h"
#include "platform/pages/PageRender.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace fq {
namespace {

// Widths of "1.234,56" at 10 pt in the classic faces, from their published advance widths (digits, full stop and
// comma; units per em 2048): Arial 1139/569, Times New Roman 1024/512, Courier New 1229 for every glyph. Bold and
// italic faces have the same digit widths.
constexpr double PointMm = 25.4 / 72.0;
constexpr double ArialAmountMm = (6 * 1139 + 2 * 569) / 2048.0 * 10 * PointMm;
constexpr double TimesAmountMm = (6 * 1024 + 2 * 512) / 2048.0 * 10 * PointMm;
constexpr double CourierAmountMm = 8 * 1229 / 2048.0 * 10 * PointMm;

struct Case {
    const char* named;
    const char* resolved;
    double amountMm;
};

TEST(PageFonts, ClassicFamiliesMeasureAsTheirLiberationTwinsOnEveryMachine)
{
    const Case cases[] = {
        {"Arial", "Liberation Sans", ArialAmountMm},
        {"  arial ", "Liberation Sans", ArialAmountMm},
        {"Helvetica", "Liberation Sans", ArialAmountMm},
        {"Times New Roman", "Liberation Serif", TimesAmountMm},
        {"TIMES", "Liberation Serif", TimesAmountMm},
        {"Courier New", "Liberation Mono", CourierAmountMm},
        {"Courier", "Liberation Mono", CourierAmountMm},
        {"Liberation Sans", "Liberation Sans", ArialAmountMm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const QString family = pageFontFamily(QString::fromUtf8(c.named));
        EXPECT_EQ(family, QString::fromUtf8(c.resolved));
        // The face itself, not a fallback: the machine has the twin installed and the name finds it.
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
        for (const bool bold : {false, true}) {
            PageFont font;
            font.family = QString::fromUtf8(c.named);
            font.sizePt = 10;
            font.bold = bold;
            EXPECT_NEAR(textWidthMm(font, QStringLiteral("1.234,56")), c.amountMm, 0.005);
        }
    }
}

TEST(PageFonts, FamiliesWithoutATwinStayAsNamed)
{
    EXPECT_EQ(pageFontFamily(QStringLiteral(" DejaVu Sans ")), QStringLiteral("DejaVu Sans"));
    // The report projects' font is one the program depends on, so it too measures the same everywhere.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(pageFontFamily(QStringLiteral("Arial Black")), QStringLiteral("Arial Black"));
    EXPECT_EQ(pageFontStyleHint(QStringLiteral("Arial Black")), QFont::AnyStyle);
    EXPECT_EQ(pageFontStyleHint(QStringLiteral("Courier New")), QFont::Monospace);
}

} // namespace
} // namespace fq

// The page wrap: any text in any page font broken into lines of any width. Every character is placed once, on one
// line, in order; what lies between two lines is the blanks or the line break the first one ends in; a line never
// begins or ends inside a character; a line wider than the width holds one character (or one ligature) alone,
// beside the blanks it begins with (an indent after a line break stays on the line of the character after it,
// which then may stand beyond the width: see docs/FUZZING.md).
//
// The input: a byte choosing the font (family, bold, italic), a byte its size, two bytes the width in tenths of a
// millimetre, then the text as UTF-8.

#include "fuzz/FuzzSupport.h"
#include "platform/pages/PageRender.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

namespace {

// Qt lays lines out in its own fixed-point units: a line may come out a fraction of a point wider than its width.
constexpr double WidthRounding = 0.05;

// The characters of a text as its layout steps through them with the cursor (a letter and its marks are one). What
// takes no room is no character of its own here: a blank (with a mark on it too), a mark with no letter before it
// (after a control character), a control or format character; Qt's layout keeps them with the character beside
// them, whatever the width.
bool takesNoRoom(QChar c)
{
    if (c.isSpace())
        return true;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

int characters(const fq::PageFont& font, const QString& text)
{
    QFont qt(font.family);
    QTextLayout layout(text, qt);
    int count = 0;
    for (int at = 0; at < text.size(); at = layout.nextCursorPosition(at))
        if (!takesNoRoom(text.at(at)))
            ++count;
    return count;
}

// The glyphs a text's characters that take room are drawn with: a ligature ("ff") is one glyph of two characters,
// which no line can break.
int glyphs(const fq::PageFont& font, const QString& text)
{
    QFont qt(font.family);
    qt.setBold(font.bold);
    qt.setItalic(font.italic);
    QString roomy;
    for (QChar c : text)
        if (!takesNoRoom(c))
            roomy.append(c);
    QTextLayout layout(roomy, qt);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int count = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        count += int(run.glyphIndexes().size());
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::guiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    if (size < 4)
        return 0;
    static const char* const families[] = {"DejaVu Sans", "Liberation Sans", "Liberation Serif", "Arial"};
    PageFont font;
    font.family = QString::fromLatin1(families[data[0] & 3]);
    font.bold = data[0] & 4;
    font.italic = data[0] & 8;
    font.underline = data[0] & 16;
    font.sizePt = 4 + data[1] % 37;
    const double width = (data[2] | data[3] << 8) / 10.0;
    const QString text = fuzz::utf8Text(data + 4, size - 4);

    const std::vector<WrappedLine> lines = wrappedLines(font, text, width);
    const auto where = [&](int at) {
        QString all;
        for (const WrappedLine& l : lines)
            all += QStringLiteral(" [%1+%2 %3 mm]").arg(l.start).arg(l.length).arg(l.widthMm);
        return QStringLiteral(" at %1 of \"%2\" in %3 %4 pt, width %5 mm; lines%6")
            .arg(at).arg(text, font.family).arg(font.sizePt).arg(width).arg(all);
    };
    if (text.isEmpty() != lines.empty())
        fuzz::fail(QStringLiteral("%1 lines").arg(lines.size()) + where(0));
    int placed = 0;   // every character before this one stands on a line, or is a line's end
    for (const WrappedLine& line : lines) {
        if (line.start < placed || line.length < 0 || line.start + line.length > text.size())
            fuzz::fail(QStringLiteral("a line of %1 characters").arg(line.length) + where(line.start));
        for (int i = placed; i < line.start; ++i)
            if (!text.at(i).isSpace() && text.at(i) != QChar::LineSeparator)
                fuzz::fail(QStringLiteral("a character on no line") + where(i));
        if (line.length > 0) {
            if (text.at(line.start).isLowSurrogate() || text.at(line.start + line.length - 1).isHighSurrogate())
                fuzz::fail(QStringLiteral("a line broken inside a character") + where(line.start));
            const QString printed = text.mid(line.start, line.length).trimmed();
            if (line.widthMm > width + WidthRounding && characters(font, printed) > 1 && glyphs(font, printed) > 1)
                fuzz::fail(QStringLiteral("a line of %1 mm").arg(line.widthMm) + where(line.start));
        }
        placed = line.start + line.length;
    }
    for (int i = placed; i < text.size(); ++i)
        if (!text.at(i).isSpace())
            fuzz::fail(QStringLiteral("a character after the last line") + where(i));
    return 0;
}

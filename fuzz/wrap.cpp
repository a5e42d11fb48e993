// The page wrap: any text in any page font broken into lines of any width. Every character is placed once, on one
// line, in order; what lies between two lines is the blanks or the line break the first one ends in; a line never
// begins or ends inside a character; a line wider than the width holds one character alone.
//
// The input: a byte choosing the font (family, bold, italic), a byte its size, two bytes the width in tenths of a
// millimetre, then the text as UTF-8.

#include "fuzz/FuzzSupport.h"
#include "platform/pages/PageRender.h"

#include <QTextBoundaryFinder>

namespace {

int graphemes(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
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
    const auto where = [&](int at) { return QStringLiteral(" at %1 of \"%2\", width %3").arg(at).arg(text).arg(width); };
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
            if (line.widthMm > width + 0.01 && graphemes(text.mid(line.start, line.length)) > 1)
                fuzz::fail(QStringLiteral("a line of %1 mm").arg(line.widthMm) + where(line.start));
        }
        placed = line.start + line.length;
    }
    for (int i = placed; i < text.size(); ++i)
        if (!text.at(i).isSpace())
            fuzz::fail(QStringLiteral("a character after the last line") + where(i));
    return 0;
}

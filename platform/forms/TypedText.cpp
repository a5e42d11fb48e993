/*
 * Cleans and edits the text of a field as plain values, with no state shared between calls. One
 * function swaps unwanted control characters for blanks, the other applies a single typed
 * character to a text with its selection. Neither calls the other, so a caller that needs both has
 * to run both.
 */
#include "platform/forms/TypedText.h"

#include "platform/forms/Control.h"

#include <algorithm>

namespace fq {

namespace {

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool kept(char16_t c, TextLines lines) { return lines == TextLines::Several && (c == u'\n' || c == u'\r' || c == u'\t'); }

} // namespace

QString blankControlCharacters(const QString& text, TextLines lines)
{
    const auto first = std::find_if(text.cbegin(), text.cend(),
                                    [lines](QChar c) { return isControl(c.unicode()) && !kept(c.unicode(), lines); });
    if (first == text.cend())
        return text;
    QString clean = text;
    for (qsizetype i = first - text.cbegin(); i < clean.size(); ++i)
        if (const char16_t c = clean.at(i).unicode(); isControl(c) && !kept(c, lines))
            clean[i] = u' ';
    return clean;
}

TextPlace typeAtCaret(const TextPlace& place, QChar c)
{
    TextPlace typed{place.text};
    // The start is clamped first because the room left for the length depends on it: in "abc",
    // start 5 and length 4 become 3 and 0.
    int start = std::clamp(place.start, 0, int(typed.text.size()));
    int length = std::clamp(place.length, 0, int(typed.text.size()) - start);
    if (c.unicode() == key::Back) {
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        typed.text.remove(start, length);
    } else {
        typed.text.replace(start, length, QString(c));
        ++start;
    }
    typed.start = start;
    return typed;
}

} // namespace fq

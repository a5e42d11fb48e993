#pragma once

// The one rule for control characters in the text of a field: whatever the user types or pastes, and whatever the
// program puts into a text field, holds no control character (U+0000 to U+001F, U+007F to U+009F) but a blank in
// its place, so that a text is never cut where a reader stops at one (a NUL ends the text for every C string) and
// never carries a character no one sees. A field of several lines keeps its line breaks and tabs. Text written
// for a single line elsewhere (the working-group export's quoted texts) follows the same rule.

#include <QString>

namespace fq {

enum class TextLines { One, Several };

// `text` with every control character that `lines` does not keep replaced by a blank; the same length, and the
// text itself (not copied) when it holds none.
QString blankControlCharacters(const QString& text, TextLines lines = TextLines::One);

// A field's text with its caret and selection: the selection from `start` on, `length` characters long; the caret
// alone has length 0.
struct TextPlace {
    QString text;
    int start = 0;
    int length = 0;
};

// The one caret rule of every field the user types into (text boxes, the edit part of combos, lookup combos):
// a typed character replaces the selection, or stands at the caret, and the caret follows it; Backspace (8)
// removes the selection, or else the character before the caret. A start or length outside the text is taken
// as the nearest place inside it. The result has no selection.
TextPlace typeAtCaret(const TextPlace& place, QChar c);

} // namespace fq

// The classic string functions: 1-based positions, blanks-only trimming,
// letter-by-letter case mapping, the Windows-1252 code page and Like.

#include "platform/runtime/Conversions.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QCollator>
#include <QLocale>

#include <vector>

namespace fq {

namespace {

void requireNonNegative(int n)
{
    // Qt reads a negative count in left() and right() as the whole string, so it has to be stopped
    // before it gets there.
    if (n < 0)
        raise(err::InvalidProcedureCall);
}

// Windows-1252 codes 0x80..0x9F; the five unassigned codes map to the C1
// controls of the same number, as the system's conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int compareResult(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

QString Left(const QString& s, int n)
{
    requireNonNegative(n);
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    requireNonNegative(n);
    return s.right(n);
}

// A length of -1 means the rest of the string, which is also how QString::mid() reads it.
// Mid("abcdef", 3, 2) becomes mid(2, 2) and gives "cd". A start past the end gives an empty
// string, while a start below 1 raises.
QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || length < -1)
        raise(err::InvalidProcedureCall);
    if (start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

// Overwrites in place and never changes the length of the target: the count is the smallest of the
// value's size, the room left from start, and the length if one is given. With target "abcdef",
// start 5 and value "XYZ", the room is 6 - 4 = 2, so the result is "abcdXY". Unlike Mid(), a start
// past the end raises, and so does any start on an empty target.
void MidAssign(QString& target, int start, const QString& value, int length)
{
    if (start < 1 || start > target.size() || length < -1)
        raise(err::InvalidProcedureCall);
    qsizetype count = std::min<qsizetype>(value.size(), target.size() - (start - 1));
    if (length >= 0)
        count = std::min<qsizetype>(count, length);
    target.replace(start - 1, count, value.left(count));
}

int InStr(const QString& s, const QString& find)
{
    return InStr(1, s, find);
}

int InStr(int start, const QString& s, const QString& find, bool textCompare)
{
    if (start < 1)
        raise(err::InvalidProcedureCall);
    if (start > s.size())
        return 0;
    // This comes after the check against the size, so an empty search text in an empty string
    // gives 0, not 1.
    if (find.isEmpty())
        return start;
    // indexOf() returns -1 when nothing is found, and the + 1 that makes the position 1-based
    // turns that into 0.
    return int(s.indexOf(find, start - 1, textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive)) + 1;
}

// Here start is the last position the match may reach, not the one where it begins; -1 stands for
// the end of the string. In "abcabc", looking for "bc" from 5 gives from = 3, which rules out the
// match ending at 6 and returns 2.
int InStrRev(const QString& s, const QString& find, int start)
{
    if (start == 0 || start < -1)
        raise(err::InvalidProcedureCall);
    if (start == -1)
        start = int(s.size());
    if (start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    const qsizetype from = start - find.size();
    // lastIndexOf() counts a negative position from the end of the string, so without this check a
    // search text longer than start could still be found.
    if (from < 0)
        return 0;
    return int(s.lastIndexOf(find, from)) + 1;
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

// Mapping one character at a time keeps the length: "ß" stays as it is, where QString::toUpper()
// would make it "SS".
QString UCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

QString LCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toLower();
    return r;
}

int Len(const QString& s)
{
    return int(s.size());
}

QString Space(int n)
{
    return String(n, QLatin1Char(' '));
}

QString String(int n, QChar c)
{
    requireNonNegative(n);
    return QString(n, c);
}

QString Replace(const QString& s, const QString& find, const QString& with)
{
    // QString::replace() would insert the new text around every character if the search text were
    // empty.
    if (find.isEmpty())
        return s;
    QString r = s;
    return r.replace(find, with, Qt::CaseSensitive);
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        raise(err::InvalidProcedureCall);
    // Outside this block the code and the Unicode value are the same number. Code 128 takes entry
    // 0 of the table, 0x20AC, the euro sign.
    if (code >= 0x80 && code <= 0x9F)
        return QString(QChar(kCp1252High[code - 0x80]));
    return QString(QChar(char16_t(code)));
}

// The reverse of Chr(), for the first character only: 0x20AC is found at entry 0 and gives 128. An
// empty string has no first character and raises.
int Asc(const QString& s)
{
    if (s.isEmpty())
        raise(err::InvalidProcedureCall);
    const char16_t c = s[0].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 0x80 + i;
    return '?';   // not in the code page, as the classic conversion shows it
}

int StrComp(const QString& a, const QString& b, bool textCompare)
{
    return textCompare ? TextCompare(a, b) : compareResult(a.compare(b, Qt::CaseSensitive));
}

namespace {

// The region's sort order without regard to case: "Ä" sorts beside "A",
// "a" equals "A", "ä" does not equal "a".
const QCollator& textCollator()
{
    // Each thread builds its collator at first use and keeps it, so threads do not share one.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Austria));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

bool isAscii(QChar c)
{
    return c.unicode() < 128;
}

} // namespace

int TextCompare(const QString& a, const QString& b)
{
    return compareResult(textCollator().compare(a, b));
}

namespace {

// One element of a Like pattern.
struct LikeToken {
    enum Kind { Literal, AnyChar, Digit, AnyRun, Set } kind = Literal;
    QChar literal;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges;   // for Set; empty matches no character

    // In text mode both sides come case-folded, and ranges follow the
    // region's sort order, so that "ä" lies in [a-z].
    bool matches(QChar c, bool textMode) const
    {
        switch (kind) {
        case Literal: return c == literal;
        case AnyChar: return true;
        case Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case Set: {
            bool in = false;
            for (const auto& [from, to] : ranges)
                in = in || inRange(c, from, to, textMode);
            return in != negated;
        }
        // A run has no answer for a single character; matchLike() handles it before it calls
        // matches().
        case AnyRun: break;
        }
        return false;
    }

    static bool inRange(QChar c, QChar from, QChar to, bool textMode)
    {
        // Plain ASCII is compared by character code even in text mode; the collator is asked only
        // when a character outside ASCII is involved.
        if (!textMode || (isAscii(c) && isAscii(from) && isAscii(to)))
            return c >= from && c <= to;
        const QCollator& collator = textCollator();
        return collator.compare(QString(from), QString(c)) <= 0 && collator.compare(QString(c), QString(to)) <= 0;
    }
};

// Turns the whole pattern into tokens before any text is looked at, so a faulty pattern raises
// whatever the text is. Inside brackets '*', '?' and '#' are ordinary characters, and the first
// ']' closes the set.
std::vector<LikeToken> parseLike(const QString& pattern)
{
    std::vector<LikeToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        LikeToken t;
        const QChar c = pattern[i];
        if (c == QLatin1Char('*')) {
            if (!tokens.empty() && tokens.back().kind == LikeToken::AnyRun)
                continue;
            t.kind = LikeToken::AnyRun;
        } else if (c == QLatin1Char('?')) {
            t.kind = LikeToken::AnyChar;
        } else if (c == QLatin1Char('#')) {
            t.kind = LikeToken::Digit;
        } else if (c == QLatin1Char('[')) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                raise(err::InvalidPatternString);
            qsizetype j = i + 1;
            t.kind = LikeToken::Set;
            if (j < close && pattern[j] == QLatin1Char('!')) {
                t.negated = true;
                ++j;
            }
            if (j == close && !t.negated) {   // "[]" stands for nothing
                i = close;
                continue;
            }
            for (; j < close; ++j) {
                const QChar from = pattern[j];
                // A '-' makes a range only with a character on both sides before the bracket:
                // "[a-c]" gives one range, "[a-]" gives the two single characters 'a' and '-'.
                if (j + 2 < close && pattern[j + 1] == QLatin1Char('-')) {
                    const QChar to = pattern[j + 2];
                    if (to < from)
                        raise(err::InvalidPatternString);
                    t.ranges.emplace_back(from, to);
                    j += 2;
                } else {
                    t.ranges.emplace_back(from, from);
                }
            }
            i = close;
        } else {
            t.literal = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Greedy matching with backtracking to the last '*': every other token
// consumes exactly one character.
bool matchLike(const QString& text, const std::vector<LikeToken>& tokens, bool textMode)
{
    std::size_t t = 0;
    qsizetype s = 0;
    std::size_t starToken = std::string::npos;
    qsizetype starText = 0;
    while (s < text.size()) {
        if (t < tokens.size() && tokens[t].kind == LikeToken::AnyRun) {
            starToken = t++;
            starText = s;
        } else if (t < tokens.size() && tokens[t].matches(text[s], textMode)) {
            ++t;
            ++s;
        } else if (starToken != std::string::npos) {
            // The last '*' takes one more character and the tokens after it start again. For
            // "aXbXc" and "a*Xc" the first X is followed by 'b', so the run grows until the second
            // X fits. Earlier runs need no retry, since they took the shortest text that worked
            // and left the most for later tokens.
            t = starToken + 1;
            s = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, and only runs can still match nothing; any other token left over means
    // no match.
    while (t < tokens.size() && tokens[t].kind == LikeToken::AnyRun)
        ++t;
    return t == tokens.size();
}

QString folded(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = c.toCaseFolded();
    return r;
}

} // namespace

bool Like(const QString& text, const QString& pattern)
{
    return matchLike(text, parseLike(pattern), false);
}

bool LikeText(const QString& text, const QString& pattern)
{
    // Folding the pattern before it is parsed folds the ends of its ranges too. "[A-Z]" becomes
    // "[a-z]", but "[Z-a]", valid in Like(), becomes "[z-a]" and raises.
    return matchLike(folded(text), parseLike(folded(pattern)), true);
}

} // namespace fq

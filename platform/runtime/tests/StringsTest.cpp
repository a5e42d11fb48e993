/*
 * Pins down the string functions on literal input: positions count from 1, lengths count
 * characters, and bad arguments raise a numbered error instead of returning something. Plain
 * comparisons go by character code, while the text variants ignore case and follow the region's
 * order, and several tests set the two side by side. Failing calls run inside errorNumberOf, which
 * turns the raised error into its number and gives 0 when nothing was raised.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/ErrorTable.h"

namespace fq {
namespace {

using test::errorNumberOf;

TEST(RuntimeStringsTest, LeftRightMid)
{
    const QString s = QStringLiteral("Feldstück");
    EXPECT_EQ(Left(s, 4), QStringLiteral("Feld"));
    // A count beyond the end is cut to what is there, so 40 characters of a 9-letter word give the
    // whole word; only a negative count is an error.
    EXPECT_EQ(Left(s, 40), s);
    EXPECT_EQ(Right(s, 5), QStringLiteral("stück"));
    EXPECT_EQ(Right(s, 0), QString());
    EXPECT_EQ(Mid(s, 5), QStringLiteral("stück"));
    EXPECT_EQ(Mid(s, 5, 2), QStringLiteral("st"));
    // A start past the end gives an empty text, whereas start 0 below raises, because the first
    // position is 1.
    EXPECT_EQ(Mid(s, 20), QString());
    EXPECT_EQ(Mid(s, 9, 5), QStringLiteral("k"));
    EXPECT_EQ(errorNumberOf([&] { Left(s, -1); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { Right(s, -1); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { Mid(s, 0); }), err::InvalidProcedureCall);
    EXPECT_EQ(Len(s), 9);
}

TEST(RuntimeStringsTest, MidAssignKeepsTheLength)
{
    // Columns are start, new text, length limit and result; -1 sets no limit. The text never
    // grows: from position 5 of "abcdef" only two places remain, so "XYZ" writes just "XY". With a
    // limit of 1, only "X" replaces "b".
    const std::tuple<int, const char*, int, const char*> cases[] = {
        {2, "XYZ", -1, "aXYZef"},
        {2, "XYZ", 1, "aXcdef"},
        {5, "XYZ", -1, "abcdXY"},
        {1, "", -1, "abcdef"},
    };
    for (const auto& [start, value, length, expected] : cases) {
        QString s = QStringLiteral("abcdef");
        MidAssign(s, start, QString::fromLatin1(value), length);
        EXPECT_EQ(s, QString::fromLatin1(expected)) << start << value << length;
    }
    QString s = QStringLiteral("abc");
    // Unlike Mid, assigning past the end raises: "abc" has no position 4 to overwrite.
    EXPECT_EQ(errorNumberOf([&] { MidAssign(s, 4, QStringLiteral("x")); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([&] { MidAssign(s, 0, QStringLiteral("x")); }), err::InvalidProcedureCall);
}

TEST(RuntimeStringsTest, InStrAndInStrRev)
{
    EXPECT_EQ(InStr(QStringLiteral("abcabc"), QStringLiteral("c")), 3);
    // The result counts from the beginning of the text, not from the start position: searching
    // from 4 finds the second "c" at 6.
    EXPECT_EQ(InStr(4, QStringLiteral("abcabc"), QStringLiteral("c")), 6);
    EXPECT_EQ(InStr(1, QStringLiteral("ABC"), QStringLiteral("b")), 0);
    EXPECT_EQ(InStr(1, QStringLiteral("ABC"), QStringLiteral("b"), true), 2);
    // Capital and small sharp s must match as one character each. Folding either to "SS" would
    // break the match or shift later positions.
    EXPECT_EQ(InStr(1, QStringLiteral("MAẞ"), QStringLiteral("ß"), true), 3);
    // An empty search text is found at the start position itself.
    EXPECT_EQ(InStr(2, QStringLiteral("abc"), QString()), 2);
    EXPECT_EQ(InStr(5, QStringLiteral("abc"), QStringLiteral("a")), 0);
    EXPECT_EQ(InStr(QString(), QStringLiteral("a")), 0);
    EXPECT_EQ(errorNumberOf([] { InStr(0, QStringLiteral("abc"), QStringLiteral("a")); }),
              err::InvalidProcedureCall);

    EXPECT_EQ(InStrRev(QStringLiteral("abcabc"), QStringLiteral("c")), 6);
    EXPECT_EQ(InStrRev(QStringLiteral("abcabc"), QStringLiteral("c"), 5), 3);
    // The match at 5 covers positions 5 and 6, so it counts with start 6 but no longer with start
    // 5, which leaves the one at 2.
    EXPECT_EQ(InStrRev(QStringLiteral("abcabc"), QStringLiteral("bc"), 6), 5);
    EXPECT_EQ(InStrRev(QStringLiteral("abcabc"), QStringLiteral("bc"), 5), 2);   // must end by the start
    EXPECT_EQ(InStrRev(QStringLiteral("abc"), QStringLiteral("x")), 0);
    // A start beyond the length is not pulled back to the end; nothing is found, although "a" is
    // in the text.
    EXPECT_EQ(InStrRev(QStringLiteral("abc"), QStringLiteral("a"), 9), 0);
}

TEST(RuntimeStringsTest, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(LTrim(QStringLiteral("  a ")), QStringLiteral("a "));
    EXPECT_EQ(RTrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    // Tabs stay, and a tab also shields what lies behind it: only the final blank goes.
    EXPECT_EQ(Trim(QStringLiteral("\ta\t ")), QStringLiteral("\ta\t"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

TEST(RuntimeStringsTest, CaseMapsLetterByLetter)
{
    // The sharp s keeps its form because a full Unicode upper-casing would give "SS" and change
    // the length, upsetting positions computed on the original.
    EXPECT_EQ(UCase(QStringLiteral("Straße")), QStringLiteral("STRAßE"));
    EXPECT_EQ(UCase(QStringLiteral("äöü")), QStringLiteral("ÄÖÜ"));
    EXPECT_EQ(LCase(QStringLiteral("ÄÖÜ ABC")), QStringLiteral("äöü abc"));
    EXPECT_EQ(Len(UCase(QStringLiteral("ß"))), 1);
}

TEST(RuntimeStringsTest, SpaceStringReplace)
{
    EXPECT_EQ(Space(3), QStringLiteral("   "));
    EXPECT_EQ(Space(0), QString());
    EXPECT_EQ(String(3, QLatin1Char('x')), QStringLiteral("xxx"));
    EXPECT_EQ(errorNumberOf([] { Space(-1); }), err::InvalidProcedureCall);
    EXPECT_EQ(Replace(QStringLiteral("a.b.c"), QStringLiteral("."), QStringLiteral(",")), QStringLiteral("a,b,c"));
    EXPECT_EQ(Replace(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("x")), QStringLiteral("xAx"));
    // An empty search text leaves the input as it is.
    EXPECT_EQ(Replace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(RuntimeStringsTest, ChrAndAscUseWindows1252)
{
    // Codes 128 to 159 are where Windows-1252 departs from Latin-1: 128 is the euro sign, U+20AC.
    // Code 129 has no character there and maps to U+0081, so that it still converts back.
    const std::pair<int, char16_t> cases[] = {
        {65, u'A'}, {128, u'€'}, {138, u'Š'}, {150, u'–'}, {159, u'Ÿ'}, {129, 0x0081},
        {160, 0x00A0}, {223, u'ß'}, {252, u'ü'}, {0, 0},
    };
    for (const auto& [code, ch] : cases) {
        EXPECT_EQ(Chr(code), QString(QChar(ch))) << code;
        EXPECT_EQ(Asc(QString(QChar(ch))), code) << code;
    }
    // The round trip over all 256 codes shows that no two of them share a character.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(Asc(Chr(code)), code) << code;
    // A character outside the code page gives the question mark's code, not an error. Only the
    // first character counts, as the next line shows with 97 for "ab".
    EXPECT_EQ(Asc(QStringLiteral("Ωx")), '?');
    EXPECT_EQ(Asc(QStringLiteral("ab")), 97);
    EXPECT_EQ(errorNumberOf([] { Asc(QString()); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([] { Chr(256); }), err::InvalidProcedureCall);
    EXPECT_EQ(errorNumberOf([] { Chr(-1); }), err::InvalidProcedureCall);
}

TEST(RuntimeStringsTest, StrCompAndTextCompare)
{
    // By code "a" (97) comes after "B" (66), giving 1; compared as text, the order turns round.
    EXPECT_EQ(StrComp(QStringLiteral("a"), QStringLiteral("B")), 1);
    EXPECT_EQ(StrComp(QStringLiteral("a"), QStringLiteral("B"), true), -1);
    EXPECT_EQ(StrComp(QStringLiteral("abc"), QStringLiteral("abc")), 0);
    EXPECT_EQ(StrComp(QStringLiteral("ab"), QStringLiteral("abc")), -1);
    EXPECT_EQ(TextCompare(QStringLiteral("TEILFLÄCHE"), QStringLiteral("Teilfläche")), 0);
    EXPECT_EQ(TextCompare(QStringLiteral("b"), QStringLiteral("A")), 1);
    // The region's order: umlauts beside their letter, not after "z".
    EXPECT_EQ(TextCompare(QStringLiteral("Äpfel"), QStringLiteral("Birnen")), -1);
    EXPECT_EQ(TextCompare(QStringLiteral("Zwiebel"), QStringLiteral("Öl")), 1);
    // Sorting beside its base letter does not make an umlaut equal to it.
    EXPECT_NE(TextCompare(QStringLiteral("Bär"), QStringLiteral("Bar")), 0);
    EXPECT_EQ(TextCompare(QString(), QString()), 0);
}

TEST(RuntimeStringsTest, LikePatterns)
{
    // In a pattern, "?" is one character, "#" one digit, "*" any run, even an empty one, and
    // brackets one character from a list. Brackets also make wildcards literal, as in "a[*]b".
    // "[]" matches the empty text, so "a[]b" fits "ab", and a hyphen at the edge of a list is an
    // ordinary character. For "*iss*ppi" on "mississippi", the second star must stretch over
    // "issi".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"abc", "a*", true},      {"abc", "a?c", true},      {"a1c", "a#c", true},
        {"abc", "a#c", false},    {"b", "[a-c]", true},      {"d", "[a-c]", false},
        {"d", "[!a-c]", true},    {"b", "[!a-c]", false},    {"abc", "*c", true},
        {"ABC", "a*", false},     {"a*b", "a[*]b", true},    {"axb", "a[*]b", false},
        {"", "*", true},          {"", "?", false},          {"abc", "abc*", true},
        {"abcd", "a*c", false},   {"aXbXc", "*X*X*", true},  {"ab", "a[]b", true},
        {"x-1", "[a-z][-]#", true}, {"Müller", "M?ller", true}, {"12.03.2015", "##.##.####", true},
        {"a?", "a[?]", true},     {"ab", "a[?]", false},     {"abc", "*b*", true},
        {"mississippi", "*iss*ppi", true}, {"c", "[abc-]", true}, {"-", "[abc-]", true},
    };
    // Decoding as UTF-8 makes the umlaut in "Müller" a single character, which "?" needs in order
    // to match it.
    for (const auto& [text, pattern, expected] : cases)
        EXPECT_EQ(Like(QString::fromUtf8(text), QString::fromUtf8(pattern)), expected) << text << " Like " << pattern;
    EXPECT_TRUE(LikeText(QStringLiteral("ABC"), QStringLiteral("a*")));
    EXPECT_TRUE(LikeText(QStringLiteral("MÜLLER"), QStringLiteral("[l-n]ü*")));
    EXPECT_FALSE(LikeText(QStringLiteral("abc"), QStringLiteral("a#*")));
    // Ranges follow the comparison in use. In the region's order "Ä" lies beside "A" and so inside
    // A to Z; by code it is U+00C4, beyond "Z" at U+005A, and the next line fails to match.
    EXPECT_TRUE(LikeText(QStringLiteral("Ärger"), QStringLiteral("[A-Z]*")));
    EXPECT_FALSE(Like(QStringLiteral("Ärger"), QStringLiteral("[A-Z]*")));
    EXPECT_TRUE(LikeText(QStringLiteral("Öl"), QStringLiteral("[!a-m]*")));
    // An unclosed list and a range running backwards raise an error rather than counting as a
    // mismatch.
    EXPECT_EQ(errorNumberOf([] { Like(QStringLiteral("x"), QStringLiteral("[a-")); }), err::InvalidPatternString);
    EXPECT_EQ(errorNumberOf([] { Like(QStringLiteral("x"), QStringLiteral("[z-a]")); }), err::InvalidPatternString);
}

} // namespace
} // namespace fq

/*
 * Reads a tab-separated text table and a glossary from streams and checks the translations they
 * hold. Both readers pass their stream to readLines, which decodes and numbers the lines; a
 * callback then turns a line into a row or term, or into an error message. A broken rule does not
 * stop the reading: messages collect in the errors list of the result, and a refused row is left
 * out. checkTranslations runs last, on the results of both readers, and dereferences each row's
 * German text unchecked, because readTextTable stores no row without one.
 */
#include "resources/texts/TextTable.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

#include <istream>
#include <map>
#include <string>

namespace fq::texts {

namespace {

// Stands for Null only when it is the whole cell. An empty cell is something else: an empty text,
// or an unused key column.
const QString kNullMarker = QStringLiteral("\\N");

// The header names the database's columns and, in the shipped table, the note columns after them; a table a
// user writes by hand may leave the note columns off.
QString headerLine(bool withNotes)
{
    // Reader compares this line as a whole, so the names must match in order, spelling and case.
    QStringList names;
    for (const char* name : kColumns)
        names << QString::fromLatin1(name);
    if (withNotes)
        for (const char* name : kNoteColumns)
            names << QString::fromLatin1(name);
    return names.join(QLatin1Char('\t'));
}

// Zero-based positions in a split row: with four keys and five languages, the context is field 9
// and the list of languages alike is field 10.
constexpr int kContextColumn = int(kColumns.size());
constexpr int kSameColumn = kContextColumn + 1;

bool hasOuterBlanks(const QString& s)
{
    return !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
}

// The lookup compares every key column without regard to case, umlauts included.
QString foldedKey(const TextRow& row, int columns)
{
    // The tab keeps the parts apart: rows are split at tabs, so no key contains one, and "ab" +
    // "c" cannot fold to the same string as "a" + "bc". With columns = 2 the result names the
    // formular and element pair.
    QStringList parts;
    for (int i = 0; i < columns; ++i)
        parts << row.keys[i].toCaseFolded();
    return parts.join(QLatin1Char('\t'));
}

// Turns numbered lines into rows of the caller's table. The lines must arrive in file order,
// because the first one is taken as the header and a duplicate is reported against the earlier
// row; finish comes after the last line.
class Reader {
public:
    explicit Reader(TextTable& table) : m_table(table) {}

    void line(int number, const QString& text)
    {
        // A wrong header is reported once and still counts as seen, so the rows after it are
        // checked as well, by the layout without note columns.
        if (!m_headerSeen) {
            m_withNotes = text == headerLine(true);
            if (!m_withNotes && text != headerLine(false))
                error(number, QStringLiteral("the first row must name the columns: %1")
                                  .arg(QString(headerLine(true)).replace(QLatin1Char('\t'), QStringLiteral(" | "))));
            m_headerSeen = true;
            return;
        }
        // Empty parts are kept: two tabs in a row give an empty field, and the columns after it
        // stay in place.
        const QStringList fields = text.split(QLatin1Char('\t'));
        // With five languages a row has 5 to 9 fields, or up to 11 with the note columns.
        const int most = m_withNotes ? kSameColumn + 1 : kContextColumn;
        if (fields.size() < kKeyColumns + 1 || fields.size() > most) {
            error(number, QStringLiteral("%1 columns; a row has the four keys, German and up to %2 "
                                         "further columns, separated by tabs")
                              .arg(fields.size())
                              .arg(most - kKeyColumns - 1));
            return;
        }
        TextRow row;
        row.line = number;
        // Errors in the cells clear this flag instead of returning, so that one run reports all of
        // them for the row.
        bool sound = true;
        for (int i = 0; i < kKeyColumns; ++i) {
            const QString& key = fields[i];
            if (key == kNullMarker || hasOuterBlanks(key)) {
                // The lookup trims its keys and compares with "=", so such a row is never found.
                error(number, QStringLiteral("key column %1 holds \"%2\"; keys are plain text without "
                                             "leading or trailing blanks")
                                  .arg(QString::fromLatin1(kColumns[i]), key));
                sound = false;
            }
            row.keys[i] = key;
        }
        if (row.keys[0].isEmpty() || row.keys[1].isEmpty()) {
            error(number, QStringLiteral("formular and element must not be empty"));
            sound = false;
        }
        if (fields.size() > kContextColumn)
            row.context = fields[kContextColumn];
        if (fields.size() > kSameColumn) {
            for (const QString& code : fields[kSameColumn].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const int language = languageIndex(code);
                // Index 0 is German, which cannot be marked as equal to itself, and -1 is an
                // unknown code; both are refused here.
                if (language <= 0) {
                    error(number, QStringLiteral("gleich holds \"%1\"; it lists the codes of the languages "
                                                 "other than German whose text is German's on purpose")
                                      .arg(code));
                    sound = false;
                } else {
                    row.sameAsGerman[size_t(language)] = true;
                }
            }
        }
        for (int i = 0; i < kLanguages; ++i) {
            const int column = kKeyColumns + i;
            // A row may end early: languages past its last field stay Null, just like those
            // holding the marker.
            if (column >= fields.size() || fields[column] == kNullMarker)
                continue;
            // QString counts UTF-16 units, so a character outside the basic plane counts as two.
            if (fields[column].size() > kMaxTextLength) {
                error(number, QStringLiteral("the %1 text has %2 characters; at most %3 fit")
                                  .arg(QString::fromLatin1(kColumns[column]))
                                  .arg(fields[column].size())
                                  .arg(kMaxTextLength));
                sound = false;
            }
            row.texts[i] = fields[column];
        }
        // German is what every other language falls back to.
        if (!row.texts[0] || row.texts[0]->isEmpty()) {
            error(number, QStringLiteral("the German text is missing"));
            sound = false;
        }
        // A refused row leaves before the two maps below, so a later row with its key is not
        // reported as a duplicate of something that was never stored.
        if (!sound)
            return;

        // When the key is already there, emplace changes nothing and returns the earlier entry,
        // whose value is the line to name in the message.
        const auto [same, fresh] = m_lines.emplace(foldedKey(row, kKeyColumns), number);
        if (!fresh) {
            error(number, QStringLiteral("same key as line %1 (keys match without regard to case)").arg(same->second));
            return;
        }
        // A lookup by form and element alone takes whichever row of that pair comes first, so a
        // row meant for it must be the pair's only row.
        const QString pair = foldedKey(row, 2);
        // Example: a row "Main", "Save" with teil and eigenschaft empty is a whole pair and
        // tolerates no second row for "Main", "Save". Two rows that differ in teil or eigenschaft,
        // and have at least one of them filled, may stand together.
        const bool wholePair = row.keys[2].isEmpty() && row.keys[3].isEmpty();
        const auto known = m_pairs.find(pair);
        // Remembering the pair's first row is enough: a whole pair lets no other row in, and
        // otherwise each row let in later is no whole pair either.
        if (known != m_pairs.end()) {
            if (wholePair || known->second.wholePair) {
                error(number, QStringLiteral("line %1 has the same formular and element, and one of the two "
                                             "has neither teil nor eigenschaft: a lookup by formular and element "
                                             "alone would find either")
                                  .arg(known->second.line));
                return;
            }
        } else {
            m_pairs.emplace(pair, Pair{number, wholePair});
        }
        // The row is moved away here, so anything that reads its keys has to come before.
        m_table.rows.push_back(std::move(row));
    }

    void finish(int lastLine)
    {
        // A table of nothing but comments and empty lines ends up here too; for an empty stream
        // the line number is 0.
        if (!m_headerSeen)
            error(lastLine, QStringLiteral("the table has no header row"));
    }

    // Public because readTextTable also sends the decoding errors of readLines through it. The
    // message is filled in last, so a "%1" quoted in it is not taken for a place to fill.
    void error(int number, const QString& message)
    {
        m_table.errors << QStringLiteral("line %1: %2").arg(number).arg(message);
    }

private:
    struct Pair {
        int line;
        bool wholePair;
    };
    // Returns the position in the language table, which is also the index into texts and
    // sameAsGerman, or -1. Codes must match in case.
    static int languageIndex(const QString& code)
    {
        for (int i = 0; i < kLanguages; ++i)
            if (code == QLatin1String(kLanguageTable[size_t(i)].code))
                return i;
        return -1;
    }

    // Belongs to the caller and must outlive the reader.
    TextTable& m_table;
    bool m_headerSeen = false;
    bool m_withNotes = false;
    // Folded full key to the line that first used it.
    std::map<QString, int> m_lines;
    std::map<QString, Pair> m_pairs;
};

// Reads the lines of a table file as UTF-8 and hands over those that are neither empty nor a
// comment; returns the number of the last line.
template <typename OnLine, typename OnError>
int readLines(std::istream& in, OnLine onLine, OnError onError)
{
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // getline cuts only the line feed, so a file with Windows line ends would otherwise keep a
        // carriage return in the last field of each row, and its header would not match.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // A new decoder for each line keeps an encoding error from carrying over to the lines
        // after it.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(QByteArrayView(raw.data(), qsizetype(raw.size())));
        if (utf8.hasError()) {
            onError(number, QStringLiteral("not valid UTF-8"));
            continue;
        }
        // Trimming removes tabs as well, so a row of empty cells is skipped, not reported. A "#"
        // makes a comment only as the very first character. Skipped lines still count, which keeps
        // the numbers equal to those in an editor.
        if (text.trimmed().isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        onLine(number, text);
    }
    return number;
}

const QString kFormSeparator = QStringLiteral(" | ");

// What a translation must keep of its German text.
struct Marks {
    QStringList placeholders;  // "%1" ..., sorted: their order may change with the sentence
    int accelerators = 0;
    int lineBreaks = 0;
    QString leadingBlanks;
    // A fragment appended to a sentence that starts with closing punctuation: whether a blank goes
    // before it is the language's typography (French " ?", English "?"), not German's.
    bool startsWithClosingPunctuation = false;
};

// Collects the marks in one pass, then the leading blanks. "%1 &Datei && 50%" gives the
// placeholder "%1" and one accelerator: "&&" is a literal ampersand, and the last "%" has no digit
// after it.
Marks marks(const QString& text)
{
    Marks m;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            // Takes all the digits, so "%10" is one placeholder and not "%1" with a 0 behind it. i
            // is left on the last digit because the loop steps on by itself.
            qsizetype end = i + 1;
            while (end < text.size() && text[end].isDigit())
                ++end;
            m.placeholders << text.mid(i, end - i);
            i = end - 1;
        } else if (c == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('&'))
                ++i;
            else if (text[i + 1].isLetter())
                ++m.accelerators;
        } else if (c == QLatin1Char('\r') || c == QChar(0x0085) || c == QChar::LineSeparator
                   || c == QChar::ParagraphSeparator) {
            // A cell cannot hold a line feed (it ends the row); these are the breaks it can hold.
            ++m.lineBreaks;
        }
    }
    m.placeholders.sort();
    for (const QChar c : text) {
        if (!c.isSpace())
            break;
        m.leadingBlanks += c;
    }
    // The size test comes first because a text of blanks only has no character after them.
    m.startsWithClosingPunctuation = m.leadingBlanks.size() < text.size()
                                     && QStringLiteral("?!.,;:)").contains(text[m.leadingBlanks.size()]);
    return m;
}

QString keyText(const TextRow& row)
{
    return QStringList(row.keys.begin(), row.keys.end()).join(QStringLiteral(" / "));
}

const QRegularExpression& wordPattern()
{
    // The class accepts word characters except digits and the underscore. In "Tag(en)" it finds
    // "Tag"; "en" is too short.
    static const QRegularExpression pattern(QStringLiteral("[^\\W\\d_]{3,}"));
    return pattern;
}

QStringList words(const QString& text)
{
    QStringList found;
    for (auto it = wordPattern().globalMatch(text); it.hasNext();)
        found << it.next().captured().toCaseFolded();
    return found;
}

// A translation that equals German and holds a word (three letters or more: "OK" and "A" pass) that no
// translation of the table writes where it differs from German is German left standing; a row says "gleich" for the languages that write such a text alike on purpose.
void checkLeftGerman(const TextTable& table, QStringList& errors)
{
    // The first pass must cover the whole table before any row is judged, since the word that
    // clears a row may stand in a later one. The words of all languages share this set.
    QSet<QString> translated;
    for (const TextRow& row : table.rows)
        for (int i = 1; i < kLanguages; ++i)
            if (row.texts[size_t(i)] && *row.texts[size_t(i)] != *row.texts[0])
                for (const QString& w : words(*row.texts[size_t(i)]))
                    translated.insert(w);
    for (const TextRow& row : table.rows) {
        const QString& german = *row.texts[0];
        QStringList germanWords;
        for (const QString& w : words(german))
            if (!translated.contains(w))
                germanWords << w;
        // One word that is not in the set is enough to suspect the text; without any, it passes in
        // all languages.
        if (germanWords.isEmpty())
            continue;
        for (int i = 1; i < kLanguages; ++i) {
            // A Null text compares unequal to German, so it is passed over here and reported only
            // as missing.
            if (row.sameAsGerman[size_t(i)] || row.texts[size_t(i)] != german)
                continue;
            errors << QStringLiteral("line %1: %2: the %3 text is German's (\"%4\" is no %3 word); translate it, "
                                     "or put \"%5\" in gleich where the language writes it alike")
                          .arg(row.line)
                          .arg(keyText(row), QString::fromLatin1(kColumns[size_t(kKeyColumns + i)]),
                               germanWords.first(), QString::fromLatin1(kLanguageTable[size_t(i)].code));
        }
    }
}

// One German text in one sense has one translation per language; the context column separates the senses.
void checkOneTranslation(const TextTable& table, QStringList& errors)
{
    // Points into table.rows, which does not change during the check. Later rows are compared with
    // the first of their German text and context, not with each other, and a Null on either side
    // is no difference.
    std::map<std::pair<QString, QString>, const TextRow*> first;
    for (const TextRow& row : table.rows) {
        const auto [known, fresh] = first.emplace(std::make_pair(*row.texts[0], row.context), &row);
        if (fresh)
            continue;
        const TextRow& earlier = *known->second;
        for (int i = 1; i < kLanguages; ++i) {
            if (!row.texts[size_t(i)] || !earlier.texts[size_t(i)] || row.texts[size_t(i)] == earlier.texts[size_t(i)])
                continue;
            errors << QStringLiteral("line %1: %2: the %3 text \"%4\" differs from line %5's \"%6\" for the same "
                                     "German text; give both one translation, or say in kontext why the sense differs")
                          .arg(row.line)
                          .arg(keyText(row), QString::fromLatin1(kColumns[size_t(kKeyColumns + i)]),
                               *row.texts[size_t(i)])
                          .arg(earlier.line)
                          .arg(*earlier.texts[size_t(i)]);
        }
    }
}

// A text that counts stands in one row per plural category: its eigenschaft, the plural mark and the category.
void checkPlurals(const TextTable& table, QStringList& errors)
{
    // The rows of one counting text: the line and key of the first one met, for messages, and the
    // categories found so far.
    struct Plural {
        int line;
        QString key;
        QSet<QString> categories;
    };
    std::map<QString, Plural> plurals;
    // Needs a letter right before the bracket: "Tag(en)" matches, "Tag (en)" does not.
    static const QRegularExpression bracketed(QStringLiteral("[^\\W\\d_]\\((e|en|n|s|er|es)\\)"));
    for (const TextRow& row : table.rows) {
        const qsizetype mark = row.keys[3].indexOf(QLatin1Char(kPluralMark));
        if (mark < 0) {
            // Only a German text with a placeholder is taken to count something, so a bracketed
            // ending in a fixed text is allowed. One message per row is enough, hence the break.
            if (!marks(*row.texts[0]).placeholders.isEmpty())
                for (int i = 0; i < kLanguages; ++i)
                    if (row.texts[size_t(i)] && row.texts[size_t(i)]->contains(bracketed)) {
                        errors << QStringLiteral("line %1: %2: the %3 text counts with a bracketed ending; give the "
                                                 "key one row per plural category (eigenschaft%4one, eigenschaft%4other)")
                                      .arg(row.line)
                                      .arg(keyText(row), QString::fromLatin1(kColumns[size_t(kKeyColumns + i)]))
                                      .arg(QLatin1Char(kPluralMark));
                        break;
                    }
            continue;
        }
        const QString category = row.keys[3].mid(mark + 1);
        bool known = false;
        for (std::string_view c : kPluralCategories)
            known = known || category == QLatin1String(c.data(), qsizetype(c.size()));
        if (!known) {
            errors << QStringLiteral("line %1: %2: \"%3\" is no plural category (one, other)")
                          .arg(row.line)
                          .arg(keyText(row), category);
            continue;
        }
        // A copy with the eigenschaft cut off before the mark lets foldedKey and keyText build the
        // key that all categories of a text share: the "one" and "other" rows of "caption" both
        // land under "caption".
        TextRow base = row;
        base.keys[3] = row.keys[3].left(mark);
        auto [plural, fresh] = plurals.emplace(foldedKey(base, kKeyColumns), Plural{row.line, keyText(base), {}});
        plural->second.categories.insert(category);
    }
    // A group exists only once a row with a known category has opened it, so a single "one" row
    // gives one message, for "other". The messages follow the order of the folded keys, not of the
    // lines.
    for (const auto& [folded, plural] : plurals)
        for (std::string_view c : kPluralCategories) {
            const QString category = QString::fromLatin1(c.data(), qsizetype(c.size()));
            if (!plural.categories.contains(category))
                errors << QStringLiteral("line %1: %2: the plural row for \"%3\" is missing")
                              .arg(plural.line)
                              .arg(plural.key, category);
        }
}

} // namespace

QString pluralProperty(const QString& eigenschaft, std::string_view category)
{
    // checkPlurals takes this form apart again at the first plural mark.
    return eigenschaft + QLatin1Char(kPluralMark) + QString::fromLatin1(category.data(), qsizetype(category.size()));
}

TextTable readTextTable(std::istream& in)
{
    TextTable table;
    Reader reader(table);
    const int last = readLines(
        in, [&](int number, const QString& text) { reader.line(number, text); },
        [&](int number, const QString& message) { reader.error(number, message); });
    // Must follow readLines, which supplies the last line number. The table returned may hold
    // sound rows beside errors, so the caller has to look at errors before using it.
    reader.finish(last);
    return table;
}

Glossary readGlossary(std::istream& in)
{
    Glossary glossary;
    auto error = [&](int number, const QString& message) {
        glossary.errors << QStringLiteral("line %1: %2").arg(number).arg(message);
    };
    QStringList names;
    // The glossary has the table's language columns in the same order, so one index serves both
    // forms and texts.
    for (int i = 0; i < kLanguages; ++i)
        names << QString::fromLatin1(kColumns[kKeyColumns + i]);
    const QString header = names.join(QLatin1Char('\t'));
    bool headerSeen = false;
    std::map<QString, int> germanLines;
    const int last = readLines(
        in,
        [&](int number, const QString& text) {
            if (!headerSeen) {
                headerSeen = true;
                if (text != header)
                    error(number, QStringLiteral("the first row must name the columns: %1").arg(names.join(QStringLiteral(" | "))));
                return;
            }
            const QStringList fields = text.split(QLatin1Char('\t'));
            if (fields.size() != kLanguages) {
                error(number, QStringLiteral("%1 columns; a row has the German term and its %2 translations, "
                                             "separated by tabs")
                                  .arg(fields.size())
                                  .arg(kLanguages - 1));
                return;
            }
            GlossaryTerm term;
            term.line = number;
            bool sound = true;
            for (int i = 0; i < kLanguages; ++i) {
                // Split keeps empty parts, so "Seite | " gives "Seite" and an empty form, which is
                // refused. The forms are stored normalized, ready for checkTranslations to
                // compare.
                for (const QString& form : fields[i].split(kFormSeparator)) {
                    const QString normal = glossaryForm(form);
                    if (normal.isEmpty()) {
                        error(number, QStringLiteral("the %1 column holds an empty form")
                                          .arg(QString::fromLatin1(kColumns[kKeyColumns + i])));
                        sound = false;
                    }
                    term.forms[i] << normal;
                }
            }
            if (!sound)
                return;
            // Each German form may lead to one term only, since checkTranslations looks terms up
            // by it. A form repeated within its own cell is refused too, with its own line named.
            for (const QString& form : term.forms[0]) {
                const auto [first, fresh] = germanLines.emplace(form.toCaseFolded(), number);
                if (!fresh) {
                    error(number, QStringLiteral("the German term \"%1\" is already on line %2").arg(form).arg(first->second));
                    sound = false;
                }
            }
            if (sound)
                glossary.terms.push_back(std::move(term));
        },
        error);
    if (!headerSeen)
        error(last, QStringLiteral("the glossary has no header row"));
    return glossary;
}

// "&Datei:" becomes "Datei" and "A && B" becomes "A & B"; an ampersand before a blank stays as it
// is. Case is kept, so callers compare without regard to it.
QString glossaryForm(const QString& caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            // "&&" shows one ampersand; a single one marks the next letter and shows nothing.
            if (caption[i + 1] == QLatin1Char('&'))
                ++i;
            else if (caption[i + 1].isLetter())
                continue;
        }
        plain += caption[i];
    }
    // Trimming first lets "Name: " lose its colon; trimming again afterwards removes the blank
    // that "Name :" leaves behind.
    plain = plain.trimmed();
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain.trimmed();
}

QStringList checkTranslations(const TextTable& table, const Glossary& glossary)
{
    // Every German form, case folded, points to its term in the glossary, which must stay alive
    // and unchanged during the call.
    std::map<QString, const GlossaryTerm*> terms;
    for (const GlossaryTerm& term : glossary.terms)
        for (const QString& form : term.forms[0])
            terms.emplace(form.toCaseFolded(), &term);

    QStringList errors;
    for (const TextRow& row : table.rows) {
        const QString key = keyText(row);
        // The three strings go in with a single arg call, so placeholders quoted in the message
        // stay as they are.
        auto error = [&](int language, const QString& what) {
            errors << QStringLiteral("line %1: %2: the %3 text %4")
                          .arg(row.line)
                          .arg(key, QString::fromLatin1(kColumns[kKeyColumns + language]), what);
        };
        const QString& german = *row.texts[0];
        const Marks wanted = marks(german);
        for (int i = 1; i < kLanguages; ++i) {
            if (!row.texts[i]) {
                error(i, QStringLiteral("is missing"));
                continue;
            }
            const QString& text = *row.texts[i];
            // An empty text is not Null and gets its own message; its marks are not compared,
            // which would only add errors that follow from this one.
            if (text.isEmpty()) {
                error(i, QStringLiteral("is empty"));
                continue;
            }
            const Marks found = marks(text);
            // Both lists go in with one arg call because they contain "%1" themselves: a second
            // call would fill that instead of the place meant for German's list.
            if (found.placeholders != wanted.placeholders)
                error(i, QStringLiteral("has the placeholders [%1] where German has [%2]")
                             .arg(found.placeholders.join(QLatin1Char(' ')), wanted.placeholders.join(QLatin1Char(' '))));
            if (found.accelerators != wanted.accelerators)
                error(i, QStringLiteral("has %1 accelerators ('&' before a letter) where German has %2")
                             .arg(found.accelerators)
                             .arg(wanted.accelerators));
            if (found.lineBreaks != wanted.lineBreaks)
                error(i, QStringLiteral("has %1 line breaks where German has %2").arg(found.lineBreaks).arg(wanted.lineBreaks));
            // The exception looks at the translation: French " ?" passes for German "?", while
            // "File" for " Datei" is reported as 0 blanks against 1.
            if (found.leadingBlanks != wanted.leadingBlanks && !found.startsWithClosingPunctuation)
                error(i, QStringLiteral("begins with %1 blanks where German begins with %2")
                             .arg(found.leadingBlanks.size())
                             .arg(wanted.leadingBlanks.size()));
        }
        // The whole eigenschaft must be "caption", so plural rows, which carry the mark and
        // category after it, are not held to the glossary.
        if (row.keys[3].compare(QLatin1String("caption"), Qt::CaseInsensitive) != 0)
            continue;
        const auto term = terms.find(glossaryForm(german).toCaseFolded());
        if (term == terms.end())
            continue;
        for (int i = 1; i < kLanguages; ++i) {
            if (!row.texts[i] || row.texts[i]->isEmpty())
                continue;  // reported above
            const QStringList& forms = term->second->forms[i];
            // Any of the term's forms will do, whichever German form the caption used.
            if (!forms.contains(glossaryForm(*row.texts[i]), Qt::CaseInsensitive))
                error(i, QStringLiteral("\"%1\" is not the glossary's term \"%2\" (glossary line %3)")
                             .arg(*row.texts[i], forms.join(kFormSeparator))
                             .arg(term->second->line));
        }
    }
    // These checks compare rows with each other and so take the whole table. Their messages come
    // after those of the loop, which means the list is not sorted by line.
    checkLeftGerman(table, errors);
    checkOneTranslation(table, errors);
    checkPlurals(table, errors);
    return errors;
}

} // namespace fq::texts

#pragma once

#include "resources/texts/Languages.h"

#include <QString>
#include <QStringList>

#include <array>
#include <iosfwd>
#include <optional>
#include <vector>

// The text table "Texte.tsv" from which the build generates the text database "texte.mdb".
// Reading it checks every rule that the program's text lookup relies on, so that a mistake in
// the table stops the build instead of showing an empty or a wrong text at run time.
namespace fq::texts {

inline constexpr int kKeyColumns = 4;
inline constexpr int kLanguages = kLanguageCount;
// Column names of table `Texte`, in the order the lookup reads them by position:
// the four key columns, then the languages in the order of the language table.
inline constexpr std::array<const char*, kKeyColumns + kLanguages> kColumns = [] {
    std::array<const char*, kKeyColumns + kLanguages> names = {"formular", "element", "teil", "eigenschaft"};
    for (int i = 0; i < kLanguages; ++i)
        names[size_t(kKeyColumns + i)] = kLanguageTable[size_t(i)].column;
    return names;
}();
// Columns of the table file only, after the languages (the database does not hold them): why a row's German
// means something else than the same German elsewhere, and the languages whose text is German's on purpose.
inline constexpr std::array<const char*, 2> kNoteColumns = {"kontext", "gleich"};
// Longest text a TEXT(255) column of the classic engine holds.
inline constexpr int kMaxTextLength = 255;

struct TextRow {
    int line = 0;  // line in the table file, for messages
    std::array<QString, kKeyColumns> keys;              // never Null; empty = unused
    std::array<std::optional<QString>, kLanguages> texts;  // nullopt = Null
    // The sense of the German text where the same German means something else in other rows; empty = the
    // common sense. Rows with the same German and the same context share their translations.
    QString context;
    // Languages (by their index in the language table) whose text equals German's on purpose: a name, an
    // abbreviation or a word the language writes alike.
    std::array<bool, kLanguages> sameAsGerman{};
};

struct TextTable {
    std::vector<TextRow> rows;   // in file order: the lookup takes the first row it finds
    QStringList errors;          // "line N: ..." for every rule broken; empty when the table is sound
};

// Reads a table in the file format described at the top of "Texte.tsv" (UTF-8). It accepts Null
// texts, which fall back to German: a table a user edits by hand may leave languages out.
TextTable readTextTable(std::istream& in);

// The glossary "Glossar.tsv": one row per German term, then its English, French, Italian and
// Hungarian term. A cell may hold several forms of its term separated by " | " (singular and
// plural, where German writes both alike).
struct GlossaryTerm {
    int line = 0;
    std::array<QStringList, kLanguages> forms;  // German first, as in the table's text columns
};

struct Glossary {
    std::vector<GlossaryTerm> terms;
    QStringList errors;  // "line N: ..." as for the text table
};

// Reads a glossary in the format described at the top of "Glossar.tsv" (UTF-8).
Glossary readGlossary(std::istream& in);

// A caption compared with the glossary: without its accelerator, a trailing ':' and outer blanks.
QString glossaryForm(const QString& caption);

// The rules the shipped table keeps beyond what the reader asks: every row has all five texts; each
// translation keeps German's placeholders, accelerators, line breaks and leading blanks; a caption
// whose German text is a glossary term uses the glossary's term in every language; a translation
// that equals German and holds a German word is marked as the same in that language; rows with the
// same German text and context have the same translation in each language; a text that counts has
// one row per plural category and no bracketed ending ("Tag(en)"). Returns "line N: ..." for every
// rule broken.
QStringList checkTranslations(const TextTable& table, const Glossary& glossary);

// The key a plural row is stored under: the caller's eigenschaft, the plural mark and the category.
QString pluralProperty(const QString& eigenschaft, std::string_view category);

} // namespace fq::texts

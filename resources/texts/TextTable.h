#pragma once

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

// Column names of table `Texte`, in the order the lookup reads them by position:
// the four key columns, then German, English, French, Italian and Hungarian.
inline constexpr std::array<const char*, 9> kColumns = {
    "formular", "element", "teil", "eigenschaft",
    "deutsch", "englisch", "franzoesisch", "italienisch", "ungarisch"};
inline constexpr int kKeyColumns = 4;
inline constexpr int kLanguages = 5;
// Longest text a TEXT(255) column of the classic engine holds.
inline constexpr int kMaxTextLength = 255;

struct TextRow {
    int line = 0;  // line in the table file, for messages
    std::array<QString, kKeyColumns> keys;              // never Null; empty = unused
    std::array<std::optional<QString>, kLanguages> texts;  // nullopt = Null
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
// whose German text is a glossary term uses the glossary's term in every language. Returns
// "line N: ..." for every rule broken.
QStringList checkTranslations(const TextTable& table, const Glossary& glossary);

} // namespace fq::texts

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

// Reads a table in the file format described at the top of "Texte.tsv" (UTF-8).
TextTable readTextTable(std::istream& in);

} // namespace fq::texts

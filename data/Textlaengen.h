#pragma once

// A text field takes no more characters than its table field holds, as the open farm database's catalogue says:
// a length written into a window could differ from the file, and a longer text would make the save fail with the
// database's message. The field counts as the table does (UTF-16 units) and never cuts a surrogate pair.

#include <QString>
#include <initializer_list>

namespace fq {

class TextBox;
struct TableDef;

// The length of one text field from its table's catalogue entry; a column that is no text column leaves the
// field as it is.
void TextlaengeAusDemKatalog(const TableDef& tabelle, TextBox& feld, const QString& spalte);

// The lengths of several fields of one table of the current farm database.
struct Textfeld {
    TextBox& feld;
    QString spalte;
};
void TextlaengenAusDemKatalog(const QString& tabelle, std::initializer_list<Textfeld> felder);

} // namespace fq

#pragma once

// The names the built-in and reference rows of the master-data set carry, in every language of the program,
// and the fields that keep copies of them (row-names.tsv; its format is described at its top). A farm made from
// the set takes the names of the program's language through this table.

#include "resources/schema/BuiltinRows.h"
#include "resources/schema/SchemaCatalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq::schema {

class RowNames {
public:
    // A field of a table; for a copy, the field whose names it copies.
    struct Column {
        QString table;
        QString field;
        QString sourceTable;
        QString sourceField;
    };

    // Reads the file; SchemaFileError on a line of the wrong form (a cell count, the language line, a directive).
    // The rules of its content are check()'s.
    static RowNames load(const QString& path);
    // The table compiled into the program (":/schema/row-names.tsv").
    static QString builtInPath();

    // Every fault of the table against the rows it names and the catalogue, one message each ("path:line: …"):
    // a named field that is no text field, a value of a named field without its row, a row whose German no named
    // field holds, an empty cell or one with outer blanks, a text that stands in two rows, a name too long for a
    // field it goes into. Empty when the table is sound.
    QStringList check(const BuiltinRows& rows, const SchemaCatalogue& catalogue) const;

    const QList<Column>& names() const { return m_names; }
    const QList<Column>& copies() const { return m_copies; }

    // The name in language `language` (0 German … in the order of kLanguageTable) of the row one of whose names,
    // in any language, is `text`; none when no row has it.
    std::optional<QString> inLanguage(const QString& text, int language) const;

private:
    struct Row {
        int line = 0;
        QStringList texts;   // one per language
    };
    QString m_path;
    QList<Column> m_names;
    QList<Column> m_copies;
    QList<int> m_directiveLines;   // the line of each name and copy directive, in the order of names then copies
    QList<Row> m_rows;
    QHash<QString, int> m_rowOf;   // every text of every row -> the first row that has it
};

} // namespace fq::schema

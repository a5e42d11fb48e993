/*
 * Loads a table of names with one column per language and finds, for a text in one language, its
 * counterpart in another. Directives ahead of the rows say which database fields take these names
 * and which fields copy them. load throws at the first fault in the file's form; check then
 * compares the content with the built-in rows and the catalogue and collects all its faults in a
 * list. Both check and inLanguage rely on m_rowOf, the index from text to row that load fills.
 */
#include "resources/schema/RowNames.h"

#include "resources/schema/TsvFile.h"
#include "resources/texts/Languages.h"

#include <QSet>

namespace fq::schema {

namespace {

// Folding the case lets differing spellings of a field meet in one key; the tab keeps table and
// field apart, so "ab" with "c" differs from "a" with "bc".
QString key(const QString& table, const QString& field)
{
    return table.toCaseFolded() + QLatin1Char('\t') + field.toCaseFolded();
}

} // namespace

QString RowNames::builtInPath()
{
    return SchemaCatalogue::builtInFolder() + QStringLiteral("/row-names.tsv");
}

// Expects the directives first, then one language line, then the rows.
RowNames RowNames::load(const QString& path)
{
    const TsvFile file(path);
    RowNames result;
    result.m_path = path;
    QStringList languages;
    for (const texts::Language& l : texts::kLanguageTable)
        languages << QString::fromLatin1(l.column);
    QList<int> copyLines;
    bool header = false;
    for (const TsvLine& line : file.lines()) {
        const QStringList& c = line.cells;
        if (c[0] == QLatin1String("@names") || c[0] == QLatin1String("@copy")) {
            const bool copy = c[0] == QLatin1String("@copy");
            if (header || c.size() != (copy ? 5 : 3))
                throw SchemaFileError(file.where(line, QStringLiteral("%1 comes before the language line, with %2 cells")
                                                           .arg(c[0]).arg(copy ? 5 : 3)));
            if (copy) {
                result.m_copies.append({c[1], c[2], c[3], c[4]});
                copyLines.append(line.number);
            } else {
                // A named field is entered as its own source.
                result.m_names.append({c[1], c[2], c[1], c[2]});
                result.m_directiveLines.append(line.number);
            }
            continue;
        }
        if (!header) {
            // Names and order must both match the language table, since a language's index is used
            // as its cell index.
            if (c != languages)
                throw SchemaFileError(file.where(line, QStringLiteral("the language line names the columns %1")
                                                           .arg(languages.join(QLatin1Char(' ')))));
            header = true;
            continue;
        }
        if (c.size() != languages.size())
            throw SchemaFileError(file.where(line, QStringLiteral("%1 cells for %2 languages").arg(c.size()).arg(languages.size())));
        const int row = int(result.m_rows.size());
        result.m_rows.append({line.number, c});
        // The first row with a text keeps it. A repeat within the row is normal, two languages
        // sharing a word; a repeat in a later row is left for check to report.
        for (const QString& text : c)
            if (!result.m_rowOf.contains(text))
                result.m_rowOf.insert(text, row);
    }
    if (!header)
        throw SchemaFileError(QStringLiteral("%1: no language line").arg(path));
    result.m_directiveLines.append(copyLines);
    return result;
}

// Goes on after a fault, so one run reports them all; an empty list means none was found.
QStringList RowNames::check(const BuiltinRows& rows, const SchemaCatalogue& catalogue) const
{
    QStringList faults;
    const auto at = [this](int line, const QString& message) {
        return QStringLiteral("%1:%2: %3").arg(m_path).arg(line).arg(message);
    };

    // The fields, as the catalogue spells them, and their sizes (0 for a memo).
    QHash<QString, int> sizeOf;
    QHash<QString, QString> spelt;
    // Besides checking, this fills sizeOf and spelt, which is why the @copy loop calls it without
    // using the result.
    const auto field = [&](const QString& table, const QString& name, int line) -> const SchemaField* {
        const SchemaTable* t = catalogue.table(table);
        const SchemaField* f = t ? t->field(name) : nullptr;
        if (!f || (f->def.type != FieldType::Text && f->def.type != FieldType::Memo)) {
            faults << at(line, QStringLiteral("%1.%2 is no text field of the catalogue").arg(table, name));
            return nullptr;
        }
        sizeOf.insert(key(t->name, f->def.name), f->def.type == FieldType::Memo ? 0 : f->def.size);
        spelt.insert(key(t->name, f->def.name), t->name + QLatin1Char('.') + f->def.name);
        return f;
    };
    QSet<QString> named;
    // A field that fails is not entered, so a @copy from it is reported as well.
    for (int i = 0; i < m_names.size(); ++i)
        if (field(m_names[i].table, m_names[i].field, m_directiveLines[i]))
            named.insert(key(m_names[i].table, m_names[i].field));
    for (int i = 0; i < m_copies.size(); ++i) {
        const Column& c = m_copies[i];
        // The lines of the copies follow those of the names in m_directiveLines.
        const int line = m_directiveLines[int(m_names.size()) + i];
        field(c.table, c.field, line);
        if (!named.contains(key(c.sourceTable, c.sourceField)))
            faults << at(line, QStringLiteral("%1.%2 copies %3.%4, which is no named field")
                                   .arg(c.table, c.field, c.sourceTable, c.sourceField));
    }

    // The rows' own cells.
    for (const Row& row : m_rows)
        for (const QString& text : row.texts) {
            if (text.trimmed().isEmpty())
                faults << at(row.line, QStringLiteral("a name is empty"));
            else if (text != text.trimmed())
                faults << at(row.line, QStringLiteral("\"%1\" has outer blanks").arg(text));
            const int first = m_rowOf.value(text, -1);
            if (first >= 0 && m_rows[first].line != row.line)
                faults << at(row.line, QStringLiteral("\"%1\" stands in line %2 already: a name names one row")
                                           .arg(text).arg(m_rows[first].line));
        }

    // Every value of a named field has its row, its German written alike; the fields each row's name goes into.
    QHash<QString, int> rowOfGerman;
    // m_rowOf would not do here, as it also finds a text by its other languages; a delivered value
    // has to match the first column.
    for (int i = 0; i < m_rows.size(); ++i)
        rowOfGerman.insert(m_rows[i].texts[0], i);
    QHash<int, QSet<QString>> fieldsOfRow;
    for (const BuiltinRows::TextValue& v : rows.texts()) {
        const QString k = key(v.table, v.field);
        // Blank values, such as the single blank of an unused text, need no name; others must
        // match exactly, outer blanks included.
        if (!named.contains(k) || v.text.trimmed().isEmpty())
            continue;
        const auto row = rowOfGerman.constFind(v.text);
        if (row == rowOfGerman.constEnd()) {
            faults << QStringLiteral("%1:%2: %3.%4 \"%5\" has no row in %6")
                          .arg(v.path).arg(v.line).arg(v.table, v.field, v.text, m_path);
            continue;
        }
        fieldsOfRow[*row].insert(k);
    }
    // Runs after the values are gathered, as a copy takes the names its source turned out to hold.
    // One pass is enough because a source has to be a named field.
    for (const Column& c : m_copies)
        for (auto r = fieldsOfRow.begin(); r != fieldsOfRow.end(); ++r)
            if (r->contains(key(c.sourceTable, c.sourceField)))
                r->insert(key(c.table, c.field));
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        const auto into = fieldsOfRow.constFind(i);
        if (into == fieldsOfRow.constEnd()) {
            faults << at(row.line, QStringLiteral("\"%1\" is the German of no built-in or reference row").arg(row.texts[0]));
            continue;
        }
        // Any language's text may go into the field, so each must fit: with a size of 20, a text
        // of 23 characters is reported once for each such field.
        for (const QString& k : *into) {
            const int size = sizeOf.value(k);
            for (const QString& text : row.texts)
                if (size > 0 && text.size() > size)
                    faults << at(row.line, QStringLiteral("\"%1\" is longer than the %2 characters of %3")
                                               .arg(text).arg(size).arg(spelt.value(k)));
        }
    }
    return faults;
}

// The text may be in any of the languages but must match exactly. An unknown text or an index
// outside the columns gives nullopt.
std::optional<QString> RowNames::inLanguage(const QString& text, int language) const
{
    const auto row = m_rowOf.constFind(text);
    if (row == m_rowOf.constEnd() || language < 0 || language >= m_rows[*row].texts.size())
        return std::nullopt;
    return m_rows[*row].texts[language];
}

} // namespace fq::schema

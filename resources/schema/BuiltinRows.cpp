/*
 * Reads a file of rows into blocks of typed cells, checked against the schema catalogue, and
 * writes them into a database of a given version. load checks tables, fields, cell counts and
 * values, so a bad cell stops with its file and line before any row is written. insertBlocks
 * settles what depends on the database: the version number, keys looked up by Nummer, and keys of
 * rows written earlier in the same call. insert and insertAddedAt differ in the blocks they let it
 * take. Blocks run in list order, so a row has to come before the rows that refer to it.
 */
#include "resources/schema/BuiltinRows.h"

#include <functional>

#include "resources/schema/TsvFile.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Variant.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace fq::schema {

namespace {

// Boolean and Date count as numbers too, so their cells are written as numbers and go through the
// parsing in typedValue.
bool isNumeric(FieldType t)
{
    return t != FieldType::Text && t != FieldType::Memo && t != FieldType::LongBinary;
}

// The value a cell text stands for in a field of type `t`; Empty when the text is
// no value of that type.
Variant typedValue(FieldType t, const QString& text)
{
    // Text passes unchanged whatever its length; load compares it with the field size.
    if (!isNumeric(t))
        return Variant(text);
    bool ok = false;
    const double v = text.toDouble(&ok);   // "." as decimal sign, whatever the locale
    if (!ok)
        return {};
    // 2.5 truncates to 2 and compares unequal, so the whole-number types below refuse a fraction
    // instead of rounding it.
    const bool whole = v == double(qint64(v));
    switch (t) {
    case FieldType::Boolean:
        // True is written -1; a cell with 1 gives Empty, and load then rejects it.
        return (v == 0 || v == -1) ? Variant(v != 0) : Variant();
    case FieldType::Byte:
        return (whole && v >= 0 && v <= 255) ? Variant::byte(std::uint8_t(v)) : Variant();
    case FieldType::Integer:
        return (whole && v >= -32768 && v <= 32767) ? Variant::integer(std::int16_t(v)) : Variant();
    case FieldType::Long:
        return (whole && v >= -2147483648.0 && v <= 2147483647.0) ? Variant(int(v)) : Variant();
    case FieldType::Currency:
        return Variant(Currency::fromDouble(v));
    case FieldType::Single:
        return Variant(float(v));
    case FieldType::Double:
        return Variant(v);
    case FieldType::Date:
        return Variant::date(v);
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::LongBinary:
        break;
    }
    return {};
}

// What a field a row leaves out holds: no delivered row has empty values.
Variant fillValue(FieldType t)
{
    // Date has to be caught before the line below, since isNumeric holds for it and it would get
    // day 0 instead of Null.
    if (t == FieldType::Date || t == FieldType::LongBinary)
        return Variant::null();
    // The zero goes through typedValue so that it has the field's own type; a text field gets one
    // blank, not an empty string.
    return isNumeric(t) ? typedValue(t, QStringLiteral("0")) : Variant(QStringLiteral(" "));
}

} // namespace

// Works through the lines in three states: no table yet, a field line due after a directive, then
// rows of values. A directive may follow at any later line and starts the next block.
BuiltinRows BuiltinRows::load(const QString& path, const SchemaCatalogue& catalogue)
{
    // The number of a key may be negative, that of a row may not. The text of a pad runs to the
    // last bracket, so it may hold commas and brackets itself.
    static const QRegularExpression keyCell(QStringLiteral("^@key\\(([^,()]+),(-?\\d+)\\)$"));
    static const QRegularExpression rowCell(QStringLiteral("^@row\\(([^,()]+),(\\d+)\\)$"));
    static const QRegularExpression padCell(QStringLiteral("^@pad\\((\\d+),(.*)\\)$"));

    const TsvFile file(path);
    BuiltinRows result;
    const SchemaTable* table = nullptr;
    QList<const SchemaField*> fields;
    bool expectHeader = false;

    for (const TsvLine& line : file.lines()) {
        const QStringList& c = line.cells;
        if (c[0] == QLatin1String("@rows") || c[0] == QLatin1String("@set")) {
            const bool set = c[0] == QLatin1String("@set");
            // A directive with a wrong number of cells also ends as a null table and gets the same
            // message as an unknown name.
            table = c.size() == 2 || c.size() == 3 ? catalogue.table(c[1]) : nullptr;
            if (!table)
                throw SchemaFileError(file.where(line, QStringLiteral("%1 names no table of the catalogue").arg(c[0])));
            std::optional<int> number;
            int since = 0;
            if (c.size() == 3 && set) {
                bool ok = false;
                number = c[2].toInt(&ok);
                // insertBlocks selects the row with "where Nummer = ?", so the table needs that
                // field.
                if (!ok || !table->field(QStringLiteral("Nummer")))
                    throw SchemaFileError(file.where(line, QStringLiteral("@set names a row by its Nummer")));
            } else if (c.size() == 3) {
                bool ok = false;
                since = c[2].toInt(&ok);
                // insertBlocks skips a table that does not exist at the version asked for, so a
                // block joining before its table would silently be left out of the step it names.
                if (!ok || since < 1 || since > CurrentVersion || !table->existsAt(since))
                    throw SchemaFileError(file.where(line, QStringLiteral("@rows gives the version its rows join, 1 to %1, "
                                                                          "one that has the table")
                                                               .arg(CurrentVersion)));
            }
            // The catalogue's spelling of the name is stored, not the cell's; the keys collected
            // for @row cells are filed under the same spelling.
            result.m_blocks.append({path, table->name, set, number, since, {}, {}});
            expectHeader = true;
            continue;
        }
        if (!table)
            throw SchemaFileError(file.where(line, QStringLiteral("rows before the first @rows line")));
        Block& block = result.m_blocks.last();
        if (expectHeader) {
            fields.clear();
            for (const QString& name : c) {
                const SchemaField* field = table->field(name);
                // A counter field is refused because insertBlocks does not write it in new rows, a
                // repeated one because a lookup by name would find just its first column.
                if (!field || field->def.autoIncrement || fields.contains(field))
                    throw SchemaFileError(file.where(line, QStringLiteral("%1 is no writable field of %2, or it is named twice")
                                                               .arg(name, table->name)));
                // The block keeps names, while the pointers in fields serve the checks here; both
                // lists stay in step with the cells of a row.
                block.fields.append(field->def.name);
                fields.append(field);
            }
            expectHeader = false;
            continue;
        }
        if (block.set && !block.rows.isEmpty())
            throw SchemaFileError(file.where(line, QStringLiteral("@set gives one row of values")));
        if (c.size() != fields.size())
            throw SchemaFileError(file.where(line, QStringLiteral("%1 cells for %2 fields").arg(c.size()).arg(fields.size())));
        Row row{line.number, {}};
        for (int i = 0; i < c.size(); ++i) {
            const QString& text = c[i];
            const FieldDef& def = fields[i]->def;
            Cell cell;
            QRegularExpressionMatch m;
            // The special forms are tried before the quotes, so a text that looks like one is
            // written in quotes: "@version" in quotes is the plain word.
            if (text == QLatin1String("\\N")) {
                cell.kind = Cell::Null;
            } else if ((m = keyCell.match(text)).hasMatch()) {
                const SchemaTable* target = catalogue.table(m.captured(1));
                if (!target || !target->field(QStringLiteral("Lnummer")) || def.type != FieldType::Long)
                    throw SchemaFileError(file.where(line, QStringLiteral("%1: a key goes into a Long field and names a keyed table").arg(text)));
                cell = {Cell::Key, target->name, m.captured(2).toInt()};
            } else if ((m = rowCell.match(text)).hasMatch()) {
                const SchemaTable* target = catalogue.table(m.captured(1));
                // Places count from 1, as insertBlocks reads keys[number - 1].
                if (!target || !target->field(QStringLiteral("Lnummer")) || def.type != FieldType::Long || m.captured(2).toInt() < 1)
                    throw SchemaFileError(file.where(line, QStringLiteral("%1: a row goes into a Long field and names a keyed table and a place from 1").arg(text)));
                cell = {Cell::Row, target->name, m.captured(2).toInt()};
            } else if (text == QLatin1String("@version")) {
                cell.kind = Cell::Version;
            } else if ((m = padCell.match(text)).hasMatch()) {
                // @pad(5,ab) gives ab and three blanks; a text longer than the width is kept whole
                // and meets the size check below.
                cell.text = m.captured(2).leftJustified(m.captured(1).toInt(), QLatin1Char(' '));
            } else if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
                // Just the outer pair of quotes goes, so two quotes alone stand for an empty text.
                cell.text = text.mid(1, text.size() - 2);
            } else {
                cell.text = text;
            }
            if (cell.kind == Cell::Text) {
                // A number fits when typedValue can make the field's type of it: 300 in a Byte
                // field comes back Empty and is refused. A memo has no limit.
                const bool fits = isNumeric(def.type) ? !typedValue(def.type, cell.text).isEmpty()
                                                      : def.type == FieldType::Memo || cell.text.size() <= def.size;
                if (!fits)
                    throw SchemaFileError(file.where(line, QStringLiteral("\"%1\" does not fit %2.%3").arg(cell.text, table->name, def.name)));
            }
            // The number itself is known first at insertion, so just the kind of field is checked
            // here.
            if (cell.kind == Cell::Version && !isNumeric(def.type))
                throw SchemaFileError(file.where(line, QStringLiteral("@version goes into a number field")));
            row.cells.append(cell);
        }
        block.rows.append(row);
    }
    if (expectHeader)
        throw SchemaFileError(QStringLiteral("%1: the last @rows block has no field line").arg(path));
    return result;
}

void BuiltinRows::append(const BuiltinRows& more)
{
    // Each block carries its own path, so messages still name the right file after the merge.
    m_blocks.append(more.m_blocks);
}

// Padded and quoted cells are included, already padded or unquoted.
QList<BuiltinRows::TextValue> BuiltinRows::texts() const
{
    QList<TextValue> result;
    for (const Block& block : m_blocks)
        for (const Row& row : block.rows)
            for (int i = 0; i < row.cells.size(); ++i)
                if (row.cells[i].kind == Cell::Text)
                    result.append({block.path, row.line, block.table, block.fields[i], row.cells[i].text});
    return result;
}

void BuiltinRows::insert(Database& db, const SchemaCatalogue& catalogue, int version) const
{
    // Blocks without a joining version have since 0 and pass: for version 3, those with 0 to 3 are
    // taken, one with 4 is not.
    insertBlocks(db, catalogue, version, [version](const Block& b) { return b.since <= version; });
}

void BuiltinRows::insertAddedAt(Database& db, const SchemaCatalogue& catalogue, int version) const
{
    // The second test keeps out blocks without a joining version, @set blocks among them, even if
    // version is 0. As the rest is not inserted in this call, a @row cell here can count only rows
    // joining at the same version; older rows are reached with @key.
    insertBlocks(db, catalogue, version, [version](const Block& b) { return b.since == version && b.since > 0; });
}

// Expects a catalogue that has every table load found. It opens no transaction itself, so undoing
// the rows written before a throw is left to the caller.
void BuiltinRows::insertBlocks(Database& db, const SchemaCatalogue& catalogue, int version,
                               const std::function<bool(const Block&)>& taken) const
{
    // The keys of the rows inserted so far, by table, for the @row cells.
    QHash<QString, QList<Variant>> inserted;
    for (const Block& block : m_blocks) {
        const SchemaTable* table = catalogue.table(block.table);
        if (!table->existsAt(version) || !taken(block))
            continue;
        // Table names come from the catalogue, never from a row; values are bound.
        auto rs = block.number ? db.openRecordset(QStringLiteral("Select * from [%1] where Nummer = ?").arg(table->name),
                                                  {Variant(*block.number)})
                               : db.openRecordset(QStringLiteral("Select * from [%1]").arg(table->name));
        if (block.number && rs->IsEOF())
            throw SchemaFileError(QStringLiteral("%1:%2: %3 has no row numbered %4")
                                      .arg(block.path).arg(block.rows.isEmpty() ? 0 : block.rows[0].line)
                                      .arg(table->name).arg(*block.number));
        // Called for each cell as its row is written, so a key can name a row from earlier in the
        // same block.
        const auto valueOf = [&](const Row& row, const Cell& cell, FieldType type) {
            switch (cell.kind) {
            case Cell::Text:
                return typedValue(type, cell.text);
            case Cell::Null:
                return Variant::null();
            case Cell::Version:
                return typedValue(type, QString::number(version));
            case Cell::Key: {
                // This asks the database, so it also finds rows that were there before this call.
                auto key = db.openRecordset(QStringLiteral("Select Lnummer from [%1] where Nummer = ?").arg(cell.text),
                                            {Variant(cell.number)});
                if (key->IsEOF())
                    throw SchemaFileError(QStringLiteral("%1:%2: %3 has no row numbered %4 (its rows must come first)")
                                              .arg(block.path).arg(row.line).arg(cell.text).arg(cell.number));
                return key->Fields(0).Value();
            }
            case Cell::Row: {
                // A table without inserted rows yields an empty list, which makes any place fail
                // the test below.
                const QList<Variant>& keys = inserted.value(cell.text);
                if (cell.number > keys.size())
                    throw SchemaFileError(QStringLiteral("%1:%2: %3 has no row %4 yet (its rows must come first)")
                                              .arg(block.path).arg(row.line).arg(cell.text).arg(cell.number));
                return keys[cell.number - 1];
            }
            }
            return Variant();
        };
        if (block.set) {
            // The one row of values goes into every row the table holds (the farm record of a farm), or into the
            // one row of the number given.
            for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                for (int i = 0; i < block.fields.size(); ++i) {
                    const SchemaField* f = table->field(block.fields[i]);
                    // A field that joins the table later is passed over, and fields the block does
                    // not name keep their values.
                    if (f->since <= version)
                        rs->Fields(f->def.name).setValue(valueOf(block.rows[0], block.rows[0].cells[i], f->def.type));
                }
                rs->Update();
            }
            continue;
        }
        const bool keyed = table->field(QStringLiteral("Lnummer")) != nullptr;
        for (const Row& row : block.rows) {
            rs->AddNew();
            // The loop runs over the catalogue's fields, not the block's, so that those left out
            // get their fillValue.
            for (const SchemaField& f : table->fields) {
                if (f.since > version || f.def.autoIncrement)
                    continue;
                const int i = block.fields.indexOf(f.def.name);
                rs->Fields(f.def.name).setValue(i < 0 ? fillValue(f.def.type) : valueOf(row, row.cells[i], f.def.type));
            }
            rs->Update();
            if (keyed) {
                // Puts the recordset on the row just written, so that the Lnummer read next is
                // that row's own.
                rs->setBookmark(rs->LastModified());
                inserted[table->name].append(rs->Fields(QStringLiteral("Lnummer")).Value());
            }
        }
    }
}

} // namespace fq::schema

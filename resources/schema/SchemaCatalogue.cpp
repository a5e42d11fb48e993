#include "resources/schema/SchemaCatalogue.h"

#include "resources/schema/TsvFile.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace fq::schema {

namespace {

int parseVersion(const TsvFile& file, const TsvLine& line, const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0 || v > CurrentVersion)
        throw SchemaFileError(file.where(line, QStringLiteral("version \"%1\" is not 0 to %2").arg(text).arg(CurrentVersion)));
    return v;
}

FieldDef parseField(const TsvFile& file, const TsvLine& line)
{
    const QStringList& c = line.cells;
    if (c.size() != 6)
        throw SchemaFileError(file.where(line, QStringLiteral("a field line has 6 columns, not %1").arg(c.size())));
    const QString& name = c[0];
    const QString& type = c[1];
    const QString& size = c[2];
    const QString& zeroLength = c[3];
    if (c[4] != QLatin1String("-"))
        throw SchemaFileError(file.where(line, QStringLiteral("field %1: default values are not supported").arg(name)));
    if (zeroLength != QLatin1String("yes") && zeroLength != QLatin1String("no") && zeroLength != QLatin1String("-"))
        throw SchemaFileError(file.where(line, QStringLiteral("field %1: zero_length is yes, no or -").arg(name)));
    const bool isText = type == QLatin1String("Text") || type == QLatin1String("Memo");
    if (isText == (zeroLength == QLatin1String("-")))
        throw SchemaFileError(file.where(line, QStringLiteral("field %1: zero_length is given for Text and Memo only").arg(name)));
    const bool allowZeroLength = zeroLength == QLatin1String("yes");

    if (type == QLatin1String("Text")) {
        bool ok = false;
        const int n = size.toInt(&ok);
        if (!ok || n < 1 || n > 255)
            throw SchemaFileError(file.where(line, QStringLiteral("field %1: a Text size is 1 to 255").arg(name)));
        return FieldDef::text(name, n, allowZeroLength);
    }
    if (size != QLatin1String("-"))
        throw SchemaFileError(file.where(line, QStringLiteral("field %1: only Text has a size").arg(name)));
    if (type == QLatin1String("Memo"))
        return FieldDef::memo(name, allowZeroLength);
    if (type == QLatin1String("Counter"))
        return FieldDef::counter(name);
    static const QHash<QString, FieldType> types{
        {QStringLiteral("Boolean"), FieldType::Boolean}, {QStringLiteral("Byte"), FieldType::Byte},
        {QStringLiteral("Integer"), FieldType::Integer}, {QStringLiteral("Long"), FieldType::Long},
        {QStringLiteral("Currency"), FieldType::Currency}, {QStringLiteral("Single"), FieldType::Single},
        {QStringLiteral("Double"), FieldType::Double}, {QStringLiteral("Date"), FieldType::Date},
        {QStringLiteral("LongBinary"), FieldType::LongBinary},
    };
    const auto it = types.find(type);
    if (it == types.end())
        throw SchemaFileError(file.where(line, QStringLiteral("field %1: unknown type \"%2\"").arg(name, type)));
    return FieldDef::of(name, it.value());
}

SchemaIndex parseIndex(const TsvFile& file, const TsvLine& line, const SchemaTable& table)
{
    const QStringList& c = line.cells;
    if (c.size() != 4
        || (c[2] != QLatin1String("primary") && c[2] != QLatin1String("unique") && c[2] != QLatin1String("search")))
        throw SchemaFileError(file.where(line, QStringLiteral("an index line is @index, name, primary|unique|search, fields")));
    SchemaIndex index;
    index.def.name = c[1];
    index.def.primary = c[2] == QLatin1String("primary");
    index.def.unique = c[2] != QLatin1String("search");
    index.def.fields = c[3].split(QLatin1Char(','));
    for (const QString& f : std::as_const(index.def.fields)) {
        const SchemaField* field = table.field(f);
        if (!field)
            throw SchemaFileError(file.where(line, QStringLiteral("index %1 names the unknown field %2").arg(index.def.name, f)));
        index.since = std::max(index.since, field->since);
    }
    return index;
}

// Whether `key` was not yet in `keys`; it is now.
bool insertedNew(QSet<QString>& keys, const QString& key)
{
    const qsizetype before = keys.size();
    keys.insert(key);
    return keys.size() != before;
}

SchemaTable loadTable(const QString& path)
{
    const TsvFile file(path);
    SchemaTable table;
    QList<TsvLine> indexLines;
    QSet<QString> fieldKeys;   // a table's fields by the hundred: each new one looked up, not compared with all
    for (const TsvLine& line : file.lines()) {
        const QStringList& c = line.cells;
        if (c[0] == QLatin1String("@table")) {
            if (c.size() != 3 || !table.name.isEmpty())
                throw SchemaFileError(file.where(line, QStringLiteral("one line @table, name, since")));
            table.name = c[1];
            table.since = parseVersion(file, line, c[2]);
            continue;
        }
        if (table.name.isEmpty())
            throw SchemaFileError(file.where(line, QStringLiteral("the file starts with @table")));
        if (c[0] == QLatin1String("@index")) {
            indexLines.append(line);   // read once every field is known
            continue;
        }
        SchemaField field{parseField(file, line), 0};
        field.since = parseVersion(file, line, c[5]);
        if (field.since < table.since)
            throw SchemaFileError(file.where(line, QStringLiteral("field %1 is older than its table").arg(field.def.name)));
        if (!insertedNew(fieldKeys, nameKey(field.def.name)))
            throw SchemaFileError(file.where(line, QStringLiteral("field %1 is defined twice").arg(field.def.name)));
        table.fields.append(field);
    }
    if (table.name.isEmpty())
        throw SchemaFileError(QStringLiteral("%1: no @table line").arg(path));
    if (QFileInfo(path).completeBaseName() != table.name)
        throw SchemaFileError(QStringLiteral("%1: the file is named after its table %2").arg(path, table.name));
    for (const TsvLine& line : std::as_const(indexLines))
        table.indexes.append(parseIndex(file, line, table));
    return table;
}

SchemaRelation parseRelation(const TsvFile& file, const TsvLine& line, const SchemaCatalogue& catalogue)
{
    const QStringList& c = line.cells;
    if (c.size() != 6)
        throw SchemaFileError(file.where(line, QStringLiteral("a relation line has 6 columns, not %1").arg(c.size())));
    SchemaRelation relation;
    relation.def.name = c[0];
    relation.def.table = c[1];
    relation.def.foreignTable = c[3];
    relation.def.fields = {{c[2], c[4]}};
    relation.since = parseVersion(file, line, c[5]);
    const std::pair<QString, QString> ends[] = {{c[1], c[2]}, {c[3], c[4]}};
    for (const auto& [tableName, fieldName] : ends) {
        const SchemaTable* table = catalogue.table(tableName);
        const SchemaField* field = table ? table->field(fieldName) : nullptr;
        if (!field)
            throw SchemaFileError(file.where(line, QStringLiteral("relation %1: %2.%3 is not in the catalogue")
                                                       .arg(relation.def.name, tableName, fieldName)));
        if (field->since > relation.since)
            throw SchemaFileError(file.where(line, QStringLiteral("relation %1 is older than %2.%3")
                                                       .arg(relation.def.name, tableName, fieldName)));
    }
    return relation;
}

} // namespace

TableDef SchemaTable::definitionAt(int version) const
{
    TableDef def;
    def.name = name;
    for (const SchemaField& f : fields) {
        if (f.since <= version)
            def.fields.append(f.def);
    }
    for (const SchemaIndex& i : indexes) {
        if (i.since <= version)
            def.indexes.append(i.def);
    }
    return def;
}

const SchemaField* SchemaTable::field(const QString& fieldName) const
{
    for (const SchemaField& f : fields) {
        if (sameName(f.def.name, fieldName))
            return &f;
    }
    return nullptr;
}

SchemaCatalogue SchemaCatalogue::load(const QString& folder)
{
    SchemaCatalogue catalogue;
    const QDir tables(QDir(folder).filePath(QStringLiteral("tables")));
    const QStringList files = tables.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw SchemaFileError(QStringLiteral("%1: no table files").arg(tables.path()));
    QSet<QString> tableKeys;
    for (const QString& name : files) {
        SchemaTable table = loadTable(tables.filePath(name));
        if (!insertedNew(tableKeys, nameKey(table.name)))
            throw SchemaFileError(QStringLiteral("%1: table %2 is defined twice").arg(tables.filePath(name), table.name));
        catalogue.m_tables.append(std::move(table));
    }
    const TsvFile relations(QDir(folder).filePath(QStringLiteral("relations.tsv")));
    for (const TsvLine& line : relations.lines())
        catalogue.m_relations.append(parseRelation(relations, line, catalogue));
    return catalogue;
}

QString SchemaCatalogue::builtInFolder()
{
    return QStringLiteral(":/schema");
}

const SchemaTable* SchemaCatalogue::table(const QString& name) const
{
    for (const SchemaTable& t : m_tables) {
        if (sameName(t.name, name))
            return &t;
    }
    return nullptr;
}

} // namespace fq::schema

#pragma once

// The rows a template farm database is delivered with: the one row of each
// settings table and of System, the built-in row of every master table, and the
// reference data. The file format is described at the top of builtin-rows.tsv.

#include "resources/schema/SchemaCatalogue.h"

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace fq::schema {

class BuiltinRows {
public:
    // Reads and checks the file against the catalogue (tables, fields, values);
    // SchemaFileError on any fault.
    static BuiltinRows load(const QString& path, const SchemaCatalogue& catalogue);

    // Adds the blocks of `more` after this file's own, so that their keys may name
    // rows of either (the reference data after the built-in rows).
    void append(const BuiltinRows& more);

    // Appends the rows to `db`, a database of `version` made from the catalogue.
    // Blocks of tables and cells of fields that `version` does not have yet are
    // left out, and so are the blocks whose rows join at a later version.
    void insert(Database& db, const SchemaCatalogue& catalogue, int version) const;
    // Appends only the rows that join at `version` ("@rows<TAB>table<TAB>version"):
    // what the upgrade step to `version` gives a farm made before.
    void insertAddedAt(Database& db, const SchemaCatalogue& catalogue, int version) const;

    // A text the rows give a field, with the place it stands in, for the checks of the names table.
    struct TextValue {
        QString path;
        int line = 0;
        QString table;
        QString field;
        QString text;
    };
    // Every plain text cell of the rows, in file order (Null, keys and rows left out).
    QList<TextValue> texts() const;

private:
    struct Cell {
        enum Kind { Text, Null, Key, Row, Version } kind = Text;
        QString text;        // Text: the value; Key, Row: the table
        int number = 0;      // Key: the Nummer looked up; Row: the place of the row among the table's rows
    };
    struct Row {
        int line = 0;
        QList<Cell> cells;
    };
    struct Block {
        QString path;        // the file the block stands in, for the messages
        QString table;
        bool set = false;    // @set: the rows' values replace those of every row the table holds
        std::optional<int> number;   // @set of one row: its Nummer
        int since = 0;               // @rows: the schema version from which a farm holds the rows
        QStringList fields;
        QList<Row> rows;
    };

    void insertBlocks(Database& db, const SchemaCatalogue& catalogue, int version,
                      const std::function<bool(const Block&)>& taken) const;

    QList<Block> m_blocks;
};

} // namespace fq::schema

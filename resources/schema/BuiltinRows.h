#pragma once

// The rows a template farm database is delivered with: the one row of each
// settings table and of System, the built-in row of every master table, and the
// reference data. The file format is described at the top of builtin-rows.tsv.

#include "resources/schema/SchemaCatalogue.h"

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fq::schema {

class BuiltinRows {
public:
    // Reads and checks the file against the catalogue (tables, fields, values);
    // SchemaFileError on any fault.
    static BuiltinRows load(const QString& path, const SchemaCatalogue& catalogue);

    // Appends the rows to `db`, a database of `version` made from the catalogue.
    // Blocks of tables and cells of fields that `version` does not have yet are
    // left out.
    void insert(Database& db, const SchemaCatalogue& catalogue, int version) const;

private:
    struct Cell {
        enum Kind { Text, Null, Key, Version } kind = Text;
        QString text;        // Text: the value; Key: the table
        int number = 0;      // Key: the Nummer looked up
    };
    struct Row {
        int line = 0;
        QList<Cell> cells;
    };
    struct Block {
        QString table;
        QStringList fields;
        QList<Row> rows;
    };

    QString m_path;
    QList<Block> m_blocks;
};

} // namespace fq::schema

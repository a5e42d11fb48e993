#pragma once

// The farm database schema as the catalogue files describe it: every table with
// its fields in column order, its indexes and the relations, each marked with the
// schema version from which it exists. The template databases are generated from
// it, and the upgrade steps find in it what each version adds.
//
// Catalogue folder layout:
//   tables/<Table>.tsv   "@table<TAB>name<TAB>since", "@index<TAB>name<TAB>primary|unique|search<TAB>field[,field]",
//                        then one line per field: name, type, size, zero_length, default, since
//                        A search index (not unique) only speeds up the program's queries: it changes no
//                        row, and every farm gets the ones it lacks when it is opened (ErgaenzungenAnbringen).
//   relations.tsv        name, table, field, foreign_table, foreign_field, since
// The files are compiled into the program under builtInFolder(), so that the upgrade
// finds the same definitions as the templates were made from.
// Lines starting with "#" are comments. Types: Boolean, Byte, Integer, Long, Counter
// (the auto-numbered long key), Currency, Single, Double, Date, Text (size 1..255), Memo.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

namespace fq::schema {

// This program's schema version: a database at version 29 has everything below.
constexpr int CurrentVersion = 29;

// A hash over the catalogue files compiled into this build (tables and relations): a build whose catalogue
// differs in any way has another.
QByteArray catalogueStamp();

// A catalogue or rows file that cannot be read; the message names file and line.
class SchemaFileError : public std::runtime_error {
public:
    explicit SchemaFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct SchemaField {
    FieldDef def;
    int since = 0;
};

struct SchemaIndex {
    IndexDef def;
    int since = 0;
};

struct SchemaTable {
    QString name;
    int since = 0;
    QList<SchemaField> fields;
    QList<SchemaIndex> indexes;

    bool existsAt(int version) const { return since <= version; }
    // The table as a database of `version` holds it: the fields and indexes that
    // exist by then, in catalogue order.
    TableDef definitionAt(int version) const;
    const SchemaField* field(const QString& name) const;   // catalogue name matching
};

struct SchemaRelation {
    RelationDef def;
    int since = 0;
};

class SchemaCatalogue {
public:
    // Reads the folder described above; SchemaFileError on any fault.
    static SchemaCatalogue load(const QString& folder);
    // The catalogue folder compiled into the program (":/schema"); it also holds
    // "builtin-rows.tsv".
    static QString builtInFolder();

    const QList<SchemaTable>& tables() const { return m_tables; }
    const QList<SchemaRelation>& relations() const { return m_relations; }
    const SchemaTable* table(const QString& name) const;   // nullptr when missing

private:
    QList<SchemaTable> m_tables;
    QList<SchemaRelation> m_relations;
};

} // namespace fq::schema

#pragma once

// Turns the program's query dialect into SQLite text: bracketed and
// case-insensitive names resolved against the catalogue, "..." text, #date#
// literals, True/False, &, IIf, Nz, Format, Val, Left, Mid, UCase, LCase,
// DISTINCTROW, TOP, tokens glued to keywords, "Table.Column" result names on
// joins, and an empty IN () refused. Values never become query text: the
// program's `?` placeholders stay placeholders.

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace fq::dbdetail {

struct TableRef {
    QString table;       // catalogue spelling
    QString qualifier;   // how the query names it (alias or table)
    const CatalogTable* def = nullptr;
};

struct Translation {
    QString sql;
    QList<TableRef> tables;   // tables of the outer FROM, in order
    // The outer select reads plain rows: one hidden key column per table was
    // appended ("__fq_key0", ...), in the order of `tables`.
    bool keyed = false;
    // The types computed columns of the outer select list report, one per
    // result column where the list could be read; nullopt: by their values.
    QList<std::optional<FieldType>> columnTypes;
};

// `addKeys` asks for the hidden key columns where the rows can be written.
Translation translateQuery(const QString& sql, const Catalogue& catalogue, bool addKeys);

// A condition over the fields of a recordset (FindFirst and friends). Field
// names become the parameters ?(userParams + 1 + field index); text fields
// compare with the FQTEXT collation. Unknown names raise 3070.
struct CriteriaFields {
    std::function<int(const QString& name)> resolve;   // -1 when unknown
    std::function<bool(int field)> isText;
};
QString translateCriteria(const QString& criteria, const Catalogue& catalogue, const CriteriaFields& fields,
                          int userParams);

// Day serial of a #date# literal; false when it is not a date.
bool parseDateLiteral(const QString& text, double* serial);

} // namespace fq::dbdetail

#pragma once

// What a recordset holds: its columns with their origin, the rows read when
// the query ran, the current position and the edit buffer.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <memory_resource>
#include <vector>

namespace fq::dbdetail {

struct Column {
    QString name;
    FieldDef def;            // type, size and zero-length rule
    bool typed = false;      // a column of a table (else computed)
    int table = -1;          // index into RecordsetData::tables when writable
    QString sourceTable;
    QString sourceField;
};

// The values of one row, followed by its row keys (one per writable table):
// one allocation per row keeps large walks quick.
struct Row {
    std::uint32_t id;
    std::pmr::vector<Variant> values;

    qint64 key(std::size_t columns, int table) const
    {
        const auto& v = values[columns + table].storage();
        return std::holds_alternative<std::int32_t>(v) ? std::get<std::int32_t>(v) : qint64(std::get<double>(v));
    }
};

struct RecordsetData {
    // Row storage comes from one pool, released with the recordset.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> pool = std::make_unique<std::pmr::monotonic_buffer_resource>();
    std::shared_ptr<Connection> conn;   // null when detached
    bool open = true;
    QString source;
    QList<Variant> params;
    std::vector<Column> columns;
    QHash<QString, int> byKey;
    mutable QHash<QString, int> bySpelling;   // names as the program spells them: no folding per read
    // Names written as literals in the program's code keep their address:
    // a walk that reads fields by name finds them without hashing.
    struct LiteralSlot {
        const QChar* data = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    mutable std::array<LiteralSlot, 64> byLiteral{};
    QStringList tables;                 // tables whose rows can be written, by key column
    bool singleTable = false;           // rows can be appended and deleted
    std::vector<Row> rows;
    Row newRow() { return Row{nextId++, std::pmr::vector<Variant>(pool.get())}; }
    std::uint32_t nextId = 1;

    int pos = -1;                       // -1 BOF, rows.size() EOF
    bool onDeleted = false;             // the current row was deleted; pos is the next one

    int editMode = dbEditNone;
    std::vector<Variant> buffer;
    std::vector<bool> changed;
    int savedPos = -1;
    bool savedOnDeleted = false;

    BookmarkId lastModified;
    bool noMatch = false;
    QString sort;

    struct LastWrite {
        char kind = 0;
        int table = -1;
        std::vector<int> columns;
        sqlite3_stmt* stmt = nullptr;   // owned by the connection's cache
        int generation = -1;
    };
    LastWrite lastWrite;

    QString findCriteria;
    Statement findStatement;
    std::vector<int> findFields;

    int count() const { return int(rows.size()); }
    void addColumn(Column c);
};

// Runs `sql` of the program's dialect on `conn`; `detached` gives the
// read-only client recordset that holds no connection.
std::shared_ptr<Recordset> runQuery(const std::shared_ptr<Connection>& conn, const QString& sql,
                                    const QList<Variant>& params, bool detached);

// A detached recordset of text columns built in memory (schema rowsets).
std::shared_ptr<Recordset> memoryRecordset(const QStringList& columns, const QList<QList<Variant>>& rows);

} // namespace fq::dbdetail

#pragma once

// What a recordset holds: its columns with their origin, the rows read when
// the query ran, the current position and the edit buffer.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlTranslator.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <deque>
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

// One stored value of a row: a number or text as SQLite returned it, read as
// the column's classic type only when a field is read (a walk usually reads a
// few of the columns a query returns), or a value the recordset wrote itself.
struct Cell {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Written };
    Kind kind = Kind::Null;
    std::uint32_t size = 0;   // Text: bytes
    union {
        std::int64_t integer = 0;
        double real;
        const char* text;     // UTF-8 in the recordset's pool
        Variant* written;     // in RecordsetData::written
    };
};

// The cells of one row, followed by its row keys (one per writable table),
// and its text: one allocation from the recordset's pool per row keeps large
// walks quick.
struct Row {
    std::uint32_t id;
    Cell* cells;

    qint64 key(std::size_t columns, int table) const { return cells[columns + table].integer; }
};

// A query as its connection keeps it: the translation, the statement kept prepared (reset after every run),
// and the columns it returns with their definitions from the catalogue, as far as they do not depend on the rows.
struct QueryPlan {
    Translation translation;
    Statement statement;
    int valueColumns = 0;
    int keyColumns = 0;
    QList<Column> columns;
    QHash<QString, int> byKey;
    bool running = false;   // a query run from inside its own run (an SQL function) prepares its own
};

// The value of a stored cell as column `c` reads it (its classic type for a column of a table).
Variant cellValue(const Column& c, const Cell& cell);

struct RecordsetData {
    RecordsetData() = default;
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;
    ~RecordsetData() { endWalk(); }

    // Row storage comes from one pool, released with the recordset.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> pool = std::make_unique<std::pmr::monotonic_buffer_resource>();
    std::shared_ptr<Connection> conn;   // null when detached
    RecordsetType type = RecordsetType::Dynaset;
    // Forward-only: the plan whose statement stands on the current row; null once the walk passed the last row
    // (the statement is then reset, and the file's read lock gone).
    std::shared_ptr<QueryPlan> walk;
    int reached = 0;                    // forward-only: the rows the walk has reached
    bool open = true;
    QString source;
    QList<Variant> params;
    // Shared with the query plan the rows come from (a query run often, as a lookup by key, copies no column);
    // read them with at(): a non-const access would make the recordset its own copy.
    QList<Column> columns;
    QHash<QString, int> byKey;
    mutable QHash<QString, int> bySpelling;   // names as the program spells them: no folding per read
    // Names written as literals in the program's code keep their address:
    // a walk that reads fields by name finds them without hashing.
    struct LiteralSlot {
        const QChar* data = nullptr;
        QString text;   // an own copy: text that only looks literal (raw data) may change
        int index = -1;
    };
    mutable std::array<LiteralSlot, 64> byLiteral{};
    QStringList tables;                 // tables whose rows can be written, by key column
    bool singleTable = false;           // rows can be appended and deleted
    std::vector<Row> rows;
    std::deque<Variant> written;        // values of rows appended or changed, and of memory recordsets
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

    // A row of `cells` cells (all Null) and `textBytes` bytes behind them.
    Row newRow(int cells, std::size_t textBytes = 0);
    // A row of the values written by an append, held as the file gives them back (numbers and text in the pool,
    // no Variant of their own), followed by the row key: a recordset that appends many rows stays small.
    Row appendedRow(const std::vector<Variant>& values, qint64 key);
    // Drops the rows and their storage.
    void clearRows();
    // Forward-only: lets the statement go (reset for the next run of its plan).
    void endWalk();
    bool forwardOnly() const { return type == RecordsetType::ForwardOnly; }
    // The value of a value column as its classic type reads it.
    Variant value(const Row& row, int column) const;
    void setValue(Row& row, int column, Variant value);
};

// Runs `sql` of the program's dialect on `conn`; `detached` gives the
// read-only client recordset that holds no connection.
std::shared_ptr<Recordset> runQuery(const std::shared_ptr<Connection>& conn, const QString& sql,
                                    const QList<Variant>& params, bool detached);

// Runs `sql` for a forward-only walk: stands on the first row, reads the others as the walk steps.
std::shared_ptr<Recordset> walkQuery(const std::shared_ptr<Connection>& conn, const QString& sql,
                                     const QList<Variant>& params);

// A detached recordset of text columns built in memory (schema rowsets).
std::shared_ptr<Recordset> memoryRecordset(const QStringList& columns, const QList<QList<Variant>>& rows);

} // namespace fq::dbdetail

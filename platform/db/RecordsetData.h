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
// walks quick. A row appended beyond the recordset's held appends has no cells: it is read back from the file
// by `fileKey` whenever it is read (RecordsetData::cellsOf).
struct Row {
    std::uint32_t id;
    Cell* cells;
    qint64 fileKey = 0;

    qint64 key(std::size_t columns, int table) const { return cells ? cells[columns + table].integer : fileKey; }
};

// The prepared INSERT ('I') or UPDATE by row key ('U') of some columns into one of a query's tables, kept so
// that an append loop, or an edit through a new recordset of the same query each time, neither builds nor looks
// up its statement again.
struct WriteStatement {
    char kind = 0;
    int table = -1;
    std::vector<int> columns;
    sqlite3_stmt* stmt = nullptr;   // owned by the connection's cache
    int generation = -1;
};

// How the fields of a query are found by name, shared by its plan and every recordset run from it, so that a
// name is folded and hashed once per query, not once per recordset: the folded names, the names as the program
// spells them, and slots by the address of a name's text, which find a name used again without hashing.
struct FieldNames {
    QHash<QString, int> byKey;                // nameKey -> column
    QHash<QString, int> bySpelling;
    struct Slot {
        const QChar* data = nullptr;
        // A literal's own copy (text that only looks literal, raw data, may change); else the name itself, whose
        // shared text cannot change in place while the slot holds it.
        QString text;
        int index = -1;
    };
    std::array<Slot, 128> bySlot{};   // in sets of four
    std::uint8_t slotTurn = 0;
    WriteStatement lastWrite;
    // The edit buffer of a recordset gone (all Null), for the next recordset of the query that edits.
    std::vector<Variant> spareBuffer;
    std::vector<int> counters;   // the columns that return the first table's counter, which an append sets
};

// A query as its connection keeps it: the translation, the statement kept prepared (reset after every run),
// and the columns it returns with their definitions from the catalogue, as far as they do not depend on the rows.
struct QueryPlan {
    Translation translation;
    Statement statement;
    int valueColumns = 0;
    int keyColumns = 0;
    QList<Column> columns;
    std::vector<int> untyped;   // the computed columns, whose type the rows tell
    bool readsBack = false;     // see RecordsetData::readsBack
    std::shared_ptr<FieldNames> names = std::make_shared<FieldNames>();
    QStringList tables;     // the tables its rows can be written to, when keyed
    QList<bool> refers;     // for each of them: whether it refers to other tables (its writes check a parent)
    int reprepares = 0;     // the statement's re-preparations SQLite counted when it ran last
    bool running = false;   // a query run from inside its own run (an SQL function) prepares its own
};

// The value of a stored cell as column `c` reads it (its classic type for a column of a table).
Variant cellValue(const Column& c, const Cell& cell);

struct RecordsetData {
    // The row storage's first block is left as it is (a value-initialised recordset would clear it).
    RecordsetData() {}
    RecordsetData(const RecordsetData&) = delete;
    RecordsetData& operator=(const RecordsetData&) = delete;
    ~RecordsetData()
    {
        endWalk();
        if (names && !buffer.empty() && names->spareBuffer.empty()) {
            for (Variant& v : buffer)
                if (!std::holds_alternative<std::nullptr_t>(v.storage()))
                    v = Variant::null();
            names->spareBuffer = std::move(buffer);
        }
    }

    // Row storage comes from one pool, released with the recordset; a row or two fit in its first block.
    alignas(std::max_align_t) std::byte firstBlock[1024];
    std::pmr::monotonic_buffer_resource pool{firstBlock, sizeof firstBlock};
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
    std::shared_ptr<FieldNames> names;  // the plan's, when the rows come from one
    QStringList tables;                 // tables whose rows can be written, by key column
    QList<bool> refers;                 // the plan's: whether each of them refers to other tables
    bool singleTable = false;           // rows can be appended and deleted
    std::vector<Row> rows;
    // Values of rows appended or changed, and of memory recordsets; made with the first (most recordsets only read).
    std::unique_ptr<std::deque<Variant>> written;
    std::uint32_t nextId = 1;

    // Appending: the first rows appended are held as they were written; beyond them a row keeps its key alone
    // and is read back from the file when read, so that a recordset that appends many rows does not grow with
    // them. Only a recordset whose every column is a field of its one table reads its rows back.
    static constexpr int HeldAppends = 1000;
    int appended = 0;                   // rows appended since the query ran
    bool readsBack = false;
    // Rows read back from the file, a few at a time (the one just appended among them).
    struct FileRow {
        std::uint32_t id = 0;
        std::vector<Cell> cells;
        QByteArray text;
    };
    mutable std::unique_ptr<std::array<FileRow, 16>> fileRows;   // made on the first row read back
    mutable sqlite3_stmt* readBack = nullptr;   // owned by the connection's cache
    mutable int readBackGeneration = -1;

    int pos = -1;                       // -1 BOF, rows.size() EOF
    bool onDeleted = false;             // the current row was deleted; pos is the next one

    int editMode = dbEditNone;
    // The values assigned since Edit or AddNew: an entry counts only where `changed` says it was assigned.
    std::vector<Variant> buffer;
    std::vector<bool> changed;
    // An append's columns and its text in UTF-8, kept from one append to the next for their storage.
    std::vector<int> appendColumns;
    std::vector<QByteArray> appendTexts;   // also an edit's, while it is written
    std::vector<std::vector<int>> editColumns;   // an edit's changed columns by table, likewise kept
    int savedPos = -1;
    bool savedOnDeleted = false;

    BookmarkId lastModified;
    bool noMatch = false;
    QString sort;

    QString findCriteria;
    Statement findStatement;
    std::vector<int> findFields;

    int count() const { return int(rows.size()); }
    void addColumn(Column c);

    // A row of room for `cells` cells, which the caller makes, and `textBytes` bytes behind them.
    Row newRow(int cells, std::size_t textBytes = 0);
    // A row of the values written by an append, held as the file gives them back (numbers and text in the pool,
    // no Variant of their own), followed by the row key: a recordset that appends many rows stays small.
    // `texts` holds the UTF-8 of each text value (empty for the others), `textBytes` their sum.
    Row appendedRow(const std::vector<Variant>& values, const std::vector<QByteArray>& texts, std::size_t textBytes,
                    qint64 key);
    // The values written by an append as the row's own cells (see appendedRow), or, beyond the held appends,
    // as a row of the file read back by its key.
    Row appendRow(const std::vector<Variant>& values, const std::vector<QByteArray>& texts, std::size_t textBytes,
                  qint64 key);
    // The cells of `row`: its own, or those of a row read back from the file (valid until the next read).
    const Cell* cellsOf(const Row& row) const;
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

#pragma once

// The farm database: one SQLite file per farm, read and written the way the
// program's windows expect of the classic desktop database engine.
//
// Column declarations. Every field keeps its classic type in the declared
// type of its SQLite column, so that any connection can report it:
//
//   classic type             code  declared as          stored as
//   Boolean                    1   BIT                  integer 0 / -1
//   Byte                       2   BYTE                 integer 0..255
//   Integer (16-bit)           3   SHORT                integer
//   Long (32-bit)              4   LONG                 integer
//   Long, auto-numbered        4   INTEGER              the row key (INTEGER PRIMARY KEY AUTOINCREMENT)
//   Currency                   5   CURRENCY             real, 4 decimals
//   Single                     6   SINGLE               real
//   Double                     7   DOUBLE               real
//   Date/Time                  8   DATETIME             real: days since 30 Dec 1899, time as fraction
//   Text(n), no ""            10   TEXT(n)              text
//   Text(n), "" allowed       10   TEXT_ZL(n)           text
//   Memo, no ""               12   LONGTEXT             text
//   Memo, "" allowed          12   LONGTEXT_ZL          text
//   Long binary               11   LONGBINARY           blob (a recordset reads it as Null and
//                                                        writes none: setBinary, binaryValues)
//
// "INTEGER" is kept for the auto-numbered key, since SQLite numbers only an
// INTEGER PRIMARY KEY; a table has at most one. Text and memo columns carry
// the collation FQTEXT (case-insensitive for all letters). Columns of other
// declarations (files not made by this layer) report the type nearest to
// their storage: integers Long, reals Double, text Memo with "" allowed.
// Dates of the farm tables are Text(8) "yyyymmdd"; booleans are 0 / -1.
//
// Index names are per table as in the classic engine; SQLite keeps them as
// "<table>:<index>" (":PK" appended for the primary one).

#include "platform/db/EventList.h"
#include "platform/runtime/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace fq {

class Recordset;
namespace dbdetail { class Connection; }

// Classic field type codes (the Type property of a field).
enum class FieldType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;                  // Text: characters (1..255); others: filled in by the catalogue
    bool autoIncrement = false;    // Long only: the table's auto-numbered key
    bool allowZeroLength = false;  // Text and Memo: whether "" may be stored

    static FieldDef of(const QString& name, FieldType type) { return {name, type, 0, false, false}; }
    static FieldDef text(const QString& name, int size, bool allowZeroLength = false)
    {
        return {name, FieldType::Text, size, false, allowZeroLength};
    }
    static FieldDef memo(const QString& name, bool allowZeroLength = false)
    {
        return {name, FieldType::Memo, 0, false, allowZeroLength};
    }
    static FieldDef counter(const QString& name) { return {name, FieldType::Long, 4, true, false}; }
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

// A relation with enforced integrity and no cascades: a referring value must
// name an existing row of `table`, and a referenced row cannot be deleted.
struct RelationDef {
    struct Pair {
        QString name;         // the field of the primary table (its key)
        QString foreignName;  // the referring field of the foreign table
    };
    QString name;             // stored exactly as given
    QString table;            // primary table
    QString foreignTable;     // referring table
    QList<Pair> fields;
};

// The fields of a table in column order, keyed by name as they are set or added, so that finding one costs the
// same in a table of 5 fields as in one of 500. Read-only once in: a field is replaced by setting the list anew.
class FieldList {
public:
    using const_iterator = QList<FieldDef>::const_iterator;

    FieldList() = default;
    FieldList(std::initializer_list<FieldDef> fields) : FieldList(QList<FieldDef>(fields)) {}
    FieldList(QList<FieldDef> fields);

    void append(const FieldDef& field);
    void push_back(const FieldDef& field) { append(field); }
    FieldList& operator<<(const FieldDef& field)
    {
        append(field);
        return *this;
    }
    template <class Predicate> qsizetype removeIf(Predicate predicate)
    {
        const qsizetype removed = m_fields.removeIf(predicate);
        rebuildKeys();
        return removed;
    }

    qsizetype size() const { return m_fields.size(); }
    bool isEmpty() const { return m_fields.isEmpty(); }
    const FieldDef& operator[](qsizetype i) const { return m_fields[i]; }
    const FieldDef& last() const { return m_fields.last(); }
    const_iterator begin() const { return m_fields.cbegin(); }
    const_iterator end() const { return m_fields.cend(); }

    // The position of the field named so (the first of that name), -1 when missing; the name as TableDef::field.
    int indexOf(const QString& fieldName) const;

private:
    void rebuildKeys();
    void keyOf(int position, const FieldDef& field);

    QList<FieldDef> m_fields;
    QHash<QString, int> m_byKey;   // nameKey -> position
};

struct TableDef {
    QString name;
    FieldList fields;    // in column order; several tables are read by position
    QList<IndexDef> indexes;

    // Case-insensitive, "ss" matching "ß"; nullptr when missing.
    const FieldDef* field(const QString& fieldName) const;
};

// How a recordset holds its rows (the classic open types).
enum class RecordsetType {
    // Every row is read when the query runs: the rows can be counted, walked both ways, bookmarked, found,
    // sorted, edited and appended to.
    Dynaset,
    // The rows are read as the walk steps, and of a row only the fields asked for: MoveNext and Move forward
    // only, read-only, RecordCount the rows reached so far. The file stays open for reading until the walk
    // passes the last row or the recordset closes, so a walk that writes between its steps (or leaves other
    // connections of the file waiting to write) takes a dynaset.
    ForwardOnly,
};

struct OpenOptions {
    bool readOnly = false;
    // A connection of its own instead of the one the file shares in this
    // process (transactions and the catalogue are per connection).
    bool separateConnection = false;
};

// Handle on an open database. Copies share the connection; the file is held
// while any handle, recordset or data source on it lives. Every failure raises
// RuntimeError with the classic number (DbErrors.h).
class Database {
public:
    Database() = default;   // not open

    // Opens an existing file shared and writable (or read-only). Missing file
    // 3024, damaged or foreign file 3031, held elsewhere or not writable 3051.
    static Database open(const QString& path, const OpenOptions& options = {});
    // Creates a new, empty database file; 3204 when the file exists.
    static Database create(const QString& path);
    // Compacts `source` into the new file `target` (3204 when it exists).
    static void compact(const QString& source, const QString& target);

    // The engine's own integrity check of the file at `path`, on a connection
    // of its own (which knows the program's collation the indexes are built
    // with), reading every page: 3031 when it finds the file damaged or no
    // database, and the error of opening or reading it otherwise (missing
    // 3024, held elsewhere 3051, a disk error 3043).
    static void checkIntegrity(const QString& path);
    // The same as an answer. Never raises: a missing, foreign, damaged or
    // unreadable file is simply not intact.
    static bool isIntact(const QString& path);

    // Plays back into the file at `path` the journal that a write cut short left beside it, as every opening
    // does first, and says whether no journal lies there now. False when one stays: the file cannot be written,
    // the journal is none the engine plays back, or its file is gone. Raises 3051 when another connection is
    // inside a write to the file (the journal is its own), and 75 naming the journal's name when anything but a
    // plain file lies there, which is never opened (nor by any opening).
    static bool rollBackUnfinishedWrite(const QString& path);
    // Whether the journal beside the file at `path` is one the engine plays back into the file at its next
    // reading (a "hot" journal): it lies there, is not empty, its header is not zero, and the file is not empty.
    // Any other journal the engine passes over, and the file is as its last finished write left it. False when no
    // journal or no file lies there. Raises 3051 when a connection is inside a write to the file (the journal is
    // its writer's, hot or not), and 75 as rollBackUnfinishedWrite does for anything but a plain file there.
    static bool hasHotJournal(const QString& path);

    // Raises 3024 naming the path, and that it is too long, when the engine cannot keep a database under that
    // name: it takes fewer bytes than the file system, the journal's name beside it included. A step that puts a
    // new database file in place asks first, so that it never leaves a file behind that nothing can open.
    static void checkName(const QString& path);

    // Whether a shared connection of this process still holds the file (a
    // data source, recordset or handle on it; separate connections are the
    // opener's own to close).
    static bool isHeld(const QString& path);

    bool isOpen() const { return m_conn != nullptr; }
    QString path() const;
    bool isReadOnly() const;
    // Drops this handle; the file closes once nothing else holds it.
    void close() { m_conn.reset(); }

    // --- transactions (span every data source on this file) -------------
    void beginTrans();
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    // --- queries ---------------------------------------------------------
    // Runs a query of the program's dialect. Values enter only through the
    // `?` placeholders of `sql`, bound from `params` in order.
    std::shared_ptr<Recordset> openRecordset(const QString& sql, const QList<Variant>& params = {},
                                             RecordsetType type = RecordsetType::Dynaset) const;
    // The same rows, detached from the file (read-only, sortable): the
    // report framework's client-side recordset.
    std::shared_ptr<Recordset> openClientRecordset(const QString& sql, const QList<Variant>& params = {}) const;
    // The SQLite text a query of the program's dialect becomes.
    QString translate(const QString& sql) const;

    // --- catalogue -------------------------------------------------------
    QStringList tableNames() const;                          // user tables, in catalogue order
    std::optional<TableDef> findTable(const QString& name) const;  // case-insensitive
    TableDef table(const QString& name) const;               // 3265 when missing
    QList<RelationDef> relations() const;
    // The file's schema in one reading of its schema table, for judging a file from elsewhere before the program
    // works on it: how many objects it holds, the names of its triggers and of its views (a farm file of this
    // program has neither, and the catalogue above never lists them), and the fields and indexes of the tables
    // `wanted` picks by name, as the catalogue gives them but for the indexes' fields. Neither the catalogue nor
    // any index's fields are read, so that a file of thousands of tables is surveyed as fast as a farm.
    struct SchemaSurvey {
        qsizetype objects = 0;     // tables, indexes, views and triggers, the engine's own tables left out
        QStringList triggers;      // in file order
        QStringList views;         // in file order
        QList<TableDef> tables;    // in file order, with their fields and indexes (an index without its fields)
    };
    SchemaSurvey surveySchema(const std::function<bool(const QString& table)>& wanted) const;
    // The first row of `table` by the file's own column names, read in the engine's own statement: like the survey
    // it builds no catalogue and translates nothing, so that judging a file costs no more than its schema's one
    // reading. Empty when the table holds no row. Integers as Long (Double beyond it), reals as Double, the rest
    // as text, Null as Null.
    QList<std::pair<QString, Variant>> firstRow(const QString& table) const;

    // --- long binary fields ------------------------------------------------
    // The bytes of a LongBinary field, which no recordset reads or writes: set in the row whose `keyField` is
    // `key` (no row changes when none has it; empty bytes store Null), and read with the key of every row whose
    // `filterField` equals `filterValue` (every row when `filterField` is empty), in the order of the keys.
    // Table and field names are the catalogue's; a missing one raises 3265 as a query does.
    void setBinary(const QString& table, const QString& field, const QString& keyField, const Variant& key,
                   const QByteArray& bytes);
    QList<std::pair<Variant, QByteArray>> binaryValues(const QString& table, const QString& field, const QString& keyField,
                                                       const QString& filterField = QString(),
                                                       const Variant& filterValue = Variant()) const;

    // --- schema operations -----------------------------------------------
    // Existing table 3010; a field defined twice 3191.
    void createTable(const TableDef& table);
    // Existing rows get Null; a field defined twice 3191.
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);
    void createRelation(const RelationDef& relation);

    // --- bulk change ------------------------------------------------------
    // Deletes every row of the table in one statement, inside a running
    // transaction when there is one. Missing table 3265; a row that a
    // relation still refers to 3200, and then no row is deleted.
    void deleteAllRows(const QString& table);

    // --- schema rowsets (detached recordsets) ----------------------------
    // TABLE_NAME, TABLE_TYPE ("TABLE"); SQLite's own tables are left out.
    std::shared_ptr<Recordset> schemaTables() const;
    // FK_NAME, PK_TABLE_NAME, PK_COLUMN_NAME, FK_TABLE_NAME, FK_COLUMN_NAME,
    // ORDINAL: one row per column pair of every relation.
    std::shared_ptr<Recordset> schemaForeignKeys() const;

    // For the layer's own classes.
    const std::shared_ptr<dbdetail::Connection>& connection() const { return m_conn; }
    explicit Database(std::shared_ptr<dbdetail::Connection> conn) : m_conn(std::move(conn)) {}

private:
    dbdetail::Connection& conn() const;
    std::shared_ptr<dbdetail::Connection> m_conn;
};

// A step that may run long on a large farm (the backup's compaction and its check, the upgrade). While one lives in
// this thread, every statement of the layer's connections calls the installed tick about every 50 ms, so that the
// windows keep painting, and stops with 3059 as soon as a signal asks the program to end (os::EndSignals::pending):
// the statement is undone as a failed one is (a transaction it ran in with it), and the step's failure path takes
// over, in whose message the event loop hands the signal on to the program's end. Outside one a statement runs
// unasked.
class LongStep {
public:
    LongStep();
    ~LongStep();
    LongStep(const LongStep&) = delete;
    LongStep& operator=(const LongStep&) = delete;

    // Each tick (the view: repaints only, so that no posted event, queued call, input, timer or signal runs inside
    // the statement; none inside a statement it runs itself); gives back the one before. One that raises stops it.
    static std::function<void()> setTick(std::function<void()> tick);

    // Whether a statement that starts while a tick runs ends the process, naming its SQL (qFatal); gives back the
    // setting before. The test builds' main switches it on before any connection opens: the view's tick only
    // repaints, and a paint that reads the farm (a list that fetches its rows as it is drawn) is a fault that a
    // test must find. Off, as in the program, such a statement runs and is not ticked inside the tick.
    static bool forbidStatementsInTicks(bool forbidden);
};

// A multi-table save as one unit: rolls back unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    Database m_db;
    bool m_open = false;
};

// Name matching of the catalogue: case-insensitive for all letters, "ss"
// equal to "ß" ("Massnahmenarten" names Maßnahmenarten).
QString nameKey(const QString& name);
bool sameName(const QString& a, const QString& b);

} // namespace fq

#pragma once

// One SQLite connection with what the layer keeps beside it: the catalogue
// of tables and fields (re-read when another connection changed the schema,
// brought up to date table by table for this connection's own changes), a
// cache of write statements and one of queries, and the transaction depth.

#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/runtime/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace fq::dbdetail {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const QString& sql);   // raises the classic error for a bad query
    ~Statement();
    Statement(Statement&& other) noexcept : m_stmt(other.m_stmt) { other.m_stmt = nullptr; }
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Opens `file` as sqlite3_open_v2 does with `flags`, through the journal guard, with everything switched off
// through which a file from elsewhere could act beyond its rows: ordinary SQL that corrupts the file, functions
// of the schema the program did not mark innocuous, extension loading and views. Every connection opens here.
int openDefended(const QString& file, int flags, sqlite3** db);

// Plays a journal beside `file` back into it on a writable connection of its own; the engine's answer, with
// `askWriter` SQLITE_BUSY also when a journal stays because a write to the file is still going on.
int rollBackUnfinishedWrite(const QString& file, bool askWriter = false);

void bindValue(sqlite3_stmt* stmt, int index, const Variant& value);
void bindAll(sqlite3_stmt* stmt, const QList<Variant>& params);
// A column or function argument value by its storage (no declared type).
Variant plainValue(sqlite3_value* value);

// The declared type of a column, read back from its declaration.
struct DeclaredType {
    FieldType type = FieldType::Memo;
    int size = 0;
    bool allowZeroLength = true;
    bool autoIncrement = false;
};
DeclaredType parseDeclaredType(const QString& decl, bool primaryKey);
QString declarationOf(const FieldDef& field);   // "LONG", "TEXT(50)", ...
// The index of the file's schema entry `name` (its statement `sql`) on `table`, as the program names it: without
// the table's name before a colon, a primary one without ":PK". Its fields are not read here.
IndexDef indexOfEntry(const QString& table, const QString& name, const QString& sql);
int fixedSize(FieldType type);

struct QueryPlan;   // RecordsetData.h

struct CatalogTable {
    TableDef def;                     // fields and indexes: see Catalogue::find
    QList<RelationDef> relations;     // relations in which this table refers
    QString createSql;
    qint64 fileOrder = 0;             // the table's place in the file's schema
    bool detailed = false;            // fields and indexes read
};

// The tables of one file. The list names every table with its relations; a
// table's fields and indexes are read when find() first hands it out, since
// a window's query touches a few of a farm's tables.
class Catalogue {
public:
    explicit Catalogue(sqlite3* db = nullptr) : m_db(db) {}

    // Reads the list of tables again (details follow on use).
    void reload();
    // Reads the entry of table `name` again after a schema change of this
    // connection that touched only it (and may have moved it to the end).
    void reload(const QString& name);

    // In file order; fields and indexes only of tables find() returned.
    const QList<CatalogTable>& tables() const { return m_tables; }
    // With its fields and indexes; nullptr when unknown.
    const CatalogTable* find(const QString& name) const;

private:
    void readDetails(CatalogTable& table) const;
    void index();

    sqlite3* m_db;
    mutable QList<CatalogTable> m_tables;
    QHash<QString, int> m_byKey;
    // Prepared once: a farm file has dozens of tables to detail.
    Statement m_list;
    mutable Statement m_fields, m_indexes;
};

class Connection {
public:
    static std::shared_ptr<Connection> open(const QString& path, const OpenOptions& options, bool create);
    static bool isHeld(const QString& path);
    // Raises 3024 naming the path when the engine cannot keep a database under that name.
    static void checkName(const QString& path);
    ~Connection();

    sqlite3* db() const { return m_db; }
    QString path() const { return m_path; }
    bool readOnly() const { return m_readOnly; }

    // Re-read when another connection changed the schema.
    const Catalogue& catalogue();
    // Whether the catalogue read last still describes the file. When another connection changed the schema it is
    // read again, the kept query plans are dropped, and the answer is false. Asked while a statement of this
    // connection holds its read transaction, the check takes no lock of its own.
    bool catalogueCurrent();
    // After this connection changed the schema of `table` alone, with the
    // catalogue read just before: only that table is read again.
    void tableChanged(const QString& table);
    // After any other change: everything is read again.
    void schemaChanged();

    // Runs statements without results (schema work, transactions).
    void exec(const QString& sql, DbOperation op = DbOperation::Schema);
    // A write statement kept prepared until the schema changes.
    sqlite3_stmt* cached(const QString& sql);
    // Changes whenever cached statements were dropped.
    int cacheGeneration() const { return m_cacheGeneration; }

    int transactionDepth = 0;

    // The queries this connection ran, by their text in the program's dialect: translated and prepared once,
    // kept until the schema changes (by this connection or another) or the store is full.
    std::shared_ptr<QueryPlan> queryPlan(const QString& sql) const { return m_queryPlans.value(sql); }
    void keepQueryPlan(const QString& sql, std::shared_ptr<QueryPlan> plan);

private:
    Connection(sqlite3* db, const QString& path, bool readOnly);
    int schemaVersion();
    void dropCachedStatements();

    sqlite3* m_db;
    QString m_path;
    bool m_readOnly;
    Catalogue m_catalogue;
    int m_catalogueVersion = -1;
    sqlite3_stmt* m_versionStmt = nullptr;
    QHash<QString, sqlite3_stmt*> m_cache;
    int m_cacheGeneration = 0;
    QHash<QString, std::shared_ptr<QueryPlan>> m_queryPlans;
};

// The order of the FQTEXT collation: case-insensitive for all letters, and
// accented letters sort with their base letter ("Äpfel" beside "Apfel").
int compareText(const QString& a, const QString& b);

// Functions, LIKE and the FQTEXT collation every connection of the layer
// carries; also for the benchmark's plain connections.
void installTextRules(sqlite3* db);

// A failure of the program's own code inside an SQL function, kept until the
// statement reports it, so that its classic number reaches the caller.
void rethrowPendingFunctionError();

} // namespace fq::dbdetail

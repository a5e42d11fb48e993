#include "platform/db/Connection.h"

#include "platform/db/JournalGuard.h"
#include "platform/os/EndSignals.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <chrono>
#include <utility>

namespace fq::dbdetail {

namespace {

// One connection per file and mode in this process, so that a transaction
// spans every data source on the farm file. Never destroyed: data sources
// held by the program's own statics close their connections at exit, after
// a plain static here would already be gone.
QHash<QString, std::weak_ptr<Connection>>& registry()
{
    static auto* r = new QHash<QString, std::weak_ptr<Connection>>();
    return *r;
}

QString registryKey(const QString& path, bool readOnly)
{
    return path + (readOnly ? QStringLiteral("|ro") : QStringLiteral("|rw"));
}

QString canonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The long steps running in this thread, and what they do at each tick.
thread_local int longSteps = 0;
thread_local std::chrono::steady_clock::time_point lastTick;
// A tick whose painting runs a statement of its own is not ticked again inside it.
thread_local bool ticking = false;
// Whether such a statement is a fault (LongStep::forbidStatementsInTicks): connections opened while it is watch
// every statement's start.
bool statementsInTicksForbidden = false;
constexpr auto TickInterval = std::chrono::milliseconds(50);
// Virtual machine instructions between two calls of the progress handler: a few microseconds' work.
constexpr int InstructionsPerCall = 1000;

std::function<void()>& tick()
{
    static auto* t = new std::function<void()>();
    return *t;
}

int progress(void*)
{
    if (longSteps == 0)
        return 0;
    if (os::EndSignals::pending())
        return 1;
    const auto now = std::chrono::steady_clock::now();
    if (ticking || now - lastTick < TickInterval)
        return 0;
    lastTick = now;
    try {
        const QScopedValueRollback inTick(ticking, true);
        if (tick())
            tick()();
    } catch (...) {
        // Nothing may unwind through the engine.
        return 1;
    }
    return os::EndSignals::pending() ? 1 : 0;
}

int statementStarted(unsigned, void*, void* statement, void*)
{
    if (ticking && statementsInTicksForbidden)
        qFatal("A statement started while a long step's tick painted: %s",
               sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
}

void runPragma(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, DbOperation::Open);
}

} // namespace

int openDefended(const QString& file, int flags, sqlite3** db)
{
    const int rc = openGuarded(file, flags, db);
    if (rc != SQLITE_OK)
        return rc;
    // The program's own schema has no view and no trigger, and its queries name its tables: a user's view beside
    // them (the sqlite3 shell is welcome on a farm file) is never read, nor one that stands where a table of the
    // program is missing. The opening of a farm refuses a file that holds a trigger (BetriebsdateiMangel), and a
    // path that never passed that check runs none either.
    for (const auto& [option, value] : {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                       std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
                                       std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                                       std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}})
        if (const int refused = sqlite3_db_config(*db, option, value, nullptr); refused != SQLITE_OK)
            return refused;
    return SQLITE_OK;
}

// A write cut short by a crash or a power loss leaves its journal beside the file, and the file as it was
// before the write only once the journal is played back. The engine does that as it first reads, but only on a
// connection that may write: a read-only one refuses the file until then. So a read-only opening lets a
// writable connection read first. A file that cannot be written keeps its journal, and the read-only opening
// that follows refuses it as before: an opening never removes a journal.
int rollBackUnfinishedWrite(const QString& file, bool askWriter)
{
    if (!QFileInfo::exists(os::journalFileOf(file)))
        return SQLITE_OK;
    sqlite3* db = nullptr;
    int rc = openDefended(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &db);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 0) {
        sqlite3_busy_timeout(db, 250);
        rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        // A journal that stays may be that of a write still going on: its writer holds the file against others.
        if (askWriter && rc == SQLITE_OK && QFileInfo::exists(os::journalFileOf(file)))
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return rc;
}

// --- statements and values -------------------------------------------------

Statement::Statement(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        raiseSqlite(db, rc, DbOperation::Query);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

void bindValue(sqlite3_stmt* stmt, int index, const Variant& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::nullptr_t>) {
                sqlite3_bind_null(stmt, index);
            } else if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_int(stmt, index, v ? -1 : 0);
            } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t>
                                 || std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_int64(stmt, index, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                sqlite3_bind_double(stmt, index, double(v));
            } else if constexpr (std::is_same_v<T, Currency>) {
                sqlite3_bind_double(stmt, index, v.toDouble());
            } else if constexpr (std::is_same_v<T, DateValue>) {
                sqlite3_bind_double(stmt, index, v.serial);
            } else {
                const QByteArray utf8 = v.toUtf8();
                sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            }
        },
        value.storage());
}

void bindAll(sqlite3_stmt* stmt, const QList<Variant>& params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (params.size() < expected)
        raiseDb(err::DbTooFewParameters, QStringLiteral("%1 erwartet").arg(expected - params.size()));
    for (int i = 0; i < expected; ++i)
        bindValue(stmt, i + 1, params[i]);
}

// --- declared types ----------------------------------------------------------

int fixedSize(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long:
    case FieldType::Single: return 4;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date: return 8;
    case FieldType::Text:
    case FieldType::LongBinary:
    case FieldType::Memo: return 0;
    }
    return 0;
}

namespace {

// "WORD(n)", blanks allowed around the number and before the bracket: the word and n; otherwise nothing. Read by
// hand, since every field of every table read passes here.
bool sizedDeclaration(const QString& decl, QString& word, int& size)
{
    const qsizetype open = decl.indexOf(QLatin1Char('('));
    if (open <= 0 || !decl.endsWith(QLatin1Char(')')))
        return false;
    const QString name = decl.left(open).trimmed();
    const QString number = decl.mid(open + 1, decl.size() - open - 2).trimmed();
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (name.isEmpty() || number.isEmpty() || !std::all_of(name.begin(), name.end(), wordChar)
        || !std::all_of(number.begin(), number.end(), digit))
        return false;
    word = name;
    size = number.toInt();
    return true;
}

} // namespace

DeclaredType parseDeclaredType(const QString& declaration, bool primaryKey)
{
    const QString decl = declaration.trimmed().toUpper();
    QString word = decl;
    int size = 0;
    sizedDeclaration(decl, word, size);
    auto fixed = [](FieldType t) { return DeclaredType{t, fixedSize(t), false, false}; };
    if (word == QLatin1String("BIT")) return fixed(FieldType::Boolean);
    if (word == QLatin1String("BYTE")) return fixed(FieldType::Byte);
    if (word == QLatin1String("SHORT")) return fixed(FieldType::Integer);
    if (word == QLatin1String("LONG")) return fixed(FieldType::Long);
    if (word == QLatin1String("INTEGER")) return {FieldType::Long, 4, false, primaryKey};
    if (word == QLatin1String("CURRENCY")) return fixed(FieldType::Currency);
    if (word == QLatin1String("SINGLE")) return fixed(FieldType::Single);
    if (word == QLatin1String("DOUBLE")) return fixed(FieldType::Double);
    if (word == QLatin1String("DATETIME")) return fixed(FieldType::Date);
    if (word == QLatin1String("TEXT") && size > 0) return {FieldType::Text, size, false, false};
    if (word == QLatin1String("TEXT_ZL") && size > 0) return {FieldType::Text, size, true, false};
    if (word == QLatin1String("LONGTEXT")) return {FieldType::Memo, 0, false, false};
    if (word == QLatin1String("LONGTEXT_ZL")) return {FieldType::Memo, 0, true, false};
    if (word == QLatin1String("LONGBINARY")) return {FieldType::LongBinary, 0, false, false};
    // Declarations of other origin: by SQLite's affinity rules.
    if (decl.contains(QLatin1String("INT"))) return {FieldType::Long, 4, false, false};
    if (decl.contains(QLatin1String("CHAR")) || decl.contains(QLatin1String("CLOB")) || decl.contains(QLatin1String("TEXT")))
        return size > 0 ? DeclaredType{FieldType::Text, size, true, false} : DeclaredType{FieldType::Memo, 0, true, false};
    if (decl.contains(QLatin1String("REAL")) || decl.contains(QLatin1String("FLOA")) || decl.contains(QLatin1String("DOUB"))
        || !decl.isEmpty())
        return fixed(FieldType::Double);
    return {FieldType::Memo, 0, true, false};
}

QString declarationOf(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Boolean: return QStringLiteral("BIT");
    case FieldType::Byte: return QStringLiteral("BYTE");
    case FieldType::Integer: return QStringLiteral("SHORT");
    case FieldType::Long: return f.autoIncrement ? QStringLiteral("INTEGER") : QStringLiteral("LONG");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("SINGLE");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Text:
        return QStringLiteral("%1(%2)").arg(f.allowZeroLength ? QStringLiteral("TEXT_ZL") : QStringLiteral("TEXT")).arg(f.size);
    case FieldType::Memo: return f.allowZeroLength ? QStringLiteral("LONGTEXT_ZL") : QStringLiteral("LONGTEXT");
    case FieldType::LongBinary: return QStringLiteral("LONGBINARY");
    }
    return QString();
}

// --- catalogue ---------------------------------------------------------------

namespace {

QString columnText(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

// Runs the prepared `st` for each of its rows and leaves it reset, so that it
// holds no read lock in between.
template <typename Each>
void eachRow(sqlite3* db, sqlite3_stmt* st, Each each)
{
    struct Reset {
        sqlite3_stmt* st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        each(st);
    if (rc != SQLITE_DONE)
        raiseSqlite(db, rc, DbOperation::Query);
}

void prepareOnce(Statement& st, sqlite3* db, const char* sql)
{
    if (!st.get())
        st = Statement(db, QString::fromLatin1(sql));
}

// Relations are the named foreign keys this layer writes into the table.
QList<RelationDef> relationsOf(const QString& table, const QString& createSql)
{
    static const QRegularExpression fk(QStringLiteral(
        R"re(CONSTRAINT\s+"((?:[^"]|"")*)"\s+FOREIGN\s+KEY\s*\(([^)]*)\)\s*REFERENCES\s+"((?:[^"]|"")*)"\s*\(([^)]*)\))re"));
    auto names = [](const QString& list) {
        QStringList out;
        for (QString n : list.split(QLatin1Char(','))) {
            n = n.trimmed();
            if (n.startsWith(QLatin1Char('"')))
                n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            out << n;
        }
        return out;
    };
    QList<RelationDef> relations;
    for (auto it = fk.globalMatch(createSql); it.hasNext();) {
        const auto m = it.next();
        RelationDef r;
        r.name = m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
        r.foreignTable = table;
        r.table = m.captured(3).replace(QLatin1String("\"\""), QLatin1String("\""));
        const QStringList own = names(m.captured(2));
        const QStringList other = names(m.captured(4));
        for (int i = 0; i < own.size() && i < other.size(); ++i)
            r.fields.push_back({other[i], own[i]});
        relations.push_back(r);
    }
    return relations;
}

} // namespace

void Catalogue::reload()
{
    reload(QString());
}

void Catalogue::reload(const QString& name)
{
    const QString table = name;   // `name` may be the entry's own, which goes below
    // The user tables in file order (SQLite's own and a half-done rebuild left out); one of them when named.
    prepareOnce(m_list, m_db,
                "SELECT rowid, name, sql FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                "AND substr(name, 1, 11) <> 'fq_rebuild_' AND (?1 IS NULL OR name = ?1) ORDER BY rowid");
    if (table.isNull())
        sqlite3_bind_null(m_list.get(), 1);
    else
        bindValue(m_list.get(), 1, Variant(table));
    QList<CatalogTable> read;
    eachRow(m_db, m_list.get(), [&](sqlite3_stmt* st) {
        CatalogTable t;
        t.fileOrder = sqlite3_column_int64(st, 0);
        t.def.name = columnText(st, 1);
        t.createSql = columnText(st, 2);
        t.relations = relationsOf(t.def.name, t.createSql);
        read.push_back(std::move(t));
    });
    if (table.isNull()) {
        m_tables = std::move(read);
    } else {
        const auto old = std::find_if(m_tables.begin(), m_tables.end(), [&](const CatalogTable& t) { return t.def.name == table; });
        if (old != m_tables.end() && read.size() == 1 && read.front().fileOrder == old->fileOrder) {
            *old = std::move(read.front());   // in its place: the name index stays right
            return;
        }
        if (old != m_tables.end())
            m_tables.erase(old);
        for (CatalogTable& t : read) {
            const auto at = std::upper_bound(m_tables.begin(), m_tables.end(), t.fileOrder,
                                             [](qint64 order, const CatalogTable& other) { return order < other.fileOrder; });
            m_tables.insert(at, std::move(t));
        }
    }
    index();
}

void Catalogue::index()
{
    m_byKey.clear();
    for (int i = 0; i < int(m_tables.size()); ++i)
        m_byKey.insert(nameKey(m_tables[i].def.name), i);
}

IndexDef indexOfEntry(const QString& table, const QString& name, const QString& sql)
{
    IndexDef index;
    index.name = name.startsWith(table + QLatin1Char(':')) ? name.mid(table.size() + 1) : name;
    if (index.name.endsWith(QLatin1String(":PK"))) {
        index.name.chop(3);
        index.primary = true;
    }
    index.unique = sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
    return index;
}

void Catalogue::readDetails(CatalogTable& t) const
{
    prepareOnce(m_fields, m_db, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
    prepareOnce(m_indexes, m_db,
                "SELECT m.name, m.sql, i.name FROM sqlite_master m, pragma_index_info(m.name) i "
                "WHERE m.type = 'index' AND m.tbl_name = ?1 AND m.sql IS NOT NULL ORDER BY m.rowid, i.seqno");
    TableDef def;
    def.name = t.def.name;
    bindValue(m_fields.get(), 1, Variant(t.def.name));
    eachRow(m_db, m_fields.get(), [&](sqlite3_stmt* st) {
        const DeclaredType type = parseDeclaredType(columnText(st, 1), sqlite3_column_int(st, 2) > 0);
        FieldDef f;
        f.name = columnText(st, 0);
        f.type = type.type;
        f.size = type.size;
        f.allowZeroLength = type.allowZeroLength;
        f.autoIncrement = type.autoIncrement;
        def.fields.append(f);
    });
    bindValue(m_indexes.get(), 1, Variant(t.def.name));
    QString lastIndex;
    eachRow(m_db, m_indexes.get(), [&](sqlite3_stmt* st) {
        const QString name = columnText(st, 0);
        if (name != lastIndex) {
            lastIndex = name;
            def.indexes.push_back(indexOfEntry(t.def.name, name, columnText(st, 1)));
        }
        def.indexes.back().fields << columnText(st, 2);
    });
    t.def = std::move(def);
    t.detailed = true;
}

const CatalogTable* Catalogue::find(const QString& name) const
{
    const int i = m_byKey.value(nameKey(name), -1);
    if (i < 0)
        return nullptr;
    CatalogTable& t = m_tables[i];
    if (!t.detailed)
        readDetails(t);
    return &t;
}

// --- connection ----------------------------------------------------------------

std::shared_ptr<Connection> Connection::open(const QString& path, const OpenOptions& options, bool create)
{
    const QString file = canonicalPath(path);
    const QString key = registryKey(file, options.readOnly);
    if (!create && !options.separateConnection)
        if (auto existing = registry().value(key).lock())
            return existing;
    checkName(path);
    const bool exists = QFileInfo(file).isFile();
    if (create && QFileInfo::exists(file))
        raiseDb(err::DbDatabaseExists, path);
    // A folder or a pipe of that name is there, but no file: the message says which.
    if (!create && !exists)
        raiseDb(err::DbFileNotFound, os::placeIs(path, os::whatLiesAt(path)));

    if (options.readOnly)
        rollBackUnfinishedWrite(file);
    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // Each connection serves the user-interface thread only.
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = openDefended(file, flags, &db);
    struct Guard {
        sqlite3* db;
        ~Guard() { if (db) sqlite3_close_v2(db); }
    } guard{db};
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, DbOperation::Open, path);
    if (!options.readOnly && sqlite3_db_readonly(db, "main") == 1)
        raiseDb(err::DbFileInUse, path);
    sqlite3_extended_result_codes(db, 1);
    // "..." is a name, never a text: a misspelt field must fail, not match a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 250);
    sqlite3_progress_handler(db, InstructionsPerCall, progress, nullptr);
    if (statementsInTicksForbidden)
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, statementStarted, nullptr);
    installTextRules(db);
    runPragma(db, "PRAGMA foreign_keys = ON");
    // A rollback journal with full syncs: a crash leaves the farm file whole,
    // and a closed file is complete on its own for copies and backups.
    if (!options.readOnly) {
        runPragma(db, "PRAGMA journal_mode = DELETE");
        runPragma(db, "PRAGMA synchronous = FULL");
    }
    runPragma(db, "PRAGMA schema_version");   // reads the header: a foreign file fails here

    // A file just created has its canonical name only now.
    const QString opened = canonicalPath(file);
    std::shared_ptr<Connection> conn(new Connection(db, opened, options.readOnly));
    guard.db = nullptr;
    if (!options.separateConnection)
        registry().insert(registryKey(opened, options.readOnly), conn);
    return conn;
}

bool Connection::isHeld(const QString& path)
{
    const QString file = canonicalPath(path);
    for (auto it = registry().cbegin(); it != registry().cend(); ++it)
        if (!it.value().expired() && (it.key() == registryKey(file, false) || it.key() == registryKey(file, true)))
            return true;
    return false;
}

void Connection::checkName(const QString& path)
{
    // The engine keeps the full name of a database and the name of its journal beside it within one bound.
    const qsizetype longest = sqlite3_vfs_find(nullptr)->mxPathname - os::journalFileOf(QString()).size();
    if (os::nameTooLong(path, longest))
        raiseDb(err::DbFileNotFound, os::placeIs(path, os::whatLiesAt(path, longest)));
}

Connection::Connection(sqlite3* db, const QString& path, bool readOnly)
    : m_db(db), m_path(path), m_readOnly(readOnly), m_catalogue(db)
{
}

Connection::~Connection()
{
    m_queryPlans.clear();   // their statements go before the connection
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    sqlite3_finalize(m_versionStmt);
    m_catalogue = Catalogue();   // its statements go before the connection
    sqlite3_close_v2(m_db);
    const QString key = registryKey(m_path, m_readOnly);
    if (auto it = registry().find(key); it != registry().end() && it->expired())
        registry().erase(it);
}

int Connection::schemaVersion()
{
    if (!m_versionStmt)
        if (const int rc = sqlite3_prepare_v3(m_db, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                                              &m_versionStmt, nullptr);
            rc != SQLITE_OK)
            raiseSqlite(m_db, rc, DbOperation::Query);
    const int rc = sqlite3_step(m_versionStmt);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(m_versionStmt);
        raiseSqlite(m_db, rc, DbOperation::Query);
    }
    const int version = sqlite3_column_int(m_versionStmt, 0);
    sqlite3_reset(m_versionStmt);
    return version;
}

bool Connection::catalogueCurrent()
{
    const int version = schemaVersion();
    if (version == m_catalogueVersion)
        return true;
    m_catalogue.reload();
    m_catalogueVersion = version;
    m_queryPlans.clear();   // translated against the catalogue read before
    return false;
}

const Catalogue& Connection::catalogue()
{
    catalogueCurrent();
    return m_catalogue;
}

void Connection::tableChanged(const QString& table)
{
    dropCachedStatements();
    if (m_catalogueVersion < 0)
        return;
    m_catalogue.reload(table);
    m_catalogueVersion = schemaVersion();
}

void Connection::schemaChanged()
{
    dropCachedStatements();
    m_catalogueVersion = -1;
}

void Connection::keepQueryPlan(const QString& sql, std::shared_ptr<QueryPlan> plan)
{
    // A program that builds its queries with values in the text would fill the store without end.
    constexpr qsizetype MostPlans = 256;
    if (m_queryPlans.size() >= MostPlans)
        m_queryPlans.clear();
    m_queryPlans.insert(sql, std::move(plan));
}

void Connection::dropCachedStatements()
{
    ++m_cacheGeneration;
    m_queryPlans.clear();
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
}

void Connection::exec(const QString& sql, DbOperation op)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        rethrowPendingFunctionError();
        raiseSqlite(m_db, rc, op);
    }
}

sqlite3_stmt* Connection::cached(const QString& sql)
{
    if (sqlite3_stmt* s = m_cache.value(sql))
        return s;
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        raiseSqlite(m_db, rc, DbOperation::Query);
    }
    m_cache.insert(sql, s);
    return s;
}

} // namespace fq::dbdetail

namespace fq {

LongStep::LongStep()
{
    if (dbdetail::longSteps++ == 0)
        dbdetail::lastTick = std::chrono::steady_clock::now();
}

LongStep::~LongStep()
{
    --dbdetail::longSteps;
}

std::function<void()> LongStep::setTick(std::function<void()> tick)
{
    return std::exchange(dbdetail::tick(), std::move(tick));
}

bool LongStep::forbidStatementsInTicks(bool forbidden)
{
    return std::exchange(dbdetail::statementsInTicksForbidden, forbidden);
}

} // namespace fq

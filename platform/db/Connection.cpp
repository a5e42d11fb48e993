#include "platform/db/Connection.h"

#include "platform/runtime/RuntimeError.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace fq::dbdetail {

namespace {

// One connection per file and mode in this process, so that a transaction
// spans every data source on the farm file.
QHash<QString, std::weak_ptr<Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<Connection>> r;
    return r;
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

void runPragma(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc, DbOperation::Open);
}

} // namespace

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

Variant plainValue(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return Variant(std::int64_t(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(value));
    case SQLITE_NULL: return Variant::null();
    default:
        return Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                         sqlite3_value_bytes(value)));
    }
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
    case FieldType::Memo: return 0;
    }
    return 0;
}

DeclaredType parseDeclaredType(const QString& declaration, bool primaryKey)
{
    static const QRegularExpression sized(QStringLiteral(R"(^(\w+)\s*\(\s*(\d+)\s*\)$)"));
    const QString decl = declaration.trimmed().toUpper();
    QString word = decl;
    int size = 0;
    if (const auto m = sized.match(decl); m.hasMatch()) {
        word = m.captured(1);
        size = m.captured(2).toInt();
    }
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
    }
    return QString();
}

// --- catalogue ---------------------------------------------------------------

const CatalogTable* Catalogue::find(const QString& name) const
{
    const int i = tableByKey.value(nameKey(name), -1);
    return i < 0 ? nullptr : &tables[i];
}

const FieldDef* Catalogue::field(const CatalogTable& table, const QString& name) const
{
    const int i = table.fieldByKey.value(nameKey(name), -1);
    return i < 0 ? nullptr : &table.def.fields[i];
}

// --- connection ----------------------------------------------------------------

std::shared_ptr<Connection> Connection::open(const QString& path, const OpenOptions& options, bool create)
{
    const QString file = canonicalPath(path);
    const QString key = registryKey(file, options.readOnly);
    if (!create && !options.separateConnection)
        if (auto existing = registry().value(key).lock())
            return existing;
    const bool exists = QFileInfo(file).isFile();
    if (create && QFileInfo::exists(file))
        raiseDb(err::DbDatabaseExists, path);
    if (!create && !exists)
        raiseDb(err::DbFileNotFound, path);

    int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    // Each connection serves the user-interface thread only.
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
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

Connection::Connection(sqlite3* db, const QString& path, bool readOnly)
    : m_db(db), m_path(path), m_readOnly(readOnly)
{
}

Connection::~Connection()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    sqlite3_finalize(m_versionStmt);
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

const Catalogue& Connection::catalogue()
{
    const int version = schemaVersion();
    if (version != m_catalogueVersion) {
        loadCatalogue();
        m_catalogueVersion = version;
    }
    return m_catalogue;
}

void Connection::schemaChanged()
{
    m_catalogueVersion = -1;
    ++m_cacheGeneration;
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
}

void Connection::loadCatalogue()
{
    Catalogue cat;
    {
        Statement st(m_db, QStringLiteral(
            "SELECT m.name, m.sql, p.name, p.type, p.pk FROM sqlite_master m, pragma_table_info(m.name) p "
            "WHERE m.type = 'table' AND substr(m.name, 1, 7) <> 'sqlite_' AND substr(m.name, 1, 11) <> 'fq_rebuild_' "
            "ORDER BY m.rowid, p.cid"));
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
            if (cat.tables.isEmpty() || cat.tables.back().def.name != table) {
                CatalogTable t;
                t.def.name = table;
                t.createSql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
                cat.tableByKey.insert(nameKey(table), int(cat.tables.size()));
                cat.tables.push_back(t);
            }
            CatalogTable& t = cat.tables.back();
            const DeclaredType type = parseDeclaredType(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 3))),
                sqlite3_column_int(st.get(), 4) > 0);
            FieldDef f;
            f.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2)));
            f.type = type.type;
            f.size = type.size;
            f.allowZeroLength = type.allowZeroLength;
            f.autoIncrement = type.autoIncrement;
            t.fieldByKey.insert(nameKey(f.name), int(t.def.fields.size()));
            t.def.fields.push_back(f);
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(m_db, rc, DbOperation::Query);
    }
    {
        Statement st(m_db, QStringLiteral(
            "SELECT m.tbl_name, m.name, m.sql, i.name FROM sqlite_master m, pragma_index_info(m.name) i "
            "WHERE m.type = 'index' AND m.sql IS NOT NULL ORDER BY m.rowid, i.seqno"));
        QString lastIndex;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
            const int ti = cat.tableByKey.value(nameKey(table), -1);
            if (ti < 0)
                continue;
            CatalogTable& t = cat.tables[ti];
            if (name != lastIndex) {
                lastIndex = name;
                IndexDef index;
                index.name = name.startsWith(table + QLatin1Char(':')) ? name.mid(table.size() + 1) : name;
                if (index.name.endsWith(QLatin1String(":PK"))) {
                    index.name.chop(3);
                    index.primary = true;
                }
                const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2)));
                index.unique = sql.startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive);
                t.def.indexes.push_back(index);
            }
            t.def.indexes.back().fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 3)));
        }
        if (rc != SQLITE_DONE)
            raiseSqlite(m_db, rc, DbOperation::Query);
    }
    // Relations are the named foreign keys this layer writes into the table.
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
    for (CatalogTable& t : cat.tables) {
        for (auto it = fk.globalMatch(t.createSql); it.hasNext();) {
            const auto m = it.next();
            RelationDef r;
            r.name = m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
            r.foreignTable = t.def.name;
            r.table = m.captured(3).replace(QLatin1String("\"\""), QLatin1String("\""));
            const QStringList own = names(m.captured(2));
            const QStringList other = names(m.captured(4));
            for (int i = 0; i < own.size() && i < other.size(); ++i)
                r.fields.push_back({other[i], own[i]});
            t.relations.push_back(r);
        }
    }
    m_catalogue = std::move(cat);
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

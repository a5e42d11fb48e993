/*
 * Opens, checks and changes SQLite files for the program and answers questions about their tables.
 * A Database is a thin handle: its work goes through the shared Connection, whose catalogue
 * resolves names without regard to case and whose transaction depth turns nested transactions into
 * savepoints. Schema changes follow one path: look the table up in the catalogue, check the
 * request, run the statement with quoted names, then tell the connection what changed so that the
 * next lookup sees it. Queries are handed to the recordset functions, while binary fields and the
 * schema survey use statements of their own.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/JournalGuard.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqlTranslator.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace fq {

using namespace dbdetail;

namespace {

char16_t asciiLower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
}

bool asciiOnly(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

// Two names are the same when their keys are equal. The first letter beyond ASCII sends the whole
// name through Unicode folding, with "ß" written as "ss": "Straße" and "STRASSE" both give
// "strasse".
QString nameKey(const QString& name)
{
    // Most names are plain ASCII: lower-case them without the Unicode tables, in one copy.
    const char16_t* const begin = reinterpret_cast<const char16_t*>(name.constData());
    const char16_t* const end = begin + name.size();
    bool upper = false;
    for (const char16_t* c = begin; c != end; ++c) {
        if (*c >= 0x80) {
            QString key = name.toCaseFolded();
            key.replace(QChar(0x00DF), QLatin1String("ss"));
            return key;
        }
        upper = upper || (*c >= 'A' && *c <= 'Z');
    }
    // A name without capitals is its own key; returning it shares its text instead of allocating a
    // new one.
    if (!upper)
        return name;
    QString key(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (const char16_t* c = begin; c != end; ++c, ++out)
        *out = asciiLower(*c);
    return key;
}

// "Groß" and "GROSS" agree in three letters, then "ß" meets "S" and the keys decide: both are
// "gross", so the names are the same although their lengths differ.
bool sameName(const QString& a, const QString& b)
{
    // Plain ASCII letter by letter, without making a key; the keys once a name holds more than ASCII (a folded
    // letter may stand for two: "ß" and "ss"). A difference in ASCII before it is one in the keys too.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return nameKey(a) == nameKey(b);
        if (asciiLower(x) != asciiLower(y))
            return false;
    }
    // Here the common part is equal. A longer name whose rest is plain ASCII has a longer key and
    // differs, as "Cow" and "Cows" do; a rest with other letters is left to the keys.
    if (a.size() == b.size())
        return true;
    const QString& longer = a.size() > b.size() ? a : b;
    return !asciiOnly(QStringView(longer).mid(common)) && nameKey(a) == nameKey(b);
}

FieldList::FieldList(QList<FieldDef> fields) : m_fields(std::move(fields))
{
    rebuildKeys();
}

// The key is entered first, while the size of the list is still the position the new field will
// take.
void FieldList::append(const FieldDef& field)
{
    keyOf(int(m_fields.size()), field);
    m_fields.append(field);
}

int FieldList::indexOf(const QString& fieldName) const
{
    return m_byKey.value(nameKey(fieldName), -1);
}

// The keys hold positions in m_fields, so they have to be built anew whenever the list is replaced
// as a whole.
void FieldList::rebuildKeys()
{
    m_byKey.clear();
    m_byKey.reserve(m_fields.size());
    for (int i = 0; i < int(m_fields.size()); ++i)
        keyOf(i, m_fields[i]);
}

void FieldList::keyOf(int position, const FieldDef& field)
{
    // Of two fields of one name the first is found, as a walk through the list finds it.
    const qsizetype before = m_byKey.size();
    // The [] operator adds a missing key, and the grown size tells that it was missing. With
    // "Name" at 0 and "NAME" at 1, the second finds the key "name" present and leaves its 0 alone.
    int& slot = m_byKey[nameKey(field.name)];
    if (m_byKey.size() != before)
        slot = position;
}

// The pointer leads into this table's own field list and holds until that list changes or goes
// away.
const FieldDef* TableDef::field(const QString& fieldName) const
{
    const int i = fields.indexOf(fieldName);
    return i < 0 ? nullptr : &fields[i];
}

namespace {

// Makes a name usable as an SQL identifier whatever it contains. A quote inside is doubled so that
// it does not end the identifier: a"b becomes "a""b".
QString quotedName(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

constexpr int DefaultTextSize = 50;

// The column definition of a field; text compares by the FQTEXT collation.
QString columnDefinition(FieldDef f)
{
    // The field is a copy, so filling in the size leaves the caller's definition as it was. A size
    // of 0 becomes 50, 255 still passes and 256 raises.
    if (f.type == FieldType::Text) {
        if (f.size <= 0)
            f.size = DefaultTextSize;
        if (f.size > 255)
            raiseDb(err::DbInvalidArgument, f.name);
    }
    if (f.autoIncrement && f.type != FieldType::Long)
        raiseDb(err::DbInvalidArgument, f.name);
    QString def = quotedName(f.name) + QLatin1Char(' ') + declarationOf(f);
    // With AUTOINCREMENT the engine records the highest number given out in its table
    // sqlite_sequence, which counterOf and restoreCounter work on. A deleted last row therefore
    // does not free its number.
    if (f.autoIncrement)
        def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        def += QStringLiteral(" COLLATE FQTEXT");
    return def;
}

QString columnList(const QStringList& names)
{
    QStringList quotedNames;
    for (const QString& n : names)
        quotedNames << quotedName(n);
    return quotedNames.join(QLatin1Char(','));
}

// The catalogue's spelling of each field of `table`; 3265 for an unknown one.
QStringList resolveFields(const CatalogTable& table, const QStringList& fields)
{
    // The result keeps the order of the request, and callers rely on it: they pick the names out
    // by position.
    QStringList out;
    for (const QString& f : fields) {
        const FieldDef* def = table.def.field(f);
        if (!def)
            raiseDb(err::DbItemNotFound, f);
        out << def->name;
    }
    return out;
}

// The last number the auto-numbered key of `table` handed out.
qint64 counterOf(Connection& c, const QString& table)
{
    // The engine adds a table's row to sqlite_sequence with its first numbered record, so a table
    // still unused gives 0. The table sqlite_sequence itself exists once the file has had an
    // AUTOINCREMENT table; createRelation asks just for tables that have such a field.
    Statement st(c.db(), QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    bindValue(st.get(), 1, Variant(table));
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : 0;
}

// A rebuilt table keeps numbering after the highest number ever handed out.
void restoreCounter(Connection& c, const QString& table, qint64 seq)
{
    // The name is not unique in sqlite_sequence, so the old row must go first; otherwise the table
    // would have two counters.
    Statement del(c.db(), QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
    bindValue(del.get(), 1, Variant(table));
    sqlite3_step(del.get());
    // The counter becomes the larger of the saved number and the highest row present. With 12
    // saved and rows up to 7 it is 12, and the next record gets 13. An empty table has no
    // max(rowid), and coalesce makes it 0, since max() with a NULL argument would be NULL.
    Statement ins(c.db(), QStringLiteral("INSERT INTO sqlite_sequence (name, seq) "
                                          "VALUES (?1, max(?2, coalesce((SELECT max(rowid) FROM %1), 0)))")
                              .arg(quotedName(table)));
    bindValue(ins.get(), 1, Variant(table));
    bindValue(ins.get(), 2, Variant(std::int64_t(seq)));
    if (const int rc = sqlite3_step(ins.get()); rc != SQLITE_DONE)
        raiseSqlite(c.db(), rc, DbOperation::Schema);
}

} // namespace

// --- opening -------------------------------------------------------------------------

Database Database::open(const QString& path, const OpenOptions& options)
{
    return Database(Connection::open(path, options, false));
}

Database Database::create(const QString& path)
{
    Database db(Connection::open(path, {}, true));
    // Writes the file header, so that the new file is a database on disk too.
    db.conn().exec(QStringLiteral("PRAGMA user_version = 0; VACUUM"), DbOperation::Open);
    return db;
}

// Writes a packed copy of the source to a new file and leaves the source as it is. The test for an
// existing target has to come before everything else, because a failed copy removes the target,
// and that must not be a file that was there before.
void Database::compact(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        raiseDb(err::DbDatabaseExists, target);
    const auto conn = Connection::open(source, {true, true}, false);
    Statement st(conn->db(), QStringLiteral("VACUUM INTO ?"));
    bindValue(st.get(), 1, Variant(target));
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) {
        // A copy that ran out of room leaves its journal beside it as well, on a disk that has no room for it.
        QFile::remove(target);
        QFile::remove(os::journalFileOf(target));
        raiseSqlite(conn->db(), rc, DbOperation::Compact, source);
    }
}

// A sound file answers with a single row "ok", a damaged one with rows describing what is wrong. A
// first step without a row means the check itself could not run, and the engine's own error is
// raised instead of the verdict.
void Database::checkIntegrity(const QString& path)
{
    const auto conn = Connection::open(path, {true, true}, false);
    Statement check(conn->db(), QStringLiteral("PRAGMA integrity_check"));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        raiseSqlite(conn->db(), rc, DbOperation::Open, path);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    // The text is null when the engine ran out of memory for it. The further step makes sure that
    // "ok" was the whole answer.
    if (!verdict || QByteArray(verdict) != "ok" || sqlite3_step(check.get()) != SQLITE_DONE)
        raiseDb(err::DbNotADatabase, path);
}

// Each RuntimeError counts as "not intact", so false also covers a file that could not be opened
// or read for the check.
bool Database::isIntact(const QString& path)
{
    try {
        checkIntegrity(path);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool Database::rollBackUnfinishedWrite(const QString& path)
{
    // The mask reduces an extended result code to its basic one: SQLITE_BUSY_RECOVERY, 261,
    // becomes 5, which is SQLITE_BUSY. Other failures do not raise here; they show in the answer,
    // which is true when no journal is left beside the file.
    refuseOddJournal(path);
    if (QFileInfo(path).isFile() && (dbdetail::rollBackUnfinishedWrite(path, true) & 0xff) == SQLITE_BUSY)
        raiseDb(err::DbFileInUse, path);
    return !QFileInfo::exists(os::journalFileOf(path));
}

// Has three outcomes: true for a journal waiting to be played back, false for none, and
// DbFileInUse while a writer is at work. The lock is tested before the journal's content, since
// the journal of a running write would otherwise look like one left behind.
bool Database::hasHotJournal(const QString& path)
{
    refuseOddJournal(path);
    const QFileInfo file(path);
    QFile journal(os::journalFileOf(path));
    if (!journal.exists() || !file.isFile())
        return false;
    // The journal of a write going on is its writer's, whatever it holds yet: the engine's own test, the lock of
    // the file's reserved byte, taken by any connection of this process or another before its first change.
    int reserved = 0;
    sqlite3* db = nullptr;
    if (openDefended(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &db) == SQLITE_OK) {
        sqlite3_file* handle = nullptr;
        // The lock is asked for directly at the file layer. A handle without methods belongs to a
        // file that is not really open and must not be called.
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) == SQLITE_OK && handle
            && handle->pMethods)
            handle->pMethods->xCheckReservedLock(handle, &reserved);
    }
    // Closed whether or not opening succeeded, as SQLite may hand out a connection together with
    // an error; closing a null one does nothing.
    sqlite3_close_v2(db);
    if (reserved != 0)
        raiseDb(err::DbFileInUse, path);
    // The engine plays back only a journal beside a file with pages whose header begins with something: an
    // empty one, or one whose header is zero (begun and never synced, or finished in the modes that keep it), it
    // passes over, and one beside an empty file it deletes. One it cannot even look into it takes for hot.
    if (file.size() == 0)
        return false;
    if (!journal.open(QIODevice::ReadOnly))
        return true;
    // An empty journal yields no byte to read and a cleared header starts with 0; both give false.
    char first = 0;
    return journal.read(&first, 1) == 1 && first != 0;
}

void Database::checkName(const QString& path)
{
    Connection::checkName(path);
}

bool Database::isHeld(const QString& path)
{
    return Connection::isHeld(path);
}

// The common gate for work on the file: a Database that was not opened or was closed raises here,
// before a null connection is used. path(), isReadOnly() and inTransaction() answer without it, so
// they can be asked of a closed one.
Connection& Database::conn() const
{
    if (!m_conn)
        raiseDb(err::ObjectVariableNotSet);
    return *m_conn;
}

QString Database::path() const { return m_conn ? m_conn->path() : QString(); }
bool Database::isReadOnly() const { return m_conn && m_conn->readOnly(); }

// --- transactions ------------------------------------------------------------------------

void Database::beginTrans()
{
    // The first level is a real transaction, further ones are savepoints named by the depth before
    // the call: BEGIN, then fq_trans_1, then fq_trans_2. The depth grows after the statement, so a
    // failed start leaves it unchanged.
    Connection& c = conn();
    c.exec(c.transactionDepth == 0 ? QStringLiteral("BEGIN")
                                   : QStringLiteral("SAVEPOINT fq_trans_%1").arg(c.transactionDepth),
           DbOperation::Update);
    ++c.transactionDepth;
}

void Database::commitTrans()
{
    Connection& c = conn();
    if (c.transactionDepth == 0)
        raiseDb(err::DbNoTransaction);
    // Depth 2 releases fq_trans_1, the savepoint that beginTrans set at depth 1. Such an inner
    // commit is not final, as a rollback of the outer level still undoes it. If COMMIT fails, the
    // depth stays and the caller can still roll back.
    c.exec(c.transactionDepth == 1 ? QStringLiteral("COMMIT")
                                   : QStringLiteral("RELEASE fq_trans_%1").arg(c.transactionDepth - 1),
           DbOperation::Update);
    --c.transactionDepth;
}

void Database::rollback()
{
    Connection& c = conn();
    if (c.transactionDepth == 0)
        raiseDb(err::DbNoTransaction);
    // A statement stopped inside the transaction (a full disk, a long step asked to end) may have had the engine
    // roll all of it back already.
    if (sqlite3_get_autocommit(c.db())) {
        // The engine is back in autocommit, so every level is gone at once and the depth falls to
        // 0 instead of by one. Enclosing Transaction objects then get DbNoTransaction from their
        // own rollback, which their destructors swallow.
        c.transactionDepth = 0;
        return;
    }
    // ROLLBACK TO undoes the changes but keeps the savepoint open, hence the RELEASE after it. At
    // depth 3 both name fq_trans_2.
    const int level = c.transactionDepth - 1;
    c.exec(c.transactionDepth == 1 ? QStringLiteral("ROLLBACK")
                                   : QStringLiteral("ROLLBACK TO fq_trans_%1; RELEASE fq_trans_%1").arg(level),
           DbOperation::Update);
    --c.transactionDepth;
}

bool Database::inTransaction() const { return m_conn && m_conn->transactionDepth > 0; }

// Holds one transaction level for the lifetime of a scope. If beginTrans raises, the object was
// not constructed and its destructor does not run, so no level is rolled back that was not begun.
Transaction::Transaction(Database db) : m_db(std::move(db))
{
    m_db.beginTrans();
    m_open = true;
}

// Leaving the scope without commit() or rollback() undoes the level. An exception must not get out
// of a destructor, as that would end the program.
Transaction::~Transaction()
{
    if (m_open) {
        try {
            m_db.rollback();
        } catch (const RuntimeError&) {
            // Unwinding already; the connection rolls back when it closes.
        }
    }
}

void Transaction::commit()
{
    // The flag falls after the commit succeeded; when commitTrans raises, the destructor still
    // rolls back.
    m_db.commitTrans();
    m_open = false;
}

void Transaction::rollback()
{
    // Cleared first, so that a rollback that raises is not tried again by the destructor.
    m_open = false;
    m_db.rollback();
}

// --- queries ---------------------------------------------------------------------------------

std::shared_ptr<Recordset> Database::openRecordset(const QString& sql, const QList<Variant>& params,
                                                   RecordsetType type) const
{
    // Called for its check alone: a closed database raises here, before m_conn is passed on. Of
    // the types, ForwardOnly is the one treated differently; the others take the same way through
    // runQuery.
    conn();
    if (type == RecordsetType::ForwardOnly)
        return walkQuery(m_conn, sql, params);
    return runQuery(m_conn, sql, params, false);
}

std::shared_ptr<Recordset> Database::openClientRecordset(const QString& sql, const QList<Variant>& params) const
{
    conn();
    return runQuery(m_conn, sql, params, true);
}

QString Database::translate(const QString& sql) const
{
    // Gives the SQL the engine would get for a query in the program's dialect, without running it.
    // The catalogue is brought up to date first, since the translation works from its tables.
    return translateQuery(sql, conn().catalogue(), false).sql;
}

// --- catalogue -------------------------------------------------------------------------------

QStringList Database::tableNames() const
{
    QStringList names;
    for (const CatalogTable& t : conn().catalogue().tables())
        names << t.def.name;
    return names;
}

// Hands out a copy, because the catalogue's entry may be replaced when the schema is read again.
std::optional<TableDef> Database::findTable(const QString& name) const
{
    if (const CatalogTable* t = conn().catalogue().find(name))
        return t->def;
    return std::nullopt;
}

TableDef Database::table(const QString& name) const
{
    if (auto t = findTable(name))
        return *t;
    raiseDb(err::DbItemNotFound, name);
}

// A relation is kept with the table that refers, so gathering them table by table yields each one
// once.
QList<RelationDef> Database::relations() const
{
    QList<RelationDef> all;
    for (const CatalogTable& t : conn().catalogue().tables())
        all += t.relations;
    return all;
}

namespace {

// The length comes from the engine, so a zero character does not cut the text short. A NULL column
// gives an empty text.
QString textOf(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

// Calls `each` for the rows as they arrive. An error can therefore surface after some rows were
// handled; the callers collect into local lists, which the raised error discards.
template <typename Each>
void stepAll(Connection& c, const Statement& st, Each each)
{
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        each(st.get());
    if (rc != SQLITE_DONE)
        raiseSqlite(c.db(), rc, DbOperation::Query);
}

} // namespace

// An empty table gives an empty list, without the names of its columns. The table is not looked up
// in the catalogue, so an unknown one raises the engine's error when the statement is prepared.
QList<std::pair<QString, Variant>> Database::firstRow(const QString& table) const
{
    Connection& c = conn();
    Statement first(c.db(), QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(quotedName(table)));
    QList<std::pair<QString, Variant>> row;
    stepAll(c, first, [&](sqlite3_stmt* st) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            // The type comes from the value stored in this row, not from the declaration, since
            // SQLite allows both to differ.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL: row.append({name, Variant::null()}); break;
            case SQLITE_INTEGER: row.append({name, Variant(std::int64_t(sqlite3_column_int64(st, i)))}); break;
            case SQLITE_FLOAT: row.append({name, Variant(sqlite3_column_double(st, i))}); break;
            default: row.append({name, Variant(textOf(st, i))}); break;
            }
        }
    });
    return row;
}

// Reads the file's schema in two passes: one over sqlite_master for names, views, triggers and
// indexes, one for the columns of the tables picked by `wanted`. It goes past the catalogue, so
// the details of unwanted tables are not read.
Database::SchemaSurvey Database::surveySchema(const std::function<bool(const QString& table)>& wanted) const
{
    Connection& c = conn();
    SchemaSurvey survey;
    QJsonArray picked;
    QHash<QString, QList<IndexDef>> indexes;   // of the picked tables, by the table's name in the file
    Statement list(c.db(), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    stepAll(c, list, [&](sqlite3_stmt* st) {
        const QString type = textOf(st, 0);
        const QString name = textOf(st, 1);
        // The engine's own tables, such as sqlite_sequence, are left out of the count. Its
        // automatic indexes do count as objects, though they are not listed below.
        if (type == QLatin1String("table") && name.startsWith(QLatin1String("sqlite_")))
            return;
        ++survey.objects;
        if (type == QLatin1String("trigger"))
            survey.triggers << name;
        else if (type == QLatin1String("view"))
            survey.views << name;
        else if (type == QLatin1String("table") && wanted(name))
            picked.append(name);
        // The engine's own index of a key or a unique constraint has no statement; the catalogue lists none.
        else if (type == QLatin1String("index") && sqlite3_column_type(st, 3) != SQLITE_NULL) {
            const QString table = textOf(st, 2);
            if (wanted(table))
                indexes[table].append(indexOfEntry(table, name, textOf(st, 3)));
        }
    });
    if (picked.isEmpty())
        return survey;
    // The engine's own reading of each table's columns, in one statement for all of them.
    Statement fields(c.db(), QStringLiteral("SELECT t.value, f.name, f.type, f.pk FROM json_each(?1) t, "
                                            "pragma_table_info(t.value) f ORDER BY t.key, f.cid"));
    bindValue(fields.get(), 1, Variant(QString::fromUtf8(QJsonDocument(picked).toJson(QJsonDocument::Compact))));
    stepAll(c, fields, [&](sqlite3_stmt* st) {
        const QString table = textOf(st, 0);
        // The rows come ordered by table and column place, so a table's fields follow one another
        // and comparing with the last entry is enough to see where the next table begins.
        if (survey.tables.isEmpty() || survey.tables.last().name != table)
            survey.tables.append(TableDef{table, {}, {}});
        // pk is the column's place in the primary key, counted from 1, and 0 for a column outside
        // it.
        const DeclaredType type = parseDeclaredType(textOf(st, 2), sqlite3_column_int(st, 3) > 0);
        survey.tables.last().fields.append(
            FieldDef{textOf(st, 1), type.type, type.size, type.autoIncrement, type.allowZeroLength});
    });
    // The indexes were gathered before the tables had entries and join them here by name; a table
    // without any gets an empty list.
    for (TableDef& table : survey.tables)
        table.indexes = indexes.value(table.name);
    return survey;
}

// --- schema operations -----------------------------------------------------------------------

void Database::createTable(const TableDef& table)
{
    // All fields are checked before the table is created, so a bad definition leaves the file
    // untouched.
    Connection& c = conn();
    if (c.catalogue().find(table.name))
        raiseDb(err::DbTableExists, table.name);
    if (table.fields.isEmpty())
        raiseDb(err::DbNoFields, table.name);
    QSet<QString> seen;
    QStringList columns;
    int counters = 0;
    for (const FieldDef& f : table.fields) {
        // Compared by key, as the later lookup does: "Name" and "NAME" would be one field to the
        // catalogue.
        if (seen.contains(nameKey(f.name)))
            raiseDb(err::DbFieldDefinedTwice, f.name);
        seen.insert(nameKey(f.name));
        counters += f.autoIncrement ? 1 : 0;
        columns << columnDefinition(f);
    }
    // An auto-numbered field is declared as the table's primary key, and a table can have just
    // one.
    if (counters > 1)
        raiseDb(err::DbInvalidArgument, table.name);
    c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(table.name), columns.join(QStringLiteral(", "))));
    // Has to come before the indexes, because createIndex looks the new table up in the catalogue.
    c.tableChanged(table.name);
    for (const IndexDef& index : table.indexes)
        createIndex(table.name, index);
}

void Database::setBinary(const QString& table, const QString& field, const QString& keyField, const Variant& key,
                         const QByteArray& bytes)
{
    Connection& c = conn();
    const CatalogTable* t = c.catalogue().find(table);
    if (!t)
        raiseDb(err::DbItemNotFound, table);
    const QStringList names = resolveFields(*t, {field, keyField});
    // The names go in from the catalogue and quoted, the values through placeholders: 1 is the
    // field, 2 the key. A key that no row has changes nothing and raises nothing.
    Statement st(c.db(), QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                             .arg(quotedName(t->def.name), quotedName(names[0]), quotedName(names[1])));
    // Empty bytes are stored as NULL; binaryValues gives both back as an empty array.
    // SQLITE_TRANSIENT makes the engine take its own copy of the others.
    if (bytes.isEmpty())
        sqlite3_bind_null(st.get(), 1);
    else
        sqlite3_bind_blob64(st.get(), 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    bindValue(st.get(), 2, key);
    const int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE)
        raiseSqlite(c.db(), rc, DbOperation::Update);
}

QList<std::pair<Variant, QByteArray>> Database::binaryValues(const QString& table, const QString& field, const QString& keyField,
                                                             const QString& filterField, const Variant& filterValue) const
{
    Connection& c = conn();
    const CatalogTable* t = c.catalogue().find(table);
    if (!t)
        raiseDb(err::DbItemNotFound, table);
    QStringList wanted{field, keyField};
    if (!filterField.isEmpty())
        wanted << filterField;
    // The names come back as field, key and, when asked for, filter. The query selects the key
    // first, so column 0 is the key and column 1 the bytes.
    const QStringList names = resolveFields(*t, wanted);
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(quotedName(names[1]), quotedName(names[0]), quotedName(t->def.name));
    if (!filterField.isEmpty())
        sql += QStringLiteral(" WHERE %1 = ?").arg(quotedName(names[2]));
    sql += QStringLiteral(" ORDER BY %1").arg(quotedName(names[1]));
    Statement st(c.db(), sql);
    if (!filterField.isEmpty())
        bindValue(st.get(), 1, filterValue);
    QList<std::pair<Variant, QByteArray>> rows;
    stepAll(c, st, [&](sqlite3_stmt* row) {
        Variant key;
        switch (sqlite3_column_type(row, 0)) {
        case SQLITE_NULL: key = Variant::null(); break;
        case SQLITE_INTEGER: key = Variant(std::int64_t(sqlite3_column_int64(row, 0))); break;
        case SQLITE_FLOAT: key = Variant(sqlite3_column_double(row, 0)); break;
        default: key = Variant(textOf(row, 0)); break;
        }
        // The engine's buffer lasts until the next step, so the bytes are copied into the row. For
        // NULL the pointer is null and the length 0, which makes an empty array.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(row, 1));
        rows.append({key, QByteArray(data, sqlite3_column_bytes(row, 1))});
    });
    return rows;
}

// The column is defined as in a new table, with the same limits: a Text field without a size gets
// 50 here too.
void Database::addField(const QString& table, const FieldDef& field)
{
    Connection& c = conn();
    const CatalogTable* t = c.catalogue().find(table);
    if (!t)
        raiseDb(err::DbItemNotFound, table);
    if (t->def.field(field.name))
        raiseDb(err::DbFieldDefinedTwice, field.name);
    if (field.autoIncrement)   // SQLite numbers only a key declared with the table
        raiseDb(err::DbInvalidArgument, field.name);
    c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quotedName(t->def.name), columnDefinition(field)));
    c.tableChanged(t->def.name);
}

// The schema stays the same, so the catalogue need not be told. The key counter also stays: new
// records go on numbering after the deleted ones.
void Database::deleteAllRows(const QString& table)
{
    Connection& c = conn();
    const CatalogTable* t = c.catalogue().find(table);
    if (!t)
        raiseDb(err::DbItemNotFound, table);
    c.exec(QStringLiteral("DELETE FROM %1").arg(quotedName(t->def.name)), DbOperation::Delete);
}

void Database::createIndex(const QString& table, const IndexDef& index)
{
    Connection& c = conn();
    const Catalogue& cat = c.catalogue();
    const CatalogTable* t = cat.find(table);
    if (!t)
        raiseDb(err::DbItemNotFound, table);
    if (index.fields.isEmpty())
        raiseDb(err::DbNoFields, index.name);
    // Names must differ within the table, and a table takes one primary index at most.
    for (const IndexDef& existing : t->def.indexes) {
        if (sameName(existing.name, index.name))
            raiseDb(err::DbIndexExists, index.name);
        if (existing.primary && index.primary)
            raiseDb(err::DbPrimaryKeyExists, t->def.name);
    }
    const QStringList fields = resolveFields(*t, index.fields);
    const bool unique = index.unique || index.primary;
    // Index names are shared by the whole file in SQLite, so the table's name goes in front and
    // two tables can each have an index "ID". A primary index "Main" on "Cows" is stored as
    // "Cows:Main:PK", which indexOfEntry reads back.
    const QString sqliteName = t->def.name + QLatin1Char(':') + index.name + (index.primary ? QStringLiteral(":PK") : QString());
    c.exec(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
               .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quotedName(sqliteName), quotedName(t->def.name),
                    columnList(fields)),
           DbOperation::Insert);
    c.tableChanged(t->def.name);
}

// Adds a foreign key in three stages: checks that both tables, the fields and a fitting key exist,
// writes a new CREATE TABLE with the constraint, and moves the child's data into that table within
// a savepoint.
void Database::createRelation(const RelationDef& relation)
{
    Connection& c = conn();
    const Catalogue& cat = c.catalogue();
    const CatalogTable* parent = cat.find(relation.table);
    const CatalogTable* child = cat.find(relation.foreignTable);
    if (!parent)
        raiseDb(err::DbItemNotFound, relation.table);
    if (!child)
        raiseDb(err::DbItemNotFound, relation.foreignTable);
    if (relation.fields.isEmpty())
        raiseDb(err::DbNoFields, relation.name);
    for (const CatalogTable& t : cat.tables())
        for (const RelationDef& r : t.relations)
            if (sameName(r.name, relation.name))
                raiseDb(err::DbObjectExists, relation.name);
    QStringList parentFields, childFields;
    for (const RelationDef::Pair& p : relation.fields) {
        parentFields << p.name;
        childFields << p.foreignName;
    }
    // Both lists now hold the catalogue's spelling, which lets the key test below compare them
    // exactly.
    parentFields = resolveFields(*parent, parentFields);
    childFields = resolveFields(*child, childFields);
    // SQLite enforces a reference only to a key or a unique index.
    bool keyed = parentFields.size() == 1 && parent->def.field(parentFields.front())->autoIncrement;
    // The index must cover the same fields in the same order: one on (A, B) does not serve a
    // relation to (B, A), nor one to A alone.
    for (const IndexDef& index : parent->def.indexes)
        keyed = keyed || ((index.unique || index.primary) && resolveFields(*parent, index.fields) == parentFields);
    if (!keyed)
        raiseDb(err::DbInvalidArgument, relation.name);

    const QString childName = child->def.name;
    const QString constraint = QStringLiteral(", CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                                   .arg(quotedName(relation.name), columnList(childFields),
                                        quotedName(parent->def.name), columnList(parentFields));
    QString createSql = child->createSql;
    // The constraint goes in front of the last closing parenthesis and so becomes the last entry
    // of the column list: (a, b) turns into (a, b, CONSTRAINT ...). Below, the text before the
    // first opening parenthesis gives way to the temporary name. Both cuts count on the column
    // list holding the first and the last parenthesis.
    createSql.insert(createSql.lastIndexOf(QLatin1Char(')')), constraint);
    const QString rebuilt = QStringLiteral("fq_rebuild_table");
    const QString newTable = QStringLiteral("CREATE TABLE %1 %2")
                                 .arg(quotedName(rebuilt), createSql.mid(createSql.indexOf(QLatin1Char('('))));

    // SQLite adds a foreign key only with the table: the table is rebuilt
    // with its rows, indexes and key counter, all or nothing.
    QStringList indexSql;
    {
        // Read before the rebuild, because dropping the table takes its indexes along. Entries
        // without a statement are the engine's own and come back with the new table.
        Statement st(c.db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
        bindValue(st.get(), 1, Variant(childName));
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            indexSql << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    const bool hasCounter = std::any_of(child->def.fields.begin(), child->def.fields.end(),
                                        [](const FieldDef& f) { return f.autoIncrement; });
    // Saved now for the same reason: DROP TABLE also removes the table's row from sqlite_sequence.
    const qint64 counterSeq = hasCounter ? counterOf(c, childName) : 0;
    const bool switchKeys = c.transactionDepth == 0;   // the pragma is a no-op inside a transaction
    // With keys enforced, DROP TABLE first deletes the rows, which would fail or act on other
    // tables that refer to this one.
    if (switchKeys)
        c.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The rename would check every view and trigger of the file against the schema without the table, and a
    // user's own view of it (the sqlite3 shell is welcome on a farm file) would stop the upgrade; the view reads
    // the table by its name, which the rebuilt one has again.
    c.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // A savepoint works in both cases: within the caller's transaction it nests, without one it
    // begins a transaction that its RELEASE commits.
    c.exec(QStringLiteral("SAVEPOINT fq_relation"));
    try {
        c.exec(newTable);
        // SELECT * fits because the new table comes from the same statement, with its columns in
        // the same order.
        c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(quotedName(rebuilt), quotedName(childName)));
        c.exec(QStringLiteral("DROP TABLE %1").arg(quotedName(childName)));
        c.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedName(rebuilt), quotedName(childName)));
        // Run after the drop and the rename, when the index names are free again and the table
        // they mention has its final name.
        for (const QString& sql : indexSql)
            c.exec(sql);
        // Copying the rows sets the counter to the highest number still present; restoreCounter
        // raises it to the saved one, so that numbers of deleted records are not given out again.
        if (counterSeq > 0)
            restoreCounter(c, childName, counterSeq);
        // The rows were copied without enforcement, so they are tested here. A returned row is a
        // record whose parent is missing; the raise leads to the rollback below. References that
        // are NULL pass.
        Statement check(c.db(), QStringLiteral("PRAGMA foreign_key_check(%1)").arg(quotedName(childName)));
        if (sqlite3_step(check.get()) == SQLITE_ROW)
            raiseDb(err::DbNoRelatedRecord, relation.name);
        c.exec(QStringLiteral("RELEASE fq_relation"));
    } catch (...) {
        c.exec(QStringLiteral("ROLLBACK TO fq_relation; RELEASE fq_relation; PRAGMA legacy_alter_table = OFF"));
        if (switchKeys)
            c.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        c.schemaChanged();
        throw;
    }
    c.exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    if (switchKeys)
        c.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    c.tableChanged(childName);   // rebuilt: now the last table of the file
}

// --- schema rowsets ----------------------------------------------------------------------------

std::shared_ptr<Recordset> Database::schemaTables() const
{
    QList<QList<Variant>> rows;
    for (const CatalogTable& t : conn().catalogue().tables())
        rows.push_back({Variant(t.def.name), Variant(QStringLiteral("TABLE"))});
    return memoryRecordset({QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")}, rows);
}

// Gives one row for each pair of fields, numbered from 1 within its relation: a relation over two
// fields yields two rows of the same FK_NAME with ORDINAL 1 and 2. The PK columns name the table
// referred to, the FK columns the one that refers.
std::shared_ptr<Recordset> Database::schemaForeignKeys() const
{
    QList<QList<Variant>> rows;
    for (const RelationDef& r : relations())
        for (int i = 0; i < r.fields.size(); ++i)
            rows.push_back({Variant(r.name), Variant(r.table), Variant(r.fields[i].name), Variant(r.foreignTable),
                            Variant(r.fields[i].foreignName), Variant(i + 1)});
    return memoryRecordset({QStringLiteral("FK_NAME"), QStringLiteral("PK_TABLE_NAME"), QStringLiteral("PK_COLUMN_NAME"),
                            QStringLiteral("FK_TABLE_NAME"), QStringLiteral("FK_COLUMN_NAME"), QStringLiteral("ORDINAL")},
                           rows);
}

} // namespace fq

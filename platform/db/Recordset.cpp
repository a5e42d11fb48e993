#include "platform/db/Recordset.h"

#include "platform/db/DbErrors.h"
#include "platform/db/ListOrder.h"
#include "platform/db/RecordsetData.h"
#include "platform/db/SqlTranslator.h"
#include "platform/runtime/RuntimeError.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace fq {

using namespace dbdetail;

namespace dbdetail {

void RecordsetData::addColumn(Column c)
{
    if (!names)
        names = std::make_shared<FieldNames>();
    const QString key = nameKey(c.name);
    if (!names->byKey.contains(key))
        names->byKey.insert(key, int(columns.size()));
    columns.push_back(std::move(c));
}

Row RecordsetData::newRow(int cells, std::size_t textBytes)
{
    static_assert(std::is_trivially_destructible_v<Cell>, "cells live in the pool without destructors");
    void* block = pool.allocate(sizeof(Cell) * std::size_t(cells) + textBytes, alignof(Cell));
    return Row{nextId++, static_cast<Cell*>(block)};
}

namespace {

// The text of each assigned value that is text, in UTF-8, into `texts` (whose other entries are left as they
// were); the sum of their bytes.
std::size_t textsOf(const std::vector<Variant>& values, const std::vector<bool>& assigned, std::vector<QByteArray>& texts)
{
    texts.resize(values.size());
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (const auto* text = std::get_if<QString>(&values[i].storage()); text && assigned[i]) {
            texts[i] = text->toUtf8();
            bytes += std::size_t(texts[i].size());
        }
    return bytes;
}

// `values` into `cells` followed by the row key, their text copied to `text`, in the forms bindValue writes, so
// that the row reads as a new query of it would.
void writtenCells(const std::vector<Variant>& values, const std::vector<QByteArray>& texts, qint64 key, Cell* cells,
                  char* text)
{
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        Cell& cell = *std::construct_at(cells + i);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, std::nullptr_t>) {
                } else if constexpr (std::is_same_v<T, bool>) {
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = v ? -1 : 0;
                } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t>
                                     || std::is_same_v<T, std::int32_t>) {
                    cell.kind = Cell::Kind::Integer;
                    cell.integer = v;
                } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                    cell.kind = Cell::Kind::Real;
                    cell.real = double(v);
                } else if constexpr (std::is_same_v<T, Currency>) {
                    cell.kind = Cell::Kind::Real;
                    cell.real = v.toDouble();
                } else if constexpr (std::is_same_v<T, DateValue>) {
                    cell.kind = Cell::Kind::Real;
                    cell.real = v.serial;
                } else {
                    const QByteArray& utf8 = texts[i];
                    cell.kind = Cell::Kind::Text;
                    cell.size = std::uint32_t(utf8.size());
                    cell.text = text;
                    if (cell.size > 0)
                        std::memcpy(text, utf8.constData(), cell.size);
                    text += cell.size;
                }
            },
            values[i].storage());
    }
    Cell& keyCell = *std::construct_at(cells + n);
    keyCell.kind = Cell::Kind::Integer;
    keyCell.integer = key;
}

} // namespace

Row RecordsetData::appendedRow(const std::vector<Variant>& values, const std::vector<QByteArray>& texts,
                               std::size_t textBytes, qint64 key)
{
    Row row = newRow(int(values.size()) + 1, textBytes);
    writtenCells(values, texts, key, row.cells, reinterpret_cast<char*>(row.cells + values.size() + 1));
    return row;
}

Row RecordsetData::appendRow(const std::vector<Variant>& values, const std::vector<QByteArray>& texts,
                             std::size_t textBytes, qint64 key)
{
    if (!readsBack || ++appended <= HeldAppends)
        return appendedRow(values, texts, textBytes, key);
    Row row{nextId++, nullptr, key};
    // The row just appended reads as written, without going to the file.
    if (!fileRows)
        fileRows = std::make_unique<std::array<FileRow, 16>>();
    FileRow& f = (*fileRows)[row.id % fileRows->size()];
    f.cells.resize(values.size() + 1);
    f.text.resize(qsizetype(textBytes));
    writtenCells(values, texts, key, f.cells.data(), f.text.data());
    f.id = row.id;
    return row;
}

void RecordsetData::clearRows()
{
    rows.clear();
    written.reset();
    pool.release();
    appended = 0;
    fileRows.reset();
}

Variant RecordsetData::value(const Row& row, int column) const
{
    return cellValue(columns.at(column), cellsOf(row)[column]);
}

namespace {

// Currency is stored as its double. One that is a whole number of ten-thousandths comes back without the
// general rounding on its decimal form: its 15-digit form is that number already, so the result is the same.
Currency storedCurrency(double d)
{
    const double scaled = std::nearbyint(d * double(Currency::Scale));
    if (std::fabs(scaled) < 1e15 && scaled / double(Currency::Scale) == d)
        return Currency::fromScaled(std::int64_t(scaled));
    return Currency::fromDouble(d);
}

} // namespace

Variant cellValue(const Column& c, const Cell& cell)
{
    if (c.def.type == FieldType::LongBinary)
        return Variant::null();
    switch (cell.kind) {
    case Cell::Kind::Null: return Variant::null();
    case Cell::Kind::Written: return *cell.written;
    case Cell::Kind::Text: return Variant(QString::fromUtf8(cell.text, qsizetype(cell.size)));
    case Cell::Kind::Integer: {
        const std::int64_t n = cell.integer;
        if (c.typed) {
            switch (c.def.type) {
            case FieldType::Boolean: return Variant(n != 0);
            case FieldType::Byte:
                if (n >= 0 && n <= 255) return Variant::byte(std::uint8_t(n));
                break;
            case FieldType::Integer:
                if (n >= -32768 && n <= 32767) return Variant::integer(std::int16_t(n));
                break;
            case FieldType::Currency: return Variant(Currency::fromScaled(n * Currency::Scale));
            case FieldType::Single: return Variant(float(n));
            case FieldType::Double: return Variant(double(n));
            case FieldType::Date: return Variant::date(double(n));
            default: break;
            }
        }
        return Variant(n);
    }
    case Cell::Kind::Real: {
        const double d = cell.real;
        if (c.typed) {
            switch (c.def.type) {
            case FieldType::Boolean: return Variant(d != 0);
            case FieldType::Currency: return Variant(storedCurrency(d));
            case FieldType::Single: return Variant(float(d));
            case FieldType::Date: return Variant::date(d);
            default: break;
            }
        }
        return Variant(d);
    }
    }
    return Variant::null();
}

void RecordsetData::endWalk()
{
    if (!walk)
        return;
    sqlite3_reset(walk->statement.get());
    sqlite3_clear_bindings(walk->statement.get());
    walk->running = false;
    walk.reset();
}

void RecordsetData::setValue(Row& row, int column, Variant value)
{
    if (!row.cells) {
        // Written to the file already: the row is read back afresh.
        if (fileRows && (*fileRows)[row.id % fileRows->size()].id == row.id)
            (*fileRows)[row.id % fileRows->size()].id = 0;
        return;
    }
    Cell& cell = row.cells[column];
    if (cell.kind == Cell::Kind::Written) {
        *cell.written = std::move(value);
        return;
    }
    cell.kind = Cell::Kind::Written;
    if (!written)
        written = std::make_unique<std::deque<Variant>>();
    cell.written = &written->emplace_back(std::move(value));
}

namespace {

// A column's value on the statement's current row, as SQLite stores it; text points into the statement until
// its next step.
Cell statementCell(sqlite3_stmt* st, int column)
{
    Cell cell;
    sqlite3_value* v = sqlite3_column_value(st, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: break;
    case SQLITE_INTEGER:
        cell.kind = Cell::Kind::Integer;
        cell.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        cell.kind = Cell::Kind::Real;
        cell.real = sqlite3_value_double(v);
        break;
    default:
        // Bytes are read as text; their length counts after the conversion.
        cell.kind = Cell::Kind::Text;
        cell.text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        cell.size = std::uint32_t(sqlite3_value_bytes(v));
        break;
    }
    return cell;
}

// Computed columns report the type of what they hold: the first value that is not Null.
FieldDef guessedDef(const QString& name, VarType type)
{
    switch (type) {
    case VarType::Long: return FieldDef::of(name, FieldType::Long);
    case VarType::Double: return FieldDef::of(name, FieldType::Double);
    default: return FieldDef::text(name, 255, true);
    }
}

FieldDef guessedDef(const RecordsetData& d, int column)
{
    for (const Row& r : d.rows)
        if (const VarType t = d.value(r, column).type(); t != VarType::Null)
            return guessedDef(d.columns.at(column).name, t);
    return guessedDef(d.columns.at(column).name, VarType::Null);
}

// The rows as SQLite returns them, from the step that gave `rc` on: each row's cells and its text from the pool,
// in one pass over its columns.
void fetchRows(RecordsetData& d, sqlite3_stmt* st, int rc, int valueColumns, int keyColumns)
{
    std::pmr::monotonic_buffer_resource& pool = d.pool;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        Row row = d.newRow(valueColumns + keyColumns);
        std::size_t textBytes = 0;
        for (int i = 0; i < valueColumns; ++i) {
            const Cell& cell = *std::construct_at(row.cells + i, statementCell(st, i));
            if (cell.kind == Cell::Kind::Text)
                textBytes += cell.size;
        }
        // The row's text in one piece (the statement's stays valid until its next step).
        if (textBytes > 0) {
            char* text = static_cast<char*>(pool.allocate(textBytes, 1));
            for (int i = 0; i < valueColumns; ++i)
                if (Cell& cell = row.cells[i]; cell.kind == Cell::Kind::Text && cell.size > 0) {
                    std::memcpy(text, cell.text, cell.size);
                    cell.text = text;
                    text += cell.size;
                }
        }
        for (int k = 0; k < keyColumns; ++k) {
            Cell& key = *std::construct_at(row.cells + valueColumns + k);
            key.kind = Cell::Kind::Integer;
            key.integer = sqlite3_column_int64(st, valueColumns + k);
        }
        d.rows.push_back(row);
    }
    if (rc != SQLITE_DONE) {
        rethrowPendingFunctionError();
        raiseSqlite(sqlite3_db_handle(st), rc, DbOperation::Query);
    }
}

// Translates and prepares `sql` and reads what its columns are from the catalogue.
std::shared_ptr<QueryPlan> preparePlan(Connection& conn, const Catalogue& cat, const QString& sql)
{
    auto plan = std::make_shared<QueryPlan>();
    plan->translation = translateQuery(sql, cat, true);
    const Translation& tr = plan->translation;
    plan->statement = Statement(conn.db(), tr.sql);
    sqlite3_stmt* st = plan->statement.get();
    plan->keyColumns = tr.keyed ? int(tr.tables.size()) : 0;
    plan->valueColumns = sqlite3_column_count(st) - plan->keyColumns;
    QStringList& tables = plan->tables;
    if (tr.keyed)
        for (const TableRef& t : tr.tables) {
            tables << t.table;
            const CatalogTable* ct = cat.find(t.table);
            plan->refers << (ct && !ct->relations.isEmpty());
        }
    for (int i = 0; i < plan->valueColumns; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* table = sqlite3_column_table_name(st, i);
        const char* origin = sqlite3_column_origin_name(st, i);
        if (table && origin) {
            if (const CatalogTable* t = cat.find(QString::fromUtf8(table)))
                if (const FieldDef* f = t->def.field(QString::fromUtf8(origin))) {
                    c.def = *f;
                    c.typed = true;
                    c.sourceTable = t->def.name;
                    c.sourceField = f->name;
                    if (tables.count(t->def.name) == 1)
                        c.table = int(tables.indexOf(t->def.name));
                }
        }
        if (!c.typed && tr.columnTypes.size() == plan->valueColumns && tr.columnTypes[i]) {
            c.def = FieldDef::of(c.name, *tr.columnTypes[i]);
            c.def.size = fixedSize(c.def.type);
            c.typed = true;
        }
        if (!c.typed) {
            c.def.name = c.name;
            plan->untyped.push_back(i);
        }
        const QString key = nameKey(c.name);
        if (!plan->names->byKey.contains(key))
            plan->names->byKey.insert(key, i);
        plan->columns.push_back(std::move(c));
    }
    for (int i = 0; i < plan->valueColumns; ++i)
        if (plan->columns.at(i).def.autoIncrement && plan->columns.at(i).table == 0)
            plan->names->counters.push_back(i);
    plan->readsBack = tr.keyed && tables.size() == 1
        && std::all_of(plan->columns.cbegin(), plan->columns.cend(),
                       [](const Column& c) { return c.typed && c.table == 0 && !c.sourceField.isEmpty(); });
    return plan;
}

// A plan whose statement runs: reset and unbound when the run ends (whichever way), ready for the next one.
struct RunningPlan {
    std::shared_ptr<QueryPlan> plan;
    explicit RunningPlan(std::shared_ptr<QueryPlan> p) : plan(std::move(p)) { plan->running = true; }
    RunningPlan(const RunningPlan&) = delete;
    RunningPlan& operator=(const RunningPlan&) = delete;
    ~RunningPlan()
    {
        if (!plan)
            return;
        sqlite3_reset(plan->statement.get());
        sqlite3_clear_bindings(plan->statement.get());
        plan->running = false;
    }
    sqlite3_stmt* statement() const { return plan->statement.get(); }
};

// Runs `d`'s query up to its first step (whose result goes to `first`) and gives `d` the plan's columns; the
// plan is kept for the query's text unless the query runs from inside its own run (an SQL function).
std::unique_ptr<RunningPlan> startRun(RecordsetData& d, int& first)
{
    Connection& conn = *d.conn;
    for (;;) {
        std::shared_ptr<QueryPlan> plan = conn.queryPlan(d.source);
        const bool reused = plan && !plan->running;
        if (!reused) {
            // Drops the kept plans when another connection changed the schema.
            const Catalogue& cat = conn.catalogue();
            const bool keep = !plan;
            plan = preparePlan(conn, cat, d.source);
            if (keep)
                conn.keepQueryPlan(d.source, plan);
        }
        auto run = std::make_unique<RunningPlan>(plan);
        sqlite3_stmt* st = run->statement();
        bindAll(st, d.params);
        first = sqlite3_step(st);
        // A kept plan was translated against the catalogue of its time. A schema changed since makes SQLite prepare
        // the statement again on its first step, which it counts; only then is the catalogue asked whether another
        // connection changed it (the first step holds the read transaction, so that costs no lock of its own).
        const int reprepares = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (reused && reprepares != plan->reprepares && !conn.catalogueCurrent())
            continue;
        plan->reprepares = reprepares;
        const Translation& tr = plan->translation;

        d.columns = plan->columns;
        d.names = plan->names;
        d.clearRows();
        d.tables = plan->tables;
        d.refers = plan->refers;
        d.singleTable = tr.keyed && tr.tables.size() == 1;
        d.readsBack = plan->readsBack;
        d.readBack = nullptr;
        return run;
    }
}

void runInto(RecordsetData& d)
{
    int first = 0;
    const std::unique_ptr<RunningPlan> run = startRun(d, first);
    const QueryPlan& plan = *run->plan;
    fetchRows(d, run->statement(), first, plan.valueColumns, plan.keyColumns);
    for (const int i : plan.untyped)
        d.columns[i].def = guessedDef(d, i);
}

void failedStep(sqlite3_stmt* st, int rc)
{
    rethrowPendingFunctionError();
    raiseSqlite(sqlite3_db_handle(st), rc, DbOperation::Query);
}

} // namespace

std::shared_ptr<Recordset> runQuery(const std::shared_ptr<Connection>& conn, const QString& sql,
                                    const QList<Variant>& params, bool detached)
{
    auto d = std::make_unique<RecordsetData>();
    d->conn = conn;
    d->source = sql;
    d->params = params;
    runInto(*d);
    if (detached) {
        d->conn.reset();
        d->tables.clear();
        d->singleTable = false;
        for (Column& c : d->columns)
            c.table = -1;
    }
    d->pos = d->rows.empty() ? -1 : 0;
    return std::make_shared<Recordset>(std::move(d));
}

std::shared_ptr<Recordset> walkQuery(const std::shared_ptr<Connection>& conn, const QString& sql,
                                     const QList<Variant>& params)
{
    auto d = std::make_unique<RecordsetData>();
    d->conn = conn;
    d->source = sql;
    d->params = params;
    d->type = RecordsetType::ForwardOnly;
    int first = 0;
    std::unique_ptr<RunningPlan> run = startRun(*d, first);
    if (first == SQLITE_ROW) {
        // Computed columns take the type of the first row's value: the walk cannot look further ahead.
        for (const int i : run->plan->untyped)
            d->columns[i].def = guessedDef(d->columns.at(i).name,
                                           cellValue(d->columns.at(i), statementCell(run->statement(), i)).type());
        d->walk = std::exchange(run->plan, nullptr);
        d->reached = 1;
    } else {
        if (first != SQLITE_DONE)
            failedStep(run->statement(), first);
        for (const int i : run->plan->untyped)
            d->columns[i].def = guessedDef(d->columns.at(i).name, VarType::Null);
    }
    // Nothing to write through: the rows are never held.
    d->tables.clear();
    d->singleTable = false;
    return std::make_shared<Recordset>(std::move(d));
}

std::shared_ptr<Recordset> memoryRecordset(const QStringList& columns, const QList<QList<Variant>>& rows)
{
    auto d = std::make_unique<RecordsetData>();
    for (const QString& name : columns) {
        Column c;
        c.name = name;
        c.def = FieldDef::text(name, 255, true);
        d->addColumn(c);
    }
    for (const QList<Variant>& values : rows) {
        Row r = d->newRow(int(columns.size()));
        std::uninitialized_value_construct_n(r.cells, columns.size());
        for (int i = 0; i < int(values.size()); ++i)
            d->setValue(r, i, values[i]);
        d->rows.push_back(r);
    }
    for (int i = 0; i < int(columns.size()); ++i)
        if (!d->rows.empty() && d->value(d->rows.front(), i).type() == VarType::Long)
            d->columns[i].def = FieldDef::of(columns[i], FieldType::Long);
    d->pos = d->rows.empty() ? -1 : 0;
    return std::make_shared<Recordset>(std::move(d));
}

} // namespace dbdetail

// --- Field -----------------------------------------------------------------------

QString Field::Name() const { return m_rs->data().columns.at(m_column).name; }
int Field::Type() const { return int(m_rs->data().columns.at(m_column).def.type); }
int Field::Size() const
{
    const FieldDef& f = m_rs->data().columns.at(m_column).def;
    return f.type == FieldType::Text ? f.size : fixedSize(f.type);
}
bool Field::AllowZeroLength() const { return m_rs->data().columns.at(m_column).def.allowZeroLength; }
int Field::OrdinalPosition() const { return m_column; }
QString Field::SourceTable() const { return m_rs->data().columns.at(m_column).sourceTable; }
QString Field::SourceField() const { return m_rs->data().columns.at(m_column).sourceField; }
Variant Field::Value() const { return m_rs->currentValue(m_column); }
void Field::setValue(const Variant& value) { m_rs->assign(m_column, value); }

// --- Recordset ------------------------------------------------------------------------

Recordset::Recordset(std::unique_ptr<RecordsetData> data) : m_d(std::move(data)) {}
Recordset::~Recordset() = default;

namespace {

void requireOpen(const RecordsetData& d)
{
    if (!d.open)
        raiseDb(err::DbObjectClosed);
}

// What only a recordset that holds its rows can do: move back, jump, bookmark, find, sort, run again.
void requireRows(const RecordsetData& d)
{
    requireOpen(d);
    if (d.forwardOnly())
        raiseDb(err::DbNotSupportedForType);
}

// The walk's next row; past the last one the walk ends.
void stepWalk(RecordsetData& d)
{
    sqlite3_stmt* st = d.walk->statement.get();
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        ++d.reached;
        return;
    }
    if (rc != SQLITE_DONE) {
        struct End {
            RecordsetData& d;
            ~End() { d.endWalk(); }
        } end{d};
        failedStep(st, rc);
    }
    d.endWalk();
}

} // namespace

bool Recordset::IsBOF() const
{
    if (m_d->forwardOnly())
        return m_d->reached == 0;
    return !m_d->onDeleted && (m_d->rows.empty() || m_d->pos < 0);
}

bool Recordset::IsEOF() const
{
    if (m_d->forwardOnly())
        return !m_d->walk;
    return !m_d->onDeleted && (m_d->rows.empty() || m_d->pos >= m_d->count());
}

int Recordset::RecordCount() const { return m_d->forwardOnly() ? m_d->reached : m_d->count(); }

bool Recordset::confirm(DataAction action)
{
    if (!WillChange.hasListeners())
        return true;
    ValidateEvent e{action, false};
    WillChange(e);
    return !e.cancel || action == DataAction::Close;
}

void Recordset::moveTo(int index, DataAction action)
{
    requireOpen(*m_d);
    if (!confirm(action))
        return;
    m_d->editMode = dbEditNone;   // a move drops a pending edit, as the classic engine did
    m_d->pos = std::clamp(index, -1, m_d->count());
    m_d->onDeleted = false;
    if (Moved.hasListeners())
        Moved();
}

void Recordset::stepForward(int rows)
{
    if (!confirm(DataAction::MoveNext))
        return;
    for (int i = 0; i < rows && m_d->walk; ++i)
        stepWalk(*m_d);
    if (Moved.hasListeners())
        Moved();
}

void Recordset::MoveFirst()
{
    requireRows(*m_d);
    if (m_d->rows.empty())
        raiseDb(err::DbNoCurrentRecord);
    moveTo(0, DataAction::MoveFirst);
}

void Recordset::MoveLast()
{
    requireRows(*m_d);
    if (m_d->rows.empty())
        raiseDb(err::DbNoCurrentRecord);
    moveTo(m_d->count() - 1, DataAction::MoveLast);
}

void Recordset::MoveNext()
{
    requireOpen(*m_d);
    if (IsEOF())
        raiseDb(err::DbNoCurrentRecord);
    if (m_d->forwardOnly()) {
        stepForward(1);
        return;
    }
    moveTo(m_d->onDeleted ? m_d->pos : m_d->pos + 1, DataAction::MoveNext);
}

void Recordset::MovePrevious()
{
    requireRows(*m_d);
    if (IsBOF())
        raiseDb(err::DbNoCurrentRecord);
    moveTo(m_d->pos - 1, DataAction::MovePrevious);
}

void Recordset::Move(int rows)
{
    requireOpen(*m_d);
    if (rows == 0)
        return;
    if (rows < 0 && m_d->forwardOnly())
        raiseDb(err::DbNotSupportedForType);
    if ((rows > 0 && IsEOF()) || (rows < 0 && IsBOF()))
        raiseDb(err::DbNoCurrentRecord);
    if (m_d->forwardOnly()) {
        stepForward(rows);
        return;
    }
    const int from = m_d->onDeleted && rows > 0 ? m_d->pos - 1 : m_d->pos;
    moveTo(from + rows, rows > 0 ? DataAction::MoveNext : DataAction::MovePrevious);
}

int Recordset::AbsolutePosition() const
{
    if (m_d->forwardOnly())
        return m_d->walk ? m_d->reached - 1 : -1;
    if (m_d->onDeleted || m_d->pos < 0 || m_d->pos >= m_d->count())
        return -1;
    return m_d->pos;
}

void Recordset::setAbsolutePosition(int position)
{
    requireRows(*m_d);
    if (position < 0 || position >= m_d->count())
        raise(err::InvalidProcedureCall);
    moveTo(position, DataAction::Bookmark);
}

double Recordset::PercentPosition() const
{
    const int p = AbsolutePosition();
    return p < 0 || m_d->rows.empty() ? 0.0 : 100.0 * p / m_d->count();
}

void Recordset::setPercentPosition(double percent)
{
    requireRows(*m_d);
    if (percent < 0 || percent > 100)
        raise(err::InvalidProcedureCall);
    if (m_d->rows.empty())
        raiseDb(err::DbNoCurrentRecord);
    moveTo(std::min(m_d->count() - 1, int(percent * m_d->count() / 100.0)), DataAction::Bookmark);
}

void Recordset::requireCurrent() const
{
    requireOpen(*m_d);
    if (m_d->forwardOnly()) {
        if (!m_d->walk)
            raiseDb(err::DbNoCurrentRecord);
        return;
    }
    if (m_d->onDeleted)
        raiseDb(err::DbRecordDeleted);
    if (m_d->pos < 0 || m_d->pos >= m_d->count())
        raiseDb(err::DbNoCurrentRecord);
}

BookmarkId Recordset::Bookmark() const
{
    requireRows(*m_d);
    requireCurrent();
    return {m_d->rows[m_d->pos].id};
}

void Recordset::setBookmark(BookmarkId bookmark)
{
    requireRows(*m_d);
    const int row = rowOf(bookmark);
    if (row < 0)
        raiseDb(err::DbNoCurrentRecord);
    moveTo(row, DataAction::Bookmark);
}

BookmarkId Recordset::LastModified() const { return m_d->lastModified; }

int Recordset::rowOf(BookmarkId bookmark) const
{
    if (!bookmark.isValid())
        return -1;
    // The row just appended, which a loop of appends asks for after each one, stands last.
    if (const int last = m_d->count() - 1; last >= 0 && m_d->rows[std::size_t(last)].id == bookmark.id)
        return last;
    for (int i = 0; i < m_d->count(); ++i)
        if (m_d->rows[i].id == bookmark.id)
            return i;
    return -1;
}

BookmarkId Recordset::bookmarkAt(int row) const
{
    requireRows(*m_d);
    if (row < 0 || row >= m_d->count())
        raise(err::SubscriptOutOfRange);
    return {m_d->rows[row].id};
}

Variant Recordset::valueAt(int row, int column) const
{
    // A walk holds its current row only.
    if (m_d->forwardOnly()) {
        if (row != AbsolutePosition() || row < 0)
            raiseDb(err::DbNotSupportedForType);
        if (column < 0 || column >= FieldCount())
            raise(err::SubscriptOutOfRange);
        return currentValue(column);
    }
    if (row < 0 || row >= m_d->count() || column < 0 || column >= FieldCount())
        raise(err::SubscriptOutOfRange);
    return m_d->value(m_d->rows[row], column);
}

// --- find ------------------------------------------------------------------------------

void Recordset::find(const QString& criteria, const QList<Variant>& params, int start, int step)
{
    requireRows(*m_d);
    RecordsetData& d = *m_d;
    if (!d.conn)
        raiseDb(err::DbReadOnly, QStringLiteral("Find"));
    if (criteria != d.findCriteria || !d.findStatement.get()) {
        CriteriaFields fields{[this](const QString& name) { return fieldIndex(name); },
                              [&d](int field) {
                                  const FieldType t = d.columns.at(field).def.type;
                                  return t == FieldType::Text || t == FieldType::Memo;
                              }};
        const QString expr = translateCriteria(criteria, d.conn->catalogue(), fields, int(params.size()));
        d.findStatement = Statement(d.conn->db(), QStringLiteral("SELECT (%1)").arg(expr));
        d.findCriteria = criteria;
        d.findFields.clear();
        sqlite3_stmt* st = d.findStatement.get();
        for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i)
            if (const char* name = sqlite3_bind_parameter_name(st, i))
                if (const int n = QByteArray(name + 1).toInt(); n > params.size())
                    d.findFields.push_back(n - int(params.size()) - 1);
    }
    sqlite3_stmt* st = d.findStatement.get();
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    int found = -1;
    for (int row = start; row >= 0 && row < d.count() && found < 0; row += step) {
        for (int field : d.findFields) {
            const int index = int(params.size()) + 1 + field;
            // Text is bound as stored, without the round trip through a QString.
            if (const Cell& cell = d.cellsOf(d.rows[row])[field]; cell.kind == Cell::Kind::Text)
                sqlite3_bind_text(st, index, cell.text, int(cell.size), SQLITE_TRANSIENT);
            else
                bindValue(st, index, d.value(d.rows[row], field));
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_double(st, 0) != 0)
            found = row;
        sqlite3_reset(st);
        if (rc != SQLITE_ROW) {
            rethrowPendingFunctionError();
            raiseSqlite(d.conn->db(), rc, DbOperation::Query);
        }
    }
    d.noMatch = found < 0;
    if (found >= 0)
        moveTo(found, DataAction::Find);
}

void Recordset::FindFirst(const QString& criteria, const QList<Variant>& params)
{
    find(criteria, params, 0, 1);
}

void Recordset::FindLast(const QString& criteria, const QList<Variant>& params)
{
    find(criteria, params, m_d->count() - 1, -1);
}

void Recordset::FindNext(const QString& criteria, const QList<Variant>& params)
{
    const int from = m_d->onDeleted ? m_d->pos : std::max(-1, m_d->pos) + 1;
    find(criteria, params, from, 1);
}

void Recordset::FindPrevious(const QString& criteria, const QList<Variant>& params)
{
    find(criteria, params, std::min(m_d->pos, m_d->count()) - 1, -1);
}

bool Recordset::NoMatch() const { return m_d->noMatch; }

// --- fields ------------------------------------------------------------------------------

int Recordset::FieldCount() const { return int(m_d->columns.size()); }

int Recordset::fieldIndex(const QString& name) const
{
    if (name.isEmpty())
        return fieldIndexByName(name);
    FieldNames& names = *m_d->names;
    // A set of four slots by the address of the text, so that the names of a walk or a write rarely push each
    // other out.
    constexpr std::size_t ways = 4;
    constexpr std::size_t sets = std::tuple_size_v<decltype(names.bySlot)> / ways;
    const std::size_t set = std::size_t((quintptr(name.constData()) * 0x9E3779B97F4A7C15ull) >> 32) % sets;
    FieldNames::Slot* slot = &names.bySlot[set * ways];
    // Text the name owns is the slot's when the slot shares it; literal text (no data of its own) is compared.
    const bool owned = name.data_ptr().isMutable();
    for (std::size_t w = 0; w < ways; ++w)
        if (slot[w].data == name.constData() && slot[w].text.size() == name.size()
            && (owned ? name.data_ptr().isSharedWith(slot[w].text.data_ptr())
                      : std::memcmp(slot[w].text.constData(), name.constData(), sizeof(QChar) * std::size_t(name.size())) == 0))
            return slot[w].index;
    const int i = fieldIndexByName(name);
    if (i >= 0) {
        // An empty slot of the set, else they take turns.
        std::size_t w = 0;
        while (w < ways && slot[w].data)
            ++w;
        if (w == ways)
            w = names.slotTurn++ % ways;
        slot[w] = {name.constData(), owned ? name : QString(name.constData(), name.size()), i};
    }
    return i;
}

int Recordset::fieldIndexByName(const QString& name) const
{
    FieldNames& names = *m_d->names;
    if (const auto known = names.bySpelling.constFind(name); known != names.bySpelling.constEnd())
        return *known;
    int i = names.byKey.value(nameKey(name), -1);
    // "Table.Column" also names a column whose name needs no table.
    if (const int dot = int(name.lastIndexOf(QLatin1Char('.'))); i < 0 && dot > 0)
        i = names.byKey.value(nameKey(name.mid(dot + 1)), -1);
    if (i >= 0)
        names.bySpelling.insert(name, i);
    return i;
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    for (const Column& c : std::as_const(m_d->columns))
        names << c.name;
    return names;
}

Field Recordset::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        raiseDb(err::DbItemNotFound, QString::number(index));
    return Field(this, index);
}

Field Recordset::Fields(const QString& name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        raiseDb(err::DbItemNotFound, name);
    return Field(this, i);
}

Variant Recordset::currentValue(int column) const
{
    const RecordsetData& d = *m_d;
    // A walk's row comes straight from its statement.
    if (d.forwardOnly() && d.walk && d.open)
        return cellValue(d.columns.at(column), statementCell(d.walk->statement.get(), column));
    // The common case of a list or a report: a held row, not being edited.
    if (d.editMode == dbEditNone && d.open && !d.onDeleted && d.pos >= 0 && d.pos < d.count()) {
        const Row& row = d.rows[std::size_t(d.pos)];
        return cellValue(d.columns.at(column), (row.cells ? row.cells : d.cellsOf(row))[column]);
    }
    // The edit buffer holds the fields assigned since Edit or AddNew; the others read as the row has them, or as
    // Null in a new row.
    if (d.editMode != dbEditNone && d.changed[column])
        return d.buffer[column];
    if (d.editMode == dbEditAdd)
        return Variant::null();
    requireCurrent();
    return d.value(d.rows[d.pos], column);
}

namespace {

// Whether `v` holds the very type field type `t` stores, so that it is stored as it is.
bool holdsStoredType(FieldType t, const Variant& v)
{
    const Variant::Storage& s = v.storage();
    switch (t) {
    case FieldType::Boolean: return std::holds_alternative<bool>(s);
    case FieldType::Byte: return std::holds_alternative<std::uint8_t>(s);
    case FieldType::Integer: return std::holds_alternative<std::int16_t>(s);
    case FieldType::Long: return std::holds_alternative<std::int32_t>(s);
    case FieldType::Currency: return std::holds_alternative<Currency>(s);
    case FieldType::Single: return std::holds_alternative<float>(s);
    case FieldType::Double: return std::holds_alternative<double>(s);
    case FieldType::Date: return std::holds_alternative<DateValue>(s);
    default: return false;
    }
}

// A value as the field stores it, or the classic error for one it cannot hold.
Variant storedForm(const Column& c, const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    if (holdsStoredType(c.def.type, v))
        return v;
    switch (c.def.type) {
    case FieldType::LongBinary: raiseDb(err::DbFieldNotUpdatable, c.name);
    case FieldType::Boolean: return Variant(v.toBool());
    case FieldType::Byte: return Variant::byte(v.toByte());
    case FieldType::Integer: return Variant::integer(v.toInteger());
    case FieldType::Long: return Variant(v.toLong());
    case FieldType::Currency: return Variant(v.toCurrency());
    case FieldType::Single: return Variant(v.toSingle());
    case FieldType::Double: return Variant(v.toDouble());
    case FieldType::Date: return Variant(v.toDate());
    case FieldType::Text:
    case FieldType::Memo: {
        // Text is checked as it is, other values as their text.
        const QString* given = std::get_if<QString>(&v.storage());
        const QString converted = given ? QString() : v.toString();
        const QString& s = given ? *given : converted;
        if (s.isEmpty() && !c.def.allowZeroLength)
            raiseDb(err::DbZeroLengthNotAllowed, c.name);
        if (c.def.type == FieldType::Text && s.size() > c.def.size)
            raiseDb(err::DbFieldTooSmall, c.name);
        return given ? v : Variant(s);
    }
    }
    return v;
}

} // namespace

void Recordset::assign(int column, const Variant& value)
{
    requireOpen(*m_d);
    if (m_d->editMode == dbEditNone)
        raiseDb(err::DbUpdateWithoutEdit);
    const Column& c = m_d->columns.at(column);
    if (c.table < 0 || c.def.autoIncrement)
        raiseDb(err::DbFieldNotUpdatable, c.name);
    m_d->buffer[column] = storedForm(c, value);
    m_d->changed[column] = true;
}

// --- editing ----------------------------------------------------------------------------------

bool Recordset::Updatable() const
{
    return m_d->open && m_d->conn && !m_d->conn->readOnly() && !m_d->tables.isEmpty();
}

namespace {

// An edit buffer with nothing assigned: only the assigned fields' entries count (the others keep what they held
// until the buffer is written). A buffer of the right size keeps its storage, and a recordset without one takes
// the one an earlier recordset of the same query left (an edit through a new recordset each time).
void clearBuffer(RecordsetData& d)
{
    const std::size_t n = std::size_t(d.columns.size());
    if (d.buffer.size() != n && d.names && d.names->spareBuffer.size() == n)
        d.buffer.swap(d.names->spareBuffer);
    if (d.buffer.size() != n)
        d.buffer.assign(n, Variant::null());
    d.changed.assign(n, false);
}

} // namespace

void Recordset::Edit()
{
    requireCurrent();
    if (!Updatable())
        raiseDb(err::DbReadOnly);
    clearBuffer(*m_d);
    m_d->editMode = dbEditInProgress;
}

void Recordset::AddNew()
{
    requireOpen(*m_d);
    if (!Updatable() || !m_d->singleTable)
        raiseDb(err::DbReadOnly);
    if (!confirm(DataAction::AddNew))
        return;
    if (m_d->editMode != dbEditAdd) {
        m_d->savedPos = m_d->pos;
        m_d->savedOnDeleted = m_d->onDeleted;
    }
    clearBuffer(*m_d);
    m_d->editMode = dbEditAdd;
}

void Recordset::CancelUpdate()
{
    requireOpen(*m_d);
    if (m_d->editMode == dbEditNone)
        raiseDb(err::DbUpdateWithoutEdit);
    m_d->editMode = dbEditNone;
}

namespace {

QString quotedName(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The prepared INSERT ('I') or UPDATE by row key ('U') of `columns` into
// table `t`; the last one is kept, so that an append loop neither builds nor
// looks up its statement again.
sqlite3_stmt* writeStatement(RecordsetData& d, char kind, int t, const std::vector<int>& columns)
{
    WriteStatement& last = d.names->lastWrite;
    Connection& conn = *d.conn;
    if (last.stmt && last.kind == kind && last.table == t && last.columns == columns
        && last.generation == conn.cacheGeneration())
        return last.stmt;
    QStringList names;
    for (int c : columns)
        names << quotedName(d.columns.at(c).sourceField);
    QString sql;
    if (kind == 'U')
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(quotedName(d.tables[t]), names.join(QStringLiteral(" = ?, ")));
    else if (names.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(d.tables[t]));
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedName(d.tables[t]), names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    last = {kind, t, columns, conn.cached(sql), conn.cacheGeneration()};
    return last.stmt;
}

// Row `row` as the file holds it now, into `f`; a row gone from the file reads as Null.
void readRowBack(const RecordsetData& d, const Row& row, RecordsetData::FileRow& f)
{
    Connection& conn = *d.conn;
    if (!d.readBack || d.readBackGeneration != conn.cacheGeneration()) {
        QStringList names;
        for (const Column& c : d.columns)
            names << quotedName(c.sourceField);
        d.readBack = conn.cached(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QLatin1Char(',')), quotedName(d.tables.front())));
        d.readBackGeneration = conn.cacheGeneration();
    }
    sqlite3_stmt* st = d.readBack;
    const std::size_t n = d.columns.size();
    f.id = 0;
    f.cells.assign(n + 1, Cell{});
    sqlite3_bind_int64(st, 1, row.fileKey);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < n; ++i) {
            f.cells[i] = statementCell(st, int(i));
            if (f.cells[i].kind == Cell::Kind::Text)
                bytes += f.cells[i].size;
        }
        f.text.resize(qsizetype(bytes));
        char* text = f.text.data();
        for (std::size_t i = 0; i < n; ++i)
            if (Cell& cell = f.cells[i]; cell.kind == Cell::Kind::Text) {
                if (cell.size > 0)
                    std::memcpy(text, cell.text, cell.size);
                cell.text = text;
                text += cell.size;
            }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failedStep(st, rc);
    f.cells[n].kind = Cell::Kind::Integer;
    f.cells[n].integer = row.fileKey;
    f.id = row.id;
}

// Edit buffer value `column` to parameter `k`; text as its UTF-8 from textsOf, which stays until the step is done.
void bindBuffered(sqlite3_stmt* st, int k, const RecordsetData& d, int column)
{
    const auto c = std::size_t(column);
    if (std::holds_alternative<QString>(d.buffer[c].storage()))
        sqlite3_bind_text(st, k, d.appendTexts[c].constData(), int(d.appendTexts[c].size()), SQLITE_STATIC);
    else
        bindValue(st, k, d.buffer[c]);
}

void stepWrite(Connection& conn, sqlite3_stmt* st, DbOperation op)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
        rethrowPendingFunctionError();
        raiseSqlite(conn.db(), rc, op);
    }
}

} // namespace

const Cell* dbdetail::RecordsetData::cellsOf(const Row& row) const
{
    if (row.cells)
        return row.cells;
    if (!fileRows)
        fileRows = std::make_unique<std::array<FileRow, 16>>();
    FileRow& f = (*fileRows)[row.id % fileRows->size()];
    if (f.id != row.id)
        readRowBack(*this, row, f);
    return f.cells.data();
}

void Recordset::Update()
{
    requireOpen(*m_d);
    RecordsetData& d = *m_d;
    if (d.editMode == dbEditNone)
        raiseDb(err::DbUpdateWithoutEdit);
    if (!confirm(DataAction::Update))
        return;
    Connection& conn = *d.conn;
    const int fields = FieldCount();
    if (d.editMode == dbEditAdd) {
        std::vector<int>& cols = d.appendColumns;
        cols.clear();
        for (int i = 0; i < fields; ++i)
            if (d.changed[i])
                cols.push_back(i);
        sqlite3_stmt* st = writeStatement(d, 'I', 0, cols);
        // The new row holds Null in every field not assigned.
        for (int i = 0; i < fields; ++i)
            if (!d.changed[i] && !std::holds_alternative<std::nullptr_t>(d.buffer[i].storage()))
                d.buffer[i] = Variant::null();
        // Text goes to UTF-8 once, for the statement and for the row the recordset keeps.
        const std::vector<QByteArray>& texts = d.appendTexts;
        const std::size_t textBytes = textsOf(d.buffer, d.changed, d.appendTexts);
        for (int k = 0; k < int(cols.size()); ++k)
            bindBuffered(st, k + 1, d, cols[std::size_t(k)]);
        stepWrite(conn, st, DbOperation::Insert);
        const qint64 key = sqlite3_last_insert_rowid(conn.db());
        for (const int i : d.names->counters)
            d.buffer[std::size_t(i)] = Variant(std::int64_t(key));
        const Row row = d.appendRow(d.buffer, texts, textBytes, key);
        d.lastModified = {row.id};
        d.rows.push_back(row);
        d.pos = d.savedPos;
        d.onDeleted = d.savedOnDeleted;
    } else {
        Row& row = d.rows[d.pos];
        // One statement per table of the row that has changed fields.
        std::vector<std::vector<int>>& byTable = d.editColumns;
        byTable.resize(std::size_t(d.tables.size()));
        for (std::vector<int>& columns : byTable)
            columns.clear();
        for (int i = 0; i < fields; ++i)
            if (d.changed[i])
                byTable[std::size_t(d.columns.at(i).table)].push_back(i);
        const bool several = std::count_if(byTable.begin(), byTable.end(), [](const auto& v) { return !v.empty(); }) > 1;
        if (several)
            conn.exec(QStringLiteral("SAVEPOINT fq_row"), DbOperation::Update);
        // The assigned fields' text goes to UTF-8 once, kept until the writes are done.
        textsOf(d.buffer, d.changed, d.appendTexts);
        try {
            for (int t = 0; t < int(byTable.size()); ++t) {
                if (byTable[t].empty())
                    continue;
                sqlite3_stmt* st = writeStatement(d, 'U', t, byTable[t]);
                int k = 1;
                for (int i : byTable[t])
                    bindBuffered(st, k++, d, i);
                sqlite3_bind_int64(st, k, row.key(d.columns.size(), t));
                // A table that refers to others fails for a missing parent (3201),
                // a referenced one for rows that still point to it (3200).
                stepWrite(conn, st, d.refers.value(t) ? DbOperation::Insert : DbOperation::Update);
                // The row is gone (deleted through another recordset, or the
                // empty side of an outer join): nothing was written.
                if (sqlite3_changes(conn.db()) == 0)
                    raiseDb(err::DbRecordDeleted, d.tables[t]);
            }
        } catch (...) {
            if (several)
                conn.exec(QStringLiteral("ROLLBACK TO fq_row; RELEASE fq_row"), DbOperation::Update);
            throw;
        }
        if (several)
            conn.exec(QStringLiteral("RELEASE fq_row"), DbOperation::Update);
        for (int i = 0; i < fields; ++i)
            if (d.changed[i])
                d.setValue(row, i, d.buffer[i]);
        d.lastModified = {row.id};
    }
    d.editMode = dbEditNone;
    if (RowsChanged.hasListeners())
        RowsChanged();
}

void Recordset::Delete()
{
    requireCurrent();
    RecordsetData& d = *m_d;
    if (!Updatable() || !d.singleTable)
        raiseDb(err::DbReadOnly);
    if (!confirm(DataAction::Delete))
        return;
    sqlite3_stmt* st = d.conn->cached(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedName(d.tables.front())));
    sqlite3_bind_int64(st, 1, d.rows[d.pos].key(d.columns.size(), 0));
    stepWrite(*d.conn, st, DbOperation::Delete);
    d.rows.erase(d.rows.begin() + d.pos);
    d.onDeleted = true;
    d.editMode = dbEditNone;
    RowsChanged();
}

int Recordset::EditMode() const { return m_d->editMode; }

// --- the query -------------------------------------------------------------------------------------

QString Recordset::Source() const { return m_d->source; }
bool Recordset::isOpen() const { return m_d->open; }

void Recordset::Requery()
{
    requireRows(*m_d);
    if (!m_d->conn)
        raiseDb(err::DbReadOnly, QStringLiteral("Requery"));
    m_d->editMode = dbEditNone;
    runInto(*m_d);
    if (!m_d->sort.isEmpty())
        setSort(m_d->sort);
    m_d->pos = m_d->rows.empty() ? -1 : 0;
    m_d->onDeleted = false;
    RowsChanged();
    Moved();
}

void Recordset::Close()
{
    if (!m_d->open)
        return;
    confirm(DataAction::Close);   // listeners may still read the current row
    m_d->open = false;
    m_d->endWalk();
    m_d->clearRows();
    m_d->findStatement = Statement();
    m_d->conn.reset();
    m_d->editMode = dbEditNone;
    m_d->pos = -1;
}

QString Recordset::Sort() const { return m_d->sort; }

void Recordset::setSort(const QString& sort)
{
    requireRows(*m_d);
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> keys;
    static const QRegularExpression part(QStringLiteral(R"(^\s*\[?(.+?)\]?(?:\s+(ASC|DESC))?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString& item : sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = part.match(item);
        const int column = m.hasMatch() ? fieldIndex(m.captured(1)) : -1;
        if (column < 0)
            raiseDb(err::DbItemNotFound, item.trimmed());
        keys.push_back({column, m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    const BookmarkId current = AbsolutePosition() >= 0 ? Bookmark() : BookmarkId{};
    auto compare = [](const Variant& a, const Variant& b) {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        if (a.isNumeric() && b.isNumeric())
            return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
        return compareInListOrder(a.toString(), b.toString());
    };
    // Each row's sort values are read once, not at every comparison.
    std::vector<Row>& rows = m_d->rows;
    const std::size_t width = keys.size();
    std::vector<Variant> values;
    values.reserve(rows.size() * width);
    for (const Row& row : rows)
        for (const Key& k : keys)
            values.push_back(m_d->value(row, k.column));
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Query order is the order of the row ids; it returns with an empty sort.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        for (std::size_t k = 0; k < width; ++k) {
            const int c = compare(values[x * width + k], values[y * width + k]);
            if (c != 0)
                return keys[k].descending ? c > 0 : c < 0;
        }
        return width == 0 && rows[x].id < rows[y].id;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order)
        sorted.push_back(rows[i]);
    rows = std::move(sorted);
    m_d->sort = sort;
    if (current.isValid())
        m_d->pos = rowOf(current);
    RowsChanged();
}

} // namespace fq

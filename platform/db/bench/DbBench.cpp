// The data layer side by side with the same statements in plain SQLite. Each pair runs the layer and plain SQLite
// in turn inside one benchmark, round after round (the order alternating), each round timed by the thread's CPU
// clock, so that both sides see the same state of the machine; it reports the medians of both (layer_ms, raw_ms)
// and the median of the rounds' ratios (ratio), and the run ends with the ratio lines of all pairs.
//
// The pairs: walking a 50,000-row query of six columns with field reads by name, appending 10,000 rows in one
// transaction, 2,000 rows read by their key. Then the same on the farm's widest working table, the 36 columns of
// Maßnahmen on a 42,000-measure farm (20 years of 300 fields, seven measures a year): a walk reading six fields
// (forward only, and as a dynaset), 2,000 key lookups, 2,000 measures appended and 2,000 edited, each in one
// transaction, and the 2,100 measures of one year joined with their cropping records and sorted (walked forward and
// held as a dynaset); aim: at most 1.2 on Maßnahmen. Then 1,000 and 96,000 measures appended through one recordset
// in one transaction (aim: the same maximum resident size for both), translating a typical list query, and the
// schema work of a farm file: writing a farm-sized schema and opening it again.
//
// With --klein every size is small (see testsupport/Benchumfang.h); the figures then mean nothing.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/Benchumfang.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace fq;

// The sizes of this run, set by main once it has read the arguments.
struct Sizes {
    int walkRows = 0;        // rows of Messwerte
    int appendRows = 0;      // rows appended to Neu per round
    int keyLookups = 0;      // Messwerte rows read by key per round
    int measures = 0;        // rows of Maßnahmen
    int measureLookups = 0;
    int measureWrites = 0;   // measures appended or edited per round
    int fields = 0;          // field pieces a year
    int manyFew = 0, manyLots = 0;   // the two sizes of the long append
    int records() const { return 20 * fields; }   // cropping records of 20 years, 2011 to 2030

    static Sizes ofRun()
    {
        using bench::umfang;
        return {umfang(50000, 2000), umfang(10000, 500), umfang(2000, 200), umfang(42000, 2000), umfang(2000, 200),
                umfang(2000, 200),   umfang(300, 15),    umfang(1000, 100), umfang(96000, 2000)};
    }
};
Sizes size;

// Row `i`'s key among `rows` keys 1..rows: i * step while that stays within them.
int keyOf(int i, int step, int rows) { return (i * step - 1) % rows + 1; }

const char* const WalkSql = "Select * from Messwerte order by Lnummer";
const char* const RawWalkSql = "SELECT * FROM \"Messwerte\" ORDER BY \"Lnummer\"";
const char* const ListSql =
    "Select * from (Maßnahmen inner join Anbau on Maßnahmen.anbau = Anbau.Lnummer) inner join Kulturen on "
    "Anbau.Kultur = Kulturen.Lnummer where Anbau.Variante = 0and Anbau.Jahr in (2014,2015) and [Kulturen].[Aktiv] <> 0 "
    "and Maßnahmen.Datum >= '20150101' order by Maßnahmen.Datum desc, Kulturen.Name";

// A plain connection with the same settings and text rules as the layer's.
sqlite3* rawConnection(const QString& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open(file.toUtf8().constData(), &raw);
    dbdetail::installTextRules(raw);
    sqlite3_exec(raw, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr,
                 nullptr, nullptr);
    return raw;
}

// A plain connection for the length of one benchmark.
struct RawDb {
    sqlite3* db;
    explicit RawDb(const QString& file) : db(rawConnection(file)) {}
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

struct Farm {
    QTemporaryDir dir;
    QString path;
    Database db;

    Farm()
    {
        path = dir.filePath(QStringLiteral("bench.0801"));
        db = Database::create(path);
        for (const char* table : {"Messwerte", "Neu"})
            db.createTable({QString::fromUtf8(table),
                            {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Nummer"), FieldType::Long),
                             FieldDef::text(QStringLiteral("Name"), 50), FieldDef::of(QStringLiteral("Menge"), FieldType::Double),
                             FieldDef::text(QStringLiteral("Datum"), 8, true), FieldDef::of(QStringLiteral("Aktiv"), FieldType::Integer)},
                            {}});
        db.createTable({QStringLiteral("Kulturen"),
                        {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::text(QStringLiteral("Name"), 50),
                         FieldDef::of(QStringLiteral("Aktiv"), FieldType::Integer)}, {}});
        db.createTable({QStringLiteral("Anbau"),
                        {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer),
                         FieldDef::of(QStringLiteral("Variante"), FieldType::Integer), FieldDef::of(QStringLiteral("Kultur"), FieldType::Long)}, {}});
        db.createTable({QStringLiteral("Maßnahmen"),
                        {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("anbau"), FieldType::Long),
                         FieldDef::text(QStringLiteral("Datum"), 8, true)}, {}});
        const RawDb raw(path);
        raw.exec("BEGIN");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw.db, "INSERT INTO Messwerte (Nummer, Name, Menge, Datum, Aktiv) VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < size.walkRows; ++i) {
            const QByteArray name = QStringLiteral("Feldstück %1").arg(i).toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 0.25);
            sqlite3_bind_text(st, 4, "20150101", 8, SQLITE_STATIC);
            sqlite3_bind_int(st, 5, i % 2);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        raw.exec("COMMIT");
    }
};

Farm& farm()
{
    static Farm f;
    return f;
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The shape of every pair: each iteration runs one round of the layer and one of plain SQLite, in alternating
// order, each timed by the thread's CPU clock; `tidy` runs after each round outside the timing (removing what an
// append added). The iteration's time is the two rounds' sum (the benchmarks use manual time).
void comparePair(benchmark::State& state, const std::function<void()>& layer, const std::function<void()>& raw,
                 const std::function<void()>& tidy = {})
{
    std::vector<double> layerTimes, rawTimes, ratios;
    bool layerFirst = true;
    for (auto _ : state) {
        double times[2] = {0, 0};   // layer, plain SQLite
        for (const bool isLayer : {layerFirst, !layerFirst}) {
            const double start = threadSeconds();
            (isLayer ? layer : raw)();
            times[isLayer ? 0 : 1] = threadSeconds() - start;
            if (tidy)
                tidy();
        }
        layerTimes.push_back(times[0]);
        rawTimes.push_back(times[1]);
        if (times[1] > 0)
            ratios.push_back(times[0] / times[1]);
        state.SetIterationTime(times[0] + times[1]);
        layerFirst = !layerFirst;
    }
    state.counters["layer_ms"] = median(layerTimes) * 1e3;
    state.counters["raw_ms"] = median(rawTimes) * 1e3;
    state.counters["ratio"] = median(ratios);
}

// Walks `rs` to its end reading fields by name on every row, numbers and texts, as a list or a report reads them.
void readToEnd(Recordset& rs, const std::vector<QString>& numbers, const std::vector<QString>& texts)
{
    double sum = 0;
    qsizetype chars = 0;
    while (!rs.IsEOF()) {
        for (const QString& n : numbers)
            sum += rs.Fields(n).Value().toDouble();
        for (const QString& t : texts)
            chars += rs.Fields(t).Value().toString().size();
        rs.MoveNext();
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
}

// The length of a text column's value as a QString, as a raw program reading text into the program would take it.
qsizetype textLength(sqlite3_stmt* st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column))
        .size();
}

void BM_Walk(benchmark::State& state)
{
    Database& db = farm().db;   // the farm is made before the timing
    const RawDb raw(farm().path);
    comparePair(
        state,
        [&] {
            readToEnd(*db.openRecordset(QString::fromUtf8(WalkSql)), {QStringLiteral("Nummer"), QStringLiteral("Menge")},
                      {QStringLiteral("Name")});
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, RawWalkSql, -1, &st, nullptr);
            double sum = 0;
            qsizetype chars = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                sum += double(sqlite3_column_int64(st, 1));
                chars += textLength(st, 2);
                sum += sqlite3_column_double(st, 3);
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(chars);
        });
}

// Rows read one by one by their key, as the reports read an item, a unit or a measure's lines: the layer takes
// each as a query of its own; plain SQLite keeps one prepared statement.
void BM_KeyLookups(benchmark::State& state)
{
    Database& db = farm().db;
    const RawDb raw(farm().path);
    comparePair(
        state,
        [&] {
            double sum = 0;
            for (int i = 1; i <= size.keyLookups; ++i) {
                auto rs = db.openRecordset(QStringLiteral("Select * from Messwerte where Lnummer = ?"),
                                           {Variant(keyOf(i, 17, size.walkRows))});
                sum += rs->Fields(QStringLiteral("Nummer")).Value().toDouble() + rs->Fields(QStringLiteral("Menge")).Value().toDouble();
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, "SELECT * FROM \"Messwerte\" WHERE \"Lnummer\" = ?", -1, &st, nullptr);
            double sum = 0;
            for (int i = 1; i <= size.keyLookups; ++i) {
                sqlite3_bind_int(st, 1, keyOf(i, 17, size.walkRows));
                while (sqlite3_step(st) == SQLITE_ROW)
                    sum += double(sqlite3_column_int64(st, 1)) + sqlite3_column_double(st, 3);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
        });
}

void BM_Append(benchmark::State& state)
{
    Database& db = farm().db;
    const RawDb raw(farm().path);
    comparePair(
        state,
        [&] {
            Transaction t(db);
            auto rs = db.openRecordset(QStringLiteral("Select * from Neu where 1 = 0"));
            for (int i = 0; i < size.appendRows; ++i) {
                rs->AddNew();
                rs->Fields(QStringLiteral("Nummer")) = Variant(i);
                rs->Fields(QStringLiteral("Name")) = Variant(QStringLiteral("Feldstück"));
                rs->Fields(QStringLiteral("Menge")) = Variant(i * 0.5);
                rs->Fields(QStringLiteral("Datum")) = Variant(QStringLiteral("20150101"));
                rs->Update();
            }
            t.commit();
        },
        [&] {
            raw.exec("BEGIN");
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, "INSERT INTO \"Neu\" (\"Nummer\",\"Name\",\"Menge\",\"Datum\") VALUES (?,?,?,?)", -1, &st,
                               nullptr);
            for (int i = 0; i < size.appendRows; ++i) {
                const QByteArray name = QStringLiteral("Feldstück").toUtf8();
                sqlite3_bind_int(st, 1, i);
                sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(st, 3, i * 0.5);
                sqlite3_bind_text(st, 4, "20150101", 8, SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            raw.exec("COMMIT");
        },
        [&] { raw.exec("DELETE FROM Neu"); });
}

// --- Maßnahmen: the 36 columns as the schema defines them -------------------------------------------------------

// Fields a measure list or report reads of every row.
const char* const MeasureReads[] = {"anbau", "datum", "Text", "BFläche", "kultur", "MaßnahmenArt"};

// The farm's Maßnahmen table, field by field as the farm files hold it.
TableDef measureTable()
{
    TableDef t{QStringLiteral("Maßnahmen"), {}, {{QStringLiteral("PrimaryKey"), {QStringLiteral("Lnummer")}, true, true}}};
    const auto number = [&](const char* name, FieldType type) { t.fields << FieldDef::of(QString::fromUtf8(name), type); };
    const auto text = [&](const char* name, int size) { t.fields << FieldDef::text(QString::fromUtf8(name), size, true); };
    number("Status", FieldType::Integer);
    t.fields << FieldDef::counter(QStringLiteral("Lnummer"));
    text("datum", 8);
    number("Nummer", FieldType::Integer);
    text("Text", 50);
    number("MaßnahmenArt", FieldType::Long);
    text("Maßnahmenartbezeichnung", 30);
    for (const char* name : {"Bonitur1", "Bonitur2", "Bonitur3", "Bonitur4", "Bonitur5"})
        number(name, FieldType::Long);
    for (const char* name : {"Boniturwert1", "Boniturwert2", "Boniturwert3", "Boniturwert4", "Boniturwert5"})
        text(name, 20);
    number("anbau", FieldType::Long);
    number("feldstück", FieldType::Long);
    number("feldstücknummer", FieldType::Integer);
    text("feldstückbezeichnung", 30);
    for (const char* name : {"Teil", "EC", "Jahr"})
        number(name, FieldType::Long);
    for (const char* name : {"fläche", "BFläche", "Quadratmeter"})
        number(name, FieldType::Currency);
    number("frucht", FieldType::Integer);
    number("kultur", FieldType::Long);
    number("kulturnummer", FieldType::Integer);
    text("kulturbezeichnung", 30);
    number("Sorte", FieldType::Long);
    number("Sortenummer", FieldType::Integer);
    text("SorteBezeichnung", 30);
    t.fields << FieldDef::memo(QStringLiteral("Anmerkung"));
    number("Beginn", FieldType::Integer);
    t.indexes << IndexDef{QStringLiteral("Anbau"), {QStringLiteral("anbau")}, false, false};
    return t;
}

struct MeasureFarm {
    QTemporaryDir dir;
    QString path;
    Database db;
    TableDef table;
    QByteArray insertSql;   // every field but the key, as the raw benchmarks write
    // The currency values as the program holds them, made once: the raw benchmarks bind their doubles as they are.
    std::array<Currency, 7> currencies;

    MeasureFarm()
    {
        path = dir.filePath(QStringLiteral("massnahmen.0801"));
        db = Database::create(path);
        table = measureTable();
        for (std::size_t k = 0; k < currencies.size(); ++k)
            currencies[k] = Currency::fromDouble(1.25 + double(k));
        db.createTable(table);
        db.createTable({QStringLiteral("Anbau"),
                        {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer),
                         FieldDef::of(QStringLiteral("Variante"), FieldType::Integer),
                         FieldDef::of(QStringLiteral("feldstücknummer"), FieldType::Integer)},
                        {{QStringLiteral("PrimaryKey"), {QStringLiteral("Lnummer")}, true, true},
                         {QStringLiteral("Jahr"), {QStringLiteral("Jahr")}, false, false}}});
        QStringList names, marks;
        for (const FieldDef& f : table.fields)
            if (!f.autoIncrement) {
                names << u'"' + f.name + u'"';
                marks << QStringLiteral("?");
            }
        insertSql = QStringLiteral("INSERT INTO \"Maßnahmen\" (%1) VALUES (%2)").arg(names.join(u','), marks.join(u',')).toUtf8();
        sqlite3* raw = rawConnection(path);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, insertSql.constData(), -1, &st, nullptr);
        for (int i = 0; i < size.measures; ++i) {
            bindMeasure(st, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(raw, "INSERT INTO \"Anbau\" (\"Jahr\", \"Variante\", \"feldstücknummer\") VALUES (?, 0, ?)", -1, &st,
                           nullptr);
        for (int a = 0; a < size.records(); ++a) {
            sqlite3_bind_int(st, 1, 2011 + a / size.fields);
            sqlite3_bind_int(st, 2, a % size.fields + 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }

    // The cropping record of measure `i`: seven measures a record, 300 records a year.
    static int recordOf(int i) { return i / 7 % size.records() + 1; }

    // The values of measure `i`, field by field in table order (the key left out), as text, whole numbers and the
    // scaled currency values the layer stores.
    void bindMeasure(sqlite3_stmt* st, int i) const
    {
        int column = 0;
        for (const FieldDef& f : table.fields) {
            if (f.autoIncrement)
                continue;
            ++column;
            switch (f.type) {
            case FieldType::Text:
            case FieldType::Memo: {
                const QByteArray text = f.name == QStringLiteral("datum") ? QByteArray("20150412")
                                                                         : (f.name + QStringLiteral(" %1").arg(i % 97)).toUtf8();
                sqlite3_bind_text(st, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case FieldType::Currency: sqlite3_bind_double(st, column, 1.25 + i % 7); break;
            default: sqlite3_bind_int(st, column, f.name == QStringLiteral("anbau") ? recordOf(i) : (i + column) % 300); break;
            }
        }
    }

    // Measure `i` through the layer: the same values as bindMeasure.
    void writeMeasure(Recordset& rs, int i) const
    {
        for (const FieldDef& f : table.fields) {
            if (f.autoIncrement)
                continue;
            Field field = rs.Fields(f.name);
            switch (f.type) {
            case FieldType::Text:
            case FieldType::Memo:
                field = Variant(f.name == QStringLiteral("datum") ? QStringLiteral("20150412") : f.name + QStringLiteral(" %1").arg(i % 97));
                break;
            case FieldType::Currency: field = Variant(currencies[std::size_t(i % 7)]); break;
            default:
                field = Variant(qint64(f.name == QStringLiteral("anbau") ? recordOf(i) : (i + field.OrdinalPosition()) % 300));
                break;
            }
        }
    }
};

// The column numbers of the fields the walk reads, as a raw program would look them up once.
std::vector<int> measureReadColumns(sqlite3_stmt* st)
{
    std::vector<int> columns;
    for (const char* name : MeasureReads)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (std::strcmp(sqlite3_column_name(st, i), name) == 0) {
                columns.push_back(i);
                break;
            }
    return columns;
}

MeasureFarm& measureFarm()
{
    static MeasureFarm f;
    return f;
}

// The walk as a report reads a year's measures (forward only), or as a list holds them (a dynaset, which holds
// every column of every row for moving back, finding and editing): six fields by name.
void walkMeasures(benchmark::State& state, RecordsetType type)
{
    Database& db = measureFarm().db;   // the farm is made before the timing
    const RawDb raw(measureFarm().path);
    comparePair(
        state,
        [&] {
            readToEnd(*db.openRecordset(QStringLiteral("Select * from Maßnahmen order by Lnummer"), {}, type),
                      {QStringLiteral("anbau"), QStringLiteral("BFläche"), QStringLiteral("kultur"), QStringLiteral("MaßnahmenArt")},
                      {QStringLiteral("datum"), QStringLiteral("Text")});
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, "SELECT * FROM \"Maßnahmen\" ORDER BY \"Lnummer\"", -1, &st, nullptr);
            const std::vector<int> c = measureReadColumns(st);
            double sum = 0;
            qsizetype chars = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                sum += double(sqlite3_column_int64(st, c[0]));
                chars += textLength(st, c[1]) + textLength(st, c[2]);
                sum += sqlite3_column_double(st, c[3]) + double(sqlite3_column_int64(st, c[4])) + double(sqlite3_column_int64(st, c[5]));
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(chars);
        });
}

void BM_MeasureWalk(benchmark::State& state)
{
    walkMeasures(state, RecordsetType::ForwardOnly);
}

void BM_MeasureWalkDynaset(benchmark::State& state)
{
    walkMeasures(state, RecordsetType::Dynaset);
}

int measureKey(int i) { return keyOf(i, 19, size.measures); }

void BM_MeasureLookups(benchmark::State& state)
{
    Database& db = measureFarm().db;
    const RawDb raw(measureFarm().path);
    comparePair(
        state,
        [&] {
            double sum = 0;
            for (int i = 1; i <= size.measureLookups; ++i) {
                auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {Variant(measureKey(i))});
                sum += rs->Fields(QStringLiteral("anbau")).Value().toDouble() + rs->Fields(QStringLiteral("BFläche")).Value().toDouble();
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, "SELECT * FROM \"Maßnahmen\" WHERE \"Lnummer\" = ?", -1, &st, nullptr);
            const std::vector<int> c = measureReadColumns(st);
            double sum = 0;
            for (int i = 1; i <= size.measureLookups; ++i) {
                sqlite3_bind_int(st, 1, measureKey(i));
                while (sqlite3_step(st) == SQLITE_ROW)
                    sum += double(sqlite3_column_int64(st, c[0])) + sqlite3_column_double(st, c[3]);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
        });
}

// Removes what an append added, outside the timing.
void dropAppendedMeasures(const RawDb& raw)
{
    raw.exec(QStringLiteral("DELETE FROM \"Maßnahmen\" WHERE \"Lnummer\" > %1").arg(size.measures).toUtf8().constData());
}

// `rows` measures appended through one recordset in one transaction.
void appendMeasures(int rows)
{
    MeasureFarm& f = measureFarm();
    Transaction t(f.db);
    auto rs = f.db.openRecordset(QStringLiteral("Select * from Maßnahmen where 1 = 0"));
    for (int i = 0; i < rows; ++i) {
        rs->AddNew();
        f.writeMeasure(*rs, i);
        rs->Update();
    }
    t.commit();
}

void BM_MeasureAppend(benchmark::State& state)
{
    MeasureFarm& f = measureFarm();
    const RawDb raw(f.path);
    comparePair(
        state, [&] { appendMeasures(size.measureWrites); },
        [&] {
            raw.exec("BEGIN");
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, f.insertSql.constData(), -1, &st, nullptr);
            for (int i = 0; i < size.measureWrites; ++i) {
                f.bindMeasure(st, i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            raw.exec("COMMIT");
        },
        [&] { dropAppendedMeasures(raw); });
}

// A measure opened by its key, three fields changed and saved, as the measure window saves an edit. Each side makes
// its values once per round.
void BM_MeasureEdit(benchmark::State& state)
{
    MeasureFarm& f = measureFarm();
    const RawDb raw(f.path);
    // Every round writes a text of its own: SQLite leaves a page alone when a row is written as it stands, so a
    // round writing what the other side's round wrote just before would be cheaper.
    int edits = 0;
    const auto nextText = [&] { return QStringLiteral("Geändert %1").arg(++edits, 6, 10, QLatin1Char('0')); };
    comparePair(
        state,
        [&] {
            const Variant area(Currency::fromDouble(2.5));
            const Variant text(nextText());
            Transaction t(f.db);
            for (int i = 1; i <= size.measureWrites; ++i) {
                auto rs = f.db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {Variant(measureKey(i))});
                rs->Edit();
                rs->Fields(QStringLiteral("Text")) = text;
                rs->Fields(QStringLiteral("BFläche")) = area;
                rs->Fields(QStringLiteral("datum")) = Variant(QStringLiteral("20150413"));
                rs->Update();
            }
            t.commit();
        },
        [&] {
            raw.exec("BEGIN");
            sqlite3_stmt* read = nullptr;
            sqlite3_stmt* write = nullptr;
            sqlite3_prepare_v2(raw.db, "SELECT * FROM \"Maßnahmen\" WHERE \"Lnummer\" = ?", -1, &read, nullptr);
            sqlite3_prepare_v2(raw.db, "UPDATE \"Maßnahmen\" SET \"Text\" = ?, \"BFläche\" = ?, \"datum\" = ? WHERE \"Lnummer\" = ?", -1,
                               &write, nullptr);
            const QByteArray text = nextText().toUtf8();
            for (int i = 1; i <= size.measureWrites; ++i) {
                sqlite3_bind_int(read, 1, measureKey(i));
                while (sqlite3_step(read) == SQLITE_ROW)
                    benchmark::DoNotOptimize(sqlite3_column_int64(read, 0));
                sqlite3_reset(read);
                sqlite3_bind_text(write, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(write, 2, 2.5);
                sqlite3_bind_text(write, 3, "20150413", 8, SQLITE_STATIC);
                sqlite3_bind_int(write, 4, measureKey(i));
                sqlite3_step(write);
                sqlite3_reset(write);
            }
            sqlite3_finalize(read);
            sqlite3_finalize(write);
            raw.exec("COMMIT");
        });
}

// A year's measures listed with their cropping record, as the measure list and the reports join them: the
// 36 columns of Maßnahmen with three of Anbau, sorted by date and field piece, read by name row by row.
const char* const JoinSql =
    "Select Maßnahmen.*, Anbau.Jahr, Anbau.Variante, Anbau.feldstücknummer from Maßnahmen inner join Anbau on "
    "Maßnahmen.anbau = Anbau.Lnummer where Anbau.Jahr = 2015 order by Maßnahmen.datum, Anbau.feldstücknummer, "
    "Maßnahmen.Lnummer";
const char* const RawJoinSql =
    "SELECT \"Maßnahmen\".*, \"Anbau\".\"Jahr\", \"Anbau\".\"Variante\", \"Anbau\".\"feldstücknummer\" FROM "
    "\"Maßnahmen\" INNER JOIN \"Anbau\" ON \"Maßnahmen\".\"anbau\" = \"Anbau\".\"Lnummer\" WHERE \"Anbau\".\"Jahr\" = 2015 "
    "ORDER BY \"Maßnahmen\".\"datum\", \"Anbau\".\"feldstücknummer\", \"Maßnahmen\".\"Lnummer\"";

// As a report reads the year (forward only), or as a list holds it (a dynaset: every column of every row).
void joinMeasures(benchmark::State& state, RecordsetType type)
{
    Database& db = measureFarm().db;
    const RawDb raw(measureFarm().path);
    comparePair(
        state,
        [&] {
            readToEnd(*db.openRecordset(QString::fromUtf8(JoinSql), {}, type),
                      {QStringLiteral("anbau"), QStringLiteral("BFläche"), QStringLiteral("Anbau.feldstücknummer")},
                      {QStringLiteral("Text")});
        },
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw.db, RawJoinSql, -1, &st, nullptr);
            int anbau = -1, text = -1, flaeche = -1, feld = -1;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const char* name = sqlite3_column_name(st, i);
                const auto is = [&](const char* n) { return std::strcmp(name, n) == 0; };
                if (is("anbau")) anbau = i;
                else if (is("Text")) text = i;
                else if (is("BFläche")) flaeche = i;
                else if (is("feldstücknummer") && i > 30) feld = i;
            }
            double sum = 0;
            qsizetype chars = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                sum += double(sqlite3_column_int64(st, anbau));
                chars += textLength(st, text);
                sum += sqlite3_column_double(st, flaeche) + double(sqlite3_column_int64(st, feld));
            }
            sqlite3_finalize(st);
            benchmark::DoNotOptimize(sum);
            benchmark::DoNotOptimize(chars);
        });
}

void BM_MeasureJoin(benchmark::State& state)
{
    joinMeasures(state, RecordsetType::ForwardOnly);
}

void BM_MeasureJoinDynaset(benchmark::State& state)
{
    joinMeasures(state, RecordsetType::Dynaset);
}

// Many measures appended through one recordset in one transaction, as a takeover or an upgrade writes them. Its
// memory must not grow with the rows: run one size alone under `/usr/bin/time -v`
// (--benchmark_filter=BM_MeasureAppendMany/96000) and compare the maximum resident size with the small size's.
void BM_MeasureAppendMany(benchmark::State& state)
{
    const RawDb raw(measureFarm().path);
    for (auto _ : state) {
        appendMeasures(int(state.range(0)));
        state.PauseTiming();
        dropAppendedMeasures(raw);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxRSS_MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_Translate100(benchmark::State& state)
{
    const QString sql = QString::fromUtf8(ListSql);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(farm().db.translate(sql));
}

// A farm-sized schema: 61 tables of 24 fields with two indexes each, and six
// relations, written through the schema operations (eight tables on the small size).
int schemaTables() { return bench::umfang(61, 8); }

void writeSchema(Database& db)
{
    for (int t = 0; t < schemaTables(); ++t) {
        TableDef table{QStringLiteral("Tabelle%1").arg(t), {FieldDef::counter(QStringLiteral("Lnummer"))}, {}};
        for (int f = 1; f < 24; ++f)
            table.fields << (f % 3 == 0 ? FieldDef::text(QStringLiteral("Text%1").arg(f), 50, true)
                                        : FieldDef::of(QStringLiteral("Zahl%1").arg(f), f % 3 == 1 ? FieldType::Long : FieldType::Double));
        table.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("Lnummer")}, true, true},
                         {QStringLiteral("Zahl1"), {QStringLiteral("Zahl1")}, false, false}};
        db.createTable(table);
    }
    for (int r = 1; r <= 6; ++r)
        db.createRelation({QStringLiteral("Beziehung%1").arg(r), QStringLiteral("Tabelle0"), QStringLiteral("Tabelle%1").arg(r),
                           {{QStringLiteral("Lnummer"), QStringLiteral("Zahl1")}}});
}

void BM_SchemaWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        Database db = Database::create(dir.filePath(QStringLiteral("schema%1.0801").arg(++n)));
        writeSchema(db);
    }
}

// Opening a farm file and reading one table's fields, as every window's data source does.
void BM_OpenSchema(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema.0801"));
    {
        Database db = Database::create(path);
        writeSchema(db);
    }
    for (auto _ : state) {
        Database db = Database::open(path, {false, true});
        benchmark::DoNotOptimize(db.table(QStringLiteral("Tabelle%1").arg(schemaTables() / 2)).fields.size());
    }
}

// Each pair by the name it is reported under, with the aim for its ratio.
struct PairBenchmark {
    const char* name;
    void (*run)(benchmark::State&);
    double aim;
};
const PairBenchmark Pairs[] = {
    {"BM_Walk", BM_Walk, 2.0},
    {"BM_Append", BM_Append, 2.0},
    {"BM_KeyLookups", BM_KeyLookups, 2.0},
    {"BM_MeasureWalk", BM_MeasureWalk, 1.2},
    {"BM_MeasureWalkDynaset", BM_MeasureWalkDynaset, 3.0},
    {"BM_MeasureLookups", BM_MeasureLookups, 1.2},
    {"BM_MeasureAppend", BM_MeasureAppend, 1.2},
    {"BM_MeasureEdit", BM_MeasureEdit, 1.2},
    {"BM_MeasureJoin", BM_MeasureJoin, 1.2},
    {"BM_MeasureJoinDynaset", BM_MeasureJoinDynaset, 3.0},
};

// Keeps each pair's counters for the ratio lines: with repetitions their median, which is also all that is
// reported when only the aggregates are asked for.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double layer = 0, raw = 0, ratio = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const QString name = QString::fromStdString(r.run_name.function_name);
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!r.counters.count("ratio") || (!median && (r.run_type != Run::RT_Iteration || medians.contains(name))))
                continue;
            figures[name] = {r.counters.at("layer_ms"), r.counters.at("raw_ms"), r.counters.at("ratio")};
            if (median)
                medians.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, Figures> figures;
    QSet<QString> medians;
};

} // namespace

int main(int argc, char** argv)
{
    bench::umfangLesen(argc, argv);
    size = Sizes::ofRun();
    for (const PairBenchmark& p : Pairs) {
        auto* b = benchmark::RegisterBenchmark(p.name, p.run)->UseManualTime()->Unit(benchmark::kMillisecond);
        // Enough rounds for steady medians (a round that writes moves with the disk); the small size runs as the
        // command line says.
        if (!bench::klein())
            b->MinTime(4.0);
    }
    benchmark::RegisterBenchmark("BM_MeasureAppendMany", BM_MeasureAppendMany)
        ->Arg(size.manyFew)
        ->Arg(size.manyLots)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_Translate100", BM_Translate100)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SchemaWrite", BM_SchemaWrite)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenSchema", BM_OpenSchema)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const PairBenchmark& p : Pairs)
        if (const auto f = reporter.figures.constFind(QString::fromUtf8(p.name)); f != reporter.figures.constEnd())
            std::printf("%-22s layer %8.2f ms / raw %8.2f ms = %.2f (aim: at most %.2f)\n", p.name, f->layer, f->raw,
                        f->ratio, p.aim);
    benchmark::Shutdown();
    return 0;
}

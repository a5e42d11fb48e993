// The data layer side by side with the same statements in plain SQLite:
// walking a 50,000-row query with field reads by name, appending 10,000 rows
// in one transaction, 2,000 rows read by their key, and translating a typical list query. The run ends
// with the layer-to-SQLite ratios (aim: within 2x). Then the schema work of
// a farm file: writing a farm-sized schema and opening it again.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

using namespace fq;

constexpr int WalkRows = 50000;
constexpr int AppendRows = 10000;

const char* const WalkSql = "Select * from Messwerte order by Lnummer";
const char* const RawWalkSql = "SELECT * FROM \"Messwerte\" ORDER BY \"Lnummer\"";
const char* const ListSql =
    "Select * from (Maßnahmen inner join Anbau on Maßnahmen.anbau = Anbau.Lnummer) inner join Kulturen on "
    "Anbau.Kultur = Kulturen.Lnummer where Anbau.Variante = 0and Anbau.Jahr in (2014,2015) and [Kulturen].[Aktiv] <> 0 "
    "and Maßnahmen.Datum >= '20150101' order by Maßnahmen.Datum desc, Kulturen.Name";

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
        sqlite3* raw = rawConnection();
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO Messwerte (Nummer, Name, Menge, Datum, Aktiv) VALUES (?, ?, ?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < WalkRows; ++i) {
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
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }

    // A plain connection with the same settings and text rules as the layer's.
    sqlite3* rawConnection() const
    {
        sqlite3* raw = nullptr;
        sqlite3_open(path.toUtf8().constData(), &raw);
        dbdetail::installTextRules(raw);
        sqlite3_exec(raw, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL", nullptr,
                     nullptr, nullptr);
        return raw;
    }
};

Farm& farm()
{
    static Farm f;
    return f;
}

void BM_WalkLayer(benchmark::State& state)
{
    for (auto _ : state) {
        auto rs = farm().db.openRecordset(QString::fromUtf8(WalkSql));
        double sum = 0;
        qsizetype chars = 0;
        while (!rs->IsEOF()) {
            sum += rs->Fields(QStringLiteral("Nummer")).Value().toDouble();
            chars += rs->Fields(QStringLiteral("Name")).Value().toString().size();
            sum += rs->Fields(QStringLiteral("Menge")).Value().toDouble();
            rs->MoveNext();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_WalkLayer)->Unit(benchmark::kMillisecond);

void BM_WalkRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, RawWalkSql, -1, &st, nullptr);
        double sum = 0;
        qsizetype chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += double(sqlite3_column_int64(st, 1));
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                       sqlite3_column_bytes(st, 2)).size();
            sum += sqlite3_column_double(st, 3);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_WalkRaw)->Unit(benchmark::kMillisecond);

// 2,000 rows read one by one by their key, as the reports read an item, a unit or a measure's lines: the layer
// takes each as a query of its own; plain SQLite keeps one prepared statement.
constexpr int KeyLookups = 2000;

void BM_KeyLookupsLayer(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int i = 1; i <= KeyLookups; ++i) {
            auto rs = farm().db.openRecordset(QStringLiteral("Select * from Messwerte where Lnummer = ?"), {Variant(i * 17)});
            sum += rs->Fields(QStringLiteral("Nummer")).Value().toDouble() + rs->Fields(QStringLiteral("Menge")).Value().toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_KeyLookupsLayer)->Unit(benchmark::kMillisecond);

void BM_KeyLookupsRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM \"Messwerte\" WHERE \"Lnummer\" = ?", -1, &st, nullptr);
        double sum = 0;
        for (int i = 1; i <= KeyLookups; ++i) {
            sqlite3_bind_int(st, 1, i * 17);
            while (sqlite3_step(st) == SQLITE_ROW)
                sum += double(sqlite3_column_int64(st, 1)) + sqlite3_column_double(st, 3);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_KeyLookupsRaw)->Unit(benchmark::kMillisecond);

void clearNew()
{
    sqlite3* raw = farm().rawConnection();
    sqlite3_exec(raw, "DELETE FROM Neu", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

void BM_AppendLayer(benchmark::State& state)
{
    for (auto _ : state) {
        {
            Transaction t(farm().db);
            auto rs = farm().db.openRecordset(QStringLiteral("Select * from Neu where 1 = 0"));
            for (int i = 0; i < AppendRows; ++i) {
                rs->AddNew();
                rs->Fields(QStringLiteral("Nummer")) = Variant(i);
                rs->Fields(QStringLiteral("Name")) = Variant(QStringLiteral("Feldstück"));
                rs->Fields(QStringLiteral("Menge")) = Variant(i * 0.5);
                rs->Fields(QStringLiteral("Datum")) = Variant(QStringLiteral("20150101"));
                rs->Update();
            }
            t.commit();
        }
        state.PauseTiming();
        clearNew();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendLayer)->Unit(benchmark::kMillisecond);

void BM_AppendRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection();
    for (auto _ : state) {
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO \"Neu\" (\"Nummer\",\"Name\",\"Menge\",\"Datum\") VALUES (?,?,?,?)", -1, &st, nullptr);
        for (int i = 0; i < AppendRows; ++i) {
            const QByteArray name = QStringLiteral("Feldstück").toUtf8();
            sqlite3_bind_int(st, 1, i);
            sqlite3_bind_text(st, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, i * 0.5);
            sqlite3_bind_text(st, 4, "20150101", 8, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_exec(raw, "DELETE FROM Neu", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_AppendRaw)->Unit(benchmark::kMillisecond);

void BM_Translate100(benchmark::State& state)
{
    const QString sql = QString::fromUtf8(ListSql);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(farm().db.translate(sql));
}
BENCHMARK(BM_Translate100)->Unit(benchmark::kMillisecond);

// A farm-sized schema: 61 tables of 24 fields with two indexes each, and six
// relations, written through the schema operations.
constexpr int SchemaTables = 61;

void writeSchema(Database& db)
{
    for (int t = 0; t < SchemaTables; ++t) {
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
BENCHMARK(BM_SchemaWrite)->Unit(benchmark::kMillisecond);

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
        benchmark::DoNotOptimize(db.table(QStringLiteral("Tabelle30")).fields.size());
    }
}
BENCHMARK(BM_OpenSchema)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[QString::fromStdString(r.benchmark_name())] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* layer, const char* raw) {
        const double a = reporter.times.value(QString::fromUtf8(layer)), b = reporter.times.value(QString::fromUtf8(raw));
        if (a > 0 && b > 0)
            std::printf("%-16s / %-14s = %.2f (aim: at most 2.00)\n", layer, raw, a / b);
    };
    ratio("BM_WalkLayer", "BM_WalkRaw");
    ratio("BM_AppendLayer", "BM_AppendRaw");
    ratio("BM_KeyLookupsLayer", "BM_KeyLookupsRaw");
    benchmark::Shutdown();
    return 0;
}

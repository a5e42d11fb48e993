// The data layer side by side with the same statements in plain SQLite:
// walking a 50,000-row query of six columns with field reads by name, appending 10,000 rows
// in one transaction, 2,000 rows read by their key, and translating a typical list query. Then the same on the
// farm's widest working table, the 36 columns of Maßnahmen on a 42,000-measure farm (20 years of 300 fields, seven
// measures a year): a walk reading six fields, 2,000 key lookups, 2,000 measures appended and 2,000 edited, each in
// one transaction, and the 2,100 measures of one year joined with their cropping records and sorted (walked forward
// and held as a dynaset). The run ends
// with the layer-to-SQLite ratios (aim: at most 1.2 on Maßnahmen). Then 1,000 and 96,000 measures appended through
// one recordset in one transaction (aim: the same maximum resident size for both), and the schema work of a farm
// file: writing a farm-sized schema and opening it again.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/Benchumfang.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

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
    sqlite3* rawConnection() const { return rawConnection(path); }
    static sqlite3* rawConnection(const QString& file)
    {
        sqlite3* raw = nullptr;
        sqlite3_open(file.toUtf8().constData(), &raw);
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

void BM_WalkLayer(benchmark::State& state)
{
    Database& db = farm().db;   // the farm is made before the timing
    for (auto _ : state)
        readToEnd(*db.openRecordset(QString::fromUtf8(WalkSql)), {QStringLiteral("Nummer"), QStringLiteral("Menge")},
                  {QStringLiteral("Name")});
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

// --- Maßnahmen: the 36 columns as the schema defines them -------------------------------------------------------

constexpr int Measures = 42000;
constexpr int MeasureLookups = 2000;
constexpr int MeasureWrites = 2000;
constexpr int Fields = 300;
constexpr int Records = 20 * Fields;   // cropping records of 20 years, 2011 to 2030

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
        sqlite3* raw = farm().rawConnection(path);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, insertSql.constData(), -1, &st, nullptr);
        for (int i = 0; i < Measures; ++i) {
            bindMeasure(st, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_prepare_v2(raw, "INSERT INTO \"Anbau\" (\"Jahr\", \"Variante\", \"feldstücknummer\") VALUES (?, 0, ?)", -1, &st,
                           nullptr);
        for (int a = 0; a < Records; ++a) {
            sqlite3_bind_int(st, 1, 2011 + a / Fields);
            sqlite3_bind_int(st, 2, a % Fields + 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }

    // The cropping record of measure `i`: seven measures a record, 300 records a year.
    static int recordOf(int i) { return i / 7 % Records + 1; }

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

MeasureFarm& measureFarm()
{
    static MeasureFarm f;
    return f;
}

// The walk as a report reads a year's measures: forward only, six fields by name.
void walkMeasures(benchmark::State& state, RecordsetType type)
{
    Database& db = measureFarm().db;   // the farm is made before the timing
    for (auto _ : state)
        readToEnd(*db.openRecordset(QStringLiteral("Select * from Maßnahmen order by Lnummer"), {}, type),
                  {QStringLiteral("anbau"), QStringLiteral("BFläche"), QStringLiteral("kultur"), QStringLiteral("MaßnahmenArt")},
                  {QStringLiteral("datum"), QStringLiteral("Text")});
}

void BM_MeasureWalkLayer(benchmark::State& state)
{
    walkMeasures(state, RecordsetType::ForwardOnly);
}
BENCHMARK(BM_MeasureWalkLayer)->Unit(benchmark::kMillisecond);

// The same walk over a dynaset, which holds every column of every row for moving back, finding and editing.
void BM_MeasureWalkDynaset(benchmark::State& state)
{
    walkMeasures(state, RecordsetType::Dynaset);
}
BENCHMARK(BM_MeasureWalkDynaset)->Unit(benchmark::kMillisecond);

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

void BM_MeasureWalkRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection(measureFarm().path);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM \"Maßnahmen\" ORDER BY \"Lnummer\"", -1, &st, nullptr);
        const std::vector<int> c = measureReadColumns(st);
        double sum = 0;
        qsizetype chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += double(sqlite3_column_int64(st, c[0]));
            for (int t : {c[1], c[2]})
                chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, t)), sqlite3_column_bytes(st, t)).size();
            sum += sqlite3_column_double(st, c[3]) + double(sqlite3_column_int64(st, c[4])) + double(sqlite3_column_int64(st, c[5]));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_MeasureWalkRaw)->Unit(benchmark::kMillisecond);

void BM_MeasureLookupsLayer(benchmark::State& state)
{
    Database& db = measureFarm().db;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 1; i <= MeasureLookups; ++i) {
            auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {Variant(i * 19)});
            sum += rs->Fields(QStringLiteral("anbau")).Value().toDouble() + rs->Fields(QStringLiteral("BFläche")).Value().toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MeasureLookupsLayer)->Unit(benchmark::kMillisecond);

void BM_MeasureLookupsRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection(measureFarm().path);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM \"Maßnahmen\" WHERE \"Lnummer\" = ?", -1, &st, nullptr);
        const std::vector<int> c = measureReadColumns(st);
        double sum = 0;
        for (int i = 1; i <= MeasureLookups; ++i) {
            sqlite3_bind_int(st, 1, i * 19);
            while (sqlite3_step(st) == SQLITE_ROW)
                sum += double(sqlite3_column_int64(st, c[0])) + sqlite3_column_double(st, c[3]);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_MeasureLookupsRaw)->Unit(benchmark::kMillisecond);

// Removes what an append benchmark added, outside the timing.
void dropAppendedMeasures()
{
    sqlite3* raw = farm().rawConnection(measureFarm().path);
    sqlite3_exec(raw, QStringLiteral("DELETE FROM \"Maßnahmen\" WHERE \"Lnummer\" > %1").arg(Measures).toUtf8().constData(),
                 nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// `rows` measures appended through one recordset in one transaction, removed again outside the timing.
void appendMeasures(benchmark::State& state, int rows)
{
    MeasureFarm& f = measureFarm();
    for (auto _ : state) {
        {
            Transaction t(f.db);
            auto rs = f.db.openRecordset(QStringLiteral("Select * from Maßnahmen where 1 = 0"));
            for (int i = 0; i < rows; ++i) {
                rs->AddNew();
                f.writeMeasure(*rs, i);
                rs->Update();
            }
            t.commit();
        }
        state.PauseTiming();
        dropAppendedMeasures();
        state.ResumeTiming();
    }
}

void BM_MeasureAppendLayer(benchmark::State& state)
{
    appendMeasures(state, MeasureWrites);
}
BENCHMARK(BM_MeasureAppendLayer)->Unit(benchmark::kMillisecond);

void BM_MeasureAppendRaw(benchmark::State& state)
{
    MeasureFarm& f = measureFarm();
    sqlite3* raw = farm().rawConnection(f.path);
    for (auto _ : state) {
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, f.insertSql.constData(), -1, &st, nullptr);
        for (int i = 0; i < MeasureWrites; ++i) {
            f.bindMeasure(st, i);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        dropAppendedMeasures();
        state.ResumeTiming();
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_MeasureAppendRaw)->Unit(benchmark::kMillisecond);

// A measure opened by its key, three fields changed and saved, as the measure window saves an edit. The values are
// made once per round, as the raw benchmark makes its own.
void BM_MeasureEditLayer(benchmark::State& state)
{
    MeasureFarm& f = measureFarm();
    const Variant area(Currency::fromDouble(2.5));
    int round = 0;
    for (auto _ : state) {
        ++round;
        const Variant text(QStringLiteral("Geändert %1").arg(round));
        Transaction t(f.db);
        for (int i = 1; i <= MeasureWrites; ++i) {
            auto rs = f.db.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {Variant(i * 19)});
            rs->Edit();
            rs->Fields(QStringLiteral("Text")) = text;
            rs->Fields(QStringLiteral("BFläche")) = area;
            rs->Fields(QStringLiteral("datum")) = Variant(QStringLiteral("20150413"));
            rs->Update();
        }
        t.commit();
    }
}
BENCHMARK(BM_MeasureEditLayer)->Unit(benchmark::kMillisecond);

void BM_MeasureEditRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection(measureFarm().path);
    int round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_prepare_v2(raw, "SELECT * FROM \"Maßnahmen\" WHERE \"Lnummer\" = ?", -1, &read, nullptr);
        sqlite3_prepare_v2(raw, "UPDATE \"Maßnahmen\" SET \"Text\" = ?, \"BFläche\" = ?, \"datum\" = ? WHERE \"Lnummer\" = ?", -1, &write,
                           nullptr);
        const QByteArray text = QStringLiteral("Geändert %1").arg(round).toUtf8();
        for (int i = 1; i <= MeasureWrites; ++i) {
            sqlite3_bind_int(read, 1, i * 19);
            while (sqlite3_step(read) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int64(read, 0));
            sqlite3_reset(read);
            sqlite3_bind_text(write, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(write, 2, 2.5);
            sqlite3_bind_text(write, 3, "20150413", 8, SQLITE_STATIC);
            sqlite3_bind_int(write, 4, i * 19);
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_MeasureEditRaw)->Unit(benchmark::kMillisecond);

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

void joinMeasures(benchmark::State& state, RecordsetType type)
{
    Database& db = measureFarm().db;
    for (auto _ : state)
        readToEnd(*db.openRecordset(QString::fromUtf8(JoinSql), {}, type),
                  {QStringLiteral("anbau"), QStringLiteral("BFläche"), QStringLiteral("Anbau.feldstücknummer")}, {QStringLiteral("Text")});
}

// As a report reads the year: forward only.
void BM_MeasureJoinLayer(benchmark::State& state)
{
    joinMeasures(state, RecordsetType::ForwardOnly);
}
BENCHMARK(BM_MeasureJoinLayer)->Unit(benchmark::kMillisecond);

// As a list holds it: every column of every row.
void BM_MeasureJoinDynaset(benchmark::State& state)
{
    joinMeasures(state, RecordsetType::Dynaset);
}
BENCHMARK(BM_MeasureJoinDynaset)->Unit(benchmark::kMillisecond);

void BM_MeasureJoinRaw(benchmark::State& state)
{
    sqlite3* raw = farm().rawConnection(measureFarm().path);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, RawJoinSql, -1, &st, nullptr);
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
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, text)), sqlite3_column_bytes(st, text)).size();
            sum += sqlite3_column_double(st, flaeche) + double(sqlite3_column_int64(st, feld));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_MeasureJoinRaw)->Unit(benchmark::kMillisecond);

// Many measures appended through one recordset in one transaction, as a takeover or an upgrade writes them. Its
// memory must not grow with the rows: run one size alone under `/usr/bin/time -v`
// (--benchmark_filter=BM_MeasureAppendMany/96000) and compare the maximum resident size with the small size's.
void BM_MeasureAppendMany(benchmark::State& state)
{
    appendMeasures(state, int(state.range(0)));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxRSS_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MeasureAppendMany)->Arg(1000)->Arg(96000)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// Keeps each benchmark's CPU time per iteration for the ratios (the machine may be shared; the disk's syncs vary):
// with repetitions their median, which is also all that is reported when only the aggregates are asked for.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const QString name = QString::fromStdString(r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args));
            if (r.run_type == Run::RT_Iteration && !medians.contains(name))
                times[name] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times[name] = r.GetAdjustedCPUTime();
                medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    QMap<QString, double> times;
    QSet<QString> medians;
};

} // namespace

int main(int argc, char** argv)
{
    fq::bench::umfangLesen(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* layer, const char* raw, double aim) {
        const double a = reporter.times.value(QString::fromUtf8(layer)), b = reporter.times.value(QString::fromUtf8(raw));
        if (a > 0 && b > 0)
            std::printf("%-22s / %-20s = %.2f (aim: at most %.2f)\n", layer, raw, a / b, aim);
    };
    ratio("BM_WalkLayer", "BM_WalkRaw", 2.0);
    ratio("BM_AppendLayer", "BM_AppendRaw", 2.0);
    ratio("BM_KeyLookupsLayer", "BM_KeyLookupsRaw", 2.0);
    ratio("BM_MeasureWalkLayer", "BM_MeasureWalkRaw", 1.2);
    ratio("BM_MeasureWalkDynaset", "BM_MeasureWalkRaw", 3.0);
    ratio("BM_MeasureLookupsLayer", "BM_MeasureLookupsRaw", 1.2);
    ratio("BM_MeasureAppendLayer", "BM_MeasureAppendRaw", 1.2);
    ratio("BM_MeasureEditLayer", "BM_MeasureEditRaw", 1.2);
    ratio("BM_MeasureJoinLayer", "BM_MeasureJoinRaw", 1.2);
    ratio("BM_MeasureJoinDynaset", "BM_MeasureJoinRaw", 3.0);
    benchmark::Shutdown();
    return 0;
}

// The export of a large farm's plots to the terminal: 10,000 plots of 2026 in 2,500 field pieces, each a polygon of
// 40 points in Austria's Lambert projection, read from the farm, transformed to WGS 84, measured and written as
// TASKDATA/TASKDATA.XML through the safe write, in version 4.3 and in 3.3. Aim: under 1 s for the whole export.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"
#include "resources/schema/TemplateBuilder.h"
#include "taskdata/Feldexport.h"
#include "taskdata/Taskdatenordner.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Grossbetrieb.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

using namespace fq;

struct Grosshof {
    QTemporaryDir ordner;
    QString betrieb;
    QString stick;
    std::set<int> schlaege;

    Grosshof()
    {
        const int anzahl = bench::umfang(10000, 200);
        betrieb = ordner.filePath(QStringLiteral("Grosshof.0801"));
        stick = ordner.filePath(QStringLiteral("stick"));
        QDir().mkpath(stick);
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, betrieb);
        Database db = Database::open(betrieb);
        Transaction alle(db);
        const bench::Grossbetrieb b = bench::GrossbetriebFuellen(db, anzahl);
        auto geometrien = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
        for (size_t i = 0; i < b.schlaege.size(); ++i) {
            schlaege.insert(b.schlaege[i]);
            schema::appendGeometry(db, *geometrien,
                                   {2026, b.feldstuecke[i / bench::SchlaegeJeFeldstueck], b.schlaege[i], bench::Kreisschlag(int(i))});
        }
        alle.commit();
    }
};

void Exportieren(benchmark::State& state, taskdata::Version version)
{
    const Grosshof& h = bench::einmalig<Grosshof>();
    qint64 bytes = 0;
    for (auto _ : state) {
        const Database db = Database::open(h.betrieb);
        const taskdata::Feldexport aus = taskdata::FelderAufbereiten(db, 2026, h.schlaege, version, QStringLiteral("de"));
        if (aus.schlaege != int(h.schlaege.size()))
            state.SkipWithError("not every plot was written");
        const QByteArray xml = taskdata::TaskdataXml(aus.daten);
        taskdata::OrdnerSchreiben(h.stick, {{QStringLiteral("TASKDATA.XML"), xml}});
        bytes = xml.size();
    }
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * qint64(h.schlaege.size()));
}

void BM_ExportVersion4(benchmark::State& state) { Exportieren(state, taskdata::Version::V4); }
BENCHMARK(BM_ExportVersion4)->Unit(benchmark::kMillisecond);

void BM_ExportVersion3(benchmark::State& state) { Exportieren(state, taskdata::Version::V3); }
BENCHMARK(BM_ExportVersion3)->Unit(benchmark::kMillisecond);

} // namespace

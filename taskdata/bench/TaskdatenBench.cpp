// The export of a large farm's plots to the terminal: 10,000 plots of 2026 in 2,500 field pieces, each a polygon of
// 40 points in Austria's Lambert projection, read from the farm, transformed to WGS 84, measured and written as
// TASKDATA/TASKDATA.XML through the safe write, in version 4.3 and in 3.3; and the same with a plant-protection plan
// of a line on every plot, half the field pieces with a rate of their own per plot (a task with a zone per plot),
// half with one rate (a task per plot), written with LINKLIST.XML. Aim: under 1 s for each whole export.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"
#include "resources/schema/TemplateBuilder.h"
#include "taskdata/Auftragsexport.h"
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

// The farm file and the target folder lie inside `ordner`, and QTemporaryDir removes its folder
// when destroyed, so both paths hold only as long as this object lives.
struct Grosshof {
    QTemporaryDir ordner;
    QString betrieb;
    QString stick;
    std::set<int> schlaege;
    // The plan's Lnummer, which the plan rows refer to and PlanAufbereiten is given, not its
    // visible Nummer 9001.
    int plan = 0;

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
        // One transaction spans the rows added from here to the commit at the end. Being declared
        // after `db`, it is destroyed before it.
        Transaction alle(db);
        const bench::Grossbetrieb b = bench::GrossbetriebFuellen(db, anzahl);
        // Opened to append to; its rows are never read here.
        auto geometrien = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
        for (size_t i = 0; i < b.schlaege.size(); ++i) {
            schlaege.insert(b.schlaege[i]);
            // Integer division finds the field piece, so the plots must come grouped by it: with
            // four plots to a piece, plots 0 to 3 take feldstuecke[0] and plot 4 takes
            // feldstuecke[1].
            schema::appendGeometry(db, *geometrien,
                                   {2026, b.feldstuecke[i / bench::SchlaegeJeFeldstueck], b.schlaege[i], bench::Kreisschlag(int(i))});
        }
        // The product needs a unit that the export can turn into a set-point. A line in packs, for
        // example, is left out of the tasks, and the count in Exportieren would no longer fit.
        const Variant liter = db.openRecordset(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = 'l'"))->Fields(0).Value();
        auto mittel = db.openRecordset(QStringLiteral("Select * from Pflanzenschutzmittel"));
        mittel->AddNew();
        mittel->Fields(QStringLiteral("Aktiv")).setValue(1);
        mittel->Fields(QStringLiteral("nummer")).setValue(9001);
        mittel->Fields(QStringLiteral("bezeichnung")).setValue(QStringLiteral("Benchmittel"));
        mittel->Fields(QStringLiteral("einheit")).setValue(liter);
        mittel->Update();
        // Goes to the row just added to read its key, which the plan rows below store as their
        // product.
        mittel->setBookmark(mittel->LastModified());
        const Variant mittelKey = mittel->Fields(QStringLiteral("Lnummer")).Value();
        auto kopf = db.openRecordset(QStringLiteral("Select * from PSMplan"));
        kopf->AddNew();
        kopf->Fields(QStringLiteral("Nummer")).setValue(9001);
        kopf->Fields(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Benchplan"));
        kopf->Fields(QStringLiteral("Jahr")).setValue(2026);
        kopf->Update();
        kopf->setBookmark(kopf->LastModified());
        plan = kopf->Fields(QStringLiteral("Lnummer")).Value().toLong();
        auto planzeilen = db.openRecordset(QStringLiteral("Select * from PSMplandetails where Lnummer = 0"));
        for (size_t i = 0; i < b.schlaege.size(); ++i) {
            // Alternates by field piece, not by plot, so that the plots of one piece fall under
            // the same rule. With four plots, an even piece gets the rates 1.0, 1.25, 1.5 and
            // 1.75, an odd one 1.5 throughout.
            const bool eigeneRate = (i / bench::SchlaegeJeFeldstueck) % 2 == 0;
            planzeilen->AddNew();
            planzeilen->Fields(QStringLiteral("PSMplan")).setValue(plan);
            planzeilen->Fields(QStringLiteral("Anbau")).setValue(b.schlaege[i]);
            planzeilen->Fields(QStringLiteral("Pflanzenschutzmittel")).setValue(mittelKey);
            planzeilen->Fields(QStringLiteral("Jahr")).setValue(2026);
            // The same day on every row: tasks are formed per day, so differing dates would split
            // a field piece's zones into separate tasks.
            planzeilen->Fields(QStringLiteral("Datum")).setValue(QStringLiteral("20260405"));
            planzeilen->Fields(QStringLiteral("Menge")).setValue(eigeneRate ? 1.0 + 0.25 * double(i % bench::SchlaegeJeFeldstueck) : 1.5);
            // 0 makes Menge a quantity per hectare; with 1 it would be the quantity for the whole
            // plot and be divided by its area.
            planzeilen->Fields(QStringLiteral("KZ")).setValue(0);
            planzeilen->Update();
        }
        alle.commit();
    }
};

// Shared body of the benchmarks below. Each iteration covers the whole path from opening the farm
// to the files in the target folder.
void Exportieren(benchmark::State& state, taskdata::Version version, bool mitPlan = false)
{
    // Fetched before the loop, so building the farm is not part of the measured time.
    const Grosshof& h = bench::einmalig<Grosshof>();
    qint64 bytes = 0;
    for (auto _ : state) {
        const Database db = Database::open(h.betrieb);
        taskdata::Feldexport aus = taskdata::FelderAufbereiten(db, 2026, h.schlaege, version, QStringLiteral("de"));
        if (aus.schlaege != int(h.schlaege.size()))
            state.SkipWithError("not every plot was written");
        if (mitPlan) {
            // Adds its tasks to `aus`, so it has to run after FelderAufbereiten and before the XML
            // is made. For 10,000 plots at four to a field piece the check expects 5,000 / 4 =
            // 1,250 zone tasks and 5,000 single ones, 6,250 in all.
            const taskdata::Auftragsexport auftraege = taskdata::PlanAufbereiten(db, aus, taskdata::Planart::Pflanzenschutz, h.plan);
            // Half the field pieces one task with a zone per plot, the other half a task per plot.
            if (auftraege.auftraege != int(h.schlaege.size() / 2 + h.schlaege.size() / 2 / bench::SchlaegeJeFeldstueck))
                state.SkipWithError("not every job was written");
        }
        const QByteArray xml = taskdata::TaskdataXml(aus.daten);
        std::vector<std::pair<QString, QByteArray>> dateien{{QStringLiteral("TASKDATA.XML"), xml}};
        // An empty link list means that no LINKLIST.XML is written.
        if (const QByteArray liste = taskdata::LinklistXml(aus.daten); !liste.isEmpty())
            dateien.emplace_back(QStringLiteral("LINKLIST.XML"), liste);
        // The folder is the same in every iteration, so later ones write where an earlier export
        // already lies.
        taskdata::OrdnerSchreiben(h.stick, dateien);
        bytes = xml.size();
    }
    // The size of the last iteration's TASKDATA.XML in units of 1024 * 1024 bytes; LINKLIST.XML is
    // not counted.
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
    // Counts plots, so the reported rate is plots per second, not exports per second.
    state.SetItemsProcessed(state.iterations() * qint64(h.schlaege.size()));
}

void BM_ExportVersion4(benchmark::State& state) { Exportieren(state, taskdata::Version::V4); }
BENCHMARK(BM_ExportVersion4)->Unit(benchmark::kMillisecond);

void BM_ExportVersion3(benchmark::State& state) { Exportieren(state, taskdata::Version::V3); }
BENCHMARK(BM_ExportVersion3)->Unit(benchmark::kMillisecond);

// Differs from BM_ExportVersion4 in `mitPlan` alone, so the gap between the two times is the cost
// of the plan, its tasks and the link list entries they bring.
void BM_ExportVersion4MitPlan(benchmark::State& state) { Exportieren(state, taskdata::Version::V4, true); }
BENCHMARK(BM_ExportVersion4MitPlan)->Unit(benchmark::kMillisecond);

} // namespace

// 10,000 records of 12 columns through the whole job protocol, once into a PDF and once into an XLSX file; the
// third run adds a group every 50 records that repeats its header on continuation pages, and a date column.
// The counter "ms_per_1000" is the time per 1,000 records. Aims: under 2 s for each of the first two; the third at
// most 10 % slower than the plain XLSX run.

#include "platform/report/ReportEngine.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace fq::report;

namespace {

constexpr int Records = 10000;
constexpr int Columns = 12;

QString writeProject(const QString& folder, bool grouped)
{
    ReportProject project;
    project.title = QStringLiteral("Benchmark");
    project.page.orientation = fq::PageOrientation::Landscape;
    project.fonts.insert(QStringLiteral("default"), fq::PageFont{QStringLiteral("DejaVu Sans"), 8});
    project.pageHeader.append(ReportText{QStringLiteral("\"Betrieb \" & Allgemein.Betriebname")});
    project.pageFooter.append(
        ReportText{QStringLiteral("\"Seite \" & Page() & \" von \" & Pages()"), TextAlign::Right});
    ReportTable table;
    table.name = QStringLiteral("Liste");
    ReportLine line;
    for (int c = 0; c < Columns; ++c) {
        ReportColumn column;
        column.caption = QStringLiteral("Spalte %1").arg(c);
        column.expression = QStringLiteral("Datenzeile.S%1").arg(c);
        column.widthMm = 22;
        if (grouped && c == 0) {
            column.expression = QStringLiteral("Datenzeile.Datum");
            column.format = QStringLiteral("dd.mm.yyyy");
        } else if (c % 2) {
            column.align = TextAlign::Right;
            column.format = QStringLiteral("#,##0.00");
        }
        line.columns.append(column);
    }
    table.lines.append(line);
    if (grouped) {
        ReportGroup group;
        group.name = QStringLiteral("Block");
        group.expression = QStringLiteral("Datenzeile.Block");
        group.repeatHeader = true;
        ReportLine header;
        header.columns.append(ReportColumn{QString(), QStringLiteral("\"Block \" & Datenzeile.Block"), 60});
        group.header.append(header);
        table.groups.append(group);
    }
    table.sums.append(ReportSum{QStringLiteral("@Summe"), QStringLiteral("Datenzeile.S1")});
    ReportLine footer;
    footer.columns.append(ReportColumn{QString(), QStringLiteral("@Summe"), 40, TextAlign::Right,
                                       QStringLiteral("#,##0.00")});
    table.footer.append(footer);
    project.body.emplace_back(table);
    const QString path = folder + QStringLiteral("/Benchmark.lst");
    project.save(path, nullptr);
    return path;
}

void runJob(benchmark::State& state, const char* format, bool grouped = false)
{
    QTemporaryDir folder;
    const QString project = writeProject(folder.path(), grouped);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        ReportEngine engine;
        engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
        engine.printWithBoxStart(project, Destination::Preview, QString());
        engine.setOutputFormat(QString::fromLatin1(format));
        engine.setExportParameter(QString::fromLatin1(format), QStringLiteral("Export.File"),
                                  QStringLiteral("bench.") + QString::fromLatin1(format));
        engine.setExportParameter(QString::fromLatin1(format), QStringLiteral("Export.Path"), folder.path());
        engine.pageStep();
        for (int r = 0; r < Records; ++r) {
            for (int c = 0; c < Columns; ++c)
                engine.defineField(QStringLiteral("Datenzeile.S%1").arg(c),
                                   c % 2 ? QString::number(r * 0.25 + c).replace(QLatin1Char('.'), QLatin1Char(','))
                                         : QStringLiteral("Text %1/%2").arg(r).arg(c),
                                   c % 2 ? EntryType::Number : EntryType::Text);
            if (grouped) {
                engine.defineField(QStringLiteral("Datenzeile.Datum"), QString::number(45292 + r % 365),
                                   EntryType::Date);
                engine.defineField(QStringLiteral("Datenzeile.Block"), QString::number(r / 50), EntryType::Number);
            }
            engine.setBoxText(QString(), r * 100 / Records);
            while (engine.printFields() == status::RepeatOnNewPage)
                engine.pageStep();
        }
        while (engine.printFieldsEnd() == status::RepeatOnNewPage)
            engine.pageStep();
        if (engine.printEnd() != status::Ok)
            state.SkipWithError(qPrintable(engine.lastError()));
    }
    state.counters["ms_per_1000"] = double(timer.elapsed()) / double(state.iterations()) / (Records / 1000.0);
}

void BM_ReportToPdf(benchmark::State& state) { runJob(state, "PDF"); }
void BM_ReportToXlsx(benchmark::State& state) { runJob(state, "XLS"); }
void BM_ReportToXlsxGroupedWithDates(benchmark::State& state) { runJob(state, "XLS", true); }

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToXlsxGroupedWithDates)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

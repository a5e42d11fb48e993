// 10,000 records of 12 columns through the whole job protocol (300 on the small size), once into a PDF and once
// into an XLSX file; the third run adds a group every 50 records that repeats its header on continuation pages, and
// a date column. The counter "ms_per_1000" is the time per 1,000 records. Aims: under 2 s for each of the first two;
// the third at most 10 % slower than the plain XLSX run. The fourth runs the plain and the grouped XLSX job by
// turns and gives their CPU times and the ratio grouped / plain ("ratio", the median of its rounds), which a busy
// machine moves far less than it moves the two runs measured apart.

#include "platform/report/ReportEngine.h"
#include "platform/report/bench/CpuTime.h"
#include "testsupport/Benchumfang.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace fq::report;

namespace {

constexpr int Columns = 12;

int records() { return fq::bench::umfang(10000, 300); }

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

// One job: every record, then the file. An empty text when it went well.
QString job(const QString& project, const QString& folder, const char* format, bool grouped)
{
    const int count = records();
    ReportEngine engine;
    engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
    engine.printWithBoxStart(project, Destination::Preview, QString());
    engine.setOutputFormat(QString::fromLatin1(format));
    engine.setExportParameter(QString::fromLatin1(format), QStringLiteral("Export.File"),
                              QStringLiteral("bench.") + QString::fromLatin1(format));
    engine.setExportParameter(QString::fromLatin1(format), QStringLiteral("Export.Path"), folder);
    engine.pageStep();
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < Columns; ++c)
            engine.defineField(QStringLiteral("Datenzeile.S%1").arg(c),
                               c % 2 ? QString::number(r * 0.25 + c).replace(QLatin1Char('.'), QLatin1Char(','))
                                     : QStringLiteral("Text %1/%2").arg(r).arg(c),
                               c % 2 ? EntryType::Number : EntryType::Text);
        if (grouped) {
            engine.defineField(QStringLiteral("Datenzeile.Datum"), QString::number(45292 + r % 365), EntryType::Date);
            engine.defineField(QStringLiteral("Datenzeile.Block"), QString::number(r / 50), EntryType::Number);
        }
        engine.setBoxText(QString(), r * 100 / count);
        while (engine.printFields() == status::RepeatOnNewPage)
            engine.pageStep();
    }
    while (engine.printFieldsEnd() == status::RepeatOnNewPage)
        engine.pageStep();
    if (engine.printEnd() != status::Ok)
        return engine.lastError().isEmpty() ? QStringLiteral("failed") : engine.lastError();
    return QString();
}

void runJob(benchmark::State& state, const char* format, bool grouped = false)
{
    QTemporaryDir folder;
    const QString project = writeProject(folder.path(), grouped);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        if (const QString error = job(project, folder.path(), format, grouped); !error.isEmpty())
            state.SkipWithError(qPrintable(error));
    state.counters["ms_per_1000"] = double(timer.elapsed()) / double(state.iterations()) / (records() / 1000.0);
}

using fq::report::bench::median;
using fq::report::bench::threadMs;

// Each iteration one plain and one grouped XLSX job, the order alternating.
void BM_XlsxGroupedAgainstPlain(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString plain = writeProject(folder.path(), false);
    QTemporaryDir groupedFolder;
    const QString grouped = writeProject(groupedFolder.path(), true);
    std::vector<double> plainMs, groupedMs, ratios;
    bool groupedFirst = false;
    for (auto _ : state) {
        double ms[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const bool g = (k == 0) == groupedFirst;
            const double start = threadMs();
            const QString error = job(g ? grouped : plain, g ? groupedFolder.path() : folder.path(), "XLS", g);
            ms[g ? 1 : 0] = threadMs() - start;
            if (!error.isEmpty())
                state.SkipWithError(qPrintable(error));
        }
        groupedFirst = !groupedFirst;
        plainMs.push_back(ms[0]);
        groupedMs.push_back(ms[1]);
        ratios.push_back(ms[1] / ms[0]);
    }
    state.counters["plain_ms"] = median(plainMs);
    state.counters["grouped_ms"] = median(groupedMs);
    state.counters["ratio"] = median(ratios);
}

void BM_ReportToPdf(benchmark::State& state) { runJob(state, "PDF"); }
void BM_ReportToXlsx(benchmark::State& state) { runJob(state, "XLS"); }
void BM_ReportToXlsxGroupedWithDates(benchmark::State& state) { runJob(state, "XLS", true); }

BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportToXlsxGroupedWithDates)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XlsxGroupedAgainstPlain)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

// One record whose remark fills a wrapped column of 74 mm over many pages: 20,000, 80,000 and 320,000 characters
// (2,000, 8,000 and 32,000 on the small size), of words or of one word, to the preview and to a PDF. Each iteration
// runs the three lengths and gives their CPU times ("ms_x1", "ms_x4", "ms_x16", medians of the iterations) and the
// growth of each fourfold length ("step_4" = ms_x4 / ms_x1, "step_16" = ms_x16 / ms_x4). Aim: each step at most
// about 5, so that a cell costs what it holds; a cell laid out again on every page it goes on over grows with the
// square of its length, a step of 16.

#include "platform/report/ReportEngine.h"
#include "platform/report/bench/CpuTime.h"
#include "testsupport/Benchumfang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace fq::report;

namespace {

QString writeProject(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Anmerkung.lst"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(R"J({
        "format": "flurantis-report", "version": 1, "title": "Anmerkung",
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "columns": [ { "caption": "Nr.", "text": "Nr", "width": 14 },
                                              { "caption": "Anmerkung", "text": "Anmerkung", "width": 74,
                                                "wrap": true } ] } ] } ] })J");
    return path;
}

// Numbered words, or one word of letters.
QString remark(int length, bool words)
{
    QString text;
    text.reserve(length + 8);
    for (int i = 0; text.size() < length; ++i) {
        if (words)
            text += QStringLiteral("W%1 ").arg(i, 5, 10, QLatin1Char('0'));
        else
            text += QChar(u'a' + i % 26);
    }
    return text.left(length);
}

// One job of the record, to the preview or to a PDF. An empty text when it went well.
QString job(const QString& project, const QString& folder, const QString& text, bool pdf)
{
    ReportEngine engine;
    if (engine.printWithBoxStart(project, Destination::Preview, QString()) != status::Ok)
        return engine.lastError();
    if (pdf) {
        engine.setOutputFormat(QStringLiteral("PDF"));
        engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.File"), QStringLiteral("Anmerkung.PDF"));
        engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.Path"), folder);
    }
    engine.pageStep();
    engine.defineField(QStringLiteral("Nr"), QStringLiteral("1"), EntryType::Number);
    engine.defineField(QStringLiteral("Anmerkung"), text, EntryType::Text);
    while (engine.printFields() == status::RepeatOnNewPage)
        engine.pageStep();
    while (engine.printFieldsEnd() == status::RepeatOnNewPage)
        engine.pageStep();
    if (engine.printEnd() != status::Ok)
        return engine.lastError().isEmpty() ? QStringLiteral("failed") : engine.lastError();
    if (!pdf && (!engine.previewDocument() || engine.previewDocument()->pageCount() < 2))
        return QStringLiteral("the remark goes on over no page");
    return QString();
}

using fq::report::bench::median;
using fq::report::bench::threadMs;

void tallCell(benchmark::State& state, bool words, bool pdf)
{
    QTemporaryDir folder;
    const QString project = writeProject(folder.path());
    const int base = fq::bench::umfang(20000, 8000);
    const QString texts[] = {remark(base, words), remark(4 * base, words), remark(16 * base, words)};
    std::vector<double> ms[3];
    for (auto _ : state)
        for (int k = 0; k < 3; ++k) {
            const double start = threadMs();
            const QString error = job(project, folder.path(), texts[k], pdf);
            ms[k].push_back(threadMs() - start);
            if (!error.isEmpty())
                state.SkipWithError(qPrintable(error));
        }
    const double x1 = median(ms[0]);
    const double x4 = median(ms[1]);
    const double x16 = median(ms[2]);
    state.counters["ms_x1"] = x1;
    state.counters["ms_x4"] = x4;
    state.counters["ms_x16"] = x16;
    state.counters["step_4"] = x1 > 0 ? x4 / x1 : 0;
    state.counters["step_16"] = x4 > 0 ? x16 / x4 : 0;
}

void BM_TallCellOfWordsToPreview(benchmark::State& state) { tallCell(state, true, false); }
void BM_TallCellOfWordsToPdf(benchmark::State& state) { tallCell(state, true, true); }
void BM_TallCellOfOneWordToPreview(benchmark::State& state) { tallCell(state, false, false); }
void BM_TallCellOfOneWordToPdf(benchmark::State& state) { tallCell(state, false, true); }

BENCHMARK(BM_TallCellOfWordsToPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TallCellOfWordsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TallCellOfOneWordToPreview)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TallCellOfOneWordToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Lists of a thousand records of twelve columns: how long laying out, drawing and writing PDF take. No aim of its
// own: the report engine's 10,000-record aim (fq_report_bench, 2 s) rests on these steps.

#include "platform/pages/PageRender.h"
#include "testsupport/Benchumfang.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int records() { return fq::bench::umfang(1000, 100); }
constexpr int Columns = 12;
// Forty rows fit a landscape page: the last one starts at 20 + 39 * 4.5 = 195.5 mm and its rule
// lies at 199.7 mm, inside the 210 mm height.
constexpr int RowsPerPage = 40;

fq::PageDocument listOf(int records)
{
    fq::PageDocument document;
    fq::PageFont font;
    font.sizePt = 8;
    // 180 / 12 gives 15 mm per column, of which the cell box takes 14 mm and leaves 1 mm between
    // neighbours. The columns run from 15 to 195 mm, the same ends as the rule below the row.
    const double columnWidth = 180.0 / Columns;
    for (int record = 0; record < records; ++record) {
        // Record 0 opens the first page, so back() below is valid; zero records give a document
        // without pages.
        if (record % RowsPerPage == 0) {
            document.pages.emplace_back();
            document.pages.back().orientation = fq::PageOrientation::Landscape;
        }
        fq::Page& page = document.pages.back();
        const double y = 20 + (record % RowsPerPage) * 4.5;
        for (int column = 0; column < Columns; ++column) {
            fq::TextRun cell;
            // Spreads the amounts without a random source, so runs are comparable: record 2,
            // column 3 gives 74 and 21, hence "74,21".
            cell.text = QStringLiteral("%1,%2").arg(record * 37 % 10007).arg(column * 7 % 100, 2, 10, QLatin1Char('0'));
            cell.font = font;
            cell.box = QRectF(15 + column * columnWidth, y, columnWidth - 1, fq::textHeightMm(font));
            cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // Measures the cell as a real list must, so text measuring is part of the layout time.
            cell.clip = fq::textWidthMm(font, cell.text) > cell.box.width();
            page.items.emplace_back(cell);
        }
        page.items.emplace_back(fq::LineItem{QPointF(15, y + 4.2), QPointF(195, y + 4.2), 0.1});
    }
    return document;
}

void LayoutThousandRecords(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(listOf(records()));
}
BENCHMARK(LayoutThousandRecords)->Unit(benchmark::kMillisecond);

void PdfOfThousandRecords(benchmark::State& state)
{
    // Built outside the loop so that the timing covers writing alone; each pass writes to the same
    // path.
    const fq::PageDocument document = listOf(records());
    QTemporaryDir folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(fq::writePdf(document, folder.filePath(QStringLiteral("list.pdf"))));
}
BENCHMARK(PdfOfThousandRecords)->Unit(benchmark::kMillisecond);

void RenderPreviewPage(benchmark::State& state)
{
    // One page's worth of records, so pages.front() exists and holds the whole list.
    const fq::PageDocument document = listOf(RowsPerPage);
    QImage image(1123, 794, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        fq::renderPage(document.pages.front(), painter, QRectF(0, 0, 1123, 794));
    }
}
BENCHMARK(RenderPreviewPage)->Unit(benchmark::kMillisecond);

} // namespace

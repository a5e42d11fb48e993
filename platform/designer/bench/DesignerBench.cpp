// The designer on a large project: 150 columns in 20 line kinds over 300 defined names. Opening it (tree,
// properties, field list, work area: aim 300 ms) and one edit with its undo step and the redrawn work area (aim 30 ms).

#include "platform/designer/ReportDesigner.h"
#include "testsupport/TestDriver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace fq;
using namespace fq::designer;
using namespace fq::report;

namespace {

constexpr int Names = 300;
constexpr int LineKinds = 20;
constexpr int Columns = 150;

struct Fixture {
    QTemporaryDir folder;
    QString path;
    DesignerContext context;

    Fixture()
    {
        for (int n = 0; n < Names; ++n)
            context.entries.append({QStringLiteral("Datenzeile.Feld%1").arg(n), EntryType::Number, Variant(double(n)), false});
        ReportProject project;
        project.fonts.insert(QStringLiteral("default"), PageFont{QStringLiteral("DejaVu Sans"), 8});
        ReportTable table;
        table.name = QStringLiteral("Liste");
        for (int l = 0; l < LineKinds; ++l) {
            ReportLine line;
            line.name = QStringLiteral("Art %1").arg(l);
            line.condition = QStringLiteral("Datenzeile.Feld%1 > 0").arg(l);
            for (int c = 0; c < Columns / LineKinds + (l < Columns % LineKinds ? 1 : 0); ++c) {
                ReportColumn column;
                column.caption = QStringLiteral("S%1").arg(c);
                column.expression = QStringLiteral("Datenzeile.Feld%1 * 2").arg((l * 7 + c) % Names);
                column.widthMm = 12;
                line.columns.append(column);
            }
            table.lines.append(line);
        }
        project.body.emplace_back(table);
        path = folder.filePath(QStringLiteral("Gross.lst"));
        project.save(path, nullptr);
    }
};

void BM_OpenLargeProject(benchmark::State& state)
{
    Fixture f;
    TestDriver driver;
    auto& designer = driver.form<ReportDesigner>();
    for (auto _ : state)
        designer.openProject(f.path, f.context);
}

void BM_EditWithUndoStep(benchmark::State& state)
{
    Fixture f;
    TestDriver driver;
    auto& designer = driver.form<ReportDesigner>();
    designer.openProject(f.path, f.context);
    designer.Show();
    designer.select(QStringLiteral("body/0/lines/10/columns/3"));
    int width = 12;
    for (auto _ : state) {
        width = width == 12 ? 13 : 12;
        driver.editGridCell(designer.grdEigenschaften, 2, 1, QString::number(width));
    }
}

BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWithUndoStep)->Unit(benchmark::kMillisecond);

} // namespace

// The designer on a large project: 150 columns in 20 line kinds over 300 defined names. Opening it (tree,
// properties, field list, work area: aim 300 ms) and one edit with its undo step and the redrawn work area (aim 30 ms).

#include "platform/designer/ReportDesigner.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace fq;
using namespace fq::designer;
using namespace fq::report;

namespace {

// The edit goes to the fourth column of the eleventh line kind, which the small size keeps.
int names() { return bench::umfang(300, 30); }
int lineKinds() { return bench::umfang(20, 12); }
int columns() { return bench::umfang(150, 48); }

struct Fixture {
    QTemporaryDir folder;
    QString path;
    DesignerContext context;

    Fixture()
    {
        const int nameCount = names();
        const int kindCount = lineKinds();
        const int columnCount = columns();
        for (int n = 0; n < nameCount; ++n)
            context.entries.append({QStringLiteral("Datenzeile.Feld%1").arg(n), EntryType::Number, Variant(double(n)), false});
        ReportProject project;
        project.fonts.insert(QStringLiteral("default"), PageFont{QStringLiteral("DejaVu Sans"), 8});
        ReportTable table;
        table.name = QStringLiteral("Liste");
        for (int l = 0; l < kindCount; ++l) {
            ReportLine line;
            line.name = QStringLiteral("Art %1").arg(l);
            line.condition = QStringLiteral("Datenzeile.Feld%1 > 0").arg(l);
            for (int c = 0; c < columnCount / kindCount + (l < columnCount % kindCount ? 1 : 0); ++c) {
                ReportColumn column;
                column.caption = QStringLiteral("S%1").arg(c);
                column.expression = QStringLiteral("Datenzeile.Feld%1 * 2").arg((l * 7 + c) % nameCount);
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

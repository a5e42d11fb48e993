// The spreadsheet export's text cells: any Unicode texts in, a file that a spreadsheet program reads back to the
// same texts out (a blank text is an empty cell, a text longer than a cell holds is cut as the export says). The
// input holds the cells apart by 0xFF bytes, eight to a row.

#include "fuzz/FuzzSupport.h"
#include "fuzz/XlsxCells.h"
#include "platform/report/XlsxExport.h"

#include <xlsxwriter.h>

namespace {

QString cellName(int row, int column)
{
    char name[32];
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(column));
    return QString::fromLatin1(name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    constexpr int PerRow = 8;
    QVector<report::ExportRow> rows;
    QMap<QString, QString> expected;
    const QList<QByteArray> texts = fuzz::splitInput(data, size, char(0xFF), 64);
    for (int i = 0; i < texts.size(); ++i) {
        if (i % PerRow == 0)
            rows.append(report::ExportRow());
        report::ExportCell cell;
        cell.text = QString::fromUtf8(texts[i]);
        cell.xMm = 20.0 * (i % PerRow);
        cell.widthMm = 20;
        rows.last().append(cell);
        if (!cell.text.trimmed().isEmpty()) {
            expected.insert(cellName(i / PerRow, i % PerRow),
                            report::cellTextOf(cell.text));
        }
    }
    const QString path = fuzz::scratchFolder() + QStringLiteral("/Bericht.xlsx");
    QString error;
    QVector<report::CutCell> cut;
    if (!report::writeXlsx(rows, path, QStringLiteral("Bericht"), &error, &cut))
        fuzz::fail(QStringLiteral("texts refused: ") + error);
    const auto read = fuzz::xlsxTextCells(path);
    if (!read)
        fuzz::fail(QStringLiteral("the file written is no XLSX file"));
    if (*read != expected) {
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            if (read->value(it.key()) != it.value())
                fuzz::fail(QStringLiteral("cell %1 reads back as \"%2\", not \"%3\"")
                               .arg(it.key(), read->value(it.key()), it.value()));
        fuzz::fail(QStringLiteral("the sheet holds cells that were not written"));
    }
    return 0;
}

#pragma once

// The spreadsheet export of a report: one row per printed table line, numbers as numbers (with the mask they are
// printed with as their number format where it is a number mask), dates as dates (the mask as their format,
// day.month.year without one, day serial 0 as an empty cell), everything else as the printed text, a blank text
// as an empty cell. What is a number or a date the layout decides (ExportCell). The sheet's columns are
// those of the fullest line, each cell in the one its left edge falls in. Repeated group headers are not exported.

#include "platform/report/ReportLayout.h"

#include <QString>
#include <QVector>

namespace fq::report {

// The most characters a spreadsheet cell holds (counted in UTF-16 units, as spreadsheet programs count them).
constexpr int CellTextLimit = 32767;

// A cell whose text is longer than a cell holds: it is written with the text's first CellTextLimit characters
// (one fewer where the last of them would be half a character outside the Basic Multilingual Plane).
struct CutCell {
    int row = 0;        // of the rows written
    int index = 0;      // of the cell in its row
    QString sheet;      // the sheet's name and the cell's there ("E7")
    QString cell;
};

// Writes the rows into an XLSX file. Returns false, with the reason in *error, when the file cannot be written
// or a cell is refused; a failed write leaves neither a partial file nor an earlier one half replaced. The file
// is written with the cells in *cut cut short; the caller tells the user of them.
bool writeXlsx(const QVector<ExportRow>& rows, const QString& path, QString* error, QVector<CutCell>* cut);

} // namespace fq::report

#pragma once

// The spreadsheet export of a report: one row per printed table line, numbers as numbers (with the mask they are
// printed with as their number format where it is a number mask), dates as dates (the mask as their format,
// day.month.year without one, day serial 0 as an empty cell), everything else as the printed text, a blank text
// as an empty cell. What is a number or a date the layout decides (ExportCell). The sheet's columns are
// those of the fullest line, each cell in the one its left edge falls in. Repeated group headers are not exported.

#include "platform/report/ReportLayout.h"

#include <QString>

namespace fq::report {

// Writes the rows into an XLSX file. Returns false, with the reason in *error, when the file cannot be
// written; a failed write leaves neither a partial file nor an earlier one half replaced.
bool writeXlsx(const QVector<ExportRow>& rows, const QString& path, QString* error);

} // namespace fq::report

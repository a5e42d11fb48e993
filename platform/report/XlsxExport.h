#pragma once

// The spreadsheet export of a report: one row per printed table line (after a row for each page-header text the
// project marks for the sheet), numbers as numbers rounded as printed (with the mask they are printed with as their
// number format where it is a number mask), dates as dates (the mask as their format,
// day.month.year without one, day serial 0 as an empty cell), everything else as the printed text, a blank text
// as an empty cell. What is a number or a date the layout decides (ExportCell). The sheet's columns are
// those of the fullest line, each cell in the one its left edge falls in. Repeated group headers are not exported.

#include "platform/report/ReportLayout.h"

#include <QString>
#include <QVector>

namespace fq::report {

// The most characters a spreadsheet cell holds, counted in UTF-16 units of its text as written into the file (a
// character the format writes as an escape, "_x0001_", counts with its seven).
constexpr int CellTextLimit = 32767;

// The sheet's name where the report has none a sheet can take.
inline const QString DefaultSheetName = QStringLiteral("Tabelle1");

// A cell whose text is longer than a cell holds: it is written with as many of the text's first characters as a
// cell holds (cellTextOf).
struct CutCell {
    int row = 0;        // of the rows written
    int index = 0;      // of the cell in its row
    QString sheet;      // the sheet's name and the cell's there ("E7"), its column's ("E")
    QString cell;
    QString column;
};

// The longest beginning of `text` of at most `units` UTF-16 units that ends where a reader sees a character end:
// never inside a letter with its combining marks, an emoji sequence joined by U+200D or a pair of surrogates
// (the grapheme boundaries of Unicode).
QString wholeCharactersWithin(const QString& text, qsizetype units);

// What a spreadsheet cell holds of `text`: the text itself where its written form is within CellTextLimit, else
// its longest beginning that ends at a whole character and whose written form is within it.
QString cellTextOf(const QString& text);

// Writes the rows into an XLSX file, on a sheet named after `sheetName` as far as a sheet's name may hold it
// (DefaultSheetName where nothing of it may stand). Every text reads in a spreadsheet as it was printed. Returns
// false, with the reason in *error, when the file cannot be written or a cell is refused; a failed write leaves
// neither a partial file nor an earlier one half replaced, and its reason names the file or folder and what is
// true of it. The file is written with the cells in *cut cut short; the caller tells the user of them.
bool writeXlsx(const QVector<ExportRow>& rows, const QString& path, const QString& sheetName, QString* error,
               QVector<CutCell>* cut);

} // namespace fq::report

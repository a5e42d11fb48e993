#pragma once

// Readers for the files the report engine exports, for the tests of the engine and of the program's reports:
// the text of a PDF (through pdftotext) and the cells of an XLSX sheet (through unzip).

#include <QRectF>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace fq::report::test {

// pdftotext's text of a PDF file ("" when it cannot be read).
QString pdfText(const QString& path);

// A word of a PDF page as pdftotext reads it: its characters up to a blank or a line's end, where they stand.
struct PdfWord {
    int page = 0;        // from 0
    QRectF box;          // mm from the page's top left corner
    QString text;
};
// The words of a PDF file, page by page in pdftotext's order (none when it cannot be read).
QVector<PdfWord> pdfWords(const QString& path);

// The cells of the first sheet of an XLSX file: a double for numbers, a QString for texts as a spreadsheet shows
// them (the format's escapes "_xHHHH_" read as the characters they stand for).
QVector<QVector<QVariant>> readXlsx(const QString& path);
// A part of an XLSX file as it stands in it ("xl/sharedStrings.xml").
QByteArray xlsxPart(const QString& path, const QString& part);
// The names of the sheets of an XLSX file, in their order.
QStringList xlsxSheetNames(const QString& path);
// The number format code of each cell of the first sheet ("" for the default format).
QVector<QVector<QString>> readXlsxFormats(const QString& path);
// The width of each column of the first sheet, in characters (0 for a column of the default width).
QVector<double> readXlsxColumnWidths(const QString& path);

} // namespace fq::report::test

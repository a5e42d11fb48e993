/*
 * Runs pdftotext and unzip as child processes and turns what they print into words, cells, formats
 * and widths the tests can compare. Each XLSX reader fetches its parts through zipMember and walks
 * them with a QXmlStreamReader, so each call unpacks the file again and keeps nothing for the
 * next. Cells are placed by the row number and column letters in the sheet, not by counting
 * elements, so gaps in the sheet stay gaps in the result. A tool that prints nothing shows up as
 * an empty result, not as an error.
 */
#include "platform/report/tests/support/ExportReaders.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace fq::report::test {

QString pdfText(const QString& path)
{
    QProcess p;
    // The closing "-" sends the text to standard output, and "-layout" keeps columns side by side
    // as on the page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started, so a machine without
    // pdftotext ends here too.
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QVector<PdfWord> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // "-bbox" gives coordinates in points, 72 to the inch: a page 595 points wide is 595 * 25.4 /
    // 72 = 209.9 mm.
    constexpr double MmPerPoint = 25.4 / 72;
    const auto mm = [&](const QXmlStreamAttributes& a, const char* name) {
        return a.value(QLatin1String(name)).toDouble() * MmPerPoint;
    };
    QVector<PdfWord> words;
    // Starts before the first page, because each page element counts up before its words are read.
    int page = -1;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            PdfWord word;
            word.page = page;
            word.box = QRectF(QPointF(mm(a, "xMin"), mm(a, "yMin")), QPointF(mm(a, "xMax"), mm(a, "yMax")));
            // This moves the reader on to the word's end tag, so the attributes have to be taken
            // before it.
            word.text = xml.readElementText();
            words.append(word);
        }
    }
    return words;
}

namespace {

QByteArray zipMember(const QString& zip, const QString& member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // Neither the wait nor the exit code is checked. Empty output makes the XML loops below stop
    // at once without an element.
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
}

// A text of the format as a spreadsheet reads it: "_x" with four hexadecimal digits and "_" is the character of
// that number.
QString unescaped(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString read;
    qsizetype from = 0;
    // Matches run from left to right and do not overlap: in "_x005F_x0041_" the first match takes
    // "_x005F_" and gives "_", the remaining "x0041_" is no escape any more, and the text reads
    // "_x0041_".
    for (auto m = escape.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        read += QStringView(text).mid(from, found.capturedStart() - from);
        read += QChar(char16_t(found.captured(1).toUShort(nullptr, 16)));
        from = found.capturedEnd();
    }
    return read + text.mid(from);
}

// Reads the letters of a cell reference as a number in base 26 with digits 1 to 26, then counts
// from 0: "C5" is 2, and "AB12" is 1 * 26 + 2 - 1 = 27. The letters must be capitals.
int columnIndex(QStringView ref)
{
    int c = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.unicode() - 'A' + 1);
    }
    return c - 1;
}

} // namespace

QByteArray xlsxPart(const QString& path, const QString& part) { return zipMember(path, part); }

QStringList xlsxSheetNames(const QString& path)
{
    QStringList names;
    QXmlStreamReader workbook(zipMember(path, QStringLiteral("xl/workbook.xml")));
    while (!workbook.atEnd())
        if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == QLatin1String("sheet"))
            names << workbook.attributes().value(QLatin1String("name")).toString();
    return names;
}

QVector<QVector<QVariant>> readXlsx(const QString& path)
{
    // Text cells hold only an index into this list, so it has to be complete before the sheet is
    // read. The runs of a formatted text are joined into one entry, which keeps the indexes right.
    QStringList strings;
    QXmlStreamReader shared(zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == QLatin1String("si"))
            strings.append(unescaped(shared.readElementText(QXmlStreamReader::IncludeChildElements)));

    QVector<QVector<QVariant>> rows;
    QXmlStreamReader sheet(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    int column = 0;
    bool isString = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("row")) {
            // Row numbers count from 1 and rise through the sheet. Growing to that number makes
            // last() the current row and leaves skipped rows empty.
            rows.resize(sheet.attributes().value(QLatin1String("r")).toInt());
        } else if (sheet.name() == QLatin1String("c")) {
            column = columnIndex(sheet.attributes().value(QLatin1String("r")));
            isString = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            QVector<QVariant>& row = rows.last();
            // A cell without a value never gets here; it stays an invalid QVariant if a later cell
            // of its row has one.
            if (row.size() <= column)
                row.resize(column + 1);
            row[column] = isString ? QVariant(strings.value(v.toInt())) : QVariant(v.toDouble());
        }
    }
    return rows;
}

QVector<QVector<QString>> readXlsxFormats(const QString& path)
{
    QHash<int, QString> codes;       // custom number formats by id
    QVector<int> styleFormats;       // the number format id of each cell style
    QXmlStreamReader styles(zipMember(path, QStringLiteral("xl/styles.xml")));
    // Other parts of the style sheet hold xf elements too, but a cell's style index counts only
    // those inside cellXfs.
    bool inCellStyles = false;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::EndElement && styles.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto a = styles.attributes();
        if (styles.name() == QLatin1String("numFmt"))
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        else if (styles.name() == QLatin1String("cellXfs"))
            inCellStyles = true;
        else if (inCellStyles && styles.name() == QLatin1String("xf"))
            styleFormats.append(a.value(QLatin1String("numFmtId")).toInt());
    }

    QVector<QVector<QString>> rows;
    QXmlStreamReader sheet(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = sheet.attributes();
        if (sheet.name() == QLatin1String("row")) {
            rows.resize(a.value(QLatin1String("r")).toInt());
        } else if (sheet.name() == QLatin1String("c")) {
            const int column = columnIndex(a.value(QLatin1String("r")));
            QVector<QString>& row = rows.last();
            if (row.size() <= column)
                row.resize(column + 1);
            // Two steps lead to the code: the cell's style index picks a format id, and the id
            // picks the code. A cell without a style reads as index 0, and an id the file defines
            // no code for gives "".
            row[column] = codes.value(styleFormats.value(a.value(QLatin1String("s")).toInt()));
        }
    }
    return rows;
}

QVector<double> readXlsxColumnWidths(const QString& path)
{
    QVector<double> widths;
    QXmlStreamReader sheet(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != QLatin1String("col"))
            continue;
        const auto a = sheet.attributes();
        const int last = a.value(QLatin1String("max")).toInt();
        // One col element covers the columns min to max, counted from 1 and both included: min 2
        // and max 4 fill the entries 1 to 3 and leave entry 0 at 0.
        if (widths.size() < last)
            widths.resize(last);
        for (int c = a.value(QLatin1String("min")).toInt(); c <= last; ++c)
            widths[c - 1] = a.value(QLatin1String("width")).toDouble();
    }
    return widths;
}

} // namespace fq::report::test

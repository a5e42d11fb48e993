#include "platform/report/XlsxExport.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cstdio>

namespace fq::report {

namespace {

// A spreadsheet column is as wide as the printed one: its width is counted in characters of the default font.
constexpr double CharsPerMm = 0.5;

// Our number masks ("#,##0.00", "0.0", "##0") read the same in a spreadsheet; date and text masks do not apply
// to numbers there, so those cells keep the default number format.
bool isNumberMask(const QString& mask)
{
    static const QRegularExpression numberMask(QStringLiteral("^[#0,.;%\\- ]+$"));
    return !mask.isEmpty() && numberMask.match(mask).hasMatch();
}

// A date column's mask is its cell format. Our masks write minutes as "nn", the spreadsheet as "mm" after the
// hours; a column without a date mask shows the date as the program prints it.
QString dateFormat(const QString& mask)
{
    static const QRegularExpression dateMask(QStringLiteral("^[dmyhns.:/ -]+$"));
    if (mask.isEmpty() || !dateMask.match(mask).hasMatch())
        return QStringLiteral("dd.mm.yyyy");
    return QString(mask).replace(QLatin1Char('n'), QLatin1Char('m'));
}

// libxlsxwriter writes numbers and column widths with the C library's printf, whose decimal sign follows the
// process locale: on a German desktop the sheet would hold "0,25", which no spreadsheet reads as a number. The
// export runs under the C number format, for this thread only and only while it writes.
class CNumberFormatScope {
public:
    CNumberFormatScope()
        : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
        , m_previous(m_c ? uselocale(m_c) : nullptr)
    {
    }
    ~CNumberFormatScope()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumberFormatScope(const CNumberFormatScope&) = delete;
    CNumberFormatScope& operator=(const CNumberFormatScope&) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// The sheet's columns are those of the table's fullest line: a cell goes to the column its left edge falls in, so
// that a sum printed under its column stands in that column of the sheet and a heading across the whole table
// does not widen the first one. A line whose cells would meet in one column keeps them side by side.
QVector<QVector<int>> sheetColumns(const QVector<ExportRow>& rows, QVector<double>* widths)
{
    const ExportRow* fullest = nullptr;
    for (const ExportRow& row : rows)
        if (!fullest || row.size() > fullest->size())
            fullest = &row;
    QVector<double> edges;
    if (fullest)
        for (const ExportCell& cell : *fullest) {
            edges.append(cell.xMm);
            widths->append(cell.widthMm);
        }
    constexpr double Tolerance = 0.01;
    QVector<QVector<int>> columns;
    columns.reserve(rows.size());
    for (const ExportRow& row : rows) {
        QVector<int> placed;
        bool apart = true;
        for (const ExportCell& cell : row) {
            int column = 0;
            while (column + 1 < edges.size() && edges[column + 1] <= cell.xMm + Tolerance)
                ++column;
            apart = apart && (placed.isEmpty() || column > placed.last());
            placed.append(column);
        }
        if (!apart)
            for (int c = 0; c < placed.size(); ++c)
                placed[c] = c;
        for (int c = 0; c < placed.size(); ++c) {
            if (widths->size() <= placed[c])
                widths->resize(placed[c] + 1);
            if ((*widths)[placed[c]] <= 0)
                (*widths)[placed[c]] = row[c].widthMm;
        }
        columns.append(std::move(placed));
    }
    return columns;
}

// A text longer than a cell holds keeps what a cell holds, never half a character outside the Basic Multilingual
// Plane: the writer counts characters, a spreadsheet program the text's UTF-16 units.
QString cellText(const QString& text)
{
    if (text.size() <= CellTextLimit)
        return text;
    return text.left(text.at(CellTextLimit - 1).isHighSurrogate() ? CellTextLimit - 1 : CellTextLimit);
}

// A text as the sheet keeps it. A spreadsheet program reads every "_xHHHH_" of a cell as the character HHHH, which
// is how the format writes the characters XML cannot hold. Those characters are written so here (the control
// characters but tab and line feed, a carriage return, which XML would read back as a line feed, U+FFFE, U+FFFF
// and a half character outside the Basic Multilingual Plane; a NUL would end the writer's C string), and an
// underscore of the text that would begin such a run (a text "_x0041_", or "_x0041" before an escaped character)
// is written as the escaped underscore "_x005F_".
QString sheetText(const QString& text)
{
    const auto escaped = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF || c.isSurrogate();
    };
    QString out;
    out.reserve(text.size());
    QList<qsizetype> underscores;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c).append(text.at(++i));
        } else if (escaped(c)) {
            out.append(QStringLiteral("_x%1_").arg(uint(c.unicode()), 4, 16, QLatin1Char('0')).toUpper().replace(u'X', u'x'));
        } else {
            if (c == u'_')
                underscores.append(out.size());
            out.append(c);
        }
    }
    static const QRegularExpression escapeRun(QStringLiteral("^x[0-9A-Fa-f]{4}_"));
    for (qsizetype k = underscores.size() - 1; k >= 0; --k)
        if (escapeRun.match(QStringView(out).mid(underscores[k] + 1, 6)).hasMatch())
            out.replace(underscores[k], 1, QStringLiteral("_x005F_"));
    return out;
}

// A cell's and a column's name as the spreadsheet shows them ("E7", "E").
QString cellName(lxw_row_t row, lxw_col_t column)
{
    char name[32];
    lxw_rowcol_to_cell(name, row, column);
    return QString::fromLatin1(name);
}

QString columnName(lxw_col_t column)
{
    char name[16];
    lxw_col_to_name(name, column, 0);
    return QString::fromLatin1(name);
}

} // namespace

bool writeXlsx(const QVector<ExportRow>& rows, const QString& path, QString* error, QVector<CutCell>* cut)
{
    const CNumberFormatScope cNumbers;
    // Written beside the target and renamed when complete, so that a failure leaves the old state.
    const QString partial = path + QStringLiteral(".part");
    lxw_workbook* workbook = workbook_new(QFile::encodeName(partial).constData());
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, nullptr) : nullptr;
    if (!sheet) {
        if (workbook)
            lxw_workbook_free(workbook);
        if (error)
            *error = QStringLiteral("Die Datei \u201e%1\u201c kann nicht angelegt werden.").arg(path);
        return false;
    }
    // A refused write ends the export, the workbook unwritten: a sheet without that cell is not the report.
    const auto refused = [&](lxw_error result, const QString& where) {
        lxw_workbook_free(workbook);
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Die Datei \u201e%1\u201c kann nicht geschrieben werden: %2: %3")
                         .arg(path, where, QString::fromUtf8(lxw_strerror(result)));
        return false;
    };
    QHash<QString, lxw_format*> formats;
    const auto numberFormat = [&](const QString& code) {
        lxw_format* format = formats.value(code);
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, code.toUtf8().constData());
            formats.insert(code, format);
        }
        return format;
    };
    // The cell format of a column's mask, worked out once per mask: a report repeats a handful of masks over
    // thousands of cells.
    QHash<QString, lxw_format*> dateCells;
    QHash<QString, lxw_format*> numberCells;
    const auto cellFormat = [&](const QString& mask, bool date) {
        QHash<QString, lxw_format*>& known = date ? dateCells : numberCells;
        auto it = known.constFind(mask);
        if (it == known.constEnd())
            it = known.insert(mask, date                 ? numberFormat(dateFormat(mask))
                                    : isNumberMask(mask) ? numberFormat(mask)
                                                         : nullptr);
        return *it;
    };
    QVector<double> widths;
    const QVector<QVector<int>> columns = sheetColumns(rows, &widths);
    QVector<CutCell> shortened;
    for (int r = 0; r < rows.size(); ++r) {
        const ExportRow& row = rows[r];
        for (int i = 0; i < row.size(); ++i) {
            const ExportCell& cell = row[i];
            const auto line = lxw_row_t(r);
            const auto column = lxw_col_t(columns[r][i]);
            lxw_error result = LXW_NO_ERROR;
            if (cell.date) {
                // Day serial 0 is how the hand-over passes a missing date.
                if (*cell.date != 0)
                    result = worksheet_write_number(sheet, line, column, *cell.date, cellFormat(cell.format, true));
            } else if (cell.number) {
                result = worksheet_write_number(sheet, line, column, *cell.number, cellFormat(cell.format, false));
            } else if (!cell.text.trimmed().isEmpty()) {
                // A blank text (an empty code padded to its width) stays an empty cell.
                const QString text = cellText(cell.text);
                if (text.size() < cell.text.size())
                    shortened.append({r, i, QString::fromUtf8(sheet->name), cellName(line, column)});
                result = worksheet_write_string(sheet, line, column, sheetText(text).toUtf8().constData(), nullptr);
            }
            if (result != LXW_NO_ERROR)
                return refused(result, QStringLiteral("Zelle %1").arg(cellName(line, column)));
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            if (const lxw_error result =
                    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c] * CharsPerMm, nullptr);
                result != LXW_NO_ERROR)
                return refused(result, QStringLiteral("Spalte %1").arg(columnName(lxw_col_t(c))));
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Die Datei \u201e%1\u201c kann nicht geschrieben werden: %2")
                         .arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    // rename() replaces an earlier export in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Die Datei \u201e%1\u201c kann nicht geschrieben werden.").arg(path);
        return false;
    }
    *cut = std::move(shortened);
    return true;
}

} // namespace fq::report

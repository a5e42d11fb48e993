#include "platform/report/XlsxExport.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/PlatformText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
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

// A sheet's name holds at most 31 characters and none of []:*?/\, neither begins nor ends with an apostrophe, and
// "History" is the spreadsheet program's own.
QString sheetNameOf(const QString& wanted)
{
    QString name = wanted;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    name = wholeCharactersWithin(name.simplified(), LXW_SHEETNAME_MAX);
    while (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return DefaultSheetName;
    return name;
}

// The place a folder's name leads to, looked at through a link to it.
QString folderPlace(const QString& folder)
{
    if (os::entryKind(folder) == os::EntryKind::Link)
        if (const QString target = QFileInfo(folder).canonicalFilePath(); !target.isEmpty())
            return target;
    return folder;
}

// One of the writer's messages, in the language the program speaks.
QString message(const char* element, const char* german)
{
    return platformText("Tabellenexport", element, german);
}

// Why the file at `path` could not be written, looked at before anything written of it is removed (a full disk
// has room again then): the place at fault, named, and what is true of it. `failure` is the system's error
// number of the write that failed (0 where none is known).
QString notWritten(const QString& path, int failure)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (os::nameTooLong(path) || os::nameTooLong(os::unfinishedFileOf(path)))
        return message("namezulang", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: Ihr Name ist zu lang.").arg(path);
    if (!os::isPlainFolder(folderPlace(folder)))
        return message("ordner", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: Der Ordner \u201e%2\u201c ist %3.")
            .arg(path, folder, os::whatLiesAt(folderPlace(folder)));
    if (const os::EntryKind there = os::entryKind(path);
        there != os::EntryKind::Nothing && there != os::EntryKind::File)
        return message("stelle", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: \u201e%1\u201c ist %2.")
            .arg(path, os::whatLiesAt(path));
    if (failure == ENOSPC || failure == EDQUOT)
        return message("ordnervoll", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: Der Ordner \u201e%2\u201c "
                                     "ist ein Ordner auf einem vollen Datentr\u00e4ger.")
            .arg(path, folder);
    if (failure == EFBIG)
        return message("zugross", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: Sie w\u00e4re "
                                  "gr\u00f6\u00dfer, als eine Datei im Ordner \u201e%2\u201c sein darf.")
            .arg(path, folder);
    return message("nichtgeschrieben", "Die Datei \u201e%1\u201c kann nicht geschrieben werden. Exportordner: %2")
        .arg(path, folder);
}

// The writer's working files go into the system's folder for them before it packs them into the file.
QString workingFilesNotMade(const QString& path)
{
    const QString folder = QStringLiteral(P_tmpdir);
    return message("zwischendateien", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: Der Ordner "
                                      "\u201e%2\u201c f\u00fcr Zwischendateien ist %3.")
        .arg(path, folder, os::whatLiesAt(folderPlace(folder)));
}

// Why the writer refused a cell or a column.
QString refusal(lxw_error result)
{
    switch (result) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return message("ausserhalb", "Sie liegt au\u00dferhalb des Blatts, das h\u00f6chstens 1.048.576 Zeilen und "
                                     "16.384 Spalten hat.");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return message("speicher", "Der Arbeitsspeicher reicht nicht aus.");
    default:
        return message("abgelehnt", "Das Blatt nimmt sie nicht an.");
    }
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
    static const QRegularExpression escapeRun(QStringLiteral("^[xX][0-9A-Fa-f]{4}_"));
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

QString wholeCharactersWithin(const QString& text, qsizetype units)
{
    if (text.size() <= units)
        return text;
    // Whether a place ends a character depends on the characters before it and the one after it alone; the one
    // after it may be a pair of surrogates (an emoji after a joiner).
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, QStringView(text).left(units + 2));
    characters.setPosition(units);
    if (!characters.isAtBoundary())
        characters.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, characters.position()));
}

QString cellTextOf(const QString& text)
{
    if (text.size() <= CellTextLimit / 7 || sheetText(text).size() <= CellTextLimit)
        return text;
    // The written form never is shorter than the text, so the beginning sought has at most CellTextLimit units;
    // the written form of whole characters grows with every one added, and the longest one within the limit is
    // found by halving.
    qsizetype within = 0;
    qsizetype beyond = std::min<qsizetype>(text.size(), CellTextLimit) + 1;
    while (beyond - within > 1) {
        const qsizetype middle = (within + beyond) / 2;
        if (sheetText(wholeCharactersWithin(text, middle)).size() <= CellTextLimit)
            within = middle;
        else
            beyond = middle;
    }
    return wholeCharactersWithin(text, within);
}

bool writeXlsx(const QVector<ExportRow>& rows, const QString& path, const QString& sheetName, QString* error,
               QVector<CutCell>* cut)
{
    const CNumberFormatScope cNumbers;
    const auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Written beside the target and renamed when complete, so that a failure leaves the old state.
    const QString partial = os::unfinishedFileOf(path);
    lxw_workbook* workbook = workbook_new(QFile::encodeName(partial).constData());
    QString name = sheetNameOf(sheetName);
    if (workbook && workbook_validate_sheet_name(workbook, name.toUtf8().constData()) != LXW_NO_ERROR)
        name = DefaultSheetName;
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, name.toUtf8().constData()) : nullptr;
    if (!sheet) {
        if (workbook)
            lxw_workbook_free(workbook);
        return failed(message("anlegen", "Die Datei \u201e%1\u201c kann nicht angelegt werden: Der Arbeitsspeicher "
                                         "reicht nicht aus.")
                          .arg(path));
    }
    // A refused write ends the export, the workbook unwritten: a sheet without that cell is not the report.
    const auto refused = [&](lxw_error result, const QString& where) {
        lxw_workbook_free(workbook);
        QFile::remove(partial);
        return failed(message("nichtangenommen", "Die Datei \u201e%1\u201c kann nicht geschrieben werden: %2 wird "
                                                 "nicht angenommen. %3")
                          .arg(path, where, refusal(result)));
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
                const QString text = cellTextOf(cell.text);
                if (text.size() < cell.text.size())
                    shortened.append(
                        {r, i, QString::fromUtf8(sheet->name), cellName(line, column), columnName(column)});
                result = worksheet_write_string(sheet, line, column, sheetText(text).toUtf8().constData(), nullptr);
            }
            if (result != LXW_NO_ERROR)
                return refused(result, message("zelle", "Die Zelle %1").arg(cellName(line, column)));
        }
    }
    for (int c = 0; c < widths.size(); ++c)
        if (widths[c] > 0)
            if (const lxw_error result =
                    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c] * CharsPerMm, nullptr);
                result != LXW_NO_ERROR)
                return refused(result, message("spalte", "Die Spalte %1").arg(columnName(lxw_col_t(c))));
    errno = 0;
    if (const lxw_error closed = workbook_close(workbook); closed != LXW_NO_ERROR) {
        const QString reason = closed == LXW_ERROR_CREATING_TMPFILE ? workingFilesNotMade(path) : notWritten(path, errno);
        QFile::remove(partial);
        return failed(reason);
    }
    // rename() replaces an earlier export in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = notWritten(path, errno);
        QFile::remove(partial);
        return failed(reason);
    }
    *cut = std::move(shortened);
    return true;
}

} // namespace fq::report

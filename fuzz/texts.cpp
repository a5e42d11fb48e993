// The text table reader: a "Texte.tsv" as the build reads it into the text database. Whatever the table holds,
// the reader gives rows or errors naming their lines; every row it passes is compared with the line it names,
// read here by the table's own format (tab-separated UTF-8, four keys, then up to five languages, "\N" or a
// column left off for Null), and a table without errors passes every row it holds.

#include "fuzz/FuzzSupport.h"
#include "resources/texts/TextTable.h"

#include <QStringDecoder>
#include <map>
#include <sstream>

namespace {

// The table's rows by line number: every line that is valid UTF-8, neither blank nor a comment; the first of
// them is the header.
std::map<int, QString> tableLines(const std::uint8_t* data, std::size_t size)
{
    std::map<int, QString> lines;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    int number = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (number == int(bytes.count('\n')) + 1 && line.isEmpty())
            break;
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(line);
        if (utf8.hasError() || text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        lines.emplace(number, text);
    }
    return lines;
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
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const texts::TextTable table = texts::readTextTable(in);
    for (const QString& error : table.errors)
        if (!error.startsWith(QStringLiteral("line ")))
            fuzz::fail(QStringLiteral("an error that names no line: ") + error);

    const std::map<int, QString> lines = tableLines(data, size);
    const int header = lines.empty() ? 0 : lines.begin()->first;
    int previous = header;
    for (const texts::TextRow& row : table.rows) {
        const auto line = lines.find(row.line);
        if (line == lines.end() || row.line <= previous)
            fuzz::fail(QStringLiteral("a row of line %1, which holds none or comes before line %2").arg(row.line).arg(previous));
        previous = row.line;
        const QStringList cells = line->second.split(u'\t');
        for (int k = 0; k < texts::kKeyColumns; ++k)
            if (row.keys[k] != cells.value(k))
                fuzz::fail(QStringLiteral("line %1: key %2 read as '%3'").arg(row.line).arg(k + 1).arg(row.keys[k]));
        for (int l = 0; l < texts::kLanguages; ++l) {
            const int column = texts::kKeyColumns + l;
            const bool null = column >= cells.size() || cells[column] == QStringLiteral("\\N");
            if (null != !row.texts[l] || (!null && *row.texts[l] != cells[column]))
                fuzz::fail(QStringLiteral("line %1: language %2 read as %3")
                               .arg(row.line).arg(l + 1).arg(row.texts[l] ? u'\'' + *row.texts[l] + u'\'' : QStringLiteral("Null")));
        }
        if (!row.texts[0] || row.texts[0]->isEmpty())
            fuzz::fail(QStringLiteral("line %1 passed without its German text").arg(row.line));
        for (const auto& text : row.texts)
            if (text && text->size() > texts::kMaxTextLength)
                fuzz::fail(QStringLiteral("line %1 passed with a text longer than a column holds").arg(row.line));
    }
    // Without an error every line after the header is a row.
    if (table.errors.isEmpty() && table.rows.size() + (lines.empty() ? 0 : 1) != lines.size())
        fuzz::fail(QStringLiteral("%1 rows of %2 lines after the header, and no error").arg(table.rows.size()).arg(lines.size() - 1));
    return 0;
}

// The text table reader: a "Texte.tsv" as the build reads it into the text database. Whatever the table holds,
// the reader gives rows or errors naming their lines, and every row it passes keeps the rules the lookup relies on.

#include "fuzz/FuzzSupport.h"
#include "resources/texts/TextTable.h"

#include <sstream>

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
    if (!table.errors.isEmpty())
        return 0;
    for (const texts::TextRow& row : table.rows) {
        if (!row.texts[0] || row.texts[0]->isEmpty())
            fuzz::fail(QStringLiteral("line %1 passed without its German text").arg(row.line));
        for (const auto& text : row.texts)
            if (text && text->size() > texts::kMaxTextLength)
                fuzz::fail(QStringLiteral("line %1 passed with a text longer than a column holds").arg(row.line));
    }
    return 0;
}

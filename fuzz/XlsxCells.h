#pragma once

// The text cells of the first sheet of an XLSX file, read as a spreadsheet program reads them: the zip's parts
// inflated in this process (the tests' reader runs unzip, far too slow for a fuzzer), the shared strings with
// their "_xHHHH_" escapes resolved.

#include <QMap>
#include <QString>

#include <optional>

namespace fq::fuzz {

// Cell name ("B3") to text; nothing when the file is no XLSX file this reader can follow.
std::optional<QMap<QString, QString>> xlsxTextCells(const QString& path);

} // namespace fq::fuzz

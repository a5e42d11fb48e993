#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's small text files ("PFAD.DAT", "FQ.DAT", "Status.dat", ...):
// one line of text in the Windows code page 1252, ended by CR LF, so that
// files written by the old program read the same.
namespace fq::os {

// Windows-1252 text. A character the code page lacks is written as "?".
QByteArray encodeWindows1252(const QString& text);
QString decodeWindows1252(const QByteArray& bytes);

// The first line of the file, whole: everything up to the first CR or LF,
// blanks around it and one pair of enclosing quotes (as the old program's
// quoted writes left them) removed. Commas are part of the value, since a
// folder name may hold one. The file name is looked up ignoring letter case.
// Nothing when the file is not there; other failures raise the classic error.
std::optional<QString> readLineFile(const QString& path);

// The lines of a Windows-1252 text file, each ended by CR, LF or CR LF (the
// end of the file ends the last one; a final ending adds no empty line). A
// leading UTF-8 byte-order mark is skipped.
// Failures raise the classic error of the read.
QStringList readTextLines(const QString& path);

// Replaces the file with `value` + CR LF. An existing file whose name differs
// only in letter case is the one replaced, so that no second spelling appears.
void writeLineFile(const QString& path, const QString& value);

} // namespace fq::os

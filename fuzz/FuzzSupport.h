#pragma once

// What the fuzz targets share: the Qt application a reader needs, the temporary folder the fuzzer's bytes are
// written into as the file a reader opens, and the failure that makes libFuzzer keep an input.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fq::fuzz {

// The Qt application of the process, made once: a QCoreApplication, or a QGuiApplication on the offscreen
// platform for a target that measures text.
void coreApplication();
void guiApplication();

// A folder of the process's own, removed at its end.
const QString& scratchFolder();

// The scratch folder's "Programm" as the program folder (ProgrammPfad), holding the text database as an installed
// one does, and German as the language: the readers' messages are fetched from it.
void programFolderWithTexts();

// The bytes as the file `name` in the scratch folder (replaced); its path.
QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size);
QString writeScratchFile(const QString& name, const QByteArray& bytes);

// The bytes as a text, the way a reader of UTF-8 takes them (invalid sequences become U+FFFD).
QString utf8Text(const std::uint8_t* data, std::size_t size);

// The input broken at every byte `separator` (a byte no UTF-8 text holds, 0xFF, keeps texts whole).
QList<QByteArray> splitInput(const std::uint8_t* data, std::size_t size, char separator, int most);

// The lines of a text file as the program's text files are written: broken at CR, LF and CR LF (no empty line
// after the last break), a leading UTF-8 byte-order mark left off. Bytes, for the target to decode as its file is.
QList<QByteArray> fileLines(const std::uint8_t* data, std::size_t size);

// The text without the blanks (U+0020 alone) at its ends, as a field of fixed width is padded.
QString withoutBlanksAround(QString text);

// The entries of a ZIP by name, from its central directory, inflated in this process (stored or deflated);
// nothing for an archive this reader cannot follow.
std::optional<QHash<QString, QByteArray>> unzipped(const QByteArray& zip);

// A property of the reader does not hold: told on stderr, then abort(), which libFuzzer keeps as a crash.
[[noreturn]] void fail(const QString& what);

} // namespace fq::fuzz

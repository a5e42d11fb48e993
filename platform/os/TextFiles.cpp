/*
 * Reads and writes small text files in Windows-1252, either as one value per file or as a list of
 * lines. Both encoding directions use a table built once from the runtime's Chr. Whole-file
 * reading, the lookup that ignores letter case and the atomic replacement come from the file
 * system helpers, whose errors pass through to the caller.
 */
#include "platform/os/TextFiles.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

namespace fq::os {

namespace {

// The code page as the runtime's Chr knows it; a code it leaves undefined
// keeps the character of the same number.
struct CodePage {
    std::array<QChar, 256> toUnicode {};
    QHash<QChar, char> fromUnicode;

    CodePage()
    {
        for (int code = 0; code < 256; ++code) {
            QChar c(code);
            try {
                const QString s = Chr(code);
                if (s.size() == 1)
                    c = s.front();
            } catch (const RuntimeError&) {
            }
            toUnicode[size_t(code)] = c;
            // When two codes give the same character, the lower one is kept for encoding.
            if (!fromUnicode.contains(c))
                fromUnicode.insert(c, char(code));
        }
    }
};

const CodePage& codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

QByteArray encodeWindows1252(const QString& text)
{
    const CodePage& page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(page.fromUnicode.value(c, '?'));
    return bytes;
}

QString decodeWindows1252(const QByteArray& bytes)
{
    const CodePage& page = codePage();
    QString text;
    text.reserve(bytes.size());
    // The cast matters where char is signed: byte 0x80 would otherwise become the index -128.
    for (const char b : bytes)
        text.append(page.toUnicode[static_cast<unsigned char>(b)]);
    return text;
}

std::optional<QString> readLineFile(const QString& path)
{
    const QFileInfo info(path);
    const std::optional<QString> real = findFile(info.path(), info.fileName());
    if (!real)
        return std::nullopt;
    QByteArray bytes = readWholeFile(*real);
    const auto lineEnd = std::find_if(bytes.cbegin(), bytes.cend(), [](char b) { return b == '\r' || b == '\n'; });
    // Cutting before decoding means that only the first line is converted. An empty file gives an
    // empty string, not nullopt.
    bytes.truncate(lineEnd - bytes.cbegin());
    QString line = decodeWindows1252(bytes).trimmed();
    // Blanks outside the quotes are already gone here, while those inside stay. A single quote
    // character alone is too short to be a pair.
    if (line.size() >= 2 && line.startsWith(u'"') && line.endsWith(u'"'))
        line = line.mid(1, line.size() - 2);
    return line;
}

void writeLineFile(const QString& path, const QString& value)
{
    const QFileInfo info(path);
    const QString target = findFile(info.path(), info.fileName()).value_or(path);
    writeFileAtomically(target, encodeWindows1252(value) + "\r\n");
}

QStringList readTextLines(const QString& path)
{
    QByteArray content = readWholeFile(path);
    // A file saved as UTF-8 by a text editor may begin with its byte-order
    // mark; it is no part of the first line.
    if (content.startsWith("\xEF\xBB\xBF"))
        content.remove(0, 3);
    const QString text = decodeWindows1252(content);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one ending, while two endings in a row give an empty line: "a\r\n\r\nb"
        // becomes "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last ending is a line of its own; when the file ends with a line ending,
    // start equals n and nothing is added.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace fq::os

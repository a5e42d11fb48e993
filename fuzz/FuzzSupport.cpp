/*
 * Prepares the process, the files and the checks that the fuzz targets build on. A target first
 * makes the one Qt application it needs, then has its input written below a temporary folder
 * created on first use and shared by the whole process, and hands the resulting path to the reader
 * under test. The splitting, trimming and unzipping helpers work on bytes in memory, so a target
 * can form its own expectation without that reader. Setup errors and broken properties both end in
 * fail(), which does not return.
 */
#include "fuzz/FuzzSupport.h"

#include "ui/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fq::fuzz {

namespace {

// Qt keeps the pointers to argc and argv for the application's life.
int argc = 1;
char name[] = "fq_fuzz";
char* argv[] = {name, nullptr};

// Starts at the last byte and shifts towards the first, so 50 4B 05 06 gives 0x06054b50. The
// caller keeps at + bytes within the array.
std::uint32_t le(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b.at(at + i));
    return v;
}

} // namespace

void coreApplication()
{
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

void guiApplication()
{
    // The first application made wins: after coreApplication() this does nothing, so a target that
    // measures text must call this one first.
    if (!QCoreApplication::instance()) {
        // Fonts are measured as the page surface measures them, without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

const QString& scratchFolder()
{
    // Built on the first call and kept until the statics are destroyed at normal exit, which
    // removes the folder. An abort() skips that, so the folder then stays.
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fq_fuzz-XXXXXX"));
        if (!dir->isValid())
            fail(QStringLiteral("no temporary folder"));
        return dir;
    }();
    static const QString path = folder->path();
    return path;
}

// Call it once per process: QFile::copy does not overwrite, so a second call finds texte.mdb in
// place and ends in fail().
void programFolderWithTexts()
{
    ProgrammPfad = scratchFolder() + QStringLiteral("/Programm");
    Sprache = 1;
    QDir().mkpath(ProgrammPfad);
    if (!QFile::copy(QStringLiteral(FQ_FUZZ_RESOURCE_DIR "/texte.mdb"), ProgrammPfad + QStringLiteral("/texte.mdb")))
        fail(QStringLiteral("cannot place the text database in ") + ProgrammPfad);
}

QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    // Opening does not create folders, so a name such as "Daten/Hof.0801" needs its folder made
    // beforehand. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + path);
    return path;
}

QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size)
{
    return writeScratchFile(name, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

QString utf8Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

QList<QByteArray> splitInput(const std::uint8_t* data, std::size_t size, char separator, int most)
{
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split(separator);
    // Parts beyond the limit are dropped, not joined to the last one: "a,b,c" with at most 2 gives
    // "a" and "b". Empty input still gives one empty part.
    if (parts.size() > most)
        parts.resize(most);
    return parts;
}

QList<QByteArray> fileLines(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines << line;
        line.clear();
        // Skips the LF of a CR LF pair so that it ends one line, not two: "a\r\n\nb" gives "a", ""
        // and "b".
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void fail(const QString& what)
{
    // A NUL of the input would end the message.
    std::fprintf(stderr, "fuzz property broken: %s\n", QString(what).replace(QChar(u'\0'), QStringLiteral("\\0")).toUtf8().constData());
    std::abort();
}

QString withoutBlanksAround(QString text)
{
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

std::optional<QHash<QString, QByteArray>> unzipped(const QByteArray& zip)
{
    // The end record takes at least 22 bytes and may be followed by a comment, so the search runs
    // backwards from the last place it fits. Shorter input starts below zero and gives nothing.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && le(zip, end, 4) != 0x06054b50u)
        --end;
    if (end < 0)
        return std::nullopt;
    const int count = int(le(zip, end + 10, 2));
    qsizetype at = qsizetype(le(zip, end + 16, 4));
    QHash<QString, QByteArray> parts;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50u)
            return std::nullopt;
        const int method = int(le(zip, at + 10, 2));
        const std::uint32_t packed = le(zip, at + 20, 4);
        const std::uint32_t unpacked = le(zip, at + 24, 4);
        const int nameLength = int(le(zip, at + 28, 2));
        const int extra = int(le(zip, at + 30, 2));
        const int comment = int(le(zip, at + 32, 2));
        const qsizetype local = qsizetype(le(zip, at + 42, 4));
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Moves on to the next directory entry now; the checks below use only the values already
        // read from this one.
        at += 46 + nameLength + extra + comment;
        if (local + 30 > zip.size() || le(zip, local, 4) != 0x04034b50u)
            return std::nullopt;
        // The name and extra lengths are taken again from the local header, because its extra
        // field may differ from the directory's. With a header at 0, a name of 8 bytes and no
        // extra field, the data starts at 38.
        const qsizetype start = local + 30 + qsizetype(le(zip, local + 26, 2)) + qsizetype(le(zip, local + 28, 2));
        if (start + qsizetype(packed) > zip.size())
            return std::nullopt;
        QByteArray data(qsizetype(unpacked), Qt::Uninitialized);
        if (method == 0) {
            data = zip.mid(start, packed);
        } else if (method == 8) {
            z_stream z{};
            // Negative window bits select raw deflate, since ZIP entries carry no zlib header.
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + start));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(data.data());
            z.avail_out = unpacked;
            const int result = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            // The stream must end in this single call and fill exactly the size the directory
            // states; otherwise the whole archive is refused, not just the entry.
            if (result != Z_STREAM_END || z.total_out != unpacked)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        parts.insert(name, data);
    }
    return parts;
}

} // namespace fq::fuzz

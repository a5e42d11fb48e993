#include "fuzz/FuzzSupport.h"

#include "ui/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fq::fuzz {

namespace {

// Qt keeps the pointers to argc and argv for the application's life.
int argc = 1;
char name[] = "fq_fuzz";
char* argv[] = {name, nullptr};

} // namespace

void coreApplication()
{
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

void guiApplication()
{
    if (!QCoreApplication::instance()) {
        // Fonts are measured as the page surface measures them, without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

const QString& scratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> folder = [] {
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/fq_fuzz-XXXXXX"));
        if (!dir->isValid())
            fail(QStringLiteral("no temporary folder"));
        return dir;
    }();
    static const QString path = folder->path();
    return path;
}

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

} // namespace fq::fuzz

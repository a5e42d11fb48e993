// The program folder's small files as a start reads them: "PFAD.DAT" (the data folder), "FQ.DAT" (the last
// farm), "RE.DAT" (the master-data set asked for), "SPRACHE.DAT" (the language), "Status.dat" (the run marker),
// and the settings file the program reads back. The input holds them in that order, apart by 0xFF bytes; a file
// the input does not reach is missing. Whatever they hold, the start reads them without failing, the language is
// one the program has, and settings read back from what the store writes are the settings read. The program
// folder holds the text database, as every installed one does, so that the start's messages find their texts.

#include "data/Datenpfad.h"
#include "data/Programmende.h"
#include "fuzz/FuzzSupport.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Start.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QDir>

#include <memory>

namespace {

const QString SettingsApp = QStringLiteral("Flurantis");

fq::TestDriver& desktop()
{
    static fq::TestDriver driver;
    return driver;
}

QString folder(const QString& name)
{
    const QString path = fq::fuzz::scratchFolder() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fq::fuzz::fail(QStringLiteral("cannot write ") + path);
}

QString entries(const fq::os::SettingsStore& store, const QStringList& sections)
{
    QStringList lines;
    for (const QString& section : sections)
        for (const auto& [key, value] : store.values(section))
            lines << section + QLatin1Char('|') + key + QLatin1Char('=') + value;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    qputenv("FQ_CONFIG_DIR", (fq::fuzz::scratchFolder() + QStringLiteral("/config")).toUtf8());
    desktop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QList<QByteArray> parts = fuzz::splitInput(data, size, char(0xFF), 6);
    ProgrammPfad = folder(QStringLiteral("Programm"));
    if (!QFile::copy(QStringLiteral(FQ_FUZZ_RESOURCE_DIR "/texte.mdb"),
                     os::joinPath(ProgrammPfad, QStringLiteral("texte.mdb"))))
        fuzz::fail(QStringLiteral("cannot place the text database in ") + ProgrammPfad);
    DatenPfad = QString();
    BetriebDatei = QString();
    const QString settings = os::settingsFile(SettingsApp);
    QFile::remove(settings);
    const QStringList names{QStringLiteral("PFAD.DAT"), QStringLiteral("FQ.DAT"), QStringLiteral("RE.DAT"),
                            QStringLiteral("SPRACHE.DAT"), Laufmarke};
    for (int i = 0; i < parts.size(); ++i) {
        if (i < names.size()) {
            writeFile(os::joinPath(ProgrammPfad, names[i]), parts[i]);
        } else {
            QDir().mkpath(QFileInfo(settings).path());
            writeFile(settings, parts[i]);
        }
    }

    desktop().clearBoxes();
    DatenpfadLaden(desktop().app());
    LetztenBetriebLaden(desktop().app());
    try {
        const std::int16_t sprache =
            SpracheAusText(os::readLineFile(os::joinPath(ProgrammPfad, QStringLiteral("SPRACHE.DAT"))).value_or(QString()));
        if (sprache < 1 || sprache > 5)
            fuzz::fail(QStringLiteral("language %1").arg(sprache));
    } catch (const RuntimeError&) {
        // A language file that cannot be read is the start's own message.
    }
    (void)LetzterLaufOrdnungsgemaess();

    const os::SettingsStore store(SettingsApp);
    QStringList sections;
    for (const QString& s : {QStringLiteral("Einstellungen"), QStringLiteral("Fenster"), QStringLiteral("a")})
        sections << s;
    const QString read = entries(store, sections);
    if (store.isReadable() && store.save()) {
        const os::SettingsStore again(SettingsApp);
        if (entries(again, sections) != read)
            fuzz::fail(QStringLiteral("settings read back differ:\n") + read + QStringLiteral("\n--\n")
                       + entries(again, sections));
    }
    return 0;
}

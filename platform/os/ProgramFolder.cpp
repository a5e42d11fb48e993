#include "platform/os/ProgramFolder.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace fq::os {

namespace {

// What lies under `name` in `target`, letter case ignored: its path as spelt there, or the path to make.
QString placeOf(const QString& target, const QString& name)
{
    return resolvePath(joinPath(target, name)).value_or(joinPath(target, name));
}

// Copies what `target` lacks of `source`, folder by folder. A place where something of another kind lies is
// told in `blocked` and passed over: copied onto, a folder would end every start.
void fillMissing(const QString& source, const QString& target, std::vector<BlockedPlace>& blocked)
{
    const QDir sourceDir(source);
    for (const QString& name : sourceDir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (fileExists(target, name))
            continue;
        const QString place = placeOf(target, name);
        if (nameExists(place))
            blocked.push_back({place, false});
        else
            copyFile(sourceDir.filePath(name), place);
    }
    for (const QString& name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = placeOf(target, name);
        if (!folderExists(folder)) {
            if (nameExists(folder)) {
                blocked.push_back({folder, true});
                continue;
            }
            createFolder(folder);
        }
        fillMissing(sourceDir.filePath(name), folder, blocked);
    }
}

// The files the program owns outright: no user edits them, and a newer program needs its own copy (a text
// database of an earlier version lacks the new windows' captions and messages, which then show empty; an earlier
// help overview lacks the new pages; an earlier code list lacks the new codes; an earlier JSON Schema does not
// describe what the export now writes). Master-data sets, report projects and everything else may be the user's
// own work and are only added.
const QStringList& programOwnedFiles()
{
    static const QStringList files{QStringLiteral("texte.mdb"), QStringLiteral("*.HTM"), QStringLiteral("*.css"),
                                   QStringLiteral("EPPO.tsv"), QStringLiteral("*.schema.json")};
    return files;
}

// The shipped file's time of change given to its copy, so that the next start knows the copy by its size and time
// without reading both (every start compares the text database and the help pages of every language). Best
// effort: a copy whose time could not be set is compared by its bytes again.
void takeTimeOf(const QString& shipped, const QString& copy)
{
    QFile file(copy);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QFileInfo(shipped).lastModified(), QFileDevice::FileModificationTime);
}

void copyAsShipped(const QString& shipped, const QString& target)
{
    copyFile(shipped, target);
    takeTimeOf(shipped, target);
}

bool sameContents(const QString& shipped, const QString& copy)
{
    const QFileInfo a(shipped), b(copy);
    if (a.size() != b.size())
        return false;
    if (a.lastModified() == b.lastModified())
        return true;
    QFile fa(shipped), fb(copy);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.readAll() != fb.readAll())
        return false;
    takeTimeOf(shipped, copy);
    return true;
}

// Replaces each program-owned file of `target` whose contents differ from the shipped one, folder by folder (the
// help pages of the other languages lie in folders of their own).
void refreshProgramOwned(const QString& source, const QString& target)
{
    const QDir sourceDir(source);
    for (const QString& name : sourceDir.entryList(programOwnedFiles(), QDir::Files, QDir::Name)) {
        const QString shipped = joinPath(source, name);
        // Only a file is replaced: what else lies there is the fill's to tell.
        const std::optional<QString> present = findFile(target, name);
        if (QFile::exists(shipped) && present && !sameContents(shipped, *present))
            copyAsShipped(shipped, *present);
    }
    for (const QString& name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = placeOf(target, name);
        if (folderExists(folder))
            refreshProgramOwned(sourceDir.filePath(name), folder);
    }
}

// The stamp of the shipped set, which the build lays into the resource folder (cmake/ShippedSet.cmake), and its
// copy in the program folder once a filling from that set is done. Hidden, so that no filling copies it.
const QString& shippedSetStamp()
{
    static const QString name = QStringLiteral(".shipped-set");
    return name;
}

// What the program folder's stamp says after a whole filling from `resources`: the set and where it lay. Empty for
// a resource folder without a stamp, which is filled from at every start.
QByteArray filledFrom(const QString& resources)
{
    const QString stamp = joinPath(resources, shippedSetStamp());
    if (!QFileInfo(stamp).isFile())
        return QByteArray();
    return readWholeFile(stamp) + '\n' + QFile::encodeName(resources);
}

// A stamp of the program folder that cannot be read or written costs a filling at each start, nothing more.
bool filledAlready(const QString& folder, const QByteArray& filling)
{
    const QString stamp = joinPath(folder, shippedSetStamp());
    try {
        return !filling.isEmpty() && QFileInfo(stamp).isFile() && readWholeFile(stamp) == filling;
    } catch (const RuntimeError&) {
        return false;
    }
}

void stampFilling(const QString& folder, const QByteArray& filling)
{
    try {
        writeFileAtomically(joinPath(folder, shippedSetStamp()), filling);
    } catch (const RuntimeError&) {
        // The next start fills the folder again.
    }
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("Velmo Flurantis");
}

QString programFolder()
{
    const QString configured = qEnvironmentVariable("FQ_PROGRAM_DIR");
    if (!configured.isEmpty())
        return configured;
    return joinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), applicationTitle());
}

QString resourceFolder()
{
    const QString configured = qEnvironmentVariable("FQ_RESOURCE_DIR");
    if (!configured.isEmpty())
        return configured;
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(joinPath(exeFolder, QStringLiteral("../share/flurantis")));
    return folderExists(installed) ? installed : joinPath(exeFolder, QStringLiteral("resources"));
}

QString ensureProgramFolder(std::vector<BlockedPlace>* blocked)
{
    const QString folder = programFolder();
    std::vector<BlockedPlace> passedOver;
    try {
        createFolder(folder);
        const QString resources = resourceFolder();
        // The shipped set's files are looked at one by one only when the set changed since the last filling
        // (a new version, another installation): at every other start the stamp says that nothing is to do.
        const QByteArray filling = folderExists(resources) ? filledFrom(resources) : QByteArray();
        if (folderExists(resources) && !filledAlready(folder, filling)) {
            fillMissing(resources, folder, passedOver);
            refreshProgramOwned(resources, folder);
            // A place passed over is told again at the next start.
            if (!filling.isEmpty() && passedOver.empty())
                stampFilling(folder, filling);
        }
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            raise(err::PermissionDenied);
    } catch (const RuntimeError& e) {
        throw e.followedBy(QLatin1String(": ") + folder);
    }
    if (blocked)
        *blocked = std::move(passedOver);
    return folder;
}

QString floppyFolder()
{
    QString folder = GetSetting(applicationTitle(), QStringLiteral("Einstellungen"),
                                QStringLiteral("Diskettenlaufwerk"));
    if (folder.trimmed().isEmpty())
        folder = joinPath(QDir::homePath(), QStringLiteral("A"));
    try {
        createFolder(folder);
    } catch (const RuntimeError&) {
        // The backup's probe write into the folder reports it to the user.
    }
    return folder;
}

} // namespace fq::os

#include "platform/os/ProgramFolder.h"

#include "platform/os/FileSystem.h"
#include "platform/os/Settings.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace fq::os {

namespace {

// Copies what `target` lacks of `source`, folder by folder.
void fillMissing(const QString& source, const QString& target)
{
    const QDir sourceDir(source);
    for (const QString& name : sourceDir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!fileExists(target, name))
            copyFile(sourceDir.filePath(name), joinPath(target, name));
    }
    for (const QString& name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QString folder = resolvePath(joinPath(target, name)).value_or(joinPath(target, name));
        if (!folderExists(folder))
            createFolder(folder);
        fillMissing(sourceDir.filePath(name), folder);
    }
}

// The files the program owns outright: no user edits them, and a newer program needs its own copy (a text
// database of an earlier version lacks the new windows' captions and messages, which then show empty; an earlier
// help overview lacks the new pages). Master-data sets, report projects and everything else may be the user's
// own work and are only added.
const QStringList& programOwnedFiles()
{
    static const QStringList files{QStringLiteral("texte.mdb"), QStringLiteral("*.HTM"), QStringLiteral("*.css")};
    return files;
}

bool sameContents(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

// Replaces each program-owned file of `target` whose contents differ from the shipped one.
void refreshProgramOwned(const QString& source, const QString& target)
{
    const QStringList owned = QDir(source).entryList(programOwnedFiles(), QDir::Files, QDir::Name);
    for (const QString& name : owned) {
        const QString shipped = joinPath(source, name);
        const std::optional<QString> present = resolvePath(joinPath(target, name));
        if (QFile::exists(shipped) && present && !sameContents(shipped, *present))
            copyFile(shipped, *present);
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

QString ensureProgramFolder()
{
    const QString folder = programFolder();
    try {
        createFolder(folder);
        const QString resources = resourceFolder();
        if (folderExists(resources)) {
            fillMissing(resources, folder);
            refreshProgramOwned(resources, folder);
        }
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            raise(err::PermissionDenied);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.number(), e.description() + QLatin1String(": ") + folder);
    }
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

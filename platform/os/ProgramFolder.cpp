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

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fq::os {

namespace {

// The files the program owns outright: no user edits them, and a newer program needs its own copy (a text
// database of an earlier version lacks the new windows' captions and messages, which then show empty; an earlier
// help overview lacks the new pages; an earlier code list lacks the new codes; an earlier JSON Schema does not
// describe what the export now writes). Master-data sets, report projects and everything else may be the user's
// own work and are only added. Named by a whole name or an ending, either without case as a Windows folder has it;
// compared as they are, since a filling asks for each of its several hundred files (a wildcard match builds its
// expressions at every call).
bool programOwned(const QString& name)
{
    struct Owned {
        QLatin1StringView text;
        bool ending;
    };
    static constexpr Owned owned[]{{QLatin1StringView("texte.mdb"), false},         {QLatin1StringView(".HTM"), true},
                                   {QLatin1StringView(".css"), true},               {QLatin1StringView("EPPO.tsv"), false},
                                   {QLatin1StringView("Nutzungscodes.tsv"), false}, {QLatin1StringView(".schema.json"), true}};
    return std::any_of(std::begin(owned), std::end(owned), [&](const Owned& o) {
        return o.ending ? name.endsWith(o.text, Qt::CaseInsensitive) : name.compare(o.text, Qt::CaseInsensitive) == 0;
    });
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
    // Best effort: a copy whose time could not be set is compared by its bytes again.
    QFile file(copy);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(a.lastModified(), QFileDevice::FileModificationTime);
    return true;
}

// What a filling copies: each shipped file with the copy it becomes.
using Copies = std::vector<std::pair<QString, QString>>;

// The program-owned copies a filling leaves in the program folder, by the path of each.
using OwnedCopies = std::vector<QString>;

// Finds what filling `target` from `source` takes, folder by folder, each folder's entries read once: what it lacks
// is to be copied, a program-owned file whose contents differ from the shipped one (left by an earlier version) is
// to be replaced, every other file is left as it is. A place where something of another kind lies is told in
// `blocked` and passed over: copied onto, a folder would end every start. The folders are made as they are found.
void fill(const QString& source, const QString& target, Copies& copies, OwnedCopies& owned,
          std::vector<BlockedPlace>& blocked)
{
    const QDir sourceDir(source);
    FolderListing present(target);
    for (const QString& name : sourceDir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString shipped = sourceDir.filePath(name);
        const bool isOwned = programOwned(name);
        if (const std::optional<QString> file = present.file(name)) {
            if (isOwned && !sameContents(shipped, *file))
                copies.emplace_back(shipped, *file);
            if (isOwned)
                owned.push_back(*file);
        } else if (const std::optional<QString> other = present.entry(name)) {
            blocked.push_back({*other, false});
        } else {
            copies.emplace_back(shipped, joinPath(target, name));
            present.added(name, true);
            if (isOwned)
                owned.push_back(copies.back().second);
        }
    }
    for (const QString& name : sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const std::optional<QString> place = present.entry(name);
        const QString folder = place.value_or(joinPath(target, name));
        if (!place) {
            createFolder(folder);
            present.added(name, false);
        } else if (!folderExists(folder)) {
            blocked.push_back({folder, true});
            continue;
        }
        fill(sourceDir.filePath(name), folder, copies, owned, blocked);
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

// The line of the stamp that keeps a program-owned copy as the filling left it: its size, its time of change in
// nanoseconds and its path in the program folder, which comes last, as it may hold blanks.
QByteArray ownedCopyLine(const QByteArray& relative, const struct stat& st)
{
    return QByteArray::number(qint64(st.st_size)) + ' '
           + QByteArray::number(qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec) + ' ' + relative + '\n';
}

// Whether every program-owned copy the stamp's `lines` keep is still a plain file of its size and time: a copy that
// another tool changed, emptied or put something else in place of is no longer the shipped one. Looked at without
// reading a file, so that a start pays one status a copy.
bool ownedCopiesAsLeft(const QByteArray& folder, QByteArrayView lines)
{
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return false;
    QByteArray path;
    bool asLeft = true;
    while (asLeft && !lines.isEmpty()) {
        const qsizetype end = lines.indexOf('\n');
        const QByteArrayView line = lines.first(std::max<qsizetype>(end, 0));
        lines = lines.sliced(end + 1);
        const qsizetype a = line.indexOf(' ');
        const qsizetype b = a < 0 ? -1 : line.indexOf(' ', a + 1);
        bool sizeRead = false, timeRead = false;
        const qint64 size = b < 0 ? 0 : line.first(a).toLongLong(&sizeRead);
        const qint64 time = b < 0 ? 0 : line.sliced(a + 1, b - a - 1).toLongLong(&timeRead);
        struct stat st {};
        path = line.sliced(b + 1).toByteArray();
        asLeft = end >= 0 && sizeRead && timeRead
                 && ::fstatat(folderFd, path.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
                 && qint64(st.st_size) == size
                 && qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == time;
    }
    ::close(folderFd);
    return asLeft;
}

// Whether the folder holds a whole filling from the set `filling` names, each program-owned copy as it was left. A
// stamp of the program folder that cannot be read or written costs a filling at each start, nothing more.
bool filledAlready(const QString& folder, const QByteArray& filling)
{
    const QString stamp = joinPath(folder, shippedSetStamp());
    try {
        if (filling.isEmpty() || !QFileInfo(stamp).isFile())
            return false;
        const QByteArray written = readWholeFile(stamp);
        const QByteArray head = filling + '\n';
        return written.startsWith(head)
               && ownedCopiesAsLeft(QFile::encodeName(folder), QByteArrayView(written).sliced(head.size()));
    } catch (const RuntimeError&) {
        return false;
    }
}

// The stamp after a whole filling: the set, then a line for each program-owned copy as the filling left it.
void stampFilling(const QString& folder, const QByteArray& filling, const OwnedCopies& owned)
{
    try {
        const QDir programFolder(folder);
        QByteArray stamp = filling + '\n';
        for (const QString& copy : owned) {
            struct stat st {};
            if (::lstat(QFile::encodeName(copy).constData(), &st) != 0)
                return;
            stamp += ownedCopyLine(QFile::encodeName(programFolder.relativeFilePath(copy)), st);
        }
        writeFileAtomically(joinPath(folder, shippedSetStamp()), stamp);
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
        // (a new version, another installation) or a program-owned copy is no longer as that filling left it
        // (another tool changed it, or put something else in its place): at every other start the stamp says
        // that nothing is to do.
        const QByteArray filling = folderExists(resources) ? filledFrom(resources) : QByteArray();
        if (folderExists(resources) && !filledAlready(folder, filling)) {
            Copies copies;
            OwnedCopies owned;
            fill(resources, folder, copies, owned, passedOver);
            // Every copy takes the shipped file's time of change, so that a later filling knows a program-owned copy
            // by its size and time without reading both (the text database and the help pages of every language).
            // All are written before the disk is synced once, then each is put in place: a crash leaves each copy
            // whole or as it was.
            copyFiles(copies, CopyTime::Source);
            // A place passed over is told again at the next start.
            if (!filling.isEmpty() && passedOver.empty())
                stampFilling(folder, filling, owned);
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

namespace {

// The leftovers of the sub-folders of `target` that the resource folder `source` has, and of theirs.
int removeSubfolderLeftovers(const QString& source, const QString& target)
{
    int removed = 0;
    std::optional<FolderListing> present;
    for (const QString& name : QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The exact spelling first, as the filling finds it, and only then by the letter case ignored.
        QString folder = joinPath(target, name);
        struct stat st {};
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0) {
            if (!present)
                present.emplace(target);
            const std::optional<QString> entry = present->entry(name);
            if (!entry || ::lstat(QFile::encodeName(*entry).constData(), &st) != 0)
                continue;
            folder = *entry;
        }
        if (!S_ISDIR(st.st_mode))
            continue;
        removed += removeLeftovers(folder) + removeSubfolderLeftovers(joinPath(source, name), folder);
    }
    return removed;
}

} // namespace

int removeFillingLeftovers(const QString& folder)
{
    const QString resources = resourceFolder();
    return folderExists(resources) ? removeSubfolderLeftovers(resources, folder) : 0;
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

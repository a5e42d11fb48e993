#include "platform/os/FileSystem.h"

#include "platform/os/DiskFull.h"
#include "platform/os/FileState.h"
#include "platform/os/FileLock.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fq::os {

namespace {

// The parts of the program's hidden names.
constexpr QLatin1String HiddenStart(".fq-");
constexpr QLatin1String LockEnding(".lock");
constexpr QLatin1String CopyEnding(".tmp");
constexpr QLatin1String UnfinishedEnding(".part");
constexpr QLatin1String JournalEnding("-journal");
// The bytes a copy or a reading passes through at a time.
constexpr qint64 Passage = 1 << 16;

// The hidden name ".fq-<name><ending>" beside the file at `path`.
QString hiddenBeside(const QString& path, QLatin1String ending)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    return path.left(nameStart) + HiddenStart + path.mid(nameStart) + ending;
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool isFolder(const QString& path)
{
    struct stat st {};
    return ::stat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isPlainFile(const QString& path)
{
    struct stat st {};
    return ::stat(encoded(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}


// The classic number of a failed system call on `path`. A missing entry is
// "file not found" when its folder exists and "path not found" otherwise.
int classicNumber(int error, const QString& path)
{
    switch (error) {
    case ENOENT:
        return isFolder(QFileInfo(path).absolutePath()) ? err::FileNotFound : err::PathNotFound;
    case ENOTDIR:
        return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return err::DiskFull;
    case EEXIST:
        return err::FileAlreadyExists;
    case EIO:
        return err::DeviceIoError;
    case ENAMETOOLONG:
        return err::BadFileNameOrNumber;
    default:
        return err::PathFileAccessError;
    }
}

[[noreturn]] void raiseFor(int error, const QString& path)
{
    const int number = classicNumber(error, path);
    // A full disk is told with the file that found no room and the folder it was to lie in, the place the user can
    // make room on; every other error keeps its standard text, its caller naming the place.
    if (number == err::DiskFull)
        raiseWithStandardText(number, fullDiskDetail(path));
    raise(number);
}

// Orders names as the listings return them: letter case ignored, then exact.
bool nameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The entries of a folder except "." and "..". Returns the errno of a folder
// that cannot be opened, else 0.
int readFolder(const QString& folder, std::vector<FolderEntry>& entries)
{
    DIR* dir = ::opendir(encoded(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return errno;
    while (const dirent* entry = ::readdir(dir)) {
        const char* raw = entry->d_name;
        if (qstrcmp(raw, ".") == 0 || qstrcmp(raw, "..") == 0)
            continue;
        struct stat st {};
        const bool plain = ::fstatat(::dirfd(dir), raw, &st, 0) == 0 && S_ISREG(st.st_mode);
        entries.push_back({QFile::decodeName(raw), plain});
    }
    ::closedir(dir);
    return 0;
}

// The first name of `entries` (in listing order) equal to `name` ignoring case.
std::optional<QString> caseInsensitiveMatch(const std::vector<FolderEntry>& entries, const QString& name,
                                            bool plainFilesOnly)
{
    std::optional<QString> best;
    for (const FolderEntry& e : entries) {
        if (plainFilesOnly && !e.plainFile)
            continue;
        if (QString::compare(e.name, name, Qt::CaseInsensitive) == 0 && (!best || nameLess(e.name, *best)))
            best = e.name;
    }
    return best;
}

bool wildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starAt = -1, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starAt >= 0) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// A file being written beside its destination under a hidden temporary name;
// commit() moves it over the destination, otherwise it is removed again. It
// holds a lock on itself for as long as it has that name, from before it is
// written until it is moved or removed: removeLeftovers() tells a copy in
// progress from one a crash left behind by that lock.
class PendingFile {
public:
    explicit PendingFile(const QString& destination) : m_destination(destination)
    {
        if (isFolder(destination))
            raise(err::PathFileAccessError);
        const QString folder = QFileInfo(destination).absolutePath();
        for (int attempt = 0; m_fd < 0; ++attempt) {
            // Under a random name: the copy of this one file. Tried again under another one when the name is
            // taken, or when another program's start took the new file for a leftover before it was locked.
            const QString name = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                          QLatin1Char('0'));
            m_temp = encoded(copyFileOf(joinPath(folder, name)));
            m_fd = openLocked(m_temp, O_WRONLY | O_CREAT | O_EXCL, 0666, LOCK_EX);
            const int error = errno;
            if (m_fd < 0 && ((error != EEXIST && error != EWOULDBLOCK && error != ESTALE) || attempt > 8))
                raiseFor(error, destination);
        }
    }

    ~PendingFile()
    {
        if (m_fd < 0)
            return;
        // Removed while its lock is held, so that no other program meets it unlocked.
        if (!m_committed)
            ::unlink(m_temp.constData());
        ::close(m_fd);
    }

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void write(const char* data, qint64 size)
    {
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, size_t(size));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                raiseFor(errno, m_destination);
            }
            data += written;
            size -= written;
        }
    }

    // The time of modification the file shows once in place (its time of status change stays the system's).
    void setModified(const timespec& modified)
    {
        const timespec times[2] = {{0, UTIME_OMIT}, modified};
        if (::futimens(m_fd, times) != 0)
            raiseFor(errno, m_destination);
    }

    void commit()
    {
        sync();
        if (::rename(m_temp.constData(), encoded(m_destination).constData()) != 0)
            raiseFor(errno, m_destination);
        m_committed = true;
        // Synced already: closing can no longer lose what was written.
        ::close(m_fd);
        m_fd = -1;
    }

    // The whole content on the disk, with the permissions of the file it is to replace.
    void sync()
    {
        takePermissions();
        if (::fsync(m_fd) != 0)
            raiseFor(errno, m_destination);
    }

    // A replaced file keeps its permissions and, where the process may give it, its owner: a read-only file stays
    // read-only, and one replaced by an administrator stays its user's.
    void takePermissions()
    {
        struct stat old {};
        if (::stat(encoded(m_destination).constData(), &old) == 0) {
            if (::fchmod(m_fd, old.st_mode & 07777) != 0)
                raiseFor(errno, m_destination);
            if (::geteuid() == 0)
                (void)!::fchown(m_fd, old.st_uid, old.st_gid);
        }
    }

    // Everything written to the file system this file lies on, this file's content among it, on the disk: one
    // sync for many files. The device is told so that a caller syncs each file system once.
    dev_t device() const
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            raiseFor(errno, m_destination);
        return st.st_dev;
    }

    void syncFileSystem()
    {
        if (::syncfs(m_fd) != 0)
            raiseFor(errno, m_destination);
    }

    // Puts the file in place once its file system was synced (syncFileSystem of this or another file on it).
    void commitSynced()
    {
        if (::rename(m_temp.constData(), encoded(m_destination).constData()) != 0)
            raiseFor(errno, m_destination);
        m_committed = true;
        ::close(m_fd);
        m_fd = -1;
    }

    // Puts the synced file in place of the destination. The file it replaces is exchanged with it and so stays,
    // under the hidden name, until finish() or undo(); still open, the file keeps the lock that keeps its hidden
    // name from the leftovers rule of another program's start.
    void move()
    {
        const QByteArray ziel = encoded(m_destination);
        if (::renameat2(AT_FDCWD, m_temp.constData(), AT_FDCWD, ziel.constData(), RENAME_EXCHANGE) == 0) {
            m_exchanged = true;
        } else if (errno != ENOENT && errno != EINVAL && errno != ENOSYS) {
            raiseFor(errno, m_destination);
        } else if (::rename(m_temp.constData(), ziel.constData()) != 0) {
            // No file to exchange with, or a file system that cannot exchange: a plain move.
            raiseFor(errno, m_destination);
        }
        m_moved = true;
    }

    // Puts back what move() replaced; the new file goes with the destructor.
    void undo() noexcept
    {
        if (!m_moved)
            return;
        const QByteArray ziel = encoded(m_destination);
        if (m_exchanged)
            (void)::renameat2(AT_FDCWD, m_temp.constData(), AT_FDCWD, ziel.constData(), RENAME_EXCHANGE);
        else
            (void)::rename(ziel.constData(), m_temp.constData());
        m_moved = m_exchanged = false;
    }

    // The move stands: the replaced file goes.
    void finish() noexcept
    {
        if (m_exchanged)
            ::unlink(m_temp.constData());
        m_committed = true;
        ::close(m_fd);
        m_fd = -1;
    }

private:
    QString m_destination;
    QByteArray m_temp;
    int m_fd = -1;
    bool m_committed = false;
    bool m_moved = false;
    bool m_exchanged = false;
};

class InputFile {
public:
    explicit InputFile(const QString& path) : m_path(path)
    {
        m_fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            raiseFor(errno, path);
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(m_fd);
            raise(err::PathFileAccessError);
        }
        m_modified = st.st_mtim;
    }
    ~InputFile() { ::close(m_fd); }

    const timespec& modified() const { return m_modified; }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Bytes read into `buffer`; 0 at the end of the file.
    qint64 read(char* buffer, qint64 size)
    {
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, size_t(size));
            if (got >= 0)
                return got;
            if (errno != EINTR)
                raiseFor(errno, m_path);
        }
    }

private:
    QString m_path;
    int m_fd = -1;
    timespec m_modified {};
};

// The buffer a copy or a reading passes through: uninitialised, as every byte of it is read into before use (a
// value-initialised one cost a byte's writing for each of its 64 KiB at every copy of a small file).
std::unique_ptr<char[]> passage()
{
    return std::unique_ptr<char[]>(new char[Passage]);
}

} // namespace

namespace {

// Of the program's hidden naming: a lock, or a copy with what is made on the way to it (the unfinished
// database) and the database engine's journal of either. `stem` is the name of the file a copy becomes.
bool ownLeftoverName(const QString& name, QString& stem)
{
    if (!name.startsWith(HiddenStart))
        return false;
    if (name.endsWith(LockEnding))
        return true;
    const QString copy = CopyEnding;
    const QString unfinished = unfinishedFileOf(copy);
    for (const QString& ending : {copy, journalFileOf(copy), unfinished, journalFileOf(unfinished)}) {
        if (name.endsWith(ending)) {
            stem = name.mid(HiddenStart.size(), name.size() - HiddenStart.size() - ending.size());
            return true;
        }
    }
    return false;
}

// Whether a program holds the hidden file at `path` as something else than a leftover: a copy of a file is made
// under the lock of the file it becomes (`stem`), kept while another program holds that; and a file that a
// program, this one included, holds under its own lock is no leftover, whatever its name says it is (a database
// that happens to have such a name, even one of a journal), nor is the engine's journal of one.
bool heldAsItsOwn(const QString& path, const QString& stem)
{
    const QString folder = QFileInfo(path).path();
    if (!stem.isEmpty() && isLockedElsewhere(lockFileOf(joinPath(folder, stem))))
        return true;
    if (isLockedByAnyProgram(lockFileOf(path)))
        return true;
    return path.endsWith(JournalEnding) && isLockedByAnyProgram(lockFileOf(path.chopped(JournalEnding.size())));
}

} // namespace

QString lockFileOf(const QString& path)
{
    return hiddenBeside(path, LockEnding);
}

QString copyFileOf(const QString& path)
{
    return hiddenBeside(path, CopyEnding);
}

QString unfinishedFileOf(const QString& path)
{
    return path + UnfinishedEnding;
}

QString journalFileOf(const QString& path)
{
    return path + JournalEnding;
}

int removeLeftovers(const QString& folder)
{
    std::vector<FolderEntry> entries;
    if (readFolder(folder, entries) != 0)
        return 0;
    int removed = 0;
    for (const FolderEntry& entry : entries) {
        const QString& name = entry.name;
        QString stem;
        // Looked at before it is opened: a pipe or a device of that name is none of ours.
        if (!entry.plainFile || !ownLeftoverName(name, stem))
            continue;
        const QString full = joinPath(folder, name);
        // A file held as its own is not even opened: closing a descriptor of a database would drop the locks the
        // engine of this process holds on it.
        if (heldAsItsOwn(full, stem))
            continue;
        const QByteArray path = encoded(full);
        // Only a plain file that no living process holds, and still the one of that name; never waits, should
        // another kind of file have taken the name since, and never goes through a link. What guards it is asked
        // again once it is locked here: whoever makes such a file takes that guard before it makes it.
        const int fd = openLocked(path, O_RDONLY, 0, LOCK_EX);
        if (fd < 0)
            continue;
        if (!heldAsItsOwn(full, stem) && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (name.isEmpty())
        return folder;
    QString head = folder;
    while (head.size() > 1 && head.endsWith(u'/'))
        head.chop(1);
    qsizetype start = 0;
    while (start < name.size() && name[start] == u'/')
        ++start;
    const QString tail = name.mid(start);
    return head.endsWith(u'/') ? head + tail : head + u'/' + tail;
}

QString nativeFromLegacy(const QString& legacyPath)
{
    QString path = legacyPath;
    return path.replace(u'\\', u'/');
}

std::optional<QString> resolvePath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString current = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const QString exact = joinPath(current, part);
        if (part == u"." || part == u".." || nameExists(exact)) {
            current = exact;
            continue;
        }
        std::vector<FolderEntry> entries;
        if (readFolder(current, entries) != 0)
            return std::nullopt;
        const std::optional<QString> found = caseInsensitiveMatch(entries, part, false);
        if (!found)
            return std::nullopt;
        current = joinPath(current, *found);
    }
    return current.isEmpty() ? QStringLiteral(".") : current;
}

std::optional<QString> findFile(const QString& folder, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty() || wanted.contains(u'/'))
        return std::nullopt;
    const std::optional<QString> realFolder = resolvePath(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!realFolder)
        return std::nullopt;
    const QString exact = joinPath(*realFolder, wanted);
    if (isPlainFile(exact))
        return exact;
    return FolderListing(*realFolder).file(wanted);
}

FolderListing::FolderListing(const QString& folder) : m_folder(folder)
{
    readFolder(folder, m_entries);
}

std::optional<QString> FolderListing::file(const QString& name) const
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty() || wanted.contains(u'/'))
        return std::nullopt;
    for (const FolderEntry& e : m_entries)
        if (e.plainFile && e.name == wanted)
            return joinPath(m_folder, wanted);
    const std::optional<QString> found = caseInsensitiveMatch(m_entries, wanted, true);
    if (!found)
        return std::nullopt;
    return joinPath(m_folder, *found);
}

std::optional<QString> FolderListing::entry(const QString& name) const
{
    for (const FolderEntry& e : m_entries)
        if (e.name == name)
            return joinPath(m_folder, name);
    const std::optional<QString> found = caseInsensitiveMatch(m_entries, name, false);
    if (!found)
        return std::nullopt;
    return joinPath(m_folder, *found);
}

void FolderListing::added(const QString& name, bool plainFile)
{
    m_entries.push_back({name, plainFile});
}

bool fileExists(const QString& folder, const QString& name)
{
    return findFile(folder, name).has_value();
}

bool folderExists(const QString& path)
{
    return !path.isEmpty() && isFolder(path);
}

void createFolder(const QString& path)
{
    if (path.isEmpty())
        raise(err::PathNotFound);
    if (isFolder(path))
        return;
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString prefix;
    for (const QString& part : full.split(u'/', Qt::SkipEmptyParts)) {
        prefix += u'/' + part;
        if (::mkdir(encoded(prefix).constData(), 0777) == 0)
            continue;
        const int error = errno;
        if (error != EEXIST)
            raiseFor(error, prefix);
        if (!isFolder(prefix))
            raise(err::PathFileAccessError);  // a file stands where the folder should be
    }
}

bool matchesPattern(const QString& fileName, const QString& pattern)
{
    const QString name = fileName.toCaseFolded();
    const QString folded = pattern.toCaseFolded();
    if (wildcardMatch(name, folded))
        return true;
    return folded.endsWith(u".*") && wildcardMatch(name, QStringView(folded).chopped(2));
}

QStringList listFiles(const QString& folder, const QString& pattern)
{
    std::vector<FolderEntry> entries;
    if (const int error = readFolder(folder, entries); error != 0)
        raise(error == ENOENT ? err::PathNotFound : classicNumber(error, folder));
    QStringList names;
    for (const FolderEntry& e : entries) {
        if (e.plainFile && !e.name.startsWith(u'.') && matchesPattern(e.name, pattern))
            names.append(e.name);
    }
    std::sort(names.begin(), names.end(), nameLess);
    return names;
}

namespace {

void copyInto(const QString& source, PendingFile& out, char* buffer, CopyTime time)
{
    InputFile in(source);
    while (const qint64 got = in.read(buffer, Passage))
        out.write(buffer, got);
    if (time == CopyTime::Source)
        out.setModified(in.modified());
}

// How many copies wait, open and locked, for their one sync: few enough to stay far below the process's open files.
constexpr size_t CopiesPerSync = 128;

} // namespace

void copyFile(const QString& source, const QString& destination, CopyTime time)
{
    PendingFile out(destination);
    copyInto(source, out, passage().get(), time);
    out.commit();
}

void copyFiles(const std::vector<std::pair<QString, QString>>& copies, CopyTime time)
{
    const std::unique_ptr<char[]> buffer = passage();
    for (size_t first = 0; first < copies.size(); first += CopiesPerSync) {
        std::vector<std::unique_ptr<PendingFile>> pending;
        std::vector<dev_t> synced;
        const size_t end = std::min(copies.size(), first + CopiesPerSync);
        for (size_t i = first; i < end; ++i) {
            pending.push_back(std::make_unique<PendingFile>(copies[i].second));
            copyInto(copies[i].first, *pending.back(), buffer.get(), time);
            pending.back()->takePermissions();
        }
        for (const auto& p : pending) {
            const dev_t device = p->device();
            if (std::find(synced.begin(), synced.end(), device) == synced.end()) {
                p->syncFileSystem();
                synced.push_back(device);
            }
        }
        for (const auto& p : pending)
            p->commitSynced();
    }
}

QByteArray readWholeFile(const QString& path)
{
    InputFile in(path);
    QByteArray content;
    const std::unique_ptr<char[]> buffer = passage();
    while (const qint64 got = in.read(buffer.get(), Passage))
        content.append(buffer.get(), got);
    return content;
}

void writeFileAtomically(const QString& path, const QByteArray& content)
{
    PendingFile out(path);
    out.write(content.constData(), content.size());
    out.commit();
}

void writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files)
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const auto& [path, content] : files) {
        pending.push_back(std::make_unique<PendingFile>(path));
        pending.back()->write(content.constData(), content.size());
        pending.back()->sync();
    }
    size_t moved = 0;
    try {
        for (; moved < pending.size(); ++moved)
            pending[moved]->move();
    } catch (const RuntimeError&) {
        while (moved > 0)
            pending[--moved]->undo();
        throw;
    }
    for (const auto& p : pending)
        p->finish();
}

bool nameExists(const QString& path)
{
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0;
}

EntryKind entryKind(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0) {
        switch (errno) {
        case ENAMETOOLONG:
            return EntryKind::NameTooLong;
        case EACCES:
            return EntryKind::Unreachable;
        default:
            return EntryKind::Nothing;
        }
    }
    if (S_ISREG(st.st_mode))
        return EntryKind::File;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    if (S_ISLNK(st.st_mode))
        return EntryKind::Link;
    if (S_ISFIFO(st.st_mode))
        return EntryKind::Pipe;
    if (S_ISSOCK(st.st_mode))
        return EntryKind::Socket;
    return EntryKind::Device;
}

bool nameTooLong(const QString& path, qsizetype longest)
{
    return (longest > 0 && encoded(QFileInfo(path).absoluteFilePath()).size() > longest)
        || entryKind(path) == EntryKind::NameTooLong;
}

namespace {

// One of the words of whatLiesAt, in the language the program speaks.
QString placeWord(const char* element, const char* german)
{
    return platformText("Dateisystem", element, german);
}

} // namespace

QString whatLiesAt(const QString& path, qsizetype longest)
{
    if (nameTooLong(path, longest))
        return placeWord("zulang", "ein zu langer Name");
    const auto writable = [&path] { return ::access(encoded(path).constData(), W_OK) == 0; };
    switch (entryKind(path)) {
    case EntryKind::Nothing:
        return placeWord("fehlt", "nicht vorhanden");
    case EntryKind::File:
        return writable() ? placeWord("datei", "eine Datei") : placeWord("dateischreibgeschuetzt", "eine schreibgeschützte Datei");
    case EntryKind::Folder:
        if (!writable())
            return placeWord("ordnerschreibgeschuetzt", "ein schreibgeschützter Ordner");
        return freeDiskSpace(path) == 0 ? placeWord("ordnervoll", "ein Ordner auf einem vollen Datenträger")
                                        : placeWord("ordner", "ein Ordner");
    case EntryKind::Link:
        return placeWord("verknuepfung", "eine Verknüpfung");
    case EntryKind::Pipe:
        return placeWord("pipe", "eine Pipe");
    case EntryKind::Socket:
        return placeWord("socket", "ein Socket");
    case EntryKind::Device:
        return placeWord("geraetedatei", "eine Gerätedatei");
    case EntryKind::Unreachable:
        return placeWord("unzugaenglich", "nicht zugänglich");
    case EntryKind::NameTooLong:
        return placeWord("zulang", "ein zu langer Name");
    }
    return QString();
}

QString fullDiskDetail(const QString& path)
{
    const QFileInfo datei(path);
    return QStringLiteral(" (%1)").arg(
        platformText("Dateisystem", "vollerDatentraeger", "Datei %1 im Ordner %2").arg(datei.fileName(), datei.absolutePath()));
}

bool isPlainFolder(const QString& path)
{
    return entryKind(path) == EntryKind::Folder && ::access(encoded(path).constData(), W_OK) == 0
        && freeDiskSpace(path) != 0;
}

QString placeIs(const QString& path, const QString& what)
{
    return platformText("Dateisystem", "stelle", "%1 ist %2").arg(path, what);
}

namespace {

// "<path> ist <what lies there>.", and where something of another kind lies there, what it is not.
QString placeSentence(const QString& path, const char* element, const char* notThat)
{
    const EntryKind kind = entryKind(path);
    const bool otherKind = kind != EntryKind::Nothing && kind != EntryKind::Unreachable
        && kind != EntryKind::NameTooLong;
    if (!otherKind)
        return placeIs(path, whatLiesAt(path)) + QLatin1Char('.');
    // text keys: Dateisystem/*//
    return platformText("Dateisystem", element, notThat).arg(path, whatLiesAt(path));
}

} // namespace

QString notAFile(const QString& path)
{
    return placeSentence(path, "keinedatei", "%1 ist %2, keine Datei.");
}

QString notAFolder(const QString& path)
{
    return placeSentence(path, "keinordner", "%1 ist %2, kein Ordner.");
}

namespace {

// The device and inode of what a path names, found with the program's lookup and links followed; nothing where
// nothing of the kind (a folder, or a plain file) lies there.
std::optional<std::pair<dev_t, ino_t>> identityOf(const QString& path, bool folder)
{
    const std::optional<QString> real = resolvePath(path);
    struct stat st {};
    if (!real || ::stat(encoded(*real).constData(), &st) != 0 || !(folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)))
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

bool sameEntry(const QString& a, const QString& b, bool folder)
{
    const auto first = identityOf(a, folder);
    return first && first == identityOf(b, folder);
}

} // namespace

bool sameFolder(const QString& a, const QString& b) { return sameEntry(a, b, true); }

bool sameFile(const QString& a, const QString& b) { return sameEntry(a, b, false); }

std::optional<FileState> fileState(const QString& path)
{
    struct stat st {};
    if (::stat(encoded(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileState{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

void removeFile(const QString& path)
{
    struct stat st {};
    if (::lstat(encoded(path).constData(), &st) != 0)
        raiseFor(errno, path);
    if (S_ISDIR(st.st_mode))
        raise(err::PathFileAccessError);
    if (::unlink(encoded(path).constData()) != 0)
        raiseFor(errno, path);
}

int removeMatching(const QString& folder, const QString& pattern)
{
    int removed = 0;
    std::optional<RuntimeError> firstFailure;
    for (const QString& name : listFiles(folder, pattern)) {
        try {
            removeFile(joinPath(folder, name));
            ++removed;
        } catch (const RuntimeError& e) {
            if (!firstFailure)
                firstFailure = e;
        }
    }
    if (firstFailure)
        throw *firstFailure;
    return removed;
}

void renameFile(const QString& from, const QString& to)
{
    struct stat st {};
    if (::lstat(encoded(from).constData(), &st) != 0)
        raiseFor(errno, from);
    if (nameExists(to))
        raise(err::FileAlreadyExists);
    if (::rename(encoded(from).constData(), encoded(to).constData()) == 0)
        return;
    const int error = errno;
    if (error != EXDEV || !S_ISREG(st.st_mode))
        raiseFor(error, to);
    copyFile(from, to);
    removeFile(from);
}

std::optional<qint64> freeDiskSpace(const QString& folder)
{
    if (!folderExists(folder))
        return std::nullopt;
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage.bytesAvailable();
}

bool isAccessError(int number)
{
    return number == err::BadFileNameOrNumber || number == err::PermissionDenied || number == err::PathFileAccessError
        || number == err::PathNotFound;
}

} // namespace fq::os

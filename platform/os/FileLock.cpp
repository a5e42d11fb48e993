#include "platform/os/FileLock.h"

#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fq::os {

int openLocked(const QByteArray& path, int flags, mode_t mode, int lockMode)
{
    const int fd = ::open(path.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        // O_NOFOLLOW refuses a link at the name with ELOOP; a folder there is no lock file either.
        if (errno == ELOOP || errno == EISDIR)
            errno = EWOULDBLOCK;
        return -1;
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || ::flock(fd, lockMode | LOCK_NB) != 0) {
        ::close(fd);
        errno = EWOULDBLOCK;
        return -1;
    }
    // A file removed or replaced by its previous owner between our open and our lock is not the one of that
    // name any more.
    struct stat named {};
    if (::lstat(path.constData(), &named) != 0 || held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The locks of this process: a second descriptor on the same file would
// contend with our own lock, so "held elsewhere" must leave these out.
QSet<QString>& ownLocks()
{
    // Never destroyed: locks held in static objects let go at exit, in no known order.
    static auto* locks = new QSet<QString>;
    return *locks;
}

QString key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// openLocked(), tried again while the file loses its name to a new one between the open and the lock (its
// holder let go and another took the lock anew); after many such turns -1 with ESTALE.
int openLockedSettled(const QByteArray& name, int flags, mode_t mode, int lockMode)
{
    for (int attempt = 1;; ++attempt) {
        const int fd = openLocked(name, flags, mode, lockMode);
        if (fd >= 0 || errno != ESTALE || attempt == 16)
            return fd;
    }
}

// Takes the lock of a lock file, -1 when another process holds it (a link or
// no plain file at the name counts as held).
int lockFile(const QString& path, int mode)
{
    const int fd = openLockedSettled(encoded(path), O_RDWR | O_CREAT, 0644, mode);
    if (fd >= 0)
        return fd;
    const int error = errno;
    if (error == EWOULDBLOCK || error == ESTALE)
        return -1;
    raise(error == EACCES || error == EPERM || error == EROFS ? err::PermissionDenied : err::PathFileAccessError,
          path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool FileLock::tryLock(const QString& lockFile_)
{
    const QString wanted = key(lockFile_);
    if (m_fd >= 0 && m_path == wanted)
        return true;
    if (ownLocks().contains(wanted))
        return false;   // another object of this process holds it
    const int fd = lockFile(wanted, LOCK_EX);
    if (fd < 0)
        return false;
    // The old lock goes only once the new one is held: a refused attempt keeps what was held.
    release();
    m_fd = fd;
    m_path = wanted;
    ownLocks().insert(wanted);
    return true;
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still held: whoever opens the name afterwards gets a new
    // file, and a process that opened the old one sees it is gone (lockFile).
    ::unlink(encoded(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
    ownLocks().remove(m_path);
    m_path.clear();
}

bool isLockedElsewhere(const QString& lockFile_)
{
    const QString path = key(lockFile_);
    if (ownLocks().contains(path))
        return false;
    // Asked as a holder would take it, only shared: never waiting on a pipe named like a lock file, never through
    // a link (that counts as held, as does a lock file that cannot be opened), and asked again of a lock file that
    // lost its name to a new one while it was being asked.
    const int fd = openLockedSettled(encoded(path), O_RDONLY, 0, LOCK_SH);
    if (fd >= 0)
        ::close(fd);
    return fd < 0 && errno != ENOENT;
}

bool isLockedByAnyProgram(const QString& lockFile_)
{
    return ownLocks().contains(key(lockFile_)) || isLockedElsewhere(lockFile_);
}

} // namespace fq::os

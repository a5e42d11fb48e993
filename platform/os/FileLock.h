#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Advisory locks between running programs. A lock is held on a small lock
// file of its own (never on the file it guards, which may be replaced while
// the lock is held) for as long as its owner lives; the kernel drops it with
// the process, so a killed program leaves no lock behind, only an empty file
// that the next owner takes over and removes when it lets go.
namespace fq::os {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock of `lockFile` (created when missing) without waiting.
    // False when another process holds it, and when a link (never followed)
    // or anything but a plain file stands at the name; a lock file that
    // cannot be made raises the classic error. Taking the lock this object
    // holds already is true; the lock of another path replaces the old one
    // once it is held (a refused attempt keeps the old one).
    bool tryLock(const QString& lockFile);
    // Lets go and removes the lock file. Nothing when nothing is held.
    void release();

    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// Whether a process other than this one holds the lock of `lockFile` now,
// asked through openLocked(): a lock file replaced while it is asked is asked
// again. Never raises and never waits: a lock file that cannot be read, or a
// name that is no plain file, is taken as held, so that a file of unknown
// state is not replaced or removed.
bool isLockedElsewhere(const QString& lockFile);
// Whether any program, this one included, holds the lock of `lockFile` now; as isLockedElsewhere otherwise.
bool isLockedByAnyProgram(const QString& lockFile);

// The one way the program opens a file it locks: opens `path` with `flags`
// (never through a link, never waiting on a pipe, closed on exec) and takes
// the flock `lockMode` on it without waiting. The descriptor once the lock is
// held on the plain file that still has that name; else -1 with errno:
// EWOULDBLOCK when another holds the lock or a link or no plain file stands
// at the name, ESTALE when the file lost its name between the open and the
// lock (to be tried again), or the errno of the failed open.
int openLocked(const QByteArray& path, int flags, mode_t mode, int lockMode);

} // namespace fq::os

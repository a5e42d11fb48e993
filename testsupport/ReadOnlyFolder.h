#pragma once

// A folder of a test in which, once protected, nothing can be written or removed: for an administrator, whom file
// modes do not stop, a file system of its own mounted over it read-only; for anyone else, and for a process that
// gives up root to become an ordinary user, the modes of the folder and of its files. Given back, let go of and
// removed when it goes, also after a failed assertion.

#include "testsupport/TmpfsMount.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fq::test {

class ReadOnlyFolder {
public:
    // Who must find it read-only: this process as it runs, or an ordinary user (whom this process may become).
    enum class For { ThisProcess, OrdinaryUser };

    explicit ReadOnlyFolder(For who = For::ThisProcess)
    {
        if (who == For::ThisProcess && ::geteuid() == 0)
            m_mount.emplace(m_folder.path());
        m_ready = m_folder.isValid() && (!m_mount || m_mount->mounted());
    }
    ~ReadOnlyFolder()
    {
        if (!m_mount)
            ::chmod(QFile::encodeName(m_folder.path()).constData(), 0700);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ready() const { return m_ready; }
    QString filePath(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    // From now on nothing in it can be written, made or removed; its files can still be read.
    bool protect()
    {
        if (m_mount)
            return m_mount->makeReadOnly();
        for (const QString& name : QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden))
            if (::chmod(QFile::encodeName(filePath(name)).constData(), 0444) != 0)
                return false;
        return ::chmod(QFile::encodeName(m_folder.path()).constData(), 0555) == 0;
    }

private:
    QTemporaryDir m_folder;
    std::optional<TmpfsMount> m_mount;   // declared after the folder: let go of before it is removed
    bool m_ready = false;
};

// A folder that is there already, made read-only for this process while the object lives, its files as they were:
// for an administrator a read-only mount of the folder over itself, for anyone else the folder's mode. A program
// folder or data folder turning read-only under the running program.
class ReadOnlyOver {
public:
    explicit ReadOnlyOver(const QString& folder) : m_path(QFile::encodeName(folder))
    {
        if (::geteuid() == 0) {
            m_mounted = ::mount(m_path.constData(), m_path.constData(), nullptr, MS_BIND, nullptr) == 0;
            m_ready = m_mounted
                      && ::mount(nullptr, m_path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else {
            m_ready = ::chmod(m_path.constData(), 0555) == 0;
        }
        if (!m_ready)
            m_why = std::strerror(errno);
    }
    ~ReadOnlyOver()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
        else if (m_ready)
            ::chmod(m_path.constData(), 0700);
    }
    ReadOnlyOver(const ReadOnlyOver&) = delete;
    ReadOnlyOver& operator=(const ReadOnlyOver&) = delete;

    bool ready() const { return m_ready; }
    // Why it could not be made read-only.
    const std::string& why() const { return m_why; }

private:
    QByteArray m_path;
    bool m_mounted = false;
    bool m_ready = false;
    std::string m_why;
};

} // namespace fq::test

#pragma once

// A disk that is full while the object lives: the process may not write any file beyond `groesse` bytes (a
// file-size limit, refused the way a full disk refuses a write), without root or a mount. Writes within a file's
// present size still go through, as on a disk that has no room left for anything new.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace fq::test {

class VolleFestplatte {
public:
    explicit VolleFestplatte(rlim_t groesse = 0) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_alt);
        rlimit voll = m_alt;
        voll.rlim_cur = groesse;
        setrlimit(RLIMIT_FSIZE, &voll);
    }
    ~VolleFestplatte()
    {
        setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_signal);
    }
    VolleFestplatte(const VolleFestplatte&) = delete;
    VolleFestplatte& operator=(const VolleFestplatte&) = delete;

private:
    void (*m_signal)(int);
    rlimit m_alt{};
};

// A folder on a file system of its own that has `frei` bytes left, for a write that only one folder refuses (the
// backup's destination, while the data folder has room). Mounting needs root: without it `bereit()` is false
// and the test skips.
class VollerOrdner {
public:
    explicit VollerOrdner(qint64 frei)
    {
        m_bereit = m_ordner.isValid()
                   && ::mount("tmpfs", QFile::encodeName(m_ordner.path()).constData(), "tmpfs", 0, "size=1m") == 0;
        if (!m_bereit)
            return;
        // Filled unbuffered up to the last byte, then given back `frei` bytes by the size on disk: a buffered file
        // reports a wrong size after its flush has failed, and the folder would stay nearly empty.
        const QString pfad = m_ordner.filePath(QStringLiteral(".fuellung"));
        {
            QFile fuellung(pfad);
            fuellung.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray block(4096, 'x');
            while (fuellung.write(block) == block.size()) {
            }
        }
        QFile::resize(pfad, std::max<qint64>(0, QFileInfo(pfad).size() - frei));
    }
    ~VollerOrdner()
    {
        if (m_bereit)
            ::umount2(QFile::encodeName(m_ordner.path()).constData(), MNT_DETACH);
    }
    VollerOrdner(const VollerOrdner&) = delete;
    VollerOrdner& operator=(const VollerOrdner&) = delete;

    bool bereit() const { return m_bereit; }
    QString pfad() const { return m_ordner.path(); }

private:
    QTemporaryDir m_ordner;
    bool m_bereit = false;
};

} // namespace fq::test

#pragma once

// A file system of its own, mounted over a test's folder: what root, whom file modes do not stop, needs for a
// folder nothing can be written in. Let go of however the test ends.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace fq::test {

class TmpfsMount {
public:
    explicit TmpfsMount(const QString& folder) : m_point(QFile::encodeName(folder))
    {
        m_mounted = ::mount("tmpfs", m_point.constData(), "tmpfs", 0, "size=8m") == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_point.constData(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    // From now on nothing in it can be written or removed.
    bool makeReadOnly()
    {
        return ::mount("tmpfs", m_point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8m") == 0;
    }

private:
    QByteArray m_point;
    bool m_mounted = false;
};

} // namespace fq::test

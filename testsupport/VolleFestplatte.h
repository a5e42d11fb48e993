#pragma once

// A disk that is full while the object lives: the process may not write any file beyond `groesse` bytes (a
// file-size limit, refused the way a full disk refuses a write), without root or a mount. Writes within a file's
// present size still go through, as on a disk that has no room left for anything new.

#include <csignal>
#include <sys/resource.h>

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

} // namespace fq::test

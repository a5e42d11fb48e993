#include "testsupport/OtherProcess.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fq::test {

OtherProcess::OtherProcess(const std::function<void()>& start)
{
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        char ok = 0;
        try {
            start();
            ok = 1;
        } catch (...) {
        }
        (void)!::write(ready[1], &ok, 1);
        char c;
        while (::read(release[0], &c, 1) > 0) {
        }
        // No exit handlers: they belong to the test process this one was copied from.
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_release = release[1];
    char ok = 0;
    pollfd answer{ready[0], POLLIN, 0};
    int polled = 0;
    do
        polled = m_pid > 0 ? ::poll(&answer, 1, 60000) : 0;
    while (polled < 0 && errno == EINTR);
    const bool answered = polled == 1;
    m_started = answered && ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
    if (!answered)
        kill();
}

void OtherProcess::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_release >= 0) {
        ::close(m_release);
        m_release = -1;
    }
}

OtherProcess::~OtherProcess()
{
    if (m_release >= 0) {
        ::close(m_release);
        m_release = -1;
    }
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
}

} // namespace fq::test

/*
 * Forks children from the test process and talks to them through pipes. OtherProcess uses two: the
 * child reports on one that its work is done, then blocks on the other until the parent closes its
 * end or kills it. The two functions at the end share a helper that collects a child's output and
 * exit status under a time limit. Each child leaves through _exit.
 */
#include "testsupport/OtherProcess.h"

#include <QByteArray>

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
    // The child must close its copy of release's write end, or its later read would never see the
    // end of the pipe.
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // Stays 0 when `start` throws, so the parent learns of the failure at once instead of
        // waiting out the minute.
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
    // An interrupted poll begins again with the full minute. A failed fork skips the poll and
    // counts as no answer.
    do
        polled = m_pid > 0 ? ::poll(&answer, 1, 60000) : 0;
    while (polled < 0 && errno == EINTR);
    // poll also returns 1 when the child died without writing; the read then gets no byte and
    // `m_started` stays false.
    const bool answered = polled == 1;
    m_started = answered && ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
    if (!answered)
        kill();
}

void OtherProcess::kill()
{
    // The check matters because ::kill with -1 addresses every process the user may signal.
    // Setting `m_pid` back makes a second call, or the destructor after it, do nothing.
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
    // Closing comes before waiting: the child ends only once its read returns, so the other order
    // would block for ever.
    if (m_release >= 0) {
        ::close(m_release);
        m_release = -1;
    }
    if (m_pid > 0)
        ::waitpid(m_pid, nullptr, 0);
}

namespace {

// What a child forked to run `work` wrote to its pipe and how it ended; nothing when it had not ended within
// `limit` (it is then killed) or ended by a signal.
struct Kindende {
    QByteArray text;
    int status = 0;
};
std::optional<Kindende> imKind(const std::function<int(int answerFd)>& work, std::chrono::milliseconds limit)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(answer[0]);
        int status = 1;
        try {
            status = work(answer[1]);
        } catch (...) {
        }
        // No exit handlers: they belong to the test process this one was copied from.
        ::_exit(status);
    }
    ::close(answer[1]);
    QByteArray text;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid > 0 && !ended) {
        // Worked out anew each round, so that neither interruptions nor many small chunks stretch
        // `limit`.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{answer[0], POLLIN, 0};
        const int polled = left.count() > 0 ? ::poll(&readable, 1, int(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char chunk[4096];
        // Read while the child runs, because a pipe holds only a limited amount and a child with a
        // longer answer would block in its write. A read of 0 bytes means that the write end is
        // closed.
        const ssize_t got = ::read(answer[0], chunk, sizeof chunk);
        if (got > 0)
            text.append(chunk, got);
        else
            ended = got == 0;
    }
    ::close(answer[0]);
    if (pid > 0 && !ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    if (!ended || !WIFEXITED(status))
        return std::nullopt;
    return Kindende{text, WEXITSTATUS(status)};
}

} // namespace

std::optional<QString> answerInChild(const std::function<QString()>& work, std::chrono::milliseconds limit)
{
    const auto ende = imKind(
        [&work](int antwort) {
            const QByteArray text = work().toUtf8();
            // A short or failed write gives status 1, so a truncated text is never taken for the
            // answer.
            return ::write(antwort, text.constData(), size_t(text.size())) == text.size() ? 0 : 1;
        },
        limit);
    if (!ende || ende->status != 0)
        return std::nullopt;
    return QString::fromUtf8(ende->text);
}

std::optional<int> exitStatusInChild(const std::function<void()>& work, std::chrono::milliseconds limit)
{
    const auto ende = imKind(
        [&work](int) {
            work();
            return 1;
        },
        limit);
    if (!ende)
        return std::nullopt;
    return ende->status;
}

} // namespace fq::test

#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <sys/types.h>

namespace fq::test {

// A second running program for tests of what one program must not do under
// another: a child process forked from the test, which runs `start` (the
// first program taking its files) and then stays alive, holding whatever it
// took, until kill() or the object goes. The constructor returns once `start`
// has run in the child; a child still in `start` after a minute is killed, and
// the test fails instead of waiting for ever.
class OtherProcess {
public:
    explicit OtherProcess(const std::function<void()>& start);
    ~OtherProcess();
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Whether `start` ran through in the child.
    bool started() const { return m_started; }
    // Ends the child as a crash does (SIGKILL) and waits for it.
    void kill();

private:
    pid_t m_pid = -1;
    int m_release = -1;   // closing it lets the child end
    bool m_started = false;
};

// What `work` answers when it runs in a child process forked from the test: its text, read whole once the child
// has ended; nothing when the child had not ended within `limit` (it is then killed, so that a step that waits
// for ever fails the test instead) or ended without an answer.
std::optional<QString> answerInChild(const std::function<QString()>& work, std::chrono::milliseconds limit);
// The exit status of a child process forked from the test that runs `work`, which ends the process itself (1 when
// it returns or throws); nothing when the child had not ended within `limit` (it is then killed) or was killed.
std::optional<int> exitStatusInChild(const std::function<void()>& work, std::chrono::milliseconds limit);

} // namespace fq::test

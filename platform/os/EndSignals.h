#pragma once

// The signals that ask a process to end (SIGTERM from a shutdown or `kill`, SIGHUP when its terminal goes, SIGINT
// from Ctrl-C), brought to the program as a call from its event loop, so that it can end in order. The handler
// itself only writes the signal's number into a pipe of its own; the event loop reads it there.

#include <functional>
#include <memory>

namespace fq::os {

class EndSignals {
public:
    // From now until it goes, each of the three signals calls `onSignal` with its number from the event loop of
    // the thread that made it; a signal that comes while `onSignal` still runs for an earlier one is dropped.
    // The one made last receives them; when it goes, the dispositions before it are back.
    explicit EndSignals(std::function<void(int signal)> onSignal);
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Whether the handlers are in place (false when the pipe or a handler could not be set up).
    bool watching() const;

    // Whether a signal has come that the event loop has not handed on yet: a step that keeps the event loop from
    // running (a long statement) asks, so that it can stop and let the program end. Safe from any thread.
    static bool pending();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace fq::os

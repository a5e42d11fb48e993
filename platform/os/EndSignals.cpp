#include "platform/os/EndSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fq::os {

namespace {

constexpr int Signale[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int AnzahlSignale = int(std::size(Signale));

// Where the handler writes: the pipe of the watch made last.
std::atomic<int> weckerSchreibende{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Set by the handler, cleared as the event loop takes the signals from the pipe.
std::atomic<bool> angekommen{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// All the handler does: a byte into the pipe, which wakes the event loop. write() may be called in a handler;
// errno is the interrupted code's and is given back.
extern "C" void wecken(int signal)
{
    const int gespeichert = errno;
    const unsigned char nummer = static_cast<unsigned char>(signal);
    const int fd = weckerSchreibende.load();
    if (fd >= 0) {
        angekommen.store(true);
        (void)!::write(fd, &nummer, 1);
    }
    errno = gespeichert;
}

} // namespace

struct EndSignals::State {
    std::function<void(int)> onSignal;
    int pipe[2] = {-1, -1};
    int vorigesSchreibende = -1;
    struct sigaction vorige[AnzahlSignale] = {};
    bool gesetzt[AnzahlSignale] = {};
    std::unique_ptr<QSocketNotifier> notifier;
    bool laeuft = false;
};

EndSignals::EndSignals(std::function<void(int signal)> onSignal) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.onSignal = std::move(onSignal);
    if (::pipe2(s.pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s.pipe[0] = s.pipe[1] = -1;
        return;
    }
    s.notifier = std::make_unique<QSocketNotifier>(s.pipe[0], QSocketNotifier::Read);
    QObject::connect(s.notifier.get(), &QSocketNotifier::activated, [&s] {
        unsigned char nummer = 0;
        int letzte = 0;
        angekommen.store(false);
        while (::read(s.pipe[0], &nummer, 1) == 1)
            letzte = nummer;
        if (letzte == 0 || s.laeuft)
            return;
        s.laeuft = true;
        struct Zurueck {
            bool& b;
            ~Zurueck() { b = false; }
        } zurueck{s.laeuft};
        s.onSignal(letzte);
    });
    s.vorigesSchreibende = weckerSchreibende.exchange(s.pipe[1]);
    struct sigaction neu = {};
    neu.sa_handler = wecken;
    sigemptyset(&neu.sa_mask);
    neu.sa_flags = SA_RESTART;
    for (int i = 0; i < AnzahlSignale; ++i)
        s.gesetzt[i] = ::sigaction(Signale[i], &neu, &s.vorige[i]) == 0;
}

EndSignals::~EndSignals()
{
    State& s = *m_state;
    for (int i = 0; i < AnzahlSignale; ++i)
        if (s.gesetzt[i])
            ::sigaction(Signale[i], &s.vorige[i], nullptr);
    if (s.pipe[1] >= 0)
        weckerSchreibende.store(s.vorigesSchreibende);
    s.notifier.reset();
    for (int fd : s.pipe)
        if (fd >= 0)
            ::close(fd);
}

bool EndSignals::pending()
{
    return angekommen.load();
}

bool EndSignals::watching() const
{
    for (bool gesetzt : m_state->gesetzt)
        if (!gesetzt)
            return false;
    return m_state->pipe[0] >= 0;
}

} // namespace fq::os

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fq {

// An event several listeners subscribe to: a form control and the form's own
// code both listen to the same data source. Listeners run in the order they
// connected; a listener may connect or disconnect others while it runs.
template <typename... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for disconnect().
    int connect(Handler handler)
    {
        m_handlers.push_back({++m_lastId, std::move(handler)});
        return m_lastId;
    }

    void disconnect(int id)
    {
        std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
    }

    void disconnectAll() { m_handlers.clear(); }
    bool hasListeners() const { return !m_handlers.empty(); }

    void operator()(Args... args) const
    {
        const auto handlers = m_handlers;   // a handler may change the list
        for (const Entry& e : handlers)
            e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    int m_lastId = 0;
};

} // namespace fq

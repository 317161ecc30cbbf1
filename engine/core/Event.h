// A multicast event: handlers connect and disconnect by id; raising it calls each in order.
// Copying an event copies no handlers, so a spawned copy of a component starts unsubscribed.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace gallop {

class EventBase {
public:
    virtual ~EventBase() = default;
    // Connects a handler that ignores the event's arguments (for lookups by name).
    virtual int connectPlain(std::function<void()> handler) = 0;
    virtual void disconnect(int id) = 0;
    virtual size_t handlerCount() const = 0;
};

template <class... A> class Event : public EventBase {
public:
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    int connect(std::function<void(A...)> handler) {
        handlers_.emplace_back(++nextId_, std::move(handler));
        return nextId_;
    }
    int connectPlain(std::function<void()> handler) override {
        return connect([h = std::move(handler)](A...) { h(); });
    }
    void disconnect(int id) override {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void clear() { handlers_.clear(); }
    size_t handlerCount() const override { return handlers_.size(); }

    // Handlers may connect or disconnect while the event runs; they see the list as it was.
    void operator()(A... args) const {
        auto snapshot = handlers_;
        for (auto& h : snapshot) h.second(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> handlers_;
    int nextId_ = 0;
};

} // namespace gallop

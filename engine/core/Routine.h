// Resumable routines as C++20 coroutines. A component method returning Routine may
// `co_await Seconds{t}` (scaled game time, halts at time scale 0), `RealSeconds{t}` (wall time, goes
// on at scale 0), `NextFrame{}` or `EndOfFrame{}`. Routines belong to the component that started
// them and die with it, or with its entity's deactivation.
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace gallop {

class Component;

struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(RealSeconds s);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    bool valid() const { return bool(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

using RoutineId = uint64_t;

// All running routines. Resumed at two points of the frame; see World for the order.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Runs the routine up to its first wait; returns 0 when it finished at once.
    RoutineId start(Component& owner, Routine routine, std::string name = {});
    void stop(RoutineId id);
    void stop(const Component& owner, const std::string& name);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    size_t count(const Component& owner) const;
    size_t size() const;
    void resumeDue();        // seconds, real seconds, next frame
    void resumeEndOfFrame(); // end of frame
    void clear();

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerRaw;
        std::string name;
        bool cancelled = false;
    };
    void resumeEntry(size_t index);
    void compact();
    bool due(const Entry& e, bool endOfFrame) const;
    void pass(bool endOfFrame);

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int running_ = 0;
};

} // namespace gallop

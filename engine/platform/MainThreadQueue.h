// Work finished on another thread hands its result back here; the frame runs it on the main
// thread, at the input step, so answers arrive where every component may safely read them.
#pragma once

#include <functional>

namespace gallop {

class MainThreadQueue {
public:
    // Main thread: makes sure this frame's loop drains the queue (call before starting a worker
    // that will post).
    static void listen();
    // Any thread.
    static void post(std::function<void()> fn);
    // Main thread: runs everything posted so far, oldest first. The frame calls it; tests may too.
    static void drain();
    static size_t pending();
};

} // namespace gallop

#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace gallop {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<std::function<void()>> items;
};

Queue& queue() {
    static Queue q;
    return q;
}

} // namespace

void MainThreadQueue::listen() {
    // Adding again replaces the system of the same name, so a reset World gets it back.
    World::get().addSystem(Phase::Input, "platform.mainthread", drain);
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> g(queue().lock);
    queue().items.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard<std::mutex> g(queue().lock);
        now.swap(queue().items);
    }
    for (auto& fn : now) fn();
}

size_t MainThreadQueue::pending() {
    std::lock_guard<std::mutex> g(queue().lock);
    return queue().items.size();
}

} // namespace gallop

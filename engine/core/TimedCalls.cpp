#include "engine/core/TimedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace gallop {

void TimedCalls::add(Component& target, std::string method, float delay, float every) {
    heap_.push_back({Time::now() + double(std::max(delay, 0.f)), nextSeq_++, every, Ref<Component>(&target),
                     &target, std::move(method), false});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    ++live_;
}

void TimedCalls::cancel(const Component& target) {
    for (auto& e : heap_)
        if (e.targetRaw == &target && !e.cancelled) {
            e.cancelled = true;
            --live_;
        }
}

void TimedCalls::cancel(const Component& target, const std::string& method) {
    for (auto& e : heap_)
        if (e.targetRaw == &target && !e.cancelled && e.method == method) {
            e.cancelled = true;
            --live_;
        }
}

bool TimedCalls::has(const Component& target) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Entry& e) { return e.targetRaw == &target && !e.cancelled; });
}

bool TimedCalls::has(const Component& target, const std::string& method) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.targetRaw == &target && !e.cancelled && e.method == method;
    });
}

void TimedCalls::drain() {
    // Every call here runs on scaled time, so at scale 0 none is due, not even one asked for with
    // no delay: pausing in the frame that asked for it must hold it as it holds the others.
    if (Time::scale() <= 0.f) return;
    const uint64_t limit = nextSeq_;
    const double now = Time::now();
    std::vector<Entry> deferred; // added during this drain: they wait for the next one
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.seq >= limit) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e.cancelled) continue;
        Component* c = e.target.get();
        if (!c) {
            --live_;
            continue;
        }
        if (e.every >= 0.f) {
            // Back in the queue before the call, so that the method may cancel its own repeat.
            Entry next = e;
            next.due += std::max(double(e.every), 1e-4);
            next.seq = nextSeq_++;
            heap_.push_back(std::move(next));
            std::push_heap(heap_.begin(), heap_.end(), Later{});
        } else {
            --live_;
        }
        c->call(e.method);
    }
    for (auto& e : deferred) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    if (heap_.size() > 64 && heap_.size() > 2 * live_) {
        std::erase_if(heap_, [](const Entry& e) { return e.cancelled; });
        std::make_heap(heap_.begin(), heap_.end(), Later{});
    }
}

void TimedCalls::clear() {
    heap_.clear();
    live_ = 0;
}

} // namespace gallop

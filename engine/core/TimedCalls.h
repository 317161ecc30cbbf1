// The one queue of timed calls by name, drained at one point of the frame. Due times are in
// scaled game time, so calls halt while the time scale is 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace gallop {

class Component;

class TimedCalls {
public:
    void add(Component& target, std::string method, float delay, float every = -1.f);
    void cancel(const Component& target);
    void cancel(const Component& target, const std::string& method);
    bool has(const Component& target) const;
    bool has(const Component& target, const std::string& method) const;
    size_t size() const { return live_; }
    // Runs every call due by now. Calls added while draining wait for the next drain, and a
    // repeating call runs at most once a drain.
    void drain();
    void clear();

private:
    struct Entry {
        double due;
        uint64_t seq;
        float every;
        Ref<Component> target;
        const Component* targetRaw;
        std::string method;
        bool cancelled;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    std::vector<Entry> heap_;
    uint64_t nextSeq_ = 0;
    size_t live_ = 0;
};

} // namespace gallop

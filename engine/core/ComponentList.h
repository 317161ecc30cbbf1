// The components of one kind that are switched on now, in the order they signed on: a component
// adds itself when enabled and removes itself when disabled, so the engine never has to search the
// scene for them. Safe to change while it is walked: a removal leaves a gap that is closed after
// the walk, an addition joins the walk at its end.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace gallop {

template <class T> class ComponentList {
public:
    void add(T& c) {
        if (at_.count(&c)) return;
        at_.emplace(&c, items_.size());
        items_.push_back(&c);
    }
    void remove(T& c) {
        auto it = at_.find(&c);
        if (it == at_.end()) return;
        items_[it->second] = nullptr;
        at_.erase(it);
        ++gaps_;
        compact();
    }
    bool contains(const T& c) const { return at_.count(&c) > 0; }
    size_t size() const { return at_.size(); }
    bool empty() const { return at_.empty(); }

    template <class F> void each(F&& fn) {
        ++walking_;
        // Index walk: the vector may grow under us.
        for (size_t i = 0; i < items_.size(); ++i)
            if (T* c = items_[i]) fn(*c);
        --walking_;
        compact();
    }
    // The first in sign-on order that `pick` accepts, or null.
    template <class F> T* first(F&& pick) const {
        for (T* c : items_)
            if (c && pick(*c)) return c;
        return nullptr;
    }
    // The most recently added that is still on the list, or null.
    T* newest() const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (*it) return *it;
        return nullptr;
    }

private:
    // Gaps are closed in one pass once they are a good share of the list, never during a walk.
    void compact() {
        if (walking_ > 0 || gaps_ == 0 || gaps_ * 4 < items_.size()) return;
        size_t out = 0;
        for (T* c : items_)
            if (c) {
                at_[c] = out;
                items_[out++] = c;
            }
        items_.resize(out);
        gaps_ = 0;
    }

    std::vector<T*> items_; // null where one left
    std::unordered_map<const T*, size_t> at_;
    size_t gaps_ = 0;
    int walking_ = 0;
};

} // namespace gallop

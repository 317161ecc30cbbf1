/*
 * Keeps the list of current touches, sorted by id, and moves each through its phases. press, move
 * and release change it during a frame, and beginFrame then retires what ended and resets the
 * rest. An end that comes in the same frame as its press waits in endLater_ until the next
 * beginFrame.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace gallop {

void TouchTracker::beginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0.f);
    }
    // Must follow the two steps above, which would erase the touch or make it Stationary. A tap in
    // frame 1 reads Began, then Ended in frame 2, and is gone in frame 3.
    for (const Pending& p : endLater_)
        if (Touch* t = find(p.id)) t->phase = p.phase;
    endLater_.clear();
}

Touch* TouchTracker::find(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool TouchTracker::active(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    return false;
}

void TouchTracker::press(int id, Vec2 position) {
    // An end still waiting from the earlier touch would otherwise cut the new one short.
    std::erase_if(endLater_, [id](const Pending& p) { return p.id == id; });
    if (Touch* t = find(id)) {
        // A new press on an id whose last touch has not been retired yet restarts it.
        *t = Touch{id, position, Vec2(0.f), TouchPhase::Began};
        return;
    }
    Touch t{id, position, Vec2(0.f), TouchPhase::Began};
    auto at = std::lower_bound(touches_.begin(), touches_.end(), id,
                               [](const Touch& a, int b) { return a.id < b; });
    touches_.insert(at, t);
}

void TouchTracker::move(int id, Vec2 position) {
    Touch* t = find(id);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
    // Adds up over a frame's events: 10 to 14 to 20 gives 10.
    t->delta += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchTracker::release(int id, Vec2 position, bool cancelled) {
    Touch* t = find(id);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
    t->delta += position - t->position;
    t->position = position;
    TouchPhase end = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
    if (t->phase == TouchPhase::Began)
        endLater_.push_back({id, end});
    else
        t->phase = end;
}

void TouchTracker::clear() {
    touches_.clear();
    endLater_.clear();
}

bool TouchTracker::anyBegan() const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

} // namespace gallop

/*
 * Implements the waits a routine can make and the scheduler that resumes it. Awaiting records the
 * kind of wait and its deadline or frame number in the promise; due() reads them back on each pass
 * and resumeEntry() continues the coroutine. Stopping only marks an entry, and compact() frees
 * marked frames once no routine is running. From start() on, the scheduler owns the coroutine
 * frame, not the Routine object.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gallop {

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the frame loop goes on.
    Log::error("routine ended by an exception");
    wait = WaitKind::None;
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::Seconds;
    // The deadline is fixed when the wait begins: Seconds{2.5} at game time 10 is due at 12.5.
    until = Time::now() + double(s.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RealSeconds s) {
    wait = WaitKind::RealSeconds;
    until = Time::realNow() + double(s.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    frame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Time::frameCount();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first, since overwriting the handle would leak it.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    // Ownership moves out of the parameter here, so its destructor does not free the frame the
    // entry now refers to.
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    entries_.push_back({id, h, Ref<Component>(&owner), &owner, std::move(name)});
    resumeEntry(entries_.size() - 1);
    // The first run may already have finished the routine or stopped it, in which case its id is
    // of no use to the caller.
    bool alive = isRunning(id);
    compact();
    return alive ? id : 0;
}

void RoutineScheduler::resumeEntry(size_t index) {
    // Copied out because the routine may start others, which can reallocate entries_ and
    // invalidate a reference into it.
    Routine::Handle h = entries_[index].handle;
    // A counter rather than a flag: a routine that starts another nests this call, and compact()
    // must wait for the outermost one.
    ++running_;
    h.resume();
    --running_;
    // Entries are only appended while a routine runs (compact waits), so the index still holds.
    if (h.done()) entries_[index].cancelled = true;
}

bool RoutineScheduler::due(const Entry& e, bool endOfFrame) const {
    if (e.cancelled || !e.owner) return false;
    const auto& p = e.handle.promise();
    // An end-of-frame wait can end in the frame that asked for it, whereas NextFrame needs a later
    // one: asked for in frame 7, it resumes in frame 8.
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame && p.frame <= Time::frameCount();
    switch (p.wait) {
    case WaitKind::Seconds:
        // A wait of no seconds is still a wait on scaled time: it holds while time stands still.
        return Time::scale() > 0.f && Time::now() >= p.until;
    case WaitKind::RealSeconds:
        return Time::realNow() >= p.until;
    case WaitKind::NextFrame:
        return Time::frameCount() > p.frame;
    case WaitKind::None:
        return true;
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void RoutineScheduler::pass(bool endOfFrame) {
    size_t n = entries_.size(); // routines started during the pass wait for the next one
    // Walks by index, as the vector may grow during the loop.
    for (size_t i = 0; i < n; ++i)
        if (due(entries_[i], endOfFrame)) resumeEntry(i);
    compact();
}

void RoutineScheduler::resumeDue() {
    pass(false);
}
void RoutineScheduler::resumeEndOfFrame() {
    pass(true);
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.cancelled = true;
    compact();
}

void RoutineScheduler::stop(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e.ownerRaw == &owner && e.name == name) e.cancelled = true;
    compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerRaw == &owner) e.cancelled = true;
    compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

size_t RoutineScheduler::count(const Component& owner) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.ownerRaw == &owner && !e.cancelled; }));
}

size_t RoutineScheduler::size() const {
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void RoutineScheduler::compact() {
    // A frame may not be destroyed while any routine runs: it could be the one asking.
    if (running_ > 0) return;
    auto dead = [](const Entry& e) { return e.cancelled || !e.owner; };
    // A handle does not free its frame when erased, so the frames are destroyed before their
    // entries go.
    for (auto& e : entries_)
        if (dead(e)) e.handle.destroy();
    std::erase_if(entries_, dead);
}

void RoutineScheduler::clear() {
    for (auto& e : entries_) e.handle.destroy();
    entries_.clear();
}

} // namespace gallop

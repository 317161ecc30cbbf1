// Turns the contacts of each step into enter, stay and exit hooks, exactly once per pair and side,
// also when one side is disabled or destroyed while touching (only the survivor hears the exit: a
// collider that leaves the world gets no further hooks). Hooks go out in the order the pairs first
// touched, each to the side that touch named first, never in the order of their addresses, so one
// seed replays the same hooks in the same order. Internal to the physics layer.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace gallop {

class Collider;

// One contact between two colliders in this step, seen from `a`.
struct ContactTouch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    ContactPoint point; // normal from b towards a
    Vec3 impulseOnA{0.f};
    Vec3 relativeVelocity{0.f}; // b's velocity minus a's, before the step
};

class ContactTracker {
public:
    // The touches of one step: sends enters, trigger stays, then exits.
    void update(const std::vector<ContactTouch>& touches);
    // A collider is leaving the world: its partners get their exits now.
    void colliderGone(Collider& c);
    // Forget every pair without hooks (the scene is going away).
    void clear() { pairs_.clear(); }
    size_t pairCount() const { return pairs_.size(); }

private:
    // For finding a pair only: addresses say nothing about the order hooks go out in.
    using Key = std::pair<const Collider*, const Collider*>;
    struct Pair {
        uint64_t since = 0; // when the pair first touched, counted in pairs
        Ref<Collider> a, b; // as the first touch named them
        bool trigger = false;
        bool entered = false; // the enter was delivered, so an exit is owed
        bool seen = false;
        Collision onA, onB; // the first contact as each side sees it
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        uint64_t since;
        Kind kind;
        Key key;
        Ref<Collider> a, b;
        bool trigger;
        Collision onA, onB;
    };
    static Collision exitCollision(Collider& self, Collider& other);
    static void deliver(Kind kind, bool trigger, Collider& self, Collider& other, const Collision& data);
    void send(const Event& e);

    std::map<Key, Pair> pairs_;
    uint64_t pairsMade_ = 0;
};

} // namespace gallop

/*
 * Compares the touches of a step with the pairs remembered from earlier steps and sends the
 * difference as hooks. update() records touches in pairs_, sorts the pairs into enters, stays and
 * exits, and hands these events to send(), which completes both sides' view and calls deliver()
 * for one side, then the other. colliderGone() settles the pairs of a leaving collider at once,
 * even during a hook. Since hooks can change pairs_, no iterator into it may be kept across one.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

namespace {

bool live(Collider* c) {
    return c && c->isActiveAndEnabled() && !c->entity().destroying();
}

// Impulses add up over the contacts, but the relative velocity is taken from the first. The normal
// is the normalised sum: (1,0,0) and (0,1,0) give about (0.71,0.71,0). Opposing normals can cancel
// out, and then the newest one is used instead of dividing by zero.
void addContact(Collision& side, const ContactPoint& p, const Vec3& impulse, const Vec3& relVel) {
    if (side.contacts.empty()) side.relativeVelocity = relVel;
    side.contacts.push_back(p);
    side.impulse += impulse;
    Vec3 sum{0.f};
    for (const ContactPoint& c : side.contacts) sum += c.normal;
    float len = glm::length(sum);
    side.normal = len > 1e-6f ? sum / len : p.normal;
}

} // namespace

void ContactTracker::update(const std::vector<ContactTouch>& touches) {
    for (auto& [key, pair] : pairs_) pair.seen = false;
    for (const ContactTouch& t : touches) {
        // Both namings of a pair must find the same entry, so the key is put in address order;
        // std::less orders unrelated pointers reliably.
        const Key key = std::less<const Collider*>()(t.a, t.b) ? Key{t.a, t.b} : Key{t.b, t.a};
        auto [it, fresh] = pairs_.try_emplace(key);
        Pair& p = it->second;
        if (fresh) {
            p.since = pairsMade_++;
            p.a = t.a;
            p.b = t.b;
            p.trigger = t.trigger;
        }
        p.seen = true;
        if (p.entered || p.trigger) continue; // only the first contact of a collision is reported
        ContactPoint flipped = t.point;
        flipped.normal = -t.point.normal;
        // A later touch may name the pair the other way round, so its data goes to the side it was
        // measured for, not simply to onA.
        const bool asNamed = p.a.get() == t.a;
        Collision& first = asNamed ? p.onA : p.onB;
        Collision& second = asNamed ? p.onB : p.onA;
        addContact(first, t.point, t.impulseOnA, t.relativeVelocity);
        addContact(second, flipped, -t.impulseOnA, -t.relativeVelocity);
    }

    // Events are copies and go out after the walk over pairs_, because a hook may erase pairs and
    // invalidate the iterator.
    std::vector<Event> enters, stays, exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (!p.seen) {
            if (p.entered) exits.push_back({p.since, Kind::Exit, it->first, p.a, p.b, p.trigger, {}, {}});
            it = pairs_.erase(it);
            continue;
        }
        // A trigger touching in steps 1 and 2 but not 3 gets enter, stay, exit: `entered` is set
        // in send(), so no stay joins the enter in step 1.
        if (!p.entered)
            enters.push_back({p.since, Kind::Enter, it->first, p.a, p.b, p.trigger, p.onA, p.onB});
        else if (p.trigger)
            stays.push_back({p.since, Kind::Stay, it->first, p.a, p.b, true, {}, {}});
        ++it;
    }
    for (auto* list : {&enters, &stays, &exits}) {
        std::sort(list->begin(), list->end(),
                  [](const Event& x, const Event& y) { return x.since < y.since; });
        for (const Event& e : *list) send(e);
    }
}

void ContactTracker::send(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!live(a) || !live(b)) return;
    // An exit's pair was erased in update(), so there is nothing to look up for it.
    if (e.kind != Kind::Exit) {
        auto it = pairs_.find(e.key);
        if (it == pairs_.end()) return; // one side left the world during an earlier hook
        // Set before the hooks run: if one of them removes a side, colliderGone() must find that
        // an exit is owed.
        if (e.kind == Kind::Enter) it->second.entered = true;
    }
    Collision onA = e.kind == Kind::Exit ? exitCollision(*a, *b) : e.onA;
    Collision onB = e.kind == Kind::Exit ? exitCollision(*b, *a) : e.onB;
    onA.collider = b;
    onA.thisCollider = a;
    onA.body = b->attachedRigidBody();
    onB.collider = a;
    onB.thisCollider = b;
    onB.body = a->attachedRigidBody();
    deliver(e.kind, e.trigger, *a, *b, onA);
    // The first side's hooks may have disabled or destroyed either collider.
    if (live(e.a.get()) && live(e.b.get())) deliver(e.kind, e.trigger, *b, *a, onB);
}

Collision ContactTracker::exitCollision(Collider& self, Collider& other) {
    Collision c;
    c.collider = &other;
    c.thisCollider = &self;
    c.body = other.attachedRigidBody();
    return c;
}

void ContactTracker::deliver(Kind kind, bool trigger, Collider& self, Collider& other,
                             const Collision& data) {
    // Receivers are gathered first: a hook may add or remove components on either entity.
    std::vector<Ref<Component>> receivers;
    Entity& own = self.entity();
    for (auto& c : own.components()) receivers.emplace_back(c.get());
    // A body on the collider's own entity is already among the receivers, and adding it again
    // would call its hooks twice.
    if (RigidBody* body = self.attachedRigidBody(); body && &body->entity() != &own)
        for (auto& c : body->entity().components()) receivers.emplace_back(c.get());
    Ref<Collider> otherRef(&other);
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->entity().destroying()) continue;
        // Once the other side has left (deactivated by an earlier receiver), it has had its exit.
        if (kind != Kind::Exit && !live(otherRef.get())) return;
        // An exit may concern a disabled partner, but a destroyed one cannot be passed on by
        // reference.
        if (!otherRef) return;
        if (trigger) {
            if (kind == Kind::Enter)
                c->onTriggerEnter(other);
            else if (kind == Kind::Stay)
                c->onTriggerStay(other);
            else
                c->onTriggerExit(other);
        } else {
            if (kind == Kind::Enter)
                c->onCollisionEnter(data);
            else if (kind == Kind::Exit)
                c->onCollisionExit(data);
        }
    }
}

// The pairs are erased before any hook runs, so a hook that removes further colliders finds no
// trace of this one, and the next update() owes no second exit.
void ContactTracker::colliderGone(Collider& gone) {
    struct Survivor {
        uint64_t since;
        Ref<Collider> other;
        bool trigger;
    };
    std::vector<Survivor> survivors;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first != &gone && it->first.second != &gone) {
            ++it;
            continue;
        }
        if (it->second.entered) {
            // Keyed by address, and the one going may no longer answer to its Ref.
            const Collider* partner = it->first.first == &gone ? it->first.second : it->first.first;
            Ref<Collider> other = it->second.a.get() == partner ? it->second.a : it->second.b;
            survivors.push_back({it->second.since, other, it->second.trigger});
        }
        it = pairs_.erase(it);
    }
    std::sort(survivors.begin(), survivors.end(),
              [](const Survivor& x, const Survivor& y) { return x.since < y.since; });
    for (const Survivor& s : survivors) {
        Collider* other = s.other.get();
        // An earlier exit hook in this loop may have taken this survivor out too.
        if (!live(other)) continue;
        deliver(Kind::Exit, s.trigger, *other, gone, exitCollision(*other, gone));
    }
}

} // namespace gallop

// A clean world per test, fixed 0.02 s frames (one physics step each), and a component that writes
// down every contact hook it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace gallop::test {

// Entries stand in the order the hooks arrive, so tests can check order by front, back and index
// as well as by count.
class ContactLog : public Component {
    GALLOP_COMPONENT(ContactLog)
public:
    struct Entry {
        std::string what;  // "trigger enter", "collision exit", ...
        // A copy of the name, so it can still be read after that entity is destroyed.
        std::string other; // the other collider's entity
        // Default-made for trigger entries; only the collision hooks fill it.
        Collision collision;
    };
    std::vector<Entry> entries;

    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what;
        return n;
    }
    // Gives null when nothing matches. The pointer goes into the vector, so a later hook may leave
    // it dangling: read it before the next step.
    const Entry* first(const std::string& what) const {
        for (auto& e : entries)
            if (e.what == what) return &e;
        return nullptr;
    }

    void onTriggerEnter(Collider& c) override { entries.push_back({"trigger enter", c.entity().name(), {}}); }
    void onTriggerStay(Collider& c) override { entries.push_back({"trigger stay", c.entity().name(), {}}); }
    void onTriggerExit(Collider& c) override { entries.push_back({"trigger exit", c.entity().name(), {}}); }
    void onCollisionEnter(const Collision& c) override {
        entries.push_back({"collision enter", c.entity()->name(), c});
    }
    void onCollisionExit(const Collision& c) override {
        entries.push_back({"collision exit", c.entity()->name(), c});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // A fixture that overrides this must call it before making entities, since it resets the
    // world.
    void SetUp() override {
        World::reset();
        Time::setScale(1.f);
    }
    void TearDown() override {
        World::reset();
        Time::setScale(1.f);
        // Some tests switch gravity off and SetUp does not set it, so this keeps the change from
        // reaching the next test.
        Physics::setGravity({0.f, -9.81f, 0.f});
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) World::get().frame(Time::fixedStep);
    }

    // Adds no RigidBody; a caller that wants a moving box adds one. The size is in full edge
    // lengths: 2 high at y = 4 puts the top at 5.
    static Entity* box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
        Entity* e = Entity::create(name);
        e->transform().setPosition(pos);
        auto* c = e->addComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return e;
    }
    // A horse-like capsule body: upright, no tipping over.
    static Entity* capsuleBody(const std::string& name, Vec3 pos, bool kinematic) {
        BuildScope scope;
        Entity* e = Entity::create(name);
        e->transform().setPosition(pos);
        auto* c = e->addComponent<CapsuleCollider>();
        c->radius = 0.4f;
        // The whole height, round ends included: centred at y = 1.5, the top is at 1.5 + 0.8 =
        // 2.3.
        c->height = 1.6f;
        auto* rb = e->addComponent<RigidBody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        rb->setFreezeRotation(true);
        return e;
    }
};

} // namespace gallop::test

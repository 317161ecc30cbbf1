// What a solid contact tells the components on either side: who was hit, where, how hard.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace gallop {

class Collider;
class Entity;
class RigidBody;

struct ContactPoint {
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f}; // from the other collider towards this one
    float separation = 0.f;     // negative while the shapes overlap
};

// Handed to onCollisionEnter/Exit. The pointers are valid for the duration of the call only.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    RigidBody* body = nullptr;        // the other collider's body; null for a static one
    Collider* thisCollider = nullptr; // ours, of the pair
    Vec3 normal{0.f, 1.f, 0.f};       // average contact normal, from the other towards us
    Vec3 relativeVelocity{0.f};       // the other's velocity minus ours at first contact
    Vec3 impulse{0.f};                // total impulse the solver applied to us in the step
    std::vector<ContactPoint> contacts;

    Entity* entity() const; // the other collider's entity
};

} // namespace gallop

// What a ray or shape query found.
#pragma once

#include "engine/core/Math.h"

namespace gallop {

class Collider;
class Entity;
class RigidBody;

struct RaycastHit {
    Collider* collider = nullptr; // valid until the world changes (next step or destroy)
    RigidBody* body = nullptr;    // the collider's body, null for a static collider
    Vec3 point{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    Entity* entity() const;
};

} // namespace gallop

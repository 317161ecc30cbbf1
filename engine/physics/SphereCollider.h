// A sphere: coins, balls, round trigger volumes.
#pragma once

#include "engine/physics/Collider.h"

namespace gallop {

class SphereCollider : public Collider {
    GALLOP_COMPONENT(SphereCollider)
public:
    float radius = 0.5f; // scaled by the largest axis of the entity's scale

    btCollisionShape* createShape(const Vec3& scale) const override;
};

} // namespace gallop

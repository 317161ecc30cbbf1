// A capsule along one local axis: horse bodies, riders, poles.
#pragma once

#include "engine/physics/Collider.h"

namespace gallop {

class CapsuleCollider : public Collider {
    GALLOP_COMPONENT(CapsuleCollider)
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.f; // end to end, caps included; never less than two radii
    int axis = Y;

    btCollisionShape* createShape(const Vec3& scale) const override;
};

} // namespace gallop

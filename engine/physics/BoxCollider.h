// An oriented box: hurdle wings, walls, trigger volumes.
#pragma once

#include "engine/physics/Collider.h"

namespace gallop {

class BoxCollider : public Collider {
    GALLOP_COMPONENT(BoxCollider)
public:
    Vec3 size{1.f}; // full edge lengths in local space

    btCollisionShape* createShape(const Vec3& scale) const override;
};

} // namespace gallop

/*
 * Builds a Bullet capsule along the chosen local axis, with the entity's scale already worked into
 * its radius and length.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(CapsuleCollider, .base<Collider>()
                                     .property("radius", &CapsuleCollider::radius)
                                     .property("height", &CapsuleCollider::height)
                                     .property("axis", &CapsuleCollider::axis))

btCollisionShape* CapsuleCollider::createShape(const Vec3& scale) const {
    int a = axis;
    if (a < 0 || a > 2) {
        Log::error("CapsuleCollider on '", name(), "': axis ", axis, " is not 0, 1 or 2; using Y");
        a = Y;
    }
    Vec3 s = glm::abs(scale);
    // Bullet's capsule has a round cross-section, so the larger of the two scales across the axis
    // sets the radius.
    float across = a == X ? std::max(s.y, s.z) : a == Y ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::max(0.001f, radius * across);
    // Bullet wants the cylinder's length without caps: radius 0.5 and height 2 leave 1, while
    // height 0.5 is raised to 1 and leaves 0, a sphere.
    float full = std::max(height * s[a], 2.f * r);
    float cylinder = full - 2.f * r;
    if (a == X) return new btCapsuleShapeX(r, cylinder);
    if (a == Z) return new btCapsuleShapeZ(r, cylinder);
    return new btCapsuleShape(r, cylinder);
}

} // namespace gallop

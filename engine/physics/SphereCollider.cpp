/*
 * Builds the Bullet sphere for a collider from its radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(SphereCollider, .base<Collider>().property("radius", &SphereCollider::radius))

btCollisionShape* SphereCollider::createShape(const Vec3& scale) const {
    Vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; zero scale gives 0.001.
    float r = std::max(0.001f, radius * std::max({s.x, s.y, s.z}));
    return new btSphereShape(r);
}

} // namespace gallop

#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Register.h"
#include "engine/physics/BulletMath.h"

namespace gallop {

GALLOP_REGISTER(BoxCollider, .base<Collider>().property("size", &BoxCollider::size))

btCollisionShape* BoxCollider::createShape(const Vec3& scale) const {
    Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(0.001f));
    auto* shape = new btBoxShape(bt::vec(half));
    // Bullet's margin sits inside a box; keep it small so thin bars are not rounded away.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

} // namespace gallop

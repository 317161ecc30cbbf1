/*
 * Ties a collider's enabled state to the physics world: enabling adds it, disabling removes it,
 * and refresh() marks it dirty.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

GALLOP_REGISTER(Collider, .property("isTrigger", &Collider::isTrigger)
                              .property("friction", &Collider::friction)
                              .property("bounciness", &Collider::bounciness))

// A copy (a spawned entity) shares the settings but is not in the world until it is enabled.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), friction(other.friction),
      bounciness(other.bounciness) {}

// The walk starts at the collider's own entity, so a body there wins over one on a parent. A
// disabled body is passed over and the search goes on upwards; null means the collider is static.
RigidBody* Collider::attachedRigidBody() const {
    for (const Entity* e = &entity(); e; e = e->parent())
        for (auto& c : e->components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::refresh() {
    PhysicsWorld::get().markDirty(*this);
}

void Collider::onEnable() {
    PhysicsWorld::get().add(*this);
}

void Collider::onDisable() {
    PhysicsWorld::get().remove(*this);
}

} // namespace gallop

// The base of every collider: a shape on an entity that either stops bodies (solid) or only reports
// what passes through it (trigger). A collider under a RigidBody moves with that body; one with no
// body above it is static and follows its entity's transform when that moves.
//
// Contact hooks go to every enabled component on the collider's entity and on its body's entity,
// after the fixed step that found the contact: trigger enter, stay (each step) and exit; collision
// enter and exit. Each comes once per pair of colliders. Static pairs never meet; kinematic bodies
// do report touching static colliders and each other. When a collider leaves the world while
// touching (disabled, deactivated, destroyed), the other side gets its exit at once and the leaving
// side gets nothing more.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace gallop {

class RigidBody;
struct ColliderProxy;

class Collider : public Component {
    GALLOP_COMPONENT(Collider)
public:
    Collider() = default;
    Collider(const Collider& other);

    bool isTrigger = false;
    Vec3 center{0.f}; // in the entity's local space
    float friction = 0.6f;
    float bounciness = 0.f;

    // The body this collider belongs to (the nearest enabled RigidBody at or above its entity).
    RigidBody* attachedRigidBody() const;
    // Call after changing shape fields (size, radius, mesh...) while enabled, so the world rebuilds.
    void refresh();

    void onEnable() override;
    void onDisable() override;

    // The Bullet shape at the given world scale, centred on the origin (the world adds `center`).
    virtual btCollisionShape* createShape(const Vec3& scale) const = 0;

private:
    friend class PhysicsWorld;
    ColliderProxy* proxy_ = nullptr;
};

} // namespace gallop

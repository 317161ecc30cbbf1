// What the physics world keeps for each enabled collider and body: the Bullet objects and the last
// pose it synced, so that a step only touches what moved. Internal to the physics layer.
#pragma once

#include <vector>

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace gallop {

class Collider;
class RigidBody;
struct BodyProxy;

// The user pointer of every Bullet object the world makes.
struct ProxyBase {
    bool isBody = false;
};

struct ColliderProxy : ProxyBase {
    Collider* collider = nullptr;
    BodyProxy* body = nullptr;           // the body it moves with, if any
    btCollisionShape* shape = nullptr;   // owned
    btCollisionObject* object = nullptr; // own object: static colliders and triggers
    int child = -1;                      // index in the body's compound, for solid ones
    bool trigger = false;                // as built
    Mat4 lastWorld{0.f};                 // the entity matrix last pushed
    Vec3 scale{1.f};                     // the entity scale the shape was built for
    bool dirty = true;
};

struct BodyProxy : ProxyBase {
    BodyProxy() { isBody = true; }
    RigidBody* body = nullptr;
    btRigidBody* rb = nullptr;                          // owned
    btCompoundShape* compound = nullptr;                // owned; children's shapes belong to their proxies
    std::vector<ColliderProxy*> children;               // solid colliders, in compound order
    btTransform principal = btTransform::getIdentity(); // entity frame -> centre-of-mass frame
    Vec3 localInertia{1.f};
    Mat4 lastWorld{0.f};
    Vec3 preStepVelocity{0.f};
    Vec3 savedVelocity{0.f}, savedSpin{0.f};         // kept across a rebuild
    btTransform before = btTransform::getIdentity(); // the pose at the start of the step
    struct Settings {
        float mass = -1, drag = -1, angularDrag = -1;
        bool gravity = true, canSleep = true;
        unsigned freeze = 0;
        bool operator==(const Settings&) const = default;
    } applied;
    bool kinematic = false; // as built
    bool dirty = true;
};

} // namespace gallop

/*
 * Connects the component to its Bullet body. Enabling adds it to PhysicsWorld and disabling
 * removes it; in between, each call fetches the Bullet body through bulletBody(), which builds it
 * on demand, so calls made soon after enabling still take effect. Setters and forces go through
 * dynamicBody() and do nothing for a kinematic or missing body, while getters read whatever body
 * there is and fall back to a plain value. The settings fields are only stored here; the world
 * applies them.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace gallop {

GALLOP_REGISTER(RigidBody, .property("mass", &RigidBody::mass)
                               .property("drag", &RigidBody::drag)
                               .property("angularDrag", &RigidBody::angularDrag)
                               .property("useGravity", &RigidBody::useGravity)
                               .property("isKinematic", &RigidBody::isKinematic)
                               .property("continuous", &RigidBody::continuous)
                               .property("maxSpin", &RigidBody::maxSpin))

namespace {

// The Bullet body when forces apply to it: built, and neither kinematic nor missing.
btRigidBody* dynamicBody(const RigidBody& r, const BodyProxy* proxy) {
    // Fetched before the proxy's flag is read, because this call may build the body.
    btRigidBody* rb = PhysicsWorld::get().bulletBody(r);
    return rb && proxy && !proxy->kinematic ? rb : nullptr;
}

} // namespace

// A copy (a spawned entity) gets the settings, not the original's place in the world.
RigidBody::RigidBody(const RigidBody& o)
    : Component(o), mass(o.mass), drag(o.drag), angularDrag(o.angularDrag), useGravity(o.useGravity),
      isKinematic(o.isKinematic), canSleep(o.canSleep), freezePositionX(o.freezePositionX),
      freezePositionY(o.freezePositionY), freezePositionZ(o.freezePositionZ),
      freezeRotationX(o.freezeRotationX), freezeRotationY(o.freezeRotationY),
      freezeRotationZ(o.freezeRotationZ), continuous(o.continuous), maxSpin(o.maxSpin) {}

void RigidBody::onEnable() {
    PhysicsWorld::get().add(*this);
}

void RigidBody::onDisable() {
    PhysicsWorld::get().remove(*this);
}

Vec3 RigidBody::velocity() const {
    // Unlike the setter, this also reads kinematic bodies.
    btRigidBody* rb = PhysicsWorld::get().bulletBody(*this);
    return rb ? bt::vec(rb->getLinearVelocity()) : Vec3(0.f);
}

void RigidBody::setVelocity(const Vec3& v) {
    if (btRigidBody* rb = dynamicBody(*this, proxy_)) {
        // Bullet applies the linear factor to forces but not to a velocity set directly, so it is
        // multiplied in here; an axis with factor 0 gets no speed.
        rb->setLinearVelocity(bt::vec(v) * rb->getLinearFactor());
        // Setting a velocity does not wake a sleeping body, and Bullet does not move one that
        // sleeps.
        rb->activate();
    }
}

Vec3 RigidBody::angularVelocity() const {
    btRigidBody* rb = PhysicsWorld::get().bulletBody(*this);
    return rb ? bt::vec(rb->getAngularVelocity()) : Vec3(0.f);
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (btRigidBody* rb = dynamicBody(*this, proxy_)) {
        // The angular factor is likewise left to the caller when a spin is set directly.
        rb->setAngularVelocity(bt::vec(w) * rb->getAngularFactor());
        rb->activate();
    }
}

Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
    btRigidBody* rb = PhysicsWorld::get().bulletBody(*this);
    if (!rb) return Vec3(0.f);
    // Bullet wants the offset from the centre of mass, in world axes. A body turning at 2 rad/s
    // about y gives a point 3 m along x an extra velocity of (0, 0, -6).
    return bt::vec(rb->getVelocityInLocalPoint(bt::vec(worldPoint) - rb->getCenterOfMassPosition()));
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this, proxy_);
    if (!rb) return;
    btVector3 f = bt::vec(force);
    switch (mode) {
    case ForceMode::Force:
        rb->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides force by mass, so mass is multiplied in first: at mass 2 the inverse is
        // 0.5, and an acceleration of 10 becomes a force of 20. The inverse is not 0 for a dynamic
        // body.
        rb->applyCentralForce(f / rb->getInvMass());
        break;
    case ForceMode::Impulse:
        rb->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rb->setLinearVelocity(rb->getLinearVelocity() + f * rb->getLinearFactor());
        break;
    }
    rb->activate();
}

void RigidBody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
    // Only the rotation is applied, so the entity's scale does not change the strength.
    addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this, proxy_);
    if (!rb) return;
    btVector3 f = bt::vec(force);
    // The lever arm: a push straight through the centre of mass adds no spin, one beside it does.
    btVector3 rel = bt::vec(worldPoint) - rb->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        rb->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        rb->applyForce(f / rb->getInvMass(), rel);
        break;
    case ForceMode::Impulse:
        rb->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        // Scaled so that the centre's velocity changes by f whatever the mass; the spin it adds
        // still depends on the inertia and the lever arm.
        rb->applyImpulse(f / rb->getInvMass(), rel);
        break;
    }
    rb->activate();
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* rb = dynamicBody(*this, proxy_);
    if (!rb) return;
    btVector3 t = bt::vec(torque);
    switch (mode) {
    case ForceMode::Force:
        rb->applyTorque(t);
        break;
    // Spin-up over one step, whatever the body's inertia.
    case ForceMode::Acceleration:
        // A value of 10 with a fixedStep of 0.02 adds 0.2 rad/s at once, so a steady spin-up needs
        // one call per step.
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor() * Time::fixedStep);
        break;
    case ForceMode::Impulse:
        rb->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
        break;
    }
    rb->activate();
}

void RigidBody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
    addTorque(transform().rotation() * localTorque, mode);
}

Vec3 RigidBody::worldCenterOfMass() const {
    btRigidBody* rb = PhysicsWorld::get().bulletBody(*this);
    // Without a Bullet body the entity's own position stands in.
    return rb ? bt::vec(rb->getCenterOfMassPosition()) : transform().position();
}

bool RigidBody::isSleeping() const {
    btRigidBody* rb = PhysicsWorld::get().bulletBody(*this);
    // A body outside the world counts as awake.
    return rb && !rb->isActive();
}

void RigidBody::wakeUp() {
    btRigidBody* rb = dynamicBody(*this, proxy_);
    if (!rb) return;
    // sleep() overwrites DISABLE_DEACTIVATION, and activate() would only make the body active and
    // free to doze off again, so a body that may not sleep gets that state back.
    if (canSleep)
        rb->activate(true);
    else
        rb->forceActivationState(DISABLE_DEACTIVATION);
}

void RigidBody::sleep() {
    btRigidBody* rb = dynamicBody(*this, proxy_);
    if (!rb) return;
    // Cleared first, or the body would carry on at its old speed when woken.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet ignores a plain state change while deactivation is disabled.
    rb->forceActivationState(ISLAND_SLEEPING);
}

} // namespace gallop

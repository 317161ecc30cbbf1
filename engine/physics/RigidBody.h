// A body that the physics world moves (dynamic) or that moves others by following its transform
// (kinematic). Colliders on its entity and on descendants without a body of their own make its shape.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {

struct BodyProxy;

// How addForce and addTorque read their vector.
enum class ForceMode {
    Force,          // newtons over the next step, scaled by mass
    Acceleration,   // metres per second squared over the next step, mass ignored
    Impulse,        // newton seconds, now, scaled by mass
    VelocityChange, // metres per second, now, mass ignored
};

class RigidBody : public Component {
    GALLOP_COMPONENT(RigidBody)
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);

    // Settings; they may change at any time and take effect at the next step.
    float mass = 1.f;
    float drag = 0.f;          // linear slow-down per second; 0 keeps momentum
    float angularDrag = 0.05f; // the same for turning
    bool useGravity = true;
    bool isKinematic = false; // moved by its transform, pushes dynamic bodies, ignores forces
    bool canSleep = true;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    // Its move over each step is swept, so that a thin or fast body stops at what it meets
    // instead of ending the step deep inside it (or through it), past where contacts can put it out.
    bool continuous = false;
    // Turning faster than this (radians per second) is slowed to it after each step.
    float maxSpin = 30.f;

    void setFreezeRotation(bool all) { freezeRotationX = freezeRotationY = freezeRotationZ = all; }

    // World-space velocities (angular in radians per second). Zero while the body is not in the world.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of the body's material at a world point (linear plus spin).
    Vec3 pointVelocity(const Vec3& worldPoint) const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    Vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    BodyProxy* proxy_ = nullptr;
};

} // namespace gallop

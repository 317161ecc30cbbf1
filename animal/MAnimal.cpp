#include "animal/MAnimal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

GALLOP_REGISTER(MAnimal, .method("speedUp", &MAnimal::speedUp)
                             .method("speedDown", &MAnimal::speedDown)
                             .method("setSpeedIndex", &MAnimal::setSpeedIndex)
                             .method("setSprint", &MAnimal::setSprint)
                             .method("jump", &MAnimal::jump)
                             .property("startSpeedIndex", &MAnimal::startSpeedIndex)
                             .property("sprintFactor", &MAnimal::sprintFactor)
                             .property("acceleration", &MAnimal::acceleration)
                             .property("deceleration", &MAnimal::deceleration)
                             .property("standTurnRate", &MAnimal::standTurnRate)
                             .property("lockHorizontalMovement", &MAnimal::lockHorizontalMovement)
                             .property("lapComp", &MAnimal::lapComp)
                             .property("checkpointsCrossed", &MAnimal::checkpointsCrossed)
                             .property("TrigDone", &MAnimal::TrigDone)
                             .event("onSpeedChange", &MAnimal::onSpeedChange)
                             .event("onJumpStart", &MAnimal::onJumpStart)
                             .event("onLand", &MAnimal::onLand))

namespace {

// Below this the horse counts as standing: it turns on the spot and cannot take off.
constexpr float kStandingSpeed = 0.35f;
// Ground further below than this is a drop to fall down, not a slope to follow.
constexpr float kMaxStepDown = 0.6f;

float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    return d < 0 ? d + 360.f : d;
}

} // namespace

void MAnimal::onCreate() {
    speedIndex_ = speedSet.clampIndex(startSpeedIndex);
    yaw_ = wrapDegrees(transform().euler().y);
    if (speedSet.steps.empty())
        Log::error("animal '", entity().name(), "' has no speed steps; it will not move");
    if (RigidBody* b = entity().getComponent<RigidBody>()) {
        // The controller owns the heading and the vertical arc; the body only meets obstacles.
        b->useGravity = false;
        b->setFreezeRotation(true);
        b->isKinematic = false;
        b->canSleep = false;
        body_ = b;
    }
}

RigidBody* MAnimal::body() const {
    return body_.get();
}

void MAnimal::setSpeedIndex(int index) {
    int clamped = speedSet.clampIndex(index);
    if (clamped == speedIndex_) return;
    speedIndex_ = clamped;
    onSpeedChange(speedIndex_);
}

void MAnimal::setSprint(bool on) {
    sprint_ = on;
}

bool MAnimal::isSprinting() const {
    return sprint_ && targetSpeed() > 0.f;
}

float MAnimal::targetSpeed() const {
    if (lockHorizontalMovement) return 0.f;
    float forwardInput = std::clamp(movementAxis.y, 0.f, 1.f);
    float v = currentStep().speed * forwardInput;
    return sprint_ ? v * sprintFactor : v;
}

HorseGait MAnimal::gait() const {
    if (speed_ < kStandingSpeed) return HorseGait::Stand;
    // Each gait holds until halfway to the next step's speed.
    int n = speedSet.count();
    for (int i = 1; i < n; ++i) {
        if (speed_ < 0.5f * (speedSet.step(i).speed + speedSet.step(i + 1).speed))
            return static_cast<HorseGait>(std::min(i, static_cast<int>(HorseGait::Gallop)));
    }
    return static_cast<HorseGait>(std::clamp(n, 1, static_cast<int>(HorseGait::Gallop)));
}

void MAnimal::setHeading(float degrees) {
    yaw_ = wrapDegrees(degrees);
    transform().setRotation(eulerDegrees(0.f, yaw_, 0.f));
}

Vec3 MAnimal::forward() const {
    float r = yaw_ * kDeg2Rad;
    return {std::sin(r), 0.f, std::cos(r)};
}

Vec3 MAnimal::velocity() const {
    return lastVelocity_;
}

float MAnimal::jumpHeightAt(float speed) const {
    if (speedSet.steps.empty() || speed < kStandingSpeed) return 0.f;
    // Interpolated between the steps, so a horse still speeding up jumps what its pace allows.
    const auto& s = speedSet.steps;
    if (speed <= s.front().speed) return s.front().jumpHeight * speed / std::max(s.front().speed, 0.01f);
    for (size_t i = 1; i < s.size(); ++i) {
        if (speed <= s[i].speed) {
            float t = (speed - s[i - 1].speed) / std::max(s[i].speed - s[i - 1].speed, 0.01f);
            return s[i - 1].jumpHeight + (s[i].jumpHeight - s[i - 1].jumpHeight) * t;
        }
    }
    return s.back().jumpHeight;
}

bool MAnimal::jump() {
    if (!grounded_ || lockHorizontalMovement) return false;
    float h = jumpHeightAt(speed_);
    if (h <= 0.f || gravity <= 0.f) return false;
    verticalSpeed_ = std::sqrt(2.f * gravity * h);
    jumpDuration_ = 2.f * verticalSpeed_ / gravity;
    airTime_ = 0.f;
    takeoffHeight_ = transform().position().y;
    grounded_ = false;
    jumping_ = true;
    onJumpStart();
    return true;
}

void MAnimal::onFixedUpdate() {
    integrate(Time::fixedStep);
}

void MAnimal::integrate(float dt) {
    float target = targetSpeed();
    if (RigidBody* b = body_.get(); b && grounded_) {
        // A fence or a wall took the speed the last step asked for: carry on from what is left, so
        // a horse pressed against a wall stands instead of galloping on the spot.
        Vec3 moved = b->velocity();
        float actual = glm::length(Vec2(moved.x, moved.z));
        speed_ = std::min(speed_, actual + acceleration * dt);
    }
    if (lockHorizontalMovement) {
        speed_ = 0.f;
    } else if (grounded_) {
        // In the air the horse keeps the pace it took off with.
        float rate = target > speed_ ? acceleration : deceleration;
        speed_ = moveTowards(speed_, target, rate * dt);
    }
    if (!lockHorizontalMovement) {
        float turn = std::clamp(movementAxis.x, -1.f, 1.f);
        float rate = (speed_ < kStandingSpeed && target <= 0.f) ? standTurnRate : currentStep().turnRate;
        if (!grounded_) rate *= airTurnFactor;
        yaw_ = wrapDegrees(yaw_ + turn * rate * dt);
    }
    Vec3 v = forward() * speed_;
    followGround(dt, v);
    applyMotion(v, dt);
    lastVelocity_ = v;
}

void MAnimal::followGround(float dt, Vec3& v) {
    Vec3 pos = transform().position();
    float ground = 0.f;
    bool hasGround = probeGround(pos, ground);
    if (grounded_) {
        if (hasGround && ground < pos.y - kMaxStepDown) {
            grounded_ = false; // off a ledge: fall, not a jump
            verticalSpeed_ = 0.f;
            takeoffHeight_ = ground;
        } else {
            v.y = hasGround ? (ground - pos.y) * std::min(1.f, groundFollowRate * dt) / dt : 0.f;
            return;
        }
    }
    // The mean speed over the step keeps the arc exact, so the top of a jump is the height asked for.
    float stepSpeed = verticalSpeed_ - 0.5f * gravity * dt;
    verticalSpeed_ -= gravity * dt;
    airTime_ += dt;
    float floor = hasGround ? ground : takeoffHeight_;
    float next = pos.y + stepSpeed * dt;
    if (verticalSpeed_ < 0.f && next <= floor) {
        v.y = (floor - pos.y) / dt;
        verticalSpeed_ = 0.f;
        grounded_ = true;
        bool wasJump = jumping_;
        jumping_ = false;
        if (wasJump) onLand();
        return;
    }
    v.y = stepSpeed;
}

bool MAnimal::probeGround(const Vec3& at, float& height) const {
    const Entity& self = entity().transform().root().entity();
    const float top = at.y + maxStepUp;
    bool found = false;
    for (const RaycastHit& hit : Physics::raycastAll(at + Vec3(0.f, groundProbeUp, 0.f), {0.f, -1.f, 0.f},
                                                     groundProbeUp + groundProbeDown, groundMask)) {
        Entity* e = hit.entity();
        if (!e) continue;
        const Entity& root = e->transform().root().entity();
        if (&root == &self || root.compareTag("Animal")) continue;
        if (hit.point.y > top) continue; // a pole or a wall top, not the ground
        if (!found || hit.point.y > height) height = hit.point.y;
        found = true;
    }
    return found;
}

void MAnimal::applyMotion(const Vec3& v, float dt) {
    Transform& t = transform();
    t.setRotation(eulerDegrees(0.f, yaw_, 0.f));
    if (RigidBody* b = body_.get()) {
        b->setVelocity(v);
        b->setAngularVelocity(Vec3(0.f));
        return;
    }
    t.setPosition(t.position() + v * dt);
}

} // namespace gallop

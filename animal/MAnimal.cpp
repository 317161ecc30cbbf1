#include "animal/MAnimal.h"

#include <algorithm>
#include <cmath>

#include "animal/GaitCycle.h"
#include "animal/JumpPlanner.h"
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
// Left between the body and what it stops at, so the next step starts clear of it.
constexpr float kSkin = 0.004f;
// Overlaps shallower than this are the solver's business and left alone.
constexpr float kOverlapSlack = 0.005f;
// A face this close to level is ground, which the legs walk on rather than run into.
constexpr float kGroundNormalY = 0.7f;
// A turn may graze scenery this deep; the next step pushes the body back out.
constexpr float kTurnSlack = 0.02f;
// Collide-and-slide passes per step: a corner takes two.
constexpr int kSlides = 3;
// How far to either side of its heading a horse asked to jump looks for the fence, in degrees.
constexpr float kTurningIn = 20.f;
// The lowest rise of a jump over anything.
constexpr float kLeastRise = 0.25f;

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

float MAnimal::perPace(float speed, float MSpeed::*field) const {
    if (speedSet.steps.empty() || speed < kStandingSpeed) return 0.f;
    // Interpolated between the steps, so a horse still speeding up jumps what its pace allows.
    const auto& s = speedSet.steps;
    if (speed <= s.front().speed) return s.front().*field * speed / std::max(s.front().speed, 0.01f);
    for (size_t i = 1; i < s.size(); ++i) {
        if (speed <= s[i].speed) {
            float t = (speed - s[i - 1].speed) / std::max(s[i].speed - s[i - 1].speed, 0.01f);
            return s[i - 1].*field + (s[i].*field - s[i - 1].*field) * t;
        }
    }
    return s.back().*field;
}

float MAnimal::jumpRise() const {
    return grounded_ ? 0.f : std::max(0.f, transform().position().y - takeoffHeight_);
}

float MAnimal::strideLength() const {
    const HorseGait g = gait();
    return g == HorseGait::Stand ? 0.f : speed_ * GaitCycle::shape(g).strideTime;
}

JumpProfile MAnimal::scanAhead(float reach, float turn) {
    std::vector<const Collider*> shapes;
    // The legs' reach is folded for a jump: the legs gather under the horse in its last stride.
    for (const Ref<Collider>& c : bodyShapes())
        if (c && c != legReach) shapes.push_back(c.get());
    const float r = (yaw_ + turn) * kDeg2Rad;
    return JumpPlanner::scan(shapes, legs.get(), {std::sin(r), 0.f, std::cos(r)}, reach, solidMask);
}

float MAnimal::planTakeOff(float within) {
    // Far enough out for the rest of the last stride and the longest arc the pace allows after it.
    const float longest = speed_ * 2.f * std::sqrt(2.f * perPace(speed_, &MSpeed::jumpReach) / gravity);
    float launch = 0.f;
    float at = JumpPlanner::bestTakeOff(scanAhead(within + longest), within, speed_, gravity, launch);
    // Still turning in, the horse has the fence in sight a little to one side.
    for (float turn : {-kTurningIn, kTurningIn})
        if (at < 0.f)
            at = JumpPlanner::bestTakeOff(scanAhead(within + longest, turn), within, speed_, gravity, launch);
    return at;
}

bool MAnimal::jump() {
    if (!grounded_ || lockHorizontalMovement || jumpPending()) return false;
    if (perPace(speed_, &MSpeed::jumpReach) <= 0.f || gravity <= 0.f) return false;
    const float stride = strideLength();
    const float at = planTakeOff(stride);
    if (at <= 0.5f * speed_ * Time::fixedStep)
        takeOff(); // here, or over open ground
    else
        pendingTakeOff_ = stride;
    return true;
}

void MAnimal::takeOff() {
    pendingTakeOff_ = -1.f;
    const float reach = perPace(speed_, &MSpeed::jumpReach);
    if (reach <= 0.f || gravity <= 0.f) return;
    const float most = std::sqrt(2.f * gravity * reach);
    const JumpProfile ahead = scanAhead(speed_ * 2.f * most / gravity);
    float v = JumpPlanner::launchSpeed(ahead, 0.f, speed_, gravity);
    if (v <= 0.f) {
        v = std::sqrt(2.f * gravity * perPace(speed_, &MSpeed::jumpHeight)); // nothing to clear
    } else {
        // Even a low fence is a jump and not a skip; a fence beyond the pace's reach is met by
        // the best it can do, which is a knock.
        v = std::clamp(v, std::sqrt(2.f * gravity * kLeastRise), most);
    }
    verticalSpeed_ = v;
    jumpDuration_ = 2.f * verticalSpeed_ / gravity;
    airTime_ = 0.f;
    takeoffHeight_ = transform().position().y;
    grounded_ = false;
    jumping_ = true;
    setLegsSolid(false);
    onJumpStart();
}

void MAnimal::onFixedUpdate() {
    integrate(Time::fixedStep);
}

void MAnimal::integrate(float dt) {
    if (jumpPending()) {
        // The last stride before the fence: on to the take-off point, looking again each step as
        // the horse turns in, unless stopped or held.
        if (!grounded_ || lockHorizontalMovement || speed_ < kStandingSpeed) {
            pendingTakeOff_ = -1.f;
        } else {
            const float half = 0.5f * speed_ * dt;
            const float at = planTakeOff(pendingTakeOff_);
            if (pendingTakeOff_ <= half || (at >= 0.f && at <= half))
                takeOff(); // this is the step nearest the point, or the stride is over
            else
                pendingTakeOff_ = std::max(0.f, pendingTakeOff_ - speed_ * dt);
        }
    }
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
        const float turned = wrapDegrees(yaw_ + turn * rate * dt);
        // The head swings wide in a turn: beside a wing or a wall it cannot swing into it.
        if (turned != yaw_ && turnFits(turned)) yaw_ = turned;
    }
    Vec3 v = forward() * speed_;
    followGround(dt, v);
    fitLegReach();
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
            setLegsSolid(false);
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
        setLegsSolid(true);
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

const std::vector<Ref<Collider>>& MAnimal::bodyShapes() {
    if (!shapesFound_) {
        shapesFound_ = true;
        for (Collider* c : entity().getComponentsInChildren<Collider>())
            if ((c->enabled() || c == legs.get() || c == legReach.get()) && !c->isTrigger)
                bodyShapes_.emplace_back(c);
    }
    return bodyShapes_;
}

void MAnimal::setLegsSolid(bool on) {
    if (Collider* c = legs.get(); c && c->enabled() != on) c->setEnabled(on);
    // Back on the ground the reach waits for the next step's look at the gait and the room.
    if (Collider* c = legReach.get(); c && !on && c->enabled()) c->setEnabled(false);
}

bool MAnimal::isLegs(const Collider* c) const {
    return c && (c == legs.get() || c == legReach.get());
}

void MAnimal::fitLegReach() {
    Collider* reach = legReach.get();
    if (!reach) return;
    const HorseGait g = gait();
    const bool want = grounded_ && !jumpPending() && (g == HorseGait::Canter || g == HorseGait::Gallop);
    if (want == reach->enabled()) return;
    if (want) {
        // Swung out into a fence the horse stands beside, has just landed over or has knocked, it
        // would put the horse inside it or fling a pole: the legs stay gathered until there is room.
        // Where it stood the step before counts too: a pole's sweep over the step meets the
        // horse's shapes there.
        const Mat4& now = reach->entity().transform().localToWorld();
        const Mat4 before = glm::translate(Mat4(1.f), -lastVelocity_ * Time::fixedStep) * now;
        for (const Mat4* at : {&now, &before})
            for (const Penetration& p : Physics::penetrations(*reach, *at, solidMask))
                if (p.depth > kOverlapSlack && p.out.y <= kGroundNormalY) return;
    }
    reach->setEnabled(want);
}

bool MAnimal::turnFits(float heading) {
    if (!body_) return true;
    const Vec3 pivot = transform().position();
    const Mat4 turn =
        glm::translate(Mat4(1.f), pivot) *
        glm::mat4_cast(glm::angleAxis(deltaAngle(yaw_, heading) * kDeg2Rad, Vec3(0.f, 1.f, 0.f))) *
        glm::translate(Mat4(1.f), -pivot);
    // Loose bodies the turn would swing into, and how far each must go to clear it.
    std::vector<std::pair<RigidBody*, Vec3>> swept;
    bool foldReach = false;
    for (const Ref<Collider>& c : bodyShapes()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        const bool legShape = isLegs(c.get());
        const bool reach = c == legReach;
        float before = 0.f, after = 0.f;
        for (const Penetration& p : Physics::penetrations(*c, solidMask))
            if (!p.collider->attachedRigidBody() && !(legShape && p.out.y > kGroundNormalY))
                before = std::max(before, p.depth);
        for (const Penetration& p :
             Physics::penetrations(*c, turn * c->entity().transform().localToWorld(), solidMask)) {
            if (legShape && p.out.y > kGroundNormalY) continue;
            if (RigidBody* b = p.collider->attachedRigidBody()) {
                if (!reach) swept.emplace_back(b, -p.out * p.depth);
            } else {
                after = std::max(after, p.depth);
            }
        }
        // A shallow graze is pushed out on the next step; deeper, the turn waits. The legs
        // swinging wide gather in instead, as a horse turning beside a fence does.
        if (after > kTurnSlack && after > before) {
            if (!reach) return false;
            foldReach = true;
        }
    }
    for (auto& [body, clear] : swept) body->setVelocity(body->velocity() + clear / Time::fixedStep);
    if (foldReach) legReach->setEnabled(false);
    return true;
}

Vec3 MAnimal::keepClear(const Vec3& v, float dt) {
    struct Shape {
        const Collider* collider;
        bool legs;
    };
    std::vector<Shape> shapes;
    for (const Ref<Collider>& c : bodyShapes())
        if (c && c->isActiveAndEnabled()) shapes.push_back({c.get(), isLegs(c.get())});
    if (shapes.empty()) return v;

    // Out of what the body already stands in, level: a turn beside a wing, a door swinging shut.
    // A loose body it stands in (a pole flung back at it) is put out instead.
    Vec3 push(0.f);
    std::vector<std::pair<RigidBody*, Vec3>> putOut;
    for (const Shape& s : shapes)
        for (const Penetration& p : Physics::penetrations(*s.collider, solidMask)) {
            if (p.depth < kOverlapSlack) continue;
            if (RigidBody* b = p.collider->attachedRigidBody()) {
                auto it = std::find_if(putOut.begin(), putOut.end(), [&](auto& x) { return x.first == b; });
                const Vec3 away = -p.out * p.depth;
                if (it == putOut.end())
                    putOut.emplace_back(b, away);
                else if (glm::length(away) > glm::length(it->second))
                    it->second = away;
                continue;
            }
            if (s.legs && p.out.y > kGroundNormalY) continue;
            Vec3 out(p.out.x, 0.f, p.out.z);
            const float level = glm::length(out);
            if (level < 1e-3f) continue;
            out *= p.depth / level;
            for (int i : {0, 2})
                if (std::abs(out[i]) > std::abs(push[i])) push[i] = out[i];
        }

    for (auto& [body, away] : putOut) body->setVelocity(body->velocity() + away / dt);

    Vec3 motion = v * dt + push;
    Vec3 moved(0.f);
    std::vector<Shove> shoved;
    for (int pass = 0; pass < kSlides; ++pass) {
        const float length = glm::length(motion);
        if (length < 1e-6f) break;
        const Vec3 dir = motion / length;
        float nearest = length;
        Vec3 normal(0.f);
        for (const Shape& s : shapes) {
            // The legs only meet what stands in the horse's way; its rise and fall are the ground's.
            const Vec3 along = s.legs ? Vec3(motion.x, 0.f, motion.z) : motion;
            const float scale = length / std::max(glm::length(along), 1e-6f);
            RaycastHit hit;
            bool found = Physics::sweep(*s.collider, along, hit, solidMask, true, moved);
            if (found && hit.body && !jammed(*hit.body)) {
                // Shoved on, to end the step against the part that met it; met by several parts,
                // against the one that reaches furthest into it.
                auto done = std::find_if(shoved.begin(), shoved.end(),
                                         [&](const Shove& x) { return x.body.get() == hit.body; });
                const float ahead = (length - hit.distance * scale) / dt;
                const Vec3 was = hit.body->velocity();
                const float already = glm::dot(was, dir);
                const Vec3 now = already < ahead ? was + dir * (ahead - already) : was;
                hit.body->setVelocity(now);
                if (done == shoved.end())
                    shoved.push_back({hit.body, now});
                else
                    done->velocity = now;
                found = Physics::sweep(*s.collider, along, hit, solidMask, false, moved);
            }
            if (!found || (s.legs && hit.normal.y > kGroundNormalY)) continue;
            const float at = hit.distance * scale;
            if (at < nearest) {
                nearest = at;
                normal = hit.normal;
            }
        }
        if (nearest >= length) {
            moved += motion;
            break;
        }
        const Vec3 done = dir * std::max(0.f, nearest - kSkin);
        Vec3 rest = motion - done;
        rest -= normal * std::min(0.f, glm::dot(rest, normal));
        moved += done;
        motion = rest;
    }
    shovedLastStep_ = std::move(shoved);
    return moved / dt;
}

// A body shoved last step that has not kept the pace it was given is held by something (a pole
// wedged against a wing): it stops the horse as scenery does.
bool MAnimal::jammed(const RigidBody& body) const {
    for (const Shove& s : shovedLastStep_) {
        if (s.body.get() != &body) continue;
        const float given = glm::length(s.velocity);
        return given > 0.5f && glm::dot(body.velocity(), s.velocity) < 0.5f * given * given;
    }
    return false;
}

void MAnimal::applyMotion(const Vec3& v, float dt) {
    Transform& t = transform();
    t.setRotation(eulerDegrees(0.f, yaw_, 0.f));
    if (RigidBody* b = body_.get()) {
        b->setVelocity(keepClear(v, dt));
        b->setAngularVelocity(Vec3(0.f));
        return;
    }
    t.setPosition(t.position() + v * dt);
}

} // namespace gallop

#include "animal/MAnimalAIControl.h"

#include <algorithm>
#include <cmath>

#include "animal/MAnimal.h"
#include "animal/MWayPoint.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"

namespace gallop {

GALLOP_REGISTER(MAnimalAIControl, .method("setTarget", &MAnimalAIControl::setTarget)
                                      .property("autoNextTarget", &MAnimalAIControl::autoNextTarget)
                                      .property("stoppingDistance", &MAnimalAIControl::stoppingDistance)
                                      .property("slowingDistance", &MAnimalAIControl::slowingDistance)
                                      .property("jumpObstacles", &MAnimalAIControl::jumpObstacles)
                                      .event("onTargetArrived", &MAnimalAIControl::onTargetArrived))

namespace {

// A target that moved this far from where the path was planned to gets a new path.
constexpr float kReplanDistance = 1.f;
// How often the straight way to the target is looked at again, in seconds.
constexpr float kDirectCheckEvery = 0.25f;

float flatDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

} // namespace

MAnimalAIControl::MAnimalAIControl(const MAnimalAIControl& o)
    : Component(o), target(o.target), autoNextTarget(o.autoNextTarget), stoppingDistance(o.stoppingDistance),
      slowingDistance(o.slowingDistance), steerAngle(o.steerAngle), jumpObstacles(o.jumpObstacles) {}

MAnimal* MAnimalAIControl::animal() const {
    return animal_.get();
}

NavAgent* MAnimalAIControl::agent() const {
    return agent_.get();
}

MWayPoint* MAnimalAIControl::targetWayPoint() const {
    Entity* t = target.get();
    return t ? t->getComponent<MWayPoint>() : nullptr;
}

void MAnimalAIControl::onCreate() {
    animal_ = entity().getComponent<MAnimal>();
    agent_ = entity().getComponent<NavAgent>();
    if (!animal_) Log::error("computer rider on '", entity().name(), "' has no MAnimal to ride");
    if (NavAgent* n = agent_.get()) {
        // The agent only plans; the horse's own locomotion moves the body.
        n->updatePosition = false;
        n->updateRotation = false;
    }
    creationStep();
}

void MAnimalAIControl::onStart() {
    if (target) setTarget(target.get());
}

Vec3 MAnimalAIControl::targetPosition() const {
    Entity* t = target.get();
    return t ? t->transform().position() : transform().position();
}

float MAnimalAIControl::arrivalDistance() const {
    MWayPoint* w = targetWayPoint();
    return w ? w->stoppingDistance : stoppingDistance;
}

void MAnimalAIControl::setTarget(Entity* next) {
    if (waitRoutine_) stopRoutine(waitRoutine_);
    waitRoutine_ = 0;
    waiting_ = false;
    arrived_ = false;
    sinceDirectCheck_ = 1e9f; // look at the straight way to the new target at once
    target = next;
    if (!next) {
        if (MAnimal* a = animal_.get()) a->movementAxis = Vec2(0.f);
        if (NavAgent* n = agent_.get()) n->resetPath();
        return;
    }
    plannedFor_ = next->transform().position();
    if (NavAgent* n = agent_.get()) n->setDestination(plannedFor_);
}

bool MAnimalAIControl::crossingLink() const {
    MAnimal* a = animal_.get();
    return a && a->jumping();
}

void MAnimalAIControl::onUpdate() {
    MAnimal* a = animal_.get();
    if (!a || crossingLink()) return;
    frameStep();
    Entity* t = target.get();
    if (!t) {
        a->movementAxis = Vec2(0.f);
        return;
    }
    Vec3 goal = t->transform().position();
    if (arrived_ && !waiting_) {
        // A target that walked off (a checkpoint that jumped elsewhere) is followed again.
        if (flatDistance(goal, transform().position()) > arrivalDistance() + kReplanDistance) {
            setTarget(t);
        } else {
            a->movementAxis = Vec2(0.f);
            return;
        }
    }
    if (waiting_) {
        a->movementAxis = Vec2(0.f);
        return;
    }
    if (flatDistance(goal, plannedFor_) > kReplanDistance) {
        plannedFor_ = goal;
        if (NavAgent* n = agent_.get()) n->setDestination(goal);
    }
    if (flatDistance(goal, transform().position()) <= arrivalDistance()) {
        arrive();
        return;
    }
    steer(*a);
    if (jumpObstacles) lookForObstacle(*a);
}

void MAnimalAIControl::steer(MAnimal& a) {
    Vec3 here = transform().position();
    Vec3 goal = targetPosition();
    // Straight at the target while nothing stands between; the agent's wish otherwise (round
    // obstacles, past other horses). A coarse mesh can route its corridor the long way round,
    // so the straight line is checked first.
    Vec3 dir = goal - here;
    sinceDirectCheck_ += Time::delta();
    if (sinceDirectCheck_ >= kDirectCheckEvery) {
        sinceDirectCheck_ = 0.f;
        direct_ = directWayClear(here, goal);
    }
    if (NavAgent* n = agent_.get(); n && !direct_) {
        Vec3 want = n->desiredVelocity();
        if (glm::length(Vec2(want.x, want.z)) > 0.2f) {
            dir = want;
        } else {
            std::vector<Vec3> corners = n->pathCorners();
            for (const Vec3& c : corners) {
                if (flatDistance(c, here) > 0.5f) {
                    dir = c - here;
                    break;
                }
            }
        }
    }
    if (NavAgent* n = agent_.get()) {
        n->speed = std::max(a.targetSpeed(), a.currentSpeed()) + 1.f;
        n->acceleration = a.acceleration * 2.f;
    }
    float want = std::atan2(dir.x, dir.z) * kRad2Deg;
    float error = deltaAngle(a.heading(), want);
    float turn = std::clamp(error / steerAngle, -1.f, 1.f);
    // Ease off for sharp corners, so the horse turns inside its arc instead of circling the target.
    float forward = std::abs(error) > 75.f ? 0.25f : std::abs(error) > 40.f ? 0.6f : 1.f;
    MWayPoint* w = targetWayPoint();
    bool runsOn = autoNextTarget && w && !w->nextWayPoints.empty();
    if (!runsOn && slowingDistance > 0.f) {
        float left = flatDistance(targetPosition(), here) - arrivalDistance();
        forward = std::min(forward, std::clamp(left / slowingDistance, 0.3f, 1.f));
    }
    a.movementAxis = {turn, forward};
}

bool MAnimalAIControl::directWayClear(const Vec3& from, const Vec3& to) const {
    Vec3 d = to - from;
    d.y = 0.f;
    float len = glm::length(d);
    if (len < 0.5f) return true;
    const MAnimal* a = animal_.get();
    const uint32_t mask = a ? a->groundMask : Physics::allLayers;
    const float size = transform().lossyScale().y;
    for (float h : {0.9f, 1.5f}) {
        for (const RaycastHit& hit : Physics::raycastAll(from + Vec3(0.f, h * size, 0.f), d, len, mask)) {
            Entity* e = hit.entity();
            if (e && !e->transform().root().entity().compareTag("Animal")) return false;
        }
    }
    // The way must stay on the mesh too: no short cut across a pond or off a cliff.
    if (Navigation::navMesh()) {
        for (float t = 0.f; t <= len; t += 2.f) {
            Vec3 p = from + d * (t / len), onMesh;
            if (!Navigation::nearestPoint(p, 1.f, onMesh) || flatDistance(onMesh, p) > 0.4f) return false;
        }
    }
    return true;
}

void MAnimalAIControl::lookForObstacle(MAnimal& a) {
    if (!a.grounded() || a.currentSpeed() < 2.5f) return;
    // Take off about where a rider would: further out the faster the horse goes.
    float lead = std::clamp(a.currentSpeed() * 0.45f, 2.f, 5.5f);
    Vec3 from = transform().position();
    Vec3 fwd = a.forward();
    const uint32_t mask = a.groundMask;
    // Only what the body would meet matters: the legs pass through poles below the belly.
    auto obstacleAt = [&](float height, float reach) -> float {
        for (const RaycastHit& h : Physics::raycastAll(from + Vec3(0.f, height, 0.f), fwd, reach, mask)) {
            Entity* e = h.entity();
            if (e && !e->transform().root().entity().compareTag("Animal")) return h.distance;
        }
        return -1.f;
    };
    const float size = transform().lossyScale().y;
    float d = -1.f;
    for (float h : {0.9f, 1.2f, 1.5f}) d = std::max(d, obstacleAt(h * size, lead));
    if (d < 0.f) return;
    if (d < lead - 1.5f) return; // too close to take off cleanly; run into it
    // Something the horse can clear: nothing at head height just beyond it.
    if (obstacleAt(2.2f * size, lead + 1.f) >= 0.f) return;
    a.jump();
}

void MAnimalAIControl::arrive() {
    arrived_ = true;
    MAnimal* a = animal_.get();
    Entity* reached = target.get();
    onTargetArrived(reached);
    MWayPoint* w = targetWayPoint();
    if (w) {
        if (w->debug) Log::info(entity().name(), " reached ", reached->name());
        w->OnTargetArrived(&transform().root().entity());
    }
    Entity* next = (autoNextTarget && w) ? w->nextWayPoint() : nullptr;
    if (!next) {
        if (a) a->movementAxis = Vec2(0.f);
        if (NavAgent* n = agent_.get()) n->resetPath();
        return;
    }
    // The wait starts first and the game's step follows it, before the horse moves on.
    float wait = w->waitTime();
    waiting_ = true;
    if (a) a->movementAxis = Vec2(0.f);
    if (wait > 0.f) waitRoutine_ = startRoutine(waitThenGo(next, wait));
    nextTargetStep();
    if (wait <= 0.f) setTarget(next);
}

Routine MAnimalAIControl::waitThenGo(Ref<Entity> next, float seconds) {
    co_await Seconds{seconds};
    waitRoutine_ = 0; // this routine is ending; nothing to stop
    setTarget(next.get());
}

} // namespace gallop

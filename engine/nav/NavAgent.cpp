/*
 * Drives one entity along the navigation mesh through a Detour crowd agent, addressed by
 * crowdIndex_, which is negative while there is none. setDestination stores the goal and asks for
 * a path; beforeCrowdUpdate then passes changed settings and an externally moved body to the
 * crowd, and afterCrowdUpdate copies the result back and judges arrival and being stuck. The goal
 * is kept here, not only in the crowd, so onJoinedCrowd can ask for it again when the agent is
 * added anew.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/Navigation.h"

namespace gallop {

GALLOP_REGISTER(NavAgent, .property("speed", &NavAgent::speed)
                              .property("acceleration", &NavAgent::acceleration)
                              .property("angularSpeed", &NavAgent::angularSpeed)
                              .property("radius", &NavAgent::radius)
                              .property("height", &NavAgent::height)
                              .property("baseOffset", &NavAgent::baseOffset)
                              .property("stoppingDistance", &NavAgent::stoppingDistance)
                              .property("updatePosition", &NavAgent::updatePosition)
                              .property("updateRotation", &NavAgent::updateRotation))

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTargetReach = 4.f; // a destination this far off the mesh still counts

Vec3 toVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Covers the states between asking for a target and having an answer; a missing agent isn't
// pending.
bool pending(const dtCrowdAgent* ag) {
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

} // namespace

// A copy (a spawned entity) takes the settings but plans its own way.
NavAgent::NavAgent(const NavAgent& o)
    : Component(o), speed(o.speed), acceleration(o.acceleration), angularSpeed(o.angularSpeed),
      radius(o.radius), height(o.height), baseOffset(o.baseOffset), stoppingDistance(o.stoppingDistance),
      updatePosition(o.updatePosition), updateRotation(o.updateRotation), stuckSeconds(o.stuckSeconds),
      progressStep(o.progressStep) {}

void NavAgent::onEnable() {
    Navigation::addAgent(*this);
    onJoinedCrowd();
}

void NavAgent::onDisable() {
    Navigation::removeAgent(*this);
}

// Runs after the agent is added, since a new crowd agent has neither the current settings nor the
// goal. An arrived agent isn't sent off again.
void NavAgent::onJoinedCrowd() {
    pushed_ = {};
    if (crowdIndex_ < 0) return;
    Navigation::crowd()->setParams(crowdIndex_, *this);
    pushed_ = params();
    if (hasDestination_ && !arrived_) requestTarget();
}

bool NavAgent::requestTarget() {
    NavCrowd* crowd = Navigation::crowd();
    if (!crowd || crowdIndex_ < 0) return false;
    return crowd->requestTarget(crowdIndex_, destination_, kTargetReach);
}

bool NavAgent::setDestination(const Vec3& target) {
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    stuck_ = false;
    sinceProgress_ = 0;
    // Infinity marks that no distance has been measured yet, so the first one counts as progress.
    bestRemaining_ = kInf;
    remaining_ = kInf;
    // False means only that the request failed now; the goal stays stored for the next time the
    // agent joins.
    return requestTarget();
}

void NavAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
    stuck_ = false;
    remaining_ = kInf;
    if (NavCrowd* crowd = Navigation::crowd(); crowd && crowdIndex_ >= 0) crowd->resetTarget(crowdIndex_);
}

float NavAgent::remainingDistance() const {
    // While a path is pending the stored distance may date from before the request, and infinity
    // keeps a caller's distance check from passing early.
    return pathPending() ? kInf : remaining_;
}

bool NavAgent::pathPending() const {
    NavCrowd* crowd = Navigation::crowd();
    return crowd && pending(crowd->agent(crowdIndex_));
}

bool NavAgent::hasPath() const {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd ? crowd->agent(crowdIndex_) : nullptr;
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

bool NavAgent::hasArrived() const {
    return arrived_;
}

void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
}

bool NavAgent::warp(const Vec3& position) {
    NavCrowd* crowd = Navigation::crowd();
    Vec3 onMesh = position;
    unsigned poly = 0;
    // The search reaches 4 radii but at least 2: radius 0.4 gives 2, radius 0.6 gives 2.4. On
    // failure the entity and its agent are left as they were.
    if (!crowd || !crowd->nearest(position, std::max(2.f, radius * 4.f), onMesh, poly)) return false;
    transform().setPosition(onMesh + Vec3(0.f, baseOffset, 0.f));
    // Adding the agent afresh drops the corridor planned from the old place; onJoinedCrowd then
    // plans from the new one.
    if (crowdIndex_ >= 0) crowd->remove(crowdIndex_);
    crowdIndex_ = crowd->add(*this, onMesh);
    onJoinedCrowd();
    return crowdIndex_ >= 0;
}

bool NavAgent::isOnNavMesh() const {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd ? crowd->agent(crowdIndex_) : nullptr;
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

Vec3 NavAgent::velocity() const {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd ? crowd->agent(crowdIndex_) : nullptr;
    return ag ? toVec(ag->vel) : Vec3(0.f);
}

Vec3 NavAgent::desiredVelocity() const {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd ? crowd->agent(crowdIndex_) : nullptr;
    // nvel is the velocity avoidance settled on, before the acceleration limit that shapes vel.
    return ag ? toVec(ag->nvel) : Vec3(0.f);
}

Vec3 NavAgent::nextPosition() const {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd ? crowd->agent(crowdIndex_) : nullptr;
    // baseOffset separates the entity's origin from the crowd's point on the mesh, so it comes off
    // here and goes on in afterCrowdUpdate.
    return ag ? toVec(ag->npos) : transform().position() - Vec3(0.f, baseOffset, 0.f);
}

std::vector<Vec3> NavAgent::pathCorners() const {
    NavCrowd* crowd = Navigation::crowd();
    return crowd && hasPath() ? crowd->corners(crowdIndex_) : std::vector<Vec3>{};
}

void NavAgent::beforeCrowdUpdate(float) {
    NavCrowd* crowd = Navigation::crowd();
    // Comparing on each update lets plain fields be changed at any time without a setter.
    if (Params p = params(); p != pushed_) {
        crowd->setParams(crowdIndex_, *this);
        pushed_ = p;
    }
    if (updatePosition) return;
    // A controller moves the body; the agent plans on from wherever the body got to.
    Vec3 body = transform().position() - Vec3(0.f, baseOffset, 0.f);
    if (!crowd->moveAgent(crowdIndex_, body)) {
        // Carried too far for the corridor to follow (a jump, a fall): start again from here, or
        // wait off the mesh until the body is back near it.
        crowd->remove(crowdIndex_);
        crowdIndex_ = crowd->add(*this, body, true);
        onJoinedCrowd();
    }
}

void NavAgent::turnTowards(const Vec3& direction, float dt) {
    Vec3 flat(direction.x, 0.f, direction.z);
    // Below a speed of 0.1, whose square is 0.01, the direction says little, so the heading stays.
    if (glm::dot(flat, flat) < 0.01f) return;
    // x comes first because yaw 0 faces +z: (1, 0, 0) gives 90 degrees.
    float want = std::atan2(flat.x, flat.z) * kRad2Deg;
    float have = transform().euler().y;
    float step = angularSpeed * dt;
    float d = deltaAngle(have, want);
    // With angularSpeed 120 and dt 0.05 the step is 6 degrees: a gap of -40 turns by -6, a gap of
    // 4 by exactly 4.
    float turn = std::abs(d) <= step ? d : (d > 0 ? step : -step);
    transform().setRotation(eulerDegrees(0.f, have + turn, 0.f));
}

void NavAgent::afterCrowdUpdate(float dt) {
    NavCrowd* crowd = Navigation::crowd();
    const dtCrowdAgent* ag = crowd->agent(crowdIndex_);
    if (!ag || !ag->active) return;
    Vec3 pos = toVec(ag->npos);
    if (updatePosition) transform().setPosition(pos + Vec3(0.f, baseOffset, 0.f));
    if (updateRotation) turnTowards(toVec(ag->vel), dt);

    if (!hasDestination_ || pending(ag)) return;
    float straight = glm::distance(pos, destination_);
    if (arrived_) {
        remaining_ = straight;
        return;
    }
    remaining_ = hasPath() ? crowd->pathLength(crowdIndex_) : straight;
    // A partial path ends short of the destination; the gap still counts, so that waiting at the
    // end of it is no progress.
    if (ag->partial) remaining_ += glm::distance(toVec(ag->corridor.getTarget()), destination_);
    // Our own arrival rule: close enough along the path, or close enough as the crow flies (the
    // crowd may still be swinging round the last corner).
    float near = std::max(stoppingDistance, radius);
    if (remaining_ <= near || straight <= near) {
        arrived_ = true;
        stuck_ = false;
        remaining_ = straight;
        crowd->resetTarget(crowdIndex_);
        return;
    }
    // A stopped agent mustn't use up its stuck allowance.
    if (stopped_) return;
    // Measured from the best so far: with best 10 and progressStep 0.5, 9.6 doesn't count and 9.4
    // does, so slow gains add up while jitter doesn't.
    if (remaining_ < bestRemaining_ - progressStep || bestRemaining_ == kInf) {
        bestRemaining_ = remaining_;
        sinceProgress_ = 0;
        stuck_ = false;
        return;
    }
    sinceProgress_ += dt;
    if (sinceProgress_ >= stuckSeconds) {
        // Stuck: plan again from here, and give the new plan a fresh allowance.
        stuck_ = true;
        ++replans_;
        sinceProgress_ = 0;
        // Starting from the present distance, not infinity, means stuck_ clears only on real
        // progress or a new order. Calling setDestination here would clear it at once.
        bestRemaining_ = remaining_;
        requestTarget();
    }
}

} // namespace gallop

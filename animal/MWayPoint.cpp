/*
 * Keeps the registry of enabled waypoints and answers a computer horse's questions: how long to
 * wait, where to go next, which waypoint is nearest. Enabling adds a waypoint to the registry, and
 * disabling or destroying removes it, so nearest() can follow the raw pointers without checking
 * them.
 */
#include "animal/MWayPoint.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Transform.h"

namespace gallop {

GALLOP_REGISTER(MWayPoint, .property("MinWaitTime", &MWayPoint::MinWaitTime)
                               .property("MaxWaitTime", &MWayPoint::MaxWaitTime)
                               .property("debug", &MWayPoint::debug)
                               .property("stoppingDistance", &MWayPoint::stoppingDistance)
                               .event("OnTargetArrived", &MWayPoint::OnTargetArrived))

float MWayPoint::waitTime() const {
    // The limits may come in either order and negatives count as zero: a minimum of 5 with a
    // maximum of 2 still waits 2 to 5 seconds.
    float lo = std::max(0.f, std::min(MinWaitTime, MaxWaitTime));
    float hi = std::max(0.f, std::max(MinWaitTime, MaxWaitTime));
    return hi > lo ? Random::range(lo, hi) : lo;
}

Entity* MWayPoint::nextWayPoint() const {
    std::vector<Entity*> open;
    for (const Ref<Entity>& r : nextWayPoints)
        if (Entity* e = r.get(); e && e->activeInHierarchy()) open.push_back(e);
    if (open.empty()) return nullptr;
    return open[static_cast<size_t>(Random::range(0, static_cast<int>(open.size())))];
}

MWayPoint* MWayPoint::nearest(const Vec3& position) {
    MWayPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (MWayPoint* w : WayPoints) {
        Vec3 d = w->transform().position() - position;
        d.y = 0.f;
        float dist = glm::length(d);
        // The strict comparison lets the waypoint enabled first win a tie; an empty registry
        // leaves best null.
        if (dist < bestDistance) {
            bestDistance = dist;
            best = w;
        }
    }
    return best;
}

MWayPoint::~MWayPoint() {
    // A world torn down without the usual hooks must not leave the registry pointing at nothing.
    std::erase(WayPoints, this);
}

void MWayPoint::onEnable() {
    // The search keeps a waypoint from being listed twice if it is enabled again.
    if (std::find(WayPoints.begin(), WayPoints.end(), this) == WayPoints.end()) WayPoints.push_back(this);
}

void MWayPoint::onDisable() {
    std::erase(WayPoints, this);
}

} // namespace gallop

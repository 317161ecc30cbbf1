// A waypoint for computer horses: a spot (usually with a trigger volume) that names the waypoints
// to head for next, how close counts as arrived and how long to wait there. Every enabled waypoint
// sits in the registry WayPoints, so a controller can find the nearest one to start from.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace gallop {

class MWayPoint : public Component {
    GALLOP_COMPONENT(MWayPoint)
public:
    // Enabled waypoints, in the order they were enabled.
    static inline std::vector<MWayPoint*> WayPoints;

    float MinWaitTime = 0.f;
    float MaxWaitTime = 0.f;
    Vec4 DebugColor{1.f, 0.f, 0.f, 1.f};
    std::vector<Ref<Entity>> nextWayPoints;
    // Raised with the horse's root entity when a computer horse arrives here.
    Event<Entity*> OnTargetArrived;
    bool debug = true;
    // A horse this close (on the ground plane) has arrived.
    float stoppingDistance = 2.f;

    // A wait between MinWaitTime and MaxWaitTime.
    float waitTime() const;
    // One of nextWayPoints, chosen at random among those still there and active; null when none.
    Entity* nextWayPoint() const;
    static MWayPoint* nearest(const Vec3& position);

    MWayPoint() = default;
    MWayPoint(const MWayPoint&) = default;
    ~MWayPoint() override;

    void onEnable() override;
    void onDisable() override;
};

} // namespace gallop

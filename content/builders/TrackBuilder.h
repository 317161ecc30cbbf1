// The lap race's track on the grass: the sand going between white rails inside and out, the twelve
// waypoint gates across it in riding order (a trigger, a red and a white flag on posts, and a
// chequered finish arch kept hidden until the race needs it), the start line, the starting gate
// with a stall for each horse and doors that swing open on their animators, and the four extra
// obstacles, hidden until the level calls for them. Shapes and the navigation mesh the computer
// horses ride on are made on the loading worker.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "content/records/TrackPlan.h"
#include "engine/core/Entity.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"

namespace gallop {
class NavMesh;
class Clip;
} // namespace gallop

namespace gallop::game {
class RaceWayPoint;
}

namespace gallop::content {

struct PlayLook;

struct TrackShapes {
    MeshPtr going, rails, gateFlags, startLine;
    std::shared_ptr<const TriangleMesh> railWalls;
    MeshPtr finishArch;          // in a waypoint's frame
    MeshPtr gateFrame, doorLeaf; // in the gate's frame; a leaf from its hinge along +X
    MeshPtr hedge, hedgeBase;    // in a hurdle's frame
    std::shared_ptr<const Clip> doorsOpen;
    std::shared_ptr<NavMesh> nav;
};

struct TrackObjects {
    Ref<Entity> waypoints; // the twelve gates, child 0 the start line
    std::vector<game::RaceWayPoint*> gates;
    std::vector<Ref<Entity>> doors; // each with its animator, off
    std::vector<Ref<Entity>> hurdles;
    Ref<Entity> startLine;
};

class TrackBuilder {
public:
    static constexpr int kStalls = 3;
    static constexpr float kStallWidth = 2.6f;
    static constexpr float kStallDepth = 3.2f;
    // From the stalls' middle to the start line: the horses are on it within a stride or two.
    static constexpr float kGateBehindStart = 4.5f;
    // A computer horse has reached a gate this near its middle; the gates span the whole going.
    static constexpr float kArrival = 5.f;
    // Where the horse in stall I waits (0 by the outer rail, 1 on the centre line), facing the way
    // of the race.
    static TrackPoint stall(const TrackPlan& plan, int i);

    static TrackShapes plan(const TrackPlan& plan);
    // The start line goes with the race's own dressing, which chapter 1 hides.
    static TrackObjects build(const TrackPlan& plan, const TrackShapes& shapes, const PlayLook& look,
                              Entity* raceDressing);
};

} // namespace gallop::content

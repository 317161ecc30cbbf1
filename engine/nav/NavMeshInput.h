// Neutral input of a navigation mesh build: walkable triangles, boxes that block walking, and the
// size of the agents that will walk it. Plain data, so a scene's prepare step can fill it off the
// main thread.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"

namespace gallop {

// A solid box (a fence, a wall, a hurdle's wing): the ground under it and within an agent's radius
// of it is cut out of the mesh.
struct NavObstacle {
    Vec3 center{0.f};
    Vec3 halfExtents{0.5f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct NavBuildSettings {
    float cellSize = 0.3f;    // horizontal voxel size in metres
    float cellHeight = 0.1f;  // vertical voxel size; the mesh lies up to this above the ground
    float agentRadius = 0.6f; // kept away from walls and obstacles
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.5f; // highest step an agent walks up
    float agentMaxSlope = 40.f; // degrees
    float minRegionArea = 8.f;  // square metres; smaller islands are dropped
    float mergeRegionArea = 20.f;
    float maxEdgeLength = 12.f;
    float maxSimplificationError = 1.3f;
    float detailSampleDistance = 6.f; // in cells; 0 keeps the coarse heights only
    float detailSampleMaxError = 1.f; // in cell heights
};

struct NavMeshInput {
    TriangleMesh ground; // world space
    std::vector<NavObstacle> obstacles;
    NavBuildSettings settings;
};

} // namespace gallop

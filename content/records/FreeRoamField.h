// The free-roam field's layout, shared by the scene and its checks: a rolling meadow inside a
// post-and-rail fence, where the checkpoint's parent stands, where the ride starts, and the
// groves, bales and log jumps on the grass.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace gallop::content {

struct FreeRoamLog {
    Vec3 at;
    float yaw; // degrees; the logs lie along the local x
};

class FreeRoamField {
public:
    // The fence line, centred on the origin: 160 x 120 m.
    static constexpr float kHalfX = 80.f;
    static constexpr float kHalfZ = 60.f;

    // The checkpoint lands at x -100..16 and z -33..58 of its parent's space: this origin puts
    // that range in the middle of the field, 22 m inside the fence across and 14 m along.
    static Vec3 checkpointOrigin() { return {42.f, 0.f, -12.5f}; }
    static Vec3 start() { return {-62.f, 0.f, -42.f}; }
    static constexpr float kStartHeading = 55.f; // towards the middle of the field

    // Gentle swells inside the fence, so the horses keep their footing; hills rise beyond it.
    static float groundHeight(float x, float z);

    static std::vector<Vec3> trees(); // trunk feet on y 0; groves inside, a wood beyond the fence
    static std::vector<Vec3> bales();
    static std::vector<FreeRoamLog> logs();
};

} // namespace gallop::content

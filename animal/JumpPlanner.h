// How a horse sizes a jump to what stands in front of it. Before take-off it looks down the line
// it is heading along and finds, at each distance ahead, how far its body would have to rise to
// pass over whatever is there (a pole, a wall, a hedge) with a little to spare; the jump is then
// the lowest ballistic arc that stays above that, so a low fence gets a short hop and a high or
// wide one a longer flight. The same profile tells where, within the last stride, the take-off is
// easiest, which is where a horse asked early puts its feet.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace gallop {

class Collider;

struct JumpProfile {
    // Metres between samples along the line; sample i is i * step ahead of the horse.
    float step = 0.1f;
    // How far the horse's root must rise at each sample for its body to pass over what is there,
    // margin included; 0 where nothing is in the way.
    std::vector<float> need;

    bool clear() const;
};

class JumpPlanner {
public:
    // What the body clears a fence by at the least, at the worst point of its pass.
    static constexpr float kMargin = 0.04f;
    // Gaps shorter than this between things in the way belong to one fence (an oxer's rails).
    static constexpr float kSameFence = 0.6f;
    // The nearest a take-off point is planned to where the fence starts.
    static constexpr float kBeforeFence = 0.3f;
    static constexpr float kImpossible = std::numeric_limits<float>::infinity();

    // The profile REACH metres along FORWARD from where the shapes stand now, on LAYERS. The legs
    // fold up under the body in flight: what they would touch only needs them off the ground.
    static JumpProfile scan(const std::vector<const Collider*>& body, const Collider* legs,
                            const Vec3& forward, float reach, uint32_t layers);

    // The vertical speed at take-off that carries the root over the first fence of PROFILE beyond
    // FROM metres, taking off there at SPEED across the ground: 0 when nothing is in the way,
    // kImpossible when the fence starts under the horse.
    static float launchSpeed(const JumpProfile& profile, float from, float speed, float gravity);

    // The take-off point within the first WITHIN metres that needs the least effort for the first
    // fence ahead, and that effort (its launch speed); -1 when nothing is in the way.
    static float bestTakeOff(const JumpProfile& profile, float within, float speed, float gravity,
                             float& launch);
};

} // namespace gallop

// The stride of each gait as pure functions of the phase (0..1 over one stride): which feet are on
// the ground, and the joint angles, body bob, head nod and tail swing the gait clips are sampled from.
#pragma once

#include <array>

#include "animal/HorseGait.h"

namespace gallop {

struct GaitShape {
    const char* name;
    int beats;
    std::array<float, kLegCount> footfall; // touch-down phase of LH, LF, RH, RF
    float duty;                            // share of the stride a foot is on the ground
    float strideTime;                      // seconds, at the nominal speed
    float nominalSpeed;                    // m/s the stride time belongs to
    float reach;                           // degrees the upper leg swings either side of vertical
    float lift;                            // degrees the knee or hock folds at mid swing
    float bob;                             // metres the body rises and falls
    int bobsPerStride;
    float lowestAt; // phase at which the body sits lowest
    float nod;      // degrees the head dips
    int nodsPerStride;
    float tailSway; // degrees the tail swings side to side
};

// Joint angles of one leg in degrees about the body's right (X) axis. A positive angle swings the
// foot backwards: `upper` is the shoulder or hip, `lower` the knee (fore, folds back, positive) or
// the hock (hind, folds forward, negative).
struct LegPose {
    float upper = 0;
    float lower = 0;
};

class GaitCycle {
public:
    static const GaitShape& shape(HorseGait gait);
    static float wrap(float phase);
    // Where the leg is in its own cycle: 0 at touch-down, the stance until the duty, then the swing.
    static float legPhase(HorseGait gait, Leg leg, float phase);
    static bool footDown(HorseGait gait, Leg leg, float phase);
    static int feetDown(HorseGait gait, float phase);
    static LegPose legPose(HorseGait gait, Leg leg, float phase);
    // A pose held to the joints' range: the knee folds only back, the hock only forward, and
    // neither lets the cannon swing more than kMaxCannon degrees from straight down.
    static LegPose limit(Leg leg, LegPose pose);
    static constexpr float kMaxCannon = 80.f;
    static constexpr float kHockOpens = 12.f;
    // The hock folds less than the knee.
    static constexpr float kHockShare = 0.8f;
    static float bodyBob(HorseGait gait, float phase); // metres, 0 on average
    static float headNod(HorseGait gait, float phase); // degrees, positive dips the nose
    static float tailSwing(HorseGait gait, float phase);
};

} // namespace gallop

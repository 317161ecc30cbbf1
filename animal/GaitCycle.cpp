#include "animal/GaitCycle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace gallop {

namespace {

// Footfalls from the riding manuals; the duty factors are a touch below the usual figures for
// canter and gallop so that the suspension after the leading fore shows.
const GaitShape kShapes[] = {
    {"Stand", 0, {0.f, 0.f, 0.f, 0.f}, 1.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1, 0.f, 0.f, 1, 2.f},
    {"Walk", 4, {0.f, 0.25f, 0.5f, 0.75f}, 0.6f, 1.0f, 1.65f, 18.f, 55.f, 0.015f, 2, 0.12f, 6.f, 2, 6.f},
    {"Trot", 2, {0.f, 0.5f, 0.5f, 0.f}, 0.45f, 0.7f, 3.5f, 21.f, 80.f, 0.04f, 2, 0.22f, 1.f, 2, 8.f},
    {"Canter", 3, {0.f, 0.33f, 0.33f, 0.66f}, 0.3f, 0.6f, 6.f, 24.f, 85.f, 0.05f, 1, 0.45f, 8.f, 1, 10.f},
    {"Gallop", 4, {0.f, 0.4f, 0.1f, 0.5f}, 0.3f, 0.45f, 11.f, 25.f, 100.f, 0.06f, 1, 0.35f, 6.f, 1, 12.f},
};

constexpr float kTwoPi = 2.f * kPi;

} // namespace

const GaitShape& GaitCycle::shape(HorseGait gait) {
    return kShapes[static_cast<int>(gait)];
}

float GaitCycle::wrap(float phase) {
    float p = phase - std::floor(phase);
    return p >= 1.f ? 0.f : p;
}

float GaitCycle::legPhase(HorseGait gait, Leg leg, float phase) {
    return wrap(phase - shape(gait).footfall[static_cast<int>(leg)]);
}

bool GaitCycle::footDown(HorseGait gait, Leg leg, float phase) {
    if (gait == HorseGait::Stand) return true;
    return legPhase(gait, leg, phase) < shape(gait).duty;
}

int GaitCycle::feetDown(HorseGait gait, float phase) {
    int n = 0;
    for (int i = 0; i < kLegCount; ++i) n += footDown(gait, static_cast<Leg>(i), phase) ? 1 : 0;
    return n;
}

LegPose GaitCycle::legPose(HorseGait gait, Leg leg, float phase) {
    if (gait == HorseGait::Stand) return {};
    const GaitShape& s = shape(gait);
    const bool fore = isFore(leg);
    // The hind leg drives from further back than it reaches; the fore reaches as far as it pushes.
    const float back = fore ? s.reach : 1.2f * s.reach;
    const float front = fore ? s.reach : 0.8f * s.reach;
    float u = legPhase(gait, leg, phase);
    LegPose pose;
    float fold;
    if (u < s.duty) {
        // Stance: the hoof stays put while the body passes over it, so the leg sweeps back evenly
        // and the joint gives a little under the weight.
        float t = u / s.duty;
        pose.upper = -front + (front + back) * t;
        fold = 4.f * std::sin(kPi * t);
    } else {
        // Swing: the leg comes forward on an eased arc. The joint folds most a little before mid
        // swing, lifting the hoof clear behind, and opens again as the leg reaches out to land.
        float t = (u - s.duty) / (1.f - s.duty);
        pose.upper = back + (-front - back) * 0.5f * (1.f - std::cos(kPi * t));
        fold = s.lift * std::pow(std::sin(kPi * t), 1.5f) * (1.2f - 0.4f * t);
    }
    pose.lower = fore ? fold : -kHockShare * fold;
    return limit(leg, pose);
}

LegPose GaitCycle::limit(Leg leg, LegPose pose) {
    // Knees only fold back and hocks only forward (a hock may open a little past its standing
    // angle as the leg pushes, never to straight); and the cannon never swings past kMaxCannon
    // from straight down, so the hoof stays below its knee or hock.
    if (isFore(leg))
        pose.lower = std::clamp(pose.lower, 0.f, std::max(0.f, kMaxCannon - pose.upper));
    else
        pose.lower = std::clamp(pose.lower, std::min(0.f, -kMaxCannon - pose.upper), kHockOpens);
    return pose;
}

float GaitCycle::bodyBob(HorseGait gait, float phase) {
    const GaitShape& s = shape(gait);
    return -s.bob * std::cos(kTwoPi * s.bobsPerStride * (phase - s.lowestAt));
}

float GaitCycle::headNod(HorseGait gait, float phase) {
    const GaitShape& s = shape(gait);
    // The head goes down as the fore takes the weight, a little after the body's lowest point.
    return 0.5f * s.nod * (1.f + std::cos(kTwoPi * s.nodsPerStride * (phase - s.lowestAt - 0.05f)));
}

float GaitCycle::tailSwing(HorseGait gait, float phase) {
    return shape(gait).tailSway * std::sin(kTwoPi * phase);
}

} // namespace gallop

#include "animal/JumpPhases.h"

#include <algorithm>

namespace gallop {

namespace {

float smooth(float t, float a, float b) {
    float u = std::clamp((t - a) / (b - a), 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

} // namespace

bool JumpPhases::planted(Leg leg, float u) {
    switch (leg) {
    case Leg::LH:
    case Leg::RH:
        return u < kPushEnds || u >= kHindsLand;
    case Leg::LF:
        return u >= kLeadLands;
    case Leg::RF:
        return u >= kOtherLands;
    }
    return false;
}

std::array<bool, kLegCount> JumpPhases::contacts(float u) {
    std::array<bool, kLegCount> out{};
    for (int i = 0; i < kLegCount; ++i) out[size_t(i)] = planted(Leg(i), u);
    return out;
}

float JumpPhases::grounding(float u) {
    // The push lets go of the ground over the first stretch of the arc; the reach for the
    // landing takes it back in time for the leading fore.
    if (u < 0.5f) return 1.f - smooth(u, kPushEnds, 0.32f);
    return smooth(u, 0.6f, kLeadLands);
}

} // namespace gallop

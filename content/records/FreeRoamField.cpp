#include "content/records/FreeRoamField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RandomStream.h"

namespace gallop::content {

namespace {

float smooth01(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

struct Grove {
    Vec2 centre;
    float radius;
    int trees;
};

// Corners and edges of the field, where they shade the rail without blocking the open middle,
// and one small clump in the middle to ride round.
const Grove kGroves[] = {
    {{-68.f, 42.f}, 8.f, 7}, {{66.f, 44.f}, 9.f, 8},  {{68.f, -46.f}, 7.f, 6},
    {{-18.f, 52.f}, 6.f, 5}, {{12.f, -53.f}, 6.f, 5}, {{-6.f, 6.f}, 3.5f, 3},
};

} // namespace

float FreeRoamField::groundHeight(float x, float z) {
    // Under a metre either way with slopes of a few degrees: a canter never trips on it.
    const float swell = 0.55f * std::sin(x * 0.045f + 0.4f) * std::cos(z * 0.055f - 0.3f) +
                        0.3f * std::sin((x + z) * 0.028f + 1.1f);
    // Outside the fence the land climbs to a skyline of hills.
    const float out = std::max(std::abs(x) - kHalfX, std::abs(z) - kHalfZ);
    const float hills = 7.f * (1.f + 0.5f * std::sin(x * 0.031f + 0.7f) * std::cos(z * 0.027f));
    return swell + smooth01(6.f, 70.f, out) * hills;
}

std::vector<Vec3> FreeRoamField::trees() {
    std::vector<Vec3> out;
    // Trunks are solid: they are placed by a stream that draws alike with every standard library.
    RandomStream rng(11);
    for (const Grove& g : kGroves)
        for (int i = 0; i < g.trees; ++i) {
            const float a = float(i) * 2.39996f + rng.value(),
                        r = g.radius * std::sqrt((float(i) + 0.5f) / float(g.trees));
            out.push_back({g.centre.x + std::cos(a) * r, 0.f, g.centre.y + std::sin(a) * r});
        }
    // The wood round the outside, thinned where it would stand in the rail.
    for (int i = 0; i < 70; ++i) {
        const float a = rng.value() * 2.f * kPi, r = 1.f + 0.35f * rng.value();
        const Vec3 p(std::cos(a) * (kHalfX + 14.f) * r * 1.15f, 0.f,
                     std::sin(a) * (kHalfZ + 14.f) * r * 1.15f);
        if (std::abs(p.x) < kHalfX + 6.f && std::abs(p.z) < kHalfZ + 6.f) continue;
        out.push_back(p);
    }
    return out;
}

std::vector<Vec3> FreeRoamField::bales() {
    return {{-36.f, 0.f, -6.f}, {-34.6f, 0.f, -6.4f}, {-35.3f, 0.f, -4.8f},
            {26.f, 0.f, 24.f},  {27.3f, 0.f, 24.6f},  {42.f, 0.f, -30.f},
            {-46.f, 0.f, 22.f}, {-44.7f, 0.f, 22.5f}, {8.f, 0.f, 38.f}};
}

std::vector<FreeRoamLog> FreeRoamField::logs() {
    return {{{-20.f, 0.f, -2.f}, 90.f},
            {{22.f, 0.f, -8.f}, 30.f},
            {{2.f, 0.f, 28.f}, 0.f},
            {{-40.f, 0.f, -26.f}, 60.f},
            {{46.f, 0.f, 14.f}, 100.f}};
}

} // namespace gallop::content

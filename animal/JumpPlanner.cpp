#include "animal/JumpPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace gallop {

namespace {

// The shapes are dropped from this far above where they stand onto what is ahead: higher than any
// fence a horse takes, so the drop starts clear of it.
constexpr float kDropFrom = 4.f;

// Where the first fence beyond FROM starts and ends (sample indices, end exclusive); false when
// nothing is in the way.
bool firstFence(const JumpProfile& p, float from, size_t& begin, size_t& end) {
    const size_t n = p.need.size();
    size_t i = size_t(std::max(0.f, std::ceil(from / p.step)));
    while (i < n && p.need[i] <= 0.f) ++i;
    if (i >= n) return false;
    begin = i;
    const size_t gap = size_t(std::ceil(JumpPlanner::kSameFence / p.step));
    size_t last = i;
    for (; i < n && i - last <= gap; ++i)
        if (p.need[i] > 0.f) last = i;
    end = last + 1;
    return true;
}

} // namespace

bool JumpProfile::clear() const {
    return std::none_of(need.begin(), need.end(), [](float n) { return n > 0.f; });
}

JumpProfile JumpPlanner::scan(const std::vector<const Collider*>& body, const Collider* legs,
                              const Vec3& forward, float reach, uint32_t layers) {
    JumpProfile p;
    const Vec3 along = glm::normalize(Vec3(forward.x, 0.f, forward.z));
    const size_t n = size_t(std::max(0.f, reach) / p.step) + 1;
    p.need.assign(n, 0.f);
    const Vec3 down(0.f, -(kDropFrom + kMargin), 0.f);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 shift = along * (float(i) * p.step) + Vec3(0.f, kDropFrom, 0.f);
        float need = 0.f;
        for (const Collider* c : body) {
            RaycastHit hit;
            if (!c || !Physics::sweep(*c, down, hit, layers, true, shift)) continue;
            const float rise = kDropFrom - hit.distance; // where the shape rests on it
            need = std::max(need, c == legs ? kMargin : rise + kMargin);
        }
        p.need[i] = need;
    }
    return p;
}

float JumpPlanner::launchSpeed(const JumpProfile& p, float from, float speed, float gravity) {
    size_t begin = 0, end = 0;
    if (!firstFence(p, from, begin, end)) return 0.f;
    if (speed <= 0.f) return kImpossible;
    // The arc y(t) = v t - g t^2 / 2 must stay above each sample's need: v >= need / t + g t / 2.
    float v = 0.f;
    for (size_t i = begin; i < end; ++i) {
        if (p.need[i] <= 0.f) continue;
        const float t = (float(i) * p.step - from) / speed;
        if (t <= 1e-3f) return kImpossible;
        v = std::max(v, p.need[i] / t + 0.5f * gravity * t);
    }
    return v;
}

float JumpPlanner::bestTakeOff(const JumpProfile& p, float within, float speed, float gravity,
                               float& launch) {
    size_t begin = 0, end = 0;
    launch = 0.f;
    if (!firstFence(p, 0.f, begin, end)) return -1.f;
    // Only points before the fence, and a step's travel short of it: the horse reaches the point
    // only to within a fixed step.
    const float last = std::min(within, float(begin) * p.step - kBeforeFence);
    float best = 0.f;
    launch = launchSpeed(p, 0.f, speed, gravity);
    for (float s = p.step; s <= last + 1e-4f; s += p.step) {
        const float v = launchSpeed(p, s, speed, gravity);
        if (v < launch) {
            launch = v;
            best = s;
        }
    }
    return best;
}

} // namespace gallop

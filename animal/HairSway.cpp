#include "animal/HairSway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {

GALLOP_REGISTER(HairSway)

namespace {

// The shortest turn taking unit vector a onto unit vector b.
Quat turnBetween(const Vec3& a, const Vec3& b) {
    const float d = glm::dot(a, b);
    if (d < -0.9999f) {
        Vec3 axis = glm::cross(Vec3(1.f, 0.f, 0.f), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vec3(0.f, 1.f, 0.f), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const Vec3 c = glm::cross(a, b);
    return glm::normalize(Quat(1.f + d, c.x, c.y, c.z));
}

float angleBetween(const Vec3& a, const Vec3& b) {
    return std::acos(std::clamp(glm::dot(a, b), -1.f, 1.f));
}

// Where a link's tip would be in the pose, with its own joint unturned.
Vec3 posedTip(const Transform& joint, const Vec3& tip) {
    const Transform* parent = joint.parent();
    const Vec3 local = joint.localPosition() + tip;
    return parent ? parent->transformPoint(local) : local;
}

} // namespace

void HairSway::onEnable() {
    state_.assign(chains.size(), {});
    for (size_t c = 0; c < chains.size(); ++c)
        for (const Link& l : chains[c].links) {
            State s;
            s.joint = entity().find(l.path);
            state_[c].push_back(s);
        }
}

void HairSway::onLateUpdate() {
    const float dt = Time::delta();
    if (dt <= 0.f) return;
    for (size_t c = 0; c < chains.size() && c < state_.size(); ++c) step(chains[c], state_[c], dt);
}

void HairSway::step(Chain& chain, std::vector<State>& states, float dt) {
    for (size_t i = 0; i < states.size() && i < chain.links.size(); ++i) {
        State& s = states[i];
        Entity* e = s.joint.get();
        if (!e) continue;
        Transform& j = e->transform();
        const Vec3 tipLocal = chain.links[i].tip;
        const float tipLength = glm::length(tipLocal);
        if (tipLength < 1e-5f) continue;
        const Vec3 base = j.position();
        const Vec3 target = posedTip(j, tipLocal);
        const float length = glm::length(target - base);
        // The first frame, or the horse put somewhere else: start from the pose, at rest.
        if (!s.placed || glm::length(target - s.target) > 2.f) {
            s.tip = target;
            s.velocity = Vec3(0.f);
            s.target = target;
            s.placed = true;
        }
        const Vec3 poseVelocity = (target - s.target) / dt;
        const Vec3 from = s.target, before = s.tip;
        s.target = target;
        // Small steps keep the spring steady whatever the frame time.
        const int steps = std::clamp(int(std::ceil(dt * 120.f)), 1, 8);
        const float h = dt / float(steps);
        for (int k = 0; k < steps; ++k) {
            // Where the pose is as this small step begins, so a steady pose leaves no pull.
            const Vec3 goal = from + (target - from) * (float(k) / float(steps));
            const Vec3 pull = chain.stiffness * (goal - s.tip) - chain.damping * (s.velocity - poseVelocity);
            const Vec3 air = -chain.drag * s.velocity;
            s.velocity += (pull + air + Vec3(0.f, -chain.gravity, 0.f)) * h;
            s.tip += s.velocity * h;
        }
        // The hair does not stretch, and swings no further than it can from the pose.
        Vec3 dir = s.tip - base;
        const Vec3 want = glm::normalize(target - base);
        dir = glm::length(dir) > 1e-6f ? glm::normalize(dir) : want;
        const float swung = angleBetween(dir, want);
        const float limit = chain.maxSwing * kDeg2Rad;
        if (swung > limit)
            dir = glm::normalize(glm::slerp(Quat(1.f, 0.f, 0.f, 0.f), turnBetween(want, dir), limit / swung) *
                                 want);
        s.tip = base + dir * length;
        // The velocity is what the tip really did this frame, held to its length.
        s.velocity = (s.tip - before) / dt;
        // Turn the joint so its hair points at the tip.
        const Quat parent = j.parent() ? j.parent()->rotation() : Quat(1.f, 0.f, 0.f, 0.f);
        const Vec3 localDir = glm::normalize(glm::inverse(parent) * dir);
        j.setLocalRotation(turnBetween(tipLocal / tipLength, localDir));
    }
}

float HairSway::swing(size_t chain, size_t link) const {
    if (chain >= state_.size() || link >= state_[chain].size() || chain >= chains.size()) return 0.f;
    const Entity* e = state_[chain][link].joint.get();
    if (!e) return 0.f;
    const Transform& j = e->transform();
    const Vec3 tip = chains[chain].links[link].tip;
    const Vec3 base = j.position();
    const Vec3 now = glm::normalize(j.transformPoint(tip) - base);
    const Vec3 posed = glm::normalize(posedTip(j, tip) - base);
    return angleBetween(now, posed) * kRad2Deg;
}

} // namespace gallop

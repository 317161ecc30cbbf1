#include "game/riding/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/ride/Hurdle.h"
#include "game/riding/CameraTarget.h"
#include "game/riding/SmoothFollow.h"

namespace gallop::game {

GALLOP_REGISTER(CameraClearance, .property("margin", &CameraClearance::margin)
                                     .property("radius", &CameraClearance::radius)
                                     .property("minDistance", &CameraClearance::minDistance)
                                     .property("returnTime", &CameraClearance::returnTime))

namespace {

// A critically damped spring: starts and stops gently, never overshoots the target.
float easeTowards(float current, float target, float& speed, float time, float dt) {
    const float omega = 2.f / std::max(time, 1e-4f);
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * dt;
    speed = (speed - omega * pull) * decay;
    float out = target + (change + pull) * decay;
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        speed = 0.f;
    }
    return out;
}

// Some of a hurdle: its wings and frame as much as its poles. The camera goes past one at every
// jump, and a pull-in for each would have it twitch at every fence.
bool partOfHurdle(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t->entity().getComponent<Hurdle>()) return true;
    return false;
}

// Eased out this close to the follow's own place, the camera is handed back to it.
constexpr float kSettled = 1e-3f;
// Moved further than this from where it was shown, the camera has been placed again by the follow.
constexpr float kMoved = 1e-4f;
// Ray casts per frame to find a place the focus can be seen from, the last of them checking it.
constexpr int kTries = 4;
// How far above a spot the camera has sunk into something it looks for that something's top.
constexpr float kHeadroom = 3.f;
// Ducking under a roof: the line of sight passes this far under its edge, and the camera goes no
// lower than this under the focus (else it comes in instead).
constexpr float kDuckGap = 0.15f;
constexpr float kDuckBelowFocus = 0.3f;

} // namespace

void CameraClearance::onDisable() {
    release();
}

bool CameraClearance::blocked(const Vec3& from, const Vec3& to, RaycastHit& hit) const {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    bool found = false;
    for (const RaycastHit& h : Physics::raycastAll(from, d, length, layerMask)) {
        // Only what stands still is scenery: horses, poles knocked loose and anything else with a
        // body move through the view and out again.
        if (h.body || Hurdle::isHorse(*h.collider) || partOfHurdle(*h.collider)) continue;
        hit = h;
        found = true;
        break;
    }
    for (const RaycastHit& h : Physics::raycastAll(from, d, length, markerMask, true)) {
        if (!h.collider->isTrigger || (found && h.distance >= hit.distance)) continue;
        hit = h;
        found = true;
        break;
    }
    return found;
}

bool CameraClearance::inside(const Vec3& at) const {
    for (const Collider* c : Physics::overlapSphere(at, radius, layerMask))
        if (!c->attachedRigidBody() && !Hurdle::isHorse(*c)) return true;
    for (const Collider* c : Physics::overlapSphere(at, radius, markerMask, true))
        if (c->isTrigger) return true;
    return false;
}

Vec3 CameraClearance::keepOut(const Vec3& at, const Vec3& focus) const {
    if (!inside(at)) return at;
    const Vec3 up(0.f, 1.f, 0.f);
    RaycastHit hit;
    // Under a roof it has come into, as long as that leaves it above the horse's back.
    const Vec3 below(at.x, std::min(focus.y, at.y), at.z);
    if (blocked(below, at + up * radius, hit)) {
        const Vec3 under(at.x, hit.point.y - radius - margin, at.z);
        if (under.y > focus.y - 1.f && !inside(under)) return under;
    }
    // Over something low it has sunk into.
    if (blocked(at + up * kHeadroom, at - up * radius, hit)) {
        const Vec3 over(at.x, hit.point.y + radius + margin, at.z);
        if (!inside(over)) return over;
    }
    // Else along its line to the horse, as near as it must.
    for (int i = 1; i <= kTries * 2; ++i) {
        const Vec3 nearer = glm::mix(at, focus, float(i) / float(kTries * 2 + 1));
        if (!inside(nearer)) return nearer;
    }
    return at;
}

void CameraClearance::show(const Vec3& at, const Vec3& focus, float yaw) {
    const Vec3 toFocus = focus - at;
    const float level = std::max(std::sqrt(toFocus.x * toFocus.x + toFocus.z * toFocus.z), 1e-3f);
    // The follow's heading, tipped to keep the focus in the middle of the view from where it is.
    const float pitch = std::atan2(-toFocus.y, level) * kRad2Deg;
    transform().setPosition(at);
    transform().setRotation(eulerDegrees(pitch, yaw, 0.f));
    shown_ = at;
    pulled_ = true;
}

float CameraClearance::duckedHeight(const Vec3& focus, const Vec3& at) const {
    Vec3 low = at;
    for (int i = 0; i < kTries; ++i) {
        RaycastHit hit;
        if (!blocked(focus, low, hit)) return low.y;
        // Only the underside of something over the horse is ducked under; a wall is come in front of.
        const Vec3 toHit = hit.point - focus, toCam = low - focus;
        const float hitLevel = std::hypot(toHit.x, toHit.z), camLevel = std::hypot(toCam.x, toCam.z);
        if (hit.normal.y > -0.5f || hit.point.y <= focus.y || hitLevel < 1e-3f) break;
        // The line from the focus that passes just under where this one met it.
        low.y = focus.y + (hit.point.y - kDuckGap - focus.y) * camLevel / hitLevel;
        if (low.y < focus.y - kDuckBelowFocus) break;
    }
    return at.y;
}

float CameraClearance::clearDistance(const Vec3& focus, const Vec3& from, const Vec3& ahead,
                                     float reach) const {
    // The camera keeps its height as it comes in, so every try needs a ray of its own: the one
    // to a nearer place is steeper and can meet what the first passed under.
    float d = reach;
    for (int i = 0; i < kTries; ++i) {
        RaycastHit hit;
        if (!blocked(focus, from + ahead * (reach - d), hit)) return d;
        const float face = glm::dot(focus - hit.point, ahead);
        d = std::min(face, d) - margin;
        if (d <= minDistance) return minDistance;
    }
    return d;
}

void CameraClearance::release() {
    // Only a camera still where this left it goes back: whatever has moved it since owns it now.
    if (pulled_ && glm::distance(transform().position(), shown_) <= kMoved) {
        transform().setPosition(followPosition_);
        transform().setRotation(followRotation_);
    }
    pulled_ = false;
    speed_ = 0.f;
}

void CameraClearance::onLateUpdate() {
    const SmoothFollow* follow = getComponent<SmoothFollow>();
    const CameraTarget* t = follow && follow->isActiveAndEnabled() ? follow->target.get() : nullptr;
    if (!t || !t->entity().activeInHierarchy()) {
        release();
        return;
    }
    Transform& cam = transform();
    if (!pulled_ || glm::distance(cam.position(), shown_) > kMoved) {
        followPosition_ = cam.position();
        followRotation_ = cam.rotation();
    }

    const Vec3 focus = t->position();
    const float yaw = toEulerDegrees(followRotation_).y;
    const Vec3 ahead = eulerDegrees(0.f, yaw, 0.f) * Vec3(0.f, 0.f, 1.f);
    // The follow's place, or under a roof over the horse (a starting gate's) as low as it must be
    // to see under its edge: nearer, the roof would fill the picture.
    Vec3 from = followPosition_;
    from.y = duckedHeight(focus, from);
    // Level distance from there to the focus, along the follow's heading.
    const float reach = glm::dot(focus - from, ahead);
    if (reach <= minDistance) {
        release();
        const Vec3 out = keepOut(from, focus);
        if (out != followPosition_) show(out, focus, yaw);
        return;
    }
    const float clear = clearDistance(focus, from, ahead, reach);
    if (!pulled_) distance_ = reach;
    if (clear < distance_) {
        // In at once: a camera eased in would look through the grandstand on the way.
        distance_ = clear;
        speed_ = 0.f;
    } else {
        distance_ = easeTowards(distance_, clear, speed_, returnTime, Time::delta());
    }
    if (distance_ >= reach - kSettled) {
        distance_ = reach;
        release();
        const Vec3 out = keepOut(from, focus);
        if (out != followPosition_) show(out, focus, yaw);
        return;
    }
    show(keepOut(from + ahead * (reach - distance_), focus), focus, yaw);
}

} // namespace gallop::game

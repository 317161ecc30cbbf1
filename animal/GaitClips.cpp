#include "animal/GaitClips.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "animal/GaitCycle.h"
#include "animal/HorseLayout.h"
#include "animal/JumpPhases.h"

namespace gallop {

namespace {

constexpr int kSamples = 32;

Quat pitch(float degrees) {
    return glm::angleAxis(degrees * kDeg2Rad, Vec3(1.f, 0.f, 0.f));
}

// Smooth 0..1 ramp over [a, b].
float ramp(float t, float a, float b) {
    float u = std::clamp((t - a) / (b - a), 0.f, 1.f);
    return u * u * (3.f - 2.f * u);
}

// A value that moves through the keys (time, value) with smooth ramps between them.
float through(float t, const std::vector<std::pair<float, float>>& keys) {
    auto it = keys.begin();
    float v = it->second;
    for (auto prev = it++; it != keys.end(); prev = it++)
        v += (it->second - prev->second) * ramp(t, prev->first, it->first);
    return v;
}

// A leg in the side plane: its pivot on the body (hind legs through the loin), the knee or hock
// below it, and the hoof's sole.
struct LegGeometry {
    bool hind;
    Vec3 loin;  // the loin joint in body space (hind legs only)
    Vec3 pivot; // in its parent joint's space
    Vec3 joint; // lower joint, in the pivot's space
    Vec3 sole;  // in the lower joint's space
    float fold; // +1: the knee folds the foot back; -1: the hock folds it forward
};

LegGeometry legGeometry(const ModelLayout& horse, int leg) {
    static const char* kNames[kLegCount] = {"LH", "LF", "RH", "RF"};
    LegGeometry g;
    const ModelJoint* upper = horse.joint(HorseLayout::upperJoint(leg));
    g.hind = !isFore(Leg(leg));
    g.loin = g.hind && upper->parent != "Body" ? horse.joint(upper->parent)->position : Vec3(0.f);
    g.pivot = upper->position;
    g.joint = horse.joint(HorseLayout::lowerJoint(leg))->position;
    g.sole = g.joint * 0.f;
    for (const ModelPart& p : horse.parts)
        if (p.name == std::string("Hoof") + kNames[leg])
            g.sole = p.position - Vec3(0.f, 0.5f * p.size.y, 0.f);
    g.fold = g.hind ? -1.f : 1.f;
    return g;
}

Vec3 turnX(const Vec3& v, float degrees) {
    return pitch(degrees) * v;
}

// Where the body is and how it and the loin are pitched, in the model's space.
struct BodyPose {
    Vec3 at;
    float pitch = 0.f;
    float loin = 0.f;
};

// Height of the sole above the model's ground for a body pose and a leg pose.
float soleHeight(const LegGeometry& g, const BodyPose& b, const LegPose& pose) {
    Vec3 base = b.at;
    float a = b.pitch;
    if (g.hind) {
        base += turnX(g.loin, a);
        a += b.loin;
    }
    Vec3 pivot = base + turnX(g.pivot, a);
    Vec3 joint = pivot + turnX(g.joint, a + pose.upper);
    return (joint + turnX(g.sole, a + pose.upper + pose.lower)).y;
}

// A leg whose hoof would go through the ground folds its knee or hock, as far as the joint
// allows, until the hoof rests on it.
LegPose keepAboveGround(const LegGeometry& g, const BodyPose& b, LegPose pose, Leg leg) {
    if (soleHeight(g, b, pose) >= 0.f) return pose;
    LegPose most = GaitCycle::limit(leg, {pose.upper, pose.lower + g.fold * 90.f});
    if (soleHeight(g, b, most) < 0.f) return most;
    float lo = pose.lower, hi = most.lower;
    for (int k = 0; k < 24; ++k) {
        float mid = 0.5f * (lo + hi);
        (soleHeight(g, b, {pose.upper, mid}) < 0.f ? lo : hi) = mid;
    }
    pose.lower = hi;
    return pose;
}

// The most the stride tilts the back to meet its legs, degrees.
constexpr float kMaxTilt = 5.f;

// How far a leg on the ground may open and give at its lower joint: a knee from straight to a
// little bent, a hock from a touch past standing to well bent under the weight.
struct StanceRange {
    float open, flexed;
};

StanceRange stanceRange(Leg leg, const LegPose& pose) {
    constexpr float kKneeGives = 14.f, kHockGives = 35.f;
    if (isFore(leg)) return {0.f, kKneeGives};
    return {GaitCycle::limit(leg, {pose.upper, 90.f}).lower,
            GaitCycle::limit(leg, {pose.upper, -kHockGives}).lower};
}

// A leg on the ground with its lower joint set, within its range, to where its hoof stands on the
// ground (as near as the range allows), the nearest such setting to the stride's own.
LegPose standOnGround(const LegGeometry& g, const BodyPose& b, LegPose pose, const StanceRange& r) {
    // Settings are tried outwards from the stride's own, so a leg that could stand either way
    // keeps the one nearest its stride from one moment to the next.
    constexpr int kSteps = 64;
    constexpr float kGood = 0.002f;
    const float lo = std::min(r.open, r.flexed), hi = std::max(r.open, r.flexed);
    const float start = std::clamp(pose.lower, lo, hi);
    const float step = (hi - lo) / float(kSteps);
    float best = start, bestMiss = std::abs(soleHeight(g, b, {pose.upper, start}));
    for (int k = 1; k <= kSteps && bestMiss > kGood; ++k) {
        for (float v : {start + step * float(k), start - step * float(k)}) {
            if (v < lo - 1e-4f || v > hi + 1e-4f) continue;
            const float miss = std::abs(soleHeight(g, b, {pose.upper, v}));
            if (miss < bestMiss) {
                best = v;
                bestMiss = miss;
            }
        }
    }
    pose.lower = best;
    return pose;
}

// Everything a stride clip samples at one time: the body's place and pitch and each leg's angles.
struct StrideSample {
    BodyPose body;
    LegPose legs[kLegCount];
};

StrideSample sampleStride(HorseGait g, const ModelLayout& horse, float phase) {
    const GaitShape& s = GaitCycle::shape(g);
    StrideSample out;
    // Legs that swing about a pivot are shortest at the ends of their sweep: the body rides lower
    // by half that, and a leg that would then dig in folds its knee or hock to stay on the ground.
    LegGeometry fore = legGeometry(horse, 1);
    float legLength = glm::length(fore.joint + fore.sole);
    float crouch = 0.5f * legLength * (1.f - std::cos(s.reach * kDeg2Rad));
    const bool rocks = g == HorseGait::Canter || g == HorseGait::Gallop;
    out.body.at = horse.restPosition("Body") + Vec3(0.f, GaitCycle::bodyBob(g, phase) - crouch, 0.f);
    out.body.pitch = rocks ? 3.f * std::sin(2.f * kPi * (phase - 0.2f)) : 0.f;
    // At the canter and gallop the back coils as the hind legs come under and opens as they push.
    out.body.loin = rocks ? -3.f * std::sin(2.f * kPi * (phase - 0.05f)) : 0.f;
    LegPose poses[kLegCount];
    for (int i = 0; i < kLegCount; ++i) poses[i] = GaitCycle::legPose(g, Leg(i), phase);
    if (g == HorseGait::Stand) {
        for (int i = 0; i < kLegCount; ++i) out.legs[i] = poses[i];
        return out;
    }
    // The body rides where the stride and its bob put it, as far as the legs allow: every leg on
    // the ground must reach it with its joint between fully open and the most it gives under the
    // weight (a foreleg hardly at all: a knee buckling under a leg is a horse kneeling), and no
    // foreleg reaching forward for the ground may dig into it. The forehand and the hindquarters
    // each find the height their legs allow, and the back tilts between them.
    LegGeometry geos[kLegCount];
    for (int i = 0; i < kLegCount; ++i) geos[i] = legGeometry(horse, i);
    const float front = geos[int(Leg::LF)].pivot.z,
                rear = geos[int(Leg::LH)].loin.z + geos[int(Leg::LH)].pivot.z;
    for (int pass = 0; pass < 3; ++pass) {
        // How far each end may move up or down from where it is, and where its legs on the
        // ground would have it with their joints as the stride sets them.
        float lo[2] = {-1e9f, -1e9f}, hi[2] = {1e9f, 1e9f}, want[2] = {0.f, 0.f};
        int standing[2] = {0, 0};
        for (int i = 0; i < kLegCount; ++i) {
            const Leg leg = Leg(i);
            const int end = isFore(leg) ? 0 : 1;
            auto touches = [&](float lower) {
                return -soleHeight(geos[i], out.body, {poses[i].upper, lower});
            };
            if (GaitCycle::footDown(g, leg, phase)) {
                const StanceRange r = stanceRange(leg, poses[i]);
                float a = 1e9f, b = -1e9f;
                for (int k = 0; k <= 8; ++k) {
                    const float dy = touches(r.open + (r.flexed - r.open) * float(k) / 8.f);
                    a = std::min(a, dy);
                    b = std::max(b, dy);
                }
                lo[end] = std::max(lo[end], a);
                hi[end] = std::min(hi[end], b);
                want[end] += touches(poses[i].lower);
                ++standing[end];
            } else if (isFore(leg)) {
                lo[end] = std::max(lo[end], touches(poses[i].lower));
            }
        }
        float move[2];
        for (int e = 0; e < 2; ++e) {
            const float aim = standing[e] ? want[e] / float(standing[e]) : 0.f;
            if (lo[e] <= hi[e])
                move[e] = std::clamp(aim, lo[e], hi[e]);
            else
                move[e] = hi[e] < -1e8f ? lo[e] : 0.5f * (lo[e] + hi[e]);
        }
        if (std::abs(move[0]) < 1e-4f && std::abs(move[1]) < 1e-4f) break;
        // Positive pitch lowers the front: solve both ends' moves for a lift and a tilt.
        float tilt = std::atan2(move[1] - move[0], front - rear) * kRad2Deg;
        tilt = std::clamp(tilt, -kMaxTilt, kMaxTilt);
        const float lift = move[0] + std::sin(tilt * kDeg2Rad) * front;
        out.body.pitch += tilt;
        out.body.at.y += lift;
    }
    for (int i = 0; i < kLegCount; ++i) {
        const Leg leg = Leg(i);
        LegPose pose = poses[i];
        if (GaitCycle::footDown(g, leg, phase))
            pose = standOnGround(geos[i], out.body, pose, stanceRange(leg, pose));
        else
            pose = keepAboveGround(geos[i], out.body, pose, leg);
        out.legs[i] = pose;
    }
    return out;
}

// ---- the jump ----

using Keys = std::vector<std::pair<float, float>>;

struct LegKeys {
    Keys upper, lower;
};

// Leg angles through a jump, in shares of the air time (JumpPhases): the forelegs snap up tight
// and stay folded over the top, then open to reach for the ground, the leading one first; the
// hind legs push, trail straight out behind over the fence, fold at the hocks as they clear it
// and come under the body for the landing.
const LegKeys kJumpLegs[kLegCount] = {
    // LH
    {{{0.f, -8.f},
      {0.1f, 32.f},
      {0.2f, 48.f},
      {0.45f, 55.f},
      {0.6f, 42.f},
      {0.72f, 15.f},
      {0.85f, -15.f},
      {1.f, -25.f},
      {1.12f, -16.f},
      {1.3f, -8.f}},
     {{0.f, -30.f},
      {0.1f, -6.f},
      {0.45f, -6.f},
      {0.6f, -55.f},
      {0.72f, -92.f},
      {0.85f, -60.f},
      {1.f, -35.f},
      {1.12f, -10.f},
      {1.3f, -6.f}}},
    // LF, the leading fore on the way down
    {{{0.f, -20.f},
      {0.1f, -72.f},
      {0.55f, -66.f},
      {0.72f, -40.f},
      {0.84f, -22.f},
      {0.9f, -10.f},
      {1.f, 6.f},
      {1.15f, 14.f},
      {1.3f, 16.f}},
     {{0.f, 40.f}, {0.1f, 135.f}, {0.55f, 132.f}, {0.72f, 60.f}, {0.84f, 4.f}, {1.3f, 4.f}}},
    // RH, a touch behind the left
    {{{0.f, -6.f},
      {0.11f, 32.f},
      {0.22f, 48.f},
      {0.47f, 55.f},
      {0.62f, 42.f},
      {0.74f, 15.f},
      {0.87f, -15.f},
      {1.f, -24.f},
      {1.12f, -16.f},
      {1.3f, -8.f}},
     {{0.f, -28.f},
      {0.11f, -6.f},
      {0.47f, -6.f},
      {0.62f, -55.f},
      {0.74f, -92.f},
      {0.87f, -60.f},
      {1.f, -35.f},
      {1.12f, -10.f},
      {1.3f, -6.f}}},
    // RF
    {{{0.f, -14.f},
      {0.12f, -72.f},
      {0.6f, -66.f},
      {0.8f, -42.f},
      {0.9f, -24.f},
      {0.95f, -14.f},
      {1.f, -8.f},
      {1.15f, 8.f},
      {1.3f, 14.f}},
     {{0.f, 35.f}, {0.12f, 135.f}, {0.6f, 132.f}, {0.8f, 75.f}, {0.9f, 24.f}, {0.95f, 4.f}, {1.3f, 4.f}}},
};

// Forehand up off the ground, level over the top, nose down to land, level again for the next
// stride; the loin rounds the back over the fence and hollows it as the forelegs take the weight.
const Keys kJumpPitch = {{0.f, -8.f},   {0.08f, -18.f}, {0.3f, -10.f}, {0.5f, 2.f}, {0.72f, 14.f},
                         {0.88f, 16.f}, {1.f, 8.f},     {1.15f, 2.f},  {1.3f, 0.f}};
const Keys kJumpLoin = {{0.f, -6.f},  {0.1f, 0.f}, {0.45f, -10.f}, {0.62f, -10.f},
                        {0.85f, 4.f}, {1.f, 6.f},  {1.3f, 0.f}};
// The neck stretches forward and down over the fence and comes up for the landing.
const Keys kJumpNeck = {{0.f, 4.f},   {0.1f, -4.f}, {0.3f, 18.f},  {0.5f, 32.f}, {0.65f, 30.f},
                        {0.85f, 6.f}, {1.f, -8.f},  {1.15f, -4.f}, {1.3f, 0.f}};
const Keys kJumpHead = {{0.f, 0.f}, {0.4f, 10.f}, {0.7f, 10.f}, {0.95f, -4.f}, {1.3f, 0.f}};
const Keys kJumpTail = {{0.f, 14.f}, {0.15f, 30.f}, {0.5f, 45.f}, {0.8f, 30.f}, {1.f, 22.f}, {1.3f, 14.f}};

struct JumpSample {
    BodyPose body;
    LegPose legs[kLegCount];
};

// The body's height at u with its legs posed: where it must be for the planted hooves to stand on
// the ground, nothing when no hoof is planted.
bool plantedHeight(const ModelLayout& horse, float u, const BodyPose& b, const LegPose* legs, float& dy) {
    auto planted = JumpPhases::contacts(u);
    bool any = false;
    for (int i = 0; i < kLegCount; ++i) {
        if (!planted[size_t(i)]) continue;
        float need = -soleHeight(legGeometry(horse, i), b, legs[i]);
        // The lowest of the planted hooves stands on the ground; the others fold onto it.
        if (!any || need > dy) dy = need;
        any = true;
    }
    return any;
}

JumpSample sampleJump(const ModelLayout& horse, float u) {
    auto posed = [&](float at, JumpSample& out) {
        out.body.at = horse.restPosition("Body");
        out.body.pitch = through(at, kJumpPitch);
        out.body.loin = through(at, kJumpLoin);
        for (int i = 0; i < kLegCount; ++i)
            out.legs[i] =
                GaitCycle::limit(Leg(i), {through(at, kJumpLegs[i].upper), through(at, kJumpLegs[i].lower)});
    };
    JumpSample out;
    posed(u, out);
    float dy = 0.f;
    if (!plantedHeight(horse, u, out.body, out.legs, dy)) {
        // In flight the body eases between where the push left it and where the landing wants it.
        JumpSample a, b;
        posed(JumpPhases::kPushEnds - 1e-4f, a);
        posed(JumpPhases::kLeadLands, b);
        float from = 0.f, to = 0.f;
        plantedHeight(horse, JumpPhases::kPushEnds - 1e-4f, a.body, a.legs, from);
        plantedHeight(horse, JumpPhases::kLeadLands, b.body, b.legs, to);
        dy = from + (to - from) * ramp(u, JumpPhases::kPushEnds, JumpPhases::kLeadLands);
    }
    out.body.at.y += dy;
    const auto planted = JumpPhases::contacts(u);
    for (int i = 0; i < kLegCount; ++i) {
        const LegGeometry geo = legGeometry(horse, i);
        LegPose& pose = out.legs[i];
        pose = planted[size_t(i)] ? standOnGround(geo, out.body, pose, stanceRange(Leg(i), pose))
                                  : keepAboveGround(geo, out.body, pose, Leg(i));
    }
    return out;
}

} // namespace

const char* GaitClips::stateName(HorseGait gait) {
    switch (gait) {
    case HorseGait::Stand:
        return "Idle";
    case HorseGait::Walk:
        return "Walk";
    case HorseGait::Trot:
        return "Trot";
    case HorseGait::Canter:
        return "Canter";
    case HorseGait::Gallop:
        return "Gallop";
    }
    return "Idle";
}

const char* GaitClips::stateName(RiderPose pose) {
    switch (pose) {
    case RiderPose::Upright:
        return "Upright";
    case RiderPose::TwoPoint:
        return "TwoPoint";
    case RiderPose::JumpFold:
        return "JumpFold";
    case RiderPose::Standing:
        return "Standing";
    }
    return "Upright";
}

std::shared_ptr<const Clip> GaitClips::stride(HorseGait g, const ModelLayout& horse) {
    if (g == HorseGait::Stand) return idle(horse);
    auto c = std::make_shared<Clip>(stateName(g), WrapMode::Loop);
    const std::string body = horse.path("Body"), loin = horse.path("Loin"), neck = horse.path("Neck"),
                      head = horse.path("Head"), tail = horse.path("Tail");
    const float len = GaitCycle::shape(g).strideTime;
    c->setLength(len);
    auto at = [=](float t) { return sampleStride(g, horse, t / len); };
    c->positionCurve(body, kSamples, [=](float t) { return at(t).body.at; });
    c->rotationCurve(body, kSamples, [=](float t) { return pitch(at(t).body.pitch); });
    c->rotationCurve(loin, kSamples, [=](float t) { return pitch(at(t).body.loin); });
    const float reach = g == HorseGait::Gallop ? 12.f : 0.f; // the gallop stretches the neck out
    c->rotationCurve(neck, kSamples, [=](float t) { return pitch(reach + GaitCycle::headNod(g, t / len)); });
    c->rotationCurve(head, kSamples, [=](float t) { return pitch(0.4f * GaitCycle::headNod(g, t / len)); });
    // Faster gaits carry the tail higher behind.
    const float carry = g == HorseGait::Gallop   ? 24.f
                        : g == HorseGait::Canter ? 14.f
                        : g == HorseGait::Trot   ? 6.f
                                                 : 0.f;
    c->rotationCurve(tail, kSamples, [=](float t) {
        return pitch(carry) * glm::angleAxis(GaitCycle::tailSwing(g, t / len) * kDeg2Rad, Vec3(0, 0, 1));
    });
    // Ears pricked forward on the move, a little back at the gallop's effort.
    for (const char* ear : {"EarL", "EarR"})
        c->rotation(horse.path(ear), 0.f, pitch(g == HorseGait::Gallop ? -12.f : 4.f));
    for (int i = 0; i < kLegCount; ++i) {
        c->rotationCurve(horse.path(HorseLayout::upperJoint(i)), kSamples,
                         [=](float t) { return pitch(at(t).legs[i].upper); });
        c->rotationCurve(horse.path(HorseLayout::lowerJoint(i)), kSamples,
                         [=](float t) { return pitch(at(t).legs[i].lower); });
    }
    return c;
}

std::shared_ptr<const Clip> GaitClips::idle(const ModelLayout& horse) {
    // A horse at rest is never quite still: it breathes, shifts its weight from one hind leg to
    // the other and rests the free one on its toe, looks about, flicks its ears and swishes its
    // tail, and once in a while drops its head to the grass. One long loop, its moves spread
    // unevenly so the repeat does not show.
    auto c = std::make_shared<Clip>(stateName(HorseGait::Stand), WrapMode::Loop);
    const float len = kIdleSeconds;
    c->setLength(len);
    const int n = 160;
    const Vec3 bodyRest = horse.restPosition("Body");
    auto wave = [len](float t, float cycles, float phase = 0.f) {
        return std::sin(2.f * kPi * (cycles * t / len + phase));
    };
    // Which hind leg rests: the left for the first half of the loop, the right for the second.
    auto resting = [=](float t, bool left) {
        return left ? ramp(t, 1.f, 2.2f) * (1.f - ramp(t, 7.f, 8.2f))
                    : ramp(t, 9.f, 10.2f) * (1.f - ramp(t, 15.f, 16.f));
    };
    // The head goes down to graze between 10.5 s and 13.5 s.
    auto graze = [=](float t) { return ramp(t, 10.2f, 11.4f) * (1.f - ramp(t, 13.4f, 14.6f)); };
    c->positionCurve(horse.path("Body"), n, [=](float t) {
        float shift = 0.018f * (resting(t, false) - resting(t, true));
        return bodyRest + Vec3(shift, 0.006f * wave(t, 5.f), 0.f);
    });
    c->rotationCurve(horse.path("Body"), n, [=](float t) {
        return glm::angleAxis((1.2f * (resting(t, true) - resting(t, false))) * kDeg2Rad, Vec3(0, 0, 1));
    });
    // The hip on the resting side drops.
    c->rotationCurve(horse.path("Loin"), n, [=](float t) {
        return glm::angleAxis((2.5f * (resting(t, false) - resting(t, true))) * kDeg2Rad, Vec3(0, 0, 1));
    });
    c->rotationCurve(horse.path("Neck"), n, [=](float t) {
        float look = 8.f * wave(t, 2.f, 0.1f) + 4.f * wave(t, 3.f, 0.35f);
        return glm::angleAxis(look * kDeg2Rad, Vec3(0, 1, 0)) *
               pitch(3.f * wave(t, 3.f) + 58.f * graze(t) + 2.f * (1.f - graze(t)) * wave(t, 7.f, 0.2f));
    });
    c->rotationCurve(horse.path("Head"), n, [=](float t) {
        return glm::angleAxis(6.f * wave(t, 4.f, 0.6f) * kDeg2Rad, Vec3(0, 1, 0)) *
               pitch(20.f * graze(t) + 3.f * wave(t, 5.f, 0.3f));
    });
    // Ears: mostly pricked, each flicking back now and then on its own, and turning to listen.
    auto flick = [](float t, std::initializer_list<float> at) {
        float f = 0.f;
        for (float a : at) f = std::max(f, ramp(t, a, a + 0.15f) * (1.f - ramp(t, a + 0.5f, a + 0.9f)));
        return f;
    };
    c->rotationCurve(horse.path("EarL"), n, [=](float t) {
        return glm::angleAxis(-18.f * wave(t, 3.f, 0.15f) * kDeg2Rad, Vec3(0, 1, 0)) *
               pitch(6.f - 40.f * flick(t, {1.3f, 5.6f, 9.1f, 14.2f}));
    });
    c->rotationCurve(horse.path("EarR"), n, [=](float t) {
        return glm::angleAxis(18.f * wave(t, 2.f, 0.4f) * kDeg2Rad, Vec3(0, 1, 0)) *
               pitch(6.f - 40.f * flick(t, {3.2f, 7.4f, 12.0f}));
    });
    // Swishes at flies: a quick sweep one way and back, each a little different.
    c->rotationCurve(horse.path("Tail"), n, [=](float t) {
        float side = 0.f;
        const std::pair<float, float> swishes[] = {
            {2.4f, 1.f}, {6.1f, -1.f}, {8.3f, 0.7f}, {11.6f, 1.f}, {14.3f, -0.8f}};
        for (auto [at, dir] : swishes) {
            float k = (t - at) / 0.9f;
            if (k > 0.f && k < 1.f) side += dir * 32.f * std::sin(2.f * kPi * k) * (1.f - k);
        }
        return pitch(2.f + 2.f * wave(t, 2.f)) * glm::angleAxis(side * kDeg2Rad, Vec3(0, 0, 1));
    });
    for (int i = 0; i < kLegCount; ++i) {
        const bool hind = !isFore(Leg(i)), left = i == int(Leg::LH) || i == int(Leg::LF);
        c->rotationCurve(horse.path(HorseLayout::upperJoint(i)), n, [=](float t) {
            float rest = hind ? resting(t, left) : 0.f;
            // The legs lean against the body's sway so the hooves stay where they stand.
            float sway = 1.2f * (resting(t, false) - resting(t, true));
            return glm::angleAxis(-sway * kDeg2Rad, Vec3(0, 0, 1)) * pitch(-5.f * rest);
        });
        c->rotationCurve(horse.path(HorseLayout::lowerJoint(i)), n,
                         [=](float t) { return pitch(hind ? -24.f * resting(t, left) : 0.f); });
    }
    return c;
}

std::shared_ptr<const Clip> GaitClips::jump(const ModelLayout& horse) {
    auto c = std::make_shared<Clip>(kJump, WrapMode::Clamp);
    c->setLength(JumpPhases::kEnd);
    const std::string body = horse.path("Body"), loin = horse.path("Loin"), neck = horse.path("Neck"),
                      head = horse.path("Head"), tail = horse.path("Tail");
    const int n = 64;
    auto at = [&horse](float u) { return sampleJump(horse, u); };
    c->positionCurve(body, n, [=](float u) { return at(u).body.at; });
    c->rotationCurve(body, n, [=](float u) { return pitch(at(u).body.pitch); });
    c->rotationCurve(loin, n, [=](float u) { return pitch(at(u).body.loin); });
    c->rotationCurve(neck, n, [](float u) { return pitch(through(u, kJumpNeck)); });
    c->rotationCurve(head, n, [](float u) { return pitch(through(u, kJumpHead)); });
    c->rotationCurve(tail, n, [](float u) { return pitch(through(u, kJumpTail)); });
    // Ears pricked at the fence.
    for (const char* ear : {"EarL", "EarR"}) c->rotation(horse.path(ear), 0.f, pitch(-6.f));
    for (int i = 0; i < kLegCount; ++i) {
        c->rotationCurve(horse.path(HorseLayout::upperJoint(i)), n,
                         [=](float u) { return pitch(at(u).legs[i].upper); });
        c->rotationCurve(horse.path(HorseLayout::lowerJoint(i)), n,
                         [=](float u) { return pitch(at(u).legs[i].lower); });
    }
    return c;
}

std::shared_ptr<const Clip> GaitClips::riderPose(RiderPose which, float withersHeight) {
    auto c = std::make_shared<Clip>(stateName(which), WrapMode::Loop);
    c->setLength(1.f);
    ModelPose p = RiderLayout::pose(which, withersHeight);
    ModelLayout rider = RiderLayout::make(withersHeight);
    for (float t : {0.f, 1.f}) {
        c->position(rider.path("Hips"), t, p.hips);
        for (const JointPose& j : p.joints) c->euler(rider.path(j.joint), t, j.euler);
    }
    return c;
}

} // namespace gallop

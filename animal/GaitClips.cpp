#include "animal/GaitClips.h"

#include <cmath>
#include <string>

#include "animal/GaitCycle.h"
#include "animal/HorseLayout.h"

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
float through(float t, std::initializer_list<std::pair<float, float>> keys) {
    auto it = keys.begin();
    float v = it->second;
    for (auto prev = it++; it != keys.end(); prev = it++)
        v += (it->second - prev->second) * ramp(t, prev->first, it->first);
    return v;
}

// A leg in the side plane: its pivot on the body, the knee or hock below it, and the hoof's sole.
struct LegGeometry {
    Vec3 pivot; // Body space
    Vec3 joint; // lower joint, in the pivot's space
    Vec3 sole;  // in the lower joint's space
    float fold; // +1: the knee folds the foot back; -1: the hock folds it forward
};

LegGeometry legGeometry(const ModelLayout& horse, int leg) {
    static const char* kNames[kLegCount] = {"LH", "LF", "RH", "RF"};
    LegGeometry g;
    g.pivot = horse.joint(HorseLayout::upperJoint(leg))->position;
    g.joint = horse.joint(HorseLayout::lowerJoint(leg))->position;
    g.sole = g.joint * 0.f;
    for (const ModelPart& p : horse.parts)
        if (p.name == std::string("Hoof") + kNames[leg])
            g.sole = p.position - Vec3(0.f, 0.5f * p.size.y, 0.f);
    g.fold = isFore(Leg(leg)) ? 1.f : -1.f;
    return g;
}

Vec3 turnX(const Vec3& v, float degrees) {
    return pitch(degrees) * v;
}

// Height of the sole above the ground for the body at `bodyAt` pitched by `bodyPitch`.
float soleHeight(const LegGeometry& g, const Vec3& bodyAt, float bodyPitch, const LegPose& pose) {
    Vec3 pivot = bodyAt + turnX(g.pivot, bodyPitch);
    Vec3 joint = pivot + turnX(g.joint, bodyPitch + pose.upper);
    return (joint + turnX(g.sole, bodyPitch + pose.upper + pose.lower)).y;
}

// Everything a stride clip samples at one time: the body's place and pitch and each leg's angles.
struct StrideSample {
    Vec3 body;
    float bodyPitch;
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
    out.body = horse.restPosition("Body") + Vec3(0.f, GaitCycle::bodyBob(g, phase) - crouch, 0.f);
    out.bodyPitch = rocks ? 3.f * std::sin(2.f * kPi * (phase - 0.2f)) : 0.f;
    for (int i = 0; i < kLegCount; ++i) {
        LegPose pose = GaitCycle::legPose(g, Leg(i), phase);
        // No foot goes through the ground, on it or swinging just above it.
        if (g != HorseGait::Stand) {
            LegGeometry geo = legGeometry(horse, i);
            if (soleHeight(geo, out.body, out.bodyPitch, pose) < 0.f) {
                float lo = pose.lower, hi = pose.lower + geo.fold * 90.f;
                for (int k = 0; k < 24; ++k) {
                    float mid = 0.5f * (lo + hi);
                    LegPose trial{pose.upper, mid};
                    (soleHeight(geo, out.body, out.bodyPitch, trial) < 0.f ? lo : hi) = mid;
                }
                pose.lower = hi;
            }
        }
        out.legs[i] = pose;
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
    auto c = std::make_shared<Clip>(stateName(g), WrapMode::Loop);
    const Vec3 bodyRest = horse.restPosition("Body");
    const std::string body = horse.path("Body"), neck = horse.path("Neck"), head = horse.path("Head"),
                      tail = horse.path("Tail");
    if (g == HorseGait::Stand) {
        // Standing: breathing, a slow look about and a tail that flicks now and then.
        const float len = 4.f;
        c->setLength(len);
        c->positionCurve(body, kSamples, [=](float t) {
            return bodyRest + Vec3(0.f, 0.006f * std::sin(2.f * kPi * t / 2.f), 0.f);
        });
        c->rotationCurve(neck, kSamples, [=](float t) { return pitch(3.f * std::sin(2.f * kPi * t / len)); });
        c->rotationCurve(head, kSamples, [=](float t) {
            return glm::angleAxis(6.f * kDeg2Rad * std::sin(2.f * kPi * t / len), Vec3(0, 1, 0));
        });
        c->rotationCurve(tail, kSamples, [=](float t) {
            float flick = std::pow(std::max(0.f, std::sin(2.f * kPi * t / len * 2.f)), 6.f);
            return glm::angleAxis(18.f * kDeg2Rad * flick, Vec3(0, 0, 1));
        });
        for (int i = 0; i < kLegCount; ++i) {
            c->rotation(horse.path(HorseLayout::upperJoint(i)), 0.f, pitch(0.f));
            c->rotation(horse.path(HorseLayout::lowerJoint(i)), 0.f, pitch(0.f));
        }
        return c;
    }
    const float len = GaitCycle::shape(g).strideTime;
    c->setLength(len);
    auto at = [=](float t) { return sampleStride(g, horse, t / len); };
    c->positionCurve(body, kSamples, [=](float t) { return at(t).body; });
    c->rotationCurve(body, kSamples, [=](float t) { return pitch(at(t).bodyPitch); });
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
    for (int i = 0; i < kLegCount; ++i) {
        c->rotationCurve(horse.path(HorseLayout::upperJoint(i)), kSamples,
                         [=](float t) { return pitch(at(t).legs[i].upper); });
        c->rotationCurve(horse.path(HorseLayout::lowerJoint(i)), kSamples,
                         [=](float t) { return pitch(at(t).legs[i].lower); });
    }
    return c;
}

std::shared_ptr<const Clip> GaitClips::jump(const ModelLayout& horse) {
    auto c = std::make_shared<Clip>(kJump, WrapMode::Clamp);
    c->setLength(1.f);
    const std::string body = horse.path("Body"), neck = horse.path("Neck"), head = horse.path("Head"),
                      tail = horse.path("Tail");
    const Vec3 bodyRest = horse.restPosition("Body");
    c->positionCurve(body, kSamples, [=](float) { return bodyRest; });
    // Nose up off the ground, level over the top, nose down to land: the back rounds over the fence.
    c->rotationCurve(body, kSamples, [](float t) {
        return pitch(through(t, {{0.f, -14.f}, {0.45f, 0.f}, {0.85f, 14.f}, {1.f, 4.f}}));
    });
    c->rotationCurve(neck, kSamples, [](float t) {
        return pitch(through(t, {{0.f, -8.f}, {0.4f, 22.f}, {0.8f, 10.f}, {1.f, 0.f}}));
    });
    c->rotationCurve(head, kSamples, [](float t) {
        return pitch(through(t, {{0.f, 0.f}, {0.5f, 8.f}, {1.f, 0.f}}));
    });
    c->rotationCurve(tail, kSamples, [](float t) {
        return pitch(through(t, {{0.f, 10.f}, {0.5f, 35.f}, {1.f, 15.f}}));
    });
    for (int i = 0; i < kLegCount; ++i) {
        const std::string upper = horse.path(HorseLayout::upperJoint(i)),
                          lower = horse.path(HorseLayout::lowerJoint(i));
        if (isFore(Leg(i))) {
            // Folded up under the chest from take-off, reaching out for the landing.
            c->rotationCurve(upper, kSamples, [](float t) {
                return pitch(
                    through(t, {{0.f, 10.f}, {0.15f, -55.f}, {0.6f, -50.f}, {0.85f, -28.f}, {1.f, -10.f}}));
            });
            c->rotationCurve(lower, kSamples, [](float t) {
                return pitch(
                    through(t, {{0.f, 20.f}, {0.15f, 125.f}, {0.55f, 120.f}, {0.85f, 5.f}, {1.f, 0.f}}));
            });
        } else {
            // Pushing off behind, trailing over the top, then tucked up and brought under.
            c->rotationCurve(upper, kSamples, [](float t) {
                return pitch(
                    through(t, {{0.f, 25.f}, {0.2f, 40.f}, {0.55f, 15.f}, {0.8f, -25.f}, {1.f, -10.f}}));
            });
            c->rotationCurve(lower, kSamples, [](float t) {
                return pitch(
                    through(t, {{0.f, -10.f}, {0.2f, -5.f}, {0.6f, -85.f}, {0.85f, -40.f}, {1.f, -5.f}}));
            });
        }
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

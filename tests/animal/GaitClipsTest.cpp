// The sampled clips on a real joint tree: legs bend the right ways, stance feet stay low while
// swinging ones clear the ground, and the rider's seat poses put the helmet where a rider's is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AnimalFixture.h"
#include "animal/GaitClips.h"
#include "animal/GaitCycle.h"
#include "animal/HorseLayout.h"
#include "animal/JumpPhases.h"
#include "animal/ModelRig.h"

namespace gallop::test {

class ClipsOnRig : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        layout = HorseLayout::make();
        root = Entity::create("Model");
        ModelRig::build(layout, *root);
    }
    // World height of a hoof's sole, the bottom of the hoof below the lower joint.
    float hoofHeight(int leg) const {
        static const char* kNames[kLegCount] = {"LH", "LF", "RH", "RF"};
        Vec3 sole(0.f);
        for (const ModelPart& p : layout.parts)
            if (p.name == std::string("Hoof") + kNames[leg])
                sole = p.position - Vec3(0.f, 0.5f * p.size.y, 0.f);
        return ModelRig::find(*root, layout, HorseLayout::lowerJoint(leg))
            ->transform()
            .transformPoint(sole)
            .y;
    }
    Vec3 at(const char* joint) const { return ModelRig::find(*root, layout, joint)->transform().position(); }
    ModelLayout layout;
    Entity* root = nullptr;
};

TEST_F(ClipsOnRig, KneesFoldBackAndHocksForwardMidSwing) {
    for (HorseGait g : {HorseGait::Walk, HorseGait::Trot, HorseGait::Canter, HorseGait::Gallop}) {
        auto clip = GaitClips::stride(g, layout);
        const GaitShape& s = GaitCycle::shape(g);
        const float midSwing = s.duty + 0.5f * (1.f - s.duty);
        // Left fore mid swing: the hoof trails behind the knee.
        clip->apply(root->transform(), GaitCycle::wrap(s.footfall[1] + midSwing) * clip->length());
        Entity* knee = ModelRig::find(*root, layout, "KneeLF");
        Vec3 foreHoof = knee->transform().transformPoint({0.f, -0.48f, 0.f});
        EXPECT_LT(foreHoof.z, at("KneeLF").z - 0.05f) << s.name;
        // Left hind mid swing: the hoof is carried ahead of the hock.
        clip->apply(root->transform(), GaitCycle::wrap(s.footfall[0] + midSwing) * clip->length());
        Entity* hock = ModelRig::find(*root, layout, "HockLH");
        Vec3 hindHoof = hock->transform().transformPoint({0.f, -0.58f, 0.f});
        EXPECT_GT(hindHoof.z, at("HockLH").z + 0.05f) << s.name;
    }
}

TEST_F(ClipsOnRig, SwingingFeetClearTheGroundAndStanceFeetStayNearIt) {
    for (HorseGait g : {HorseGait::Walk, HorseGait::Trot, HorseGait::Canter, HorseGait::Gallop}) {
        auto clip = GaitClips::stride(g, layout);
        for (int i = 0; i < 20; ++i) {
            float phase = i / 20.f;
            clip->apply(root->transform(), phase * clip->length());
            for (int leg = 0; leg < kLegCount; ++leg) {
                float h = hoofHeight(leg);
                const GaitShape& s = GaitCycle::shape(g);
                float u = GaitCycle::legPhase(g, Leg(leg), phase);
                if (std::abs(u - 0.5f * s.duty) < 0.1f * s.duty) {
                    EXPECT_LT(h, 0.03f)
                        << s.name << " leg " << leg << " phase " << phase << " mid-stance " << h;
                }
                if (u < s.duty) {
                    EXPECT_LT(h, 0.13f) << s.name << " leg " << leg << " phase " << phase << " floats " << h;
                    // At the gallop, where each hoof is down for a tenth of a second, the body
                    // cannot always meet both legs of a pair exactly.
                    const float sink = g == HorseGait::Gallop ? 0.035f : 0.02f;
                    EXPECT_GT(h, -sink) << s.name << " leg " << leg << " phase " << phase << " sinks " << h;
                } else if (std::abs(u - (s.duty + 1.f) / 2.f) < 0.08f) {
                    EXPECT_GT(h, 0.06f)
                        << s.name << " leg " << leg << " phase " << phase << " u " << u << " drags " << h;
                }
            }
        }
    }
}

// One leg's joints in model space: the shoulder or hip, the knee or hock, the fetlock at the foot
// of the cannon, and the sole of the hoof.
struct LegPoints {
    Vec3 top, joint, fetlock, sole;
    // How far the lower joint is bent, in degrees about the body's right axis: positive when the
    // cannon turns back against the upper leg (a knee folding), negative when forward (a hock).
    float bend() const {
        Vec3 a = glm::normalize(joint - top), b = glm::normalize(fetlock - joint);
        return std::atan2(glm::cross(a, b).x, glm::dot(a, b)) * kRad2Deg;
    }
};

class LegsOnRig : public ClipsOnRig {
protected:
    LegPoints leg(int i) const {
        static const char* kNames[kLegCount] = {"LH", "LF", "RH", "RF"};
        Vec3 sole(0.f), fetlock(0.f);
        for (const ModelPart& p : layout.parts) {
            if (p.name == std::string("Hoof") + kNames[i])
                sole = p.position - Vec3(0.f, 0.5f * p.size.y, 0.f);
            if (p.name == std::string("Fetlock") + kNames[i]) fetlock = p.position;
        }
        const Transform& lower = ModelRig::find(*root, layout, HorseLayout::lowerJoint(i))->transform();
        return {at(HorseLayout::upperJoint(i)), at(HorseLayout::lowerJoint(i)), lower.transformPoint(fetlock),
                lower.transformPoint(sole)};
    }
};

TEST_F(LegsOnRig, EveryJointBendsAsAHorsesDoesAtEveryGaitSideOnAndFromBehind) {
    // The hock stands a little bent at rest; folding is counted from there.
    float rest[kLegCount];
    for (int i = 0; i < kLegCount; ++i) rest[i] = leg(i).bend();
    for (HorseGait g :
         {HorseGait::Stand, HorseGait::Walk, HorseGait::Trot, HorseGait::Canter, HorseGait::Gallop}) {
        auto clip = g == HorseGait::Stand ? GaitClips::idle(layout) : GaitClips::stride(g, layout);
        const int samples = g == HorseGait::Stand ? 160 : 48;
        for (int k = 0; k < samples; ++k) {
            clip->apply(root->transform(), clip->length() * float(k) / float(samples));
            int folded = 0;
            for (int i = 0; i < kLegCount; ++i) {
                SCOPED_TRACE(std::string(GaitCycle::shape(g).name) + " sample " + std::to_string(k) +
                             " leg " + std::to_string(i));
                const LegPoints p = leg(i);
                const float bend = p.bend();
                // Side on: the knee folds the cannon back, the hock folds it forward, never the
                // other way; and the hoof stays below the joint above it.
                if (isFore(Leg(i)))
                    EXPECT_GT(bend, -2.f);
                else
                    EXPECT_LT(bend, 2.f);
                EXPECT_LT(p.sole.y, p.joint.y - 0.05f);
                // From behind: each leg swings in its own upright plane, on its own side.
                EXPECT_NEAR(p.sole.x, p.top.x, 0.06f);
                EXPECT_NEAR(p.joint.x, p.top.x, 0.06f);
                // A foreleg carrying weight stays straight; it does not buckle at the knee.
                if (isFore(Leg(i)) && g != HorseGait::Stand &&
                    GaitCycle::footDown(g, Leg(i), float(k) / float(samples))) {
                    EXPECT_LT(bend, 15.f);
                }
                folded += std::abs(bend - rest[i]) > 45.f ? 1 : 0;
            }
            // Never all four gathered under the body at once, like a horse kneeling in the air.
            EXPECT_LT(folded, 3) << GaitCycle::shape(g).name << " sample " << k << " bends "
                                 << leg(0).bend() - rest[0] << " " << leg(1).bend() << " "
                                 << leg(2).bend() - rest[2] << " " << leg(3).bend();
        }
    }
}

TEST_F(LegsOnRig, GallopSuspensionGathersForelegsBentAndHindLegsReachingWithTheBodyLevel) {
    auto clip = GaitClips::stride(HorseGait::Gallop, layout);
    int seen = 0;
    for (int k = 0; k < 100; ++k) {
        const float phase = float(k) / 100.f;
        if (GaitCycle::feetDown(HorseGait::Gallop, phase) > 0) continue;
        EXPECT_GT(phase, 0.7f) << "one suspension a stride, after the leading fore";
        ++seen;
        clip->apply(root->transform(), phase * clip->length());
        const float pitch =
            deltaAngle(0.f, ModelRig::find(*root, layout, "Body")->transform().localEuler().x);
        EXPECT_LT(std::abs(pitch), 5.f) << phase;
        for (int i = 0; i < kLegCount; ++i) {
            const LegPoints p = leg(i);
            if (isFore(Leg(i)))
                EXPECT_LT(p.sole.z, p.joint.z + 0.02f) << "fore " << i << " reaches out at " << phase;
            else
                EXPECT_GT(p.sole.z, p.top.z - 0.1f) << "hind " << i << " trails at " << phase;
        }
        // At least one foreleg is folded up under the chest.
        EXPECT_GT(std::max(leg(1).bend(), leg(3).bend()), 30.f) << phase;
    }
    EXPECT_GE(seen, 15) << "the gallop has a suspension";
}

// What a jump shows at its phases, in the model's space (the clip stands planted hooves on y = 0).
TEST_F(LegsOnRig, JumpTakesOffBasculesAndLandsForeByFore) {
    auto clip = GaitClips::jump(layout);
    auto pose = [&](float u) { clip->apply(root->transform(), u); };
    auto pitchOf = [&](const char* joint) {
        return deltaAngle(0.f, ModelRig::find(*root, layout, joint)->transform().localEuler().x);
    };
    constexpr int LH = 0, LF = 1, RH = 2, RF = 3;

    // Take-off: the forehand rises while both hind hooves push on the ground and the forelegs
    // leave first, folding up.
    pose(0.06f);
    EXPECT_LT(pitchOf("Body"), -10.f);
    EXPECT_NEAR(leg(LH).sole.y, 0.f, 0.03f);
    EXPECT_NEAR(leg(RH).sole.y, 0.f, 0.03f);
    EXPECT_GT(leg(LF).sole.y, 0.25f);
    // In the air the forelegs are tucked: forearm near level, hoof folded up towards the elbow.
    for (float u : {0.2f, 0.35f, 0.5f}) {
        pose(u);
        for (int i : {LF, RF}) {
            const LegPoints p = leg(i);
            EXPECT_GT(p.bend(), 60.f) << "u " << u;
            EXPECT_GT(p.sole.y, 0.55f) << "u " << u;
            EXPECT_GT(p.joint.z, p.top.z + 0.25f) << "forearm not raised at u " << u;
        }
    }
    // Over the top: neck down and out, back rounded, hind legs trailing straight behind...
    pose(0.45f);
    EXPECT_GT(pitchOf("Neck"), 20.f);
    EXPECT_LT(pitchOf("Loin"), -5.f);
    for (int i : {LH, RH}) {
        EXPECT_LT(leg(i).sole.z, leg(i).top.z - 0.5f);
        EXPECT_GT(leg(i).bend(), -30.f);
    }
    // ...then folding at the hocks as they clear it.
    pose(0.72f);
    for (int i : {LH, RH}) EXPECT_LT(leg(i).bend(), -60.f);
    // Landing: the leading fore first, the other after it, then the hind legs.
    pose(0.87f);
    EXPECT_NEAR(leg(LF).sole.y, 0.f, 0.03f);
    EXPECT_GT(leg(RF).sole.y, 0.03f);
    EXPECT_GT(leg(LH).sole.y, 0.15f);
    pose(0.97f);
    EXPECT_NEAR(leg(LF).sole.y, 0.f, 0.04f);
    EXPECT_NEAR(leg(RF).sole.y, 0.f, 0.03f);
    EXPECT_GT(leg(RH).sole.y, 0.1f);
    pose(1.14f);
    for (int i = 0; i < kLegCount; ++i) EXPECT_LT(leg(i).sole.y, 0.05f) << "leg " << i;
    // The clip ends on a level body, ready for the next stride.
    pose(JumpPhases::kEnd);
    EXPECT_NEAR(pitchOf("Body"), 0.f, 1.f);
}

TEST_F(ClipsOnRig, RiderSitsAboutHalfTheHorsesHeightAndLeansForwardAtTheGallop) {
    ModelLayout rider = RiderLayout::make();
    Entity* r = Entity::create("Rider");
    ModelRig::build(rider, *r);
    auto helmetTop = [&] {
        return ModelRig::find(*r, rider, "RiderHead")->transform().transformPoint({0.f, 0.285f, 0.f});
    };
    GaitClips::riderPose(RiderPose::Upright)->apply(r->transform(), 0.f);
    Vec3 upright = helmetTop();
    EXPECT_NEAR(upright.y, 0.55f * 1.6f, 0.06f);
    EXPECT_NEAR(upright.z, 0.f, 0.12f);
    GaitClips::riderPose(RiderPose::TwoPoint)->apply(r->transform(), 0.f);
    Vec3 twoPoint = helmetTop();
    EXPECT_GT(twoPoint.z, upright.z + 0.25f);
    GaitClips::riderPose(RiderPose::JumpFold)->apply(r->transform(), 0.f);
    EXPECT_GT(helmetTop().z, twoPoint.z + 0.1f);
    // Standing on the ground beside the horse, the rider is a grown person's height.
    GaitClips::riderPose(RiderPose::Standing)->apply(r->transform(), 0.f);
    EXPECT_NEAR(helmetTop().y, 1.75f, 0.12f);
}

} // namespace gallop::test

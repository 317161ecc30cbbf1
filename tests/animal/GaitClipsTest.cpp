// The sampled clips on a real joint tree: legs bend the right ways, stance feet stay low while
// swinging ones clear the ground, and the rider's seat poses put the helmet where a rider's is.
#include <gtest/gtest.h>

#include "AnimalFixture.h"
#include "animal/GaitClips.h"
#include "animal/GaitCycle.h"
#include "animal/HorseLayout.h"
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
    // World height of a hoof's sole: the lower joint's origin moved down the cannon and foot.
    float hoofHeight(int leg) const {
        Entity* lower = ModelRig::find(*root, layout, HorseLayout::lowerJoint(leg));
        float below = isFore(Leg(leg)) ? 0.48f : 0.58f;
        return lower->transform().transformPoint({0.f, -below, 0.f}).y;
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
                    EXPECT_GT(h, -0.02f) << s.name << " leg " << leg << " phase " << phase << " sinks " << h;
                } else if (std::abs(u - (s.duty + 1.f) / 2.f) < 0.08f) {
                    EXPECT_GT(h, 0.06f)
                        << s.name << " leg " << leg << " phase " << phase << " u " << u << " drags " << h;
                }
            }
        }
    }
}

TEST_F(ClipsOnRig, JumpFoldsTheForelegsAtTakeOffAndReachesToLand) {
    auto clip = GaitClips::jump(layout);
    clip->apply(root->transform(), 0.3f);
    // Tucked: the front hooves are well up towards the chest.
    EXPECT_GT(hoofHeight(1), 0.45f);
    EXPECT_GT(hoofHeight(3), 0.45f);
    clip->apply(root->transform(), 0.95f);
    EXPECT_LT(hoofHeight(1), 0.2f);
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

// The horse's proportions at rest against the figures a horseman would check, at two sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "animal/HorseGait.h"
#include "animal/HorseLayout.h"

namespace gallop {
namespace {

// Lowest and highest point of a part at rest, in model space (rotations ignored: only upright parts
// are measured this way).
float bottomOf(const ModelLayout& m, const std::string& part) {
    for (const ModelPart& p : m.parts)
        if (p.name == part) return m.restPosition(p.joint).y + p.position.y - 0.5f * p.size.y;
    ADD_FAILURE() << "no part " << part;
    return 0.f;
}
float topOf(const ModelLayout& m, const std::string& part) {
    for (const ModelPart& p : m.parts)
        if (p.name == part) return m.restPosition(p.joint).y + p.position.y + 0.5f * p.size.y;
    ADD_FAILURE() << "no part " << part;
    return 0.f;
}

class Proportions : public ::testing::TestWithParam<float> {};

TEST_P(Proportions, MatchAHorseOfThatHeight) {
    const float H = GetParam();
    ModelLayout m = HorseLayout::make(H);
    for (const char* hoof : {"HoofLF", "HoofRF", "HoofLH", "HoofRH"})
        EXPECT_NEAR(bottomOf(m, hoof), 0.f, 0.01f * H) << hoof << " must stand on the ground";
    EXPECT_NEAR(topOf(m, "Withers"), H, 0.03f * H);
    // The barrel's underside is where the elbow sits.
    float belly = m.restPosition("Body").y - 0.34f * H / 1.6f;
    EXPECT_GT(belly, 0.5f * H);
    EXPECT_LT(belly, 0.6f * H);
    float neck = glm::length(m.restPosition("Head") - m.restPosition("Neck"));
    EXPECT_NEAR(neck, 0.45f * H, 0.03f * H);
    Vec3 neckDir = m.restPosition("Head") - m.restPosition("Neck");
    EXPECT_NEAR(std::atan2(neckDir.y, neckDir.z) * kRad2Deg, 45.f, 5.f);
    // Knee and hock sit at about the same height, a little under a third of the way up.
    EXPECT_NEAR(m.restPosition("KneeLF").y, 0.3f * H, 0.04f * H);
    EXPECT_NEAR(m.restPosition("HockLH").y, 0.36f * H, 0.04f * H);
    // Fore legs ahead of the hind, left legs on the left.
    EXPECT_GT(m.restPosition("LegLF").z, 0.f);
    EXPECT_LT(m.restPosition("LegLH").z, 0.f);
    EXPECT_LT(m.restPosition("LegLF").x, 0.f);
    EXPECT_GT(m.restPosition("LegRH").x, 0.f);
    // The seat is on top of the back.
    EXPECT_NEAR(m.restPosition(HorseLayout::kMountPoint).y, H, 0.03f * H);
}

INSTANTIATE_TEST_SUITE_P(Heights, Proportions, ::testing::Values(1.6f, 1.2f));

TEST(HorseLayout, EveryPartHangsFromAKnownJointAndTackIsComplete) {
    ModelLayout m = HorseLayout::make();
    std::set<std::string> tack;
    std::set<std::string> names;
    for (const ModelPart& p : m.parts) {
        EXPECT_NE(m.joint(p.joint), nullptr) << p.name;
        EXPECT_TRUE(names.insert(p.name).second) << "two parts named " << p.name;
        if (!p.tack.empty()) tack.insert(p.tack);
    }
    EXPECT_EQ(tack, (std::set<std::string>{HorseLayout::kSaddle, HorseLayout::kSaddleCloth,
                                           HorseLayout::kBridle, HorseLayout::kLegWraps}));
    for (size_t i = 0; i < m.joints.size(); ++i) {
        const ModelJoint& j = m.joints[i];
        if (j.parent.empty()) continue;
        auto parent = std::find_if(m.joints.begin(), m.joints.begin() + long(i),
                                   [&](const ModelJoint& k) { return k.name == j.parent; });
        EXPECT_NE(parent, m.joints.begin() + long(i)) << j.name << " comes before its parent";
    }
    for (int leg = 0; leg < kLegCount; ++leg)
        EXPECT_EQ(m.joint(HorseLayout::lowerJoint(leg))->parent, HorseLayout::upperJoint(leg));
    EXPECT_EQ(m.path("KneeLF"), "Body/LegLF/KneeLF");
}

} // namespace
} // namespace gallop

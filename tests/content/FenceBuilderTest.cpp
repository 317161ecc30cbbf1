// Each kind of fence is built as its record says: the top pole at the record's height, an oxer's
// or triple bar's elements the spread apart, a wall's loose top course, a water jump's pole over
// its tray, a plain gate with nothing to knock; and the trigger always past the last element.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/builders/FenceBuilder.h"
#include "content/builders/PlayLook.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/ride/Hurdle.h"
#include "game/ride/HurdlePipe.h"
#include "game/ride/PowerUp.h"

namespace gallop::content {
namespace {

struct Kind {
    const char* what;
    FenceType type;
    float height, spread;
    size_t knockables;  // poles or blocks
    float topExpected;  // height of the highest pole or block top
    float depthBetween; // front to back element, along the jump
};

class FenceBuilderTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override { World::reset(); }
    static const PlayLook& look() {
        static const auto l = PlayLook::make();
        return *l;
    }
};

TEST_P(FenceBuilderTest, BuildsAsItsRecordSays) {
    const Kind& k = GetParam();
    FenceRecord f;
    f.name = "F";
    f.type = k.type;
    f.height = k.height;
    f.spread = k.spread;
    f.position = {3.f, -2.f};
    f.heading = 45.f;
    Entity* e = nullptr;
    {
        BuildScope scope;
        e = FenceBuilder::build(f, FenceBuilder::plan(f, Vec4(1.f)), look(), nullptr, 4, 0, true);
    }
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->activeSelf()) << "a hurdle waits hidden for its level";
    EXPECT_EQ(e->layer(), FenceBuilder::kFenceLayer);
    auto* hurdle = e->getComponent<game::Hurdle>();
    ASSERT_NE(hurdle, nullptr);
    EXPECT_EQ(hurdle->itsnothudle, k.type == FenceType::Gate);
    int frameBoxes = 0;
    for (auto* b : e->getComponents<BoxCollider>()) frameBoxes += !b->isTrigger;
    EXPECT_GE(frameBoxes, 2) << "the frame a horse can hit: its wings, pillars or posts";
    ASSERT_TRUE(hurdle->powerUp);
    EXPECT_NE(hurdle->powerUp->getComponent<game::PowerUp>(), nullptr);
    EXPECT_EQ(hurdle->powerUp->parent(), e) << "a coin is a direct child of its hurdle";

    std::vector<Entity*> pieces;
    float top = 0.f, front = 1e9f, back = -1e9f;
    for (Transform* c : e->transform().children()) {
        Entity& p = c->entity();
        if (!p.getComponent<RigidBody>()) continue;
        pieces.push_back(&p);
        EXPECT_NE(p.getComponent<game::HurdlePipe>(), nullptr) << p.name();
        EXPECT_EQ(p.layer(), FenceBuilder::kFenceLayer) << p.name();
        const Vec3 at = c->localPosition();
        const bool block = p.name().rfind("Block", 0) == 0;
        top = std::max(top, at.y + (block ? 0.15f : 0.f));
        front = std::min(front, at.z);
        back = std::max(back, at.z);
    }
    ASSERT_EQ(pieces.size(), k.knockables);
    if (k.knockables > 0) {
        EXPECT_NEAR(top, k.topExpected, 0.05f);
        EXPECT_NEAR(back - front, k.depthBetween, 1e-3f);
    }
    // The trigger starts past the last element, so the whole jump is over when it counts.
    BoxCollider* trigger = nullptr;
    for (auto* b : e->getComponents<BoxCollider>())
        if (b->isTrigger) trigger = b;
    ASSERT_NE(trigger, nullptr);
    EXPECT_GT(trigger->center.z - trigger->size.z * 0.5f, f.depth() * 0.5f);
    EXPECT_GE(trigger->size.x, 3.f) << "as wide as the poles";
    EXPECT_NEAR(glm::length(e->transform().position() - Vec3(3.f, 0.f, -2.f)), 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FenceBuilderTest,
                         ::testing::Values(Kind{"Vertical", FenceType::Vertical, 1.2f, 0.f, 3, 1.2f, 0.f},
                                           Kind{"LowVertical", FenceType::Vertical, 0.8f, 0.f, 2, 0.8f, 0.f},
                                           Kind{"Oxer", FenceType::Oxer, 1.3f, 1.4f, 4, 1.3f, 1.4f},
                                           Kind{"TripleBar", FenceType::TripleBar, 1.2f, 1.8f, 3, 1.2f, 1.8f},
                                           Kind{"Wall", FenceType::Wall, 1.1f, 0.f, 4,
                                                1.1f + FenceBuilder::kRestGap, 0.f},
                                           Kind{"Water", FenceType::Water, 1.f, 0.f, 2, 1.f, 0.f},
                                           Kind{"Gate", FenceType::Gate, 1.f, 0.f, 0, 0.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace gallop::content

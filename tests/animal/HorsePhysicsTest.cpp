// The horse in the physics world: it follows the ground over a ramp, stops at a wall, and a jump
// at canter or gallop clears a 1.4 m fence that a horse running on without jumping hits.
#include "AnimalFixture.h"
#include "animal/HorseFactory.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace gallop::test {

class HitCounter : public Component {
    GALLOP_COMPONENT(HitCounter)
public:
    int hits = 0;
    void onCollisionEnter(const Collision&) override { ++hits; }
};
GALLOP_REGISTER(HitCounter)

class HorsePhysics : public AnimalTest {
protected:
    static Entity* box(const char* name, Vec3 center, Vec3 size, Quat q = Quat(1.f, 0.f, 0.f, 0.f)) {
        Entity* e = Entity::create(name);
        e->transform().setPosition(center);
        e->transform().setRotation(q);
        e->addComponent<BoxCollider>()->size = size;
        return e;
    }
    static void ground() { box("Ground", {0.f, -0.5f, 50.f}, {40.f, 1.f, 140.f}); }
    static MAnimal* horse(int index, Vec3 at = Vec3(0.f)) {
        Entity* e = Entity::create("Horse");
        e->transform().setPosition(at);
        return HorseFactory::addLocomotion(*e, {1.6f, 500.f, index});
    }
    static float z(MAnimal* a) { return a->transform().position().z; }
};

TEST_F(HorsePhysics, FollowsTheGroundUpAndDownARamp) {
    MAnimal* a;
    const float slope = 15.f * kDeg2Rad, run_ = 1.f / std::tan(slope), len = 1.f / std::sin(slope);
    // Flat to z = 20, a 15-degree ramp up 1 m, 6 m of table, the same ramp down, flat again.
    const float upStart = 20.f, topStart = upStart + run_, topEnd = topStart + 6.f, downEnd = topEnd + run_;
    {
        BuildScope scope;
        ground();
        const float t = 0.1f, lift = 0.5f * t / std::cos(slope);
        box("Up", {0.f, 0.5f - lift, upStart + 0.5f * run_}, {40.f, t, len},
            glm::angleAxis(-slope, Vec3(1, 0, 0)));
        box("Top", {0.f, 0.5f, 0.5f * (topStart + topEnd)}, {40.f, 1.f, topEnd - topStart});
        box("Down", {0.f, 0.5f - lift, topEnd + 0.5f * run_}, {40.f, t, len},
            glm::angleAxis(slope, Vec3(1, 0, 0)));
        a = horse(2);
    }
    a->movementAxis = {0.f, 1.f};
    auto surface = [&](float zz) {
        if (zz < upStart || zz > downEnd) return 0.f;
        if (zz < topStart) return (zz - upStart) / run_;
        if (zz < topEnd) return 1.f;
        return 1.f - (zz - topEnd) / run_;
    };
    float worst = 0.f;
    while (z(a) < downEnd + 5.f && Time::now() < 30.0) {
        run(1.f / 60);
        worst = std::max(worst, std::abs(a->transform().position().y - surface(z(a))));
        if (z(a) > topStart + 2.f && z(a) < topEnd - 1.f) {
            EXPECT_NEAR(a->transform().position().y, 1.f, 0.03f);
        }
    }
    EXPECT_GE(z(a), downEnd + 5.f);
    EXPECT_LT(worst, 0.25f) << "the hooves lose the ground";
    EXPECT_NEAR(a->transform().position().y, 0.f, 0.03f);
    EXPECT_TRUE(a->grounded());
}

TEST_F(HorsePhysics, StopsAtAWallAndStandsThere) {
    MAnimal* a;
    {
        BuildScope scope;
        ground();
        box("Wall", {0.f, 1.5f, 15.f}, {20.f, 3.f, 0.5f});
        a = horse(4);
    }
    a->movementAxis = {0.f, 1.f};
    run(5.f);
    EXPECT_LT(z(a), 15.f - 0.25f - 0.6f);
    EXPECT_GT(z(a), 12.f);
    EXPECT_LT(a->currentSpeed(), 1.f);
}

struct FenceCase {
    const char* name;
    int speedIndex;
    float takeOffBefore; // metres before the fence; < 0 runs on without jumping
    bool clean;
};

class FenceJump : public HorsePhysics, public ::testing::WithParamInterface<FenceCase> {};

TEST_P(FenceJump, ClearsOrHitsTheFence) {
    const FenceCase& c = GetParam();
    MAnimal* a;
    HitCounter* fence;
    {
        BuildScope scope;
        ground();
        // A plain upright: one pole whose top is at 1.4 m.
        Entity* pole = box("Pole", {0.f, 1.35f, 40.f}, {3.5f, 0.1f, 0.1f});
        fence = pole->addComponent<HitCounter>();
        a = horse(c.speedIndex);
    }
    a->movementAxis = {0.f, 1.f};
    bool jumped = false;
    while (z(a) < 46.f && Time::now() < 15.0) {
        run(1.f / 60);
        if (!jumped && c.takeOffBefore >= 0.f && z(a) >= 40.f - c.takeOffBefore) jumped = a->jump();
    }
    if (c.clean) {
        EXPECT_EQ(fence->hits, 0);
        EXPECT_GE(z(a), 46.f);
    } else {
        EXPECT_GT(fence->hits, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FenceJump,
                         ::testing::Values(FenceCase{"CanterNear", 3, 2.f, true},
                                           FenceCase{"CanterAtTheGuidesPoint", 3, 4.5f, true},
                                           FenceCase{"GallopAtTheGuidesPoint", 4, 5.5f, true},
                                           FenceCase{"GallopLong", 4, 8.f, true},
                                           FenceCase{"NoJump", 3, -1.f, false},
                                           FenceCase{"TrotCannotClearIt", 2, 2.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorsePhysics, LockHoldsAPhysicalHorse) {
    MAnimal* a;
    {
        BuildScope scope;
        ground();
        a = horse(4, {0.f, 0.f, 5.f});
    }
    a->lockHorizontalMovement = true;
    a->movementAxis = {0.5f, 1.f};
    run(3.f);
    EXPECT_NEAR(z(a), 5.f, 0.01f);
    EXPECT_NEAR(a->transform().position().y, 0.f, 0.02f);
    a->lockHorizontalMovement = false;
    run(2.f);
    EXPECT_GT(glm::length(a->transform().position() - Vec3(0.f, 0.f, 5.f)), 5.f);
}

} // namespace gallop::test

// The horse in the physics world: it follows the ground over a ramp, stops at a wall, and a jump
// at canter or gallop clears a 1.4 m fence that a horse running on without jumping hits. Its body
// (barrel, neck, head and, on the ground, legs) never goes into scenery: not at the gallop into a
// thin plate, not swinging its head round beside a wall, not through a knee-high hedge it does not
// jump; and a loose pole in its way is shoved on, not gone through.
#include "AnimalFixture.h"
#include "animal/HorseFactory.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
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
    // How deep any solid part of the horse stands in anything that is not a horse.
    static float deepest(const MAnimal& a, bool loose) {
        float d = 0.f;
        for (Collider* part : a.entity().getComponentsInChildren<Collider>()) {
            if (part->isTrigger || !part->isActiveAndEnabled()) continue;
            for (const Penetration& p :
                 Physics::penetrations(*part, ~Physics::layerBit(HorseFactory::kAnimalLayer)))
                if ((p.collider->attachedRigidBody() != nullptr) == loose) d = std::max(d, p.depth);
        }
        return d;
    }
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

class IntoAPlate : public HorsePhysics, public ::testing::WithParamInterface<int> {};

// A 5 cm plate is a quarter of a galloping horse's travel in one step.
TEST_P(IntoAPlate, StopsAtItsFace) {
    MAnimal* a;
    {
        BuildScope scope;
        ground();
        box("Plate", {0.f, 1.f, 20.f}, {6.f, 2.f, 0.05f});
        a = horse(GetParam());
    }
    a->movementAxis = {0.f, 1.f};
    float worst = 0.f;
    for (int i = 0; i < int(14.f * 60); ++i) {
        run(1.f / 60);
        worst = std::max(worst, deepest(*a, false));
    }
    EXPECT_LE(worst, 0.01f);
    EXPECT_LT(z(a), 20.f) << "through the plate";
    EXPECT_GT(z(a), 17.f) << "stopped short of it";
}

INSTANTIATE_TEST_SUITE_P(Paces, IntoAPlate, ::testing::Values(1, 3, 4));

// Standing with a wall along its right side, a horse turned right would swing its head into it.
TEST_F(HorsePhysics, TurningBesideAWallKeepsTheHeadOutOfIt) {
    MAnimal* a;
    {
        BuildScope scope;
        ground();
        box("Wall", {0.75f, 1.f, 0.f}, {0.5f, 2.f, 10.f});
        a = horse(1);
    }
    a->movementAxis = {1.f, 0.f};
    float worst = 0.f;
    for (int i = 0; i < 120; ++i) {
        run(1.f / 60);
        worst = std::max(worst, deepest(*a, false));
    }
    EXPECT_LE(worst, 0.02f);
    EXPECT_LT(deltaAngle(0.f, a->heading()), 20.f) << "it turned its head through the wall";
    a->movementAxis = {-1.f, 0.f};
    run(1.f);
    EXPECT_LT(deltaAngle(0.f, a->heading()), -30.f) << "it cannot turn away from the wall either";
}

// A 0.8 m hedge passes under the barrel: only the legs meet it.
TEST_F(HorsePhysics, AKneeHighHedgeStopsTheLegsUnlessTheHorseJumps) {
    for (bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "jumped" : "run into");
        World::reset();
        MAnimal* a;
        {
            BuildScope scope;
            ground();
            box("Hedge", {0.f, 0.4f, 20.f}, {4.f, 0.8f, 0.9f});
            a = horse(4);
        }
        a->movementAxis = {0.f, 1.f};
        bool jumped = false;
        float worst = 0.f;
        while (Time::now() < 6.0) {
            if (jump && !jumped && z(a) > 15.f) jumped = a->jump();
            run(1.f / 60);
            worst = std::max(worst, deepest(*a, false));
        }
        EXPECT_LE(worst, 0.01f);
        if (jump)
            EXPECT_GT(z(a), 25.f);
        else
            EXPECT_LT(z(a), 20.f - 0.45f);
    }
}

TEST_F(HorsePhysics, ALoosePoleInTheWayIsShovedOn) {
    MAnimal* a;
    Entity* pole;
    {
        BuildScope scope;
        ground();
        // At chest height, floating as a pole in its cups does.
        pole = box("Pole", {0.f, 1.2f, 12.f}, {3.6f, 0.11f, 0.11f});
        auto* rb = pole->addComponent<RigidBody>();
        rb->mass = 10.f;
        rb->useGravity = false;
        a = horse(4);
    }
    a->movementAxis = {0.f, 1.f};
    float worst = 0.f;
    while (Time::now() < 4.0) {
        run(1.f / 60);
        worst = std::max(worst, deepest(*a, true));
    }
    EXPECT_LE(worst, 0.03f);
    EXPECT_GT(pole->transform().position().z, 20.f) << "the pole was not carried on";
    EXPECT_GT(z(a), 20.f) << "the pole stopped the horse";
}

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

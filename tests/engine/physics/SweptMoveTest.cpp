// Thin fast bodies: a knocked pole (a long thin capsule) dropped, flung and rolled must never end a
// step deep inside the ground, a board or a moving body, where the contacts push it the wrong way
// or not at all; nor may it spin without bound.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

constexpr float kPoleRadius = 0.055f;

class SweptMoveTest : public PhysicsTest {
protected:
    // A show-jumping pole, lying level across the X axis turned by YAW degrees.
    static RigidBody* pole(Vec3 at, float yaw, bool continuous) {
        BuildScope scope;
        Entity* e = Entity::create("Pole");
        e->transform().setPosition(at);
        e->transform().setRotation(eulerDegrees(0.f, yaw, 0.f));
        auto* c = e->addComponent<CapsuleCollider>();
        c->axis = CapsuleCollider::X;
        c->radius = kPoleRadius;
        c->height = 3.6f;
        auto* rb = e->addComponent<RigidBody>();
        rb->mass = 10.f;
        rb->angularDrag = 0.3f;
        rb->continuous = continuous;
        return rb;
    }
    static void ground() {
        BuildScope scope;
        box("Ground", {0, -0.5f, 0}, {240, 1, 240});
    }
};

struct DropCase {
    const char* name;
    float fall; // metres per second downwards as it is let go just above the ground
};

class PoleDropTest : public SweptMoveTest, public ::testing::WithParamInterface<DropCase> {};

// Flung along the ground at a gallop's speed, lying across its way (so that it rolls), and falling:
// a step's fall is more than the pole is thick.
TEST_P(PoleDropTest, APoleFlungDownOntoTheGroundStaysOnIt) {
    ground();
    RigidBody* rb = pole({0, 0.075f, 0}, -45.f, true);
    step();
    rb->setVelocity({9.8f, -GetParam().fall, -9.8f});
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        step();
        lowest = std::min(lowest, rb->transform().position().y);
        ASSERT_LE(glm::length(rb->angularVelocity()), rb->maxSpin + 1e-3f);
    }
    EXPECT_GT(lowest, kPoleRadius - 0.01f) << "the pole sank into the ground";
    EXPECT_NEAR(rb->transform().position().y, kPoleRadius, 0.005f) << "the pole does not lie on the ground";
    EXPECT_GT(rb->transform().position().x, 4.f) << "the pole stopped instead of sliding on";
}

INSTANTIATE_TEST_SUITE_P(Falls, PoleDropTest,
                         ::testing::Values(DropCase{"Slow", 2.f}, DropCase{"Knocked", 4.f},
                                           DropCase{"Thrown", 8.f}, DropCase{"Hurled", 15.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// In one step at 25 m/s a pole goes four times through a 10 cm board.
TEST_F(SweptMoveTest, APoleFlungAtAThinBoardStopsAtIt) {
    Physics::setGravity({0, 0, 0});
    {
        BuildScope scope;
        box("Board", {2.f, 0, 0}, {0.1f, 3, 5});
    }
    RigidBody* rb = pole({0.25f, 0, 0}, 90.f, true);
    step();
    rb->setVelocity({25.f, 0, 0});
    for (int i = 0; i < 20; ++i) step();
    EXPECT_LT(rb->transform().position().x, 2.f - 0.05f) << "the pole went through the board";
    EXPECT_LE(rb->velocity().x, 1e-3f) << "the pole still drives into the board";
}

// A body moving on its own (a horse) and a pole flung at it: they meet, the pole does not end a
// step deep inside it.
TEST_F(SweptMoveTest, APoleFlungAtAMovingBodyEndsAgainstIt) {
    Physics::setGravity({0, 0, 0});
    Entity* horse = nullptr;
    {
        BuildScope scope;
        horse = box("Horse", {0, 1.2f, 0}, {0.7f, 0.7f, 2.f});
        auto* rb = horse->addComponent<RigidBody>();
        rb->mass = 500.f;
        rb->setFreezeRotation(true);
    }
    auto* body = horse->getComponent<RigidBody>();
    RigidBody* rb = pole({-3.f, 1.2f, 0.3f}, 0.f, true);
    rb->transform().setRotation(eulerDegrees(0.f, 90.f, 0.f));
    step();
    rb->setVelocity({18.f, 0, 0});
    float deepest = 0.f;
    for (int i = 0; i < 30; ++i) {
        // Driven at a steady trot towards the pole, whatever the pole does to it.
        body->setVelocity({-3.f, 0, 0});
        step();
        for (const Penetration& p : Physics::penetrations(*rb->getComponent<CapsuleCollider>()))
            deepest = std::max(deepest, p.depth);
    }
    EXPECT_LT(deepest, 0.03f) << "the pole ended a step inside the moving body";
    EXPECT_LT(rb->transform().position().x, horse->transform().position().x) << "the pole passed through";
}

TEST_F(SweptMoveTest, SpinIsHeldToTheBodysLimit) {
    Physics::setGravity({0, 0, 0});
    RigidBody* rb = pole({0, 5, 0}, 0.f, false);
    rb->maxSpin = 12.f;
    step();
    rb->setAngularVelocity({0, 200.f, 0});
    step();
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 12.f, 1e-3f);
    EXPECT_GT(rb->angularVelocity().y, 0.f) << "the spin keeps its way round";
}

} // namespace
} // namespace gallop::test

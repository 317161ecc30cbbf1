// Rigid bodies: force modes, gravity switch, frozen rotation, and a halt at time scale 0.
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

// Supplies a ball whose mass and gravity the test chooses, so that one influence can be measured
// at a time.
class BodyTest : public PhysicsTest {
protected:
    RigidBody* ball(Vec3 pos, float mass, bool gravity) {
        BuildScope scope;
        Entity* e = Entity::create("Ball");
        e->transform().setPosition(pos);
        e->addComponent<SphereCollider>()->radius = 0.5f;
        auto* rb = e->addComponent<RigidBody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        // Without drag a spin keeps its rate, which lets the tests compare it with the value they
        // set.
        rb->angularDrag = 0;
        return rb;
    }
};

// One force mode with the speed it should give; the name also becomes part of the test's name.
struct ModeCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed; // after pushing a 2 kg ball with 10 along X and one step
};

// BodyTest brings ball() and the parameter interface brings GetParam(), so the one test body runs
// for each mode.
class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, SpeedAfterOneStep) {
    RigidBody* rb = ball({0, 5, 0}, 2.f, false);
    step();
    // The push is stored until the next step applies it, so the speed is read after that step.
    rb->addForce({10, 0, 0}, GetParam().mode);
    step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-5f);
    step();
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-3f) << "a force lasts one step only";
}

// Force and Impulse divide by the 2 kg mass, the other two modes ignore it; Force and Acceleration
// are also spread over the time step. At 50 steps a second the speeds are 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 10.f / 2 * Time::fixedStep},
                                           ModeCase{"Acceleration", ForceMode::Acceleration,
                                                    10.f * Time::fixedStep},
                                           ModeCase{"Impulse", ForceMode::Impulse, 10.f / 2},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// After one second the exact fall is 0.5 * 9.81 = 4.905 m. Moving in 50 slices can shift that by
// about 0.1 m, which the 0.15 tolerance covers.
TEST_F(BodyTest, GravityPullsOnlyWhenUsed) {
    RigidBody* falls = ball({0, 50, 0}, 1.f, true);
    RigidBody* floats = ball({5, 50, 0}, 1.f, false);
    step(50); // one second
    EXPECT_NEAR(falls->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(falls->transform().position().y, 50.f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(floats->transform().position().y, 50.f, 1e-4f);
    // The new gravity must reach a body that is already falling: another second adds 1 m/s to
    // 9.81.
    Physics::setGravity({0, -1, 0});
    step(50);
    EXPECT_NEAR(falls->velocity().y, -10.81f, 0.05f);
}

TEST_F(BodyTest, FrozenAxesDoNotTurn) {
    RigidBody* rb = ball({0, 5, 0}, 1.f, false);
    rb->freezeRotationX = rb->freezeRotationZ = true;
    step();
    // VelocityChange asks for 3 rad/s about each axis whatever the ball's inertia, so zero on X
    // and Z can come from the freeze alone.
    rb->addTorque({3, 3, 3}, ForceMode::VelocityChange);
    step(25);
    Vec3 w = rb->angularVelocity();
    EXPECT_NEAR(w.x, 0.f, 1e-5f);
    EXPECT_NEAR(w.z, 0.f, 1e-5f);
    EXPECT_NEAR(w.y, 3.f, 1e-3f);
    Vec3 up = rb->transform().up();
    EXPECT_NEAR(up.y, 1.f, 1e-4f) << "turning about Y only keeps the ball upright";
}

// Position and velocity are compared exactly while halted. The velocity must be kept, not cleared,
// so that the fall carries on once the scale is back.
TEST_F(BodyTest, TimeScaleZeroHaltsTheWorld) {
    RigidBody* rb = ball({0, 50, 0}, 1.f, true);
    step(10);
    float y = rb->transform().position().y;
    Vec3 v = rb->velocity();
    Time::setScale(0.f);
    step(30);
    EXPECT_EQ(rb->transform().position().y, y);
    EXPECT_EQ(rb->velocity(), v);
    Time::setScale(1.f);
    step(5);
    EXPECT_LT(rb->transform().position().y, y);
}

// Moving the transform must carry the body along without losing its velocity: one step at 1 m/s
// from x = 100 adds just fixedStep metres.
TEST_F(BodyTest, TeleportedDynamicBodyStartsFromItsNewPlace) {
    RigidBody* rb = ball({0, 50, 0}, 1.f, false);
    rb->setVelocity({1, 0, 0});
    step(10);
    rb->transform().setPosition({100, 3, 0});
    step();
    EXPECT_NEAR(rb->transform().position().x, 100.f + Time::fixedStep, 1e-3f);
    EXPECT_NEAR(rb->transform().position().y, 3.f, 1e-4f);
}

TEST_F(BodyTest, OffCentreColliderTurnsAboutItsOwnMiddle) {
    // A bar whose box sits 1 m above its entity's origin spins about the box's centre.
    Entity* e;
    RigidBody* rb;
    {
        BuildScope scope;
        e = Entity::create("Bar");
        auto* c = e->addComponent<BoxCollider>();
        c->size = {2, 0.2f, 0.2f};
        c->center = {0, 1, 0};
        rb = e->addComponent<RigidBody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
    }
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.f, 1e-4f);
    rb->setAngularVelocity({0, 0, 2});
    // Forty steps at 2 rad/s turn the bar by 1.6 rad. The origin, 1 m from the centre, then lies
    // about 2 * sin(0.8) = 1.4 m from where it began.
    step(40);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.f, 1e-3f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 0.f, 1e-3f);
    EXPECT_GT(glm::length(e->transform().position()), 0.1f) << "the origin swung round the centre";
}

} // namespace
} // namespace gallop::test

// The two standalone movers: PullWagons swings about its hitch and drives along the heading it had
// before the swing; PlayerController rolls its body with the axes.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/riding/PlayerController.h"
#include "game/riding/PullWagons.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

// The movers read the input axes themselves, so the tests hold simulated keys, let the axes build
// up over half a second, and then look at the transform or the rigid body. Gravity is off wherever
// there is a body, which leaves the mover as the source of the motion.
class MoversTest : public RidingTest {};

TEST_F(MoversTest, WagonSwingsAboutItsHitchAndPullsAlongItsOldHeading) {
    Entity* hitch = nullptr;
    Entity* wagon = nullptr;
    PullWagons* pull = nullptr;
    {
        BuildScope scope;
        hitch = Entity::create("Hitch");
        hitch->transform().setPosition({0.f, 0.f, 2.f});
        wagon = Entity::create("Wagon");
        wagon->addComponent<BoxCollider>();
        auto* body = wagon->addComponent<RigidBody>();
        body->useGravity = false;
        pull = wagon->addComponent<PullWagons>();
        pull->rotationPivot = hitch;
    }
    frame();
    ASSERT_EQ(pull->rb.get(), wagon->getComponent<RigidBody>());
    Input::simulateKey(Key::Right, true);
    Input::simulateKey(Key::Up, true);
    run(0.5f); // the axes have reached 1
    // Letting go does not change the axes until input is next updated, so the step made by hand
    // below still reads 1.
    Input::simulateKey(Key::Right, false);
    Input::simulateKey(Key::Up, false);
    const Vec3 before = wagon->transform().position();
    const float yaw = wagon->transform().euler().y;
    // Taken before the step, because the pull uses the heading from before the swing. After
    // turning 10 degrees, 5 units of speed would point about 0.87 to the side, far outside the
    // tolerance.
    const Vec3 forward = wagon->transform().forward();
    // Called directly so that the readings before and after enclose one step and no physics moves
    // the wagon in between.
    pull->onFixedUpdate(); // one step at full input, by hand
    EXPECT_NEAR(deltaAngle(yaw, wagon->transform().euler().y), 10.f, 1e-3f);
    EXPECT_NEAR(glm::length(wagon->transform().position() - hitch->transform().position()),
                glm::length(before - hitch->transform().position()), 1e-4f)
        << "turned about the hitch, not about itself";
    const Vec3 v = pull->rb->velocity();
    EXPECT_NEAR(v.x, 5.f * forward.x, 1e-3f);
    EXPECT_NEAR(v.z, 5.f * forward.z, 1e-3f);
}

TEST_F(MoversTest, WithoutAHitchTheWagonTurnsOnTheSpot) {
    Entity* wagon = Entity::create("Wagon");
    wagon->transform().setPosition({3.f, 0.f, 1.f});
    auto* pull = wagon->addComponent<PullWagons>();
    frame();
    // With no hitch given the wagon is its own pivot, so a turn leaves its position alone; no
    // rigid body is needed for that.
    EXPECT_EQ(pull->rotationPivot.get(), wagon);
    Input::simulateKey(Key::Left, true);
    run(0.5f);
    EXPECT_NEAR(glm::length(wagon->transform().position() - Vec3(3.f, 0.f, 1.f)), 0.f, 1e-4f);
    // The angle is taken from the wagon's yaw back to 0, so a left turn counts as positive: a yaw
    // of 330 gives +30.
    EXPECT_GT(deltaAngle(wagon->transform().euler().y, 0.f), 20.f) << "turned left";
}

TEST_F(MoversTest, PlayerControllerRollsItsBodyWithTheAxes) {
    RigidBody* body = nullptr;
    {
        BuildScope scope;
        Entity* ball = Entity::create("Ball");
        ball->addComponent<BoxCollider>();
        body = ball->addComponent<RigidBody>();
        body->useGravity = false;
        ball->addComponent<PlayerController>()->Speed = 400.f;
    }
    frame();
    Input::simulateKey(Key::Right, true);
    run(0.5f);
    const Vec3 w = body->angularVelocity();
    EXPECT_GT(w.x, 0.1f) << "Horizontal turns it about x";
    // The sideways axis must not leak into z, which has no input here.
    EXPECT_NEAR(w.z, 0.f, 1e-4f);
}

} // namespace
} // namespace gallop::game::test

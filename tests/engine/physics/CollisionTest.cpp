// Solid contacts: who hears them, with what impulse and normal, and that they end.
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

// Gives each test a static ground whose top is at y = 0, with a log of the contacts it hears, so
// both sides of a collision can be checked.
class CollisionTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, before this class puts its ground into the world.
        PhysicsTest::SetUp();
        BuildScope scope;
        ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        groundLog = ground->addComponent<ContactLog>();
    }
    // The height is that of the crate's centre. A 1 m crate rests at y = 0.5, so it falls height -
    // 0.5 metres.
    Entity* dropBox(float height, float mass) {
        BuildScope scope;
        Entity* e = box("Crate", {0, height, 0}, {1, 1, 1});
        e->addComponent<RigidBody>()->mass = mass;
        return e;
    }
    Entity* ground = nullptr;
    ContactLog* groundLog = nullptr;
};

// Stopping 2 kg at about 7 m/s takes an impulse near 14. The bounds of 5 and 32 are wide because
// the exact value depends on the solver.
TEST_F(CollisionTest, FallingBoxReportsOneEnterWithAnUpwardImpulse) {
    const float mass = 2.f;
    Entity* crate = dropBox(3.f, mass);
    auto* log = crate->addComponent<ContactLog>();
    step(150); // falls about 2.5 m, lands, settles
    ASSERT_EQ(log->count("collision enter"), 1);
    EXPECT_EQ(log->count("collision exit"), 0) << "a box resting on the ground stays in contact";
    EXPECT_EQ(groundLog->count("collision enter"), 1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);

    const Collision& hit = log->first("collision enter")->collision;
    EXPECT_EQ(hit.entity(), ground);
    EXPECT_EQ(hit.body, nullptr) << "the ground is static";
    EXPECT_EQ(&hit.thisCollider->entity(), crate);
    EXPECT_GT(hit.normal.y, 0.95f) << "the normal points from the ground to the crate";
    // Landing speed from 2.5 m is about 7 m/s; the solver stops it in one step.
    EXPECT_GT(hit.relativeVelocity.y, 5.f);
    EXPECT_GT(hit.impulse.y, 0.5f * mass * 5.f);
    EXPECT_LT(hit.impulse.y, 2.f * mass * 8.f);
    EXPECT_FALSE(hit.contacts.empty());

    // The same contact as the ground hears it: the other side is now the crate, which has a body,
    // and the impulse has the opposite sign.
    const Collision& seen = groundLog->first("collision enter")->collision;
    EXPECT_EQ(seen.entity(), crate);
    ASSERT_NE(seen.body, nullptr);
    EXPECT_EQ(&seen.body->entity(), crate);
    EXPECT_LT(seen.impulse.y, 0.f) << "the ground is pushed the other way";
}

TEST_F(CollisionTest, LiftedBoxReportsExitOnBothSides) {
    Entity* crate = dropBox(0.6f, 1.f);
    auto* log = crate->addComponent<ContactLog>();
    step(30);
    ASSERT_EQ(log->count("collision enter"), 1);
    // Placing the crate in the air breaks the contact without a bounce, and the two steps let the
    // exit be reported to both logs.
    crate->transform().setPosition({0, 5, 0});
    step(2);
    EXPECT_EQ(log->count("collision exit"), 1);
    EXPECT_EQ(groundLog->count("collision exit"), 1);
    EXPECT_EQ(log->first("collision exit")->other, "Ground");
}

// The horse covers 60 * 0.1 = 6 m, from z = -3 to 3, and the bar cannot stop it. It passes right
// through, which gives one enter and one exit.
TEST_F(CollisionTest, KinematicBodyHittingAStaticHurdleIsReported) {
    // A horse moved by its transform still faults a hurdle it runs into.
    Entity* bar = box("Bar", {0, 1, 0}, {3, 0.2f, 0.2f});
    auto* barLog = bar->addComponent<ContactLog>();
    Entity* horse = capsuleBody("Horse", {0, 1, -3}, true);
    for (int i = 0; i < 60; ++i) {
        horse->transform().translate({0, 0, 0.1f});
        step();
    }
    EXPECT_EQ(barLog->count("collision enter"), 1);
    EXPECT_EQ(barLog->count("collision exit"), 1);
}

TEST_F(CollisionTest, DynamicBarKnockedByAKinematicHorseFliesOff) {
    Entity* bar;
    {
        BuildScope scope;
        // The cups are 1 m tall with their tops at y = 1, so a bar 0.2 m thick rests with its
        // centre at 1.1. It starts there and has 20 steps to settle before the horse comes.
        bar = box("Bar", {0, 1.1f, 0}, {3, 0.2f, 0.2f});
        bar->addComponent<RigidBody>()->mass = 5.f;
        box("CupL", {-1.4f, 0.5f, 0}, {0.2f, 1.f, 0.4f});
        box("CupR", {1.4f, 0.5f, 0}, {0.2f, 1.f, 0.4f});
    }
    step(20);
    ASSERT_NEAR(bar->transform().position().y, 1.1f, 0.05f) << "the bar rests on its cups";
    Entity* horse = capsuleBody("Horse", {0, 1, -3}, true);
    for (int i = 0; i < 60; ++i) {
        horse->transform().translate({0, 0, 0.12f});
        step();
    }
    EXPECT_GT(bar->transform().position().z, 0.5f) << "the horse pushed the bar forward";
}

// The second triangle names vertex 7 of three and must be dropped alone, leaving the first one
// solid.
TEST_F(CollisionTest, BadMeshTrianglesAreDroppedAndLogged) {
    int errors = Log::errorCount();
    Entity* e = Entity::create("Broken");
    e->transform().setPosition({0, 2, 0});
    TriangleMesh m;
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.indices = {0, 1, 2, 0, 1, 7};
    e->addComponent<MeshCollider>()->setMesh(m);
    e->getComponent<MeshCollider>()->refresh();
    Entity::create("Empty")->addComponent<MeshCollider>();
    step(2);
    EXPECT_GE(Log::errorCount(), errors + 2) << "one line for the bad index, one for the empty mesh";
    RaycastHit hit;
    // The point (0.2, 0.2) lies inside the good triangle, whose corners reach 1 m along X and Z.
    // The entity stands at y = 2, so a ray going down from 3 meets it there.
    ASSERT_TRUE(Physics::raycast({0.2f, 3, 0.2f}, {0, -1, 0}, 5.f, hit));
    EXPECT_EQ(hit.entity(), e) << "the good triangle still collides";
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
}

} // namespace
} // namespace gallop::test

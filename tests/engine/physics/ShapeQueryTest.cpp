// Shape queries: a sweep finds what a shape would run into and how far it can go, never what it is
// leaving or its own body; an overlap query says how deep a shape stands in each collider and which
// way is out; both take a shape that is not in the world. And a swept body does not arrive inside
// a thin plate.
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

class ShapeQueryTest : public PhysicsTest {
protected:
    // A capsule of radius 0.3 lying along Z at the origin, disabled: a shape, not in the world.
    static CapsuleCollider* probe() {
        Entity* e = Entity::create("Probe");
        auto* c = e->addComponent<CapsuleCollider>();
        c->axis = CapsuleCollider::Z;
        c->radius = 0.3f;
        c->height = 1.6f;
        c->setEnabled(false);
        return c;
    }
};

struct SweepCase {
    const char* what;
    Vec3 wallAt, wallSize;
    Vec3 motion;
    bool hit;
    float distance; // when it hits
};

class Sweep : public ShapeQueryTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(Sweep, FindsWhatTheShapeRunsInto) {
    const SweepCase& c = GetParam();
    CapsuleCollider* p;
    {
        BuildScope scope;
        p = probe();
        box("Wall", c.wallAt, c.wallSize);
    }
    RaycastHit hit;
    ASSERT_EQ(Physics::sweep(*p, c.motion, hit), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit.collider->entity().name(), "Wall");
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    EXPECT_LT(glm::dot(hit.normal, c.motion), 0.f) << "the normal faces the shape";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sweep,
    ::testing::Values(
        // The capsule's nose is 0.8 ahead of its middle; a 5 cm plate 2 m on.
        SweepCase{"a thin plate ahead", {0.f, 0.f, 2.f}, {4.f, 2.f, 0.05f}, {0.f, 0.f, 3.f}, true, 1.175f},
        SweepCase{"short of it", {0.f, 0.f, 2.f}, {4.f, 2.f, 0.05f}, {0.f, 0.f, 1.f}, false, 0.f},
        SweepCase{
            "a wall beside, passed along", {0.7f, 0.f, 0.f}, {0.8f, 2.f, 6.f}, {0.f, 0.f, 2.f}, false, 0.f},
        SweepCase{
            "a wall beside, pressed into", {0.7f, 0.f, 0.f}, {0.8f, 2.f, 6.f}, {1.f, 0.f, 0.f}, true, 0.f},
        SweepCase{"moving away from a wall it touches",
                  {0.7f, 0.f, 0.f},
                  {0.8f, 2.f, 6.f},
                  {-1.f, 0.f, 0.f},
                  false,
                  0.f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ShapeQueryTest, ASweepSkipsItsOwnBodyAndBodiesWhenAsked) {
    CapsuleCollider* part;
    {
        BuildScope scope;
        Entity* horse = capsuleBody("Horse", {0.f, 0.f, 0.f}, false);
        Entity* neck = Entity::create("Neck", horse);
        neck->transform().setLocalPosition({0.f, 0.f, 1.f});
        part = neck->addComponent<CapsuleCollider>();
        part->radius = 0.2f;
        part->height = 0.6f;
        Entity* pole = box("Pole", {0.f, 0.f, 3.f}, {3.f, 0.1f, 0.1f});
        pole->addComponent<RigidBody>()->useGravity = false;
    }
    step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::sweep(*part, {0.f, 0.f, 4.f}, hit));
    EXPECT_EQ(hit.collider->entity().name(), "Pole") << "not the horse's own capsule behind it";
    EXPECT_NE(hit.body, nullptr);
    EXPECT_FALSE(Physics::sweep(*part, {0.f, 0.f, 4.f}, hit, Physics::allLayers, false));
}

TEST_F(ShapeQueryTest, PenetrationsTellDepthAndTheWayOut) {
    CapsuleCollider* p;
    {
        BuildScope scope;
        p = probe();
        // The capsule reaches 0.3 to the right; the wall's face is at x = 0.2.
        box("Wall", {0.6f, 0.f, 0.f}, {0.8f, 2.f, 6.f});
        box("Gate", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f}, true);
    }
    std::vector<Penetration> found = Physics::penetrations(*p);
    ASSERT_EQ(found.size(), 1u) << "triggers are no obstacle";
    EXPECT_EQ(found[0].collider->entity().name(), "Wall");
    EXPECT_NEAR(found[0].depth, 0.1f, 0.01f);
    EXPECT_NEAR(found[0].out.x, -1.f, 0.01f);
    // Tried a metre to the left, it is clear.
    EXPECT_TRUE(Physics::penetrations(*p, glm::translate(Mat4(1.f), Vec3(-1.f, 0.f, 0.f))).empty());
}

} // namespace
} // namespace gallop::test

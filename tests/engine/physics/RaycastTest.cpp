// Ray casts against a terrain mesh and boxes: height found, layers and triggers filtered.
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gallop::test {
namespace {

float hillHeight(float x, float z) {
    return 2.f * std::sin(x * 0.2f) * std::cos(z * 0.15f);
}

// A 40 x 40 m terrain on a 1 m grid, as a renderer's height map would hand it over.
TriangleMesh hills() {
    TriangleMesh m;
    const int n = 41;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = float(i) - 20.f, z = float(j) - 20.f;
            m.vertices.push_back({x, hillHeight(x, z), z});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            uint32_t a = uint32_t(j * n + i), b = a + 1, c = a + uint32_t(n), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

constexpr int kTerrainLayer = 8;
constexpr int kHorseLayer = 9;

class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        terrain = Entity::create("Terrain");
        terrain->setLayer(kTerrainLayer);
        terrain->addComponent<MeshCollider>()->setMesh(hills());
        terrain->getComponent<MeshCollider>()->refresh();
    }
    Entity* terrain = nullptr;
};

TEST_F(RaycastTest, DownwardRayFindsTheTerrainHeight) {
    struct Probe {
        float x, z;
    };
    for (Probe p : {Probe{0, 0}, Probe{7.5f, -3.2f}, Probe{-12.f, 14.5f}, Probe{18.f, 18.f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({p.x, 10, p.z}, {0, -1, 0}, 50.f, hit)) << p.x << ", " << p.z;
        // Flat triangles between grid points: within a few centimetres of the smooth surface.
        EXPECT_NEAR(hit.point.y, hillHeight(p.x, p.z), 0.06f);
        EXPECT_NEAR(hit.distance, 10.f - hit.point.y, 1e-3f);
        EXPECT_GT(hit.normal.y, 0.8f);
        EXPECT_EQ(hit.entity(), terrain);
        EXPECT_EQ(hit.body, nullptr);
    }
}

TEST_F(RaycastTest, TooShortOrOffTheEdgeMisses) {
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 5.f));
    EXPECT_FALSE(Physics::raycast({30, 10, 0}, {0, -1, 0}, 50.f));
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, 0, 0}, 50.f)) << "no direction, no hit";
}

TEST_F(RaycastTest, LayerMaskSkipsTheHorseButNotTheGround) {
    Entity* horse = capsuleBody("Horse", {0, 1.5f, 0}, true);
    horse->setLayer(kHorseLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.entity(), horse);
    ASSERT_NE(hit.body, nullptr);
    EXPECT_NEAR(hit.point.y, 2.3f, 1e-2f) << "the capsule's top";

    uint32_t groundOnly = Physics::allLayers & ~Physics::layerBit(kHorseLayer);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit, groundOnly));
    EXPECT_EQ(hit.entity(), terrain);
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit, Physics::layerBit(3)));

    auto all = Physics::raycastAll({0, 10, 0}, {0, -1, 0}, 50.f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].entity(), horse);
    EXPECT_EQ(all[1].entity(), terrain);
}

TEST_F(RaycastTest, TriggersAreSkippedUnlessAskedFor) {
    Entity* gate = box("Gate", {0, 4, 0}, {2, 2, 2}, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.entity(), terrain);
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit, Physics::allLayers, true));
    EXPECT_EQ(hit.entity(), gate);
    EXPECT_NEAR(hit.distance, 5.f, 1e-3f);
}

// A query costs the same however much else moved: it sees the world as the last physics step
// left it, and what was added since; a move shows from the next step on.
TEST_F(RaycastTest, QueriesSeeMovesFromTheNextStepAndNewCollidersAtOnce) {
    Entity* post = box("Post", {5, 5, 5}, {1, 1, 1});
    step();
    post->transform().setPosition({0, 5, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.entity(), terrain) << "the post's move is not in the world before a step";
    EXPECT_TRUE(Physics::overlapSphere({0, 5.9f, 0}, 0.5f).empty());
    step();
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.entity(), post);
    auto near = Physics::overlapSphere({0, 5.9f, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(&near[0]->entity(), post);
    EXPECT_TRUE(Physics::overlapSphere({0, 8, 0}, 0.5f).empty());

    Entity* added = box("Added", {3, 7, 3}, {1, 1, 1});
    ASSERT_TRUE(Physics::raycast({3, 10, 3}, {0, -1, 0}, 50.f, hit));
    EXPECT_EQ(hit.entity(), added) << "a collider added since the step is found without one";
}

// Which body a collider moves with is looked up again when the tree changes, even though nothing
// else about the collider did: a plank hung under a falling body lands with it.
TEST_F(RaycastTest, AColliderReparentedUnderABodyMovesAsPartOfIt) {
    box("Floor", {0, 4, 0}, {20, 1, 20});
    Entity* faller = Entity::create("Faller");
    faller->transform().setPosition({0, 10, 0});
    faller->addComponent<SphereCollider>()->radius = 0.5f;
    auto* body = faller->addComponent<RigidBody>();
    body->setFreezeRotation(true);
    Entity* plank = box("Plank", {12, 8, 12}, {2, 0.2f, 2});
    step();
    plank->transform().setParent(&faller->transform(), false);
    plank->transform().setLocalPosition({0, -3, 0});
    step(150);
    // On its own the ball would rest on the floor (4.5 + 0.5); the plank's underside stops it 3 m
    // higher.
    EXPECT_NEAR(faller->transform().position().y, 4.5f + 0.1f + 3.f, 0.1f);
}

} // namespace
} // namespace gallop::test

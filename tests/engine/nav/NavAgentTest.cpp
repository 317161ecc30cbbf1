// Crowd agents: reaching a target round a wall, planning only, stopping, and our stuck rule.
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/nav/NavFixture.h"

namespace gallop::test {
namespace {

// Builds runners with fixed speed, acceleration and radius, so that the distances and step counts
// in the tests below can be worked out by hand.
class NavAgentTest : public NavTest {
protected:
    // The radius of 0.5 matches the agentRadius walledField() builds its mesh for. Passing false
    // for updatePosition leaves moving the entity to the test.
    NavAgent* agentAt(Vec3 pos, bool updatePosition = true) {
        BuildScope scope;
        Entity* e = Entity::create("Runner");
        e->transform().setPosition(pos);
        auto* a = e->addComponent<NavAgent>();
        a->speed = 6.f;
        a->acceleration = 20.f;
        a->radius = 0.5f;
        a->updatePosition = updatePosition;
        return a;
    }
    // Steps until the agent arrives or `seconds` run out; the positions it went through.
    std::vector<Vec3> runUntilArrived(NavAgent* a, float seconds) {
        std::vector<Vec3> trail;
        // A step is 0.02 s, so 20 seconds allow at most 1000 steps. An agent that has already
        // arrived takes none and gives an empty trail.
        for (int i = 0; i < int(seconds * 50) && !a->hasArrived(); ++i) {
            step();
            trail.push_back(a->transform().position());
        }
        return trail;
    }
};

// The wall reaches x = 10, so the way bends round an end at about 10.5: twice sqrt(10.5^2 + 8^2),
// or some 26 m, against 16 m in a straight line.
TEST_F(NavAgentTest, ReachesATargetRoundAnObstacle) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({0, 0, -8});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->setDestination({0, 0, 8}));
    // Setting the destination files a request; the path is read after a step has had the chance to
    // plan it.
    step();
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 24.f) << "along the path, not as the crow flies";
    auto trail = runUntilArrived(a, 20.f);
    // The message is evaluated on failure alone, when the loop has run its full count, so the
    // trail has a last element to read.
    ASSERT_TRUE(a->hasArrived()) << "stopped at " << trail.back().x << ", " << trail.back().z;
    EXPECT_LT(glm::distance(a->transform().position(), Vec3(0, 0, 8)), 0.6f);
    // The wall fills |x| < 10 and |z| < 0.5. Adding the 0.5 radius keeps the agent's centre out to
    // 10.5 and 1.0, and the check allows 0.1 m of slack on both.
    for (const Vec3& p : trail)
        EXPECT_FALSE(std::abs(p.x) < 10.4f && std::abs(p.z) < 0.9f) << "walked through the wall at " << p.x;
    EXPECT_FALSE(a->isStuck());
}

// With updatePosition off the agent offers a desired velocity and the test plays the controller,
// which is how a body driven by other code uses it.
TEST_F(NavAgentTest, PlanningOnlyLeavesTheBodyToItsController) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({0, 0, -8}, false);
    a->setDestination({0, 0, 8});
    step(10);
    EXPECT_EQ(a->transform().position(), Vec3(0, 0, -8)) << "the agent must not move the entity";
    Vec3 want = a->desiredVelocity();
    ASSERT_GT(glm::length(want), 1.f);
    EXPECT_GT(std::abs(want.x), std::abs(want.z) * 0.5f) << "heading for an end of the wall, not into it";
    // The controller moves the body; the agent follows it and the way left shrinks.
    float before = a->remainingDistance();
    // Fifty steps make one second, about 6 m at full speed, so a gain of more than 3 m leaves room
    // for turning and speeding up. The vertical part is dropped to keep the body at its height.
    for (int i = 0; i < 50; ++i) {
        Vec3 v = a->desiredVelocity();
        a->transform().translate(Vec3(v.x, 0, v.z) * 0.02f, true);
        step();
    }
    EXPECT_LT(a->remainingDistance(), before - 3.f);
    EXPECT_LT(glm::distance(a->nextPosition(), a->transform().position()), 0.5f);
}

// At x = 15 the route passes clear of the wall and runs straight, so from z = -6 to z = 8 about 14
// m remain. The destination is set once; the agent has to remember it while off the mesh.
TEST_F(NavAgentTest, BodyCarriedOffTheMeshRejoinsWhenBack) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({15, 0, -8}, false);
    a->setDestination({15, 0, 8});
    step(5);
    ASSERT_TRUE(a->hasPath());
    a->transform().setPosition({15, 0, 80}); // far off the field, as a body flung away would be
    step(5);
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().setPosition({15, 0, -6});
    step(5);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(a->hasPath()) << "the destination is planned again from where it came back";
    EXPECT_NEAR(a->remainingDistance(), 14.f, 1.f);
}

TEST_F(NavAgentTest, StoppedAgentHoldsItsPathAndStandsStill) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({15, 0, -8});
    a->setDestination({15, 0, 8});
    // At 20 m/s^2 the agent needs 0.3 s to reach 6 m/s, so after these 0.5 s it is at speed when
    // told to stop. The next 50 steps let it brake before its resting place is noted.
    step(25);
    a->setStopped(true);
    step(50);
    Vec3 held = a->transform().position();
    step(25);
    EXPECT_LT(glm::distance(a->transform().position(), held), 0.05f);
    EXPECT_TRUE(a->hasPath());
    // The agent goes on without a new setDestination, which works because stopping kept the path.
    a->setStopped(false);
    runUntilArrived(a, 10.f);
    EXPECT_TRUE(a->hasArrived());
}

// Arrival is reported about 4 m out, while the agent is still moving. Braking from 6 m/s at 20
// m/s^2 takes 36 / 40 = 0.9 m, so it should rest near 3.1 m, inside the bounds.
TEST_F(NavAgentTest, StoppingDistanceEndsTheRideEarly) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({15, 0, -8});
    a->stoppingDistance = 4.f;
    a->setDestination({15, 0, 8});
    runUntilArrived(a, 10.f);
    ASSERT_TRUE(a->hasArrived());
    step(50); // it brakes to a stop
    float d = glm::distance(a->transform().position(), Vec3(15, 0, 8));
    EXPECT_GT(d, 2.f);
    EXPECT_LT(d, 4.5f);
}

TEST_F(NavAgentTest, UnreachableTargetCountsAsStuckAndReplans) {
    // Two islands 10 m apart: the agent can only reach the near shore of its own.
    NavMeshInput in;
    // The first floor spans x from -10 to 10 and the second from 20 to 40, with nothing walkable
    // between them.
    addFloor(in.ground, 20.f, 0.f, {0.f, 0.f});
    addFloor(in.ground, 20.f, 0.f, {30.f, 0.f});
    Navigation::setNavMesh(NavMeshBuilder::build(in));
    NavAgent* a = agentAt({0, 0, 0});
    a->setDestination({30, 0, 0});
    // The target cannot be reached, so this runs its full 400 steps, giving the stuck rule time to
    // act and plan again.
    runUntilArrived(a, 8.f);
    EXPECT_FALSE(a->hasArrived());
    EXPECT_GT(a->transform().position().x, 8.5f) << "it waits at the shore nearest the target";
    EXPECT_GE(a->replans(), 1);
    EXPECT_TRUE(a->isStuck());
}

// setDestination returns false without a mesh but still keeps the target. Installing a mesh places
// the waiting agent on it at once, and the following step plans the path.
TEST_F(NavAgentTest, AgentsJoinAMeshInstalledLaterAndWarp) {
    NavAgent* a = agentAt({5, 0, 5});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({5, 0, 15}));
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    EXPECT_TRUE(a->isOnNavMesh());
    step();
    EXPECT_TRUE(a->hasPath()) << "the destination asked for before is planned once there is a mesh";
    // A warp keeps x and z as asked and takes the height from the mesh, hence the exact check on
    // two axes and the loose one on y.
    ASSERT_TRUE(a->warp({-15, 0, -15}));
    Vec3 p = a->transform().position();
    EXPECT_EQ(Vec2(p.x, p.z), Vec2(-15, -15));
    EXPECT_NEAR(p.y, 0.f, 0.25f) << "on the mesh, which lies within a voxel of the ground";
    EXPECT_NEAR(a->nextPosition().x, -15.f, 1e-3f);
}

// The positions are compared exactly, since a halted agent must not drift at all. The scale is
// left at 0 here and NavTest::SetUp puts it back to 1.
TEST_F(NavAgentTest, TimeScaleZeroHaltsAgents) {
    Navigation::setNavMesh(NavMeshBuilder::build(walledField()));
    NavAgent* a = agentAt({15, 0, -8});
    a->setDestination({15, 0, 8});
    step(10);
    Vec3 p = a->transform().position();
    Time::setScale(0.f);
    step(20);
    EXPECT_EQ(a->transform().position(), p);
}

// Lays out the field and wall of walledField() again as colliders: the ground's top is at y = 0
// and the wall is 20 by 2 by 1.
TEST_F(NavAgentTest, SurfaceBakesFromStaticCollidersOffTheMainThread) {
    Entity* surface;
    {
        BuildScope scope;
        Entity* ground = Entity::create("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {40, 1, 40};
        Entity* wall = Entity::create("Wall");
        wall->transform().setPosition({0, 1, 0});
        wall->addComponent<BoxCollider>()->size = {20, 2, 1};
        Entity* gate = Entity::create("Gate"); // triggers are not obstacles
        gate->transform().setPosition({15, 1, 0});
        auto* g = gate->addComponent<BoxCollider>();
        g->size = {4, 2, 4};
        g->isTrigger = true;
        surface = Entity::create("Surface");
        surface->addComponent<NavSurface>()->settings.agentRadius = 0.5f;
    }
    auto* nav = surface->getComponent<NavSurface>();
    nav->bakeAsync();
    // Checked before finishBake(), which completes the bake and leaves the mesh installed in
    // Navigation.
    EXPECT_TRUE(nav->baking());
    nav->finishBake();
    ASSERT_NE(Navigation::navMesh(), nullptr);
    EXPECT_EQ(Navigation::navMesh(), nav->mesh);
    std::vector<Vec3> path;
    ASSERT_TRUE(Navigation::findPath({0, 0, -8}, {0, 0, 8}, path));
    // A straight route has two points, its start and its end, so a third proves a bend round the
    // wall.
    EXPECT_GT(path.size(), 2u);
    // The gate spans x from 13 to 17 and z from -2 to 2, right across this route, so baking it as
    // an obstacle would add a bend.
    ASSERT_TRUE(Navigation::findPath({15, 0, -8}, {15, 0, 8}, path));
    EXPECT_EQ(path.size(), 2u) << "straight through the trigger";
    surface->setActive(false);
    EXPECT_EQ(Navigation::navMesh(), nullptr) << "a disabled surface takes its mesh away";
}

} // namespace
} // namespace gallop::test

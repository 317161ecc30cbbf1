// Computer horses on a navigation mesh: a loop of waypoints ridden round an obstacle, the stop at a
// waypoint with nowhere to go next, waits, a target that moves away, and a low fence jumped.
#include <vector>

#include "AnimalFixture.h"
#include "animal/HorseFactory.h"
#include "animal/MAnimalAIControl.h"
#include "animal/MWayPoint.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"

namespace gallop::test {

// A game's controller would add its steps like this; here they only count.
class CountingRider : public MAnimalAIControl {
    GALLOP_COMPONENT(CountingRider)
public:
    int created = 0, frames = 0, nextTargets = 0;

protected:
    // Counts only when the animal can already be reached, so a total of one shows both that the
    // step ran once and that it did not run too early.
    void creationStep() override { created += animal() ? 1 : 0; }
    void frameStep() override { ++frames; }
    void nextTargetStep() override { ++nextTargets; }
};
GALLOP_REGISTER(CountingRider, .base<MAnimalAIControl>())

class PoleHits : public Component {
    GALLOP_COMPONENT(PoleHits)
public:
    int hits = 0;
    // Counts the start of each contact, so zero means the rail was never touched.
    void onCollisionEnter(const Collision&) override { ++hits; }
};
GALLOP_REGISTER(PoleHits)

class ComputerHorse : public AnimalTest {
protected:
    // The navigation mesh is global. Clearing it stops the next test from steering by this one's
    // field, or from passing the check in bake() on a stale mesh.
    void TearDown() override {
        Navigation::setNavMesh(nullptr);
        AnimalTest::TearDown();
    }
    // The layer decides whether bake() sees the box: layer 0 is in its mask, the others are not.
    static Entity* box(const char* name, Vec3 center, Vec3 size, int layer = 0) {
        Entity* e = Entity::create(name);
        e->transform().setPosition(center);
        e->setLayer(layer);
        e->addComponent<BoxCollider>()->size = size;
        return e;
    }
    // An 80 m field with a 10 m block in the middle, and its navigation mesh.
    static void field(bool block = true) {
        // Centred half a metre down and one metre thick, so the surface lies at y = 0, where
        // horses and waypoints are placed.
        box("Ground", {0.f, -0.5f, 0.f}, {80.f, 1.f, 80.f});
        if (block) box("Block", {0.f, 1.f, 0.f}, {10.f, 2.f, 10.f});
    }
    // Call it after the build scope has closed, when the field's boxes exist, and before the first
    // frame. Finishing the bake at once means the horse has a mesh from its first step. A failed
    // assertion here leaves only this helper, not the test that called it.
    static void bake() {
        auto* nav = Entity::create("Nav")->addComponent<NavSurface>();
        nav->settings.agentRadius = 0.7f;
        nav->layerMask = 1u; // the default layer only: fences on other layers are jumped, not avoided
        nav->bakeAsync();
        nav->finishBake();
        ASSERT_TRUE(Navigation::navMesh());
    }
    // Has no next waypoint until the test links one, so by default it is the end of the route.
    static MWayPoint* waypoint(const char* name, Vec3 at) {
        Entity* e = Entity::create(name);
        e->transform().setPosition(at);
        auto* w = e->addComponent<MWayPoint>();
        w->stoppingDistance = 3.f;
        return w;
    }
    // Locomotion must be on the entity before the computer rider is added. The target is set
    // before any frame runs, so the horse sets off at once.
    template <class Rider = CountingRider> static Rider* rider(Vec3 at, int speedIndex, Entity* target) {
        Entity* e = Entity::create("Opponent");
        e->transform().setPosition(at);
        HorseFactory::addLocomotion(*e, {1.6f, 500.f, speedIndex});
        auto* r = HorseFactory::addComputerRider<Rider>(*e);
        r->target = target;
        return r;
    }
};

TEST_F(ComputerHorse, RidesALoopOfWaypointsRoundTheBlock) {
    std::vector<MWayPoint*> loop;
    CountingRider* r;
    {
        BuildScope scope;
        field();
        loop = {waypoint("WP0", {-18.f, 0.f, -18.f}), waypoint("WP1", {18.f, 0.f, -18.f}),
                waypoint("WP2", {18.f, 0.f, 18.f}), waypoint("WP3", {-18.f, 0.f, 18.f})};
        // The remainder closes the loop: for i = 3, (3 + 1) % 4 gives 0, so WP3 leads back to WP0.
        for (size_t i = 0; i < loop.size(); ++i) loop[i]->nextWayPoints = {&loop[(i + 1) % 4]->entity()};
        r = rider({-18.f, 0.f, -30.f}, 3, &loop[0]->entity());
    }
    bake();
    // The list is shared by all waypoints, so exactly four also means none are left over from an
    // earlier test.
    EXPECT_EQ(MWayPoint::WayPoints.size(), 4u);
    std::vector<std::string> visits;
    // Connected before the first frame, so the first arrival cannot be missed. The fifth visit,
    // WP0 again, is what proves the loop closes.
    r->onTargetArrived.connect([&](Entity* e) { visits.push_back(e->name()); });
    int waypointReports = 0;
    loop[2]->OnTargetArrived.connect(
        [&](Entity* horse) { waypointReports += horse == &r->entity() ? 1 : 0; });
    while (visits.size() < 5 && Time::now() < 90.0) run(1.f / 60);
    EXPECT_EQ(visits, (std::vector<std::string>{"WP0", "WP1", "WP2", "WP3", "WP0"}));
    EXPECT_EQ(r->created, 1);
    // One for each arrival, the first at WP0 included, since every waypoint here has a successor.
    EXPECT_EQ(r->nextTargets, 5);
    EXPECT_GT(r->frames, 60);
    // WP2 is reached once in the five visits, and the handler counts only this horse.
    EXPECT_EQ(waypointReports, 1);
    // A canter lap of about 150 m takes well under a minute when the horse does not wander.
    EXPECT_LT(Time::now(), 45.0);
}

TEST_F(ComputerHorse, StopsAtAWaypointWithNowhereNextAndCountsNothingMore) {
    CountingRider* r;
    MWayPoint* end;
    {
        BuildScope scope;
        field(false);
        end = waypoint("End", {0.f, 0.f, 20.f});
        r = rider({0.f, 0.f, -10.f}, 2, &end->entity());
    }
    bake();
    while (!r->arrived() && Time::now() < 30.0) run(1.f / 60);
    ASSERT_TRUE(r->arrived());
    // Gives the horse time to pull up, and would expose a late step to another target.
    run(3.f);
    EXPECT_EQ(r->nextTargets, 0);
    EXPECT_LT(r->animal()->currentSpeed(), 0.1f);
    // Looser than the waypoint's 3 m stopping distance, leaving 2 m for where it comes to rest.
    EXPECT_LT(glm::distance(r->transform().position(), end->transform().position()), 5.f);
}

TEST_F(ComputerHorse, WaitsAtAWaypointBeforeMovingOn) {
    CountingRider* r;
    MWayPoint *a, *b;
    {
        BuildScope scope;
        field(false);
        a = waypoint("A", {0.f, 0.f, 10.f});
        b = waypoint("B", {0.f, 0.f, 30.f});
        // Equal limits leave no spread, so the wait is 2 s and the checks below can be timed
        // against it.
        a->MinWaitTime = a->MaxWaitTime = 2.f;
        a->nextWayPoints = {&b->entity()};
        r = rider({0.f, 0.f, -5.f}, 2, &a->entity());
    }
    bake();
    while (!r->arrived() && Time::now() < 30.0) run(1.f / 60);
    ASSERT_TRUE(r->waiting());
    EXPECT_EQ(r->nextTargets, 1); // counted as the wait starts
    Vec3 at = r->transform().position();
    // 1.5 s is still inside the 2 s wait; the further second below makes 2.5 s and passes its end.
    run(1.5f);
    EXPECT_TRUE(r->waiting());
    EXPECT_LT(glm::distance(r->transform().position(), at), 2.f) << "it should stand while it waits";
    run(1.f);
    EXPECT_FALSE(r->waiting());
    EXPECT_EQ(r->target.get(), &b->entity());
    run(3.f);
    // The target alone could change while the horse stood still, so it must also cover 4 m towards
    // B.
    EXPECT_GT(r->transform().position().z, at.z + 4.f);
}

TEST_F(ComputerHorse, FollowsATargetThatMovesAway) {
    CountingRider* r;
    Entity* flag;
    {
        BuildScope scope;
        field(false);
        // A bare entity with no waypoint component, so it brings no stopping distance or wait of
        // its own.
        flag = Entity::create("Checkpoint");
        flag->transform().setPosition({0.f, 0.f, 15.f});
        r = rider({0.f, 0.f, 0.f}, 3, flag);
    }
    bake();
    while (!r->arrived() && Time::now() < 20.0) run(1.f / 60);
    ASSERT_TRUE(r->arrived());
    // About 43 m from the old spot. Nothing tells the rider, which has to notice the move and drop
    // its arrival within half a second.
    flag->transform().setPosition({-25.f, 0.f, -20.f});
    run(0.5f);
    EXPECT_FALSE(r->arrived());
    while (!r->arrived() && Time::now() < 40.0) run(1.f / 60);
    EXPECT_TRUE(r->arrived());
    EXPECT_LT(glm::distance(r->transform().position(), flag->transform().position()), 3.f);
}

TEST_F(ComputerHorse, JumpsALowFenceAcrossItsWay) {
    CountingRider* r;
    PoleHits* pole;
    MWayPoint* end;
    {
        BuildScope scope;
        field(false);
        // A 1 m rail the whole width of the field, on a layer the navigation mesh leaves out.
        pole = box("Rail", {0.f, 0.95f, 10.f}, {80.f, 0.1f, 0.1f}, 2)->addComponent<PoleHits>();
        end = waypoint("End", {0.f, 0.f, 30.f});
        r = rider({0.f, 0.f, -15.f}, 3, &end->entity());
    }
    bake();
    while (!r->arrived() && Time::now() < 30.0) run(1.f / 60);
    // Both checks are needed: a horse that refused the rail would have no hits, and one that
    // knocked it could still arrive.
    EXPECT_TRUE(r->arrived());
    EXPECT_EQ(pole->hits, 0);
}

} // namespace gallop::test

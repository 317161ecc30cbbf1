// What "RaceScene" holds for the race: twelve gates in riding order round the loop with the start
// and last flags and their finish arches hidden, the opponents hidden in their stalls with their
// stamina from the record, the start doors' animators off, the race camera off until the start
// hold ends, and the extra obstacles out by the level.
#include <cmath>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "content/builders/RideHudNames.h"
#include "content/builders/TrackBuilder.h"
#include "content/records/TrackPlan.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"
#include "game/riding/RaceOpponent.h"
#include "game/riding/RaceWayPoint.h"
#include "game/riding/SmoothFollow.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

// Reads the loaded race scene through the GameManager that load() returns, and through mount()
// where a test needs the ride to begin. Values that follow from the track are compared with
// TrackPlan and TrackBuilder, so most geometry checks move with the record. Saved progress has to
// be written before load() when opponents are wanted, and stall positions have to be taken before
// mount().
class RaceSceneTest : public PlayFixture {
protected:
    // Two frames run after the load so that the scene's start-up work has had its turn before a
    // test looks at it. The manager may come back null, so callers assert on it before reading
    // through it.
    GameManager* load(int level) {
        EXPECT_TRUE(game::RideChoice::choose(2, level));
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        EXPECT_TRUE(Scenes::load("RaceScene"));
        frames(2);
        return GameManager::instance.get();
    }
    // Static and void because ASSERT_NE returns from the function it stands in. A missing button
    // therefore ends only this helper and marks the test failed; the calling test carries on to
    // its next line.
    static void mount() {
        Entity* button = nullptr;
        for (Entity* e : allEntities(true))
            if (e->name() == content::hudnames::mountButton) button = e;
        ASSERT_NE(button, nullptr) << "the ride display has no mount button";
        button->getComponent<ui::Button>()->press();
    }
};

// Distance over the ground alone: y is left out, so a horse settling or a slope does not count as
// riding.
float flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(RaceSceneTest, TwelveGatesRoundTheLoopInRidingOrder) {
    GameManager* gm = load(1);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->waypoints);
    Entity& root = *gm->waypoints;
    // The count is asserted, not just expected, because the loop below indexes twelve children.
    ASSERT_EQ(root.transform().childCount(), 12u);
    const content::TrackPlan plan = content::TrackPlan::load();
    // One twelfth of the lap as measured along the track, the spacing the gates are held to.
    const float gap = plan.lapLength() / 12.f;
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE("waypoint " + std::to_string(i));
        Entity* e = root.child(i);
        auto* w = e->getComponent<game::RaceWayPoint>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->StartingPoint, i == 0);
        EXPECT_EQ(w->lastPoint, i == 11);
        EXPECT_FALSE(w->middleTrigger) << "a gate authored held never counts";
        ASSERT_GE(e->transform().childCount(), 1u);
        EXPECT_FALSE(e->child(0)->activeSelf()) << "the finish arch is up before the race needs it";
        // The arch may be one mesh or a parent of several parts; an empty placeholder is neither
        // and fails.
        EXPECT_TRUE(e->child(0)->getComponent<MeshRenderer>() || e->child(0)->transform().childCount() > 0);
        // Riding order: each gate leads to the next, a steady stride of the lap further on.
        ASSERT_EQ(w->nextWayPoints.size(), 1u);
        // The remainder closes the loop: gate 11 must lead to gate 0, or a race longer than one
        // lap would have nowhere to go.
        Entity* next = root.child((i + 1) % 12);
        EXPECT_EQ(w->nextWayPoints[0].get(), next);
        // This is the straight line between two gates, while gap follows the track. On a bend the
        // line is shorter: over an arc turning 60 degrees it is about 0.955 of the arc, hence the
        // lower bound of 0.9. It cannot be longer than the way round, so the upper bound allows
        // just for rounding.
        const float along = flat(e->transform().position(), next->transform().position());
        EXPECT_GT(along, gap * 0.9f);
        EXPECT_LE(along, gap * 1.001f);
        // The gate spans the going, across the way it is ridden.
        auto* box = e->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_GE(box->size.x, plan.width);
        // On a bend the direction to the next gate differs from the gate's own facing. A dot
        // product above 0.9 accepts up to about 25 degrees of that, and still rejects a gate
        // turned sideways or backwards.
        const Vec3 way = glm::normalize(next->transform().position() - e->transform().position());
        EXPECT_GT(glm::dot(e->transform().forward(), way), 0.9f);
    }
    // Ridden right-handed round the infield (x east, z north: a right turn has its cross product up).
    const Vec3 a = root.child(0)->transform().position(), b = root.child(3)->transform().position(),
               c = root.child(6)->transform().position();
    // Gates 0, 3 and 6 are a quarter lap apart, far enough to show the turn. North then east gives
    // (0,0,1) x (1,0,0) = (0,1,0), so up is a right turn; the same gates laid out left-handed
    // would give a negative y.
    EXPECT_GT(glm::cross(b - a, c - b).y, 0.f);
}

// Follows the start through four moments: before mounting, one frame after, 2.8 seconds into the
// hold, and 2 seconds later. The order matters, since the later checks compare against poses saved
// in the first.
TEST_F(RaceSceneTest, TheStartHoldsEveryoneInTheStallsUntilTheDoorsAreOpen) {
    // Four races won: both opponents come out.
    Prefs::setInt(game::keys::levelsPlayedCh2, 4);
    GameManager* gm = load(5);
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->AIHorses.size(), 2u);
    ASSERT_EQ(gm->riders.size(), 3u);
    const content::TrackPlan plan = content::TrackPlan::load();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("opponent " + std::to_string(i));
        Entity* horse = gm->AIHorses[i].get();
        ASSERT_NE(horse, nullptr);
        EXPECT_FALSE(horse->activeSelf());
        EXPECT_TRUE(horse->compareTag("Animal"));
        auto* ai = horse->getComponent<game::RaceOpponent>();
        ASSERT_NE(ai, nullptr);
        EXPECT_FLOAT_EQ(ai->MaxStamina, plan.opponents[i].stamina);
        // Without gate 0 as first target a rival would skip the start line and its count would not
        // match the player's.
        EXPECT_EQ(ai->target.get(), gm->waypoints->child(0)) << "an opponent sets off for the start line";
    }
    EXPECT_FALSE(gm->riders[2]->activeSelf());
    EXPECT_FALSE(gm->riders[0]->activeSelf());
    EXPECT_FALSE(gm->chapters[0]->activeSelf());
    // The chapters are indexed from zero, so chapter 2 is entry 1.
    EXPECT_TRUE(gm->chapters[1]->activeSelf());

    // The follow camera sits on the manager's own entity and also holds the list of doors, which
    // can be read while the component is disabled.
    auto* camera = gm->getComponent<game::SmoothFollow>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled()) << "the race camera waits for the start hold";
    ASSERT_EQ(camera->doors.size(), 3u);
    for (const Ref<Entity>& door : camera->doors) {
        ASSERT_TRUE(door);
        auto* anim = door->getComponent<Animator>();
        ASSERT_NE(anim, nullptr) << door->name();
        EXPECT_FALSE(anim->enabled()) << door->name() << " opens before the ride starts";
    }
    Entity* leaf = camera->doors[1]->find("Left");
    ASSERT_NE(leaf, nullptr);
    // Copied while the doors are still shut; the swing is measured against it after the hold.
    const Vec3 shut = leaf->transform().forward();

    Entity* player = gm->rider.get();
    ASSERT_NE(player, nullptr);
    // Taken before mounting, so a jump caused by switching the horses on would count as leaving
    // the stall too.
    const Vec3 playerAt = player->transform().position();
    const Vec3 rivalsAt[2] = {gm->AIHorses[0]->transform().position(),
                              gm->AIHorses[1]->transform().position()};
    mount();
    frames(1);
    for (const Ref<Entity>& door : camera->doors) EXPECT_TRUE(door->getComponent<Animator>()->enabled());
    EXPECT_TRUE(gm->AIHorses[0]->activeSelf());
    EXPECT_TRUE(gm->AIHorses[1]->activeSelf());
    EXPECT_TRUE(gm->riders[2]->activeSelf());
    EXPECT_TRUE(gm->riders[0]->activeSelf());

    // Seconds are turned into whole frames of kStep each, rounded down. The hold must still be
    // running here and be over 2 seconds later, which brackets its end without fixing the exact
    // moment.
    frames(int(2.8f / kStep));
    EXPECT_FALSE(camera->enabled());
    // A negative dot product means the leaf has turned more than 90 degrees from shut: at 100
    // degrees it is about -0.17.
    EXPECT_LT(glm::dot(leaf->transform().forward(), shut), 0.f) << "the doors have not swung open";
    // The 0.3 leaves room for a horse shifting on the spot, but not for a stride.
    EXPECT_LT(flat(player->transform().position(), playerAt), 0.3f) << "the player's horse left the stall";
    for (int i = 0; i < 2; ++i)
        EXPECT_LT(flat(gm->AIHorses[size_t(i)]->transform().position(), rivalsAt[i]), 0.3f)
            << "opponent " << i << " left its stall during the hold";

    // The horses have at most these 2 seconds to run, so the distance of 4 below asks for a real
    // departure and not a slow drift.
    frames(int(2.f / kStep));
    EXPECT_TRUE(camera->enabled()) << "the race camera did not take over after the hold";
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(flat(gm->AIHorses[size_t(i)]->transform().position(), rivalsAt[i]), 4.f)
            << "opponent " << i << " did not set off after the hold";
}

// A horse in a stall is boxed in by solid partitions, the roof and the shut doors, so nothing rides
// through the gate while it stands on the going.
TEST_F(RaceSceneTest, TheStartingGateIsSolid) {
    ASSERT_NE(load(1), nullptr);
    Entity* gate = findEntity("StartGate");
    ASSERT_NE(gate, nullptr);
    const content::TrackPlan plan = content::TrackPlan::load();
    const float w = content::TrackBuilder::kStallWidth, d = content::TrackBuilder::kStallDepth;
    struct Ray {
        const char* what;
        Vec3 from, along; // in the gate's frame
        float reach;
    };
    for (int stall = 0; stall < content::TrackBuilder::kStalls; ++stall) {
        // Rays start above the middle of the stall floor, at 1.2, so they meet walls and doors and
        // not the ground.
        const Vec3 inside = content::TrackBuilder::stall(plan, stall).position + Vec3(0.f, 1.2f, 0.f);
        const Vec3 right = gate->transform().right(), ahead = gate->transform().forward();
        // Each reach ends close to the part it looks for: half a stall width sideways, half the
        // depth plus 0.2 ahead. A missing partition thus cannot be covered for by the next one
        // along.
        const Ray rays[] = {{"the partition on the right", inside, right, w * 0.5f},
                            {"the partition on the left", inside, -right, w * 0.5f},
                            {"the shut doors", inside, ahead, d * 0.5f + 0.2f},
                            {"the roof", inside, Vec3(0.f, 1.f, 0.f), 2.f}};
        for (const Ray& r : rays) {
            SCOPED_TRACE("stall " + std::to_string(stall) + ": " + r.what);
            RaycastHit hit;
            // The mask drops the animals' layer; otherwise a horse standing in the stall could be
            // hit before the gate is.
            const uint32_t notHorses = ~Physics::layerBit(HorseFactory::kAnimalLayer);
            ASSERT_TRUE(Physics::raycast(r.from, r.along, r.reach, hit, notHorses));
            ASSERT_NE(hit.collider, nullptr);
            // The colliders may sit on nested parts, so the hit is followed up to its root, which
            // must be the gate itself and not a rail or other scenery.
            EXPECT_EQ(&hit.collider->transform().root().entity(), gate);
        }
    }
}

// The obstacles add up as levels rise, in the order 3, 1, 2, 0 of the list: level 6 keeps entry 3
// from level 4 and adds entry 1. The table samples five levels, so a threshold moved between two
// samples, say from 6 to 5, would not show here.
TEST_F(RaceSceneTest, ExtraObstaclesComeOutWithTheLevel) {
    struct Case {
        int level;
        bool shown[4];
    };
    const Case cases[] = {
        {1, {false, false, false, false}}, {4, {false, false, false, true}}, {6, {false, true, false, true}},
        {8, {false, true, true, true}},    {10, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Every case loads the scene afresh, so the manager has to be fetched again; the pointer
        // from the case before belongs to the earlier scene.
        GameManager* gm = load(c.level);
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->Hudles.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(gm->Hudles[i]->activeSelf(), c.shown[i]) << "Hudles[" << i << "]";
    }
}

} // namespace
} // namespace gallop::test

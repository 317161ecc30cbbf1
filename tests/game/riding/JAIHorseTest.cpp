// The simple follower: markers taken in order only when reached, and the level completed once at
// the end of the chain, by the manager, after which the follower is gone.
#include "game/riding/JAIHorse.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/JWayPoint.h"
#include "tests/game/riding/RaceFixture.h"

namespace gallop::game::test {
namespace {

// The tests place the follower by hand instead of letting it travel, run a frame, and read which
// marker it holds. markerAt() builds the chain and follower() gives its head to a JAIHorse; from
// there wayPoint moves along the next links until the last marker is reached and the win panel
// shows. The component then goes while its entity stays, so the tests look it up again through
// entity.
class Follower : public RaceTest {
protected:
    JWayPoint* markerAt(const char* name, Vec3 at, Entity* next = nullptr) {
        BuildScope scope;
        Entity* e = Entity::create(name);
        e->transform().setPosition(at);
        auto* m = e->addComponent<JWayPoint>();
        m->stopingDistance = 2.f;
        m->next = next;
        return m;
    }
    JAIHorse* follower(JWayPoint* first) {
        BuildScope scope;
        Entity* e = Entity::create("Follower");
        // Thirty units from the origin, outside the arrival radius of 2 of the markers used here,
        // so the first frame takes none.
        e->transform().setPosition({0.f, 0.f, -30.f});
        auto* j = e->addComponent<JAIHorse>();
        j->wayPoint = first;
        entity = e;
        return j;
    }
    void moveTo(Vec3 at) {
        entity->transform().setPosition(at);
        frame();
    }
    Ref<Entity> entity;
};

TEST_F(Follower, WithNoFirstMarkerCompletesTheLevelOnItsFirstFrame) {
    build(2);
    follower(nullptr);
    frame();
    EXPECT_TRUE(shown(hud->win));
    EXPECT_EQ(entity->getComponent<JAIHorse>(), nullptr) << "it removes itself";
    frame();
    EXPECT_EQ(hud->completePanels, 1) << "the manager's completion, without a wait";
    // Time enough for a second completion to show itself; the count has to stay at 1.
    run(3.f);
    EXPECT_EQ(hud->completePanels, 1);
    EXPECT_EQ(Progress::getInt(keys::levelsPlayedCh2), 2);
}

TEST_F(Follower, TakesItsMarkersInOrderAndCompletesAtTheLast) {
    build(2);
    // Built from the end backwards, because each marker needs the entity of the one after it.
    JWayPoint* c = markerAt("C", {20.f, 0.f, 0.f});
    JWayPoint* b = markerAt("B", {10.f, 0.f, 0.f}, &c->entity());
    JWayPoint* a = markerAt("A", {0.f, 0.f, 0.f}, &b->entity());
    JAIHorse* j = follower(a);
    frame();
    moveTo({10.f, 0.f, 0.f});
    EXPECT_EQ(j->wayPoint.get(), a) << "a later marker reached first does not count";
    // 1.9 from A is inside the radius of 2, while 2.5 from B below is outside it.
    moveTo({0.f, 0.f, 1.9f});
    EXPECT_EQ(j->wayPoint.get(), b);
    moveTo({10.f, 0.f, 2.5f});
    EXPECT_EQ(j->wayPoint.get(), b) << "outside the arrival radius";
    moveTo({10.f, 0.f, 1.f});
    EXPECT_EQ(j->wayPoint.get(), c);
    EXPECT_FALSE(shown(hud->win));
    moveTo({20.f, 0.f, 0.f});
    frame(2);
    EXPECT_TRUE(shown(hud->win));
    EXPECT_EQ(entity->getComponent<JAIHorse>(), nullptr);
    run(3.f);
    EXPECT_EQ(hud->completePanels, 1);
}

} // namespace
} // namespace gallop::game::test

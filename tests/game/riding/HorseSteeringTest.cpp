// After the ride nobody steers: the horse walks on and turns aside from a rail ahead instead of
// walking into it, towards the side with room; with the way clear it keeps its line.
#include "game/riding/HorseSteering.h"
#include "animal/MAnimal.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

class HorseSteeringTest : public RidingTest {
protected:
    void SetUp() override {
        RidingTest::SetUp();
        buildRide(1);
        buildControls();
        BuildScope scope;
        shared->entity().addComponent<HorseSteering>()->axis = shared;
        frame();
        ASSERT_NE(gm->rider.get(), nullptr);
    }
    // Sand, a rail across the way 8 m ahead, and optionally a wall along the horse's left.
    void rails(bool leftWall) {
        BuildScope scope;
        Entity* floor = Entity::create("Floor");
        floor->transform().setPosition({0.f, -0.5f, 0.f});
        floor->addComponent<BoxCollider>()->size = {100.f, 1.f, 100.f};
        Entity* rail = Entity::create("Rail");
        rail->transform().setPosition({0.f, 0.6f, 8.f});
        rail->addComponent<BoxCollider>()->size = {40.f, 1.2f, 0.2f};
        if (!leftWall) return;
        Entity* side = Entity::create("Side");
        side->transform().setPosition({-3.f, 0.6f, 0.f});
        side->addComponent<BoxCollider>()->size = {0.2f, 1.2f, 30.f};
    }
    MAnimal* horse() const { return gm->rider->getComponent<MAnimal>(); }
    void rideEnds() {
        joy->yInput = 1.f;
        joy->StartGame(mountBtn.get());
        horse()->transform().setPosition({0.f, 0.f, 0.f});
        horse()->setHeading(0.f);
        horse()->setSpeedIndex(1);
        gm->isGameOver = true;
    }
};

TEST_F(HorseSteeringTest, AfterTheRideTheHorseTurnsAsideFromTheRailTowardsTheRoom) {
    struct Case {
        bool leftWall;
        float turnSign; // the way it must turn: right (+) when the left is walled
    };
    for (const Case c : {Case{false, 0.f}, Case{true, 1.f}}) {
        SCOPED_TRACE(c.leftWall ? "wall on the left" : "open both sides");
        rails(c.leftWall);
        rideEnds();
        float nearest = 1e9f;
        for (int i = 0; i < 600; ++i) {
            frame();
            nearest = std::min(nearest, 8.f - horse()->transform().position().z);
        }
        EXPECT_GT(nearest, 1.f) << "the horse walked into the rail";
        EXPECT_GT(std::abs(deltaAngle(0.f, horse()->heading())), 45.f) << "it never turned";
        if (c.turnSign > 0.f) {
            EXPECT_GT(horse()->transform().position().x, -2.5f) << "it turned into the wall";
        }
        for (Entity* e : {findEntity("Floor"), findEntity("Rail"), findEntity("Side")})
            if (e) destroy(e);
        frame();
    }
}

TEST_F(HorseSteeringTest, WithTheWayClearTheHorseKeepsItsLineAndDuringTheRideTheAxisRules) {
    rideEnds();
    run(2.f);
    EXPECT_NEAR(horse()->heading(), 0.f, 1e-3f);
    gm->isGameOver = false;
    rails(false);
    joy->RightPressed();
    frame();
    EXPECT_EQ(horse()->movementAxis, Vec2(1.f, 1.f)) << "while riding, the steering alone turns the horse";
}

} // namespace
} // namespace gallop::game::test

// The ride start: the mount button hides and the clock starts once; the race holds the horse,
// opens the doors and hands over to its camera; opponents and the sprint highlight join by progress.
#include "animal/MAnimal.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/SmoothFollow.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

class StartGameTest : public RidingTest {
protected:
    // The ride is built first because the camera is added to the manager's entity. The closing
    // frame lets the new components start before a test calls StartGame.
    void ride(int chapter) {
        buildRide(chapter);
        {
            BuildScope scope;
            cam = gm->entity().addComponent<SmoothFollow>();
            // The race camera waits for the start; elsewhere it is on from the beginning.
            cam->setEnabled(chapter != 2);
        }
        buildControls();
        frame();
    }
    // Goes through the UI system at the button's real place on the screen, so it also covers hit
    // testing and the click binding that a direct StartGame call skips. Press and release fall in
    // separate frames.
    void tapMount() {
        const Vec2 at = mountBtn->getComponent<ui::Rect>()->screenBox().center();
        ui::UiSystem::pointerDown(0, at);
        frame();
        ui::UiSystem::pointerUp(0, at);
        frame();
    }
    MAnimal* horse() const { return gm->horses[0]->getComponent<MAnimal>(); }
    int opponents() const { return int(shown(gm->AIHorses[0])) + int(shown(gm->AIHorses[1])); }
    // Rider 1 is left out because it is the one with MRider, not an opponent's.
    int opponentRiders() const { return int(shown(gm->riders[2])) + int(shown(gm->riders[0])); }

    SmoothFollow* cam = nullptr;
};

TEST_F(StartGameTest, MountButtonHidesItselfAndStartsTheClockOnce) {
    ride(1);
    joy->x = 0.2f;
    // Pushes the axis away from the rest value 0.2, so the check after the tap can see it come
    // back.
    joy->setAxisValue({0.9f, 0.f});
    EXPECT_FALSE(shown(riderUI));
    tapMount();
    EXPECT_FALSE(shown(mountBtn));
    EXPECT_TRUE(shown(riderUI));
    EXPECT_TRUE(joy->rideStarted());
    EXPECT_EQ(axis(), Vec2(0.2f, 0.f)) << "the ride begins on the rest axis";
    const int start = gm->remainingTime;
    // If this call started a second clock, the time would drop by about 6 in the next three
    // seconds instead of 3.
    joy->StartGame(mountBtn.get()); // a second tap that got in first
    // Slightly over three seconds, so the third tick has surely come and the fourth has not.
    run(3.01f);
    EXPECT_EQ(gm->remainingTime, start - 3);
    EXPECT_EQ(opponents(), 0);
    EXPECT_FALSE(horse()->lockHorizontalMovement);
}

// The first opponent comes at two races won and the second at four. The cases sit on both sides of
// each step, and 7 shows the count stays at two.
TEST_F(StartGameTest, RaceOpponentsJoinByRacesWon) {
    struct Case {
        int won, opponents;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels_played_Ch2 " << c.won);
        // Each case builds a whole new scene, so the last one's entities and UI state must go
        // first.
        World::reset();
        ui::UiSystem::reset();
        // Set before the scene is built, so the ride starts with the case's progress already in
        // the store.
        Progress::setInt(keys::levelsPlayedCh2, c.won);
        ride(2);
        joy->StartGame(mountBtn.get());
        // Checked with no frame in between: the opponents join inside StartGame itself.
        EXPECT_EQ(opponents(), c.opponents);
        EXPECT_EQ(opponentRiders(), c.opponents);
        if (c.opponents == 1) {
            EXPECT_TRUE(shown(gm->AIHorses[0])) << "the first one comes first";
        }
    }
}

TEST_F(StartGameTest, RaceHoldsTheHorseThreeSecondsThenTheCameraTakesOver) {
    // One race won is the count at which the sprint highlight is due; it is checked at the end,
    // after the hold.
    Progress::setInt(keys::levelsPlayedCh2, 1);
    ride(2);
    joy->StartGame(mountBtn.get());
    frame();
    EXPECT_TRUE(horse()->lockHorizontalMovement);
    EXPECT_FALSE(cam->enabled());
    EXPECT_FALSE(shown(sprintFocus));
    // With the single frame above this makes 146 frames, or 2.92 s, still inside the hold. The
    // next run passes the three-second mark.
    run(2.9f);
    EXPECT_TRUE(horse()->lockHorizontalMovement);
    run(0.15f);
    EXPECT_FALSE(horse()->lockHorizontalMovement);
    EXPECT_TRUE(cam->enabled());
    EXPECT_TRUE(shown(sprintFocus)) << "the race after the one that brought in stamina";
}

// The highlight shows at 30 but is gone by 60. The first opponent is there at 90 and still alone
// at 120, and the second is there at 150.
TEST_F(StartGameTest, FreeRoamOpponentsAndSprintHighlightByTimeEarned) {
    struct Case {
        int time;
        bool highlight;
        int opponents;
    } cases[] = {{30, true, 0},   {60, false, 0},  {90, false, 1},
                 {120, false, 1}, {150, false, 2}, {210, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Ch3Time " << c.time);
        World::reset();
        ui::UiSystem::reset();
        Progress::setInt(keys::ch3Time, c.time);
        ride(3);
        joy->StartGame(mountBtn.get());
        EXPECT_EQ(shown(sprintFocus), c.highlight);
        EXPECT_EQ(opponents(), c.opponents);
        EXPECT_FALSE(horse()->lockHorizontalMovement);
        // Nothing is held in this chapter and the camera is on from the beginning, so no delayed
        // hand-over may be left waiting.
        EXPECT_FALSE(joy->isCalling("smoothfollowon"));
    }
}

TEST_F(StartGameTest, DoorsOpenOnlyInTheRaceScene) {
    // The chapter is 2 in all three rounds and only the scene's name changes, so the name alone
    // must decide.
    for (const char* scene : {"RaceScene", "PlayScene", "FreeRoam"}) {
        SCOPED_TRACE(scene);
        World::reset();
        ui::UiSystem::reset();
        World::get().replaceActiveScene(scene, 1);
        ride(2);
        Animator* doorAnim = nullptr;
        {
            BuildScope scope;
            Entity* door = Entity::create("Door");
            doorAnim = door->addComponent<Animator>();
            // Off to begin with, so finding it enabled afterwards means the start opened the door.
            doorAnim->setEnabled(false);
            // The empty second entry checks that the start copes with a door slot that has no
            // entity.
            cam->doors = {door, nullptr};
        }
        joy->StartGame(mountBtn.get());
        EXPECT_EQ(doorAnim->enabled(), std::string(scene) == "RaceScene");
    }
}

// Only the controls are built, so there is no GameManager to find. The mount button still hides,
// but the riding controls stay off.
TEST_F(StartGameTest, WithoutARideManagerTheStartIsLoggedNotACrash) {
    buildControls();
    frame();
    joy->StartGame(mountBtn.get());
    EXPECT_FALSE(shown(mountBtn));
    EXPECT_FALSE(shown(riderUI));
}

} // namespace
} // namespace gallop::game::test

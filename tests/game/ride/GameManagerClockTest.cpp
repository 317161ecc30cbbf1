// The ride clock and the two ends of a ride: the countdown, failing on time and on faults, the
// chapter 3 verdict, completion and the progress it stores, sprint stamina and the first-hurdle
// tutorial.
#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"
#include "tests/game/ride/RideFixture.h"

namespace gallop::game::test {
namespace {

// Tests of the running clock start from ride(), which builds the scene, gives the manager its
// first frame and only then starts the countdown. Tests that must change the manager before that
// first frame call build() themselves and repeat the other two steps.
class ClockTest : public RideTest {
protected:
    // A chapter 1 ride of level 2 that has begun: the clock runs from 62 s.
    void ride(int chapter = 1, int level = 2) {
        build(chapter, level);
        // The manager sets remainingTime in its first frame, so the timer has to be started after
        // it.
        frame();
        gm->StartTimer();
    }
    MAnimal* animal() const { return gm->rider->getComponent<MAnimal>(); }
};

TEST_F(ClockTest, NothingCountsUntilTheRideBeginsThenOncePerSecond) {
    build(1, 2);
    run(3.f);
    EXPECT_EQ(gm->remainingTime, 62);
    gm->StartTimer();
    gm->StartTimer(); // a second start must not run a second countdown
    // The run stops just short of the first tick, and the next 0.04 s carries the total to 1.02 s,
    // past it. Three more seconds end at 4.02 s, after four ticks: 62 - 4 = 58.
    run(0.98f);
    EXPECT_EQ(gm->remainingTime, 62);
    run(0.04f);
    EXPECT_EQ(gm->remainingTime, 61);
    run(3.f);
    EXPECT_EQ(gm->remainingTime, 58);
    EXPECT_EQ(display->infos.back().time, 58);
}

TEST_F(ClockTest, TheClockHaltsWhileTimeStandsStill) {
    ride();
    // Two ticks bring 62 down to 60. The 5 s at scale 0 add nothing, and one more second of moving
    // time reaches 3.01 s and the third tick.
    run(2.01f);
    Time::setScale(0.f);
    run(5.f);
    EXPECT_EQ(gm->remainingTime, 60);
    Time::setScale(1.f);
    run(1.f);
    EXPECT_EQ(gm->remainingTime, 59);
}

TEST_F(ClockTest, FaultsUpToTheAllowanceRideOnOneMoreFails) {
    ride();
    // Exactly the allowance is still a pass. The limit is broken by the first fault above it, and
    // that is noticed at the next tick, not when the field changes.
    gm->penalties = allowed;
    run(2.01f);
    EXPECT_FALSE(gm->FailDone);
    gm->penalties = allowed + 1;
    run(1.f);
    EXPECT_TRUE(gm->FailDone);
    EXPECT_TRUE(gm->finished);
    EXPECT_TRUE(display->fail->activeSelf());
    EXPECT_FALSE(display->win->activeSelf());
    EXPECT_FALSE(display->buttons->activeSelf());
    EXPECT_TRUE(RideLinks::Finishednow);
    EXPECT_EQ(audio->count("PlayCrowdOhNoSound"), 1);
    // The failing tick came at 3 s and the test stands at 3.01 s, so the panel is due at 8 s. This
    // run ends at 7.91 s and the next at 8.11 s, one on each side of it.
    run(4.9f);
    EXPECT_EQ(display->failedPanels, 0);
    run(0.2f);
    EXPECT_EQ(display->failedPanels, 1) << "the fail panel comes 5 s after the tick that failed";
    EXPECT_TRUE(gm->isGameOver);
    const int frozen = gm->remainingTime;
    run(3.f);
    EXPECT_EQ(gm->remainingTime, frozen) << "the countdown stops with the result";
    EXPECT_EQ(display->failedPanels, 1);
}

TEST_F(ClockTest, TheLastSecondRunsOutAndFailsInTheSameTick) {
    ride();
    // With one second left, the tick that reaches 0 must also decide the ride. A decision put off
    // to the following tick would leave FailDone false here.
    gm->remainingTime = 1;
    run(1.01f);
    EXPECT_EQ(gm->remainingTime, 0);
    EXPECT_TRUE(gm->FailDone);
}

TEST_F(ClockTest, TheHorseSlowsToAWalkAfterTheClockEndsTheRide) {
    ride();
    animal()->setSpeedIndex(4);
    gm->remainingTime = 1;
    // The tick at 1 s starts a slow-down that takes 1.5 s, so it is due at 2.5 s. The index is
    // still 4 at 2.41 s and has become 1 by 2.61 s.
    run(1.01f + 1.4f);
    EXPECT_EQ(animal()->speedIndex(), 4);
    run(0.2f);
    EXPECT_EQ(animal()->speedIndex(), 1);
}

TEST_F(ClockTest, AFailureIsFinalAndALaterCompletionDoesNothing) {
    ride();
    // Two failures in a row must open one panel, and the completion started after them must
    // neither open its own panel nor store the level.
    gm->SetLevelFalied();
    gm->SetLevelFalied();
    gm->startRoutine("SetLevelComplete", 0);
    run(1.f);
    EXPECT_EQ(display->failedPanels, 1);
    EXPECT_EQ(display->completePanels, 0);
    EXPECT_EQ(Prefs::getInt(keys::levelsPlayed), 0);
}

// The expected value is the larger of the stored level and the level just ridden: 7 stays 7 after
// level 3, while 2 becomes 3. Each chapter has its own key.
struct ProgressCase {
    int chapter, level, stored, expected;
    const char* key;
};

TEST_F(ClockTest, CompletionRaisesProgressAndNeverLowersIt) {
    const std::vector<ProgressCase> cases = {
        {1, 3, 7, 7, "levels_played"},
        {1, 3, 2, 3, "levels_played"},
        {2, 4, 0, 4, "levels_played_Ch2"},
        {2, 2, 5, 5, "levels_played_Ch2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " after level " +
                     std::to_string(c.level));
        // The reset clears away the previous case's scene but not the stored values, so each case
        // writes its own starting level.
        World::reset();
        Prefs::setInt(c.key, c.stored);
        // Flushing now puts the old value on disk, so that the disk check below also holds where
        // the ride does not raise it, as with 7 after level 3.
        Prefs::save();
        ride(c.chapter, c.level);
        gm->startRoutine("SetLevelComplete", 5);
        run(4.9f);
        EXPECT_EQ(display->completePanels, 0);
        run(0.2f);
        EXPECT_EQ(display->completePanels, 1);
        EXPECT_EQ(Prefs::getInt(c.key), c.expected);
        EXPECT_EQ(onDisk(c.key), c.expected) << "level progress is flushed at once";
        EXPECT_TRUE(gm->isGameOver);
    }
}

TEST_F(ClockTest, CompletionWithTooManyFaultsTurnsIntoAFailure) {
    ride();
    gm->penalties = allowed + 1;
    gm->finished = true; // as the final hurdle leaves it
    gm->startRoutine("SetLevelComplete", 5);
    // The completion comes due at 5 s, finds the faults and opens the fail panel instead. The tick
    // at 1 s has found the same faults and has a failure of its own due at about 6 s, which is why
    // the test runs on for another 6 s.
    run(6.f);
    EXPECT_EQ(display->completePanels, 0);
    EXPECT_EQ(display->failedPanels, 1);
    EXPECT_EQ(Prefs::getInt(keys::levelsPlayed), 0);
    run(6.f);
    EXPECT_EQ(display->failedPanels, 1) << "the clock's own delayed failure is ignored";
}

// The player wins only when strictly ahead of both rivals. A tie with either one loses, as 4
// against 4 and 3 against 3 show, and so does a ride in which nobody scored.
struct VerdictCase {
    int mine, jason, stefen;
    bool win;
};

TEST_F(ClockTest, FreeRoamVerdictWhenTimeIsUp) {
    const std::vector<VerdictCase> cases = {
        {4, 4, 2, false}, {5, 4, 2, true}, {3, 1, 3, false}, {0, 0, 0, false}, {2, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + " against " + std::to_string(c.jason) + " and " +
                     std::to_string(c.stefen));
        World::reset();
        // Starting from 60, a win stores 60 + 30 = 90 and a loss leaves 60, so the stored time
        // shows which verdict was given.
        Prefs::setInt(keys::ch3Time, 60);
        ride(3, 1);
        gm->MyScore = c.mine;
        gm->JasonScore = c.jason;
        gm->StefenScore = c.stefen;
        gm->remainingTime = 1;
        run(1.01f);
        EXPECT_TRUE(gm->FailDone);
        EXPECT_EQ(display->win->activeSelf(), c.win);
        EXPECT_EQ(display->fail->activeSelf(), !c.win);
        EXPECT_EQ(audio->count("PlayCrowdOhNoSound"), c.win ? 0 : 1);
        run(5.1f);
        EXPECT_EQ(display->completePanels, c.win ? 1 : 0);
        EXPECT_EQ(display->failedPanels, c.win ? 0 : 1);
        EXPECT_EQ(Prefs::getInt(keys::ch3Time), c.win ? 90 : 60);
    }
}

// The value before is on disk when the ride starts, and the value after is what a win must leave
// there. Level 2 is ridden in each chapter, so the first two end at 2, and the free-roam time
// grows from 60 to 90.
struct KeptWinCase {
    int chapter;
    const char* key;
    int before, after;
};

// An app killed between the win and its panel keeps what the win wrote, in every chapter.
TEST_F(ClockTest, AWinReachesTheDiskBeforeItsPanel) {
    const std::vector<KeptWinCase> cases = {
        {1, "levels_played", 0, 2}, {2, "levels_played_Ch2", 1, 2}, {3, "Ch3Time", 60, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        World::reset();
        Prefs::setInt(c.key, c.before);
        ASSERT_TRUE(Prefs::save());
        ride(c.chapter, 2);
        // Chapter 3 is won by the clock running out with the player ahead, here 1 against 0 and 0.
        // The other chapters are won through the completion routine, and in both branches the
        // panel is due within the 5.1 s run below.
        if (c.chapter == 3) {
            gm->MyScore = 1;
            gm->remainingTime = 1;
            run(1.01f); // time is up, and the player is ahead
        } else {
            gm->startRoutine("SetLevelComplete", 5);
        }
        run(5.1f);
        ASSERT_EQ(display->completePanels, 1);
        EXPECT_EQ(onDisk(c.key), c.after);
    }
}

TEST_F(ClockTest, ARaceClockCountsOnBelowZeroUntilTheRaceEnds) {
    build(2, 1);
    // Chapter 2 takes its clock from this field in the manager's first frame, so it has to be set
    // before frame().
    gm->Chapter3Time = 2;
    frame();
    gm->StartTimer();
    // Four ticks take the clock from 2 to -2 without failing the ride. After the completion the
    // value must stay at -2 although 2 s more go by.
    run(4.01f);
    EXPECT_EQ(gm->remainingTime, -2);
    EXPECT_FALSE(gm->FailDone);
    EXPECT_FALSE(gm->isGameOver);
    gm->startRoutine("SetLevelComplete", 0);
    run(2.f);
    EXPECT_EQ(gm->remainingTime, -2);
    EXPECT_EQ(display->completePanels, 1);
}

TEST_F(ClockTest, FirstHurdleTutorialFreezesUntilAPress) {
    ride(1, 1);
    // One hurdle crossed in level 1 of chapter 1 is what the tick looks for, so the freeze comes
    // with the tick at 1 s and not with this assignment.
    gm->hurdlesCrossed = 1;
    run(1.01f);
    EXPECT_EQ(Time::scale(), 0.f);
    EXPECT_TRUE(gm->CPTutorial->activeSelf());
    const int frozen = gm->remainingTime;
    run(3.f);
    EXPECT_EQ(gm->remainingTime, frozen);
    Input::beginFrame();
    Input::simulateKey(Key::Space, true);
    frame();
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(gm->CPTutorial->activeSelf());
    Input::simulateKey(Key::Space, false);
    // The count is still 1 and the ticks have resumed, so the condition holds again on each of
    // them. The overlay must stay away all the same.
    run(3.f);
    EXPECT_FALSE(gm->CPTutorial->activeSelf()) << "shown once a scene";
}

TEST_F(ClockTest, NoTutorialOverlayMeansNoFreeze) {
    build(1, 1);
    // With no overlay to show, the tick must leave the time scale alone. Two ticks then pass as
    // usual, from level 1's 61 s to 59.
    gm->CPTutorial = nullptr;
    frame();
    gm->StartTimer();
    gm->hurdlesCrossed = 1;
    run(2.01f);
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_EQ(gm->remainingTime, 59);
}

TEST_F(ClockTest, SprintDrainsStaminaAndRestRefillsIt) {
    build(2, 1, 0);
    frame();
    MAnimal* a = animal();
    a->movementAxis = {0.f, 1.f};
    a->setSprint(true);
    int sprintFrames = 0;
    // The loop ends when the manager itself switches sprint off on an empty bar. The limit of 1000
    // frames stops the test from hanging if that never happens.
    while (a->sprint() && sprintFrames < 1000) {
        frame();
        ++sprintFrames;
    }
    EXPECT_NEAR(sprintFrames * Time::fixedStep, 3.f, 0.05f) << "a full bar of 3 lasts 3 s of sprint";
    int restFrames = 0;
    // Refilling 3 units at half a unit a second takes 6 s. The last step may carry the value
    // slightly past the ceiling, which the margin of 0.02 below allows for.
    while (gm->Pstamina < gm->PstaminaMax && restFrames < 1000) {
        frame();
        ++restFrames;
    }
    EXPECT_NEAR(restFrames * Time::fixedStep, 6.f, 0.05f) << "rest refills half a unit a second";
    EXPECT_LT(gm->Pstamina, gm->PstaminaMax + 0.02f);
    run(1.f);
    EXPECT_LT(gm->Pstamina, gm->PstaminaMax + 0.02f) << "a full bar stops refilling";
    EXPECT_NEAR(bar->value, gm->Pstamina, 0.02f);
}

TEST_F(ClockTest, StaminaStandsStillWithTime) {
    build(3, 1, 0);
    frame();
    animal()->movementAxis = {0.f, 1.f};
    animal()->setSprint(true);
    run(1.f);
    const float left = gm->Pstamina;
    // Sprint is still on and the bar only partly used, so any drain that ignored the time scale
    // would show in these 2 s.
    Time::setScale(0.f);
    run(2.f);
    EXPECT_FLOAT_EQ(gm->Pstamina, left);
}

TEST_F(ClockTest, WalkTakesThreeSpeedStepsDown) {
    ride();
    animal()->setSpeedIndex(4);
    // Called directly, Walk takes effect at once: 4 - 3 = 1. The walkfunc routine does the same
    // after 1.5 s, between the two runs below.
    gm->call("Walk");
    EXPECT_EQ(animal()->speedIndex(), 1);
    animal()->setSpeedIndex(4);
    gm->startRoutine("walkfunc");
    run(1.4f);
    EXPECT_EQ(animal()->speedIndex(), 4);
    run(0.2f);
    EXPECT_EQ(animal()->speedIndex(), 1);
}

} // namespace
} // namespace gallop::game::test

// Every end of a ride runs the same end steps (the riding controls go, the camera turns to its
// finished view, the horse slows to a walk 1.5 s later), shows the banner of its result and asks
// for one result panel when its wait is over.
#include <algorithm>

#include "animal/MAnimal.h"
#include "game/ride/RideEnd.h"
#include "game/ride/RideLinks.h"
#include "tests/game/ride/RideFixture.h"

namespace gallop::game::test {
namespace {

struct EndCase {
    const char* name;
    int chapter;
    RideEnd end;
    float resultAfter; // when the panel is asked for
};

class RideEnds : public RideTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RideEnds, RunTheEndStepsAndTakeOneResult) {
    const EndCase& c = GetParam();
    build(c.chapter, 2);
    frame();
    gm->StartTimer();
    MAnimal* horse = gm->rider->getComponent<MAnimal>();
    horse->setSpeedIndex(4);
    ASSERT_TRUE(display->buttons->activeSelf());

    float now = 0.f;
    auto runTo = [&](float t) {
        run(t - now);
        now = t;
    };
    gm->endRide(c.end);
    EXPECT_FALSE(display->buttons->activeSelf()) << "the riding controls go at once";
    EXPECT_TRUE(RideLinks::Finishednow) << "the camera turns to its finished view";
    EXPECT_EQ(display->fail->activeSelf(), !c.end.won);
    if (c.resultAfter > 0.1f) {
        runTo(c.resultAfter - 0.1f);
        EXPECT_EQ(display->completePanels + display->failedPanels, 0) << "no result before its wait";
    }
    runTo(c.resultAfter + 0.1f);
    EXPECT_EQ(display->completePanels, c.end.won ? 1 : 0);
    EXPECT_EQ(display->failedPanels, c.end.won ? 0 : 1);
    EXPECT_TRUE(gm->isGameOver);
    runTo(std::max(now, 1.6f));
    EXPECT_EQ(horse->speedIndex(), 1) << "the horse is down to a walk";
    EXPECT_EQ(display->win->activeSelf(), c.end.won);
    EXPECT_EQ(display->fail->activeSelf(), !c.end.won);

    // A second end of the same ride takes no second result.
    gm->endRide(c.end);
    run(6.f);
    EXPECT_EQ(display->completePanels + display->failedPanels, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, RideEnds,
                         ::testing::Values(EndCase{"ClearRound", 1, RideEnd::clearRound(), 5.f},
                                           EndCase{"OutOfTimeOrFaults", 1, RideEnd::outOfTimeOrFaults(), 5.f},
                                           EndCase{"FreeRoamWon", 3, RideEnd::timeUp(true), 5.f},
                                           EndCase{"FreeRoamLost", 3, RideEnd::timeUp(false), 5.f},
                                           EndCase{"RaceWon", 2, RideEnd::raceWon(3), 3.f},
                                           EndCase{"RaceLost", 2, RideEnd::raceLost(2.5f), 2.5f},
                                           EndCase{"TrailEnd", 2, RideEnd::trailEnd(), 0.f}),
                         [](const ::testing::TestParamInfo<EndCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
} // namespace gallop::game::test

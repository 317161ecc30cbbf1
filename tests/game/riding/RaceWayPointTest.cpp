// The lap race judged at the waypoints: the finish marker's timing by race length and by who
// crosses the start line, the player's count with its hold, the laps, and the result taken at
// the pass that brings the player's count to the waypoint budget.
#include <algorithm>

#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"
#include "game/riding/RaceOpponent.h"
#include "game/riding/RaceWayPoint.h"
#include "tests/game/riding/RaceFixture.h"

namespace gallop::game::test {
namespace {

TEST_F(RaceTest, ARaceShorterThanALapIsWonAtItsEighthWaypoint) {
    // The lap count is static and outlives a scene, so a value other than 0 is planted to make the
    // reset visible.
    RaceWayPoint::laps = 3; // left over from an earlier race
    build(1);
    frame();
    EXPECT_EQ(RaceWayPoint::laps, 0) << "the scene's start begins the lap count again";
    // Level 1 has a budget of 2 x 1 + 6 = 8 waypoints, so the race ends at index 7.
    pass(0, *playerBody);
    EXPECT_EQ(markersShown(), Markers{7}) << "the finishing waypoint is marked at the start pass";
    EXPECT_EQ(RaceWayPoint::laps, 1);
    const std::vector<std::string> log = logLines();
    // The lines are compared whole, spaces included, so a change to the wording of either log
    // message fails here.
    EXPECT_NE(std::find(log.begin(), log.end(), "8   8"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Laps :1LapComp0"), log.end());
    run(1.5f);
    // The start pass was made by hand above, so six more, waypoints 1 to 6, bring the count to 7,
    // one short of the budget.
    ride(6, 1);
    EXPECT_EQ(player()->checkpointsCrossed, 7);
    EXPECT_FALSE(shown(hud->win));
    EXPECT_EQ(audio->played.size(), 0u);

    pass(7, *playerBody);
    EXPECT_EQ(player()->checkpointsCrossed, 8);
    EXPECT_TRUE(shown(hud->win)) << "the hidden opponents have reached nothing";
    EXPECT_FALSE(shown(hud->fail));
    EXPECT_EQ(audio->played, std::vector<std::string>{"PlayClapSound"});
    // The two runs stop 0.1 s before and 0.1 s after the delay, which pins the panel to it from
    // both sides.
    run(float(RaceWayPoint::kWinDelay) - 0.1f);
    EXPECT_EQ(hud->completePanels, 0);
    run(0.2f);
    EXPECT_EQ(hud->completePanels, 1) << "the level completes after the race's delay";
    EXPECT_EQ(Progress::getInt(keys::levelsPlayedCh2), 1);
    EXPECT_EQ(hud->failedPanels, 0);

    // Waypoints 8, 9 and 10 are ridden with the budget already reached.
    ride(3, 8);
    EXPECT_EQ(audio->played.size(), 1u) << "passes after the deciding one decide nothing";
    EXPECT_EQ(hud->completePanels, 1);
}

enum class Who { Player, Opponent };

// A level, who crosses the start line, and the markers expected right after that pass and once 3 s
// have gone by.
struct StartMarkerCase {
    int level;
    Who who;
    Markers atOnce, threeSecondsOn;
};

class StartPassMarker : public RaceTest, public ::testing::WithParamInterface<StartMarkerCase> {};

TEST_P(StartPassMarker, ComesForTheRaceLength) {
    const StartMarkerCase& c = GetParam();
    build(c.level);
    showOpponent(0);
    frame();
    pass(0, c.who == Who::Player ? *playerBody : opponentBody(0));
    EXPECT_EQ(RaceWayPoint::laps, 1);
    EXPECT_EQ(markersShown(), c.atOnce);
    // 2.9 s and then 0.2 s more fall on either side of the 3 s after which the marker of a one-lap
    // race appears.
    run(2.9f);
    EXPECT_EQ(markersShown(), c.atOnce);
    run(0.2f);
    EXPECT_EQ(markersShown(), c.threeSecondsOn);
    EXPECT_EQ(player()->checkpointsCrossed, c.who == Who::Player ? 1 : 0)
        << "an opponent's passes are counted by its own rider, not here";
    EXPECT_EQ(opponent(0)->checkpointsCrossed, 0);
}

// The budget decides the case. Level 1 has 8, less than a lap, and is marked at once at index 7.
// Level 3 has 12, exactly a lap, and is marked 3 s later at index 11. Levels 4 and 9 have 14 and
// 24, more than a lap, so the first start pass marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Races, StartPassMarker,
    ::testing::Values(StartMarkerCase{1, Who::Player, {7}, {7}}, StartMarkerCase{1, Who::Opponent, {7}, {7}},
                      StartMarkerCase{3, Who::Player, {}, {11}}, StartMarkerCase{3, Who::Opponent, {}, {11}},
                      StartMarkerCase{4, Who::Player, {}, {}}, StartMarkerCase{4, Who::Opponent, {}, {}},
                      StartMarkerCase{9, Who::Opponent, {}, {}}));

TEST_F(RaceTest, ARaceOfExactlyOneLapIsDecidedAtTheLastWaypoint) {
    build(3);
    showOpponent(0);
    showOpponent(1);
    frame();
    // Passes waypoints 0 to 10, which leaves the player at 11 of the 12 that level 3 asks for.
    ride(11);
    // Set by hand just before the deciding pass, with no frame in between to alter them. Both are
    // below 12, so neither opponent has finished ahead of the player.
    opponent(0)->checkpointsCrossed = 11;
    opponent(1)->checkpointsCrossed = 10;
    pass(11, *playerBody);
    EXPECT_EQ(player()->lapComp, 1) << "the last waypoint completes the lap";
    EXPECT_TRUE(shown(hud->win));
    EXPECT_EQ(audio->count("PlayClapSound"), 1);
}

// Whether an opponent starts the second lap before the player, and the markers expected after the
// player's own start pass.
struct SecondLapCase {
    bool opponentLeads;
    Markers atPlayersStart;
};

class SecondLapMarker : public RaceTest, public ::testing::WithParamInterface<SecondLapCase> {};

// Level 4 ends at the second waypoint of the second lap.
TEST_P(SecondLapMarker, ComesWithTheFirstLapAndAgainForTheLeader) {
    // The budget is 2 x 4 + 6 = 14; less a lap of 12 that leaves 2, so the finish is at index 1.
    build(4);
    showOpponent(0);
    frame();
    ride(11);
    EXPECT_EQ(markersShown(), Markers{}) << "not during the first lap";
    pass(11, *playerBody);
    EXPECT_EQ(player()->lapComp, 1);
    EXPECT_EQ(markersShown(), Markers{1});
    // Hidden by hand so that the next check can tell a marker put up again from one that was
    // merely left standing.
    marker(1)->setActive(false);
    run(1.5f);
    if (GetParam().opponentLeads) {
        // One lap completed with one begun lets the opponent raise the lap. Its pass at the line
        // then takes the lead, and the player's later pass no longer brings the marker back.
        opponent(0)->lapComp = 1;
        pass(0, opponentBody(0));
        EXPECT_EQ(RaceWayPoint::laps, 2) << "the opponent begins the second lap";
    }
    pass(0, *playerBody);
    EXPECT_EQ(RaceWayPoint::laps, 2) << "the lap is raised once, by whoever is first";
    EXPECT_EQ(markersShown(), GetParam().atPlayersStart);
    EXPECT_EQ(player()->checkpointsCrossed, 13);
}

INSTANTIATE_TEST_SUITE_P(Leaders, SecondLapMarker,
                         ::testing::Values(SecondLapCase{false, {1}}, SecondLapCase{true, {}}));

// Whether the hold was set on the waypoint beforehand, the seconds between two passes of it, and
// the count expected after the second.
struct HoldCase {
    bool authored;
    float gap;
    int counted;
};

class CountHold : public RaceTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(CountHold, KeepsASecondPassUncounted) {
    const HoldCase& c = GetParam();
    // Level 10 has a budget of 26, far more than is ridden here, so no result cuts in.
    build(10);
    frame();
    waypoint(5)->middleTrigger = c.authored;
    // Waypoints 0 to 4 bring the count to 5, which makes waypoint 5 the one due.
    ride(5);
    pass(5, *playerBody);
    run(c.gap);
    pass(5, *playerBody);
    EXPECT_EQ(player()->checkpointsCrossed, c.counted);
    // Long enough for a hold taken by a counted pass to lapse, so the flag must be back at its
    // value from before the ride.
    run(5.f);
    EXPECT_EQ(waypoint(5)->middleTrigger, c.authored) << "an authored hold is never lifted";
    pass(6, *playerBody);
    // If waypoint 5 counted, 6 is due and makes 7. If it was held, 5 is still the one due, so
    // passing 6 adds nothing to the 5.
    EXPECT_EQ(player()->checkpointsCrossed, c.authored ? 5 : 7)
        << "the race goes on past a counted waypoint, and never past one that cannot count";
}

// 2.9 s and 3.1 s lie either side of the hold. The second pass adds nothing even after it, because
// waypoint 6 is due by then.
INSTANTIATE_TEST_SUITE_P(Gaps, CountHold,
                         ::testing::Values(HoldCase{false, 0.f, 6}, HoldCase{false, 2.9f, 6},
                                           HoldCase{false, 3.1f, 6}, HoldCase{true, 0.f, 5},
                                           HoldCase{true, 10.f, 5}));

// Passes of the player's horse, by waypoint, 3.5 s apart (past every hold), and what they add up to.
struct OrderCase {
    const char* what;
    std::vector<int> passes;
    int counted;
    int lapsCompleted;
};

// GoogleTest finds this overload by argument type and prints the description in place of the raw
// bytes of the case.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.what;
}

class RidingOrder : public RaceTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RidingOrder, CountsOnlyTheWaypointDueNext) {
    const OrderCase& c = GetParam();
    SCOPED_TRACE(c.what);
    build(10);
    frame();
    for (int i : c.passes) {
        pass(i, *playerBody);
        // The wait outlasts the holds, so a pass left uncounted here is refused for its order and
        // not for its timing.
        run(3.5f);
    }
    EXPECT_EQ(player()->checkpointsCrossed, c.counted);
    EXPECT_EQ(player()->lapComp, c.lapsCompleted);
    EXPECT_FALSE(shown(hud->win));
    EXPECT_EQ(hud->completePanels, 0);
}

// Skipping, traced: 0 and 1 make 2; 3, 4 and 5 are ignored while 2 is due; then 2 and 3 make 4.
// Backwards, only 0 and at last 1 count. In the last case the ring makes 12, the repeated 11s add
// nothing, 0 makes 13, and the final 11 is not due. Cases are named by index because the
// descriptions hold spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Passes, RidingOrder,
    ::testing::Values(OrderCase{"to and fro through waypoint 1", {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 0},
                      OrderCase{"to and fro over the start line", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
                      OrderCase{"back over the last waypoint after the start", {0, 11}, 1, 0},
                      OrderCase{"the last waypoint before the start", {11, 0, 1}, 2, 0},
                      OrderCase{"skipping a waypoint", {0, 1, 3, 4, 5, 2, 3}, 4, 0},
                      OrderCase{"backwards round the ring", {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 2, 0},
                      OrderCase{"a lap, then back and forth over its end",
                                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 0, 11},
                                13,
                                1}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return "Case" + std::to_string(info.index); });

// The counts given to the two opponents just before the deciding pass, and whether the player
// should then win.
struct ResultCase {
    int level;
    int opponent0, opponent1;
    bool won;
};

class RaceResult : public RaceTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RaceResult, IsTakenAtTheDecidingPass) {
    const ResultCase& c = GetParam();
    build(c.level);
    showOpponent(0);
    showOpponent(1);
    frame();
    // Read after the first frame, when the manager has started; for level 4 it is 14.
    const int w = GameManager::Ch2Waypointcounter;
    ride(w - 1);
    EXPECT_EQ(audio->played.size(), 0u);
    opponent(0)->checkpointsCrossed = c.opponent0;
    opponent(1)->checkpointsCrossed = c.opponent1;
    // The index wraps for races longer than a lap: with 14 the deciding pass is 13 % 12 = 1, the
    // second waypoint of the second lap.
    pass((w - 1) % RaceWayPoint::kLapLength, *playerBody);
    ASSERT_EQ(player()->checkpointsCrossed, w);
    EXPECT_EQ(shown(hud->win), c.won);
    EXPECT_EQ(shown(hud->fail), !c.won);
    EXPECT_EQ(audio->played, std::vector<std::string>{c.won ? "PlayClapSound" : "PlayCrowdOhNoSound"});
    // 2.4 s and then 0.2 s more bracket the 2.5 s delay of the fail panel.
    run(2.4f);
    EXPECT_EQ(hud->failedPanels, 0);
    EXPECT_EQ(hud->completePanels, 0);
    run(0.2f);
    EXPECT_EQ(hud->failedPanels, c.won ? 0 : 1) << "a lost race fails 2.5 s after the pass";
    // Time enough for a won race to complete, and for a second panel to show itself if either
    // result were taken twice.
    run(5.f);
    EXPECT_EQ(hud->completePanels, c.won ? 1 : 0);
    EXPECT_EQ(hud->failedPanels, c.won ? 0 : 1);
    EXPECT_EQ(Progress::getInt(keys::levelsPlayedCh2), c.won ? c.level : 0);
}

// The player loses as soon as either opponent already has the full budget: at level 4, 13 and 12
// still win, while 14 in either place loses. At level 3 the border lies between 11 and 12.
INSTANTIATE_TEST_SUITE_P(Counts, RaceResult,
                         ::testing::Values(ResultCase{4, 13, 12, true}, ResultCase{4, 14, 0, false},
                                           ResultCase{4, 0, 15, false}, ResultCase{4, 13, 14, false},
                                           ResultCase{3, 11, 11, true}, ResultCase{3, 12, 3, false},
                                           ResultCase{1, 0, 0, true}));

// A lost race ends the ride as every other end does: a second after the fail panel the riding
// controls are gone and the horse is at a walk.
TEST_F(RaceTest, ALostRaceEndsTheRide) {
    build(4);
    showOpponent(0);
    frame();
    const int w = GameManager::Ch2Waypointcounter;
    ride(w - 1);
    // Put at index 4 so that the walk at the end is a real change.
    player()->setSpeedIndex(4);
    // An opponent that already has the full count has finished before the player's deciding pass.
    opponent(0)->checkpointsCrossed = w;
    pass((w - 1) % RaceWayPoint::kLapLength, *playerBody);
    EXPECT_FALSE(shown(hud->buttons));
    EXPECT_TRUE(RideLinks::Finishednow);
    // Just past the 2.5 s delay, so the fail panel is up and the next second is counted from about
    // there.
    run(2.6f);
    ASSERT_EQ(hud->failedPanels, 1);
    run(1.f);
    EXPECT_FALSE(shown(hud->buttons)) << "the riding controls stay gone";
    EXPECT_EQ(player()->speedIndex(), 1) << "the horse walks";
}

class TwoColliders : public RaceTest, public ::testing::WithParamInterface<Who> {};

TEST_P(TwoColliders, RaiseTheLapOnce) {
    build(10);
    showOpponent(0);
    Entity* opponentHead = nullptr;
    {
        // The fixture gives a second collider to the player's horse alone, so the opponent gets
        // its own here, before the first frame.
        BuildScope scope;
        opponentHead = Entity::create("Head", gm->AIHorses[0].get());
        opponentHead->addComponent<BoxCollider>();
    }
    frame();
    const bool isPlayer = GetParam() == Who::Player;
    Collider& body = isPlayer ? *playerBody : opponentBody(0);
    Collider& head = isPlayer ? *playerHead : *opponentHead->getComponent<Collider>();
    // No frame runs between the two passes, as when both colliders enter the waypoint at one
    // moment.
    pass(0, body);
    pass(0, head);
    EXPECT_EQ(RaceWayPoint::laps, 1);
    EXPECT_EQ(player()->checkpointsCrossed, isPlayer ? 1 : 0);
    run(1.1f);
    // With the hold known to be off, the pass that follows can only be refused because the lap has
    // not been completed.
    EXPECT_FALSE(player()->TrigDone);
    EXPECT_FALSE(opponent(0)->TrigDone) << "the lap-line hold is over after 1 s";
    // The one who began the lap cannot raise it again until it has completed it.
    pass(0, head);
    EXPECT_EQ(RaceWayPoint::laps, 1);
}

INSTANTIATE_TEST_SUITE_P(Horses, TwoColliders, ::testing::Values(Who::Player, Who::Opponent));

class LastWaypointFirst : public RaceTest, public ::testing::WithParamInterface<Who> {};

// A grid behind the last waypoint: crossing it before the start line completes no lap.
TEST_P(LastWaypointFirst, CompletesNoLap) {
    // A budget of 26 keeps the race undecided during these passes.
    build(10);
    showOpponent(0);
    frame();
    const bool isPlayer = GetParam() == Who::Player;
    Collider& body = isPlayer ? *playerBody : opponentBody(0);
    pass(11, body);
    // The player's completed laps are kept on its MAnimal, an opponent's on its RaceOpponent.
    EXPECT_EQ(isPlayer ? player()->lapComp : opponent(0)->lapComp, 0);
    // Outlasts the 1 s lap hold, so that a hold could not be what decides the start pass.
    run(1.5f);
    pass(0, body);
    EXPECT_EQ(RaceWayPoint::laps, 1) << "the start line still begins the first lap";
}

INSTANTIATE_TEST_SUITE_P(Horses, LastWaypointFirst, ::testing::Values(Who::Player, Who::Opponent));

TEST_F(RaceTest, ALapHoldAlsoKeepsTheOtherGateShut) {
    build(10);
    frame();
    // Passes 0 to 10; the last waypoint is passed separately so that the time since the lap's end
    // is exact.
    ride(11);
    pass(11, *playerBody);
    EXPECT_EQ(player()->lapComp, 1);
    run(0.5f);
    pass(0, *playerBody);
    EXPECT_EQ(RaceWayPoint::laps, 1) << "within 1 s of the lap's end the start line does not count";
    EXPECT_EQ(player()->checkpointsCrossed, 13) << "the waypoint itself still counts";
    // Both holds are over by now. Waypoint 1 is the one due, yet the start line still raises the
    // lap: the lap count does not wait on the waypoint count.
    run(3.1f);
    pass(0, *playerBody);
    EXPECT_EQ(RaceWayPoint::laps, 2);
}

TEST_F(RaceTest, ATrailingOpponentCompletesItsLapsWithoutRaisingTheLeadersLap) {
    build(10);
    showOpponent(0);
    frame();
    // A full ring, 0 to 11, so the player has completed one lap and the next start pass begins lap
    // 2.
    ride(12);
    pass(0, *playerBody); // the player begins lap 2
    ASSERT_EQ(RaceWayPoint::laps, 2);
    // The opponent raises the lap only when it has completed as many as have begun. Here it has 0
    // against 2, at its next start pass 1 against 2, and at the third 2 against 2, which makes 3.
    pass(0, opponentBody(0));
    EXPECT_EQ(RaceWayPoint::laps, 2) << "an opponent a lap behind passes the line without effect";
    // The waits of 1.5 s between its passes keep the 1 s lap hold out of the result.
    run(1.5f);
    pass(11, opponentBody(0));
    EXPECT_EQ(opponent(0)->lapComp, 1);
    run(1.5f);
    pass(0, opponentBody(0));
    EXPECT_EQ(RaceWayPoint::laps, 2) << "still behind the leader's lap";
    run(1.5f);
    pass(11, opponentBody(0));
    EXPECT_EQ(opponent(0)->lapComp, 2);
    run(1.5f);
    pass(0, opponentBody(0));
    EXPECT_EQ(RaceWayPoint::laps, 3) << "now it leads";
    EXPECT_EQ(player()->lapComp, 1);
    EXPECT_EQ(gm->AIHorses[0]->getComponent<MAnimal>()->lapComp, 0)
        << "an opponent's laps are kept by its rider";
}

TEST_F(RaceTest, OnlyHorsesInARaceAreJudgedAndTheFirstTakesTheBlockerAway) {
    build(10);
    Entity* blocker;
    Collider* ball;
    {
        BuildScope scope;
        blocker = Entity::create("Blocker");
        // A collider with no horse behind it, to show that its entry changes nothing.
        ball = Entity::create("Ball")->addComponent<BoxCollider>();
    }
    waypoint(0)->Blocker = blocker;
    frame();
    pass(0, *ball);
    EXPECT_TRUE(blocker->activeSelf());
    // The same horse at the same waypoint, but with chapter 3 chosen there is no race to judge.
    RideChoice::chooseChapter(3);
    pass(0, *playerBody);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(RaceWayPoint::laps, 0);
    EXPECT_EQ(player()->checkpointsCrossed, 0);
    RideChoice::chooseChapter(2);
    // Follows the ignored passes with no time in between, so it also shows that they left no hold
    // behind.
    pass(0, *playerBody);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_EQ(RaceWayPoint::laps, 1);
    EXPECT_EQ(player()->checkpointsCrossed, 1);
}

} // namespace
} // namespace gallop::game::test

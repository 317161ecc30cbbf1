// The opponents: their pace from the stamina model, their endurance in free roam, and the
// waypoints they count as they ride the track.
#include <cmath>
#include <set>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/RaceOpponent.h"
#include "game/riding/RaceWayPoint.h"
#include "tests/game/riding/RaceFixture.h"

namespace gallop::game::test {
namespace {

// One change of gait: the seconds since the opponent was shown, and the speed index it went to.
struct PaceChange {
    double at;
    int speedIndex;
};

class OpponentPace : public RaceTest {
protected:
    // Shows opponent 0 standing at speed index 2 and writes down its pace changes, timed from
    // its first frame.
    std::vector<PaceChange>& watch() {
        build(4);
        // The manager starts on this frame while the opponents are still hidden, so the opponent's
        // timing begins when it is shown and not with the scene.
        frame();
        showOpponent(0);
        const double shownAt = Time::now();
        gm->AIHorses[0]->getComponent<MAnimal>()->onSpeedChange.connect([this, shownAt](int i) {
            changes.push_back({Time::now() - shownAt, i});
        });
        // The reference is to the fixture's own list, which goes on growing while the test runs
        // frames.
        return changes;
    }
    std::vector<PaceChange> changes;
};

TEST_F(OpponentPace, SurgesAfterAnEasySpellAndFadesWhenOutOfBreath) {
    watch();
    RaceOpponent& o = *opponent(0);
    // The timings below rest on these three values: 8 s to the first step up, 5 s of top gait from
    // full stamina, and a start with none.
    ASSERT_EQ(o.SpeedChangeTime, 8.f);
    ASSERT_EQ(o.MaxStamina, 5.f);
    ASSERT_EQ(o.Stamina, 0.f);
    // A cycle is a wait of 7 to 9 s plus 5 s at the top gait, about 13 s, so 200 s holds some
    // fourteen of them, enough for each wait to turn up.
    run(200.f);
    ASSERT_GE(changes.size(), 6u);
    EXPECT_EQ(changes[0].speedIndex, 3);
    EXPECT_NEAR(changes[0].at, 8.0, 0.05);
    // From then on the horse goes up to the top gait after each easy spell and back when spent.
    std::set<int> waits;
    // Changes come in pairs after the first: odd k goes up, k + 1 comes back down. The bound drops
    // a surge still under way at the end; with 6 changes, k takes 1 and 3 and change 5 is left
    // out.
    for (size_t k = 1; k + 1 < changes.size(); k += 2) {
        ASSERT_EQ(changes[k].speedIndex, 4) << "change " << k;
        ASSERT_EQ(changes[k + 1].speedIndex, 3) << "change " << k + 1;
        // The wait is counted from the change before, which is the last drop to index 3, or for k
        // = 1 the first step up to it.
        const double wait = changes[k].at - changes[k - 1].at;
        const double wholeSeconds = std::round(wait);
        EXPECT_NEAR(wait, wholeSeconds, 0.05) << "change " << k;
        waits.insert(int(wholeSeconds));
        EXPECT_NEAR(changes[k + 1].at - changes[k].at, 5.0, 0.1) << "the top gait lasts MaxStamina seconds";
    }
    EXPECT_EQ(waits, (std::set<int>{7, 8, 9})) << "every whole wait from 7 to 9 s comes up";
}

TEST_F(OpponentPace, WithNoEnduranceStaysAtItsSlowestGait) {
    watch();
    opponent(0)->MaxStamina = 0.f;
    frame();
    EXPECT_EQ(opponent(0)->animal()->speedIndex(), 1);
    // Far beyond the 8 s after which a horse with stamina takes its first step up, so a late surge
    // would show here.
    run(30.f);
    EXPECT_EQ(opponent(0)->animal()->speedIndex(), 1);
    EXPECT_EQ(changes.size(), 1u);
}

struct EnduranceCase {
    int chapter;
    int ch3Time; // -1: never stored
    float maxStamina;
};

class FreeRoamEndurance : public RaceTest, public ::testing::WithParamInterface<EnduranceCase> {};

TEST_P(FreeRoamEndurance, GrowsWithTheEarnedMinutes) {
    const EnduranceCase& c = GetParam();
    RideChoice::chooseChapter(c.chapter);
    // With -1 the key is left unwritten, so the case covers a missing value and not a stored zero.
    if (c.ch3Time >= 0) Prefs::setInt(keys::ch3Time, c.ch3Time);
    // The horse is made after the chapter and the minutes are set: no frame runs before the check,
    // so MaxStamina has to be settled once the component is added.
    Entity* horse = Entity::create("Jason");
    HorseFactory::addLocomotion(*horse);
    auto* o = horse->addComponent<RaceOpponent>();
    EXPECT_EQ(o->MaxStamina, c.maxStamina);
}

// In chapter 3 the stored seconds become whole minutes, rounded down: 59 gives 0, 90 gives 1, 150
// gives 2. In chapter 2 the same 150 leaves the usual 5.
INSTANTIATE_TEST_SUITE_P(Times, FreeRoamEndurance,
                         ::testing::Values(EnduranceCase{3, 90, 1.f}, EnduranceCase{3, 150, 2.f},
                                           EnduranceCase{3, 59, 0.f}, EnduranceCase{3, -1, 0.f},
                                           EnduranceCase{3, 180, 3.f}, EnduranceCase{2, 150, 5.f}));

// Shows an opponent at AT, facing FIRST and heading for it.
void startAt(Entity& horse, const Vec3& at, Entity* first) {
    const Vec3 to = first->transform().position() - at;
    horse.transform().setPosition(at);
    // The heading is measured from +z towards +x, hence x before z in atan2: a target straight
    // along +x gives 90 degrees.
    horse.getComponent<MAnimal>()->setHeading(std::atan2(to.x, to.z) * kRad2Deg);
    horse.getComponent<RaceOpponent>()->target = first;
    // Activated last, so that its first frame already has the place, heading and target.
    horse.setActive(true);
}

TEST_F(RaceTest, AnOpponentRidesTheTrackCountingEveryWaypointAndItsLaps) {
    build(3);
    frame();
    Entity& horse = *gm->AIHorses[0];
    RaceOpponent& o = *opponent(0);
    // Half-way between the last waypoint and the start line, facing the line.
    const Vec3 from = (spot(11) + spot(0)) * 0.5f;
    startAt(horse, from, track->child(0));
    while (o.checkpointsCrossed < 26 && Time::now() < 150.0) frame();
    // 26 is two rounds of 12 and then waypoints 0 and 1. That crosses the start line three times
    // and completes two laps, which gives the laps and lapComp below.
    ASSERT_EQ(o.checkpointsCrossed, 26) << "rode " << o.checkpointsCrossed << " waypoints in 150 s";
    EXPECT_EQ(RaceWayPoint::laps, 3) << "alone, it led into every lap";
    EXPECT_EQ(o.lapComp, 2);
    EXPECT_EQ(markersShown(), Markers{11}) << "a one-lap race: the opponent's start pass marks the end";
    EXPECT_EQ(player()->checkpointsCrossed, 0);
    EXPECT_EQ(horse.getComponent<MAnimal>()->lapComp, 0);
    EXPECT_EQ(audio->played.size(), 0u) << "an opponent never decides the race";
}

TEST_F(RaceTest, AnOpponentWithNowhereNextStopsAndKeepsItsCount) {
    build(3);
    waypoint(5)->nextWayPoints.clear();
    frame();
    Entity& horse = *gm->AIHorses[0];
    RaceOpponent& o = *opponent(0);
    // Half a gap short of waypoint 4 on the line from 5 through 4, so the horse runs straight
    // through 4 towards 5.
    const Vec3 from = spot(4) + (spot(4) - spot(5)) * 0.5f;
    startAt(horse, from, track->child(4));
    while (!(o.arrived() && o.target.get() == track->child(5)) && Time::now() < 30.0) frame();
    ASSERT_TRUE(o.arrived());
    EXPECT_EQ(o.checkpointsCrossed, 1) << "waypoint 4 counted as it moved on; waypoint 5 is not";
    // Standing at the dead end for longer must not add to the count.
    run(5.f);
    EXPECT_EQ(o.checkpointsCrossed, 1);
    EXPECT_LT(o.animal()->currentSpeed(), 0.1f);
    EXPECT_EQ(o.target.get(), track->child(5));
}

} // namespace
} // namespace gallop::game::test

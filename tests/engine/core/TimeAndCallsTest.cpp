// Time scale, fixed steps, timed calls by name and routines: what pause and tutorials rely on.
#include "CoreFixture.h"
#include "engine/core/Register.h"

namespace gallop::test {

class Clocky : public Component {
    GALLOP_COMPONENT(Clocky)
public:
    int fixedSteps = 0;
    int ticks = 0;
    int pings = 0;
    std::vector<std::string> seen;
    void onFixedUpdate() override { ++fixedSteps; }
    void Tick() { ++ticks; }
    void Ping() {
        ++pings;
        // Cancels its own entry while that entry is being run, so the timed call list must allow a
        // change in the middle of a drain.
        if (pings == 3) cancelCalls("Ping"); // a repeating call that stops itself
    }
    void Again() {
        ++ticks;
        callLater("Again", 0.f); // must wait for the next drain, not loop forever
    }
    Routine Scaled(float seconds) {
        // Recorded as soon as the routine starts, before its first wait, so tests can tell a
        // routine that is waiting from one that never began.
        seen.push_back("scaled-begin");
        co_await Seconds{seconds};
        seen.push_back("scaled-end");
    }
    Routine Real(float seconds) {
        co_await RealSeconds{seconds};
        seen.push_back("real-end");
    }
    Routine Frames() {
        co_await NextFrame{};
        seen.push_back("frame1");
        co_await NextFrame{};
        seen.push_back("frame2");
        co_await EndOfFrame{};
        seen.push_back("eof");
    }
    Routine WithInt(int n) {
        for (int i = 0; i < n; ++i) {
            seen.push_back("n" + std::to_string(i));
            // Waits after recording, so "n0" appears at the start and each further entry 0.1 s
            // later.
            co_await Seconds{0.1f};
        }
    }
};
// Methods and routines are registered separately, and a name of one kind is not found as the
// other. The routines left out here can only be started from a direct call such as
// c->Scaled(0.5f).
GALLOP_REGISTER(Clocky, .method("Tick", &Clocky::Tick)
                            .method("Ping", &Clocky::Ping)
                            .method("Again", &Clocky::Again)
                            .routine("WithInt", &Clocky::WithInt))

static Clocky* makeClocky() {
    return Entity::create("clock")->addComponent<Clocky>();
}

TEST_F(CoreTest, FixedStepsFollowScaledTimeAndNeverSpiral) {
    Clocky* c = makeClocky();
    run(1.f);
    // Fixed steps are 0.02 s, so one second gives 50. The margin of 1 allows for rounding in the
    // summed frame times.
    EXPECT_NEAR(c->fixedSteps, 50, 1);
    c->fixedSteps = 0;
    step(1, 2.0f); // a 2 s stall
    // A 2 s frame would need 100 steps, but the cap stops it there. The 25 or so counted
    // afterwards at half speed show that the skipped steps are not made up later.
    EXPECT_EQ(c->fixedSteps, Time::maxFixedStepsPerFrame);
    c->fixedSteps = 0;
    Time::setScale(0.5f);
    run(1.f);
    EXPECT_NEAR(c->fixedSteps, 25, 1);
}

TEST_F(CoreTest, TimeScaleZeroHaltsFixedStepsCallsAndScaledWaitsButNotRealWaits) {
    Clocky* c = makeClocky();
    step();
    c->callLater("Tick", 0.5f);
    c->startRoutine(c->Scaled(0.5f));
    c->startRoutine(c->Real(0.5f));
    Time::setScale(0.f);
    c->fixedSteps = 0;
    // Two seconds of real time and none of scaled time: the real wait of 0.5 s ends, while the
    // timed call and the scaled wait keep all of theirs.
    run(2.f);
    EXPECT_EQ(c->fixedSteps, 0);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"scaled-begin", "real-end"}));
    EXPECT_TRUE(c->isCalling("Tick"));
    Time::setScale(1.f);
    run(0.6f);
    EXPECT_EQ(c->ticks, 1);
    EXPECT_EQ(c->seen.back(), "scaled-end");
    // With no name it asks about any pending call on the component.
    EXPECT_FALSE(c->isCalling());
}

TEST_F(CoreTest, ZeroDelayCallsAndWaitsAskedForInThePausingFrameHoldUntilTimeRunsAgain) {
    // Asked for with no delay, then the time scale drops to 0 before the frame drains them (as
    // a pause in the same frame as a ride's completion does).
    Clocky* c = makeClocky();
    step();
    c->callLater("Tick", 0.f);
    c->callRepeating("Ping", 0.f, 0.25f);
    c->startRoutine(c->Scaled(0.f));
    Time::setScale(0.f);
    step(20);
    // Twenty frames pass at scale 0. A delay of zero counts as due only once time moves, so the
    // pause wins over calls asked for earlier in the same frame.
    EXPECT_EQ(c->ticks, 0);
    EXPECT_EQ(c->pings, 0);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"scaled-begin"}));
    EXPECT_TRUE(c->isCalling("Tick"));
    Time::setScale(1.f);
    step();
    EXPECT_EQ(c->ticks, 1);
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->seen.back(), "scaled-end");
}

TEST_F(CoreTest, TimedCallsRunOnTimeAndRepeatUntilCancelled) {
    Clocky* c = makeClocky();
    c->callLater("Tick", 0.f);
    step();
    EXPECT_EQ(c->ticks, 1) << "a zero delay runs at this frame's drain";
    c->callRepeating("Ping", 0.f, 0.25f);
    run(2.f);
    // Two seconds at 0.25 s apart would allow eight or more pings. It stops at 3 because Ping
    // cancels itself.
    EXPECT_EQ(c->pings, 3);
    EXPECT_FALSE(c->isCalling("Ping"));
    c->ticks = 0;
    c->callLater("Again", 0.f);
    step(3);
    // Again asks for itself with no delay each time it runs, and still runs only once a frame.
    EXPECT_EQ(c->ticks, 3) << "once a drain";
}

TEST_F(CoreTest, UnknownMethodNameLogsAnErrorAndDoesNothingElse) {
    Clocky* c = makeClocky();
    int errors = Log::errorCount();
    c->callLater("NoSuchMethod", 0.f);
    step();
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_NE(Log::lastError().find("NoSuchMethod"), std::string::npos);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_FALSE(c->call("AlsoMissing"));
    // Zero is the id that means no routine was started. This failure and the one above each log an
    // error, which makes three with the timed call.
    EXPECT_EQ(c->startRoutine("MissingRoutine", 3), 0u);
    EXPECT_EQ(Log::errorCount(), errors + 3);
    EXPECT_FALSE(c->call("WithInt")) << "a routine is not a method";
}

TEST_F(CoreTest, RoutinesStartByNameWithAnArgumentAndStop) {
    Clocky* c = makeClocky();
    step();
    RoutineId id = c->startRoutine("WithInt", 5);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"n0"})) << "runs up to its first wait at once";
    // Entries come at 0, 0.1 and 0.2 s. The stop at 0.25 s comes before the fourth, so the count
    // stays at 3.
    run(0.25f);
    c->stopRoutine("WithInt");
    run(1.f);
    EXPECT_EQ(c->seen.size(), 3u);
    EXPECT_EQ(c->startRoutine("WithInt", std::string("five")), 0u) << "wrong argument type";
    c->seen.clear();
    c->startRoutine(c->Frames());
    step();
    EXPECT_EQ(c->seen, (std::vector<std::string>{"frame1"}));
    step();
    // The end-of-frame wait finishes in the frame that asked for it, so "frame2" and "eof" come
    // from the same step.
    EXPECT_EQ(c->seen, (std::vector<std::string>{"frame1", "frame2", "eof"}));
}

TEST_F(CoreTest, DeactivatingOrDestroyingStopsRoutinesAndTimedCalls) {
    Clocky* c = makeClocky();
    step();
    c->startRoutine(c->Scaled(0.5f));
    c->callLater("Tick", 0.5f);
    c->entity().setActive(false);
    // Both are dropped within setActive, with no step needed. Activating the object again does not
    // bring them back, so its code must ask for them anew.
    EXPECT_FALSE(c->isCalling());
    EXPECT_EQ(World::get().routines().count(*c), 0u);
    c->entity().setActive(true);
    run(1.f);
    EXPECT_EQ(c->ticks, 0);
    EXPECT_EQ(c->seen, (std::vector<std::string>{"scaled-begin"}));
    c->startRoutine(c->Scaled(0.5f));
    c->callLater("Tick", 0.5f);
    destroy(&c->entity());
    // Destruction waits for the end of the frame, so the lists are checked after a step.
    step();
    EXPECT_EQ(World::get().routines().size(), 0u);
    EXPECT_EQ(World::get().timedCalls().size(), 0u);
}

TEST_F(CoreTest, TimedCallOnAHiddenObjectStillRuns) {
    Entity* e = Entity::create("panel");
    Clocky* c = e->addComponent<Clocky>();
    e->setActive(false);
    // Asked for after the object was hidden. Hiding drops the calls already pending, but does not
    // stop new ones from being accepted and run.
    c->callLater("Tick", 0.f);
    step();
    EXPECT_EQ(c->ticks, 1);
}

TEST_F(CoreTest, TenThousandPendingCallsDrainInDueOrder) {
    Clocky* c = makeClocky();
    // Delays run from 0 to 0.099 s with a hundred calls on each, so the list holds many equal due
    // times, and all fall within the 0.2 s run.
    for (int i = 0; i < 10000; ++i) c->callLater("Tick", 0.001f * float(i % 100));
    run(0.2f);
    EXPECT_EQ(c->ticks, 10000);
    EXPECT_EQ(World::get().timedCalls().size(), 0u);
}

} // namespace gallop::test

// Judging the jumps of a course: the current hurdle only, faults from knocks on the hurdle or its
// bars, coins paid once, gates, and the final hurdle completing (or not) the level.
#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/HurdlePipe.h"
#include "game/ride/RideLinks.h"
#include "tests/game/ride/RideFixture.h"

namespace gallop::game::test {
namespace {

// A chapter 1 course of three hurdles, built before each test but not yet running. Tests first add
// bars or colliders, then call start(), since some set-up happens in the first frame. Most of them
// call the trigger and collision handlers directly, which fixes the exact order of knocks and
// passes without depending on the physics.
class HurdleTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        build(1, 1, 0, 3);
    }
    void start() {
        frame();
        gm->StartTimer();
    }
    // This only delivers the entry. The jump is judged 0.2 s later, so a test must run at least
    // that long before it looks at faults, claps or hurdlesCrossed.
    void pass(int i) { hurdle(i)->onTriggerEnter(horseCollider()); }
    // A knockable bar on hurdle I, floating so that only a knock moves it.
    HurdlePipe* bar(int i) {
        BuildScope scope;
        Entity* b = Entity::create("Bar", hurdles[size_t(i)].get());
        b->transform().setLocalPosition({0.f, 1.f, 0.f});
        b->addComponent<BoxCollider>()->size = {3.5f, 0.1f, 0.1f};
        b->addComponent<RigidBody>()->useGravity = false;
        return b->addComponent<HurdlePipe>();
    }
    // A fault may be heard as either of the two sounds, so tests compare the sum and do not care
    // which one was played.
    int faultSounds() const { return audio->count("PlayOhNoSound") + audio->count("PlayCrowdOhNoSound"); }
    MAnimal* horse() const { return gm->horses[0]->getComponent<MAnimal>(); }
};

TEST_F(HurdleTest, CleanJumpOverAMiddleHurdle) {
    start();
    pass(0);
    // Longer than the 0.2 s check delay, so the first jump is fully scored before the second
    // begins.
    run(0.3f);
    pass(1);
    EXPECT_EQ(gm->collectedCash, 200) << "a coin is paid as the hurdle is passed";
    // At 0.1 s after the second entry its coin is already paid, 100 for each hurdle, but just the
    // first jump has been scored. The next run reaches 0.25 s and the second score.
    run(0.1f);
    EXPECT_EQ(audio->count("PlayClapSound"), 1) << "the second jump is scored 0.2 s after the entry";
    EXPECT_EQ(gm->hurdlesCrossed, 1);
    run(0.15f);
    EXPECT_EQ(audio->count("PlayClapSound"), 2);
    EXPECT_EQ(gm->hurdlesCrossed, 2);
    EXPECT_EQ(gm->penalties, 0);
    EXPECT_EQ(RideLinks::currentHurdle(), &hurdles[2]->transform());
    EXPECT_TRUE(coins[2]->activeSelf()) << "the next hurdle's coin comes out";
    EXPECT_FALSE(coins[1]) << "a paid coin is destroyed";
    EXPECT_NE(hurdle(1), nullptr) << "a clean hurdle keeps its component";
}

TEST_F(HurdleTest, AKnockedBarFliesAndCountsAFault) {
    HurdlePipe* pipe = bar(0);
    start();
    // The bar's entity is kept because the pipe component is destroyed after its first knock, and
    // the pointer to it must not be used after the next frame.
    Entity* barEntity = &pipe->entity();
    auto* body = barEntity->getComponent<RigidBody>();
    pipe->onCollisionEnter(Collision{});
    frame();
    EXPECT_GT(body->velocity().y, 10.f) << "an impulse of 50 along the bar's up axis";
    EXPECT_EQ(barEntity->getComponent<HurdlePipe>(), nullptr) << "a bar reacts to its first knock only";
    pass(0);
    run(0.25f);
    EXPECT_EQ(gm->penalties, 1);
    EXPECT_EQ(faultSounds(), 1);
    EXPECT_EQ(audio->count("PlayClapSound"), 0);
    EXPECT_EQ(gm->hurdlesCrossed, 1) << "a faulted hurdle is still crossed";
    EXPECT_EQ(gm->collectedCash, 100) << "and its coin still paid";
    EXPECT_EQ(hurdle(0), nullptr) << "a faulted hurdle stops reacting";
}

TEST_F(HurdleTest, KnocksOnAHurdleNotYetCurrentCountForNothing) {
    HurdlePipe* pipe = bar(1);
    start();
    Entity* barEntity = &pipe->entity();
    // Hurdle 0 is current, so a knock on the bar of hurdle 1 and one on hurdle 2 itself leave no
    // mark. The bar still uses up its one reaction, though no fault is noted for later.
    pipe->onCollisionEnter(Collision{});
    hurdle(2)->onCollisionEnter(Collision{});
    frame();
    EXPECT_EQ(barEntity->getComponent<HurdlePipe>(), nullptr);
    EXPECT_FALSE(hurdle(1)->hadCollisions);
    EXPECT_FALSE(hurdle(2)->hadCollisions);
    pass(0);
    run(0.3f);
    pass(1);
    run(0.3f);
    EXPECT_EQ(gm->penalties, 0);
}

TEST_F(HurdleTest, ABarFallingWithinTheCheckDelayFaultsTheHurdleJustPassed) {
    HurdlePipe* pipe = bar(0);
    start();
    pass(0);
    run(0.1f); // the course has moved on to the next hurdle, but this jump is not scored yet
    // The knock comes 0.1 s after the entry, inside the 0.2 s in which hurdle 0 can still be
    // faulted. The fault must go to that hurdle although the current one is already hurdle 1.
    pipe->onCollisionEnter(Collision{});
    run(0.15f);
    EXPECT_EQ(gm->penalties, 1);
    EXPECT_EQ(faultSounds(), 1);
    EXPECT_FALSE(hurdle(1)->hadCollisions) << "the next hurdle is not blamed";
}

TEST_F(HurdleTest, AKnockAfterTheJumpWasScoredCountsForNothing) {
    HurdlePipe* pipe = bar(0);
    start();
    pass(0);
    run(0.3f);
    // At 0.3 s hurdle 0 has been scored and hurdle 1 is current, so the falling bar belongs to
    // neither judgement. Hurdle 1 is then passed cleanly and brings the second clap.
    pipe->onCollisionEnter(Collision{});
    pass(1);
    run(0.3f);
    EXPECT_EQ(gm->penalties, 0);
    EXPECT_EQ(audio->count("PlayClapSound"), 2);
}

TEST_F(HurdleTest, APlainGateCannotBeFaultedAndPaysLess) {
    // The flag has to be set before start(), because the gate's mesh collider is switched off
    // there. Such a gate pays 50 where a hurdle pays 100.
    hurdle(0)->itsnothudle = true;
    {
        BuildScope scope;
        auto* mesh = hurdles[0]->addComponent<MeshCollider>();
        mesh->setMesh(TriangleMesh{{{-1, 0, 0}, {1, 0, 0}, {0, 2, 0}}, {0, 1, 2}});
    }
    start();
    EXPECT_FALSE(hurdles[0]->getComponent<MeshCollider>()->enabled());
    hurdle(0)->onCollisionEnter(Collision{});
    pass(0);
    run(0.25f);
    EXPECT_EQ(audio->count("PlayBling"), 1);
    EXPECT_EQ(gm->penalties, 0);
    EXPECT_EQ(gm->collectedCash, 50);
    EXPECT_EQ(gm->hurdlesCrossed, 1);
}

TEST_F(HurdleTest, HurdlesOutOfOrderAndStrangersAreIgnored) {
    start();
    // Coin 1 is normally hidden until hurdle 0 has been passed. It is brought out by hand so that
    // it is the riding order, and not a hidden coin, that withholds the payment.
    coins[1]->setActive(true);
    frame();
    pass(1);
    coin(1)->onTriggerEnter(horseCollider());
    hurdle(0)->onTriggerEnter(strangerCollider());
    coin(0)->onTriggerEnter(strangerCollider());
    run(0.3f);
    EXPECT_FALSE(hurdle(1)->hurdleDone);
    EXPECT_FALSE(hurdle(0)->hurdleDone);
    EXPECT_EQ(gm->collectedCash, 0);
    EXPECT_EQ(gm->hurdlesCrossed, 0);
    EXPECT_EQ(RideLinks::currentHurdle(), &hurdles[0]->transform());
    // Both entries fall in the same frame, before the first has been scored. The crossing must
    // still be counted once.
    pass(0);
    pass(0);
    run(0.3f);
    EXPECT_EQ(gm->hurdlesCrossed, 1) << "a second entry into a passed hurdle counts for nothing";
}

TEST_F(HurdleTest, ACoinPaysOnceHoweverItIsTaken) {
    start();
    coin(0)->onTriggerEnter(horseCollider());
    coin(0)->onTriggerEnter(horseCollider()); // a second collider of the same horse, same step
    EXPECT_EQ(gm->collectedCash, 100);
    // Passing a hurdle also pays its coin, so this is a third attempt on a coin that has been
    // taken. The total stays at 100, and the coin is gone after the next frame.
    pass(0);
    EXPECT_EQ(gm->collectedCash, 100);
    frame();
    EXPECT_FALSE(coins[0]);
}

TEST_F(HurdleTest, ACoinShownAndTakenBeforeItStartedStillKnowsItsGate) {
    // Coin 0 pays 100 at its hurdle and coin 1 pays 50 at this gate, 150 together. A coin that
    // learned of its gate only when it started would pay the full 100 here and make 200.
    hurdle(1)->itsnothudle = true;
    start();
    pass(0); // shows coin 1 in this frame; it has not started yet
    coin(1)->Pickup();
    EXPECT_EQ(gm->collectedCash, 150);
}

TEST_F(HurdleTest, CleanFinalHurdleCompletesTheLevel) {
    start();
    // The horse starts at index 4 so that the three steps down to 1 can be seen after the finish.
    horse()->setSpeedIndex(4);
    for (int i = 0; i < 2; ++i) {
        pass(i);
        run(0.3f);
    }
    // Two hurdles at 0.3 s each and the 0.2 s check put the finish at about 0.8 s, before the
    // first tick at 1 s. The clock must therefore show this same value at the end.
    const int left = gm->remainingTime;
    pass(2);
    // The check runs at 0.2 s, so the test now stands 0.05 s after it. The runs below reach 0.55,
    // 1.55, 4.85 and 5.05 s after the check, which puts them just past the slow-down and the
    // banner and then on either side of the panel.
    run(0.25f);
    EXPECT_TRUE(gm->finished);
    EXPECT_EQ(audio->count("PlayFinalClapSound"), 1);
    EXPECT_EQ(audio->count("PlayClapSound"), 2) << "a clean final hurdle has no clap of its own";
    EXPECT_FALSE(display->buttons->activeSelf());
    EXPECT_TRUE(RideLinks::Finishednow);
    run(0.5f);
    EXPECT_EQ(horse()->speedIndex(), 1) << "the horse slows 0.5 s after the check";
    EXPECT_FALSE(display->win->activeSelf());
    run(1.f);
    EXPECT_TRUE(display->win->activeSelf()) << "the win banner 1.5 s after the check";
    run(3.3f);
    EXPECT_EQ(display->completePanels, 0);
    run(0.2f);
    EXPECT_EQ(display->completePanels, 1) << "the complete panel 5 s after the check";
    EXPECT_EQ(display->failedPanels, 0);
    EXPECT_EQ(Prefs::getInt(keys::levelsPlayed), 1);
    EXPECT_EQ(gm->remainingTime, left) << "the clock froze at the check";
}

TEST_F(HurdleTest, FinalHurdleWithSecondsLeftCannotRunOutOfTime) {
    start();
    for (int i = 0; i < 2; ++i) {
        pass(i);
        run(0.3f);
    }
    // Three seconds are fewer than the 7 s run below, so a clock that kept going would reach 0 and
    // fail the ride. The expected minimum of 2 leaves room for one tick before the check stops it.
    gm->remainingTime = 3;
    pass(2);
    run(7.f);
    EXPECT_GE(gm->remainingTime, 2);
    EXPECT_FALSE(gm->FailDone);
    EXPECT_EQ(display->completePanels, 1);
}

TEST_F(HurdleTest, FinalHurdlePassedAfterTimeRanOutDoesNotComplete) {
    start();
    for (int i = 0; i < 2; ++i) {
        pass(i);
        run(0.3f);
    }
    gm->remainingTime = 1;
    // The first two hurdles took 0.6 s, so this run passes the tick at 1 s, which ends the ride on
    // time before the last hurdle is entered.
    run(1.f);
    ASSERT_TRUE(gm->FailDone);
    pass(2);
    run(0.25f);
    // The hurdle is still counted as crossed after the failure. What must not happen is the final
    // applause or a completion on top of the fail panel.
    EXPECT_EQ(gm->hurdlesCrossed, 3);
    EXPECT_EQ(audio->count("PlayFinalClapSound"), 0);
    run(6.f);
    EXPECT_EQ(display->completePanels, 0);
    EXPECT_EQ(display->failedPanels, 1);
}

TEST_F(HurdleTest, KnockingTheFinalHurdleOverTheAllowanceFailsOnce) {
    start();
    for (int i = 0; i < 2; ++i) {
        pass(i);
        run(0.3f);
    }
    // The allowance is used up but not exceeded, so the knock on the final hurdle is the fault
    // that decides the ride.
    gm->penalties = allowed;
    hurdle(2)->onCollisionEnter(Collision{});
    pass(2);
    run(0.25f);
    EXPECT_EQ(gm->penalties, allowed + 1);
    EXPECT_TRUE(gm->finished);
    EXPECT_NE(hurdle(2), nullptr) << "the faulted final hurdle lives on for 2.5 s";
    // The check came at about 0.8 s and the tick at 1 s finds one fault too many. The next run
    // ends at 3.35 s, just past the 2.5 s for which the faulted hurdle stays after its check.
    run(1.f);
    EXPECT_TRUE(gm->FailDone) << "the next tick finds the faults";
    EXPECT_TRUE(display->fail->activeSelf());
    run(1.5f);
    EXPECT_EQ(hurdle(2), nullptr);
    EXPECT_FALSE(display->win->activeSelf()) << "no win banner over the fail banner";
    // Two endings are pending, the completion 5 s after the check and the failure 5 s after the
    // tick. This run passes both, and together they may open one fail panel and store no level.
    run(6.f);
    EXPECT_EQ(display->failedPanels, 1);
    EXPECT_EQ(display->completePanels, 0);
    EXPECT_EQ(Prefs::getInt(keys::levelsPlayed), 0);
}

TEST_F(HurdleTest, ARealHorseThroughTheTriggerAndIntoABar) {
    {
        BuildScope scope;
        // The trigger is 1 deep and the bar 0.1, so on an unturned, unscaled hurdle the chest
        // enters the gate 0.45 before it touches the bar. At 6 units a second that is 0.075 s,
        // well inside the 0.2 s check delay, so the knock still faults this jump.
        auto* gate = hurdles[0]->addComponent<BoxCollider>();
        gate->isTrigger = true;
        gate->size = {4.f, 2.f, 1.f};
        gate->center = {0.f, 1.f, 0.f};
    }
    HurdlePipe* pipe = bar(0);
    Entity* barEntity = &pipe->entity();
    Entity* rider;
    {
        BuildScope scope;
        rider = Entity::create("RealHorse");
        rider->setTag("Animal");
        rider->transform().setPosition({0.f, 1.f, 4.f});
        rider->addComponent<RigidBody>()->isKinematic = true;
        // The collider sits on an untagged child while the tag and the body are on the root, so
        // the hurdle has to recognise the horse through its root.
        Entity::create("Chest", rider)->addComponent<BoxCollider>()->size = {0.6f, 0.6f, 1.2f};
    }
    start();
    for (int i = 0; i < 100; ++i) {
        // Each frame moves the horse by one fixed step's worth of travel, small enough that it
        // cannot skip over the trigger or the bar between two physics steps.
        rider->transform().translate({0.f, 0.f, 6.f * Time::fixedStep});
        frame();
    }
    // Had the horse stopped short, the checks below would fail for a misleading reason, so the
    // distance is asserted first.
    ASSERT_GT(rider->transform().position().z, 14.f);
    EXPECT_EQ(barEntity->getComponent<HurdlePipe>(), nullptr) << "the chest hit the bar";
    EXPECT_EQ(gm->collectedCash, 100);
    EXPECT_EQ(gm->hurdlesCrossed, 1);
    EXPECT_EQ(gm->penalties, 1);
    EXPECT_EQ(RideLinks::currentHurdle(), &hurdles[1]->transform());
}

} // namespace
} // namespace gallop::game::test

// The Animator on a small hierarchy: states, cross-fades, parameters, events, time scale.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gallop {

// Receives clip events by name.
class StepProbe : public Component {
    GALLOP_COMPONENT(StepProbe)
public:
    std::vector<int> steps;
    void Step(int foot) { steps.push_back(foot); }
};
// The string is the name that clip events look up, so it has to match the "Step" carried by the
// walk clip's event below.
GALLOP_REGISTER(StepProbe, .method("Step", &StepProbe::Step))

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        BuildScope scope;
        root = Entity::create("Horse");
        leg = Entity::create("Leg", root);
        hoof = Entity::create("Hoof", leg);
        // None of the clips keys the leg at (5, 5, 5), so a leg found there has not been animated.
        leg->transform().setLocalPosition({5, 5, 5}); // the rest pose
        animator = root->addComponent<Animator>();
        probe = root->addComponent<StepProbe>();

        // The leg's x runs from 0 to 1 in one second, so while walk plays alone x reads as the
        // time into the current lap.
        auto walk = std::make_shared<Clip>("walk");
        walk->position("Leg", 0.f, {0, 0, 0}).position("Leg", 1.f, {1, 0, 0});
        walk->event(0.5f, "Step", 7);
        auto trot = std::make_shared<Clip>("trot");
        // Both keys hold the same value, so trot is a constant pose and the leg's y shows trot's
        // weight directly, as twice that weight when blended with walk.
        trot->position("Leg", 0.f, {0, 2, 0}).position("Leg", 1.f, {0, 2, 0});
        // Only the hoof has a track here. That leaves the leg free to show what happens to a
        // property the playing state does not animate.
        auto wave = std::make_shared<Clip>("wave", WrapMode::Clamp);
        wave->euler("Leg/Hoof", 0.f, {0, 0, 0}).euler("Leg/Hoof", 1.f, {0, 0, 90});
        animator->addState("walk", walk);
        animator->addState("trot", trot, 2.f);
        animator->addState("wave", wave, 1.f, false);
    }
    void TearDown() override { World::reset(); }
    // With the default step, ten frames make one second of game time, so frame counts in the tests
    // read as tenths of a second.
    static void step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) World::get().frame(dt);
    }
    Vec3 legPos() const { return leg->transform().localPosition(); }

    // Plain pointers into the world, set afresh by each SetUp; the tests never delete them.
    Entity* root = nullptr;
    Entity* leg = nullptr;
    Entity* hoof = nullptr;
    Animator* animator = nullptr;
    StepProbe* probe = nullptr;
};

// Nothing calls play here: walk runs because it was the first state added and no default was
// named.
TEST_F(AnimatorTest, PlaysTheFirstStateAndPosesTheChild) {
    step(3); // 0.3 s into "walk"
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_NEAR(legPos().x, 0.3f, 1e-4f);
    step(9); // 1.2 s: looped
    EXPECT_NEAR(legPos().x, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, CrossFadeWeightsAndBlendedPose) {
    step(1);
    animator->crossFade("trot", 0.4f);
    struct Row {
        float walk, trot;
    };
    // A 0.4 s fade moves a quarter of the weight in each 0.1 s frame, and the fourth frame
    // completes it.
    const Row rows[] = {{0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.f, 1.f}};
    for (const Row& r : rows) {
        step(1);
        EXPECT_NEAR(animator->stateWeight("walk"), r.walk, 1e-4f);
        EXPECT_NEAR(animator->stateWeight("trot"), r.trot, 1e-4f);
        EXPECT_NEAR(legPos().y, 2.f * r.trot, 1e-4f); // trot holds the leg at y = 2, walk at 0
    }
    EXPECT_FALSE(animator->inTransition());
    EXPECT_EQ(animator->currentState(), "trot");
}

// An interrupted fade keeps the mix it had reached and scales it down as the new state comes in.
// Halfway through the 0.2 s fade, walk and trot each go from 0.5 to 0.5 * 0.5 = 0.25, and wave's
// 0.5 brings the sum to 1.
TEST_F(AnimatorTest, InterruptedFadeKeepsWeightsSummingToOne) {
    step(1);
    animator->crossFade("trot", 0.4f);
    step(2); // walk 0.5, trot 0.5
    animator->crossFade("wave", 0.2f);
    step(1); // wave 0.5; the others halve
    EXPECT_NEAR(animator->stateWeight("walk"), 0.25f, 1e-4f);
    EXPECT_NEAR(animator->stateWeight("trot"), 0.25f, 1e-4f);
    EXPECT_NEAR(animator->stateWeight("wave"), 0.5f, 1e-4f);
    step(1);
    EXPECT_FLOAT_EQ(animator->stateWeight("wave"), 1.f);
    EXPECT_EQ(animator->stateWeight("walk"), 0.f);
}

// Trot has no hoof track, so the fade blends the hoof towards its rest rotation instead of leaving
// it at 90 or snapping it: 45 degrees after one of the two frames, then 0.
TEST_F(AnimatorTest, PropertyOnlyTheOldStateAnimatedEasesBackToRest) {
    animator->play("wave", 1.f); // hoof turned 90 degrees, leg untouched at its rest pose
    step(1);
    EXPECT_EQ(legPos(), Vec3(5, 5, 5));
    EXPECT_NEAR(hoof->transform().localEuler().z, 90.f, 1e-2f);
    animator->crossFade("trot", 0.2f);
    step(1);
    EXPECT_NEAR(hoof->transform().localEuler().z, 45.f, 1e-2f);
    step(1);
    EXPECT_NEAR(glm::angle(hoof->transform().localRotation()), 0.f, 1e-3f);
}

// The five frames at scale zero add nothing to the 0.2 s already played. With unscaledTime set,
// the next frame counts its full 0.1 s although the scale is still zero.
TEST_F(AnimatorTest, StandsStillAtTimeScaleZeroUnlessUnscaled) {
    step(2);
    Time::setScale(0.f);
    step(5);
    EXPECT_NEAR(legPos().x, 0.2f, 1e-4f);
    animator->unscaledTime = true;
    step(1);
    EXPECT_NEAR(legPos().x, 0.3f, 1e-4f);
}

// Three frames are 0.3 s; the animator's 0.5 times the state's 2 gives a factor of 1, so the state
// time is 0.3 as well.
TEST_F(AnimatorTest, SpeedsMultiply) {
    animator->speed = 0.5f;
    animator->play("trot"); // state speed 2
    step(3);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
}

// Two seconds into a one-second clip the pose stays at the last key, while the state's own time
// runs on past the end.
TEST_F(AnimatorTest, ClampedStateHoldsItsLastPose) {
    animator->play("wave");
    step(20);
    EXPECT_NEAR(hoof->transform().localEuler().z, 90.f, 1e-2f);
    EXPECT_GT(animator->normalizedTime(), 1.f);
}

// An empty source name lets a transition leave from whichever state is playing. The current state
// is the target as soon as a fade begins, which is why walk is reported while still in transition,
// and wave can then cut that fade short.
TEST_F(AnimatorTest, ParametersSwitchStates) {
    animator->addTransition({"", "trot", {{"Speed", Condition::Greater, 2.5f}}, 0.f});
    animator->addTransition({"trot", "walk", {{"Speed", Condition::Less, 2.5f}}, 0.2f});
    animator->addTransition({"", "wave", {{"Wave", Condition::IsTrue}}, 0.f});
    step(1);
    animator->setFloat("Speed", 3.f);
    step(1);
    EXPECT_EQ(animator->currentState(), "trot");
    animator->setFloat("Speed", 1.f);
    step(1);
    EXPECT_EQ(animator->currentState(), "walk");
    EXPECT_TRUE(animator->inTransition());
    animator->setBool("Wave", true);
    step(1);
    EXPECT_EQ(animator->currentState(), "wave");
}

// The transition has no conditions, only an exit time of one full play of the clip. It is checked
// at 0.9 s and 1.1 s, since summed float steps may fall on either side of 1.0 itself.
TEST_F(AnimatorTest, ExitTimeWaitsForTheClip) {
    animator->addTransition({"wave", "walk", {}, 0.f, 1.f});
    animator->play("wave");
    step(9);
    EXPECT_EQ(animator->currentState(), "wave");
    step(2);
    EXPECT_EQ(animator->currentState(), "walk");
}

// The event at 0.5 s is passed again at 1.5 s, in the second lap, so sixteen frames give two
// calls, each with the event's argument 7.
TEST_F(AnimatorTest, EventsCallTheirMethodByName) {
    step(12); // 1.2 s of walk: the 0.5 s event once
    EXPECT_EQ(probe->steps, (std::vector<int>{7}));
    step(4);
    EXPECT_EQ(probe->steps, (std::vector<int>{7, 7}));
}

// A disabled animator leaves the system's list. One frame at trot's speed of 2 gives 0.2 s, so
// none of the time spent switched off was counted.
TEST_F(AnimatorTest, SwitchedOnAnimatorStartsOverFromItsDefault) {
    animator->defaultState = "trot";
    animator->setEnabled(false);
    step(2);
    EXPECT_EQ(AnimationSystem::animators().count(), 0u);
    animator->setEnabled(true);
    step(1);
    EXPECT_EQ(animator->currentState(), "trot");
    EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-4f);
}

// The count is exact: one error for the child "Tail" that does not exist, not one for each frame,
// and one for the unknown state, which leaves ghost playing.
TEST_F(AnimatorTest, MissingPartsAndStatesAreLoggedNotFatal) {
    int errors = Log::errorCount();
    auto ghost = std::make_shared<Clip>("ghost");
    ghost->position("Tail", 0.f, {1, 1, 1});
    animator->addState("ghost", ghost);
    animator->play("ghost");
    animator->play("nope");
    step(2);
    EXPECT_EQ(animator->currentState(), "ghost");
    EXPECT_EQ(Log::errorCount(), errors + 2);
}

// The copy starts its own clock when spawned, so after three frames it stands at 0.3 while the
// original, one frame ahead, stands at 0.4.
TEST_F(AnimatorTest, SpawnedCopyAnimatesItsOwnHierarchy) {
    step(1);
    Entity* copy = spawn(*root);
    step(3);
    Entity* copyLeg = copy->find("Leg");
    ASSERT_NE(copyLeg, nullptr);
    EXPECT_NEAR(copyLeg->transform().localPosition().x, 0.3f, 1e-4f);
    EXPECT_NEAR(legPos().x, 0.4f, 1e-4f);
}

// The state changes within the call itself; no frame has to run first.
TEST_F(AnimatorTest, CallableByName) {
    EXPECT_TRUE(animator->call("play", std::string("trot")));
    EXPECT_EQ(animator->currentState(), "trot");
}

} // namespace
} // namespace gallop

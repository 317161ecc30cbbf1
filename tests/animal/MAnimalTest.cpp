// Speed steps, sprint, turning, the movement lock and the jump arc of the animal controller.
#include <cmath>
#include <functional>
#include <string>

#include "AnimalFixture.h"

namespace gallop::test {

// One row of the table: the horse is built at start, act is applied once, and the index must then
// equal expected. The name becomes the suffix of the generated test, so it has to be unique and
// made of letters, digits or underscores.
struct StepCase {
    const char* name;
    int start;
    std::function<void(MAnimal&)> act;
    int expected;
};

class SpeedSteps : public AnimalTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpeedSteps, StayWithinTheSpeedSet) {
    // The start index goes in unchecked on purpose: the row that starts at 7 has an empty act and
    // expects 4, so the clamp has to happen while the horse is set up.
    MAnimal* a = bareHorse(GetParam().start);
    GetParam().act(*a);
    EXPECT_EQ(a->speedIndex(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpeedSteps,
    ::testing::Values(StepCase{"UpFromWalk", 1, [](MAnimal& a) { a.speedUp(); }, 2},
                      StepCase{"UpAtGallopStays", 4, [](MAnimal& a) { a.speedUp(); }, 4},
                      StepCase{"DownAtWalkStays", 1, [](MAnimal& a) { a.speedDown(); }, 1},
                      StepCase{"ThreeDownFromGallopIsWalk", 4,
                               [](MAnimal& a) {
                                   for (int i = 0; i < 3; ++i) a.speedDown();
                               },
                               1},
                      StepCase{"ManyUpsEndAtGallop", 1,
                               [](MAnimal& a) {
                                   // Nine steps up from 1 would reach 10 without the upper limit;
                                   // the index stops at 4 and the extra calls change nothing.
                                   for (int i = 0; i < 9; ++i) a.speedUp();
                               },
                               4},
                      StepCase{"SetAboveRangeClamps", 2, [](MAnimal& a) { a.setSpeedIndex(9); }, 4},
                      StepCase{"SetBelowRangeClamps", 3, [](MAnimal& a) { a.setSpeedIndex(0); }, 1},
                      StepCase{"StartOutOfRangeClamps", 7, [](MAnimal&) {}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimalTest, SpeedChangeEventCarriesTheNewIndexOnlyOnChange) {
    MAnimal* a = bareHorse(3);
    std::vector<int> seen;
    // From 3 the first step up reports 4, the second is already at the top and reports nothing,
    // and the step down reports 3. That leaves {4, 3}.
    a->onSpeedChange.connect([&](int i) { seen.push_back(i); });
    a->speedUp();
    a->speedUp();
    a->speedDown();
    EXPECT_EQ(seen, (std::vector<int>{4, 3}));
}

TEST_F(AnimalTest, HorseSpeedsSitInTheGaitBands) {
    MSpeedSet s = MSpeedSet::horse();
    ASSERT_EQ(s.count(), 4);
    // Steps count from 1 and the array from 0, hence bands[i - 1] below. The bands do not touch,
    // so two gaits cannot share a speed.
    struct Band {
        float lo, hi;
    } bands[] = {{1.5f, 1.8f}, {3.f, 4.f}, {5.f, 7.f}, {10.f, 14.f}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GE(s.step(i).speed, bands[i - 1].lo) << s.step(i).name;
        EXPECT_LE(s.step(i).speed, bands[i - 1].hi) << s.step(i).name;
    }
}

TEST_F(AnimalTest, ReachesEachStepsSpeedAndSprintRaisesIt) {
    for (int index = 1; index <= 4; ++index) {
        // Every index gets a reset world and a new horse, so no speed or sprint carries over from
        // the round before.
        World::reset();
        MAnimal* a = bareHorse(index);
        a->movementAxis = {0.f, 1.f};
        run(4.f);
        const float v = a->speedSet.step(index).speed;
        EXPECT_NEAR(a->currentSpeed(), v, 0.01f) << "index " << index;
        EXPECT_FALSE(a->isSprinting());

        a->setSprint(true);
        EXPECT_TRUE(a->isSprinting());
        run(3.f);
        // Sprint multiplies the speed of the current step and leaves the index alone. Switching it
        // off must bring back exactly the plain step speed, so the factor may not build up.
        EXPECT_NEAR(a->currentSpeed(), v * a->sprintFactor, 0.01f) << "index " << index;

        a->setSprint(false);
        run(3.f);
        EXPECT_NEAR(a->currentSpeed(), v, 0.01f) << "index " << index;
    }
}

TEST_F(AnimalTest, ActualDistanceMatchesSpeed) {
    MAnimal* a = bareHorse(2);
    a->movementAxis = {0.f, 1.f};
    // The distance is measured only after this run, because the metres lost while speeding up
    // would make it fall short of speed times time.
    run(2.f); // up to speed
    Vec3 from = a->transform().position();
    run(2.f);
    EXPECT_NEAR(flatDistance(a->transform().position(), from), 2.f * a->speedSet.step(2).speed, 0.1f);
}

TEST_F(AnimalTest, ForwardZeroStandsAndSprintAloneIsNoSprint) {
    // Both the fastest index and the sprint request are set, yet the forward axis is 0. Neither
    // may move the horse without it.
    MAnimal* a = bareHorse(4);
    a->setSprint(true);
    run(1.f);
    EXPECT_FALSE(a->isSprinting());
    EXPECT_FLOAT_EQ(a->currentSpeed(), 0.f);
    EXPECT_EQ(a->gait(), HorseGait::Stand);
}

TEST_F(AnimalTest, HeldTurnChangesHeadingAtTheStepsRate) {
    for (int index : {1, 2, 4}) {
        World::reset();
        MAnimal* a = bareHorse(index);
        a->movementAxis = {0.f, 1.f};
        run(3.f);
        float before = a->heading();
        a->movementAxis = {1.f, 1.f};
        run(1.f);
        // deltaAngle is signed and copes with a heading that wraps round, but it can only tell the
        // direction while the turn is under half a circle. One second of turning has to stay below
        // 180 degrees for this check to hold.
        float turned = deltaAngle(before, a->heading());
        EXPECT_NEAR(turned, a->speedSet.step(index).turnRate, 1.5f) << "index " << index;

        // Left is the other way at the same rate.
        before = a->heading();
        // The rate scales with the axis: -0.5 held for one second turns the horse by half the
        // step's turn rate, to the left.
        a->movementAxis = {-0.5f, 1.f};
        run(1.f);
        EXPECT_NEAR(deltaAngle(before, a->heading()), -0.5f * a->speedSet.step(index).turnRate, 1.5f);
        // The transform carries the heading the controller reports.
        EXPECT_NEAR(deltaAngle(a->transform().euler().y, a->heading()), 0.f, 0.1f);
    }
}

TEST_F(AnimalTest, LockHoldsTheHorseAndReleaseLetsItGo) {
    MAnimal* a = bareHorse(4);
    a->movementAxis = {0.f, 1.f};
    run(2.f);
    ASSERT_GT(a->currentSpeed(), 5.f);

    a->lockHorizontalMovement = true;
    // Forward, turn and sprint are all asked for under the lock, to show that it outranks each of
    // them.
    a->movementAxis = {1.f, 1.f};
    a->setSprint(true);
    // The position is noted a moment after locking, so what counts is that the horse stays put
    // from then on, not that it stops within a single frame.
    run(0.1f);
    Vec3 held = a->transform().position();
    float heading = a->heading();
    run(3.f);
    EXPECT_LT(flatDistance(a->transform().position(), held), 1e-4f);
    EXPECT_FLOAT_EQ(a->heading(), heading);
    EXPECT_FLOAT_EQ(a->currentSpeed(), 0.f);
    EXPECT_FALSE(a->isSprinting());
    EXPECT_FALSE(a->jump());

    // Only the lock changes here. The axis still asks for forward, so the horse must set off again
    // without fresh input.
    a->lockHorizontalMovement = false;
    run(1.f);
    EXPECT_GT(flatDistance(a->transform().position(), held), 2.f);
}

TEST_F(AnimalTest, JumpFollowsABallisticArcAndLands) {
    MAnimal* a = bareHorse(3);
    a->movementAxis = {0.f, 1.f};
    run(3.f);
    int landings = 0;
    a->onLand.connect([&] { ++landings; });
    ASSERT_TRUE(a->jump());
    EXPECT_FALSE(a->jump()); // not twice in the air
    const float h = a->currentStep().jumpHeight;
    const float duration = a->jumpDuration();
    // Rise and fall each take sqrt(2h / g), so the whole jump takes twice that. With a height of 1
    // and a gravity of 8 it would be 2 * sqrt(0.25) = 1 second.
    EXPECT_NEAR(duration, 2.f * std::sqrt(2.f * h / a->gravity), 1e-3f);

    float top = 0.f;
    float t = 0.f;
    // The limit of 3 seconds makes a horse that fails to land fail the test rather than hang it.
    // Time is counted in whole frames of about 0.017 s, which the 0.05 tolerance below allows for.
    while (a->jumping() && t < 3.f) {
        run(1.f / 60);
        t += 1.f / 60;
        top = std::max(top, a->transform().position().y);
    }
    EXPECT_NEAR(top, h, 0.05f);
    EXPECT_NEAR(t, duration, 0.05f);
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(a->transform().position().y, 0.f, 1e-3f);
    // The pace it took off with carries it over: no slowing in the air.
    EXPECT_NEAR(a->currentSpeed(), a->speedSet.step(3).speed, 0.01f);
}

TEST_F(AnimalTest, StandingHorseCannotJump) {
    MAnimal* a = bareHorse(4);
    // The index is 4 but the axis stays at 0, so what refuses the jump is the lack of motion, not
    // a low speed step.
    run(0.5f);
    EXPECT_FALSE(a->jump());
    EXPECT_TRUE(a->grounded());
}

} // namespace gallop::test

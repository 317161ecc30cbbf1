// The riding buttons a touch player has besides steering: the pace steps with their limits, jump,
// hold-to-sprint that lets go when the controls vanish under the finger, and the horse that
// stands until the ride starts and then moves on the published forward part.
#include "game/riding/PaceControl.h"
#include "animal/MAnimal.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/riding/HorseSteering.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

class PaceControlTest : public RidingTest {
protected:
    void SetUp() override {
        RidingTest::SetUp();
        buildRide(1);
        buildControls();
        BuildScope scope;
        Entity* e = Entity::create("Pace", riderUI.get());
        pace = e->addComponent<PaceControl>();
        pace->upButton = Entity::create("Up", e)->addComponent<ui::Button>();
        pace->downButton = Entity::create("Down", e)->addComponent<ui::Button>();
        pace->gaitLabel = Entity::create("Gait", e)->addComponent<ui::Text>();
        frame();
    }
    MAnimal* horse() const { return gm->rider->getComponent<MAnimal>(); }

    PaceControl* pace = nullptr;
};

TEST_F(PaceControlTest, StepsStopAtWalkAndGallopAndTheLabelNamesTheGait) {
    riderUI->setActive(true);
    horse()->setSpeedIndex(1);
    struct Step {
        int press; // +1 the step up, -1 the step down
        int index;
        const char* label;
        bool up, down;
    };
    const Step steps[] = {
        {-1, 1, "WALK", true, false},   {+1, 2, "TROT", true, true},    {+1, 3, "CANTER", true, true},
        {+1, 4, "GALLOP", false, true}, {+1, 4, "GALLOP", false, true}, {-1, 3, "CANTER", true, true},
    };
    for (const Step& s : steps) {
        if (s.press > 0)
            pace->PaceUp();
        else
            pace->PaceDown();
        frame();
        EXPECT_EQ(horse()->speedIndex(), s.index) << s.label;
        EXPECT_EQ(pace->gaitLabel->text, s.label);
        EXPECT_EQ(pace->upButton->interactable, s.up) << s.label;
        EXPECT_EQ(pace->downButton->interactable, s.down) << s.label;
    }
}

TEST_F(PaceControlTest, SprintHeldOnTheButtonEndsWhenTheControlsHideUnderTheFinger) {
    riderUI->setActive(true);
    pace->SprintPressed();
    EXPECT_TRUE(horse()->sprint());
    pace->SprintReleased();
    EXPECT_FALSE(horse()->sprint());

    pace->SprintPressed();
    riderUI->setActive(false); // the ride ended while the thumb was still down
    frame();
    EXPECT_FALSE(horse()->sprint()) << "a release that never comes must not leave the horse sprinting";

    // A sprint the keyboard began is not the button's to end.
    riderUI->setActive(true);
    horse()->setSprint(true);
    pace->SprintReleased();
    EXPECT_TRUE(horse()->sprint());
}

TEST_F(PaceControlTest, JumpButtonTakesOffOnlyFromTheGround) {
    riderUI->setActive(true);
    shared->entity().addComponent<HorseSteering>()->axis = shared;
    joy->yInput = 1.f;
    joy->StartGame(mountBtn.get());
    horse()->setSpeedIndex(3);
    run(1.f); // up to a canter
    ASSERT_GT(horse()->currentSpeed(), 3.f);
    pace->Jump();
    EXPECT_TRUE(horse()->jumping());
    frame();
    const float airborneFor = horse()->airTime();
    pace->Jump(); // a second tap in the air does not start another jump
    frame();
    EXPECT_GT(horse()->airTime(), airborneFor);
}

TEST_F(PaceControlTest, TheHorseStandsUntilTheRideStartsThenMovesOnTheForwardPart) {
    shared->entity().addComponent<HorseSteering>()->axis = shared;
    joy->yInput = 1.f;
    horse()->setSpeedIndex(3);
    horse()->movementAxis = {0.f, 1.f}; // a key pressed before mounting
    run(1.f);
    EXPECT_LT(horse()->currentSpeed(), 0.01f) << "the horse left before the rider was up";
    joy->StartGame(mountBtn.get());
    run(1.5f);
    EXPECT_NEAR(horse()->currentSpeed(), horse()->currentStep().speed, 0.1f);
    EXPECT_EQ(horse()->movementAxis, Vec2(0.f, 1.f));
}

} // namespace
} // namespace gallop::game::test

// The horse's animator follows what the horse does, and the rider's seat follows the horse.
#include "AnimalFixture.h"
#include "animal/GaitClips.h"
#include "animal/HorseFactory.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/HorseLayout.h"
#include "animal/JumpPhases.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "animal/ModelRig.h"
#include "animal/RiderPoseAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"

namespace gallop::test {

// A horse with its model, both animators and a mounted rider, so a test drives only the controller
// and reads back animator states.
class GaitAnimation : public AnimalTest {
protected:
    void SetUp() override {
        // Resets the world, so it has to come before anything is created here.
        AnimalTest::SetUp();
        BuildScope scope;
        Entity* ground = Entity::create("Ground");
        ground->transform().setPosition({0.f, -0.5f, 0.f});
        // One unit thick and centred at y = -0.5, the box has its top face at y = 0.
        ground->addComponent<BoxCollider>()->size = {200.f, 1.f, 400.f};
        Entity* root = Entity::create("Horse");
        horse = HorseFactory::addLocomotion(*root, {1.6f, 500.f, 3});
        Entity* model = Entity::create("Model", root);
        ModelLayout layout = HorseLayout::make();
        ModelRig::build(layout, *model);
        HorseGaitAnimator::addTo(*root, *model, layout);
        // Found by path inside the model, so the rig must be built first.
        Entity* seat = root->find("Model/Body/MountPoint");
        root->getComponent<MMount>()->mountPoint = seat;
        Entity* r = Entity::create("Rider");
        ModelRig::build(RiderLayout::make(), *r);
        rider = r->addComponent<MRider>();
        rider->storedMount = root->getComponent<MMount>();
        rider->mountOnStart = true;
        RiderPoseAnimator::addTo(*r);
        // The horse's Animator sits on the model, its gait animator on the root.
        horseAnim = model->getComponent<Animator>();
        gait = root->getComponent<HorseGaitAnimator>();
        riderAnim = r->getComponent<Animator>();
    }
    MAnimal* horse = nullptr;
    MRider* rider = nullptr;
    Animator* horseAnim = nullptr;
    HorseGaitAnimator* gait = nullptr;
    Animator* riderAnim = nullptr;
};

TEST_F(GaitAnimation, StatesAndPlaybackFollowTheHorse) {
    run(0.5f);
    EXPECT_EQ(horseAnim->currentState(), "Idle");
    EXPECT_TRUE(rider->isRiding());
    EXPECT_EQ(riderAnim->currentState(), "Upright");

    horse->movementAxis = {0.f, 1.f};
    run(3.f);
    EXPECT_EQ(horseAnim->currentState(), "Canter");
    // Playback keeps pace with ground speed: at 9 units a second the canter clip should run at
    // 1.5.
    EXPECT_NEAR(horseAnim->speed, horse->currentSpeed() / 6.f, 0.01f);
    EXPECT_EQ(riderAnim->currentState(), "TwoPoint");

    ASSERT_TRUE(horse->jump());
    const float air = horse->jumpDuration();
    run(0.1f);
    EXPECT_EQ(horseAnim->currentState(), GaitClips::kJump);
    // Clip time 1 falls when the jump's duration is up, so a 0.8 s jump plays at 1.25.
    EXPECT_NEAR(horseAnim->speed, 1.f / air, 1e-3f);
    EXPECT_EQ(riderAnim->currentState(), "JumpFold");
    // Down on the forelegs: the rider sits up; the landing stride still belongs to the jump.
    run(0.1f + air - 0.2f);
    ASSERT_TRUE(gait->jumping());
    EXPECT_GT(gait->jumpPhase(), JumpPhases::kLeadLands);
    EXPECT_EQ(riderAnim->currentState(), "Upright");
    run(0.15f);
    EXPECT_FALSE(horse->jumping());
    EXPECT_EQ(horseAnim->currentState(), GaitClips::kJump);
    // The clip runs on past 1 to kEnd; in all this reaches kEnd * air + 0.2 s, clear of the end.
    run((JumpPhases::kEnd - 1.f) * air + 0.05f);
    EXPECT_FALSE(gait->jumping());
    EXPECT_EQ(horseAnim->currentState(), "Canter");
    EXPECT_EQ(riderAnim->currentState(), "TwoPoint");

    // Two steps down from the canter, through the trot; the axis still points forward, so the
    // horse walks on instead of stopping.
    horse->speedDown();
    horse->speedDown();
    run(2.f);
    EXPECT_EQ(horseAnim->currentState(), "Walk");
    EXPECT_EQ(riderAnim->currentState(), "Upright");

    rider->dismountAnimal();
    run(0.1f);
    EXPECT_EQ(riderAnim->currentState(), "Standing");
}

TEST_F(GaitAnimation, SpeedingUpPassesThroughTheGaitsInOrder) {
    horse->setSpeedIndex(4);
    horse->movementAxis = {0.f, 1.f};
    std::vector<std::string> seen;
    // Five seconds, sampled every frame. Only changes of state are kept, so a skipped gait or a
    // flicker back to an earlier one breaks the match.
    for (int i = 0; i < 300; ++i) {
        run(1.f / 60);
        if (seen.empty() || seen.back() != horseAnim->currentState())
            seen.push_back(horseAnim->currentState());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "Walk", "Trot", "Canter", "Gallop"}));
}

} // namespace gallop::test

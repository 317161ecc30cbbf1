// The built horse and rider in motion: the seat stays on the saddle at every gait (rising at the
// trot, out of the saddle at the canter and gallop, folded in a jump), mounting is a climb rather
// than a jump cut, and the tail and mane lag behind the body and settle when it stops.
#include <algorithm>
#include <cmath>

#include "AnimalFixture.h"
#include "animal/HairSway.h"
#include "animal/HorseFactory.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/HorseModel.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "engine/physics/BoxCollider.h"

namespace gallop::test {

class RiddenMotion : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        BuildScope scope;
        Entity* ground = Entity::create("Ground");
        ground->transform().setPosition({0.f, -0.5f, 0.f});
        ground->addComponent<BoxCollider>()->size = {400.f, 1.f, 400.f};
        root = Entity::create("Horse");
        horse = HorseFactory::addLocomotion(*root, {1.6f, 500.f, 1});
        HorseModel::addTo(*root, {});
        rider = HorseModel::makeRider("Rider", {}, root, true);
        seat = root->find("Model/Body/MountPoint");
        hips = rider->entity().find("Hips");
    }
    // Where the rider's hips are over the seat, in the seat's own frame.
    Vec3 onSeat() const { return seat->transform().inverseTransformPoint(hips->transform().position()); }

    Entity* root = nullptr;
    MAnimal* horse = nullptr;
    MRider* rider = nullptr;
    Entity* seat = nullptr;
    Entity* hips = nullptr;
};

struct SeatCase {
    const char* gait;
    int speedIndex;
    float minRise, maxRise; // hips above the seat, lowest and highest over a few strides
    float minSwing;         // how much they move up and down
};

class SeatAtEveryGait : public RiddenMotion, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatAtEveryGait, HipsStayOnTheSaddle) {
    const SeatCase& c = GetParam();
    run(0.2f);
    ASSERT_TRUE(rider->isRiding());
    horse->setSpeedIndex(c.speedIndex);
    horse->movementAxis = {0.f, 1.f};
    run(3.f);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        run(1.f / 60);
        const Vec3 at = onSeat();
        // Over the saddle: not off to a side, not ahead on the withers or back on the loins.
        EXPECT_NEAR(at.x, 0.f, 0.02f) << c.gait;
        EXPECT_GT(at.z, -0.08f) << c.gait;
        EXPECT_LT(at.z, 0.1f) << c.gait;
        low = std::min(low, at.y);
        high = std::max(high, at.y);
    }
    EXPECT_GE(low, c.minRise) << c.gait;
    EXPECT_LE(high, c.maxRise) << c.gait;
    EXPECT_GE(high - low, c.minSwing) << c.gait;
}

INSTANTIATE_TEST_SUITE_P(Gaits, SeatAtEveryGait,
                         ::testing::Values(SeatCase{"walk", 1, -0.01f, 0.02f, 0.f},   // sits
                                           SeatCase{"trot", 2, -0.01f, 0.1f, 0.04f},  // rises
                                           SeatCase{"canter", 3, 0.03f, 0.12f, 0.f},  // two-point
                                           SeatCase{"gallop", 4, 0.03f, 0.12f, 0.f}), // two-point
                         [](const auto& info) { return std::string(info.param.gait); });

TEST_F(RiddenMotion, InAJumpTheSeatLeavesTheSaddleAndComesBackForTheLanding) {
    run(0.2f);
    horse->setSpeedIndex(3);
    horse->movementAxis = {0.f, 1.f};
    run(3.f);
    ASSERT_TRUE(horse->jump());
    const float air = horse->jumpDuration();
    float highest = -1e9f;
    for (float t = 0.f; t < 0.6f * air; t += 1.f / 60) {
        run(1.f / 60);
        highest = std::max(highest, onSeat().y);
        EXPECT_NEAR(onSeat().x, 0.f, 0.02f);
        EXPECT_LT(std::abs(onSeat().z), 0.1f);
    }
    EXPECT_GT(highest, 0.08f) << "folded over the neck, the seat is out of the saddle";
    run(0.5f * air);
    EXPECT_LT(onSeat().y, 0.06f) << "sat again for the landing stride";
}

TEST_F(RiddenMotion, MountingIsAShortClimbFromBesideTheHorse) {
    run(0.2f);
    rider->dismountAnimal();
    run(0.5f);
    const Vec3 standing = rider->transform().position();
    const float seatY = seat->transform().position().y;
    ASSERT_LT(standing.y, 0.1f);
    ASSERT_TRUE(rider->mountAnimal());
    EXPECT_TRUE(rider->isRiding());
    EXPECT_TRUE(rider->climbing());
    // No cut to the saddle: the rider is still beside the horse the frame after.
    run(1.f / 60);
    EXPECT_LT(rider->transform().position().y, 0.5f * seatY);
    float last = glm::distance(rider->transform().position(), seat->transform().position());
    float peak = -1e9f, hipsHigh = -1e9f, kneesHigh = -1e9f;
    Entity* knees[2] = {rider->entity().find("Hips/ThighL/KneeL"), rider->entity().find("Hips/ThighR/KneeR")};
    ASSERT_TRUE(knees[0] && knees[1]);
    for (int i = 0; i < 60 && rider->climbing(); ++i) {
        run(1.f / 60);
        const float d = glm::distance(rider->transform().position(), seat->transform().position());
        EXPECT_LT(d, last + 0.06f) << "the climb heads for the seat";
        last = d;
        peak = std::max(peak, rider->transform().position().y);
        const float seatNow = seat->transform().position().y;
        hipsHigh = std::max(hipsHigh, hips->transform().position().y - seatNow);
        for (Entity* k : knees) kneesHigh = std::max(kneesHigh, k->transform().position().y - seatNow);
    }
    // Over the back the rider is swinging a leg across, never standing up on the horse.
    EXPECT_LT(hipsHigh, 0.25f) << "the hips rise no more than a spring above the seat";
    EXPECT_LT(kneesHigh, 0.05f) << "the knees stay below the saddle";
    run(1.f);
    EXPECT_FALSE(rider->climbing());
    EXPECT_LT(glm::length(rider->transform().localPosition()), 1e-4f);
    EXPECT_GT(peak, 0.6f * seatY);
    // A rider who is not shown sits at once.
    rider->dismountAnimal();
    rider->entity().setActive(false);
    ASSERT_TRUE(rider->mountAnimal());
    EXPECT_FALSE(rider->climbing());
}

TEST_F(RiddenMotion, TailAndManeLagTheBodyAndTrailTheTurns) {
    auto* hair = root->getComponent<HairSway>();
    ASSERT_NE(hair, nullptr);
    ASSERT_GE(hair->chains.size(), 2u);
    run(1.f);
    EXPECT_LT(hair->swing(0, 1), 3.f) << "standing, the tail hangs where the pose puts it";
    // Galloping into a right turn: the hair swings out, to the left of the leaning horse.
    horse->setSpeedIndex(4);
    horse->movementAxis = {0.f, 1.f};
    run(3.f);
    horse->movementAxis = {1.f, 1.f};
    run(0.5f);
    const Entity* model = root->find("Model");
    const Entity* tail = root->find("Model/Body/Loin/Tail/TailMid/TailEnd");
    ASSERT_NE(tail, nullptr);
    float most = 0.f, outside = 0.f;
    for (int i = 0; i < 90; ++i) {
        run(1.f / 60);
        most = std::max(most, hair->swing(0, 1));
        outside += model->transform().inverseTransformPoint(tail->transform().position()).x;
    }
    EXPECT_GT(most, 5.f) << "the tail lags the body";
    EXPECT_LT(outside, 0.f) << "in a right turn the tail swings out to the left";
    float mane = 0.f;
    for (size_t c = 1; c < hair->chains.size(); ++c) mane = std::max(mane, hair->swing(c, 0));
    EXPECT_GT(mane, 1.f) << "the mane moves with the stride";
}

// A bare chain of two links under a carrier that is moved about.
class HairChain : public AnimalTest {
protected:
    void SetUp() override {
        AnimalTest::SetUp();
        BuildScope scope;
        carrier = Entity::create("Carrier");
        Entity* a = Entity::create("A", carrier);
        Entity* b = Entity::create("B", a);
        b->transform().setLocalPosition({0.f, -0.3f, 0.f});
        hair = carrier->addComponent<HairSway>();
        HairSway::Chain c;
        c.links = {{"A", {0.f, -0.3f, 0.f}}, {"A/B", {0.f, -0.3f, 0.f}}};
        c.drag = 0.f; // still air: only the carrier's own motion moves the hair
        hair->chains.push_back(c);
        tip = b;
    }
    float tipX() const {
        return carrier->transform()
            .inverseTransformPoint(tip->transform().transformPoint({0.f, -0.3f, 0.f}))
            .x;
    }
    Entity* carrier = nullptr;
    Entity* tip = nullptr;
    HairSway* hair = nullptr;
};

TEST_F(HairChain, LagsWhileSpeedingUpNotAtASteadySpeedAndSettlesWhenStopped) {
    run(0.5f);
    EXPECT_NEAR(tipX(), 0.f, 1e-3f);
    // Speeding up to the right: the hair trails to the left, the far link more than the near.
    float x = 0.f, v = 0.f, lag = 0.f;
    for (int i = 0; i < 30; ++i) {
        v += 8.f / 60.f;
        x += v / 60.f;
        carrier->transform().setPosition({x, 0.f, 0.f});
        run(1.f / 60);
        lag = std::min(lag, tipX());
    }
    EXPECT_LT(lag, -0.05f);
    EXPECT_GT(hair->swing(0, 1), hair->swing(0, 0));
    // Steady: it comes back to hang straight down.
    for (int i = 0; i < 180; ++i) {
        x += v / 60.f;
        carrier->transform().setPosition({x, 0.f, 0.f});
        run(1.f / 60);
    }
    EXPECT_NEAR(tipX(), 0.f, 0.02f);
    // Stopped dead: it swings on ahead, then settles.
    run(1.f / 60);
    float ahead = 0.f;
    for (int i = 0; i < 20; ++i) {
        run(1.f / 60);
        ahead = std::max(ahead, tipX());
    }
    EXPECT_GT(ahead, 0.02f);
    run(3.f);
    EXPECT_LT(hair->swing(0, 0), 1.f);
    EXPECT_LT(hair->swing(0, 1), 1.f);
    // Put somewhere else at once: no wild swing from the jump.
    carrier->transform().setPosition({50.f, 0.f, 0.f});
    run(1.f / 60);
    EXPECT_LT(hair->swing(0, 1), 1.f);
}

} // namespace gallop::test

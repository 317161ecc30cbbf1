// The ride camera and the small transform helpers: following behind the marker, turning the short
// way, the orbit once the ride has ended, picking up a new marker; MyLookAt, PositionHack,
// LockAxis and FollowTarget.
#include <cmath>

#include "animal/MAnimal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ride/RideLinks.h"
#include "game/riding/CameraTarget.h"
#include "game/riding/FollowTarget.h"
#include "game/riding/JumpFraming.h"
#include "game/riding/LockAxis.h"
#include "game/riding/MyLookAt.h"
#include "game/riding/PositionHack.h"
#include "game/riding/SmoothFollow.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

// Each test builds a small scene, steps it with the fixture's frame() and run(), and compares
// transforms. The tests of the ride camera go through rig(), which sets both marker and cam; the
// others build their own entities and leave cam null. The flag that ends the ride is static, so it
// outlives any one camera, and a test that needs it set must mind whether that happens before or
// after the camera starts.
class CameraTest : public RidingTest {
protected:
    // The camera starts 6 back along world Z and 2 up whatever markerYaw is. With a yaw other than
    // 0 it therefore has to swing round before it settles, which is why callers run for some
    // seconds first.
    void rig(Vec3 markerAt = {0.f, 1.f, 0.f}, float markerYaw = 0.f) {
        BuildScope scope;
        Entity* horse = Entity::create("Horse");
        horse->transform().setPosition(markerAt);
        horse->transform().setEuler({0.f, markerYaw, 0.f});
        marker = horse->addComponent<CameraTarget>();
        marker->distance = 6.f;
        marker->height = 2.5f;
        marker->lookOffset = {0.f, 0.5f, 0.f};
        Entity* c = Entity::create("Camera");
        c->transform().setPosition(markerAt + Vec3(0.f, 2.f, -6.f));
        cam = c->addComponent<SmoothFollow>();
    }
    float camYaw() const { return cam->transform().euler().y; }
    // Measured in the ground plane, so the camera's height does not count: 6 behind and 2.5 above
    // gives 6, where the full distance would be 6.5.
    float flatDistance() const {
        Vec3 d = cam->transform().position() - marker->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    // Plain pointers to components the world owns. camYaw() and flatDistance() use them unchecked,
    // so rig() has to come first.
    CameraTarget* marker = nullptr;
    SmoothFollow* cam = nullptr;
};

TEST_F(CameraTest, SettlesBehindAndAboveTheMarkerLookingAtIt) {
    rig({3.f, 1.f, 4.f}, 90.f);
    run(8.f);
    const Vec3 focus = marker->position();
    const Vec3 p = cam->transform().position();
    // Yaw 90 makes +X the forward direction, so for a marker at x = 3 the camera ends near x = -3
    // with z unchanged.
    EXPECT_NEAR(p.x, focus.x - 6.f, 0.01f) << "behind a horse heading +X";
    EXPECT_NEAR(p.z, focus.z, 0.01f);
    EXPECT_NEAR(p.y, focus.y + 2.5f, 0.01f);
    // Both vectors have unit length, so their dot product is the cosine of the angle between them;
    // 0.9999 allows about 0.8 degrees.
    EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(focus - p)), 0.9999f);
    EXPECT_NEAR(cam->wantedRotationAngle, 90.f, 1e-3f);
}

TEST_F(CameraTest, HeadingFrom350To10TurnsThroughTwentyDegrees) {
    rig({0.f, 1.f, 0.f}, 350.f);
    run(8.f);
    ASSERT_NEAR(camYaw(), 350.f, 0.05f);
    marker->transform().setEuler({0.f, 10.f, 0.f});
    float last = camYaw();
    float turned = 0.f;
    for (int i = 0; i < 400; ++i) {
        frame();
        const float now = camYaw();
        // deltaAngle counts the passage from 359 to 1 as +2, not -358. The sum is then the path
        // really travelled: +20 the short way, -340 the long way, which the final yaw alone could
        // not tell apart.
        const float step = deltaAngle(last, now);
        EXPECT_GE(step, -1e-3f) << "never back the long way";
        turned += step;
        last = now;
    }
    EXPECT_NEAR(turned, 20.f, 0.05f);
}

TEST_F(CameraTest, OrbitsOncePerStepAheadAtTheSameDistanceAndHeightAfterTheRide) {
    rig();
    run(8.f);
    // Taken after settling and before the flag is set, so the orbit is held to the height the
    // camera had really reached.
    const float height = cam->transform().position().y;
    SmoothFollow::Finishednow = true;
    EXPECT_TRUE(RideLinks::Finishednow) << "one flag, whichever name sets it";
    float last = camYaw();
    for (int i = 0; i < 50; ++i) {
        frame();
        // The orbit runs at 70 degrees per second, so a fixedStep of 0.02 would give 1.4 degrees a
        // frame.
        EXPECT_NEAR(deltaAngle(last, camYaw()), 35.f * 2.f * Time::fixedStep, 1e-3f);
        last = camYaw();
        EXPECT_NEAR(flatDistance(), 6.f, 1e-3f);
        EXPECT_NEAR(cam->transform().position().y, height, 1e-3f);
    }
}

TEST_F(CameraTest, AFlagLeftByTheLastRideIsClearedWhenTheCameraStarts) {
    // Set before rig(), so the camera meets the flag already true when it starts. Set afterwards,
    // as in the orbit test, it would mean that this ride has ended.
    RideLinks::Finishednow = true;
    rig();
    frame();
    EXPECT_FALSE(SmoothFollow::Finishednow);
}

TEST_F(CameraTest, PicksUpTheActiveMarkerWhenTheHorseIsSwapped) {
    rig();
    run(2.f);
    CameraTarget* other = nullptr;
    {
        BuildScope scope;
        Entity* second = Entity::create("SecondHorse");
        // Far from the first marker, so that taking it up calls for a clear move and the last
        // check cannot pass on leftover settling.
        second->transform().setPosition({20.f, 1.f, 0.f});
        other = second->addComponent<CameraTarget>();
        other->distance = 6.f;
    }
    // Switched off, not destroyed: the old marker still exists, and the camera has to notice that
    // it is inactive.
    marker->entity().setActive(false);
    const Vec3 before = cam->transform().position();
    frame(); // one step finds it, without moving
    EXPECT_EQ(cam->target.get(), other);
    EXPECT_EQ(cam->transform().position(), before);
    frame();
    EXPECT_NE(cam->transform().position(), before);
}

TEST_F(CameraTest, MyLookAtTurnsItsParentToTheRideCameraTwiceASecond) {
    buildRide(1);
    // Along +X from the board, whose forward.x is 0 while it faces +Z and nears 1 once it has
    // turned this way.
    gm->entity().transform().setPosition({10.f, 0.f, 0.f});
    Entity* board = nullptr;
    {
        BuildScope scope;
        board = Entity::create("Board");
        Entity::create("Face", board)->addComponent<MyLookAt>();
    }
    frame();
    // Still inside the first half second, so no turn is due yet; the second run brings the total
    // past 0.6 s.
    run(0.3f);
    EXPECT_LT(board->transform().forward().x, 0.5f);
    run(0.3f);
    EXPECT_GT(board->transform().forward().x, 0.999f);
}

TEST_F(CameraTest, PositionHackHoldsTheStartingHeight) {
    Entity* e = nullptr;
    {
        BuildScope scope;
        e = Entity::create("Marker");
        e->transform().setPosition({0.f, 1.5f, 0.f});
        e->addComponent<PositionHack>();
    }
    // The component has to start while y is 1.5. Afterwards the new x and z are kept and only y
    // goes back from 3 to 1.5.
    frame();
    e->transform().setPosition({4.f, 3.f, -2.f});
    frame();
    EXPECT_EQ(e->transform().position(), Vec3(4.f, 1.5f, -2.f));
}

TEST_F(CameraTest, LockAxisPinsOnlyTheChosenCoordinates) {
    // A locked coordinate comes out as 0 and a free one keeps its 1, 2 or 3; the last row checks
    // that nothing moves without a lock.
    struct Case {
        bool x, y, z;
        Vec3 expected;
    } cases[] = {{false, true, false, {1.f, 0.f, 3.f}},
                 {true, false, false, {0.f, 2.f, 3.f}},
                 {false, false, true, {1.f, 2.f, 0.f}},
                 {true, true, true, {0.f, 0.f, 0.f}},
                 {false, false, false, {1.f, 2.f, 3.f}}};
    for (const Case& c : cases) {
        Entity* e = Entity::create("Locked");
        auto* lock = e->addComponent<LockAxis>();
        lock->LockX = c.x;
        lock->LockY = c.y;
        lock->LockZ = c.z;
        e->transform().setPosition({1.f, 2.f, 3.f});
        frame();
        EXPECT_EQ(e->transform().position(), c.expected);
        destroy(e);
    }
}

TEST_F(CameraTest, FollowTargetSitsAtItsOffsetAfterTheTargetMoved) {
    Entity* target = Entity::create("Target");
    Entity* e = Entity::create("Follower");
    e->addComponent<FollowTarget>()->target = target;
    target->transform().setPosition({2.f, 0.f, 5.f});
    frame();
    // One frame is enough, so there is no easing: the follower stands at the target plus (0, 7.5,
    // 0).
    EXPECT_EQ(e->transform().position(), Vec3(2.f, 7.5f, 5.f));
}

// Over a jump the camera's look point follows only part of the horse's rise, so the horse climbs
// in the picture instead of carrying the view up with it; on the ground, before and after, the
// framing is the marker's own.
TEST_F(CameraTest, AJumpRisesInThePictureAndTheFramingComesBackOnLanding) {
    MAnimal* a = nullptr;
    JumpFraming* framing = nullptr;
    {
        BuildScope scope;
        Entity* horse = Entity::create("Horse");
        a = horse->addComponent<MAnimal>();
        a->startSpeedIndex = 3;
        marker = horse->addComponent<CameraTarget>();
        marker->lookOffset = {0.f, 1.5f, 0.f};
        framing = horse->addComponent<JumpFraming>();
    }
    a->movementAxis = {0.f, 1.f};
    for (int i = 0; i < 150; ++i) {
        frame();
        ASSERT_FLOAT_EQ(marker->lookOffset.y, 1.5f) << "the canter on the ground moved the framing";
    }
    const float ground = a->transform().position().y;
    ASSERT_TRUE(a->jump());
    float horseTop = 0.f, focusTop = 0.f;
    // jumpPending() covers the wait between the accepted jump and the take-off, when jumping() may
    // still be false; without it the loop could end at once. The 200 frames bound a jump that
    // never finishes.
    for (int i = 0; i < 200 && (a->jumping() || a->jumpPending()); ++i) {
        frame();
        horseTop = std::max(horseTop, a->transform().position().y - ground);
        // Taking off the ground height and the resting offset of 1.5 leaves the rise of the look
        // point alone. If the horse is up 1 and the offset has sunk to 0.9, the focus has risen
        // 0.4.
        focusTop = std::max(focusTop, marker->position().y - ground - 1.5f);
    }
    ASSERT_GT(horseTop, 0.2f) << "no jump to frame";
    EXPECT_GT(focusTop, 0.f) << "the view does not follow the jump at all";
    EXPECT_LT(focusTop, 0.5f * horseTop)
        << "the view rises with the horse: " << focusTop << " of " << horseTop;
    run(1.f);
    EXPECT_NEAR(marker->lookOffset.y, 1.5f, 1e-3f) << "the framing stays low after the landing";
    EXPECT_NEAR(framing->lowered(), 0.f, 1e-3f);
}

} // namespace
} // namespace gallop::game::test

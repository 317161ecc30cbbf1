// Keeping the ride camera out of the scenery: a wall between the horse and the camera's place brings
// the camera in front of it, level and on the follow's heading; nothing in the way leaves the follow
// alone; horses, triggers and hurdles are looked through; a cleared view lets the camera back out.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/ride/Hurdle.h"
#include "game/riding/CameraClearance.h"
#include "game/riding/CameraTarget.h"
#include "game/riding/SmoothFollow.h"
#include "tests/game/riding/RidingFixture.h"

namespace gallop::game::test {
namespace {

// The horse at the origin heading +Z, the camera settling 6 m behind it (at z = -6) and 2.5 m
// above the focus; a wall across the way at z = -3.
constexpr float kDistance = 6.f;
constexpr float kHeight = 2.5f;
constexpr float kWallZ = -3.f;

class CameraClearanceTest : public RidingTest {
protected:
    void rig(bool withClearance = true) {
        BuildScope scope;
        Entity* horse = Entity::create("Horse");
        horse->transform().setPosition({0.f, 1.f, 0.f});
        marker = horse->addComponent<CameraTarget>();
        marker->distance = kDistance;
        marker->height = kHeight;
        marker->lookOffset = {0.f, 0.5f, 0.f};
        Entity* c = Entity::create("Camera");
        c->transform().setPosition({0.f, 4.f, -kDistance});
        follow = c->addComponent<SmoothFollow>();
        if (withClearance) clearance = c->addComponent<CameraClearance>();
    }
    // A box 8 m wide and 10 m tall across the line behind the horse; its near face at kWallZ.
    Entity* wall(const char* name = "Wall") {
        BuildScope scope;
        Entity* w = Entity::create(name);
        w->transform().setPosition({0.f, 5.f, kWallZ - 0.25f});
        w->addComponent<BoxCollider>()->size = {8.f, 10.f, 0.5f};
        return w;
    }
    Vec3 camAt() const { return follow->transform().position(); }
    float behind() const { return marker->position().z - camAt().z; }

    CameraTarget* marker = nullptr;
    SmoothFollow* follow = nullptr;
    CameraClearance* clearance = nullptr;
};

TEST_F(CameraClearanceTest, AWallBringsTheCameraInJustShortOfItLevelAndLookingAtTheHorse) {
    rig();
    wall();
    run(6.f);
    const Vec3 focus = marker->position();
    const Vec3 p = camAt();
    EXPECT_GT(p.z, kWallZ + 0.1f) << "in front of the wall";
    EXPECT_LT(p.z, kWallZ + clearance->margin + 0.05f) << "and only just";
    EXPECT_NEAR(p.x, 0.f, 1e-3f) << "on the follow's line";
    EXPECT_NEAR(p.y, focus.y + kHeight, 0.01f) << "at the follow's height: it does not sink";
    EXPECT_GT(glm::dot(follow->transform().forward(), glm::normalize(focus - p)), 0.9999f);
    EXPECT_NEAR(follow->transform().euler().y, 0.f, 1e-3f);
}

TEST_F(CameraClearanceTest, WithNothingInTheWayTheFollowIsLeftExactlyAsItIs) {
    // The same ride with and without the clearance, side by side, step for step.
    rig(false);
    SmoothFollow* bare = follow;
    CameraTarget* bareMarker = marker;
    rig(true);
    for (int i = 0; i < 300; ++i) {
        // A turning, climbing horse, then the orbit at the end of the ride.
        for (CameraTarget* m : {bareMarker, marker}) {
            m->transform().setEuler({0.f, float(i) * 0.7f, 0.f});
            m->transform().setPosition({0.f, 1.f + 0.002f * float(i), 0.f});
        }
        if (i == 200) SmoothFollow::Finishednow = true;
        frame();
        ASSERT_EQ(camAt(), bare->transform().position()) << "frame " << i;
        ASSERT_FALSE(clearance->pulledIn());
    }
    EXPECT_NEAR(std::hypot(camAt().x, camAt().z), kDistance, 1e-3f);
}

TEST_F(CameraClearanceTest, HorsesTriggersAndHurdlesDoNotPullItIn) {
    struct Case {
        const char* what;
        void (*dress)(Entity&);
    } cases[] = {
        {"a trigger", [](Entity& e) { e.getComponent<BoxCollider>()->isTrigger = true; }},
        {"a horse", [](Entity& e) { e.setTag("Animal"); }},
        {"a horse's part",
         [](Entity& e) {
             BuildScope scope;
             Entity::create("Horse2")->setTag("Animal");
             e.transform().setParent(&findEntity("Horse2")->transform());
         }},
        {"on the horses' layer", [](Entity& e) { e.setLayer(HorseFactory::kAnimalLayer); }},
        {"a body", [](Entity& e) { e.addComponent<RigidBody>()->isKinematic = true; }},
        {"a hurdle's frame", [](Entity& e) { e.addComponent<Hurdle>(); }},
        {"a hurdle's pole",
         [](Entity& e) {
             BuildScope scope;
             Entity::create("Fence")->addComponent<Hurdle>();
             e.transform().setParent(&findEntity("Fence")->transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::reset();
        rig();
        {
            BuildScope scope; // dressed before its collider joins the world
            c.dress(*wall("Thing"));
        }
        run(4.f);
        EXPECT_FALSE(clearance->pulledIn());
        EXPECT_NEAR(behind(), kDistance, 0.01f);
    }
}

TEST_F(CameraClearanceTest, ComesInAtOnceAndEasesBackOutWithoutJumpsOnceTheWallIsGone) {
    rig();
    run(4.f);
    ASSERT_NEAR(behind(), kDistance, 0.01f);
    Entity* w = wall();
    frame();
    EXPECT_NEAR(camAt().z, kWallZ + clearance->margin, 0.05f) << "in front of the wall the first frame";
    run(1.f);
    const float in = behind();
    w->setActive(false);
    float last = in;
    float biggestStep = 0.f;
    for (int i = 0; i < 150; ++i) {
        frame();
        const float now = behind();
        EXPECT_GE(now, last - 1e-4f) << "never back in on the way out";
        biggestStep = std::max(biggestStep, now - last);
        last = now;
    }
    EXPECT_NEAR(last, kDistance, 1e-3f);
    EXPECT_FALSE(clearance->pulledIn());
    EXPECT_LT(biggestStep, 0.25f * (kDistance - in)) << "eased, not snapped back";
}

TEST_F(CameraClearanceTest, FramesBetweenFixedStepsNeitherMoveTheCameraNorCutItsWayOut) {
    // Two render frames a step, as at 100 fps: the follow moves the camera every other frame only.
    auto halfFrame = [] { World::get().frame(Time::fixedStep * 0.5f); };
    rig();
    Entity* w = wall();
    for (int i = 0; i < 400; ++i) halfFrame();
    const Vec3 settled = camAt();
    for (int i = 0; i < 10; ++i) {
        halfFrame();
        ASSERT_NEAR(glm::distance(camAt(), settled), 0.f, 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(camAt().y, marker->position().y + kHeight, 1e-3f) << "the follow's height has not drifted";
    w->setActive(false);
    float last = behind();
    for (int i = 0; i < 300; ++i) {
        halfFrame();
        EXPECT_LT(behind() - last, 0.2f) << "frame " << i;
        last = behind();
    }
    EXPECT_NEAR(last, kDistance, 1e-3f);
}

// A roof over the horse, deep enough that the follow's line from above meets its underside: the
// camera ducks under its edge at the follow's own distance instead of coming in under it, and
// rises back to the follow's height once the roof is gone.
TEST_F(CameraClearanceTest, UnderARoofItDucksBelowTheEdgeAtItsDistance) {
    rig();
    Entity* roof;
    {
        BuildScope scope;
        roof = Entity::create("Roof");
        roof->transform().setPosition({0.f, 3.f, 0.f});
        roof->addComponent<BoxCollider>()->size = {8.f, 0.8f, 8.f}; // underside 2.6 m, back edge at z -4
    }
    run(6.f);
    const Vec3 focus = marker->position(), p = camAt();
    EXPECT_NEAR(behind(), kDistance, 0.05f) << "at the follow's distance";
    EXPECT_LT(p.y, 1.5f + (2.6f - 1.5f) * kDistance / 4.f) << "under the line past the roof's edge";
    EXPECT_GT(p.y, focus.y) << "but no lower than it must";
    EXPECT_FALSE(Physics::raycast(focus, p - focus, glm::length(p - focus))) << "and it sees the horse";
    EXPECT_GT(glm::dot(follow->transform().forward(), glm::normalize(focus - p)), 0.9999f);
    roof->setActive(false);
    run(6.f);
    EXPECT_NEAR(camAt().y, focus.y + kHeight, 0.02f) << "back at the follow's height";
}

} // namespace
} // namespace gallop::game::test

// A jump as the course builds it: each kind of fence, at the heights and spreads the courses use,
// ridden at the canter and the gallop with the jump asked for anywhere the guide's marker is
// green, is cleared without moving a pole or block; asked for too late or a long way too early,
// the horse knocks it. A 1.2 m vertical at the canter keeps the horse in the air about as long as
// a real one, and a higher or wider fence longer than a low one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "content/builders/FenceBuilder.h"
#include "content/builders/PlayLook.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/riding/NavigationGuide.h"

namespace gallop::content {
namespace {

struct Ride {
    bool knocked = false; // a pole or block left its cups
    bool jumped = false;
    float air = 0.f;    // seconds from take-off to landing
    float past = 0.f;   // how far beyond the fence's middle the horse got
    float metAt = 1e6f; // where the horse's middle was when a piece first moved
};

class JumpFlight : public ::testing::Test {
protected:
    void SetUp() override { World::reset(); }
    void TearDown() override { World::reset(); }
    static const PlayLook& look() {
        static const auto l = PlayLook::make();
        return *l;
    }

    // Rides at a fence of TYPE standing across z = 0 from 30 m back at PACE, asking for the jump
    // ASK metres before the fence's middle.
    static Ride ride(FenceType type, float height, float spread, int pace, float ask) {
        FenceRecord f;
        f.name = "F";
        f.type = type;
        f.height = height;
        f.spread = spread;
        f.position = {0.f, 0.f};
        f.heading = 0.f;
        MAnimal* a = nullptr;
        Entity* fence = nullptr;
        {
            BuildScope scope;
            Entity* ground = Entity::create("Ground");
            ground->transform().setPosition({0.f, -0.5f, 0.f});
            ground->addComponent<BoxCollider>()->size = {40.f, 1.f, 120.f};
            fence = FenceBuilder::build(f, FenceBuilder::plan(f, Vec4(1.f)), look(), nullptr, 1, 0, true);
            fence->setActive(true);
            Entity* horse = Entity::create("Horse");
            horse->transform().setPosition({0.f, 0.f, -30.f});
            a = HorseFactory::addLocomotion(*horse, {1.6f, 500.f, pace});
            // As the stable sets its horses up: a pole under a jumping horse is not ground.
            a->groundMask &= ~Physics::layerBit(FenceBuilder::kFenceLayer);
        }
        std::vector<std::pair<Transform*, Vec3>> pieces;
        for (RigidBody* b : fence->getComponentsInChildren<RigidBody>())
            pieces.emplace_back(&b->transform(), b->transform().position());

        Ride r;
        bool asked = false;
        float airborne = 0.f;
        a->onJumpStart.connect([&] { r.jumped = true; });
        a->movementAxis = {0.f, 1.f};
        for (int i = 0; i < int(12.f / Time::fixedStep) && a->transform().position().z < 8.f; ++i) {
            World::get().frame(Time::fixedStep);
            const float z = a->transform().position().z;
            if (!asked && z >= -ask) asked = a->jump();
            if (a->jumping()) airborne += Time::fixedStep;
            if (r.jumped && !a->jumping() && r.air == 0.f) r.air = airborne;
            for (auto& [t, at] : pieces)
                if (r.metAt > 1e5f && glm::length(t->position() - at) > 0.005f) r.metAt = z;
        }
        r.past = a->transform().position().z;
        for (auto& [t, at] : pieces)
            if (glm::length(t->position() - at) > 0.03f) r.knocked = true;
        return r;
    }
};

struct Fence {
    const char* name;
    FenceType type;
    float height, spread;
};

std::string label(const Fence& f, int pace) {
    return std::string(f.name) + (pace == 3 ? " at the canter" : " at the gallop");
}

// Every kind of fence the courses build, at its lowest and its highest, the oxers and triple bars
// at their narrowest and widest.
const Fence kFences[] = {
    {"vertical 0.8", FenceType::Vertical, 0.8f, 0.f},
    {"vertical 1.2", FenceType::Vertical, 1.2f, 0.f},
    {"vertical 1.4", FenceType::Vertical, 1.4f, 0.f},
    {"oxer 0.85 x 1.1", FenceType::Oxer, 0.85f, 1.1f},
    {"oxer 1.4 x 1.6", FenceType::Oxer, 1.4f, 1.6f},
    {"triple bar 1.0 x 1.5", FenceType::TripleBar, 1.f, 1.5f},
    {"triple bar 1.4 x 1.9", FenceType::TripleBar, 1.4f, 1.9f},
    {"wall 0.95", FenceType::Wall, 0.95f, 0.f},
    {"wall 1.4", FenceType::Wall, 1.4f, 0.f},
    {"water 1.0", FenceType::Water, 1.f, 0.f},
};

TEST_F(JumpFlight, AskedWhileTheMarkerIsGreenEveryFenceIsCleared) {
    for (const Fence& f : kFences)
        for (int pace : {3, 4}) {
            // Green within a fifth of the take-off distance either side of the point.
            const float d = game::NavigationGuide::takeOffDistance(pace, 3.5f);
            for (float ask : {1.2f * d, d, 0.8f * d}) {
                SCOPED_TRACE(label(f, pace) + ", asked " + std::to_string(ask) + " m out");
                World::reset();
                const Ride r = ride(f.type, f.height, f.spread, pace, ask);
                EXPECT_TRUE(r.jumped);
                EXPECT_FALSE(r.knocked);
                EXPECT_GT(r.past, 6.f) << "stopped at the fence";
            }
        }
}

TEST_F(JumpFlight, AskedTooLateOrFarTooEarlyTheHorseKnocksIt) {
    for (const Fence& f : {kFences[1], kFences[4]}) {
        const float front = f.spread * 0.5f;
        // Too late: the chest is at the front rail. Too early: more than a stride before the
        // take-off point.
        for (float ask : {front + 0.9f, front + 14.f}) {
            SCOPED_TRACE(label(f, 3) + ", asked " + std::to_string(ask) + " m out");
            World::reset();
            EXPECT_TRUE(ride(f.type, f.height, f.spread, 3, ask).knocked);
        }
    }
}

// At the canter and gallop the forearms swing out 0.88 m in front of the horse's middle: a pole
// at knee height met without a jump is knocked there, not drawn through them (the legs' standing
// shape alone meets it about 0.6 m out).
TEST_F(JumpFlight, NotAskedAPoleAtKneeHeightIsMetWhereTheForelegsReach) {
    for (int pace : {3, 4}) {
        SCOPED_TRACE(label(kFences[0], pace));
        World::reset();
        const Ride r = ride(FenceType::Vertical, 0.8f, 0.f, pace, -100.f);
        EXPECT_FALSE(r.jumped);
        EXPECT_TRUE(r.knocked);
        // Seen once a step, after the step that moved it.
        EXPECT_LT(r.metAt, -0.88f + 0.1f);
    }
}

TEST_F(JumpFlight, TheAirTimeFollowsTheFence) {
    const float d = game::NavigationGuide::takeOffDistance(3, 3.5f);
    const Ride vertical = ride(FenceType::Vertical, 1.2f, 0.f, 3, d);
    // A 1.2 m fence at the canter: about half a second to six tenths in the air.
    EXPECT_GE(vertical.air, 0.5f);
    EXPECT_LE(vertical.air, 0.62f);
    World::reset();
    const Ride low = ride(FenceType::Vertical, 0.8f, 0.f, 3, d);
    World::reset();
    const Ride high = ride(FenceType::Vertical, 1.4f, 0.f, 3, d);
    World::reset();
    const Ride wide = ride(FenceType::Oxer, 1.2f, 1.6f, 3, d);
    EXPECT_LT(low.air, vertical.air);
    EXPECT_GT(high.air, vertical.air);
    EXPECT_GT(wide.air, vertical.air);
    EXPECT_LT(high.air, 0.8f);
}

} // namespace
} // namespace gallop::content

// "FreeRoam" wired for chapter 3: the checkpoint jumps only to spots inside the fence, the two
// opponents are the named, hidden computer horses the ride start brings in by the free-roam time
// earned, and a ride through the real trigger scores, moves the checkpoint and ends on the clock.
#include <cmath>
#include <sstream>

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RandomCheckPoints.h"
#include "game/riding/RaceOpponent.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

Entity* named(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

class FreeRoamSceneTest : public PlayFixture {
protected:
    GameManager* load(int ch3Time) {
        game::RideChoice::chooseChapter(3);
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        if (ch3Time > 0) game::Progress::setInt(game::keys::ch3Time, ch3Time);
        EXPECT_TRUE(Scenes::load("FreeRoam"));
        frames(2);
        return GameManager::instance.get();
    }
    static bool mount() {
        Entity* m = named(content::hudnames::mountButton);
        auto* b = m ? m->getComponent<ui::Button>() : nullptr;
        if (!b) return false;
        b->press();
        return true;
    }
};

// The inner edge of the unseen walls round the field: half its width and half its depth.
Vec2 fenceInside() {
    Entity* bounds = findEntity("Fence") ? findEntity("Fence")->find("Bounds") : nullptr;
    Vec2 half(1e9f);
    if (!bounds) return Vec2(0.f);
    for (BoxCollider* c : bounds->getComponents<BoxCollider>()) {
        const Vec3 at = bounds->transform().position() + c->center;
        if (c->size.x < c->size.z)
            half.x = std::min(half.x, std::abs(at.x) - 0.5f * c->size.x);
        else
            half.y = std::min(half.y, std::abs(at.z) - 0.5f * c->size.z);
    }
    return half;
}

TEST_F(FreeRoamSceneTest, CheckpointLandsOnlyInsideTheFenceAndTheFirstRideLasts30s) {
    GameManager* gm = load(0);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Chapter3Time, 30);
    EXPECT_EQ(gm->remainingTime, 30);
    EXPECT_EQ(game::Progress::getInt(game::keys::ch3Time), 30);
    ASSERT_EQ(gm->chapters.size(), 2u);
    EXPECT_TRUE(gm->chapters[0]->activeSelf());
    EXPECT_FALSE(gm->chapters[1]->activeSelf());

    auto* cp = findComponent<game::RandomCheckPoints>(true);
    ASSERT_NE(cp, nullptr) << "the scene has no checkpoint";
    auto* trigger = cp->entity().getComponent<BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    Transform* parent = cp->transform().parent();
    ASSERT_NE(parent, nullptr) << "the checkpoint's jumps need a parent's space";
    const Vec2 inside = fenceInside();
    ASSERT_GT(inside.x, 0.f) << "no fence round the field";
    // A horse on the checkpoint must still be clear of the rail: a body length and more.
    constexpr float kClear = 5.f;
    for (float x : {-100.f, 16.f})
        for (float z : {-33.f, 58.f}) {
            const Vec3 w = parent->transformPoint({x, 0.f, z});
            EXPECT_LT(std::abs(w.x), inside.x - kClear) << "local (" << x << ", " << z << ")";
            EXPECT_LT(std::abs(w.z), inside.y - kClear) << "local (" << x << ", " << z << ")";
        }
}

TEST_F(FreeRoamSceneTest, OpponentsJoinByTheFreeRoamTimeEarned) {
    struct Case {
        int ch3Time;
        bool stefen, jason;
        float stamina;
    };
    for (const Case c :
         {Case{60, false, false, 0.f}, Case{90, true, false, 1.f}, Case{150, true, true, 2.f}}) {
        SCOPED_TRACE("Ch3Time " + std::to_string(c.ch3Time));
        TearDown();
        SetUp();
        GameManager* gm = load(c.ch3Time);
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->AIHorses.size(), 2u);
        auto* cp = findComponent<game::RandomCheckPoints>(true);
        ASSERT_NE(cp, nullptr);
        const char* names[2] = {"Stefen", "Jason"};
        const int riderSlot[2] = {2, 0};
        for (int i = 0; i < 2; ++i) {
            Entity* horse = gm->AIHorses[size_t(i)].get();
            ASSERT_NE(horse, nullptr);
            EXPECT_EQ(horse->name(), names[i]);
            EXPECT_TRUE(horse->compareTag("Animal"));
            EXPECT_FALSE(horse->activeSelf()) << names[i] << " is out before the ride starts";
            auto* ai = horse->getComponent<game::RaceOpponent>();
            ASSERT_NE(ai, nullptr) << names[i];
            EXPECT_EQ(ai->target.get(), &cp->entity()) << names[i] << " is not after the checkpoint";
            Entity* rider = gm->riders[size_t(riderSlot[i])].get();
            ASSERT_NE(rider, nullptr);
            EXPECT_FALSE(rider->activeSelf());
            auto* r = rider->getComponent<MRider>();
            ASSERT_NE(r, nullptr);
            ASSERT_TRUE(r->storedMount);
            EXPECT_EQ(&r->storedMount->entity(), horse)
                << "riders[" << riderSlot[i] << "] rides another horse";
        }
        ASSERT_TRUE(mount());
        frames(2);
        EXPECT_EQ(gm->AIHorses[0]->activeSelf(), c.stefen);
        EXPECT_EQ(gm->riders[2]->activeSelf(), c.stefen);
        EXPECT_EQ(gm->AIHorses[1]->activeSelf(), c.jason);
        EXPECT_EQ(gm->riders[0]->activeSelf(), c.jason);
        // An opponent's endurance is set as it comes into the ride.
        for (const auto& h : gm->AIHorses)
            if (h->activeSelf()) {
                EXPECT_FLOAT_EQ(h->getComponent<game::RaceOpponent>()->MaxStamina, c.stamina);
            }
    }
}

std::string where(const Entity& e) {
    std::ostringstream s;
    const Vec3 p = e.transform().position();
    s << e.name() << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

TEST_F(FreeRoamSceneTest, ARideOntoTheCheckpointScoresAndTimeUpAheadCompletes) {
    GameManager* gm = load(0);
    ASSERT_NE(gm, nullptr);
    Entity* horse = gm->rider.get();
    ASSERT_NE(horse, nullptr);
    auto* animal = horse->getComponent<MAnimal>();
    ASSERT_NE(animal, nullptr);
    auto* cp = findComponent<game::RandomCheckPoints>(true);
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(mount());
    // The rider gets up and the horse sets off at its pace.
    int frame = 0;
    for (; frame < int(8.f / kStep) && animal->currentSpeed() < 3.f; ++frame) frames(1);
    ASSERT_GE(animal->currentSpeed(), 3.f) << "the horse never set off; " << where(*horse);

    // Put it on a straight run-in a few strides short of the checkpoint.
    const Vec3 spot = cp->transform().position();
    const Vec3 from = spot + Vec3(-9.f, 0.f, -9.f);
    horse->transform().setPosition({from.x, from.y + 0.3f, from.z});
    animal->setHeading(45.f);
    const Vec3 before = cp->transform().localPosition();
    for (frame = 0; frame < int(5.f / kStep) && gm->MyScore == 0; ++frame) {
        const Vec3 to = cp->transform().position() - horse->transform().position();
        if (gm->MyScore == 0) animal->setHeading(std::atan2(to.x, to.z) * kRad2Deg);
        frames(1);
    }
    ASSERT_EQ(gm->MyScore, 1) << where(*horse) << ", checkpoint at " << where(cp->entity());
    EXPECT_EQ(gm->JasonScore + gm->StefenScore, 0);
    const Vec3 after = cp->transform().localPosition();
    EXPECT_NE(after, before) << "the checkpoint stayed where it was taken";
    EXPECT_GE(after.x, -100.f);
    EXPECT_LE(after.x, 16.f);
    EXPECT_GE(after.z, -33.f);
    EXPECT_LE(after.z, 58.f);
    frames(int(0.3f / kStep));
    EXPECT_FALSE(cp->done) << "the checkpoint was not released";

    // Time up with the player ahead of both: the ride completes and the next one is longer.
    gm->remainingTime = 1;
    for (frame = 0; frame < int(8.f / kStep) && !gm->isGameOver; ++frame) frames(1);
    EXPECT_TRUE(gm->finished);
    ASSERT_TRUE(gm->isGameOver) << "the ride did not end on the clock";
    EXPECT_EQ(game::Progress::getInt(game::keys::ch3Time), 60);
}

} // namespace
} // namespace gallop::test

// The free-roam checkpoint and the chapter 3 ride around it: who scores, one point for horses
// arriving together, where the checkpoint lands next, and how the time limit grows with each win.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RandomCheckPoints.h"
#include "tests/game/ride/RideFixture.h"

namespace gallop::game::test {
namespace {

struct Scores {
    int mine, jason, stefen;
};

bool operator==(const Scores& a, const Scores& b) {
    return a.mine == b.mine && a.jason == b.jason && a.stefen == b.stefen;
}

std::ostream& operator<<(std::ostream& os, const Scores& s) {
    return os << "player " << s.mine << ", Jason " << s.jason << ", Stefen " << s.stefen;
}

class CheckPointTest : public RideTest {
protected:
    // A free-roam scene with the checkpoint under a field that is moved, turned and scaled, so that
    // its local space is far from the world's; the manager starts on the first frame.
    void scene() {
        build(3, 1);
        BuildScope scope;
        field = Entity::create("Field");
        field->transform().setPosition({500.f, 2.f, -300.f});
        field->transform().setEuler({0.f, 90.f, 0.f});
        field->transform().setLocalScale(Vec3(2.f));
        Entity* c = Entity::create("CheckPoint", field);
        // Off the whole-metre grid, so that no landing spot can be where it started.
        c->transform().setLocalPosition(start);
        auto* box = c->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(2.f);
        cp = c->addComponent<RandomCheckPoints>();
    }
    // A horse as the free-roam scene has them: a root named NAME and tagged TAG, its collider on a
    // child PART; with a kinematic body when it is to be moved through the physics world.
    Collider& horse(const std::string& name, const std::string& tag = "Animal",
                    const std::string& part = "Body", bool body = false) {
        BuildScope scope;
        Entity* root = Entity::create(name);
        root->setTag(tag);
        root->transform().setPosition({0.f, 1.f, 0.f});
        if (body) root->addComponent<RigidBody>()->isKinematic = true;
        auto* box = Entity::create(part, root)->addComponent<BoxCollider>();
        box->size = {1.f, 1.5f, 2.f};
        return *box;
    }
    Scores scores() const { return {gm->MyScore, gm->JasonScore, gm->StefenScore}; }
    Vec3 local() const { return cp->transform().localPosition(); }

    const Vec3 start{0.5f, 0.f, 0.5f};
    Entity* field = nullptr;
    RandomCheckPoints* cp = nullptr;
};

TEST_F(CheckPointTest, TwoHorsesArrivingTogetherScoreOnce) {
    scene();
    Entity& jason = horse("Jason", "Animal", "Body", true).entity().transform().root().entity();
    Entity& stefen = horse("Stefen", "Animal", "Body", true).entity().transform().root().entity();
    frame();
    ASSERT_EQ(scores(), (Scores{0, 0, 0}));
    const Vec3 spot = cp->transform().position();
    jason.transform().setPosition(spot);
    stefen.transform().setPosition(spot);
    frame();
    EXPECT_EQ(gm->JasonScore + gm->StefenScore, 1) << "both entered in one step; only the first scores";
    EXPECT_EQ(gm->MyScore, 0);
    EXPECT_TRUE(cp->done);
    const Vec3 moved = local();
    EXPECT_NE(moved, start) << "the checkpoint jumps as it is taken";
    run(0.22f);
    EXPECT_TRUE(cp->done) << "taken for 0.25 s";
    run(0.04f);
    EXPECT_FALSE(cp->done);
    EXPECT_EQ(local(), moved) << "released where it jumped to, not back at the old spot";
    run(0.5f);
    EXPECT_EQ(gm->JasonScore + gm->StefenScore, 1) << "horses left at the old spot score nothing more";
    jason.transform().setPosition(cp->transform().position());
    run(0.04f);
    EXPECT_EQ(gm->JasonScore + gm->StefenScore, 2) << "released, it scores at its new spot";
}

TEST_F(CheckPointTest, APointGoesToTheRootsName) {
    struct Case {
        const char* root;
        const char* part;
        Scores expected;
    };
    const Case cases[] = {
        {"Jason", "Body", {0, 1, 0}},        {"Stefen", "Body", {0, 0, 1}},
        {"Horse0", "Body", {1, 0, 0}},   // the player's horse needs no particular name
        {"Thunder", "Jason", {1, 0, 0}}, // a part's own name counts for nothing
        {"jason", "Body", {1, 0, 0}},    // names are matched letter for letter
        {"Stefen Clone", "Body", {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + "/" + c.part);
        World::reset();
        scene();
        Collider& h = horse(c.root, "Animal", c.part);
        frame();
        cp->onTriggerEnter(h);
        EXPECT_EQ(scores(), c.expected);
        EXPECT_TRUE(cp->done);
    }
}

TEST_F(CheckPointTest, OnceTheClockHasDecidedNobodyScores) {
    scene();
    Collider& h = horse("Jason");
    frame();
    gm->finished = true; // the tick at 0 has decided the ride
    cp->onTriggerEnter(h);
    EXPECT_EQ(scores(), (Scores{0, 0, 0}));
    EXPECT_FALSE(cp->done);
    EXPECT_EQ(local(), start);
}

TEST_F(CheckPointTest, WhatIsNotAHorseIsIgnored) {
    struct Case {
        const char* rootTag;
        const char* partTag;
    };
    const Case cases[] = {{"Untagged", "Untagged"}, {"Untagged", "Animal"}, {"Player", "Untagged"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("root ") + c.rootTag + ", part " + c.partTag);
        World::reset();
        scene();
        Collider& h = horse("Jason", c.rootTag);
        h.entity().setTag(c.partTag);
        frame();
        cp->onTriggerEnter(h);
        EXPECT_EQ(scores(), (Scores{0, 0, 0}));
        EXPECT_FALSE(cp->done);
        EXPECT_EQ(local(), start);
        EXPECT_FALSE(cp->isCalling("Done"));
    }
}

TEST_F(CheckPointTest, NewSpotsCoverTheWholeRangeInTheParentsSpace) {
    scene();
    Collider& h = horse("Thunder");
    frame();
    Random::seed(20240611);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 4000; ++i) {
        cp->onTriggerEnter(h);
        cp->Done();
        const Vec3 p = local();
        ASSERT_EQ(p.y, 0.f);
        ASSERT_EQ(p.x, std::round(p.x)) << "whole metres";
        ASSERT_EQ(p.z, std::round(p.z));
        ASSERT_TRUE(p.x >= -100.f && p.x <= 16.f) << p.x;
        ASSERT_TRUE(p.z >= -33.f && p.z <= 58.f) << p.z;
        const Vec3 world = field->transform().transformPoint(p);
        ASSERT_LT(glm::length(cp->transform().position() - world), 1e-3f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    EXPECT_EQ(gm->MyScore, 4000);
    EXPECT_EQ(minX, -100.f);
    EXPECT_EQ(maxX, 16.f);
    EXPECT_EQ(minZ, -33.f);
    EXPECT_EQ(maxZ, 58.f);
}

// One free-roam ride after another, on one store: each win adds 30 s to the next; a loss, tie
// included, leaves the limit where it was.
TEST_F(CheckPointTest, EachWinLengthensTheNextRide) {
    struct Ride {
        Scores taken;
        int limit;
        bool win;
        int storedAfter;
    };
    const Ride rides[] = {
        {{2, 1, 0}, 30, true, 60}, // the very first ride
        {{1, 0, 0}, 60, true, 90},
        {{3, 3, 1}, 90, false, 90}, // level with Jason is a loss
        {{0, 0, 0}, 90, false, 90},
    };
    int n = 0;
    for (const Ride& r : rides) {
        SCOPED_TRACE("ride " + std::to_string(++n));
        World::reset();
        scene();
        Collider& player = horse("Horse0");
        Collider& jason = horse("Jason");
        Collider& stefen = horse("Stefen");
        frame();
        EXPECT_EQ(gm->Chapter3Time, r.limit);
        EXPECT_EQ(gm->remainingTime, r.limit);
        gm->StartTimer();
        const std::pair<Collider*, int> takes[] = {
            {&player, r.taken.mine}, {&jason, r.taken.jason}, {&stefen, r.taken.stefen}};
        for (auto [who, count] : takes)
            for (int i = 0; i < count; ++i) {
                cp->onTriggerEnter(*who);
                run(0.3f);
            }
        ASSERT_EQ(scores(), r.taken);
        while (gm->remainingTime > 1) frame();
        run(0.98f);
        EXPECT_FALSE(gm->FailDone) << "the ride lasts its whole limit";
        run(0.04f);
        EXPECT_TRUE(gm->FailDone);
        EXPECT_EQ(gm->remainingTime, 0);
        EXPECT_EQ(display->win->activeSelf(), r.win);
        EXPECT_EQ(display->fail->activeSelf(), !r.win);
        run(5.1f);
        EXPECT_EQ(display->completePanels, r.win ? 1 : 0);
        EXPECT_EQ(display->failedPanels, r.win ? 0 : 1);
        EXPECT_EQ(Prefs::getInt(keys::ch3Time), r.storedAfter);
    }
}

} // namespace
} // namespace gallop::game::test

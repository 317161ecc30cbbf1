// Chapter 2 can be ridden start to finish: the player's horse, steered at the gallop through the
// middle of each gate in turn, is judged by the gates' own triggers. Level 1 with no opponents
// unlocked shows the finish arch on the eighth gate at the start line and wins at it; with both
// opponents out the same galloping ride still wins a one-lap race, while a horse kept at the
// canter is beaten.
#include <cmath>

#include "animal/MAnimal.h"
#include "content/builders/RideHudNames.h"
#include "content/builders/TrackBuilder.h"
#include "content/records/TrackPlan.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/riding/HorseSteering.h"
#include "game/riding/RaceOpponent.h"
#include "game/ui/GameUI.h"
#include "tests/content/PlayFixture.h"

namespace gallop::test {
namespace {

using game::GameManager;

class RaceSceneRideTest : public PlayFixture {
protected:
    GameManager* start(int level) {
        EXPECT_TRUE(game::RideChoice::choose(2, level));
        // Not the first ride: the controls tutorial, which holds the mount button back, was taken.
        game::Progress::mark(game::keys::tutorial);
        EXPECT_TRUE(Scenes::load("RaceScene"));
        frames(2);
        GameManager* gm = GameManager::instance.get();
        if (!gm) return nullptr;
        for (Entity* e : allEntities(true))
            if (e->name() == content::hudnames::mountButton) e->getComponent<ui::Button>()->press();
        // The autopilot holds the reins: the player's steering is let go.
        for (game::HorseSteering* s : findComponents<game::HorseSteering>(true)) s->setEnabled(false);
        return gm;
    }

    // Rides through the middle of each gate in turn at speed step PACE until the race is decided
    // or SECONDS have passed; the gates in the order the horse went through them.
    std::vector<int> ride(GameManager& gm, int pace, float seconds) {
        std::vector<int> order;
        auto* horse = gm.rider->getComponent<MAnimal>();
        Entity& gates = *gm.waypoints;
        size_t next = 0;
        int counted = 0;
        auto decided = [&] {
            auto* ui = game::GameUI::instance.get();
            return ui && (shown(ui->WinImage) || shown(ui->FailImage));
        };
        for (int f = 0; f < int(seconds / kStep) && !decided(); ++f) {
            const Vec3 at = horse->transform().position();
            const Vec3 gate = gates.child(next)->transform().position();
            if (std::hypot(gate.x - at.x, gate.z - at.z) < 3.f)
                next = (next + 1) % gates.transform().childCount();
            const Vec3 aim = gates.child(next)->transform().position() - at;
            const float wanted = std::atan2(aim.x, aim.z) / kDeg2Rad;
            horse->movementAxis = {std::clamp(deltaAngle(horse->heading(), wanted) / 25.f, -1.f, 1.f), 1.f};
            if (horse->speedIndex() != pace) horse->setSpeedIndex(pace);
            frames(1);
            riddenFor = float(f + 1) * kStep;
            if (horse->checkpointsCrossed != counted) {
                counted = horse->checkpointsCrossed;
                order.push_back(nearest(gates, horse->transform().position()));
            }
        }
        return order;
    }

    float riddenFor = 0.f; // seconds from the doors to the deciding gate
    static bool shown(const Ref<Entity>& e) { return e && e->activeInHierarchy(); }
    static int nearest(Entity& gates, const Vec3& at) {
        int best = 0;
        for (size_t i = 1; i < gates.transform().childCount(); ++i)
            if (glm::distance(gates.child(i)->transform().position(), at) <
                glm::distance(gates.child(size_t(best))->transform().position(), at))
                best = int(i);
        return best;
    }
};

TEST_F(RaceSceneRideTest, LevelOneAloneIsWonAtTheEighthGate) {
    GameManager* gm = start(1);
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->AIHorses[0]->activeSelf());
    EXPECT_FALSE(gm->AIHorses[1]->activeSelf());
    frames(int(3.2f / kStep));
    const std::vector<int> order = ride(*gm, 4, 60.f);
    ASSERT_NE(game::GameUI::instance.get(), nullptr);
    EXPECT_TRUE(shown(game::GameUI::instance->WinImage))
        << "the race was not won; gates counted " << order.size();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The start pass put the arch up on the gate the race ends at, and only there.
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(gm->waypoints->child(i)->child(0)->activeSelf(), i == 7) << i;
    EXPECT_FALSE(shown(game::GameUI::instance->FailImage));
    frames(int(4.f / kStep));
    EXPECT_TRUE(gm->isGameOver);
    EXPECT_FALSE(gm->FailDone);
    EXPECT_EQ(Prefs::getInt(game::keys::levelsPlayedCh2), 1) << "the win was not recorded";
}

TEST_F(RaceSceneRideTest, BothOpponentsAreBeatenAtTheGallopButNotAtTheCanter) {
    for (int pace : {4, 3}) {
        SCOPED_TRACE(pace == 4 ? "at the gallop" : "at the canter");
        Prefs::setInt(game::keys::levelsPlayedCh2, 4);
        GameManager* gm = start(3);
        ASSERT_NE(gm, nullptr);
        frames(int(3.2f / kStep));
        const std::vector<int> order = ride(*gm, pace, 120.f);
        ASSERT_EQ(order.size(), 12u) << "the race was not decided";
        const int a0 = gm->AIHorses[0]->getComponent<game::RaceOpponent>()->checkpointsCrossed;
        const int a1 = gm->AIHorses[1]->getComponent<game::RaceOpponent>()->checkpointsCrossed;
        EXPECT_EQ(shown(game::GameUI::instance->WinImage), pace == 4)
            << "opponents at " << a0 << " and " << a1 << " of 12";
        EXPECT_GT(std::max(a0, a1), 8) << "the opponents hardly raced";
    }
}

// The starting gate stands on the going behind the line; left there, the horses would meet it again
// at the end of the first lap. It goes while they are away, and the race past it is ridden through.
TEST_F(RaceSceneRideTest, TheStartingGateLeavesTheGoingWhileTheHorsesAreAway) {
    Prefs::setInt(game::keys::levelsPlayedCh2, 4);
    GameManager* gm = start(4);
    ASSERT_NE(gm, nullptr);
    Entity* gate = findEntity("StartGate");
    ASSERT_NE(gate, nullptr);
    const content::TrackPlan plan = content::TrackPlan::load();
    const content::TrackPoint stall = content::TrackBuilder::stall(plan, 1);
    // Towards the outer rail from the middle stall; the infield is below zero.
    auto across = [&] { return glm::dot(gate->transform().position() - stall.position, stall.outward()); };
    EXPECT_NEAR(across(), 0.f, 0.01f);
    frames(int(3.2f / kStep));
    EXPECT_NEAR(across(), 0.f, 0.01f) << "the gate went with the horses still in it";
    const std::vector<int> order = ride(*gm, 4, 120.f);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}))
        << "the race over the start line again was not ridden through";
    const float gateHalfWidth = content::TrackBuilder::kStallWidth * 1.5f;
    EXPECT_LT(across(), -(plan.width * 0.5f + gateHalfWidth)) << "the gate is still on the going";
}

// Beside the distance and the rivals' counts: the lap out of the race's laps and the player's place,
// horses on one count ranked by who is nearer the gate they make for. In the starting gate, and
// while the rivals only reach the start line, there is no place yet.
TEST_F(RaceSceneRideTest, TheLapAndThePlaceFollowTheCounts) {
    Prefs::setInt(game::keys::levelsPlayedCh2, 4);
    GameManager* gm = start(10); // 26 gates: two laps and two gates of a third
    ASSERT_NE(gm, nullptr);
    frames(int(3.2f / kStep));
    auto text = [](const char* name) {
        Entity* e = findEntity(name);
        ui::Text* t = e ? e->getComponent<ui::Text>() : nullptr;
        return t ? t->text : std::string("(none)");
    };
    auto* me = gm->rider->getComponent<MAnimal>();
    auto* a0 = gm->AIHorses[0]->getComponent<game::RaceOpponent>();
    auto* a1 = gm->AIHorses[1]->getComponent<game::RaceOpponent>();
    struct Case {
        int me, a0, a1;
        const char *lap, *place;
    } cases[] = {
        {0, 0, 0, "1/3", "-"},      {0, 1, 1, "1/3", "-"},     {0, 2, 1, "1/3", "3rd"},
        {1, 0, 0, "1/3", "1st"},    {1, 1, 1, "1/3", nullptr}, {12, 13, 11, "1/3", "2nd"},
        {13, 14, 14, "2/3", "3rd"}, {25, 24, 3, "3/3", "1st"}, {26, 30, 30, "3/3", "3rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.me) + " against " + std::to_string(c.a0) + " and " +
                     std::to_string(c.a1));
        me->checkpointsCrossed = c.me;
        a0->checkpointsCrossed = c.a0;
        a1->checkpointsCrossed = c.a1;
        frames(1);
        EXPECT_EQ(text(content::hudnames::lapLabel), c.lap);
        if (c.place) {
            EXPECT_EQ(text(content::hudnames::placeLabel), c.place);
        }
    }
    // Level with the opponent that is nearer the gate: behind it; ahead once it is farther.
    me->checkpointsCrossed = a0->checkpointsCrossed = 5;
    a1->checkpointsCrossed = 0;
    const Vec3 gate = gm->waypoints->child(5)->transform().position();
    for (bool nearer : {true, false}) {
        gm->AIHorses[0]->transform().setPosition(gate + Vec3(nearer ? 2.f : 60.f, 0.f, 0.f));
        gm->rider->transform().setPosition(gate + Vec3(0.f, 0.f, 20.f));
        frames(1);
        EXPECT_EQ(text(content::hudnames::placeLabel), nearer ? "2nd" : "1st");
    }
}

// Side by side in the starting gate nobody is ahead: no place shows before the doors open, nor
// while the horses come up to the start line level (a rival counts it a stride before the player
// does); once over it the place is there.
TEST_F(RaceSceneRideTest, NoPlaceShowsUntilThePlayerIsOverTheStartLine) {
    Prefs::setInt(game::keys::levelsPlayedCh2, 4);
    GameManager* gm = start(10);
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->AIHorses.size(), 2u);
    Entity* label = findEntity(content::hudnames::placeLabel);
    ASSERT_NE(label, nullptr);
    auto* me = gm->rider->getComponent<MAnimal>();
    std::string shownBefore, shownAfter;
    for (int f = 0; f < int(8.f / kStep); ++f) {
        me->movementAxis = {0.f, 1.f};
        if (me->speedIndex() != 4) me->setSpeedIndex(4);
        frames(1);
        const std::string& shown = label->getComponent<ui::Text>()->text;
        if (me->checkpointsCrossed == 0 && shown != "-" && shownBefore.empty())
            shownBefore = shown + " at " + std::to_string(float(f) * kStep) + " s";
        if (me->checkpointsCrossed >= 1) shownAfter = shown;
    }
    EXPECT_TRUE(shownBefore.empty()) << "a place before the start line: " << shownBefore;
    ASSERT_FALSE(shownAfter.empty()) << "the horse never reached the start line";
    EXPECT_TRUE(shownAfter == "1st" || shownAfter == "2nd" || shownAfter == "3rd") << shownAfter;
}

} // namespace
} // namespace gallop::test

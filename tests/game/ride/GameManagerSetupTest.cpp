// Level set-up: chapter content, the hurdle chain, the selected horse with its rank's size and tack,
// the time limit, the stamina ceiling and the race obstacles.
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideLinks.h"
#include "tests/game/ride/RideFixture.h"

namespace gallop::game::test {
namespace {

using SetupTest = RideTest;

// One horse at one rank after a number of levels. The name becomes the test's suffix in gtest, so
// it must be unique and made of letters, digits and underscores. Horses count from 0 and only the
// first five have a tack array, so a case with horse 5 must set allTack, or the test would index
// past the end of its array list.
struct DressCase {
    const char* name;
    int horse, rank, levelsPlayed;
    float scale;                // expected uniform scale of the horse after 0.1 s
    std::vector<int> ownPieces; // pieces of the horse's own tack array that are shown
    bool envir;                 // Envir[0] shown
    bool allTack;               // pieces 0 to 3 of all five arrays shown
};

// RideTest is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class DressTest : public RideTest, public ::testing::WithParamInterface<DressCase> {};

TEST_P(DressTest, ChapterOneSizeTackAndRider) {
    const DressCase& c = GetParam();
    // The rank and the level count go into the store before the scene is built, so that they are
    // there whenever set-up reads them.
    setRank(c.horse, c.rank);
    Prefs::setInt(keys::levelsPlayed, c.levelsPlayed);
    build(1, 2, c.horse);
    frame();
    const bool delayed = gm->isCalling("offRider");
    EXPECT_EQ(delayed, c.rank <= 4 && c.horse <= 4) << "offRider is called by name 0.1 s after start";
    EXPECT_TRUE(shown(gm->riders[1])) << "the player's rider waits beside every horse from the first frame";
    // This passes the 0.1 s after which offRider runs. Size and tack are checked only now because
    // they may still change until then.
    run(0.12f);
    Entity* horse = gm->horses[size_t(c.horse)].get();
    EXPECT_TRUE(horse->activeSelf());
    EXPECT_EQ(gm->rider.get(), horse);
    EXPECT_FLOAT_EQ(horse->transform().localScale().x, c.scale);
    const std::vector<Ref<Entity>>* arrays[5] = {&gm->Horse1Saddle, &gm->Horse2Saddle, &gm->Horse3Saddle,
                                                 &gm->Horse4Saddle, &gm->Horse5Saddle};
    if (c.allTack) {
        for (auto* a : arrays)
            for (auto& piece : *a) EXPECT_TRUE(shown(piece));
    } else {
        const auto& own = *arrays[c.horse];
        for (int p = 0; p < 4; ++p) {
            // Each piece is checked both ways, shown when listed and hidden when not. For
            // rank1_fresh, piece 0 must be visible and pieces 1 to 3 must not.
            const bool want = std::find(c.ownPieces.begin(), c.ownPieces.end(), p) != c.ownPieces.end();
            EXPECT_EQ(shown(own[size_t(p)]), want) << "piece " << p;
        }
    }
    EXPECT_TRUE(shown(gm->riders[1])) << "the tack rule never sends the player's rider off";
    // The rider's size is read as its overall scale, parents included, and not as its local scale,
    // so it can be compared directly with the horse's.
    EXPECT_FLOAT_EQ(gm->riders[1]->transform().lossyScale().x, c.scale) << "the rider is sized to its horse";
    EXPECT_EQ(shown(gm->Envir[0]), c.envir);
    ASSERT_FALSE(display->infos.empty());
    EXPECT_EQ(display->infos.front().time, 62) << "the clock shows level 2's time before it runs";
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, DressTest,
    ::testing::Values(DressCase{"rank1_fresh", 0, 1, 0, 0.8f, {0}, false, false},
                      DressCase{"rank5", 0, 5, 0, 1.f, {0, 1, 2, 3}, true, false},
                      DressCase{"sixthHorse", 5, 1, 0, 1.f, {}, false, true},
                      DressCase{"rank3_thirteenLevels", 0, 3, 13, 0.9f, {0, 2, 3}, true, false},
                      DressCase{"horse2_rank4_nineLevels", 2, 4, 9, 0.95f, {0, 2, 3}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupTest, RiderGetsTheSelectedHorsesMountAndManagerIsPublished) {
    build(1, 1, 3);
    frame();
    auto* mount = gm->horses[3]->getComponentInChildren<MMount>(true);
    EXPECT_EQ(gm->riders[1]->getComponent<MRider>()->mount(), mount);
    EXPECT_EQ(GameManager::instance.get(), gm);
    EXPECT_FALSE(shown(gm->chapters[1])) << "chapter 1 hides the race content";
    EXPECT_TRUE(shown(gm->chapters[0]));
    EXPECT_FLOAT_EQ(audio->bgmSource->volume, 0.15f) << "the music goes down for the ride";
    // Exactly one of the six horses may be visible. A second one left active would fail here even
    // though the selected horse is right.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(gm->horses[size_t(i)]), i == 3);
}

TEST_F(SetupTest, StartLiftsAPauseLeftByTheSceneBefore) {
    // Both settings belong to the engine, not to the scene, so a new ride would stay silent and
    // frozen unless its start lifted them.
    Audio::setPaused(true);
    Time::setScale(0.f);
    build(2, 1);
    frame();
    EXPECT_FALSE(Audio::paused());
    EXPECT_EQ(Time::scale(), 1.f);
}

TEST_F(SetupTest, HurdlesAreLinkedInRidingOrder) {
    build(1, 1, 0, 3);
    frame();
    // The chain runs 0, 1, 2. The ride begins at the first hurdle, and the last is the one marked
    // final and the one without a successor.
    EXPECT_EQ(RideLinks::currentHurdle(), &hurdles[0]->transform());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(hurdles[size_t(i)]->activeSelf());
        EXPECT_EQ(hurdle(i)->isFinal, i == 2);
    }
    EXPECT_EQ(hurdle(0)->nextHurdle.get(), hurdle(1));
    EXPECT_EQ(hurdle(1)->nextHurdle.get(), hurdle(2));
    EXPECT_FALSE(hurdle(2)->nextHurdle);
    EXPECT_EQ(hurdle(0)->PUScript.get(), coin(0)) << "the first coin is out and found at start";
    EXPECT_FALSE(hurdle(1)->PUScript) << "a hidden coin is found when its hurdle is passed";
}

TEST_F(SetupTest, TestingPlaysTheTestLevelWhateverWasSelected) {
    build(1, 2);
    // The override is set after build() and before the first frame, where the manager picks the
    // level. Level 4 means a 64 s limit and the child at index 3, and the selected level 2, at
    // index 1, stays hidden.
    gm->Testing = true;
    gm->TestLevel = 4;
    frame();
    EXPECT_EQ(GameManager::LevelNo, 4);
    EXPECT_EQ(gm->remainingTime, 64);
    EXPECT_TRUE(levels->child(3)->activeSelf());
    EXPECT_FALSE(levels->child(1)->activeSelf());
}

TEST_F(SetupTest, FreeRoamFirstPlayStoresThirtySeconds) {
    build(3, 1);
    // With nothing stored, the first frame falls back to 30 s and writes that to the store in
    // memory. The file has no such key yet, so the disk check reads 0.
    frame();
    EXPECT_EQ(gm->Chapter3Time, 30);
    EXPECT_EQ(gm->remainingTime, 30);
    EXPECT_EQ(Prefs::getInt(keys::ch3Time), 30);
    EXPECT_EQ(onDisk(keys::ch3Time), 0) << "the free-roam time waits for another writer's flush";
    EXPECT_FALSE(shown(gm->chapters[1]));
    EXPECT_TRUE(shown(gm->chapters[0]));
}

TEST_F(SetupTest, FreeRoamUsesTheStoredTime) {
    Prefs::setInt(keys::ch3Time, 90);
    build(3, 1);
    frame();
    EXPECT_EQ(gm->remainingTime, 90);
    EXPECT_EQ(Prefs::getInt(keys::ch3Time), 90);
}

TEST_F(SetupTest, RaceStartsFromTheRaceTimeAndShowsAllTack) {
    // Horse 1 is selected, yet the array checked below belongs to another horse: a race shows the
    // tack without regard to the selection.
    build(2, 3, 1);
    // The race clock comes from this field, 200 s here, and not from the level's own time. It must
    // be set before the first frame reads it.
    gm->Chapter3Time = 200;
    frame();
    EXPECT_EQ(gm->remainingTime, 200);
    EXPECT_FALSE(shown(gm->chapters[0]));
    EXPECT_TRUE(shown(gm->chapters[1]));
    for (auto& piece : gm->Horse3Saddle) EXPECT_TRUE(shown(piece));
    EXPECT_TRUE(shown(gm->riders[1]));
}

// The budgets listed fit 6 + 2 x level: level 4 gives 14 and level 10 gives 26. In these cases
// obstacle 3 appears at 14, 1 at 18, 2 at 22 and 0 at 26, so a larger budget adds obstacles and
// takes none away.
struct BudgetCase {
    int level, budget;
    std::vector<int> shownHudles;
};

TEST_F(SetupTest, RaceObstaclesFollowTheWaypointBudget) {
    const std::vector<BudgetCase> cases = {
        {1, 8, {}},      {3, 12, {}},        {4, 14, {3}},           {5, 16, {3}},
        {6, 18, {1, 3}}, {8, 22, {1, 2, 3}}, {10, 26, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        World::reset();
        // No frame is run here. Budget and obstacles must be settled as soon as the scene is
        // built, unlike the clock, which waits for the first frame.
        build(2, c.level);
        EXPECT_EQ(GameManager::Ch2Waypointcounter, c.budget);
        for (int i = 0; i < 4; ++i) {
            const bool want = std::find(c.shownHudles.begin(), c.shownHudles.end(), i) != c.shownHudles.end();
            EXPECT_EQ(shown(gm->Hudles[size_t(i)]), want) << "Hudles[" << i << "]";
        }
    }
}

// A ceiling of 0 stands for chapter 1, where stamina is not set up: PstaminaMax stays 0 and the
// bar keeps its maximum of 1.
struct CeilingCase {
    int chapter, horse;
    float ceiling; // the bar is left untouched when 0
};

TEST_F(SetupTest, StaminaCeilingByHorse) {
    const std::vector<CeilingCase> cases = {{2, 0, 3.f}, {3, 4, 11.f}, {2, 5, 13.f}, {1, 4, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", horse " + std::to_string(c.horse));
        World::reset();
        build(c.chapter, 1, c.horse);
        EXPECT_FLOAT_EQ(gm->PstaminaMax, c.ceiling);
        EXPECT_FLOAT_EQ(bar->maxValue, c.ceiling > 0.f ? c.ceiling : 1.f) << "chapter 1 leaves the bar alone";
    }
}

TEST_F(SetupTest, BrokenSceneIsLoggedAndDoesNotStopTheRide) {
    build(1, 9, 5); // no ninth level, no "Levels" child for it
    // The selected horse has index 5, so cutting the list to three puts it out of range, and the
    // single saddle piece leaves the other indices of that array empty. The damage is done before
    // the first frame so that set-up has to cope with it.
    gm->horses.resize(3);
    gm->Horse2Saddle.resize(1);
    // Counting from here leaves out whatever build() logged and keeps the errors of the first
    // frame and the 0.2 s after it.
    const int errors = Log::errorCount();
    frame();
    run(0.2f);
    EXPECT_GT(Log::errorCount(), errors);
    EXPECT_EQ(gm->remainingTime, 120) << "an empty level of the default time stands in";
    // The 0.2 s before this do not count towards the clock. One tick after the start takes the
    // default 120 to 119, which shows that the ride still runs.
    gm->StartTimer();
    run(1.01f);
    EXPECT_EQ(gm->remainingTime, 119);
}

} // namespace
} // namespace gallop::game::test

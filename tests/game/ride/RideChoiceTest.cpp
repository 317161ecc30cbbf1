// The ride choice's one writer and the chapters' records: what a choice writes, what it refuses
// and keeps, and how stored progress is read against the levels the content holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"
#include "game/ride/RideSelection.h"
#include "tests/support/game/RideWorld.h"

namespace gallop::game::test {
namespace {

// Every check goes through GameManager's static fields, which outlive a single test, so each test
// sets up the choice it depends on.
class RideChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { world.open("choice"); }
    void TearDown() override { world.close(); }
    // Compares chapter, level and waypoints together, so a choice that was only partly written
    // fails here.
    static void expectChoice(int chapter, int level, int waypoints) {
        EXPECT_EQ(GameManager::ChapterNo, chapter);
        EXPECT_EQ(GameManager::LevelNo, level);
        EXPECT_EQ(GameManager::Ch2Waypointcounter, waypoints);
    }
    RideWorld world;
};

// The 2.4 choice and horse 3 come first so that reset has something to undo. The 8 waypoints
// belong to the reset state: level 8 by the lengths in the next test would give 22.
TEST_F(RideChoiceTest, AFreshProcessRidesChapterOneLevelEight) {
    RideChoice::choose(2, 4);
    RideSelection::horseIndex = 3;
    RideChoice::reset();
    expectChoice(1, 8, 8);
    EXPECT_EQ(RideSelection::horseIndex, 0);
}

// The lengths fit 6 + 2 x level whatever the chapter: level 3 gives 12 and level 21 gives 48.
TEST_F(RideChoiceTest, ALevelComesWithItsRaceLengthInEveryChapter) {
    const int lengths[][3] = {{1, 1, 8}, {2, 3, 12}, {2, 5, 16}, {2, 21, 48}, {3, 1, 8}, {1, 7, 20}};
    for (const auto& l : lengths) {
        ASSERT_TRUE(RideChoice::choose(l[0], l[1]));
        expectChoice(l[0], l[1], l[2]);
    }
    // The chapter cards change the chapter alone.
    ASSERT_TRUE(RideChoice::chooseChapter(2));
    // Level 7 and its 20 waypoints are left over from the last row of the table, so that row has
    // to stay last or this line must change with it.
    expectChoice(2, 7, 20);
}

// Each refused pair breaks one limit only, and the check after each shows 2.4 with its 14
// waypoints still standing.
TEST_F(RideChoiceTest, ARefusedChoiceKeepsTheOneBeforeWhole) {
    Chapters::setLevels(1, 5);
    Chapters::setLevels(2, 20);
    ASSERT_TRUE(RideChoice::choose(2, 4));
    struct Refused {
        int chapter, level;
    };
    // No chapter 0 or 4; no level 0; no course past the content's fifth; no race past its twentieth.
    for (const Refused r : {Refused{0, 1}, Refused{4, 1}, Refused{2, 0}, Refused{1, 6}, Refused{2, 21}}) {
        SCOPED_TRACE(std::to_string(r.chapter) + "." + std::to_string(r.level));
        EXPECT_FALSE(RideChoice::choose(r.chapter, r.level));
        expectChoice(2, 4, 14);
    }
    // Without a count from the content the race rules still judge only four laps.
    Chapters::forgetLevels();
    // The same 2.21 was refused above while the content's count was 20; with the count forgotten
    // it passes, and 22 is the first level refused.
    EXPECT_TRUE(RideChoice::choose(2, 21));
    EXPECT_FALSE(RideChoice::choose(2, 22));
    expectChoice(2, 21, 48);
}

// Neither 22 nor 0 replaces the 10 already held, so a count is dropped through forgetLevels and
// not by setting zero. mostLevels stays at 21 whatever the content's count is.
TEST_F(RideChoiceTest, ALevelCountTheRulesCannotJudgeIsRefused) {
    Chapters::setLevels(2, 10);
    Chapters::setLevels(2, 22); // a fifth lap
    Chapters::setLevels(2, 0);
    EXPECT_EQ(Chapters::of(2).levels, 10);
    EXPECT_EQ(Chapters::mostLevels(2), 21);
}

struct DoneCase {
    int levels; // from the content; 0: none published
    // The marker must differ from every stored value in the table, as it also serves as the
    // default when the key is read back.
    int stored; // -1000: never stored
    int done;
    bool level1Open, lastOpen;
};

// Progress is held between 0 and the content's count: with 20 levels, -7 reads as 0 and 5000 as
// 20. With no count only the lower bound applies, so 12 stays 12.
TEST_F(RideChoiceTest, StoredProgressIsReadWithinTheLevelsThereAre) {
    const DoneCase cases[] = {
        {20, -1000, 0, true, false}, {20, 0, 0, true, false},  {20, -7, 0, true, false},
        {20, 19, 19, true, true},    {20, 20, 20, true, true}, {20, 5000, 20, true, true},
        {5, 12, 5, true, true},      {0, 12, 12, true, false}, {0, -4, 0, true, false},
    };
    for (const DoneCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, stored " + std::to_string(c.stored));
        // Key and count are both cleared on each pass, or a "never stored" or "none published" row
        // would inherit the row before.
        Prefs::remove(keys::levelsPlayed);
        if (c.stored != -1000) Prefs::setInt(keys::levelsPlayed, c.stored);
        Chapters::forgetLevels();
        if (c.levels) Chapters::setLevels(1, c.levels);
        EXPECT_EQ(Chapters::levelsDone(1), c.done);
        EXPECT_EQ(Chapters::levelOpen(1, 1), c.level1Open);
        // Level 20 stands in as the last level when no count is set; 12 levels done leave it
        // closed, while 19 done open it.
        EXPECT_EQ(Chapters::levelOpen(1, c.levels ? c.levels : 20), c.lastOpen);
        EXPECT_FALSE(Chapters::levelOpen(1, 0));
        // Reading must not write the bounded value back: a stored 5000 is reported as 20 but stays
        // 5000 in the store.
        EXPECT_EQ(Prefs::getInt(keys::levelsPlayed, -1000), c.stored);
    }
    // Free roam has no levels to count.
    Prefs::setInt(keys::ch3Time, 90);
    EXPECT_EQ(Chapters::levelsDone(3), 0);
}

// The notice normally belongs to level 12. A count of 20 leaves it there, and a count of 5 moves
// it to level 5 so that it can still be reached.
TEST_F(RideChoiceTest, ANoticePastTheLastLevelComesAtTheLastLevel) {
    EXPECT_STREQ(Chapters::notice(1, 12), "RaceMode & Challenge Mode Is Unlocked");
    Chapters::setLevels(1, 20);
    EXPECT_EQ(Chapters::notice(1, 11), nullptr);
    EXPECT_STREQ(Chapters::notice(1, 12), "RaceMode & Challenge Mode Is Unlocked");
    Chapters::setLevels(1, 5);
    EXPECT_EQ(Chapters::notice(1, 12), nullptr);
    EXPECT_STREQ(Chapters::notice(1, 5), "RaceMode & Challenge Mode Is Unlocked");
    // Chapter 2's opening level moves with the notice, so the two agree on 5.
    EXPECT_EQ(Chapters::opensAt(2), 5);
    Chapters::setLevels(2, 3);
    EXPECT_STREQ(Chapters::notice(2, 3), "First Hurdle Is unlocked");
    EXPECT_EQ(Chapters::notice(2, 4), nullptr) << "the race has only three levels";
}

// Goes from number to scene and back to number, so two chapters sharing a scene name would fail; a
// scene that is no ride gives null.
TEST_F(RideChoiceTest, EachRideSceneKnowsItsChapter) {
    for (int c = 1; c <= Chapters::kCount; ++c) {
        const ChapterRecord* ridden = Chapters::ridden(Chapters::of(c).scene);
        ASSERT_NE(ridden, nullptr);
        EXPECT_EQ(ridden->number, c);
    }
    EXPECT_EQ(Chapters::ridden("Home"), nullptr);
    EXPECT_STREQ(Chapters::of(1).scene, "PlayScene");
    EXPECT_STREQ(Chapters::of(2).scene, "RaceScene");
    EXPECT_STREQ(Chapters::of(3).scene, "FreeRoam");
}

} // namespace
} // namespace gallop::game::test

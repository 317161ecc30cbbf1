/*
 * Checks the panel that follows a won ride: the figures it shows, the random bonus, and the reward
 * paid into the account, once for the ride and once more for a watched ad. The tests set the
 * ride's fields by hand, call Show() and run a frame, in which the panel appears, fills in, pays
 * and pauses the sound. The balance outlives World::reset(), so a test that rebuilds the world
 * compares it with the value from before.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/PrefStore.h"
#include "game/progress/CashBank.h"
#include "game/progress/ProgressKeys.h"
#include "tests/game/ui/UiFixture.h"

namespace gallop::game::test {

namespace {
// The fields from remaining to chapter3Time are put into the ride; time, base and deduction are
// what the panel must make of them.
struct Outcome {
    int chapter;
    int remaining;
    int cash, faults, myScore, chapter3Time;
    const char* time;
    int base, deduction;
};
} // namespace

TEST_F(UiTest, RewardIsBaseCashPlusBonusLessFaults) {
    // Chapter 1 shows the time used, 120 - 80 = 40 s, and takes 50 for each fault. Chapter 2 has a
    // fixed base of 100, whatever the cash and faults. Chapter 3 pays 100 for each point, so 4
    // points make 400.
    const Outcome cases[] = {
        // 6 coins of 100, 1 fault, 80 of 120 s left.
        {1, 80, 600, 1, 0, 300, "00 : 40", 600, 50},
        {1, 0, 0, 3, 0, 300, "02 : 00", 0, 150}, // no floor: this reward is negative
        {2, 37, 300, 2, 0, 300, "00 : 00", 100, 0},
        {3, 0, 0, 0, 4, 60, "01 : 00", 400, 0},
    };
    for (const Outcome& c : cases) {
        World::reset();
        build(c.chapter);
        gm->remainingTime = c.remaining;
        gm->collectedCash = c.cash;
        gm->penalties = c.faults;
        gm->MyScore = c.myScore;
        gm->Chapter3Time = c.chapter3Time;
        const int before = CashBank::AccountBalance();
        complete->Show();
        frame();
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", base " + std::to_string(c.base));
        EXPECT_TRUE(shown(&complete->entity()));
        EXPECT_EQ(text(complete->timeLabel), c.time);
        EXPECT_EQ(complete->totalCash, c.base);
        EXPECT_EQ(complete->penalties, c.deduction);
        // The bonus is drawn at random, so the total is checked against the bonus the panel itself
        // drew.
        EXPECT_EQ(complete->TotalReward, c.base + complete->Bonus - c.deduction);
        EXPECT_EQ(text(complete->cashLabel), std::to_string(c.base));
        EXPECT_EQ(text(complete->penaltiesLabel), std::to_string(c.faults));
        EXPECT_EQ(text(complete->bonus), std::to_string(complete->Bonus));
        EXPECT_EQ(text(complete->totalreward), std::to_string(complete->TotalReward));
        EXPECT_EQ(CashBank::AccountBalance(), before + complete->TotalReward);
        EXPECT_TRUE(Audio::paused());
    }
}

TEST_F(UiTest, BonusIsFiftyOneHundredOrOneFifty) {
    std::set<int> seen;
    // If the three values are equally likely, sixty draws all but rule out missing one.
    for (int i = 0; i < 60; ++i) {
        World::reset();
        build(2);
        // Called directly: it sets the bonus within the call, so no frame is needed.
        complete->ShowDelayed();
        seen.insert(complete->Bonus);
    }
    EXPECT_EQ(seen, (std::set<int>{50, 100, 150}));
}

TEST_F(UiTest, RewardIsPaidOnceWhenThePanelIsShownTwice) {
    build(1);
    gm->collectedCash = 600;
    gm->remainingTime = 80;
    complete->Show();
    complete->Show(); // the HUD asked, and the ads manager asks again after its ad
    frame();
    const int paid = CashBank::AccountBalance();
    const std::string shownTotal = text(complete->totalreward);
    // The earlier pair fell within one frame; this call comes after the payment. An unchanged
    // total also shows that no new bonus was added.
    complete->Show();
    frame();
    EXPECT_EQ(CashBank::AccountBalance(), paid);
    EXPECT_EQ(paid, complete->TotalReward);
    EXPECT_EQ(text(complete->totalreward), shownTotal);
}

TEST_F(UiTest, FillsInAtTheNextTimedCallsNotAtOnce) {
    build(3);
    complete->Show();
    EXPECT_FALSE(shown(&complete->entity()));
    EXPECT_EQ(CashBank::AccountBalance(), 0);
    frame();
    EXPECT_TRUE(shown(&complete->entity()));
}

TEST_F(UiTest, RewardedAdPaysTheRewardOnceMore) {
    build(1);
    gm->collectedCash = 600;
    gm->penalties = 1;
    gm->remainingTime = 80;
    complete->Show();
    frame();
    const int reward = complete->TotalReward;
    LevelCompleteUI::RewaredAdwatched = true;
    frame();
    EXPECT_FALSE(LevelCompleteUI::RewaredAdwatched);
    // With a bonus of 100 the reward is 600 + 100 - 50 = 650, and the label and the balance both
    // come to 1300.
    EXPECT_EQ(text(complete->totalreward), std::to_string(2 * reward));
    EXPECT_EQ(CashBank::AccountBalance(), 2 * reward);
    EXPECT_FALSE(shown(complete->rewardedbutton));

    // A late second report pays nothing more.
    LevelCompleteUI::RewaredAdwatched = true;
    frame();
    EXPECT_EQ(CashBank::AccountBalance(), 2 * reward);

    // It reached the disk with no further flush.
    PrefStore fresh;
    // A second store on the same folder sees what is on disk, not what the running store holds in
    // memory.
    fresh.open(dir.string());
    EXPECT_EQ(fresh.getInt(keys::cash), 2 * reward);
}

TEST_F(UiTest, AnAdWatchedBeforeThePanelWaitsForIt) {
    build(2);
    LevelCompleteUI::RewaredAdwatched = true;
    frame(); // the panel is hidden: nothing is consumed
    EXPECT_TRUE(LevelCompleteUI::RewaredAdwatched);
    EXPECT_EQ(CashBank::AccountBalance(), 0);
    complete->Show();
    frame();
    // The second frame leaves room for the waiting ad to be paid after the panel has filled in.
    frame();
    EXPECT_EQ(CashBank::AccountBalance(), 2 * complete->TotalReward);
}

TEST_F(UiTest, LeavingTheSceneLiftsTheAudioPause) {
    build(2);
    complete->Show();
    frame();
    ASSERT_TRUE(Audio::paused());
    World::reset();
    EXPECT_FALSE(Audio::paused());
}

} // namespace gallop::game::test

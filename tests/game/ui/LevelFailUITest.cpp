/*
 * Checks which labels the panel for a lost ride fills in for each chapter and cause, and that it
 * neither pauses the sound nor touches the account.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/progress/CashBank.h"
#include "tests/game/ui/UiFixture.h"

namespace gallop::game::test {

TEST_F(UiTest, FailPanelSaysWhyTheRideFailed) {
    struct Case {
        int chapter;
        int remaining;
        const char* yours;
        const char* allowed;
        const char* mine;
        bool reason;
    };
    // Chapter 1 sets the 4 faults against the level's 3 allowed, and gives the reason when no time
    // is left. Chapter 3 uses the same two labels for the rivals' scores, 5 and 6, beside the
    // player's 2.
    const Case cases[] = {
        {1, 12, "0 4", "0 3", "-", false}, // too many faults
        {1, 0, "0 4", "0 3", "-", true},   // the clock ran out
        {3, 0, "5", "6", "2", false},      // the free-roam race lost
        {2, 0, "-", "-", "-", false},
    };
    for (const Case& c : cases) {
        World::reset();
        build(c.chapter);
        // The dash marks a label the panel has not written, which is what chapter 2 expects of all
        // three.
        for (auto* t :
             {&failPanel->yourPenaltiesLabel, &failPanel->allowedPenaltiesLabel, &failPanel->myscore})
            (*t)->text = "-";
        gm->remainingTime = c.remaining;
        gm->penalties = 4;
        gm->JasonScore = 5;
        gm->StefenScore = 6;
        gm->MyScore = 2;
        failPanel->Show();
        frame();
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + ", " + std::to_string(c.remaining) + " s left");
        EXPECT_TRUE(shown(&failPanel->entity()));
        EXPECT_EQ(text(failPanel->yourPenaltiesLabel), c.yours);
        EXPECT_EQ(text(failPanel->allowedPenaltiesLabel), c.allowed);
        EXPECT_EQ(text(failPanel->myscore), c.mine);
        EXPECT_EQ(shown(reason), c.reason);
        EXPECT_FALSE(Audio::paused());
        EXPECT_EQ(CashBank::AccountBalance(), 0);
    }
}

} // namespace gallop::game::test

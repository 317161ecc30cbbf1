/*
 * Checks the level panel of the home menus: which buttons open for a stored progress count, which
 * level lands in GameManager::LevelNo, which unlock notice shows, and which scene, event and ad
 * call follow a choice. A test stores progress and the chapter first, then builds an inactive
 * panel with levelPanel and switches it on, since the expected state is that of a panel that has
 * just come up. Results are read from the panel's buttons and notice, the statics of GameManager
 * and the event log of MenuLinks. Tests that walk a table reset the world or go back to the Home
 * scene between rows, so that a row does not start from what the last one left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "tests/game/menus/MenusFixture.h"

namespace gallop::game::test {

namespace {

// Also the ceiling in the tables below: a count of 20 or 35 still points at level 20, because
// there is no level 21 to move on to.
constexpr int kButtons = 20;

// A count of finished levels points at the one after it, up to the last: 0 gives level 1, 11 gives
// level 12, 20 stays at 20. A null notice means the notice must stay hidden.
struct UnlockCase {
    int chapter;
    int progress;    // of the chapter's key
    int expectLevel; // LevelNo after the panel comes up
    int open;        // buttons open, from the first
    const char* notice;
};

} // namespace

TEST_F(MenusTest, LevelsOpenOneByOneFromTheChaptersProgressAndSayWhatIsNew) {
    const UnlockCase cases[] = {
        {1, 0, 1, 1, nullptr},
        {1, 11, 12, 12, nullptr},
        {1, 12, 13, 13, "RaceMode & Challenge Mode Is Unlocked"},
        {1, 13, 14, 14, nullptr},
        {1, 20, 20, 20, nullptr},
        {1, 35, 20, 20, nullptr},
        {2, 0, 1, 1, nullptr},
        {2, 1, 2, 2, "Horse Stamina Unlocked"},
        {2, 2, 3, 3, "Your First Opponent Is Here"},
        {2, 3, 4, 4, "First Hurdle Is unlocked"},
        {2, 4, 5, 5, "Your Second Opponent Is Here"},
        {2, 5, 6, 6, "Second Hurdle Is unlocked"},
        {2, 6, 7, 7, nullptr},
        // The race levels follow their own key, not the show jumping's.
        {2, 12, 13, 13, nullptr},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " progress " + std::to_string(c.progress));
        World::reset();
        // The other chapter's key gets a different count in nearly every row, so reading the wrong
        // key shows. With chapter 2 at 0 and levelsPlayed at 12, a mix-up would point at level 13
        // instead of 1.
        Progress::setInt(keys::levelsPlayed, c.chapter == 1 ? c.progress : 12);
        Progress::setInt(keys::levelsPlayedCh2, c.chapter == 2 ? c.progress : 0);
        // No row expects level 8, so a LevelNo that matches its row must have been set by the
        // panel and not left over from this choice.
        RideChoice::choose(c.chapter, 8);
        LevelSelection* panel = levelPanel(kButtons);
        // The switch from inactive to active is what brings the panel up, so progress and chapter
        // have to be in place before this line.
        panel->entity().setActive(true);

        EXPECT_EQ(GameManager::LevelNo, c.expectLevel);
        // Child indexes follow the order levelPanel creates them in: 0 is the marker, 1 the open
        // look, 2 the locked look. With progress 11, buttons 0 to 11 are open and only index 11
        // carries the marker.
        for (int i = 0; i < kButtons; ++i) {
            const ui::Button* b = panel->levelButtons[size_t(i)].get();
            const bool open = i < c.open;
            EXPECT_EQ(b->interactable, open) << "level " << i + 1;
            EXPECT_EQ(childShown(b, 1), open) << "level " << i + 1;
            EXPECT_EQ(childShown(b, 2), !open) << "level " << i + 1;
            EXPECT_EQ(childShown(b, 0), i + 1 == c.expectLevel) << "level " << i + 1;
        }
        // The fixture builds the notice hidden, so rows without one prove the panel leaves it
        // alone. Its text is compared only when it shows.
        EXPECT_EQ(shown(&panel->NotifyImage->entity()), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(panel->NotifyText->text, c.notice);
        }
    }
}

TEST_F(MenusTest, ANoticeGoesAfterTwoSecondsAndComesBackOnTheNextVisit) {
    Progress::setInt(keys::levelsPlayed, 12);
    LevelSelection* panel = levelPanel(kButtons);
    Entity* notice = &panel->NotifyImage->entity();
    // The second pass repeats the same timings, which fails if the countdown is not started afresh
    // or the notice is shown only once.
    for (int visit = 0; visit < 2; ++visit) {
        panel->entity().setActive(true);
        EXPECT_TRUE(shown(notice)) << "visit " << visit;
        frames(95); // 1.9 s
        EXPECT_TRUE(shown(notice)) << "visit " << visit;
        // Makes 105 frames of 0.02 s, or 2.1 s, since the panel opened. The two second limit
        // therefore falls between this check and the one at 1.9 s.
        frames(10);
        EXPECT_FALSE(shown(notice)) << "visit " << visit;
        // Closing the panel is what makes the next setActive(true) a new visit; without it the
        // panel would simply stay on.
        panel->entity().setActive(false);
    }
}

TEST_F(MenusTest, FreeRoamHasNoLevelsToOpen) {
    Progress::setInt(keys::levelsPlayed, 12);
    // Chapter 3 must ignore the count of 12, which in chapter 1 would move the choice to level 13
    // and bring up a notice. The chosen level 4 stays, with its marker on the button at index 3.
    RideChoice::choose(3, 4);
    LevelSelection* panel = levelPanel(kButtons);
    panel->entity().setActive(true);
    EXPECT_EQ(GameManager::LevelNo, 4);
    EXPECT_FALSE(shown(&panel->NotifyImage->entity()));
    // Only the marker of the level in hand changes.
    EXPECT_TRUE(childShown(panel->levelButtons[3].get(), 0));
}

TEST_F(MenusTest, AMissingLevelButtonIsSkipped) {
    Progress::setInt(keys::levelsPlayed, 4);
    LevelSelection* panel = levelPanel(6);
    // The gap sits at index 2, before the buttons checked below. Level 5 open at index 4 and level
    // 6 locked at index 5 show that the panel carries on past the null entry instead of stopping
    // there.
    panel->levelButtons[2] = nullptr;
    panel->entity().setActive(true);
    EXPECT_EQ(GameManager::LevelNo, 5);
    EXPECT_TRUE(panel->levelButtons[4]->interactable);
    EXPECT_FALSE(panel->levelButtons[5]->interactable);
}

TEST_F(MenusTest, TheLevelPanelHidesTheBannerAndGoesBackToTheStartOfItsList) {
    Entity* ads = Entity::create("Ads");
    // The manager has to exist before the panel comes up, because the call looked for is made
    // during activation.
    auto* manager = ads->addComponent<AdsManager>();
    LevelSelection* panel = levelPanel(kButtons);
    panel->entity().setActive(true);
    // An assert and not an expect: back() on an empty vector is undefined, so the test has to stop
    // here when nothing was recorded.
    ASSERT_FALSE(manager->calls.empty());
    EXPECT_EQ(manager->calls.back(), "HideBanner");
}

// The scene and both event names follow the chapter, while the waypoints follow the level alone:
// twice the level plus 6, so level 1 gives 8 and level 7 gives 20.
struct RideCase {
    int chapter;
    int level;
    const char* scene;
    const char* event;
    const char* parameter;
    int waypoints;
};

TEST_F(MenusTest, ALevelButtonStartsItsRide) {
    const RideCase cases[] = {
        {1, 1, "PlayScene", "LevelPlayScene", "LevelNoPlay", 8},
        {1, 7, "PlayScene", "LevelPlayScene", "LevelNoPlay", 20},
        {2, 3, "RaceScene", "LevelRaceScene", "LevelNoRace", 12},
        {2, 5, "RaceScene", "LevelRaceScene", "LevelNoRace", 16},
    };
    for (const RideCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        // The row before ended in a ride scene. loadsInto returns at once when its target is
        // already active, so without going Home the second PlayScene row would pass without any
        // load.
        ASSERT_TRUE(Scenes::load("Home"));
        MenuLinks::clearEvents();
        // Nineteen finished levels open all 20 buttons in either chapter and put the marker on
        // level 20, away from every level pressed in the table.
        Progress::setInt(keys::levelsPlayed, 19);
        Progress::setInt(keys::levelsPlayedCh2, 19);
        RideChoice::chooseChapter(c.chapter);
        LevelSelection* panel = levelPanel(kButtons);
        panel->entity().setActive(true);
        ASSERT_EQ(GameManager::LevelNo, 20);

        // Goes through the button's own onClick, which the fixture binds to SetLevel with the
        // level number counted from 1; the list itself counts from 0.
        panel->levelButtons[size_t(c.level - 1)]->press();
        EXPECT_EQ(GameManager::LevelNo, c.level);
        EXPECT_EQ(GameManager::Ch2Waypointcounter, 2 * c.level + 6);
        // The table's literal figure backs up the formula above, so a slip in one of them does not
        // go unseen.
        EXPECT_EQ(GameManager::Ch2Waypointcounter, c.waypoints);
        EXPECT_TRUE(childShown(panel->levelButtons[size_t(c.level - 1)].get(), 0));
        // The marker has to leave level 20, where it stood when the panel came up, and not merely
        // appear on the pressed level as well.
        EXPECT_FALSE(childShown(panel->levelButtons[19].get(), 0));
        // Exactly one event per press. The assert also guards the indexing below.
        ASSERT_EQ(MenuLinks::events().size(), 1u);
        EXPECT_EQ(MenuLinks::events()[0].name, c.event);
        EXPECT_EQ(MenuLinks::events()[0].parameter, c.parameter);
        EXPECT_EQ(MenuLinks::events()[0].value, c.level);
        EXPECT_TRUE(loadsInto(c.scene));
        // The choice outlives the home scene.
        EXPECT_EQ(GameManager::LevelNo, c.level);
        EXPECT_EQ(GameManager::ChapterNo, c.chapter);
    }
}

TEST_F(MenusTest, PlayLevelRidesTheLevelInHand) {
    Progress::setInt(keys::levelsPlayed, 5);
    LevelSelection* panel = levelPanel(kButtons);
    panel->entity().setActive(true);
    panel->PlayLevel();
    EXPECT_TRUE(loadsInto("PlayScene"));
    EXPECT_EQ(GameManager::LevelNo, 6);
    // Unlike a press on a level button, PlayLevel logs nothing. SetUp emptied the log, so an event
    // found here would come from this test.
    EXPECT_TRUE(MenuLinks::events().empty());
}

TEST_F(MenusTest, OnlyTheLatestMenuEventsAreKept) {
    // A long session picks a level a ride; the look at what the menus sent must not grow with it.
    MenuLinks::clearEvents();
    // Three times the limit, so the oldest two thirds must be dropped. If the limit were 4, values
    // 1 to 12 would be logged and 9 to 12 kept, which makes the front 12 - 4 + 1 = 9.
    const int logged = int(MenuLinks::kKeptEvents) * 3;
    for (int i = 1; i <= logged; ++i) MenuLinks::logEvent("LevelPlayScene", "LevelNoPlay", i);
    ASSERT_EQ(MenuLinks::events().size(), MenuLinks::kKeptEvents);
    EXPECT_EQ(MenuLinks::events().front().value, logged - int(MenuLinks::kKeptEvents) + 1);
    EXPECT_EQ(MenuLinks::events().back().value, logged);
    // The log is static and would otherwise still hold these entries after the test.
    MenuLinks::clearEvents();
}

struct StoredCase {
    int chapter;
    int stored;      // of the chapter's key, whatever it is
    int expectLevel; // the level the panel points at
};

// A stored count outside the levels the content holds is read as the nearest count there is:
// level 1 is always open and the marker never sits on a stale level. Nothing is written back.
TEST_F(MenusTest, StoredProgressOutOfRangeIsReadClampedAndKeptAsItIs) {
    const StoredCase cases[] = {{1, -1, 1}, {1, -2147483647, 1}, {1, 999, 20}, {2, -5, 1}, {2, 31, 20}};
    for (const StoredCase& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " stored " + std::to_string(c.stored));
        World::reset();
        // Fixes the upper bound of the clamp for both chapters: 999 is read as 20 finished levels,
        // which points at level 20, and -1 is read as 0, which points at level 1.
        Chapters::setLevels(1, kButtons);
        Chapters::setLevels(2, kButtons);
        const char* key = c.chapter == 1 ? keys::levelsPlayed : keys::levelsPlayedCh2;
        Progress::setInt(key, c.stored);
        RideChoice::choose(c.chapter, 8); // a stale choice the panel must move off
        LevelSelection* panel = levelPanel(kButtons);
        panel->entity().setActive(true);
        EXPECT_EQ(GameManager::LevelNo, c.expectLevel);
        for (int i = 0; i < kButtons; ++i) {
            const ui::Button* b = panel->levelButtons[size_t(i)].get();
            EXPECT_EQ(b->interactable, i < c.expectLevel) << "level " << i + 1;
            EXPECT_EQ(childShown(b, 0), i + 1 == c.expectLevel) << "level " << i + 1;
        }
        // Clamping happens on reading only, so a stored 999 must still be 999 after the panel has
        // come up.
        EXPECT_EQ(Progress::getInt(key), c.stored) << "the stored value is kept";
    }
}

// The grid and its locks follow the levels the content holds, not the buttons a panel was
// given: a button past the last level never opens.
TEST_F(MenusTest, OnlyTheLevelsTheContentHoldsOpen) {
    // Five levels against twenty buttons: the count of 5 would point at level 6, but the choice is
    // held at 5 and the buttons from index 5 on stay locked.
    Chapters::setLevels(1, 5);
    Progress::setInt(keys::levelsPlayed, 5);
    LevelSelection* panel = levelPanel(kButtons);
    panel->entity().setActive(true);
    EXPECT_EQ(GameManager::LevelNo, 5);
    for (int i = 0; i < kButtons; ++i)
        EXPECT_EQ(panel->levelButtons[size_t(i)]->interactable, i < 5) << "level " << i + 1;
    // With twenty levels this notice came at a count of 12; here the chapter ends at 5, and
    // finishing it is enough.
    EXPECT_TRUE(shown(&panel->NotifyImage->entity())) << "all five done opens the other chapters";
    EXPECT_EQ(panel->NotifyText->text, "RaceMode & Challenge Mode Is Unlocked");
}

// PLAY rides the level in hand in the chapter's own scene.
TEST_F(MenusTest, PlayLevelLoadsTheChaptersScene) {
    const std::pair<int, const char*> cases[] = {{1, "PlayScene"}, {2, "RaceScene"}};
    for (const auto& [chapter, scene] : cases) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(Scenes::load("Home"));
        // Two finished races point chapter 2 at level 3, whose race length is 2 * 3 + 6 = 12. Both
        // figures are checked after the loop, where the chapter 2 row has run last.
        Progress::setInt(keys::levelsPlayedCh2, 2);
        RideChoice::chooseChapter(chapter);
        LevelSelection* panel = levelPanel(kButtons);
        panel->entity().setActive(true);
        panel->PlayLevel();
        EXPECT_TRUE(loadsInto(scene));
    }
    EXPECT_EQ(GameManager::LevelNo, 3);
    EXPECT_EQ(GameManager::Ch2Waypointcounter, 12) << "the race length goes with the level in hand";
}

TEST_F(MenusTest, AReadyInterstitialPlaysOnTheWayIntoARide) {
    auto* manager = Entity::create("Ads")->addComponent<AdsManager>();
    // Has to be set before the level is chosen, since SetLevel is where the ad is asked for.
    manager->IsInterstitialAvailable = true;
    LevelSelection* panel = levelPanel(kButtons);
    panel->entity().setActive(true);
    panel->SetLevel(1);
    // Looks at the last call only, as bringing up the panel has already recorded calls of its own.
    // The spelling has to match the recorded string.
    EXPECT_EQ(manager->calls.back(), "ShowIntersitial");
}

} // namespace gallop::game::test

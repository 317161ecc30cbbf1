/*
 * Runs the chapter cards, the home panels, the free roam bar and the main menu's ad calls against
 * saved progress. A test sets the save and any static choice first, then brings the menu up,
 * usually steps a frame, and reads back buttons, panels or the fake ads' call list. Progress and
 * the statics such as ChapterSelection::chapterIndex are not part of the world, so a World::reset
 * between the cases of a table does not put them back. Each table therefore sets what its cases
 * depend on, and the order of its rows can matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HomePanels.h"
#include "game/menus/Mainmenu.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ui/HomeReturn.h"
#include "tests/game/menus/MenusFixture.h"

namespace gallop::game::test {

namespace {
// A missing button counts as closed, so a check for a closed button also passes when the panel has
// none, while a check for an open one needs both the button and its interactable flag.
bool opens(const Ref<ui::Button>& b) {
    return b && b->interactable;
}
} // namespace

// 11 and 12 stand on either side of the limit, and 20 shows that the lock stays open beyond it.
TEST_F(MenusTest, TheRaceAndFreeRoamOpenAfterTwelveShowJumpingLevels) {
    struct Case {
        // False leaves the key unwritten, which is a different start from a stored 0.
        bool saved;
        int levelsPlayed;
        bool open;
    };
    // The unsaved case has to come first: a stored count outlives World::reset, so after any saved
    // case the key would already be there.
    const Case cases[] = {
        {false, 0, false}, {true, 0, false}, {true, 11, false}, {true, 12, true}, {true, 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("levels_played " + std::to_string(c.levelsPlayed));
        World::reset();
        // The index counts from 0, so 1 is the card of chapter 2. It is static and is set before
        // the panel is built, so that the panel comes up on the race card.
        ChapterSelection::chapterIndex = 1;
        if (c.saved) Progress::setInt(keys::levelsPlayed, c.levelsPlayed);
        ChapterSelection* panel = chapterPanel();
        panel->entity().setActive(true);
        frames(1);
        EXPECT_EQ(opens(panel->chapter2Button), c.open);
        EXPECT_EQ(opens(panel->chapter3Button), c.open);
        // The race card is on show: START follows its lock.
        EXPECT_TRUE(shown(panel->chapters[1].get()));
        EXPECT_TRUE(shown(panel->intros[1].get()));
        EXPECT_FALSE(shown(panel->chapters[0].get()));
        EXPECT_EQ(opens(panel->startButton), c.open);
    }
}

// The locks follow the courses the content holds: with fewer than twelve, the last one opens
// the race and free roam. A stored count below 0 opens nothing and stays as it was.
TEST_F(MenusTest, TheOtherChaptersOpenAfterTheCoursesTheContentHolds) {
    struct Case {
        int courses, levelsPlayed;
        bool open;
    };
    // The limit at work is the smaller of 12 and the number of courses. With 20 courses 11 is
    // short and 12 is enough; with 5 courses 4 is short and 5 is enough; with a single course one
    // level will do.
    const Case cases[] = {{20, 11, false}, {20, 12, true},  {5, 4, false}, {5, 5, true},
                          {5, 40, true},   {20, -3, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.courses) + " courses, levels_played " + std::to_string(c.levelsPlayed));
        World::reset();
        // Both the course count and the save are in place before the panel comes up, so the locks
        // seen a frame later belong to this case and not to the one before.
        Chapters::setLevels(1, c.courses);
        Progress::setInt(keys::levelsPlayed, c.levelsPlayed);
        ChapterSelection* panel = chapterPanel();
        panel->entity().setActive(true);
        frames(1);
        EXPECT_EQ(opens(panel->chapter2Button), c.open);
        EXPECT_EQ(opens(panel->chapter3Button), c.open);
        EXPECT_EQ(Progress::getInt(keys::levelsPlayed), c.levelsPlayed) << "the stored value is kept";
    }
}

TEST_F(MenusTest, BrowsingWrapsRoundTheCardsAndSetsTheChapter) {
    ChapterSelection* panel = chapterPanel();
    panel->entity().setActive(true);
    frames(1);
    // The first card can be started on a fresh save, so a closed START further down comes from the
    // race card's lock and not from a panel that never opened.
    ASSERT_TRUE(opens(panel->startButton));
    struct Step {
        bool next;
        int index;
        bool startOpen; // the race card is locked on a fresh save
    };
    // There are two cards, so the second step of each pair is a wrap or its mirror: Next goes 0,
    // 1, 0 and Previous then goes 0, 1, 0 the other way round.
    const Step steps[] = {{true, 1, false}, {true, 0, true}, {false, 1, false}, {false, 0, true}};
    for (const Step& s : steps) {
        if (s.next)
            panel->Next();
        else
            panel->Previous();
        EXPECT_EQ(ChapterSelection::chapterIndex, s.index);
        // Chapter numbers count from 1 and card indexes from 0: card 1 is chapter 2.
        EXPECT_EQ(GameManager::ChapterNo, s.index + 1);
        EXPECT_TRUE(shown(panel->chapters[size_t(s.index)].get()));
        EXPECT_TRUE(shown(panel->intros[size_t(s.index)].get()));
        // With two cards, 1 - index is the other one, which must have gone when this one came.
        EXPECT_FALSE(shown(panel->chapters[size_t(1 - s.index)].get()));
        EXPECT_FALSE(shown(panel->intros[size_t(1 - s.index)].get()));
        EXPECT_EQ(opens(panel->startButton), s.startOpen);
    }
    // Browsing sets the chapter but loads no scene.
    EXPECT_EQ(Scenes::activeName(), "Home");
}

TEST_F(MenusTest, TheCardOnShowOutlivesTheHomeScene) {
    Progress::setInt(keys::levelsPlayed, 12);
    ChapterSelection* panel = chapterPanel();
    panel->entity().setActive(true);
    frames(1);
    panel->Next();
    // The panel goes with the scene it was built in, so it is not used after this load. Only the
    // static index carries the choice over to the panel built on the way back.
    ASSERT_TRUE(Scenes::load("RaceScene"));
    ASSERT_TRUE(Scenes::load("Home"));
    ChapterSelection* again = chapterPanel();
    again->entity().setActive(true);
    frames(1);
    EXPECT_EQ(ChapterSelection::chapterIndex, 1);
    EXPECT_TRUE(shown(again->chapters[1].get()));
    EXPECT_FALSE(shown(again->chapters[0].get()));
}

TEST_F(MenusTest, OnlyFreeRoamStartsAtOnce) {
    ChapterSelection* panel = chapterPanel();
    panel->entity().setActive(true);
    frames(1);
    panel->SetChapter(2);
    EXPECT_EQ(GameManager::ChapterNo, 2);
    // A few frames are allowed to pass so that a load which waits for a later frame would show up
    // here.
    frames(3);
    EXPECT_EQ(Scenes::activeName(), "Home");
    panel->SetChapter(3);
    EXPECT_EQ(GameManager::ChapterNo, 3);
    EXPECT_TRUE(loadsInto("FreeRoam"));
}

// The bar moves by 0.16 for each 30 s, so 90 s gives 3 x 0.16 = 0.48, and it is full from 180 s.
// No allowance and 0 s both show the first step. Amounts between the steps, such as 45 s, leave
// the bar as it was.
TEST_F(MenusTest, TheFreeRoamBarStepsWithTheTimeAllowance) {
    struct Case {
        int seconds; // -1: no allowance saved
        float fill;
    };
    // Not one of the bar's own steps, so a bar left alone can be told from one that was set.
    constexpr float kBefore = 0.5f;
    const Case cases[] = {{-1, 0.16f}, {0, 0.16f}, {30, 0.16f}, {60, 0.32f},   {90, 0.48f},   {120, 0.64f},
                          {150, 0.8f}, {180, 1.f}, {200, 1.f},  {45, kBefore}, {10, kBefore}, {179, kBefore}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Ch3Time " + std::to_string(c.seconds));
        World::reset();
        // The allowance saved by an earlier case survives World::reset; removing it makes sure the
        // -1 case runs with no key.
        Progress::remove(keys::ch3Time);
        if (c.seconds >= 0) Progress::setInt(keys::ch3Time, c.seconds);
        ChapterSelection* panel = chapterPanel();
        auto* bar = panel->Chapter3Slider->getComponent<ui::Image>();
        bar->fillAmount = kBefore;
        panel->chapter3bar();
        EXPECT_FLOAT_EQ(bar->fillAmount, c.fill);
    }
}

// SetPosition is expected only when a banner is already held, and it comes between the two
// requests. No frame is stepped before the check, so the calls have to be made while the menu is
// being activated.
TEST_F(MenusTest, TheMainMenuReadiesTheAdsEachTimeItComesUp) {
    struct Case {
        bool banner;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, {"RequestInterstitial:house-interstitial", "RequestRewardedAd"}},
        {true, {"RequestInterstitial:house-interstitial", "SetPosition:Top", "RequestRewardedAd"}},
    };
    for (const Case& c : cases) {
        World::reset();
        Entity* services = Entity::create("Services");
        auto* ads = services->addComponent<AdsManager>();
        services->addComponent<AdsManagerSettings>();
        if (c.banner) ads->holdBanner();
        Entity* menu = Entity::create("MainMenu");
        // Hidden before the component is added, so the first visit in the loop is the first time
        // it is shown.
        menu->setActive(false);
        menu->addComponent<Mainmenu>();
        for (int visit = 1; visit <= 2; ++visit) {
            // Cleared for each visit, so the second one has to make the whole list of calls again.
            ads->calls.clear();
            menu->setActive(true);
            EXPECT_EQ(ads->calls, c.calls) << "banner " << c.banner << ", visit " << visit;
            menu->setActive(false);
        }
    }
}

TEST_F(MenusTest, ARideEndedWithNextComesBackToItsChaptersLevels) {
    struct Case {
        bool selectLevel;
        int chapter;
        const char* opens;
    };
    // Chapter 3 has no level panel, so even with the flag set it falls back to the main menu, as
    // does a ride that ended without the flag.
    const Case cases[] = {
        {false, 1, "MainMenu"}, {true, 1, "Levels1"}, {true, 2, "Levels2"}, {true, 3, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opens) + " for chapter " + std::to_string(c.chapter));
        World::reset();
        HomeReturn::selectLevel = c.selectLevel;
        RideChoice::chooseChapter(c.chapter);
        HomePanels* panels = nullptr;
        {
            BuildScope scope;
            Entity* root = Entity::create("Menus");
            panels = root->addComponent<HomePanels>();
            panels->mainMenu = Entity::create("MainMenu", root);
            panels->chapterPanel = Entity::create("Chapters", root);
            panels->levelPanels = {Entity::create("Levels1", root), Entity::create("Levels2", root)};
        }
        frames(1);
        ASSERT_NE(panels->shown(), nullptr);
        EXPECT_EQ(panels->shown()->name(), c.opens);
        // The flag is used up by the visit that reads it; left set, it would send the next plain
        // visit to the levels too.
        EXPECT_FALSE(HomeReturn::selectLevel);
        // Counting the visible panels catches one left up behind the right one, which shown()
        // alone would not tell.
        int up = 0;
        for (Entity* p : {panels->mainMenu.get(), panels->chapterPanel.get(), panels->levelPanels[0].get(),
                          panels->levelPanels[1].get()})
            up += shown(p) ? 1 : 0;
        EXPECT_EQ(up, 1);
    }
}

// The chapter cards and the level grids have their headers at the top, where the main menu's
// banner sits.
TEST_F(MenusTest, TheBannerStepsAsideForTheChaptersAndLevelsAndComesBackWithTheMenu) {
    auto* ads = Entity::create("Services")->addComponent<AdsManager>();
    HomePanels* panels = nullptr;
    {
        BuildScope scope;
        Entity* root = Entity::create("Menus");
        panels = root->addComponent<HomePanels>();
        panels->mainMenu = Entity::create("MainMenu", root);
        panels->chapterPanel = Entity::create("Chapters", root);
        panels->levelPanels = {Entity::create("Levels1", root), Entity::create("Levels2", root)};
    }
    frames(1);
    EXPECT_TRUE(ads->calls.empty()) << "the menu keeps the banner the showroom shows";
    panels->OpenChapters();
    panels->StartChapter();
    panels->BackToChapters();
    // Three moves between panels that are not the menu give a single HideBanner: the call belongs
    // to leaving the menu, not to each panel change.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"HideBanner"});
    panels->BackToMenu();
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"HideBanner", "ShowBanner"}));
}

} // namespace gallop::game::test

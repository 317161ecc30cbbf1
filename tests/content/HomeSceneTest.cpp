#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/builders/ShowroomPanels.h"
#include "content/scenes/HomeScene.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/HorseSelection.h"
#include "game/menus/LevelSelection.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/ui/HomeReturn.h"
#include "tests/content/ScreenFixture.h"

namespace gallop {
namespace {

namespace names = content::homenames;
using game::GameManager;

// The home scene on a 1280 x 720 screen, pressed through the UI's own pointer and key feed.
class HomeSceneTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        test::ScreenFixture::SetUp();
        game::ChapterSelection::chapterIndex = 0;
        game::HomeReturn::selectLevel = false;
        // The level a fresh start has in hand.
        game::RideChoice::choose(1, 8);
        // A player who has been here before: no first-run notice, and the achievements of the
        // progress a test sets are already announced, so nothing covers the menus.
        game::Progress::setInt(game::keys::firstTime, 1);
        for (int n = 0; n < 5; ++n) game::Progress::setInt(game::keys::achClaimed(n), 1);
    }
    void TearDown() override {
        game::HomeReturn::selectLevel = false;
        test::ScreenFixture::TearDown();
    }
    void openHome() {
        ASSERT_TRUE(Scenes::load("Home"));
        frames(2);
        panels = findEntity(names::canvas)->getComponent<game::HomePanels>();
    }
    std::string shownPanel() const {
        Entity* p = panels ? panels->shown() : nullptr;
        return p ? p->name() : "(none)";
    }
    static std::string focused() {
        ui::Selectable* s = ui::UiSystem::focused();
        return s ? s->entity().name() : "(none)";
    }
    static bool loadsInto(const std::string& scene) {
        // The loading worker runs in real time; the frames wait for it, not a clock.
        for (int i = 0; i < 10 && Scenes::activeName() != scene; ++i) {
            Scenes::waitForWorkers();
            frame();
        }
        return Scenes::activeName() == scene;
    }

    game::HomePanels* panels = nullptr;
};

TEST_F(HomeSceneTest, PlayThenChapterOneThenLevelOneRidesTheFirstCourse) {
    openHome();
    EXPECT_EQ(shownPanel(), names::mainMenu);
    tap(findEntity(names::playButton));
    ASSERT_EQ(shownPanel(), names::chapterPanel);
    tap(findEntity(names::startButton));
    ASSERT_EQ(shownPanel(), names::levelPanel1);
    tap(findEntity(names::levelPanel1)->find("Levels/View/Grid/Inset/Level1"));

    ASSERT_TRUE(loadsInto("PlayScene"));
    EXPECT_EQ(GameManager::ChapterNo, 1);
    EXPECT_EQ(GameManager::LevelNo, 1);
    EXPECT_EQ(GameManager::Ch2Waypointcounter, 8);
    frames(2);
    ASSERT_NE(GameManager::instance.get(), nullptr);
}

TEST_F(HomeSceneTest, KeysWalkTheMenuAndBackAgain) {
    game::Progress::setInt(game::keys::levelsPlayed, 12);
    openHome();
    EXPECT_EQ(focused(), names::playButton);
    key(ui::NavKey::Submit);
    EXPECT_EQ(shownPanel(), names::chapterPanel);
    EXPECT_EQ(focused(), names::startButton);
    key(ui::NavKey::Back);
    EXPECT_EQ(shownPanel(), names::mainMenu);
    key(ui::NavKey::Submit);
    // Over to the race card with the arrow control, then start it.
    tap(findEntity(names::nextButton));
    EXPECT_EQ(game::ChapterSelection::chapterIndex, 1);
    EXPECT_EQ(GameManager::ChapterNo, 2);
    ui::UiSystem::setFocus(findEntity(names::startButton)->getComponent<ui::Button>(), true);
    key(ui::NavKey::Submit);
    EXPECT_EQ(shownPanel(), names::levelPanel2);
    // On the highest open race, the first on a save without a race won.
    EXPECT_EQ(GameManager::LevelNo, 1);
    EXPECT_EQ(focused(), "Level1");
    key(ui::NavKey::Back);
    EXPECT_EQ(shownPanel(), names::chapterPanel);
    EXPECT_EQ(Scenes::activeName(), "Home");
}

TEST_F(HomeSceneTest, LockedChaptersCannotBeStarted) {
    openHome();
    tap(findEntity(names::playButton));
    tap(findEntity(names::nextButton));
    auto* start = findEntity(names::startButton)->getComponent<ui::Button>();
    EXPECT_FALSE(start->interactable);
    tap(&start->entity());
    EXPECT_EQ(shownPanel(), names::chapterPanel);
    tap(findEntity(names::freeRoamButton));
    frames(5);
    EXPECT_EQ(Scenes::activeName(), "Home");
}

// A levels file of five courses gives a grid of five, and the fifth done opens the race and free
// roam; the race grid keeps the track's count.
TEST_F(HomeSceneTest, TheGridsHoldTheLevelsTheContentHolds) {
    const std::filesystem::path content = saves_ / "content";
    std::filesystem::create_directories(content);
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(GALLOP_SOURCE_DIR) + "/content/data"))
        std::filesystem::copy_file(f.path(), content / f.path().filename());
    std::ifstream in(content / "levels.json");
    nlohmann::json levels = nlohmann::json::parse(in);
    in.close();
    levels["levels"].erase(levels["levels"].begin() + 5, levels["levels"].end());
    std::ofstream(content / "levels.json") << levels.dump();
    content::ContentFiles::setFolder(content.string());
    game::Progress::setInt(game::keys::levelsPlayed, 5);

    openHome();
    // Both panels are hidden until asked for.
    ASSERT_EQ(panels->levelPanels.size(), 2u);
    Entity* grid1 = panels->levelPanels[0]->find("Levels/View/Grid/Inset");
    Entity* grid2 = panels->levelPanels[1]->find("Levels/View/Grid/Inset");
    ASSERT_NE(grid1, nullptr);
    ASSERT_NE(grid2, nullptr);
    EXPECT_EQ(grid1->transform().childCount(), 5u);
    EXPECT_EQ(grid2->transform().childCount(), 10u) << "the races of racetrack.json";
    tap(findEntity(names::playButton));
    EXPECT_TRUE(findEntity(names::freeRoamButton)->getComponent<ui::Button>()->interactable);
    tap(findEntity(names::nextButton));
    EXPECT_EQ(GameManager::ChapterNo, 2);
    EXPECT_TRUE(findEntity(names::startButton)->getComponent<ui::Button>()->interactable);
    tap(findEntity(names::previousButton));
    tap(findEntity(names::startButton));
    ASSERT_EQ(shownPanel(), names::levelPanel1);
    EXPECT_EQ(GameManager::LevelNo, 5) << "all five done: the panel points at the last";
}

TEST_F(HomeSceneTest, NextFromARideOpensOnItsLevels) {
    game::Progress::setInt(game::keys::levelsPlayed, 5);
    game::HomeReturn::selectLevel = true;
    openHome();
    EXPECT_EQ(shownPanel(), names::levelPanel1);
    EXPECT_FALSE(game::HomeReturn::selectLevel);
    EXPECT_EQ(GameManager::LevelNo, 6);
    EXPECT_EQ(focused(), "Level6");
}

// A first visit, by taps alone: the ranks are seeded, the rank notice comes and goes, the arrows
// show all six horses in turn, and PLAY on a horse not yet owned leads to the shop, where it is
// bought and ridden.
TEST_F(HomeSceneTest, AFirstVisitBrowsesTheStableAndBuysAHorse) {
    namespace shop = content::showroomnames;
    game::Progress::remove(game::keys::firstTime);
    for (int n = 0; n < 5; ++n) game::Progress::remove(game::keys::achClaimed(n));
    game::Progress::setInt(game::keys::cash, 3000);
    openHome();
    auto* cam = findComponent<game::HomeCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(game::Progress::getInt(game::keys::horseRankForName("Duke")), 1);
    EXPECT_EQ(game::Progress::getInt(game::keys::horseRankForName("Dusty")), 5);
    ASSERT_NE(cam->RankNotify.get(), nullptr);
    Entity* notice = &cam->RankNotify->entity();
    frames(105);
    EXPECT_TRUE(notice->activeSelf()) << "the rank notice after two seconds";
    frames(160);
    EXPECT_FALSE(notice->activeSelf());

    auto onShow = [&] {
        std::string name;
        for (size_t i = 0; i < cam->horses.size(); ++i)
            if (cam->horses[i]->activeSelf() && cam->horsesInfo[i]->activeSelf())
                name += cam->horses[i]->name();
        return name;
    };
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        tap(findEntity(shop::nextHorse));
        seen.push_back(onShow());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Ember", "Raven", "Misty", "Sunny", "Dusty", "Duke"}));
    tap(findEntity(shop::nextHorse));
    ASSERT_EQ(onShow(), "Ember");

    tap(findEntity(names::playButton));
    ASSERT_EQ(shownPanel(), shop::horseShop) << "Ember is for sale, not yet to ride";
    auto* horses = findEntity(shop::horseShop)->getComponent<game::HorseSelection>();
    EXPECT_EQ(horses->nameLabel->text, "Ember");
    EXPECT_EQ(horses->costLabel->text, "2,500");
    tap(findEntity(shop::buyButton));
    EXPECT_EQ(game::CashBank::AccountBalance(), 500);
    EXPECT_TRUE(game::Progress::has(game::keys::horse(1)));
    EXPECT_EQ(findEntity(shop::buyButton), nullptr) << "the buy control goes at once";
    // The next horse costs more than is left.
    tap(findEntity(shop::horseShop)->find(shop::nextHorse));
    EXPECT_EQ(horses->nameLabel->text, "Raven");
    tap(findEntity(shop::buyButton));
    EXPECT_NE(findEntity(shop::shortCash), nullptr);
    EXPECT_EQ(game::CashBank::AccountBalance(), 500);
    EXPECT_EQ(focused(), "OK");
    key(ui::NavKey::Submit);
    EXPECT_EQ(findEntity(shop::shortCash), nullptr);
    EXPECT_NE(focused(), "OK") << "the focus goes back to the shop";
    EXPECT_NE(focused(), "(none)");
    tap(findEntity(shop::horseShop)->find(shop::previousHorse));
    tap(findEntity(shop::rideButton));
    EXPECT_EQ(shownPanel(), names::chapterPanel);
    EXPECT_EQ(game::HomeCamera::horseIndex, 1);
}

// The level grid walked with the arrows: each goes to the tile beside the focused one on screen,
// open or locked (a locked tile shows its lock in focus and does nothing when pressed); at the end
// of a row Right goes nowhere.
TEST_F(HomeSceneTest, ArrowsInTheLevelGridGoToTheTileBesideOnScreen) {
    game::Progress::setInt(game::keys::levelsPlayed, 12); // levels 1 to 13 open
    openHome();
    tap(findEntity(names::playButton));
    tap(findEntity(names::startButton));
    ASSERT_EQ(shownPanel(), names::levelPanel1);
    Entity* inset = findEntity(names::levelPanel1)->find("Levels/View/Grid/Inset");
    ASSERT_NE(inset, nullptr);
    struct Case {
        int from;
        ui::NavKey k;
        const char* to;
    } cases[] = {
        {13, ui::NavKey::Right, "Level14"}, {13, ui::NavKey::Left, "Level12"},
        {13, ui::NavKey::Up, "Level3"},     {3, ui::NavKey::Down, "Level13"},
        {10, ui::NavKey::Right, "Level10"}, {14, ui::NavKey::Right, "Level15"},
        {20, ui::NavKey::Up, "Level10"},
    };
    for (const Case& c : cases) {
        Entity* from = inset->find("Level" + std::to_string(c.from));
        ASSERT_NE(from, nullptr);
        ui::UiSystem::setFocus(from->getComponent<ui::Button>(), true);
        key(c.k);
        EXPECT_EQ(focused(), c.to) << "from level " << c.from;
    }
    // Pressed in focus, a locked level stays where it is.
    ui::UiSystem::setFocus(inset->find("Level14")->getComponent<ui::Button>(), true);
    key(ui::NavKey::Submit);
    EXPECT_EQ(shownPanel(), names::levelPanel1);
    EXPECT_EQ(Scenes::activeName(), "Home");
}

} // namespace
} // namespace gallop

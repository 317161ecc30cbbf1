/*
 * Builds the surroundings the menu tests run in. SetUp opens a world of its own, clears the
 * statics the menus share and registers scenes that build nothing, and TearDown closes the world
 * again. The two panel builders create their objects by hand, leave the panel inactive and return
 * it, so a test can arrange progress before switching it on. Time moves only through frames, which
 * loadsInto calls until the wanted scene is active.
 */
#include "tests/game/menus/MenusFixture.h"

#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/MenuLinks.h"
#include "game/ride/GameManager.h"
#include "game/ui/HomeReturn.h"

namespace gallop::game::test {

GALLOP_REGISTER(AdsManagerSettings, .property("InterstitalId", &AdsManagerSettings::InterstitalId))

void MenusTest::SetUp() {
    world.open("menus");
    ui::UiSystem::reset();
    // Keeps the real pointer and keys out of the tests; presses are made in code. TearDown turns
    // reading back on.
    ui::UiSystem::setReadsInput(false);
    // These statics live as long as the process, so a value set by one test would reach the next.
    ChapterSelection::chapterIndex = 0;
    HomeReturn::selectLevel = false;
    MenuLinks::clearEvents();
    for (const char* name : {"Home", "PlayScene", "RaceScene", "FreeRoam"})
        Scenes::add(name, 0, [](Scene&, std::any&) {});
    Scenes::load("Home");
}

void MenusTest::TearDown() {
    ui::UiSystem::reset();
    ui::UiSystem::setReadsInput(true);
    world.close();
}

void MenusTest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Scene loads advance here and not in the world's frame, so leaving this out would keep a
        // requested scene from becoming active.
        Scenes::update();
        World::get().frame(0.02f);
    }
}

bool MenusTest::loadsInto(const std::string& scene) {
    // At most 200 frames, or 4 s of game time, so a load that was never asked for ends in false
    // and not in a hang. If the scene is already active, no frame runs and the result is true.
    for (int i = 0; i < 200 && Scenes::activeName() != scene; ++i) {
        Scenes::waitForWorkers();
        frames(1);
    }
    return Scenes::activeName() == scene;
}

LevelSelection* MenusTest::levelPanel(int count) {
    BuildScope scope;
    Entity* panel = Entity::create("LevelPanel");
    panel->addComponent<ui::Rect>();
    panel->setActive(false);
    auto* levels = panel->addComponent<LevelSelection>();
    for (int i = 0; i < count; ++i) {
        Entity* e = Entity::create("Level" + std::to_string(i + 1), panel);
        e->addComponent<ui::Rect>();
        auto* b = e->addComponent<ui::Button>();
        // Levels count from 1 and the list from 0, so the button at index 4 calls SetLevel(5).
        b->onClick.bind(levels, "SetLevel", i + 1);
        // The order matters: childShown finds these by index, with 0 the marker, 1 the open look
        // and 2 the locked look.
        for (const char* child : {"Marker", "Open", "Locked"})
            Entity::create(child, e)->addComponent<ui::Rect>();
        levels->levelButtons.push_back(b);
    }
    Entity* notice = Entity::create("Notice", panel);
    notice->addComponent<ui::Rect>();
    levels->NotifyImage = notice->addComponent<ui::Image>();
    // Starts hidden, so a test that sees it shown knows the panel did it.
    notice->setActive(false);
    Entity* text = Entity::create("Text", notice);
    text->addComponent<ui::Rect>();
    levels->NotifyText = text->addComponent<ui::Text>();
    return levels;
}

ChapterSelection* MenusTest::chapterPanel() {
    BuildScope scope;
    Entity* panel = Entity::create("ChapterPanel");
    panel->addComponent<ui::Rect>();
    panel->setActive(false);
    auto* c = panel->addComponent<ChapterSelection>();
    for (int i = 1; i <= 2; ++i) {
        Entity* card = Entity::create("Chapter" + std::to_string(i), panel);
        card->addComponent<ui::Rect>();
        auto* b = card->addComponent<ui::Button>();
        if (i == 2) c->chapter2Button = b;
        // Cards and intros start hidden, which leaves it to the panel to show the one that is
        // chosen.
        card->setActive(false);
        c->chapters.push_back(card);
        Entity* intro = Entity::create("Intro" + std::to_string(i), panel);
        intro->setActive(false);
        c->intros.push_back(intro);
    }
    auto button = [&](const char* name) {
        Entity* e = Entity::create(name, panel);
        e->addComponent<ui::Rect>();
        return e->addComponent<ui::Button>();
    };
    c->chapter3Button = button("FreeRoam");
    c->startButton = button("Start");
    Entity* bar = Entity::create("Chapter3Slider", panel);
    bar->addComponent<ui::Rect>();
    // A bar drawn by how much of it is filled, so the image has to be of the filled type.
    bar->addComponent<ui::Image>()->type = ui::Image::Type::Filled;
    c->Chapter3Slider = bar;
    return c;
}

} // namespace gallop::game::test

/*
 * Gives each service test a new world and clears the static state that would otherwise leak from
 * one test to the next. Tests then set the network's behaviour, load scenes registered by name and
 * move time on in steps of a sixtieth of a second. Each step lets a finished background load
 * activate before the world runs its frame. buildRide() is meant to run inside a scene's load,
 * where it points the fixture's members at the newly built objects.
 */
#include "tests/game/services/ServicesFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/services/AdsManagerSettings.h"
#include "game/services/SceneLoader.h"

namespace gallop::game::test {

namespace {

using gallop::game::test::RideWorld;
Entity* hidden(const std::string& name, Entity* parent) {
    return RideWorld::hidden(name, parent);
}

Ref<ui::Text> label(Entity* parent, const std::string& name) {
    return Entity::create(name, parent)->addComponent<ui::Text>();
}

} // namespace

void ServicesTest::SetUp() {
    fresh();
}

void ServicesTest::fresh() {
    world.close();
    world.open("services", 5);
    AdNetwork::reset();
    AdsManagerSettings::forget();
    // This flag and the scene name below are static, so closing the world doesn't clear them.
    LevelCompleteUI::RewaredAdwatched = false;
    SceneLoader::sceneToLoad.clear();
}

void ServicesTest::TearDown() {
    world.close();
    AdNetwork::reset();
    AdsManagerSettings::forget();
    LevelCompleteUI::RewaredAdwatched = false;
}

void ServicesTest::frame() {
    // As the app loop does it: a background load that may activate, then the frame.
    Scenes::update();
    World::get().frame(1.f / 60);
}

void ServicesTest::run(float seconds) {
    // Rounds to the nearest frame, so that a product just under a whole number doesn't lose one:
    // 0.3 s gives 18 frames and 0.1 s gives 6.
    for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) frame();
}

void ServicesTest::network(const std::string& settings) {
    std::string error;
    auto s = AdNetworkSettings::parse(settings, error);
    // Stops here on a bad string, before the empty result is dereferenced below.
    ASSERT_TRUE(s) << error;
    AdNetwork::configure(*s);
}

void ServicesTest::buildRide() {
    BuildScope scope;
    Entity* g = hidden("GameManager", nullptr);
    gm = g->addComponent<GameManager>();
    Level level;
    level.time = 120;
    level.allowedPenalties = 3;
    for (int i = 0; i < 6; ++i) level.hurdles.push_back(hidden("Hurdle" + std::to_string(i), g));
    gm->levelsData = {level};
    // Set by hand, because this manager never runs.
    GameManager::instance = gm;
    gm->collectedCash = 600;
    gm->penalties = 1;
    gm->remainingTime = 80;

    Entity* root = Entity::create("HUD");
    ui = root->addComponent<GameUI>();
    ui->pauseUI = hidden("Pause", root);
    Entity* c = hidden("LevelComplete", root);
    complete = c->addComponent<LevelCompleteUI>();
    complete->totalreward = label(c, "Total");
    complete->rewardedbutton = Entity::create("Rewarded", c);
    ui->levelCompleteUI = complete;
    Entity* f = hidden("LevelFail", root);
    failPanel = f->addComponent<LevelFailUI>();
    ui->levelFailUI = failPanel;
    GameUI::instance = ui;
}

void ServicesTest::registerScenes(float prepareSeconds) {
    Scenes::add("Home", 0, [](Scene&, std::any&) { Entity::create("Paddock"); });
    for (const char* name : {"PlayScene", "RaceScene"}) {
        Scenes::add(
            name, 1, [](Scene&, std::any&) { Entity::create("Course"); },
            [prepareSeconds](LoadProgress& p) -> std::any {
                // Ten equal parts, so progress grows in steps of 0.1. With 0.05 s each sleep lasts
                // 5 ms.
                for (int i = 1; i <= 10; ++i) {
                    std::this_thread::sleep_for(std::chrono::duration<float>(prepareSeconds / 10.f));
                    p.report(float(i) / 10.f);
                }
                return {};
            });
    }
}

} // namespace gallop::game::test

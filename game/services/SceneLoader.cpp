#include "game/services/SceneLoader.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/Viewpoint.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdsManager.h"
#include "game/ui/UiLinks.h"

namespace gallop::game {

GALLOP_REGISTER(SceneLoader, .property("Timer", &SceneLoader::Timer).staticProperty("CurrentSceneName", [] {
    return SceneLoader::CurrentSceneName();
}))

namespace {
// From here on the menus and the ride change scenes through the loading screen.
[[maybe_unused]] const bool hooked = (UiLinks::sceneChange = &SceneLoader::LoadScene, true);

using Clock = std::chrono::steady_clock;

// How a change went, for the log: how long it took and its longest frame, measured from the
// loader's start to a few frames into the new scene. Wall time, read by nothing but the log.
struct Watch {
    std::shared_ptr<SceneLoad> load;
    std::string from, to;
    Clock::time_point start, last;
    double worst = 0;
    int framesIn = 0;
};

Watch& watch() {
    static Watch w;
    return w;
}

void watchStep() {
    Watch& w = watch();
    if (!w.load) return;
    const auto now = Clock::now();
    w.worst = std::max(w.worst, std::chrono::duration<double, std::milli>(now - w.last).count());
    w.last = now;
    if (!w.load->isDone() || ++w.framesIn < 3) return;
    Log::info("loader: '", w.from, "' to '", w.to, "' in ",
              int(std::chrono::duration<double, std::milli>(now - w.start).count() + 0.5),
              " ms; longest frame ", int(w.worst + 0.5), " ms");
    w.load = nullptr;
}
} // namespace

void SceneLoader::LoadScene(const std::string& sceneName, bool) {
    Time::setScale(1.f);
    Audio::setPaused(false);
    if (current()) {
        // A second tap while the first change runs.
        Log::info("loader: already on the way to '", sceneToLoad, "'; not also to '", sceneName, "'");
        return;
    }
    sceneToLoad = sceneName;
    Entity* screen = Prefabs::exists("SceneLoader") ? Prefabs::spawn("SceneLoader") : nullptr;
    if (screen && !screen->getComponentInChildren<SceneLoader>(true)) {
        Log::error("loader: the resource 'SceneLoader' has no SceneLoader");
        destroy(screen);
        screen = nullptr;
    }
    if (!screen) {
        // No screen to show: the change itself must still happen.
        BuildScope scope;
        Entity::create("SceneLoader")->addComponent<SceneLoader>();
    }
}

std::string SceneLoader::CurrentSceneName() {
    return Scenes::activeName();
}

SceneLoader* SceneLoader::current() {
    for (SceneLoader* l : findComponents<SceneLoader>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void SceneLoader::allowActivation() {
    if (asyn) asyn->allowActivation(true);
}

void SceneLoader::onStart() {
    asyn = Scenes::loadAsync(sceneToLoad);
    if (!asyn) {
        // Nothing to wait for: take the screen away rather than leave the player under it.
        Log::error("loader: cannot load '", sceneToLoad, "'; staying in '", Scenes::activeName(), "'");
        destroy(&entity());
        return;
    }
    asyn->allowActivation(false);
    // The screen covers the scene being left: its controls keep neither the keys nor their highlight.
    ui::UiSystem::setFocus(nullptr);
    hideScene();
    Watch& w = watch();
    w = Watch{asyn, Scenes::activeName(), sceneToLoad, Clock::now(), Clock::now()};
    if (!World::get().hasSystem("loader.watch"))
        World::get().addSystem(Phase::Input, "loader.watch", watchStep);
    if (Scenes::activeName() == "Home")
        AdsManager::Instance()->ShowIntersitial();
    else
        allowActivation();
}

void SceneLoader::hideScene() {
    // Only a screen that covers everything may hide what is beneath it.
    const ui::Image* back = getComponent<ui::Image>();
    if (!back || back->colour.a < 1.f) return;
    for (int i = 0; i < 16; ++i) {
        Component* view = Viewpoint::main();
        if (!view) break;
        view->setEnabled(false);
        hiddenViews_.emplace_back(view);
    }
}

void SceneLoader::onDestroy() {
    for (Ref<Component>& view : hiddenViews_)
        if (Component* v = view.get()) v->setEnabled(true);
    hiddenViews_.clear();
}

void SceneLoader::onUpdate() {
    Timer += Time::delta();
    if (Timer > kHoldCeiling) allowActivation();
    if (ui::Image* bar = progressBar.get(); bar && asyn)
        bar->fillAmount = std::clamp(asyn->progress() / 0.9f, 0.f, 1.f);
}

} // namespace gallop::game

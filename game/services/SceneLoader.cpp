#include "game/services/SceneLoader.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/services/AdsManager.h"

namespace gallop::game {

GALLOP_REGISTER(SceneLoader, .property("Timer", &SceneLoader::Timer).staticProperty("CurrentSceneName", [] {
    return SceneLoader::CurrentSceneName();
}))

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
    if (Scenes::activeName() == "Home")
        AdsManager::Instance()->ShowIntersitial();
    else
        allowActivation();
}

void SceneLoader::onUpdate() {
    Timer += Time::delta();
    if (Timer > kHoldCeiling) allowActivation();
    if (ui::Image* bar = progressBar.get(); bar && asyn)
        bar->fillAmount = std::clamp(asyn->progress() / 0.9f, 0.f, 1.f);
}

} // namespace gallop::game

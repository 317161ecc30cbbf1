#include "game/ui/UiLinks.h"

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

namespace {
constexpr const char* kAds = "AdsManager";
}

bool UiLinks::interstitialAvailable() {
    for (Entity* e : allEntities(false)) {
        Component* c = e->getComponent(kAds);
        if (!c || !c->isActiveAndEnabled()) continue;
        const PropertyInfo* p = c->classInfo().findProperty("IsInterstitialAvailable");
        if (!p || !p->get) return false;
        return p->get(*c).asBool().value_or(false);
    }
    return false;
}

bool UiLinks::callAds(const std::string& method) {
    return RideLinks::callOn(kAds, method);
}

void UiLinks::loadScene(const std::string& scene, bool showAd) {
    if (!Scenes::exists(scene)) {
        Log::error("ride ui: no scene named '", scene, "' to go to");
        return;
    }
    if (sceneChange) {
        sceneChange(scene, showAd);
        return;
    }
    // Stands in for the loading screen's own clean-up: a ride left from its pause panel must not
    // freeze or mute the next scene.
    Time::setScale(1.f);
    Audio::setPaused(false);
    Scenes::loadAsync(scene);
}

} // namespace gallop::game

/*
 * Finds components by class name across the live entities and calls them by method name, so this
 * code needs none of their types. Sounds and music go through shared, which may spawn the
 * component; the banner goes through plain searches that never create one. The current hurdle is
 * one process-wide reference, kept apart from those searches.
 */
#include "game/ride/RideLinks.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"

namespace gallop::game {

namespace {
constexpr const char* kAudio = "AudioManager";
}

static Ref<Entity>& currentHurdleRef() {
    static Ref<Entity> ref;
    return ref;
}

// The first match ends the search, and its own result is returned even when that is false.
bool RideLinks::callOn(const std::string& className, const std::string& method, const Value& arg) {
    for (Entity* e : allEntities(false))
        if (Component* c = e->getComponent(className)) return c->call(method, arg);
    return false;
}

Component* RideLinks::shared(const std::string& className) {
    // The first pass takes active objects only, so an active component wins over an inactive one;
    // a spawn is tried only after both passes fail.
    for (bool inactive : {false, true})
        for (Entity* e : allEntities(inactive))
            if (Component* c = e->getComponent(className)) return c;
    if (!Prefabs::exists(className)) return nullptr;
    Prefabs::spawn(className);
    // Inactive objects are included, so a spawned object that starts switched off is still found.
    for (Entity* e : allEntities(true))
        if (Component* c = e->getComponent(className)) return c;
    return nullptr;
}

void RideLinks::playSound(const std::string& method) {
    if (Component* audio = shared(kAudio)) audio->call(method);
}

void RideLinks::setMusicVolume(float volume) {
    Component* audio = shared(kAudio);
    if (!audio) return;
    // The manager's bgmSource is its one source on the music group.
    for (SoundSource* s : audio->entity().getComponentsInChildren<SoundSource>(true))
        if (s->mixerGroup == "Music") {
            s->volume = volume;
            return;
        }
    Log::error("ride: the audio manager has no music source to turn down");
}

void RideLinks::showBannerAtTop() {
    // The banner is moved only if the ShowBanner call reports true.
    if (callOn("AdsManager", "ShowBanner")) moveBanner("Top");
}

bool RideLinks::moveBanner(const std::string& anchor) {
    for (Entity* e : allEntities(false)) {
        Component* ads = e->getComponent("AdsManager");
        if (!ads) continue;
        const PropertyInfo* p = ads->classInfo().findProperty("bannerView");
        // A missing property, one without a getter and a value that is no entity all end as null,
        // which counts as no banner.
        Entity* banner = p && p->get ? p->get(*ads).asEntity().value_or(nullptr) : nullptr;
        if (!banner) return false;
        for (const auto& c : banner->components())
            if (c->classInfo().findMethod("SetPosition")) return c->call("SetPosition", anchor);
        Log::error("ads: the banner view '", banner->name(), "' cannot be moved");
        return false;
    }
    return false;
}

Transform* RideLinks::currentHurdle() {
    Entity* e = currentHurdleRef().get();
    return e ? &e->transform() : nullptr;
}

void RideLinks::setCurrentHurdle(Transform* hurdle) {
    // The entity is held rather than the transform, so currentHurdle can check that it still
    // exists before handing out a pointer.
    currentHurdleRef() = hurdle ? &hurdle->entity() : nullptr;
}

} // namespace gallop::game

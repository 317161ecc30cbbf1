#include "game/ride/RideLinks.h"

#include "engine/core/Entity.h"

namespace gallop::game {

static Ref<Entity>& currentHurdleRef() {
    static Ref<Entity> ref;
    return ref;
}

bool RideLinks::callOn(const std::string& className, const std::string& method, const Value& arg) {
    for (Entity* e : allEntities(false))
        if (Component* c = e->getComponent(className)) return c->call(method, arg);
    return false;
}

void RideLinks::playSound(const std::string& method) {
    callOn("AudioManager", method);
}

void RideLinks::setMusicVolume(float volume) {
    callOn("AudioManager", "SetMusicSourceVolume", volume);
}

void RideLinks::showBannerAtTop() {
    if (callOn("AdsManager", "ShowBanner")) callOn("AdsManager", "SetBannerPosition", "Top");
}

Transform* RideLinks::currentHurdle() {
    Entity* e = currentHurdleRef().get();
    return e ? &e->transform() : nullptr;
}

void RideLinks::setCurrentHurdle(Transform* hurdle) {
    currentHurdleRef() = hurdle ? &hurdle->entity() : nullptr;
}

} // namespace gallop::game

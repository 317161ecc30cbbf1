/*
 * Passes the menus' requests on to the ads manager, the scene loader and analytics. Ads actions go
 * by name through RideLinks, properties are looked up by class name, and scene changes end in
 * UiLinks. Logged events are also kept in a static list shared by all callers.
 */
#include "game/menus/MenuLinks.h"

#include "engine/core/Entity.h"
#include "engine/platform/Analytics.h"
#include "game/ride/RideLinks.h"
#include "game/ui/UiLinks.h"

namespace gallop::game {

namespace {
std::vector<MenuEvent>& sent() {
    static std::vector<MenuEvent> list;
    return list;
}
} // namespace

bool MenuLinks::callAds(const std::string& method, const Value& arg) {
    return RideLinks::callOn("AdsManager", method, arg);
}

Value MenuLinks::adsProperty(const std::string& className, const std::string& property) {
    for (Entity* e : allEntities(false)) {
        Component* c = e->getComponent(className);
        if (!c) continue;
        const PropertyInfo* p = c->classInfo().findProperty(property);
        // The first component of that class settles the answer: if it lacks the property or a
        // getter, the search stops with an empty Value.
        return p && p->get ? p->get(*c) : Value{};
    }
    return {};
}

void MenuLinks::loadScene(const std::string& scene, bool showAd) {
    // The loading screen decides about the ad itself; without one, a ready ad plays first.
    if (!UiLinks::sceneChange && showAd && UiLinks::interstitialAvailable()) callAds("ShowIntersitial");
    UiLinks::loadScene(scene, showAd);
}

void MenuLinks::logEvent(const std::string& name, const std::string& parameter, int value) {
    auto& kept = sent();
    // Dropping the oldest before adding holds the list at 32: the 33rd event pushes out the first.
    if (kept.size() >= kKeptEvents) kept.erase(kept.begin());
    kept.push_back({name, parameter, value});
    Analytics::logEvent(name, parameter, value);
}

const std::vector<MenuEvent>& MenuLinks::events() {
    return sent();
}

void MenuLinks::clearEvents() {
    sent().clear();
}

} // namespace gallop::game

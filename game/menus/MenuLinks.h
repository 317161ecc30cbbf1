// The home menus' reach into the services above them: the ads manager and its settings record,
// found by class name so that the menus work whole (with no ads) before either exists; the scene
// change, made directly until the loading screen takes it over; and the analytics events, handed
// to the analytics layer, the latest of them kept here for a look at what the menus asked for.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace gallop::game {

struct MenuEvent {
    std::string name;
    std::string parameter;
    int value = 0;
};

class MenuLinks {
public:
    // One of the ads manager's actions; false when there is no ads manager to take it.
    static bool callAds(const std::string& method, const Value& arg = {});
    // A property of the ads manager ("bannerView") or of the ads settings record
    // ("AdsManagerSettings", "InterstitalId"); empty when either is missing.
    static Value adsProperty(const std::string& className, const std::string& property);

    // Leaves the home scene for SCENE in the background; with SHOWAD an interstitial that is ready
    // plays first, as the loading screen will do.
    static void loadScene(const std::string& scene, bool showAd);

    // How many events events() holds: a long session logs one a ride, and none is kept for good.
    static constexpr size_t kKeptEvents = 32;

    // An analytics event with one integer parameter.
    static void logEvent(const std::string& name, const std::string& parameter, int value);
    // The latest events logged in this run (kKeptEvents at the most), oldest first.
    static const std::vector<MenuEvent>& events();
    static void clearEvents();
};

} // namespace gallop::game

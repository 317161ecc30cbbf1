// The result panels' and the HUD's reach into the services above them: the ads manager, found by
// its class name so that a ride runs whole (with no ads) before it exists, and the scene change.
#pragma once

#include <string>

namespace gallop::game {

class UiLinks {
public:
    // The ads manager's "IsInterstitialAvailable", read as a property; false without one.
    static bool interstitialAvailable();
    // One of the ads manager's actions ("ShowIntersitial", "ShowRewardedAd", "HideBanner");
    // false when there is no ads manager to take it.
    static bool callAds(const std::string& method);
    // Leaves the scene for SCENE through the loading screen, once the services are in the build
    // (they set sceneChange); without them it loads SCENE in the background directly, lifting the
    // pause a paused ride left behind.
    static void loadScene(const std::string& scene, bool showAd = false);
    using SceneChange = void (*)(const std::string& scene, bool showAd);
    static inline SceneChange sceneChange = nullptr;
};

} // namespace gallop::game

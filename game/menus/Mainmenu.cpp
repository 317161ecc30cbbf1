#include "game/menus/Mainmenu.h"

#include "engine/core/Register.h"
#include "game/menus/MenuLinks.h"

namespace gallop::game {

GALLOP_REGISTER(Mainmenu)

void Mainmenu::onEnable() {
    const Value id = MenuLinks::adsProperty("AdsManagerSettings", "InterstitalId");
    MenuLinks::callAds("RequestInterstitial", id);
    // A banner the manager holds is an object; a bool stands in for one in a manager that keeps
    // only whether it has one.
    const Value banner = MenuLinks::adsProperty("AdsManager", "bannerView");
    const bool held = banner.asEntity().value_or(nullptr) != nullptr || banner.asBool().value_or(false) ||
                      !banner.asString().value_or("").empty();
    if (held) MenuLinks::callAds("SetBannerPosition", "Top");
    MenuLinks::callAds("RequestRewardedAd");
}

} // namespace gallop::game

/*
 * Requests ads and places the banner on each enable; the interstitial id is read afresh and is an
 * empty Value when no settings component is found.
 */
#include "game/menus/Mainmenu.h"

#include "engine/core/Register.h"
#include "game/menus/MenuLinks.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

GALLOP_REGISTER(Mainmenu)

void Mainmenu::onEnable() {
    const Value id = MenuLinks::adsProperty("AdsManagerSettings", "InterstitalId");
    MenuLinks::callAds("RequestInterstitial", id);
    RideLinks::moveBanner("Top");
    MenuLinks::callAds("RequestRewardedAd");
}

} // namespace gallop::game

/*
 * Publishes the recording ads types under the names callers look up, and keeps manager and banner
 * calls in one ordered log that tests count from.
 */
#include "tests/support/game/FakeAds.h"

#include <algorithm>

#include "engine/core/Register.h"

namespace gallop::game::test {

GALLOP_REGISTER(AdsManager, .method("RequestInterstitial", &AdsManager::RequestInterstitial)
                                .method("RequestRewardedAd", &AdsManager::RequestRewardedAd)
                                .method("HideBanner", &AdsManager::HideBanner)
                                .method("ShowIntersitial", &AdsManager::ShowIntersitial)
                                .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
                                .method("RequestBanner", &AdsManager::RequestBanner)
                                .method("ShowBanner", &AdsManager::ShowBanner)
                                .property("bannerView", &AdsManager::bannerView)
                                .property("IsInterstitialAvailable", &AdsManager::IsInterstitialAvailable))
GALLOP_REGISTER(BannerView, .method("SetPosition", &BannerView::SetPosition))

void AdsManager::holdBanner() {
    bannerView = Entity::create("Banner");
    // The banner writes into this manager's own list, so its moves fall in order among the ad
    // calls; the manager must outlive the banner's use of it.
    bannerView->addComponent<BannerView>()->calls = &calls;
}

int AdsManager::count(const std::string& call) const {
    // Whole entries must match, argument included: after RequestInterstitial("a"),
    // "RequestInterstitial" counts 0 and "RequestInterstitial:a" counts 1.
    return int(std::count(calls.begin(), calls.end(), call));
}

} // namespace gallop::game::test

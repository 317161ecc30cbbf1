// Stands in for the ads manager, which the menus and the ride's display reach by class name:
// writes down every call it is asked (with its argument after a colon, when it has one), and can
// hold a banner that reports its moves the same way. Only programs without the real ads manager
// link it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game::test {

// The ad network's banner as the ads manager holds it: an object that moves to a screen anchor.
class BannerView : public Component {
    GALLOP_COMPONENT(BannerView)
public:
    std::vector<std::string>* calls = nullptr;
    void SetPosition(std::string where) {
        if (calls) calls->push_back("SetPosition:" + where);
    }
};

class AdsManager : public Component {
    GALLOP_COMPONENT(AdsManager)
public:
    Entity* bannerView = nullptr;
    bool IsInterstitialAvailable = false;
    std::vector<std::string> calls;
    // Gives the manager a banner that reports its moves in `calls`.
    void holdBanner();
    int count(const std::string& call) const;

    void RequestInterstitial(std::string id) { calls.push_back("RequestInterstitial:" + id); }
    void RequestRewardedAd() { calls.push_back("RequestRewardedAd"); }
    void HideBanner() { calls.push_back("HideBanner"); }
    void ShowIntersitial() { calls.push_back("ShowIntersitial"); }
    void ShowRewardedAd() { calls.push_back("ShowRewardedAd"); }
    void RequestBanner() { calls.push_back("RequestBanner"); }
    void ShowBanner() { calls.push_back("ShowBanner"); }
};

} // namespace gallop::game::test

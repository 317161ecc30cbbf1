// The game's one way to the ad network: the banner, the interstitials and the rewarded ad, and
// what follows an interstitial (the waiting scene load in the home scene, the asked-for result
// panel in a ride). One per process, made on first use of Instance() and kept across scenes; the
// menus and the HUD reach it by its class name.
#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/BannerView.h"

namespace gallop::game {

class GameUI;

enum class RewardedAdResult { Finished = 0, Failed = 1, Skipped = 2, Unknown = 3 };

class AdsManager : public Component {
    GALLOP_COMPONENT(AdsManager)
public:
    // The loading-interstitial event: adding a handler also asks for an interstitial with the
    // loading id; removing one only removes it.
    class LoadingInterstitialEvent : public EventBase {
    public:
        int connectPlain(std::function<void()> handler) override;
        void disconnect(int id) override { handlers_.disconnect(id); }
        size_t handlerCount() const override { return handlers_.handlerCount(); }
        void raise() const { handlers_(); }

    private:
        friend class AdsManager;
        Event<> handlers_;
        AdsManager* owner_ = nullptr;
    };

    AdsManager();
    AdsManager(const AdsManager&) = delete;

    // Makes the manager under `padlock` when there is none yet; starting the ad network with it
    // when the settings say so. No ad is asked for here.
    static AdsManager* Instance();
    static inline std::mutex padlock;

    AdId interstitial = 0;
    bool isLoadingInterstitial = false;
    bool shoulRequestInterstitial = false;
    bool shouldRequestRewarded = false;
    Ref<BannerView> bannerView; // on an object under the manager's own
    AdId rewardedAd = 0;
    LoadingInterstitialEvent OnLoadingInterstitialDidFinishOrFail;
    Event<RewardedAdResult, std::string> OnRewardedAdDidFinish;

    void RequestInterstitial(std::string interstitalId);
    void ShowIntersitial();
    bool IsInterstitialAvailable();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestRewardedAd();
    void ShowRewardedAd();
    bool IsRewardedAdAvailable() const;
    void StartFetchingAds();

    // The network's reports.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow();
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    // A result panel that an interstitial holds back opens anyway after this many seconds of
    // real time, so an ad that never reports its close cannot keep a finished ride from its panel.
    static constexpr float kPanelCeiling = 8.f;

    void onUpdate() override;

private:
    void afterInterstitial(); // steps 1 and 2 of a close: the waiting load, or the asked-for panel
    void endLoadingMode();
    AdReports interstitialReports();

    Ref<GameUI> rewardFor_;      // the ride display whose panel asked for the rewarded ad
    double panelWaitSince_ = -1; // real time at which an interstitial began to hold a panel back
};

} // namespace gallop::game

// The ads configuration record, made from the resource "AdsManagerSettings" on first use and kept
// for the process: test mode, the app and ad-unit ids, the banner's size and place, and the
// switches. Every property reads and writes that one record, whichever object it is asked on.
// In test mode the id properties give the network's sample ids, and setting them is ignored.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/AdNetwork.h"

namespace gallop::game {

enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };

class AdsManagerSettings : public Component {
    GALLOP_COMPONENT(AdsManagerSettings)
public:
    bool isTestModeEnabled = true;
    bool isAdMobEnabled = true;
    std::string adMobAndroidAppId;
    std::string adMobIOSAppId;
    bool isLoadingInterstitialEnabled = false;
    std::string loadingInterstitalId;
    std::string interstitalId;
    bool isRewardedEnabled = true;
    std::string rewardedAdId;
    bool isBannerEnabled = true;
    std::string bannerId;
    AdAnchor bannerPosition = AdAnchor::Top;
    int bannerSize = int(BannerSize::Banner); // a BannerSize; other numbers read as Banner

    // The shared record. A missing resource is logged once and the defaults above stand in (test
    // mode, every kind of ad on, the loading interstitial off).
    static AdsManagerSettings& Instance();

    bool IsTestModeEnabled() const;
    void SetIsTestModeEnabled(bool on);
    bool IsAdMobEnabled() const;
    void SetIsAdMobEnabled(bool on);
    std::string AdMobAndroidAppId() const;
    void SetAdMobAndroidAppId(const std::string& id);
    std::string AdMobIOSAppId() const;
    void SetAdMobIOSAppId(const std::string& id);
    bool IsLoadingInterstitialEnabled() const;
    void SetIsLoadingInterstitialEnabled(bool on);
    std::string LoadingInterstitalId() const;
    void SetLoadingInterstitalId(const std::string& id);
    std::string InterstitalId() const;
    void SetInterstitalId(const std::string& id);
    bool IsRewardedAdEnabled() const;
    void SetIsRewardedAdEnabled(bool on);
    std::string RewardedAdId() const;
    void SetRewardedAdId(const std::string& id);
    bool IsBannerEnabled() const;
    void SetIsBannerEnabled(bool on);
    std::string BannerId() const;
    void SetBannerId(const std::string& id);
    AdAnchor BannerPosition() const;
    void SetBannerPosition(AdAnchor anchor);
    int BannerSize() const;
    void SetBannerSize(int size);
    bool DelayAppMeasurementInit() const;
    void SetDelayAppMeasurementInit(bool on);

    bool delayAppMeasurementInit = false;

    // Forgets the shared record, so the next Instance() makes it again (tests).
    static void forget();
};

} // namespace gallop::game

// The house ad network: banners, interstitials and rewarded ads served the way an ad SDK serves
// them, with no network and no vendor code; every ad promotes the game itself. Reports (loaded,
// failed, opening, closed, reward earned) reach the app on the main thread, in a later frame than
// the call that caused them, as a real network's callbacks would. How it behaves (fill rate,
// latency, failures, the player's closes, late or lost reports) is set by AdNetworkSettings, so
// tests and the bot can walk every path. Full-screen ads run in real time: a paused game does
// not stop them. Drawing them is left to whoever shows the network's screens (fullScreen(),
// banners()); the close button calls close().
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gallop {

enum class AdFormat { Banner, Interstitial, Rewarded };
// Where a banner sits on the screen; the numbers are part of the network's interface.
enum class AdAnchor {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdSize {
    int width = 320; // density-independent points (a phone's landscape screen is about 360 high)
    int height = 50;
    bool fullWidth = false; // the smart banner: as wide as the screen
};

struct AdNetworkSettings {
    float fillRate = 1.f;           // chance that a load is filled; the others fail with "No fill"
    float loadLatency = 0.5f;       // seconds from a load to its report
    bool loadsAnswer = true;        // false: loads never report, as a network that hangs
    float showFailRate = 0.f;       // chance that showing a loaded full-screen ad fails
    float closeCountdown = 3.f;     // seconds before a full-screen ad offers its close button
    float rewardedLength = 6.f;     // seconds a rewarded ad must run to earn its reward
    float playerClosesAfter = -1.f; // the player taps close this long after the ad opened (or as soon as
                                    // it can be closed); below 0 only close() closes it
    float reportDelay = 0.f;        // extra seconds before a closed or reward report arrives
    bool closeReported = true;      // false: closes are never reported
    uint64_t seed = 1;              // for the fill and show draws; the game's own random stays untouched

    // "fill=0.5,latency=1,answer=0,showfail=0.2,countdown=3,length=6,close=4,late=2,closereport=0,seed=7";
    // keys left out keep `base`'s values. Nothing, with the reason in `error`, for a bad text.
    static std::optional<AdNetworkSettings> parse(const std::string& text, std::string& error,
                                                  const AdNetworkSettings& base);
    static std::optional<AdNetworkSettings> parse(const std::string& text, std::string& error);
};

// The app's handlers for one ad; any may be left empty.
struct AdReports {
    std::function<void()> loaded;
    std::function<void(const std::string& why)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& why)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
};

using AdId = uint32_t; // 0 is none

struct AdOnScreen {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    bool test = false;  // served for one of the sample ids
    float shownFor = 0; // seconds
    float closeIn = 0;  // seconds until close() is taken; 0 once it is
    float rewardIn = 0; // rewarded: seconds still to run for the reward; 0 once earned
    float length = 0;   // rewarded: the whole run
};

struct BannerOnScreen {
    AdId id = 0;
    AdSize size;
    AdAnchor anchor = AdAnchor::Top;
    bool test = false;
};

class AdNetwork {
public:
    // The network's published sample ids, for test ads.
    static constexpr const char* kSampleAppId = "house-app~0000000000";
    static constexpr const char* kSampleBannerId = "house-test/banner";
    static constexpr const char* kSampleInterstitialId = "house-test/interstitial";
    static constexpr const char* kSampleRewardedId = "house-test/rewarded";

    // Starts the network; `done` is reported once it is up. Loads before that fail.
    static void initialize(std::function<void()> done = {});
    static bool initialized();
    static const AdNetworkSettings& settings();
    static void configure(const AdNetworkSettings& settings);

    // A new ad for the unit; it stays known, and keeps reporting to `reports`, until destroyed.
    static AdId create(AdFormat format, const std::string& unitId, AdReports reports, AdSize size = {},
                       AdAnchor anchor = AdAnchor::Top);
    // The app is done with the ad (a full-screen one is made anew for each showing): it is
    // forgotten, and reports still on their way to it are dropped; one on the screen goes once it is
    // closed, its close reported as ever. Its id is never given to another ad.
    static void destroy(AdId id);
    // Starts loading (a default request); loading an ad already loading or loaded does nothing.
    static void load(AdId id);
    static bool isLoaded(AdId id);
    // A full-screen ad opens if it has loaded and nothing else covers the screen, and is spent by
    // it; otherwise it reports failedToShow. A banner becomes visible (once loaded).
    static void show(AdId id);
    static void hide(AdId id); // banners
    static void setPosition(AdId id, AdAnchor anchor);
    static std::string describe(AdId id);

    // Whether the app's window has the input focus; ads are shown only when it does.
    static bool hasInputFocus();
    static void setInputFocus(bool focused);

    // What the network has on the screen now.
    static std::optional<AdOnScreen> fullScreen();
    static std::vector<BannerOnScreen> banners();
    // The player's tap on the full-screen ad's close button: false (nothing happens) while the
    // countdown runs. A rewarded ad closed before its end earns nothing.
    static bool close();

    // Advances the network by real seconds and delivers due reports. A system of the frame's
    // input phase does it, installed by any call above.
    static void tick(float realSeconds);
    // Forgets every ad, report and setting (tests).
    static void reset();
};

} // namespace gallop

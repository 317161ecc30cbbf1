/*
 * Requests, shows and replaces the game's interstitial, banner and rewarded ads through AdNetwork,
 * and makes sure that whatever waits for an interstitial goes on when it ends. One manager, built
 * on first use, outlives the scenes. StartFetchingAds begins the loading; after that the network's
 * reports drive the cycle: a closed ad is replaced at once, a failed load only raises a flag that
 * a later call turns into a new request. Both endings of an interstitial pass through
 * afterInterstitial, which lets the Home scene's pending load activate or opens the result panel.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/services/AdsManagerSettings.h"
#include "game/services/HouseAdScreen.h"
#include "game/services/SceneLoader.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"

namespace gallop::game {

namespace {

// Holds a Ref rather than a pointer, so once the manager is destroyed it reads null and Instance
// builds a new one.
Ref<AdsManager>& shared() {
    static Ref<AdsManager> ref;
    return ref;
}

Entity* bannerObject(AdsManager& m) {
    BannerView* b = m.bannerView.get();
    return b ? &b->entity() : nullptr;
}

// Sizes are width and height, with the last field set for the smart banner alone; a setting that
// matches no case gets 320 by 50.
AdSize sizeFor(int bannerSize) {
    switch (bannerSize) {
    case int(BannerSize::MediumRectangle):
        return {300, 250, false};
    case int(BannerSize::IABBanner):
        return {468, 60, false};
    case int(BannerSize::Leaderboard):
        return {728, 90, false};
    // A phone held sideways is under 400 points tall, where the smart banner is 32 high.
    case int(BannerSize::SmartBanner):
        return {0, 32, true};
    default:
        return {320, 50, false};
    }
}

// A report for a manager that has gone (a test's world reset) goes nowhere.
template <class F> std::function<void()> to(AdsManager* m, F handler) {
    return [self = Ref<AdsManager>(m), handler] {
        if (AdsManager* live = self.get()) (live->*handler)();
    };
}
// The reason is logged even when the manager has gone, and the handler itself never receives it.
// WHAT is kept as a bare pointer, so pass a string literal or something that lives as long as the
// ad's reports.
template <class F> std::function<void(const std::string&)> toWhy(AdsManager* m, F handler, const char* what) {
    return [self = Ref<AdsManager>(m), handler, what](const std::string& why) {
        Log::info("ads: ", what, ": ", why);
        if (AdsManager* live = self.get()) (live->*handler)();
    };
}

} // namespace

GALLOP_REGISTER(AdsManager, .method("RequestInterstitial", &AdsManager::RequestInterstitial)
                                .method("ShowIntersitial", &AdsManager::ShowIntersitial)
                                .method("RequestBanner", &AdsManager::RequestBanner)
                                .method("ShowBanner", &AdsManager::ShowBanner)
                                .method("HideBanner", &AdsManager::HideBanner)
                                .method("RequestRewardedAd", &AdsManager::RequestRewardedAd)
                                .method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
                                .method("StartFetchingAds", &AdsManager::StartFetchingAds)
                                .getter("IsInterstitialAvailable", &AdsManager::IsInterstitialAvailable)
                                .getter("IsRewardedAdAvailable", &AdsManager::IsRewardedAdAvailable)
                                .getter("bannerView", bannerObject)
                                .staticProperty("Instance", [] { return &AdsManager::Instance()->entity(); })
                                .event("OnLoadingInterstitialDidFinishOrFail",
                                       &AdsManager::OnLoadingInterstitialDidFinishOrFail)
                                .event("OnRewardedAdDidFinish", &AdsManager::OnRewardedAdDidFinish))

int AdsManager::LoadingInterstitialEvent::connectPlain(std::function<void()> handler) {
    const int id = handlers_.connectPlain(std::move(handler));
    if (owner_) owner_->RequestInterstitial(AdsManagerSettings::Instance().LoadingInterstitalId());
    return id;
}

AdsManager::AdsManager() {
    OnLoadingInterstitialDidFinishOrFail.owner_ = this;
}

AdsManager* AdsManager::Instance() {
    std::lock_guard lock(padlock);
    if (AdsManager* m = shared().get()) return m;
    AdsManager* m = nullptr;
    {
        BuildScope scope;
        Entity* e = Entity::create("AdsManager");
        keepAcrossScenes(e);
        m = e->addComponent<AdsManager>();
        HouseAdScreen::addTo(*e);
    }
    // Stored before the network is initialized, and still under the lock, so a second caller
    // cannot build another manager.
    shared() = m;
    if (AdsManagerSettings::Instance().IsAdMobEnabled()) AdNetwork::initialize([] {});
    return m;
}

AdReports AdsManager::interstitialReports() {
    AdReports r;
    r.loaded = to(this, &AdsManager::HandleOnAdLoaded);
    r.failedToLoad = toWhy(this, &AdsManager::HandleOnAdFailedToLoad, "interstitial failed to load");
    // An ad that cannot be shown after all ends as one that failed to load: nothing waits for it.
    r.failedToShow = toWhy(this, &AdsManager::HandleOnAdFailedToLoad, "interstitial not shown");
    r.closed = to(this, &AdsManager::HandleOnAdClosed);
    return r;
}

void AdsManager::RequestInterstitial(std::string interstitalId) {
    // Cleared before the load starts: a failure reported from within load() raises it again, and
    // clearing it afterwards would lose that retry.
    shoulRequestInterstitial = false;
    // Each showing takes an ad of its own; the one it replaces is done with.
    AdNetwork::destroy(interstitial);
    interstitial = AdNetwork::create(AdFormat::Interstitial, interstitalId, interstitialReports());
    AdNetwork::load(interstitial);
}

// Either an ad goes up and its close or failure report carries on, or there is none to show and
// the game carries on at once. A request made on the second path is for a later call; this one
// does not wait for it.
void AdsManager::ShowIntersitial() {
    if (interstitial && AdNetwork::isLoaded(interstitial) && AdNetwork::hasInputFocus()) {
        AdNetwork::show(interstitial);
        Log::error("ads: ", AdNetwork::describe(interstitial));
        GameUI* ui = GameUI::instance.get();
        // The clock for onUpdate starts only when a finished ride has a result panel waiting
        // behind the ad.
        if (ui && (ui->win || ui->fail) && Scenes::activeName() != "Home") panelWaitSince_ = Time::realNow();
        return;
    }
    if (shoulRequestInterstitial) RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
    afterInterstitial();
}

// Asking also retries: after a failed load the first call requests a new ad, which clears the
// flag, so polling does not pile up requests while that one loads.
bool AdsManager::IsInterstitialAvailable() {
    if (shoulRequestInterstitial) RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
    return interstitial && AdNetwork::isLoaded(interstitial);
}

// Also runs when an ad fails to load with nobody waiting. In the middle of a ride neither win nor
// fail is set, so it then changes nothing but the wait clock.
void AdsManager::afterInterstitial() {
    // A negative time means that no panel is waiting, which stops the check in onUpdate.
    panelWaitSince_ = -1;
    if (Scenes::activeName() == "Home") {
        if (SceneLoader* loader = SceneLoader::current()) loader->allowActivation();
        return;
    }
    GameUI* ui = GameUI::instance.get();
    if (!ui) return;
    if (ui->win)
        if (LevelCompleteUI* panel = ui->levelCompleteUI.get()) panel->Show();
    if (ui->fail)
        if (LevelFailUI* panel = ui->levelFailUI.get()) panel->Show();
}

void AdsManager::endLoadingMode() {
    if (!isLoadingInterstitial) return;
    // Cleared before the event is raised, so the event comes once per loading mode, even if a
    // handler leads back here.
    isLoadingInterstitial = false;
    if (OnLoadingInterstitialDidFinishOrFail.handlerCount() > 0) OnLoadingInterstitialDidFinishOrFail.raise();
}

// Nothing to do: readiness is read from AdNetwork::isLoaded when an ad is wanted.
void AdsManager::HandleOnAdLoaded() {}

void AdsManager::HandleOnAdFailedToLoad() {
    afterInterstitial();
    endLoadingMode();
    // The retry is left to the next ShowIntersitial or IsInterstitialAvailable; requesting here
    // would loop for as long as loads keep failing.
    shoulRequestInterstitial = true;
}

void AdsManager::HandleOnAdClosed() {
    afterInterstitial();
    endLoadingMode();
    // The ordinary id is used even when the ad just closed was the loading one, so the loading ad
    // is not repeated.
    RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
}

void AdsManager::RequestBanner() {
    AdsManagerSettings& s = AdsManagerSettings::Instance();
    // The replaced banner stays, hidden, as the network keeps every ad it made.
    BannerView* view = nullptr;
    {
        BuildScope scope;
        // As a child of the manager, the banner stays with it across scene changes.
        view = Entity::create("Banner", &entity())->addComponent<BannerView>();
    }
    view->ad =
        AdNetwork::create(AdFormat::Banner, s.BannerId(), {}, sizeFor(s.BannerSize()), s.BannerPosition());
    bannerView = view;
    AdNetwork::load(view->ad);
    // Loaded but hidden until ShowBanner is called.
    view->Hide();
}

void AdsManager::ShowBanner() {
    if (!AdsManagerSettings::Instance().IsBannerEnabled()) Log::error("Banner not enabled");
    if (BannerView* b = bannerView.get()) b->Show();
}

void AdsManager::HideBanner() {
    if (!AdsManagerSettings::Instance().IsBannerEnabled()) Log::error("Banner not enabled");
    if (BannerView* b = bannerView.get()) b->Hide();
}

void AdsManager::RequestRewardedAd() {
    AdsManagerSettings& s = AdsManagerSettings::Instance();
    // Leaves before the retry flag and the current ad are touched, so a disabled setting changes
    // nothing.
    if (!s.IsRewardedAdEnabled()) return;
    shouldRequestRewarded = false;
    AdReports r;
    r.loaded = to(this, &AdsManager::HandleRewardedAdLoaded);
    r.failedToLoad = toWhy(this, &AdsManager::HandleRewardedAdFailedToLoad, "rewarded ad failed to load");
    r.opening = to(this, &AdsManager::HandleRewardedAdOpening);
    r.failedToShow = toWhy(this, &AdsManager::HandleRewardedAdFailedToShow, "rewarded ad not shown");
    r.earnedReward = to(this, &AdsManager::HandleUserEarnedReward);
    r.closed = to(this, &AdsManager::HandleRewardedAdClosed);
    AdNetwork::destroy(rewardedAd);
    rewardedAd = AdNetwork::create(AdFormat::Rewarded, s.RewardedAdId(), std::move(r));
    AdNetwork::load(rewardedAd);
}

void AdsManager::ShowRewardedAd() {
    if (rewardedAd && AdNetwork::isLoaded(rewardedAd) && AdNetwork::hasInputFocus()) {
        // Noted before the ad goes up, so the reward can be matched to the ride that asked for it,
        // however late it is reported.
        rewardFor_ = GameUI::instance;
        AdNetwork::show(rewardedAd);
        return;
    }
    // This call shows nothing even when it requests; the new ad serves a later one.
    if (shouldRequestRewarded) RequestRewardedAd();
}

bool AdsManager::IsRewardedAdAvailable() const {
    return rewardedAd && AdNetwork::isLoaded(rewardedAd);
}

void AdsManager::HandleRewardedAdLoaded() {
    Log::info("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdFailedToLoad() {
    shouldRequestRewarded = true;
}

void AdsManager::HandleRewardedAdOpening() {
    Log::info("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow() {
    if (OnRewardedAdDidFinish.handlerCount() > 0) OnRewardedAdDidFinish(RewardedAdResult::Failed, "");
}

void AdsManager::HandleUserEarnedReward() {
    if (OnRewardedAdDidFinish.handlerCount() > 0) OnRewardedAdDidFinish(RewardedAdResult::Finished, "");
    // The flag is process-wide: a reward reported after its ride has gone must not double the
    // next ride's reward.
    GameUI* asked = rewardFor_.get();
    // With no GameUI at the time of asking, rewardFor_ is null and the reward is dropped as well.
    if (asked && asked == GameUI::instance.get())
        LevelCompleteUI::RewaredAdwatched = true;
    else
        Log::info("ads: a reward for a result panel that has gone is dropped");
    // Forgotten after one report, so a repeated one cannot set the flag again.
    rewardFor_ = nullptr;
}

void AdsManager::HandleRewardedAdClosed() {
    if (OnRewardedAdDidFinish.handlerCount() > 0) OnRewardedAdDidFinish(RewardedAdResult::Skipped, "");
    // The ad just closed is spent, so the next one starts loading straight away.
    RequestRewardedAd();
}

void AdsManager::StartFetchingAds() {
    AdsManagerSettings& s = AdsManagerSettings::Instance();
    // In loading mode nothing is requested here; the request comes when a handler connects to
    // OnLoadingInterstitialDidFinishOrFail. Rewarded ads are requested separately.
    if (s.IsLoadingInterstitialEnabled())
        isLoadingInterstitial = true;
    else
        RequestInterstitial(s.InterstitalId());
    if (s.IsBannerEnabled()) RequestBanner();
}

// Opens the result panel if the ad's close is never reported. It measures real time, and
// afterInterstitial resets the clock, so this fires once per showing.
void AdsManager::onUpdate() {
    if (panelWaitSince_ < 0 || Time::realNow() - panelWaitSince_ <= double(kPanelCeiling)) return;
    Log::error("ads: no close reported ", kPanelCeiling, " s after the ad; the result panel opens");
    afterInterstitial();
}

} // namespace gallop::game

/*
 * Builds one configuration record on demand and routes reads and writes of its properties to it.
 * Instance() takes the record from a resource or makes a default one, keeps it across scenes and
 * remembers it in shared(). The accessors then go through rec(), so the object they are called on
 * does not matter and any of them may be the call that first builds the record. The id accessors
 * also depend on the test mode switch, so the order in which the switch and the ids are set
 * matters.
 */
#include "game/services/AdsManagerSettings.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"
#include "engine/core/World.h"

namespace gallop::game {

namespace {
// Held inside a function so that it is constructed on first use, whatever the order in which other
// static objects start up.
Ref<AdsManagerSettings>& shared() {
    static Ref<AdsManagerSettings> ref;
    return ref;
}
// Used instead of `this` by the accessors, so a second component of this type cannot hold settings
// that differ from the shared ones.
AdsManagerSettings& rec() {
    return AdsManagerSettings::Instance();
}
// Gives the registered property a plain number in place of the enum; it is registered as a getter,
// so the position is changed only from C++.
int anchorNumber(AdsManagerSettings& s) {
    return int(s.BannerPosition());
}
} // namespace

GALLOP_REGISTER(
    AdsManagerSettings,
    .staticProperty("Instance", [] { return &AdsManagerSettings::Instance().entity(); })
        .accessor("IsTestModeEnabled", &AdsManagerSettings::IsTestModeEnabled,
                  &AdsManagerSettings::SetIsTestModeEnabled)
        .accessor("IsAdMobEnabled", &AdsManagerSettings::IsAdMobEnabled,
                  &AdsManagerSettings::SetIsAdMobEnabled)
        .accessor("AdMobAndroidAppId", &AdsManagerSettings::AdMobAndroidAppId,
                  &AdsManagerSettings::SetAdMobAndroidAppId)
        .accessor("AdMobIOSAppId", &AdsManagerSettings::AdMobIOSAppId, &AdsManagerSettings::SetAdMobIOSAppId)
        .accessor("IsLoadingInterstitialEnabled", &AdsManagerSettings::IsLoadingInterstitialEnabled,
                  &AdsManagerSettings::SetIsLoadingInterstitialEnabled)
        .accessor("LoadingInterstitalId", &AdsManagerSettings::LoadingInterstitalId,
                  &AdsManagerSettings::SetLoadingInterstitalId)
        .accessor("InterstitalId", &AdsManagerSettings::InterstitalId, &AdsManagerSettings::SetInterstitalId)
        .accessor("IsRewardedAdEnabled", &AdsManagerSettings::IsRewardedAdEnabled,
                  &AdsManagerSettings::SetIsRewardedAdEnabled)
        .accessor("RewardedAdId", &AdsManagerSettings::RewardedAdId, &AdsManagerSettings::SetRewardedAdId)
        .accessor("IsBannerEnabled", &AdsManagerSettings::IsBannerEnabled,
                  &AdsManagerSettings::SetIsBannerEnabled)
        .accessor("BannerId", &AdsManagerSettings::BannerId, &AdsManagerSettings::SetBannerId)
        .getter("BannerPosition", anchorNumber)
        .accessor("BannerSize", &AdsManagerSettings::BannerSize, &AdsManagerSettings::SetBannerSize)
        .accessor("DelayAppMeasurementInit", &AdsManagerSettings::DelayAppMeasurementInit,
                  &AdsManagerSettings::SetDelayAppMeasurementInit))

AdsManagerSettings& AdsManagerSettings::Instance() {
    // An empty reference, at first use or after forget(), falls through and builds the record
    // again.
    if (AdsManagerSettings* s = shared().get()) return *s;
    // Asking exists() first lets a missing resource take the default path below without trying to
    // spawn it.
    Entity* e = Prefabs::exists("AdsManagerSettings") ? Prefabs::spawn("AdsManagerSettings") : nullptr;
    AdsManagerSettings* s = e ? e->getComponent<AdsManagerSettings>() : nullptr;
    if (!s) {
        Log::error("ads: no resource 'AdsManagerSettings'; test ads with the default switches");
        if (e) destroy(e);
        BuildScope scope;
        e = Entity::create("AdsManagerSettings");
        s = e->addComponent<AdsManagerSettings>();
    }
    keepAcrossScenes(e);
    shared() = s;
    return *s;
}

void AdsManagerSettings::forget() {
    // Drops the reference only; the old entity is not destroyed here.
    shared() = nullptr;
}

bool AdsManagerSettings::IsTestModeEnabled() const {
    return rec().isTestModeEnabled;
}
void AdsManagerSettings::SetIsTestModeEnabled(bool on) {
    rec().isTestModeEnabled = on;
}
bool AdsManagerSettings::IsAdMobEnabled() const {
    return rec().isAdMobEnabled;
}
void AdsManagerSettings::SetIsAdMobEnabled(bool on) {
    rec().isAdMobEnabled = on;
}

// The six ids: the network's samples in test mode, where setting them does nothing.
std::string AdsManagerSettings::AdMobAndroidAppId() const {
    // The stored id is left untouched by test mode, so switching the mode off brings it back.
    return IsTestModeEnabled() ? AdNetwork::kSampleAppId : rec().adMobAndroidAppId;
}
void AdsManagerSettings::SetAdMobAndroidAppId(const std::string& id) {
    // Test mode must be off before an id is set: with it on, SetBannerId("a") changes nothing, and
    // BannerId() gives the earlier stored id once the mode is switched off.
    if (!IsTestModeEnabled()) rec().adMobAndroidAppId = id;
}
std::string AdsManagerSettings::AdMobIOSAppId() const {
    return IsTestModeEnabled() ? AdNetwork::kSampleAppId : rec().adMobIOSAppId;
}
void AdsManagerSettings::SetAdMobIOSAppId(const std::string& id) {
    if (!IsTestModeEnabled()) rec().adMobIOSAppId = id;
}
std::string AdsManagerSettings::LoadingInterstitalId() const {
    // In test mode this is the same id that InterstitalId() gives, so the two uses cannot be told
    // apart by id then.
    return IsTestModeEnabled() ? AdNetwork::kSampleInterstitialId : rec().loadingInterstitalId;
}
void AdsManagerSettings::SetLoadingInterstitalId(const std::string& id) {
    if (!IsTestModeEnabled()) rec().loadingInterstitalId = id;
}
std::string AdsManagerSettings::InterstitalId() const {
    return IsTestModeEnabled() ? AdNetwork::kSampleInterstitialId : rec().interstitalId;
}
void AdsManagerSettings::SetInterstitalId(const std::string& id) {
    if (!IsTestModeEnabled()) rec().interstitalId = id;
}
std::string AdsManagerSettings::RewardedAdId() const {
    return IsTestModeEnabled() ? AdNetwork::kSampleRewardedId : rec().rewardedAdId;
}
void AdsManagerSettings::SetRewardedAdId(const std::string& id) {
    if (!IsTestModeEnabled()) rec().rewardedAdId = id;
}
std::string AdsManagerSettings::BannerId() const {
    return IsTestModeEnabled() ? AdNetwork::kSampleBannerId : rec().bannerId;
}
void AdsManagerSettings::SetBannerId(const std::string& id) {
    if (!IsTestModeEnabled()) rec().bannerId = id;
}

bool AdsManagerSettings::IsLoadingInterstitialEnabled() const {
    return rec().isLoadingInterstitialEnabled;
}
void AdsManagerSettings::SetIsLoadingInterstitialEnabled(bool on) {
    rec().isLoadingInterstitialEnabled = on;
}
bool AdsManagerSettings::IsRewardedAdEnabled() const {
    return rec().isRewardedEnabled;
}
void AdsManagerSettings::SetIsRewardedAdEnabled(bool on) {
    rec().isRewardedEnabled = on;
}
bool AdsManagerSettings::IsBannerEnabled() const {
    return rec().isBannerEnabled;
}
void AdsManagerSettings::SetIsBannerEnabled(bool on) {
    rec().isBannerEnabled = on;
}
AdAnchor AdsManagerSettings::BannerPosition() const {
    return rec().bannerPosition;
}
void AdsManagerSettings::SetBannerPosition(AdAnchor anchor) {
    rec().bannerPosition = anchor;
}
int AdsManagerSettings::BannerSize() const {
    // A plain number, stored and returned without a range check, so a reader has to cope with
    // values outside the BannerSize enum.
    return rec().bannerSize;
}
void AdsManagerSettings::SetBannerSize(int size) {
    rec().bannerSize = size;
}
bool AdsManagerSettings::DelayAppMeasurementInit() const {
    return rec().delayAppMeasurementInit;
}
void AdsManagerSettings::SetDelayAppMeasurementInit(bool on) {
    rec().delayAppMeasurementInit = on;
}

} // namespace gallop::game

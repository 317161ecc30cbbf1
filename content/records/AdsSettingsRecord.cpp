/*
 * Reads the ads settings from JSON in two stages: every field goes into a local copy and is
 * checked, and the copies are written to the record only if no check failed. Faults gather in one
 * JsonFields object, whose error text decides the outcome. The loader wraps this with reading and
 * parsing the file, and logs whatever went wrong.
 */
#include "content/records/AdsSettingsRecord.h"

#include "content/records/JsonFields.h"
#include "content/records/RecordFile.h"
#include "engine/core/Log.h"
#include "engine/platform/BannerView.h"

namespace gallop::content {

using nlohmann::json;

namespace {

// A missing key is no fault and leaves OUT as it was. The type check is strict, so 1 or "true" in
// place of true is refused. Callers may ignore the result, since the fault is also kept in F.
bool flag(const json& doc, const char* key, bool& out, JsonFields& f) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) return f.fail("ads", std::string("'") + key + "' is not true or false");
    out = it->get<bool>();
    return true;
}

} // namespace

bool AdsSettingsRecord::read(const json& doc, game::AdsManagerSettings& into, std::string& error) {
    if (!doc.is_object()) {
        error = "not a record";
        return false;
    }
    // Read into copies, so that a fault half way leaves the record as it was.
    bool test = into.isTestModeEnabled, adMob = into.isAdMobEnabled,
         loading = into.isLoadingInterstitialEnabled, rewarded = into.isRewardedEnabled,
         banner = into.isBannerEnabled, delay = into.delayAppMeasurementInit;
    std::string android = into.adMobAndroidAppId, ios = into.adMobIOSAppId,
                loadingId = into.loadingInterstitalId, interstitialId = into.interstitalId,
                rewardedId = into.rewardedAdId, bannerId = into.bannerId;
    int size = into.bannerSize;
    // Unlike the other fields, this does not start from the record's present value but from "Top".
    std::string anchor = "Top";
    JsonFields f;
    flag(doc, "isTestModeEnabled", test, f);
    flag(doc, "isAdMobEnabled", adMob, f);
    flag(doc, "isLoadingInterstitialEnabled", loading, f);
    flag(doc, "isRewardedEnabled", rewarded, f);
    flag(doc, "isBannerEnabled", banner, f);
    flag(doc, "delayAppMeasurementInit", delay, f);
    f.text(doc, "adMobAndroidAppId", "ads", android);
    f.text(doc, "adMobIOSAppId", "ads", ios);
    f.text(doc, "loadingInterstitalId", "ads", loadingId);
    f.text(doc, "interstitalId", "ads", interstitialId);
    f.text(doc, "rewardedAdId", "ads", rewardedId);
    f.text(doc, "bannerId", "ads", bannerId);
    f.integer(doc, "bannerSize", "ads", size, 0, 4);
    f.text(doc, "bannerPosition", "ads", anchor);
    // The name is turned into an anchor before the error check, so an unknown one stops the whole
    // record from being written.
    const auto where = BannerView::anchorNamed(anchor);
    if (!where) f.fail("ads", "'bannerPosition' is no screen anchor");
    if (!f.error.empty()) {
        error = f.error;
        return false;
    }
    into.isTestModeEnabled = test;
    into.isAdMobEnabled = adMob;
    into.adMobAndroidAppId = android;
    into.adMobIOSAppId = ios;
    into.isLoadingInterstitialEnabled = loading;
    into.loadingInterstitalId = loadingId;
    into.interstitalId = interstitialId;
    into.isRewardedEnabled = rewarded;
    into.rewardedAdId = rewardedId;
    into.isBannerEnabled = banner;
    into.bannerId = bannerId;
    into.bannerPosition = *where;
    into.bannerSize = size;
    into.delayAppMeasurementInit = delay;
    return true;
}

// Each step runs only if the one before it gave a result, and all three share one error text, so
// the log names the step that failed. A failure leaves the record's values untouched.
void AdsSettingsRecord::load(game::AdsManagerSettings& into) {
    std::string error;
    if (auto text = RecordFile::readText("AdsManagerSettings.json", error))
        if (auto doc = RecordFile::parse(*text, error))
            if (read(*doc, into, error)) return;
    Log::error("content: AdsManagerSettings.json: ", error, "; test ads with every switch on");
}

} // namespace gallop::content

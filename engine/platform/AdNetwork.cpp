/*
 * Simulates an ad network inside the process, with fill, delays, failures and closing set by
 * AdNetworkSettings. An ad is created, loaded and then shown, and its state decides which of these
 * calls are accepted. Calls do not run handlers themselves: they queue reports with a due time,
 * and tick() advances the clock and the ad on the screen, then runs the reports that are due.
 * Everything lives in one static Network, which the functions reach through net() and find().
 */
#include "engine/platform/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gallop {
namespace {

// load() starts again from Idle, Failed or Spent, so an ad can be used for several showings.
// Banners stay Loaded while on the screen; only their visible flag changes.
enum class AdState { Idle, Loading, Loaded, Failed, Showing, Spent };

// create() fills the members from format to anchor by position, so their order must match its
// initialiser.
struct Ad {
    AdFormat format;
    std::string unit;
    AdReports reports;
    AdSize size;
    AdAnchor anchor;
    AdState state = AdState::Idle;
    bool visible = false; // banners
    bool destroyed = false;
    bool destroyOnClose = false; // destroyed while on the screen
};

// A callback that waits until the network's clock reaches due; seq keeps reports with the same due
// time in the order they were queued.
struct Report {
    double due;
    uint64_t seq;
    std::function<void()> fn;
};

struct Network {
    AdNetworkSettings settings;
    RandomStream random{1}; // its own, so that ads never take draws from the game's stream
    std::map<AdId, Ad> ads; // by id, which is never given twice
    AdId lastId = 0;
    std::vector<AdId> destroyed; // forgotten at the end of the next tick, once no report runs
    std::vector<Report> reports;
    uint64_t nextSeq = 0;
    // The sum of the seconds given to tick(), so nothing falls due unless tick() runs.
    double now = 0;
    bool initialized = false;
    bool focus = true;
    // The full-screen ad, or 0 for none; create() counts up before handing out an id, so the first
    // is 1.
    AdId showing = 0;
    float shownFor = 0;
    // Keeps earnedReward to one report per showing; show() clears it.
    bool earned = false;
};

Network& net() {
    static Network n;
    return n;
}

// Asked on each call instead of once, so that the tick is added again if the world no longer has
// the system.
void ensureTicking() {
    World& w = World::get();
    if (!w.hasSystem("ads.network"))
        w.addSystem(Phase::Input, "ads.network", [] { AdNetwork::tick(Time::unscaledDelta()); });
}

// A destroyed ad stays in the map until the tick ends but is hidden here, so the calls below treat
// it as unknown at once. Id 0 finds nothing.
Ad* find(AdId id) {
    Network& n = net();
    auto it = n.ads.find(id);
    return it == n.ads.end() || it->second.destroyed ? nullptr : &it->second;
}

// Even a delay of 0 waits for a tick, so the caller returns before its handler runs. A negative
// delay counts as 0.
void later(float delay, std::function<void()> fn) {
    Network& n = net();
    n.reports.push_back({n.now + double(std::max(delay, 0.f)), n.nextSeq++, std::move(fn)});
}

// Handlers are looked up when the report is delivered, never copied early, so one set after the
// call still hears of it.
template <class F> void report(AdId id, float delay, F pick) {
    // Holds the id, not a pointer: if the ad was destroyed in the meantime, the report is dropped.
    later(delay, [id, pick] {
        if (Ad* ad = find(id)) pick(*ad);
    });
}

// Certain outcomes take no number from the stream, so a rate of 0 or 1 does not shift the results
// of later draws.
bool draw(float chance) {
    if (chance >= 1.f) return true;
    if (chance <= 0.f) return false;
    return net().random.value() < chance;
}

bool isSample(const std::string& unit) {
    return unit == AdNetwork::kSampleBannerId || unit == AdNetwork::kSampleInterstitialId ||
           unit == AdNetwork::kSampleRewardedId;
}

const char* formatName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "ad";
}

const char* stateName(AdState s) {
    switch (s) {
    case AdState::Idle:
        return "new";
    case AdState::Loading:
        return "loading";
    case AdState::Loaded:
        return "loaded";
    case AdState::Failed:
        return "failed to load";
    case AdState::Showing:
        return "showing";
    case AdState::Spent:
        return "shown";
    }
    return "?";
}

// With a countdown of 5 and a rewarded length of 3, a rewarded ad can be closed after 3 seconds,
// an interstitial after 5.
float closeCountdown(const Ad& ad) {
    const AdNetworkSettings& s = net().settings;
    // A rewarded ad that ran to its end can always be closed.
    if (ad.format == AdFormat::Rewarded) return std::min(s.closeCountdown, s.rewardedLength);
    return s.closeCountdown;
}

void closeShowing() {
    Network& n = net();
    Ad* ad = find(n.showing);
    const AdId id = n.showing;
    // Cleared before the destroy queued below runs; destroy() on an ad still marked as showing
    // would only set destroyOnClose again.
    n.showing = 0;
    if (!ad) return;
    ad->state = AdState::Spent;
    if (n.settings.closeReported)
        report(id, n.settings.reportDelay, [](Ad& a) {
            if (a.reports.closed) a.reports.closed();
        });
    // Queued after the closed report with the same delay, so the handler hears of the close before
    // the ad goes.
    if (ad->destroyOnClose) later(n.settings.reportDelay, [id] { AdNetwork::destroy(id); });
}

void advanceShowing(float dt) {
    Network& n = net();
    Ad* ad = find(n.showing);
    if (!ad) return;
    n.shownFor += dt;
    // Tested before the close: when one long tick passes both times, earnedReward is queued first
    // and so is reported before closed.
    if (ad->format == AdFormat::Rewarded && !n.earned && n.shownFor >= n.settings.rewardedLength) {
        n.earned = true;
        report(n.showing, n.settings.reportDelay, [](Ad& a) {
            if (a.reports.earnedReward) a.reports.earnedReward();
        });
    }
    // The simulated player cannot beat the countdown: closing after 2 with a countdown of 5
    // happens at 5. Since max() hides a negative playerClosesAfter, the next line tests the sign
    // separately.
    const float closesAt = std::max(n.settings.playerClosesAfter, closeCountdown(*ad));
    if (n.settings.playerClosesAfter >= 0.f && n.shownFor >= closesAt) closeShowing();
}

// Returns whether the text was understood; out is left alone when it was not.
bool parseBool(const std::string& v, bool& out) {
    if (v == "1" || v == "true" || v == "on") return out = true, true;
    if (v == "0" || v == "false" || v == "off") return out = false, true;
    return false;
}

} // namespace

// Starts from a copy of base and overrides the keys that the text names, so "fill=0.5,late=2"
// changes two settings. Empty items are skipped and a repeated key takes its last value. The first
// bad item ends parsing with no settings and the reason in error.
std::optional<AdNetworkSettings> AdNetworkSettings::parse(const std::string& text, std::string& error,
                                                          const AdNetworkSettings& base) {
    AdNetworkSettings s = base;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos) {
            error = "'" + item + "' is not key=value";
            return std::nullopt;
        }
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        float number = 0;
        bool flag = false;
        size_t used = 0;
        bool isNumber = false;
        // std::stof throws on text that does not start with a number or is out of range; isNumber
        // then stays false and the key's own check reports it.
        try {
            number = std::stof(value, &used);
            // The whole value must be used up: "0.5x" stops after 3 of 4 characters and is
            // refused, as are infinity and NaN.
            isNumber = used == value.size() && std::isfinite(number);
        } catch (...) {
        }
        auto need = [&](bool ok, const char* what) {
            if (!ok) error = key + "=" + value + ": " + what;
            return ok;
        };
        if (key == "fill") {
            if (!need(isNumber && number >= 0 && number <= 1, "a chance from 0 to 1")) return std::nullopt;
            s.fillRate = number;
        } else if (key == "showfail") {
            if (!need(isNumber && number >= 0 && number <= 1, "a chance from 0 to 1")) return std::nullopt;
            s.showFailRate = number;
        } else if (key == "latency" || key == "countdown" || key == "length" || key == "late") {
            if (!need(isNumber && number >= 0 && number <= 600, "seconds from 0 to 600")) return std::nullopt;
            (key == "latency"     ? s.loadLatency
             : key == "countdown" ? s.closeCountdown
             : key == "length"    ? s.rewardedLength
                                  : s.reportDelay) = number;
        } else if (key == "close") {
            if (!need(isNumber && number <= 600, "seconds up to 600, or below 0 for never"))
                return std::nullopt;
            s.playerClosesAfter = number;
        } else if (key == "answer" || key == "closereport") {
            if (!need(parseBool(value, flag), "on or off")) return std::nullopt;
            (key == "answer" ? s.loadsAnswer : s.closeReported) = flag;
        } else if (key == "seed") {
            if (!need(isNumber && number >= 0 && value.find_first_not_of("0123456789") == std::string::npos,
                      "a whole number"))
                return std::nullopt;
            s.seed = std::stoull(value);
        } else {
            error = "unknown key '" + key + "'";
            return std::nullopt;
        }
    }
    return s;
}

std::optional<AdNetworkSettings> AdNetworkSettings::parse(const std::string& text, std::string& error) {
    return parse(text, error, AdNetworkSettings{});
}

// The network counts as started as soon as this returns, so load() may follow directly; done waits
// for a tick. A second call logs nothing but still runs its done.
void AdNetwork::initialize(std::function<void()> done) {
    ensureTicking();
    Network& n = net();
    if (!n.initialized) Log::info("ads: house network started");
    n.initialized = true;
    later(0.f, [done = std::move(done)] {
        if (done) done();
    });
}

bool AdNetwork::initialized() {
    return net().initialized;
}

const AdNetworkSettings& AdNetwork::settings() {
    return net().settings;
}

// Reseeds the stream, so the same settings followed by the same calls draw the same outcomes. An
// ad on the screen follows the new times at once, while queued reports keep their due time.
void AdNetwork::configure(const AdNetworkSettings& settings) {
    net().settings = settings;
    net().random.seed(settings.seed);
}

AdId AdNetwork::create(AdFormat format, const std::string& unitId, AdReports reports, AdSize size,
                       AdAnchor anchor) {
    ensureTicking();
    Network& n = net();
    const AdId id = ++n.lastId;
    n.ads.emplace(id, Ad{format, unitId, std::move(reports), size, anchor});
    return id;
}

void AdNetwork::destroy(AdId id) {
    Network& n = net();
    Ad* ad = find(id);
    if (!ad) return;
    // The player still sees one on the screen to its close, which is reported as ever.
    if (n.showing == id) {
        // The ad stays findable, so its remaining reports still arrive; closeShowing() queues the
        // real destroy.
        ad->destroyOnClose = true;
        return;
    }
    // Its handlers may be the very code running now: they go after the tick.
    ad->destroyed = true;
    n.destroyed.push_back(id);
}

void AdNetwork::load(AdId id) {
    ensureTicking();
    Ad* ad = find(id);
    // A repeated call while an ad is loading, ready or on the screen changes nothing and brings no
    // second report.
    if (!ad || ad->state == AdState::Loading || ad->state == AdState::Loaded || ad->state == AdState::Showing)
        return;
    Network& n = net();
    ad->state = AdState::Loading;
    // With answers off the ad stays Loading, which simulates a request that never comes back.
    if (!n.settings.loadsAnswer) return;
    // The outcome is settled now and only told after the latency, so starting the network in
    // between does not rescue this load.
    std::string failure;
    if (!n.initialized)
        failure = "ad network not started";
    else if (ad->unit.empty())
        failure = "no ad unit id";
    else if (!draw(n.settings.fillRate))
        failure = "No fill";
    later(n.settings.loadLatency, [id, failure] {
        Ad* a = find(id);
        if (!a || a->state != AdState::Loading) return;
        if (failure.empty()) {
            // The state changes before the handler runs, so a loaded handler can call show()
            // directly.
            a->state = AdState::Loaded;
            if (a->reports.loaded) a->reports.loaded();
        } else {
            // Set first here too, so a failedToLoad handler can ask for another load() and have it
            // accepted.
            a->state = AdState::Failed;
            if (a->reports.failedToLoad) a->reports.failedToLoad(failure);
        }
    });
}

bool AdNetwork::isLoaded(AdId id) {
    const Ad* ad = find(id);
    return ad && ad->state == AdState::Loaded;
}

void AdNetwork::show(AdId id) {
    ensureTicking();
    Ad* ad = find(id);
    if (!ad) return;
    Network& n = net();
    if (ad->format == AdFormat::Banner) {
        // May come before the load has finished: banners() lists the ad once it is both visible
        // and Loaded.
        ad->visible = true;
        return;
    }
    auto fail = [&](const std::string& why) {
        report(id, 0.f, [why](Ad& a) {
            if (a.reports.failedToShow) a.reports.failedToShow(why);
        });
    };
    if (ad->state != AdState::Loaded) return fail("ad not ready");
    // The refused ad stays Loaded and can be shown once the other has closed.
    if (n.showing) return fail("another ad is on the screen");
    // Draws for success: a fail rate of 0.2 gives a 0.8 chance. A failure uses the ad up, so it
    // needs a new load().
    if (!draw(1.f - n.settings.showFailRate)) {
        ad->state = AdState::Spent;
        return fail("the ad could not be shown");
    }
    ad->state = AdState::Showing;
    n.showing = id;
    n.shownFor = 0;
    n.earned = false;
    report(id, 0.f, [](Ad& a) {
        if (a.reports.opening) a.reports.opening();
    });
}

void AdNetwork::hide(AdId id) {
    if (Ad* ad = find(id); ad && ad->format == AdFormat::Banner) ad->visible = false;
}

void AdNetwork::setPosition(AdId id, AdAnchor anchor) {
    if (Ad* ad = find(id)) ad->anchor = anchor;
}

std::string AdNetwork::describe(AdId id) {
    const Ad* ad = find(id);
    if (!ad) return "no ad";
    return std::string(formatName(ad->format)) + " ad #" + std::to_string(id) + " for '" + ad->unit + "', " +
           stateName(ad->state);
}

bool AdNetwork::hasInputFocus() {
    return net().focus;
}

void AdNetwork::setInputFocus(bool focused) {
    net().focus = focused;
}

// Describes the ad on the screen, or nothing when there is none. With a rewarded length of 30, a
// countdown of 5 and 12 seconds shown, closeIn is 0 and rewardIn is 18.
std::optional<AdOnScreen> AdNetwork::fullScreen() {
    Network& n = net();
    const Ad* ad = find(n.showing);
    if (!ad) return std::nullopt;
    AdOnScreen s;
    s.id = n.showing;
    s.format = ad->format;
    s.test = isSample(ad->unit);
    s.shownFor = n.shownFor;
    s.closeIn = std::max(0.f, closeCountdown(*ad) - n.shownFor);
    if (ad->format == AdFormat::Rewarded) {
        s.length = n.settings.rewardedLength;
        s.rewardIn = n.earned ? 0.f : std::max(0.f, s.length - n.shownFor);
    }
    return s;
}

std::vector<BannerOnScreen> AdNetwork::banners() {
    std::vector<BannerOnScreen> out;
    Network& n = net();
    // The map is ordered by id, so banners come out in the order they were created.
    for (const auto& [id, ad] : n.ads)
        if (!ad.destroyed && ad.format == AdFormat::Banner && ad.visible && ad.state == AdState::Loaded)
            out.push_back({id, ad.size, ad.anchor, isSample(ad.unit)});
    return out;
}

// Refused until the countdown is over. A rewarded ad closed before its full length earns nothing,
// since advanceShowing() no longer counts it.
bool AdNetwork::close() {
    Network& n = net();
    const Ad* ad = find(n.showing);
    if (!ad || n.shownFor < closeCountdown(*ad)) return false;
    closeShowing();
    return true;
}

void AdNetwork::tick(float realSeconds) {
    Network& n = net();
    n.now += double(std::max(realSeconds, 0.f));
    // Comes before the due reports are gathered, so with a report delay of 0 a reward or close
    // reached in this tick is also told in it.
    advanceShowing(std::max(realSeconds, 0.f));
    // Reports made while these run (a handler asking for a new ad) wait for the next tick.
    std::vector<Report> due;
    // Due reports are moved to their own list first, because handlers may add to n.reports, which
    // would invalidate an iterator over it.
    for (auto it = n.reports.begin(); it != n.reports.end();) {
        // The small margin absorbs rounding in the summed tick times, which could otherwise hold a
        // report back by a tick.
        if (it->due <= n.now + 1e-9) {
            due.push_back(std::move(*it));
            it = n.reports.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Report& a, const Report& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // A handler may destroy an ad whose report comes later in this list; that report then finds no
    // ad and does nothing.
    for (auto& r : due) r.fn();
    for (AdId id : n.destroyed) n.ads.erase(id);
    n.destroyed.clear();
}

// Drops the ads, waiting reports and settings together. Ids start from 1 again, so ids kept from
// before must not be used afterwards.
void AdNetwork::reset() {
    net() = Network{};
}

} // namespace gallop

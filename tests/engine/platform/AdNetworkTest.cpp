// The house ad network: each path a real network can take (filled, no fill, no answer, failed
// show, closed early or at the end, late and lost reports), reported in a later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/AdNetwork.h"

namespace gallop::test {
namespace {

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::reset();
        AdNetwork::reset();
        AdNetwork::initialize();
    }
    void TearDown() override {
        // The handlers from recorder hold this fixture's address, so the network is reset while
        // the fixture and its log still exist.
        AdNetwork::reset();
        World::reset();
    }
    // Runs frames of real time; the network is ticked by the frame, as in the game.
    static void run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one: 0.4 s gives 24 frames, 1.1 s gives 66.
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) World::get().frame(1.f / 60);
    }
    // Each handler appends one line to the shared log, so a test compares what was reported and in
    // which order, across several ads. The tag is captured by value and outlives the call; the
    // fixture is captured by pointer.
    AdReports recorder(const std::string& tag) {
        AdReports r;
        r.loaded = [this, tag] { log.push_back(tag + " loaded"); };
        r.failedToLoad = [this, tag](const std::string& why) { log.push_back(tag + " failed: " + why); };
        r.opening = [this, tag] { log.push_back(tag + " opening"); };
        r.failedToShow = [this, tag](const std::string& why) { log.push_back(tag + " not shown: " + why); };
        r.earnedReward = [this, tag] { log.push_back(tag + " reward"); };
        r.closed = [this, tag] { log.push_back(tag + " closed"); };
        return r;
    }
    static void configure(const std::string& text) {
        std::string error;
        auto s = AdNetworkSettings::parse(text, error);
        // A failed ASSERT returns from this helper only: the test is marked failed but runs on
        // with the settings it had before.
        ASSERT_TRUE(s) << error;
        AdNetwork::configure(*s);
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(AdNetworkTest, ALoadReportsAfterItsLatencyNeverInsideTheCall) {
    configure("latency=0.5");
    const AdId ad = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("i"));
    AdNetwork::load(ad);
    EXPECT_TRUE(log.empty());
    // 24 frames, short of the 0.5 s latency; the 12 frames below bring the total to 0.6 s, past
    // it.
    run(0.4f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(AdNetwork::isLoaded(ad));
    run(0.2f);
    EXPECT_EQ(log, Log{"i loaded"});
    EXPECT_TRUE(AdNetwork::isLoaded(ad));
}

TEST_F(AdNetworkTest, LoadsThatCannotFillFailAndANetworkThatHangsNeverAnswers) {
    struct Case {
        const char* settings;
        const char* unit;
        bool started;
        Log expected;
    };
    const std::vector<Case> cases = {
        {"fill=0", "unit", true, {"a failed: No fill"}},
        {"fill=1", "", true, {"a failed: no ad unit id"}},
        {"fill=1", "unit", false, {"a failed: ad network not started"}},
        {"answer=off", "unit", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // Puts the network back to not started, which the row with started = false depends on,
        // since SetUp has already initialized it.
        AdNetwork::reset();
        log.clear();
        if (c.started) AdNetwork::initialize();
        configure(c.settings);
        const AdId ad = AdNetwork::create(AdFormat::Rewarded, c.unit, recorder("a"));
        AdNetwork::load(ad);
        // Far longer than a load needs here, so an empty log in the answer=off row means no report
        // came, not that it was still due.
        run(5.f);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(AdNetwork::isLoaded(ad));
    }
}

TEST_F(AdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdownAndIsSpentByTheShow) {
    configure("latency=0,countdown=3");
    const AdId ad = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("i"));
    AdNetwork::load(ad);
    run(0.1f);
    AdNetwork::show(ad);
    // The show uses the ad up inside the call, before a frame has run; that is why the second show
    // at the end is refused until another load.
    EXPECT_FALSE(AdNetwork::isLoaded(ad));
    run(1.f);
    ASSERT_TRUE(AdNetwork::fullScreen());
    // 3 s of countdown less the 1 s run leaves 2; the tolerance of 0.05 s is three frames.
    EXPECT_NEAR(AdNetwork::fullScreen()->closeIn, 2.f, 0.05f);
    EXPECT_FALSE(AdNetwork::close());
    // 3.1 s in all, past the countdown. The value must then be exactly 0, so it stops there and
    // does not run on below zero.
    run(2.1f);
    EXPECT_EQ(AdNetwork::fullScreen()->closeIn, 0.f);
    EXPECT_TRUE(AdNetwork::close());
    EXPECT_FALSE(AdNetwork::fullScreen());
    // The screen is free as soon as close returns, but the closed report needs a later frame.
    run(0.1f);
    EXPECT_EQ(log, (Log{"i loaded", "i opening", "i closed"}));
    AdNetwork::show(ad);
    run(0.1f);
    EXPECT_EQ(log.back(), "i not shown: ad not ready");
}

TEST_F(AdNetworkTest, ARewardedAdEarnsOnlyWhenItRunsToItsEnd) {
    // The ad is 6 s long: closing at 2 s cuts it short and closing at 7 s lets it end. Both lie
    // after the 1 s countdown, so only the length decides the reward, and the 8 s run covers both.
    for (float closeAt : {2.f, 7.f}) {
        SCOPED_TRACE(closeAt);
        log.clear();
        configure("latency=0,countdown=1,length=6,close=" + std::to_string(closeAt));
        const AdId ad = AdNetwork::create(AdFormat::Rewarded, "unit", recorder("r"));
        AdNetwork::load(ad);
        run(0.1f);
        AdNetwork::show(ad);
        run(8.f);
        EXPECT_FALSE(AdNetwork::fullScreen());
        if (closeAt < 6.f)
            EXPECT_EQ(log, (Log{"r loaded", "r opening", "r closed"}));
        else
            EXPECT_EQ(log, (Log{"r loaded", "r opening", "r reward", "r closed"}));
    }
}

TEST_F(AdNetworkTest, LateReportsArriveLateAndLostOnesNever) {
    // The player closes at 0.5 s and the report is held 2 s more, so it is due at about 2.5 s. The
    // checks at 1 s and 3 s stand on either side of that. The opening report is not held back: it
    // is in the log at the first check.
    configure("latency=0,countdown=0,close=0.5,late=2");
    const AdId late = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("late"));
    AdNetwork::load(late);
    run(0.1f);
    AdNetwork::show(late);
    run(1.f);
    EXPECT_FALSE(AdNetwork::fullScreen()) << "closed on the screen at 0.5 s";
    EXPECT_EQ(log.back(), "late opening");
    run(2.f);
    EXPECT_EQ(log.back(), "late closed");

    configure("latency=0,countdown=0,close=0.5,closereport=off");
    const AdId lost = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("lost"));
    AdNetwork::load(lost);
    run(0.1f);
    AdNetwork::show(lost);
    // Well past the close at 0.5 s, and the screen is empty, so the missing report cannot be put
    // down to an ad still showing.
    run(5.f);
    EXPECT_FALSE(AdNetwork::fullScreen());
    EXPECT_EQ(log.back(), "lost opening");
}

TEST_F(AdNetworkTest, OneFullScreenAdAtATimeAndFailedShowsAreReported) {
    configure("latency=0");
    const AdId a = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("a"));
    const AdId b = AdNetwork::create(AdFormat::Rewarded, "unit", recorder("b"));
    AdNetwork::load(a);
    AdNetwork::load(b);
    run(0.1f);
    AdNetwork::show(a);
    // Refused because a holds the screen. The refusal, unlike a show that goes through, leaves b
    // loaded.
    AdNetwork::show(b);
    run(0.1f);
    EXPECT_EQ(log, (Log{"a loaded", "b loaded", "a opening", "b not shown: another ad is on the screen"}));
    EXPECT_TRUE(AdNetwork::isLoaded(b)) << "the refused one can still be shown later";

    log.clear();
    // Takes effect while a is still on the screen. A failing show does not stop loading, so c
    // loads as usual.
    configure("latency=0,showfail=1");
    const AdId c = AdNetwork::create(AdFormat::Rewarded, "unit", recorder("c"));
    AdNetwork::load(c);
    run(0.1f);
    AdNetwork::close(); // not yet: a still has its countdown
    run(3.f);
    // About 3.2 s after a was shown. Neither settings string names a countdown, so this relies on
    // the default being over by now, yet not at the early close about 0.2 s in.
    ASSERT_TRUE(AdNetwork::close());
    // The screen is already free here, so the reason reported is the forced failure and not
    // another ad; the closed report of a still comes first.
    AdNetwork::show(c);
    run(0.1f);
    EXPECT_EQ(log, (Log{"c loaded", "a closed", "c not shown: the ad could not be shown"}));
}

TEST_F(AdNetworkTest, AReplacedAdStillReportsToItsOwnHandlers) {
    configure("latency=1");
    const AdId first = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("first"));
    AdNetwork::load(first);
    // Made while the first load is still on its way. Each ad keeps its own handlers and id, so
    // both reports arrive, in the order of loading.
    const AdId second = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("second"));
    AdNetwork::load(second);
    run(1.1f);
    EXPECT_EQ(log, (Log{"first loaded", "second loaded"}));
}

TEST_F(AdNetworkTest, ADestroyedAdIsForgottenAndOneOnTheScreenGoesAtItsClose) {
    configure("latency=0.5,countdown=1");
    const AdId kept = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("kept"));
    const AdId dropped = AdNetwork::create(AdFormat::Interstitial, "unit", recorder("dropped"));
    AdNetwork::load(kept);
    AdNetwork::load(dropped);
    // Destroyed with its load report still due at 0.5 s; the run below goes past that moment.
    AdNetwork::destroy(dropped);
    run(0.6f);
    EXPECT_EQ(log, (Log{"kept loaded"})) << "a report on its way to a destroyed ad is dropped";
    EXPECT_EQ(AdNetwork::describe(dropped), "no ad");

    // Destroyed on the screen, and then again from its own close handler, as a manager that
    // replaces it does: the player still sees it to its close, which is reported.
    AdReports r = recorder("shown");
    // The close handler captures this by reference, because the id is known only once create
    // returns, after the handlers have been moved in. The variable must stay alive until the
    // closed report has been delivered.
    AdId shown = 0;
    r.closed = [&] {
        log.push_back("shown closed");
        AdNetwork::destroy(shown);
    };
    shown = AdNetwork::create(AdFormat::Interstitial, "unit", std::move(r));
    AdNetwork::load(shown);
    run(0.6f);
    AdNetwork::show(shown);
    // The ad stays on the screen with its countdown running; it is forgotten only after its close
    // has been reported.
    AdNetwork::destroy(shown);
    run(1.1f);
    ASSERT_TRUE(AdNetwork::fullScreen());
    EXPECT_EQ(AdNetwork::fullScreen()->id, shown);
    EXPECT_TRUE(AdNetwork::close());
    run(0.1f);
    EXPECT_EQ(log.back(), "shown closed");
    EXPECT_EQ(AdNetwork::describe(shown), "no ad");
    const AdId next = AdNetwork::create(AdFormat::Interstitial, "unit", {});
    EXPECT_TRUE(next != kept && next != dropped && next != shown) << "an id is never given twice";
}

TEST_F(AdNetworkTest, ABannerShowsOnceLoadedWhereItWasPut) {
    configure("latency=0.2");
    const AdId banner = AdNetwork::create(AdFormat::Banner, AdNetwork::kSampleBannerId, recorder("b"),
                                          {300, 250, false}, AdAnchor::Bottom);
    AdNetwork::load(banner);
    // A show before the load is remembered for a banner, which appears by itself once loaded; an
    // interstitial that is not ready reports a failed show instead.
    AdNetwork::show(banner);
    EXPECT_TRUE(AdNetwork::banners().empty()) << "nothing to show before it loads";
    run(0.3f);
    ASSERT_EQ(AdNetwork::banners().size(), 1u);
    EXPECT_TRUE(AdNetwork::banners()[0].test);
    EXPECT_EQ(AdNetwork::banners()[0].size.width, 300);
    // Moving and hiding both show in banners() at once, with no frame in between.
    AdNetwork::setPosition(banner, AdAnchor::TopLeft);
    EXPECT_EQ(AdNetwork::banners()[0].anchor, AdAnchor::TopLeft);
    AdNetwork::hide(banner);
    EXPECT_TRUE(AdNetwork::banners().empty());
}

TEST_F(AdNetworkTest, OneSeedGivesOneSequenceOfFills) {
    auto fills = [this](uint64_t seed) {
        // Configuring again with the same seed starts the sequence over, which is why two calls
        // with 7 can be compared.
        configure("latency=0,fill=0.5,seed=" + std::to_string(seed));
        std::string out;
        for (int i = 0; i < 24; ++i) {
            log.clear();
            AdNetwork::load(AdNetwork::create(AdFormat::Interstitial, "unit", recorder("")));
            run(1.f / 60);
            // A load without a fill also leaves one line, so the text is checked too. The empty
            // tag leaves the leading space in " loaded".
            out += log.size() == 1 && log[0] == " loaded" ? '1' : '0';
        }
        return out;
    };
    const std::string a = fills(7), b = fills(7);
    EXPECT_EQ(a, b);
    // Both outcomes must turn up in the 24 loads; a network that always filled, or never did,
    // would pass the equality check alone.
    EXPECT_NE(a.find('1'), std::string::npos);
    EXPECT_NE(a.find('0'), std::string::npos);
}

TEST(AdNetworkSettingsTest, ParsesKnownKeysAndRefusesAnythingElse) {
    std::string error;
    auto s = AdNetworkSettings::parse("fill=0.25,latency=2,answer=off,late=1.5,close=-1,seed=9", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s->loadLatency, 2.f);
    EXPECT_FALSE(s->loadsAnswer);
    EXPECT_FLOAT_EQ(s->reportDelay, 1.5f);
    // A negative close time is accepted and kept negative, while a negative latency is refused
    // below.
    EXPECT_LT(s->playerClosesAfter, 0.f);
    EXPECT_EQ(s->seed, 9u);
    // Covers values out of range, text that is no number, an unknown key, a key without a value, a
    // negative seed, and nan, which a plain pair of range comparisons can let through.
    for (const char* bad : {"fill=2", "fill=x", "latency=-1", "answer=maybe", "colour=red", "fill", "seed=-3",
                            "late=nan", "countdown=1e9"}) {
        // Emptied each time so that the message checked below comes from this parse and not from
        // the one before.
        error.clear();
        EXPECT_FALSE(AdNetworkSettings::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace gallop::test

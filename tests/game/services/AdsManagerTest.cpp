// The ads manager over the house network: ids and switches of its settings, the banner, the
// interstitials before the result panels (failed, unanswered, closed early, closed late or never),
// and the rewarded ad that doubles a reward exactly once.
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/CashBank.h"
#include "game/ride/RideLinks.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsManagerSettings.h"

namespace gallop::game::test {
namespace {

// Fixture whose manager is fetched anew for each test, after the base class has rebuilt the world.
// Tests either keep the network timings set here or call network() again with their own, so read a
// test's waits against the last settings it passed.
class AdsManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // These timings explain the waits below: a load needs 0.2 s, so 0.3 s is enough for an
        // answer, and an interstitial can be closed after a countdown of 1 s, so 1.1 s is enough
        // before close().
        network("latency=0.2,countdown=1,length=3");
        AdsManagerSettings& s = AdsManagerSettings::Instance();
        // Written to the fields directly, because SetInterstitalId is ignored while test mode is
        // on.
        s.isTestModeEnabled = false;
        s.interstitalId = "house/interstitial";
        s.loadingInterstitalId = "house/loading";
        s.rewardedAdId = "house/rewarded";
        s.bannerId = "house/banner";
        // Must follow ServicesTest::SetUp(), which replaces the world. A test that calls fresh()
        // again has to fetch the manager again too.
        ads = AdsManager::Instance();
    }
    // An interstitial asked for with the ordinary id, and loaded.
    void loadInterstitial() {
        ads->RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
        run(0.3f);
        // A failed ASSERT here leaves only this helper. The calling test goes on, so its own later
        // checks fail as well.
        ASSERT_TRUE(ads->IsInterstitialAvailable());
    }
    // A null panel counts as not shown, so the checks don't crash when no ride has been built.
    static bool shown(Component* c) { return c && c->entity().activeSelf(); }
    AdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, TestModeGivesTheNetworksSampleIdsAndIgnoresNewOnes) {
    AdsManagerSettings& s = AdsManagerSettings::Instance();
    s.adMobAndroidAppId = "house-app~1";
    s.SetIsTestModeEnabled(true);
    // Any object of the class reads and writes the one record.
    auto* other = Entity::create("Other")->addComponent<AdsManagerSettings>();
    EXPECT_EQ(other->BannerId(), AdNetwork::kSampleBannerId);
    EXPECT_EQ(other->InterstitalId(), AdNetwork::kSampleInterstitialId);
    EXPECT_EQ(other->LoadingInterstitalId(), AdNetwork::kSampleInterstitialId);
    EXPECT_EQ(other->RewardedAdId(), AdNetwork::kSampleRewardedId);
    EXPECT_EQ(other->AdMobAndroidAppId(), AdNetwork::kSampleAppId);
    EXPECT_EQ(other->AdMobIOSAppId(), AdNetwork::kSampleAppId);
    // The order matters: the new id is offered while test mode is still on, and the mode goes off
    // afterwards so that the stored values can be read. With the mode off first, "changed" would
    // be stored and the check for the old id would fail.
    other->SetInterstitalId("changed");
    other->SetIsBannerEnabled(false);
    other->SetIsTestModeEnabled(false);
    EXPECT_EQ(s.InterstitalId(), "house/interstitial") << "ignored in test mode";
    EXPECT_FALSE(s.IsBannerEnabled()) << "the switches are stored in any mode";
    // The sample ids only stand in front of the stored ones while the mode is on. The app id
    // written before the switch is still there once it is off.
    EXPECT_EQ(s.AdMobAndroidAppId(), "house-app~1");
    // The same call now takes effect, which shows that the mode alone had blocked it.
    other->SetInterstitalId("changed");
    EXPECT_EQ(s.InterstitalId(), "changed");
    // The menus read and write them by name.
    const PropertyInfo* id = AdsManagerSettings::staticClass().findProperty("InterstitalId");
    // The getter and setter are checked before use because a property found by name may lack
    // either one.
    ASSERT_TRUE(id && id->get && id->set);
    EXPECT_TRUE(id->set(*other, Value("by name")));
    EXPECT_EQ(id->get(*other).asString().value_or(""), "by name");
    EXPECT_FALSE(id->set(*other, Value(3))) << "a number is no id";
}

TEST_F(AdsManagerTest, TheBannerTakesItsSizeFromTheSettingsAndAnyOtherNumberIsTheSmallOne) {
    struct Case {
        int setting;
        int width, height;
        bool fullWidth;
    };
    // Settings 0 to 4 each have a size of their own. Setting 4 is the full-width one, with width 0
    // and height 32. The values 5 and -1 lie just outside the range on either side and both fall
    // back to the 320 by 50 of setting 0.
    const Case cases[] = {{0, 320, 50, false}, {1, 300, 250, false}, {2, 468, 60, false}, {3, 728, 90, false},
                          {4, 0, 32, true},    {5, 320, 50, false},  {-1, 320, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        AdsManagerSettings::Instance().SetBannerSize(c.setting);
        AdsManagerSettings::Instance().SetBannerPosition(AdAnchor::Bottom);
        ads->RequestBanner();
        run(0.3f);
        // The load took 0.2 s of the 0.3 s that have passed, so an empty list means a loaded
        // banner kept hidden, not one still on its way.
        EXPECT_TRUE(AdNetwork::banners().empty()) << "requested hidden";
        ads->ShowBanner();
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(AdNetwork::banners().size(), 1u);
        const BannerOnScreen b = AdNetwork::banners()[0];
        EXPECT_EQ(b.size.width, c.width);
        EXPECT_EQ(b.size.height, c.height);
        EXPECT_EQ(b.size.fullWidth, c.fullWidth);
        EXPECT_EQ(b.anchor, AdAnchor::Bottom);
        // Takes the banner off the screen, so that the next case's check for an empty list starts
        // from a true state.
        ads->HideBanner();
    }
}

TEST_F(AdsManagerTest, ABannerSwitchedOffIsReportedAndStillShownAndMoved) {
    ads->RequestBanner();
    run(0.3f);
    AdsManagerSettings::Instance().SetIsBannerEnabled(false);
    // The count is taken just before the call and compared as a difference, so errors logged
    // earlier don't matter.
    const int errors = Log::errorCount();
    ads->ShowBanner();
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_EQ(Log::lastError(), "Banner not enabled");
    ASSERT_EQ(AdNetwork::banners().size(), 1u);
    // The menus and the ride move it by the anchor's name, through the manager's banner object.
    EXPECT_TRUE(RideLinks::moveBanner("TopRight"));
    EXPECT_EQ(AdNetwork::banners()[0].anchor, AdAnchor::TopRight);
    // An unknown name changes nothing: the banner keeps the anchor of the previous move and the
    // name is logged.
    RideLinks::moveBanner("Sideways");
    EXPECT_EQ(AdNetwork::banners()[0].anchor, AdAnchor::TopRight);
    EXPECT_EQ(Log::lastError(), "ads: no banner position named 'Sideways'");
}

TEST_F(AdsManagerTest, AvailabilityRightAfterAFailedLoadAsksAgainAndSaysNo) {
    // With fill=0 the network answers each load with a failure, which comes after 0.2 s and so
    // within the wait below.
    network("latency=0.2,fill=0");
    ads->RequestInterstitial("house/interstitial");
    run(0.3f);
    EXPECT_TRUE(ads->shoulRequestInterstitial);
    // Kept before the availability query, because that query replaces the id.
    const AdId failed = ads->interstitial;
    // The query has a side effect: finding the flag set by the failed load, it clears the flag and
    // starts a new request. The answer is still no, since the new ad has had no time to load.
    EXPECT_FALSE(ads->IsInterstitialAvailable());
    EXPECT_FALSE(ads->shoulRequestInterstitial);
    EXPECT_NE(ads->interstitial, failed) << "a new request was made";
}

TEST_F(AdsManagerTest, AClosedInterstitialOpensTheAskedForPanelAndNothingAfterAPause) {
    // buildRide() fills ui, complete and failPanel when the scene is built, so these pointers are
    // usable only after the load and change with each later one.
    Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
    ASSERT_TRUE(Scenes::load("PlayScene"));
    loadInterstitial();
    ui->PauseGame(); // asks the manager by its class name; the ad runs in real time at scale 0
    ASSERT_TRUE(AdNetwork::fullScreen());
    run(1.1f);
    ASSERT_TRUE(AdNetwork::close());
    run(0.1f);
    // The ad was shown for a pause and no result was waiting, so its close must open neither
    // panel.
    EXPECT_FALSE(shown(complete));
    EXPECT_FALSE(shown(failPanel));
    ui->ResumeGame();

    run(0.3f); // the close asked for a new one
    ASSERT_TRUE(ads->IsInterstitialAvailable());
    // Marks the ride as won, which makes the complete panel the one that is due after the ad.
    ui->win = true;
    ads->ShowIntersitial();
    run(0.5f);
    EXPECT_FALSE(shown(complete)) << "held while the ad runs";
    // Together with the 0.5 s above this makes 1.1 s, just past the 1 s countdown, so the close
    // below is accepted.
    run(0.6f);
    AdNetwork::close();
    run(0.1f);
    EXPECT_TRUE(shown(complete));
    EXPECT_TRUE(complete->paid());
}

TEST_F(AdsManagerTest, AnInterstitialDoneWithIsLetGoOfWhenTheNextIsAskedFor) {
    // A ride an ad: in a long session the network must not keep every ad the game was shown.
    loadInterstitial();
    const AdId first = ads->interstitial;
    ads->ShowIntersitial();
    run(1.1f);
    ASSERT_TRUE(AdNetwork::close());
    // Long enough for the close to be handled and for the next request to load with its 0.2 s
    // latency, which the last check of the test relies on.
    run(0.3f);
    ASSERT_NE(ads->interstitial, first) << "the close asked for a new one";
    // The network answers "no ad" for an id it no longer holds, so this shows that the first ad
    // was released and not merely replaced in the manager.
    EXPECT_EQ(AdNetwork::describe(first), "no ad");
    EXPECT_TRUE(ads->IsInterstitialAvailable());
}

TEST_F(AdsManagerTest, EveryWayAnInterstitialEndsStillOpensThePanelOnce) {
    struct Case {
        const char* what;
        const char* network;
        // Zero means there is no hold to check, and the test goes straight to the upper bound.
        float heldTill; // seconds after the ride's end before which the panel stays away
        float upBy;     // and by which it is up
    };
    // The bounds bracket the expected moment. With a countdown of 0.5 s and an immediate close the
    // panel is still away at 0.4 s and up by 0.7 s. In the last two rows no close reaches the
    // manager, so only its ceiling opens the panel, between 7.8 and 8.3 s.
    const Case cases[] = {
        {"fails to load", "latency=0.2,fill=0", 0.f, 0.1f},
        {"never answers its load", "answer=off", 0.f, 0.1f},
        {"closed as soon as it can be", "latency=0,countdown=0.5,close=0", 0.4f, 0.7f},
        {"fails to show", "latency=0,showfail=1", 0.f, 0.1f},
        {"close never reported", "latency=0,countdown=0.5,close=0,closereport=off", 7.8f, 8.3f},
        {"never closed", "latency=0,countdown=0.5", 7.8f, 8.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty account, or the payment of the case before would spoil the
        // balance check. It has to come before network(), since it resets the network, and before
        // Instance(), since it replaces the world.
        fresh();
        network(c.network);
        // fresh() has also dropped the ids written in SetUp, so the sample ids of test mode are
        // used instead.
        AdsManagerSettings::Instance().isTestModeEnabled = true;
        ads = AdsManager::Instance();
        Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
        ASSERT_TRUE(Scenes::load("PlayScene"));
        ads->RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
        run(0.3f);
        // The HUD's own way: the ad if one is there, the panel at once otherwise.
        ui->win = true;
        if (ads->IsInterstitialAvailable())
            ads->ShowIntersitial();
        else
            complete->Show();
        if (c.heldTill > 0.f) {
            run(c.heldTill);
            EXPECT_FALSE(shown(complete)) << "not before the ad's end or its ceiling";
        }
        // Runs only the remainder, so that the total since the ride's end is upBy: 0.4 s and then
        // 0.3 s make 0.7 s in the third row.
        run(c.upBy - c.heldTill);
        EXPECT_TRUE(shown(complete));
        const int paid = CashBank::AccountBalance();
        // The account started empty, so a balance equal to one reward means exactly one payment.
        EXPECT_EQ(paid, complete->TotalReward);
        run(2.f);
        EXPECT_EQ(CashBank::AccountBalance(), paid) << "paid once, whatever else the network reports";
    }
}

TEST_F(AdsManagerTest, AReportForASceneThatHasGoneTouchesNothingOfTheNextOne) {
    // The ad closes on the screen early, but with late=2 its report reaches the manager 2 s
    // afterwards. That gap is where the scene is changed.
    network("latency=0,countdown=0.2,close=0.3,late=2");
    Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
    ASSERT_TRUE(Scenes::load("PlayScene"));
    loadInterstitial();
    ui->win = true;
    ads->ShowIntersitial();
    run(0.5f); // closed on the screen; its report is on the way
    ASSERT_TRUE(Scenes::load("PlayScene"));
    // Longer than the 2 s delay, so the report has arrived by the time of the checks. By then
    // complete points to the panel of the second ride.
    run(2.5f);
    EXPECT_FALSE(shown(complete)) << "the new ride asked for no panel";
    EXPECT_EQ(CashBank::AccountBalance(), 0);
    EXPECT_NE(ads->interstitial, 0u) << "the late close still asks for the next ad";
}

TEST_F(AdsManagerTest, ARewardedAdRunToItsEndDoublesTheRewardExactlyOnce) {
    // The ad ends at 3 s and closes at 3.2 s, so the reward and the close arrive as two separate
    // reports.
    network("latency=0,countdown=1,length=3,close=3.2");
    Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
    ASSERT_TRUE(Scenes::load("PlayScene"));
    ads->RequestRewardedAd();
    std::vector<RewardedAdResult> results;
    ads->OnRewardedAdDidFinish.connect([&](RewardedAdResult r, std::string) { results.push_back(r); });
    complete->Show();
    run(0.2f);
    // Read after the panel has been shown and has run some frames, when the first payment has been
    // made.
    const int reward = complete->TotalReward;
    ASSERT_EQ(CashBank::AccountBalance(), reward);
    ASSERT_TRUE(ads->IsRewardedAdAvailable());
    ui->RewardedAdshow(); // the display asks by name, as the panel's button does
    ASSERT_TRUE(AdNetwork::fullScreen());
    run(2.f);
    EXPECT_EQ(CashBank::AccountBalance(), reward) << "nothing before the end";
    // Brings the time since the show to 3.5 s, past both the end at 3 s and the close at 3.2 s.
    run(1.5f);
    EXPECT_EQ(CashBank::AccountBalance(), 2 * reward);
    EXPECT_EQ(complete->totalreward->text, std::to_string(2 * reward));
    // A fully watched ad raises both results, Finished first and then Skipped. A handler must
    // therefore not take a Skipped as proof that no reward was earned.
    EXPECT_EQ(results,
              (std::vector<RewardedAdResult>{RewardedAdResult::Finished, RewardedAdResult::Skipped}));

    // Another one watched from the same panel pays nothing more.
    run(0.2f);
    ads->ShowRewardedAd();
    run(4.f);
    EXPECT_EQ(CashBank::AccountBalance(), 2 * reward);
    // The flag is static and outlives the panel, so one left set could pay a double reward to a
    // later ride.
    EXPECT_FALSE(LevelCompleteUI::RewaredAdwatched);
}

TEST_F(AdsManagerTest, ARewardedAdClosedEarlyOrRewardedAfterItsRideHasGonePaysNothing) {
    // Closing at 1.5 s, halfway through a length of 3 s, makes the ad count as skipped.
    network("latency=0,countdown=1,length=3,close=1.5");
    Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
    ASSERT_TRUE(Scenes::load("PlayScene"));
    ads->RequestRewardedAd();
    complete->Show();
    run(0.2f);
    const int reward = complete->TotalReward;
    ads->ShowRewardedAd();
    run(4.f);
    EXPECT_EQ(CashBank::AccountBalance(), reward) << "skipped";

    // Here the ad runs its full 3 s, but the report is 2 s late and arrives at about 5 s. The
    // scene changes at 3.2 s, so the report finds a different ride.
    network("latency=0,countdown=1,length=3,close=3,late=2");
    ads->RequestRewardedAd();
    run(0.1f);
    ads->ShowRewardedAd();
    run(3.2f); // run to its end, the reward report still on its way
    ASSERT_TRUE(Scenes::load("PlayScene"));
    run(2.5f);
    EXPECT_FALSE(LevelCompleteUI::RewaredAdwatched) << "dropped, not left for the next ride";
    complete->Show();
    run(0.2f);
    // One plain reward for each of the two rides. Either one doubled would make the sum larger.
    EXPECT_EQ(CashBank::AccountBalance(), reward + complete->TotalReward);
}

TEST_F(AdsManagerTest, TheLoadingInterstitialModeEndsAtItsFirstCloseAndRaisesItsEvent) {
    network("latency=0,countdown=0,close=0.1");
    AdsManagerSettings::Instance().SetIsLoadingInterstitialEnabled(true);
    // With the loading mode on, this call only arms the manager. The request itself waits for a
    // handler on the event.
    ads->StartFetchingAds();
    EXPECT_TRUE(ads->isLoadingInterstitial);
    EXPECT_EQ(ads->interstitial, 0u) << "nothing asked for until a handler is added";
    int raised = 0;
    const EventInfo* ev = AdsManager::staticClass().findEvent("OnLoadingInterstitialDidFinishOrFail");
    ASSERT_NE(ev, nullptr);
    // Adding the handler triggers the request, which is why the check for the loading id comes
    // straight after it, with no frame between.
    ev->resolve(ads)->connectPlain([&] { ++raised; });
    EXPECT_NE(AdNetwork::describe(ads->interstitial).find("house/loading"), std::string::npos);
    run(0.1f);
    ads->ShowIntersitial();
    // The ad closes by itself after 0.1 s, so this covers the close and the request that follows
    // it.
    run(0.3f);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(ads->isLoadingInterstitial);
    EXPECT_NE(AdNetwork::describe(ads->interstitial).find("house/interstitial"), std::string::npos)
        << "every close asks for the ordinary id";
}

TEST_F(AdsManagerTest, OneManagerForTheProcessFoundByItsClassName) {
    EXPECT_EQ(AdsManager::Instance(), ads);
    const PropertyInfo* instance = AdsManager::staticClass().findProperty("Instance");
    ASSERT_TRUE(instance && instance->getStatic);
    // The property yields the manager's entity, not the component, so the comparison is with the
    // entity.
    EXPECT_EQ(instance->getStatic().asEntity().value_or(nullptr), &ads->entity());
    // Being in the persistent scene is what lets the manager survive Scenes::load and receive
    // reports after a ride has gone.
    EXPECT_EQ(ads->entity().scene(), &World::get().persistentScene());
}

TEST_F(AdsManagerTest, AFullScreenAdTakesTheKeysFromTheGameAndGivesThemBack) {
    network("latency=0,countdown=1");
    Entity* menu = Entity::create("Menu");
    menu->addComponent<ui::Canvas>();
    Entity* play = Entity::create("Play", menu);
    play->addComponent<ui::Rect>()->place(ui::Align::Center, {0, 0}, {200, 80});
    auto* button = play->addComponent<ui::Button>();
    frame();
    ui::UiSystem::setFocus(button, true);
    loadInterstitial();
    ads->ShowIntersitial();
    frame();
    // One frame after the show the focus is already empty. It stays off the game's controls until
    // the ad has one of its own.
    EXPECT_EQ(ui::UiSystem::focused(), nullptr) << "no ring round a control under the ad";
    run(1.1f);
    ASSERT_NE(ui::UiSystem::focused(), nullptr) << "the close button, once it shows";
    EXPECT_NE(ui::UiSystem::focused(), button);
    ASSERT_TRUE(AdNetwork::close());
    run(0.1f);
    // The very control that had the focus before the ad gets it back, so keyboard play goes on
    // where it stopped.
    EXPECT_EQ(ui::UiSystem::focused(), button);
}

} // namespace
} // namespace gallop::game::test

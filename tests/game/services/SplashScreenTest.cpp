// The start-up splash: the app's first frame, with the first scene and the sprites made behind it
// and let in only after the splash has been shown; the ceiling when a loading interstitial never
// reports; and a later visit of the home scene, which no longer shows it. The first scene is
// prepared on the calling thread, so each frame holds the same on every machine.
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteArt.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsManagerSettings.h"
#include "game/services/SplashScreen.h"

namespace gallop::game::test {
namespace {

class SplashScreenTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        registerScenes();
        Scenes::setPrepareOnCaller(true);
        SplashScreen::splashDone = false;
        network("answer=off"); // no ad ever loads, so none can end the splash early
    }
    void TearDown() override {
        Scenes::setPrepareOnCaller(false);
        ServicesTest::TearDown();
    }
    // The splash as the app makes it, before any scene: kept across the change it waits for.
    static Ref<SplashScreen> spawn() {
        Entity* e = Entity::create("Splash");
        keepAcrossScenes(e);
        auto* s = e->addComponent<SplashScreen>();
        s->progressBar = Entity::create("Bar", e)->addComponent<ui::Image>();
        return s;
    }
};

TEST_F(SplashScreenTest, TheFirstFrameIsTheSplashAndTheFirstSceneComesInBehindIt) {
    AdsManagerSettings::Instance().SetIsLoadingInterstitialEnabled(false);
    SplashScreen::beginStartup("Home");
    Ref<SplashScreen> splash = spawn();
    frame();
    EXPECT_NE(Scenes::activeName(), "Home") << "nothing but the splash in the first frame";
    EXPECT_TRUE(splash);
    for (int i = 0; i < 10 && Scenes::activeName() != "Home"; ++i) frame();
    EXPECT_EQ(Scenes::activeName(), "Home");
    EXPECT_TRUE(SplashScreen::startupDone());
    EXPECT_TRUE(ui::SpriteArt::installed()) << "the sprites are in before the scene that uses them";
    frame();
    EXPECT_FALSE(splash) << "gone once the scene beneath is live";
    EXPECT_TRUE(SplashScreen::splashDone);
}

TEST_F(SplashScreenTest, ALoadingInterstitialThatNeverReportsEndsTheSplashAfterFiveSeconds) {
    AdsManagerSettings::Instance().SetIsLoadingInterstitialEnabled(true);
    SplashScreen::beginStartup("Home");
    Ref<SplashScreen> splash = spawn();
    run(4.9f);
    EXPECT_EQ(Scenes::activeName(), "Home") << "the scene comes in under the splash";
    ASSERT_TRUE(splash) << "still waiting for the ad";
    EXPECT_FLOAT_EQ(splash->progressBar->fillAmount, 1.f);
    run(0.2f);
    EXPECT_FALSE(splash);
}

TEST_F(SplashScreenTest, BackHomeLaterTheSplashEndsAtOnceAndAsksForNoAd) {
    AdsManagerSettings::Instance().SetIsLoadingInterstitialEnabled(true);
    SplashScreen::splashDone = true;
    ASSERT_TRUE(Scenes::load("Home"));
    Ref<SplashScreen> splash = spawn();
    frame();
    frame();
    EXPECT_FALSE(splash);
    EXPECT_FALSE(AdsManager::Instance()->isLoadingInterstitial) << "no loading interstitial asked for";
}

} // namespace
} // namespace gallop::game::test

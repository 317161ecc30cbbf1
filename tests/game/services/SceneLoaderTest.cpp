// The loading screen: the background load and its progress, the hold while an interstitial from
// the home scene plays, the 8 s ceiling on that hold, and the changes from a ride (no ad).
#include "tests/game/services/ServicesFixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Viewpoint.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsManagerSettings.h"
#include "game/services/SceneLoader.h"

namespace gallop::game::test {
namespace {

// Two clocks run in these tests. frame() advances game time by fixed steps, while the loading
// worker sleeps in wall time, so loops that wait for a load need real sleeps between their frames.
class SceneLoaderTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        registerScenes(0.05f);
        // No ids are written in this fixture, so the sample ids of test mode serve for the
        // requests.
        AdsManagerSettings::Instance().isTestModeEnabled = true;
        ASSERT_TRUE(Scenes::load("Home"));
    }
    // Runs frames (with the worker's wall time let through) until the active scene is NAME or
    // SECONDS of game time pass; returns the game seconds it took.
    static float until(const std::string& name, float seconds) {
        const double start = Time::now();
        // Reaching the time limit is not an error here. The result is then at least SECONDS, so a
        // caller that expects less also proves that the scene was reached.
        while (Scenes::activeName() != name && Time::now() - start < seconds) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4)); // the worker runs in wall time
        }
        return float(Time::now() - start);
    }
    static void interstitialReady(const std::string& network) {
        // Qualified because the parameter has the same name and hides the function.
        ServicesTest::network(network);
        AdsManager* ads = AdsManager::Instance();
        ads->RequestInterstitial(AdsManagerSettings::Instance().InterstitalId());
        // Enough only for networks with a latency of 0, which is what the callers pass.
        run(0.1f);
        ASSERT_TRUE(ads->IsInterstitialAvailable());
    }
};

TEST_F(SceneLoaderTest, LeavingHomeTheLoadHoldsAtNinetyPercentWhileTheAdPlays) {
    interstitialReady("latency=0,countdown=2");
    SceneLoader::LoadScene("PlayScene", true);
    frame();
    SceneLoader* loader = SceneLoader::current();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->asyn);
    EXPECT_TRUE(AdNetwork::fullScreen()) << "the interstitial plays over the loading screen";
    // Sample the progress while the worker prepares.
    float seen = loader->asyn->progress();
    // Forty rounds sleep for at least 120 ms of wall time, well over the 50 ms that the worker
    // needs. In game time they are only about 0.67 s, so the ad's countdown of 2 s is still
    // running.
    for (int i = 0; i < 40 && !loader->asyn->isDone(); ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        ASSERT_GE(loader->asyn->progress(), seen) << "progress only grows";
        seen = loader->asyn->progress();
    }
    EXPECT_FLOAT_EQ(seen, 0.9f) << "prepared, held";
    EXPECT_EQ(Scenes::activeName(), "Home");
    // Brings the game time past the countdown so that the close is possible, yet stays far below
    // the 8 s ceiling. The scene is thus held by the ad alone.
    run(2.f);
    EXPECT_EQ(Scenes::activeName(), "Home");
    ASSERT_TRUE(AdNetwork::close());
    EXPECT_LT(until("PlayScene", 0.5f), 0.2f) << "the close lets the new scene in";
    EXPECT_EQ(SceneLoader::current(), nullptr) << "the loader went with the old scene";
}

TEST_F(SceneLoaderTest, AnAdThatNeverClosesHoldsTheSceneBackForEightSecondsAtMost) {
    // In the first case the ad stays open. In the second it closes on the screen but no report
    // comes. The loader can't tell them apart, and the same ceiling has to end both.
    for (const char* network : {"latency=0,countdown=1", "latency=0,countdown=1,close=0,closereport=off"}) {
        SCOPED_TRACE(network);
        // The case before ended in the ride scene, and an ad is shown only when home is left.
        ASSERT_TRUE(Scenes::load("Home"));
        interstitialReady(network);
        SceneLoader::LoadScene("PlayScene", true);
        const float took = until("PlayScene", 10.f);
        EXPECT_GT(took, SceneLoader::kHoldCeiling);
        EXPECT_LT(took, SceneLoader::kHoldCeiling + 0.2f);
        // Drops the ad left by this case, so that the next one starts with an empty network.
        AdNetwork::reset();
        AdNetwork::initialize();
    }
}

TEST_F(SceneLoaderTest, WithNoAdReadyHomeIsLeftAsSoonAsTheSceneHasLoaded) {
    // The network never answers a load, so no ad can be ready when the scene is left.
    network("answer=off");
    SceneLoader::LoadScene("RaceScene", true);
    EXPECT_LT(until("RaceScene", 2.f), 1.f);
    EXPECT_FALSE(AdNetwork::fullScreen());
}

TEST_F(SceneLoaderTest, ARideIsLeftWithoutAnAdAndAPausedOneIsUnpaused) {
    interstitialReady("latency=0,countdown=1");
    ASSERT_TRUE(Scenes::load("PlayScene"));
    Time::setScale(0.f);
    Audio::setPaused(true);
    // Restart: the scene of that name again.
    SceneLoader::LoadScene(SceneLoader::CurrentSceneName(), false);
    // Checked before any frame has run: LoadScene itself must lift the pause, as the loading
    // screen would otherwise start at time scale 0.
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(Audio::paused());
    // A restart ends in a scene of the same name, so the active name can't show that anything
    // happened. The old entity going away does.
    const Ref<Entity> before = findEntity("Course");
    ASSERT_TRUE(before);
    for (int i = 0; i < 100 && before; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_EQ(Scenes::activeName(), "PlayScene");
    EXPECT_FALSE(before) << "built afresh";
    EXPECT_TRUE(findEntity("Course"));
    EXPECT_FALSE(AdNetwork::fullScreen()) << "no ad when the scene left is a ride";
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialAvailable()) << "still there for the ride's end";

    SceneLoader::LoadScene("Home", false);
    // Home is registered without a worker, so there is no preparation to wait for.
    EXPECT_LT(until("Home", 2.f), 0.2f);
}

TEST_F(SceneLoaderTest, ASecondTapStartsNoSecondChangeAndAnUnknownSceneLeavesThePlayerWhereHeWas) {
    network("answer=off");
    SceneLoader::LoadScene("PlayScene", true);
    // Comes before the first change has had a frame. It is dropped, not queued: one loader exists
    // and the first destination wins.
    SceneLoader::LoadScene("RaceScene", true);
    frame();
    EXPECT_EQ(findComponents<SceneLoader>().size(), 1u);
    until("PlayScene", 2.f);
    EXPECT_EQ(Scenes::activeName(), "PlayScene");

    SceneLoader::LoadScene("Nowhere", false);
    run(0.1f);
    // The loader for an unknown scene must remove itself. If it stayed, it would count as a change
    // in progress and block the later one.
    EXPECT_EQ(SceneLoader::current(), nullptr);
    EXPECT_EQ(Scenes::activeName(), "PlayScene");
    SceneLoader::LoadScene("Home", false);
    EXPECT_EQ(until("Home", 2.f) < 2.f, true) << "and a later change still works";
}

TEST_F(SceneLoaderTest, TheScreenFromTheResourceShowsTheLoadsProgress) {
    Prefabs::add("SceneLoader", [](Transform* parent) {
        Entity* e = Entity::create("SceneLoader", parent);
        auto* loader = e->addComponent<SceneLoader>();
        Entity* bar = Entity::create("Bar", e);
        loader->progressBar = bar->addComponent<ui::Image>();
        loader->progressBar->fillAmount = 0.f;
        return e;
    });
    // The interstitial holds the activation, so the bar can be read at every step of the load
    // however fast or slow the worker is.
    interstitialReady("latency=0,countdown=1");
    SceneLoader::LoadScene("PlayScene", true);
    frame();
    SceneLoader* loader = SceneLoader::current();
    ASSERT_TRUE(loader && loader->progressBar && loader->asyn);
    float fill = loader->progressBar->fillAmount;
    // The limit of 2000 rounds only stops a hung worker from blocking the test. At 2 ms each that
    // is at least 4 s, against 0.05 s of preparation.
    for (int i = 0; i < 2000 && !loader->asyn->isDone() && loader->asyn->progress() < 0.9f; ++i) {
        frame();
        ASSERT_GE(loader->progressBar->fillAmount, fill) << "the bar only grows";
        fill = loader->progressBar->fillAmount;
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // the worker runs in wall time
    }
    // The load may have reached 0.9 after the loader last updated the bar, so one more frame lets
    // it catch up.
    frame();
    // Progress stops at 0.9 while the activation is held, and the bar shows that value as full.
    EXPECT_FLOAT_EQ(loader->progressBar->fillAmount, 1.f) << "a prepared load fills the bar";
    run(1.1f); // the close button shows after the countdown
    EXPECT_EQ(Scenes::activeName(), "Home");
    ASSERT_TRUE(AdNetwork::close());
    EXPECT_LT(until("PlayScene", 0.5f), 0.2f);
}

TEST_F(SceneLoaderTest, AnOpaqueScreenHidesTheSceneItCoversUntilItGoes) {
    // The second value is the counterexample: at 0.5 the scene shines through, so its camera must
    // stay in use.
    for (const float alpha : {1.f, 0.5f}) {
        SCOPED_TRACE(alpha);
        Prefabs::add("SceneLoader", [alpha](Transform* parent) {
            Entity* e = Entity::create("SceneLoader", parent);
            e->addComponent<ui::Image>()->colour = Vec4(0.2f, 0.4f, 0.2f, alpha);
            e->addComponent<SceneLoader>();
            return e;
        });
        ASSERT_TRUE(Scenes::load("Home"));
        Camera* camera = Entity::create("Camera")->addComponent<Camera>();
        interstitialReady("latency=0,countdown=1");
        SceneLoader::LoadScene("PlayScene", true);
        frame();
        ASSERT_NE(SceneLoader::current(), nullptr);
        EXPECT_EQ(Viewpoint::main(), alpha == 1.f ? nullptr : camera) << "drawn only where it shows";
        // A screen that goes while its scene stays gives the scene its view back.
        destroy(&SceneLoader::current()->entity());
        frame();
        EXPECT_EQ(Viewpoint::main(), camera);
        AdNetwork::close();
        run(0.1f);
    }
}

TEST_F(SceneLoaderTest, TheRideDisplaysHomeNextAndRestartLeaveThroughTheLoadingScreen) {
    network("answer=off");
    // Replaces the nearly empty scene from SetUp with a full ride, because the actions are called
    // on its GameUI.
    Scenes::add("PlayScene", 1, [this](Scene&, std::any&) { buildRide(); });
    const struct {
        const char* action;
        const char* to;
    } cases[] = {{"Home", "Home"}, {"Next", "Home"}, {"Restart", "PlayScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(Scenes::load("PlayScene"));
        ASSERT_TRUE(GameUI::instance);
        const ClassInfo& display = GameUI::instance->classInfo();
        ASSERT_NE(display.findMethod(c.action), nullptr);
        display.findMethod(c.action)->invoke(*GameUI::instance, Value{}); // as its button does
        ASSERT_NE(SceneLoader::current(), nullptr) << "the loading screen is up";
        // Checked before any frame runs, while the destination has only been chosen and not yet
        // reached.
        EXPECT_EQ(SceneLoader::sceneToLoad, c.to);
        until(c.to, 2.f);
        // For Restart the active name is already "PlayScene", so until() returns at once. Waiting
        // for the loader to go is what shows that the change has finished.
        for (int i = 0; i < 100 && SceneLoader::current(); ++i) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        EXPECT_EQ(Scenes::activeName(), c.to);
        EXPECT_EQ(SceneLoader::current(), nullptr);
    }
}

} // namespace
} // namespace gallop::game::test

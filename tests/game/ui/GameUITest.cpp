/*
 * Drives the riding display that the fixture builds: its readouts in each chapter, the pause, the
 * way to the result panels and the changes of scene. The tests call the display's methods directly
 * and then run frames, because a result panel opens in a later frame than the call that asks for
 * it. Where ads matter, a fake manager counts the calls made to it by name; without one the
 * display has to manage alone. Scene changes also need the loading workers waited for and
 * Scenes::update() called before the frame.
 */
#include <gtest/gtest.h>

#include "animal/MAnimal.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/RideSelection.h"
#include "game/ui/HomeReturn.h"
#include "tests/game/ui/UiFixture.h"

namespace gallop::game::test {

namespace {
// A computer horse carries both components, so the RaceCounter is looked for first; the count on
// its MAnimal is not the one the display reads. A ridden horse has the MAnimal alone.
void setCount(const Ref<Entity>& horse, int n) {
    if (auto* opponent = horse->getComponent<RaceCounter>())
        opponent->checkpointsCrossed = n;
    else
        horse->getComponent<MAnimal>()->checkpointsCrossed = n;
}
} // namespace

TEST_F(UiTest, ReadoutsFollowTheChapter) {
    struct Case {
        int chapter;
        const char* cash;
        const char* second;
        const char* third;
    };
    // Chapter 1 shows the counts passed in against the level's limits: 2 of 3 penalties and 4 of 9
    // hurdles. Chapter 2 shows the ridden horse's 7 checkpoints as 7 * 10 = "70M", then the
    // rivals' 6 and 8. Chapter 3 shows the three scores, the player's first.
    const Case cases[] = {{1, "600", "2/3", "4/9"}, {2, "70M", "6", "8"}, {3, "3", "2", "4"}};
    for (const Case& c : cases) {
        World::reset();
        build(c.chapter);
        RideSelection::horseIndex = 1;
        setCount(gm->horses[1], 7);
        setCount(gm->horses[0], 99); // not the ridden one
        setCount(gm->AIHorses[0], 6);
        setCount(gm->AIHorses[1], 8);
        gm->MyScore = 3;
        gm->StefenScore = 2;
        gm->JasonScore = 4;
        // The ride passes its own counts in chapter 1 only; the others are read from the ride.
        ui->UpdateInfo(600, 2, 4, 65);
        EXPECT_EQ(text(ui->cashLabel), c.cash) << "chapter " << c.chapter;
        EXPECT_EQ(text(ui->penaltiesLabel), c.second) << "chapter " << c.chapter;
        EXPECT_EQ(text(ui->hurdlesLabel), c.third) << "chapter " << c.chapter;
        EXPECT_EQ(text(ui->timeLabel), "01:05");
    }
}

TEST_F(UiTest, IsTheDisplayTheRideFinds) {
    build(1);
    EXPECT_EQ(GameUI::instance.get(), ui);
    RideDisplay* d = RideDisplay::find();
    // An ASSERT, since the lines below follow this pointer.
    ASSERT_EQ(d, static_cast<RideDisplay*>(ui));
    EXPECT_EQ(d->winImage(), ui->WinImage.get());
    EXPECT_EQ(d->failImage(), ui->FailImage.get());
    EXPECT_EQ(d->ridingButtons(), ui->RindingBTNs.get());
}

TEST_F(UiTest, PauseStopsTimeAndSoundUntilResumed) {
    build(1);
    frame();
    auto* ads = Entity::create("Ads")->addComponent<AdsManager>();
    ui->PauseGame();
    EXPECT_EQ(Time::scale(), 0.f);
    EXPECT_TRUE(Audio::paused());
    EXPECT_TRUE(shown(ui->pauseUI));
    EXPECT_EQ(ads->count("ShowIntersitial"), 1);
    // Frames go on during the pause, but at a scale of 0 they add nothing to game time, so the two
    // readings must be exactly equal.
    double before = Time::now();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(Time::now(), before);

    ui->ResumeGame();
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(Audio::paused());
    EXPECT_FALSE(shown(ui->pauseUI));
    frame();
    EXPECT_GT(Time::now(), before);
}

TEST_F(UiTest, ResultPanelOpensAtOnceOrAfterTheInterstitial) {
    for (bool adReady : {false, true}) {
        World::reset();
        build(1);
        auto* ads = Entity::create("Ads")->addComponent<AdsManager>();
        ads->IsInterstitialAvailable = adReady;
        ui->ShowLevelFailedUI();
        frame();
        EXPECT_TRUE(ui->fail);
        EXPECT_FALSE(ui->win);
        EXPECT_EQ(ads->count("ShowIntersitial"), adReady ? 1 : 0);
        // With an ad up, the ads manager opens the panel when it closes.
        EXPECT_EQ(shown(&failPanel->entity()), !adReady) << "ad ready " << adReady;
    }
}

TEST_F(UiTest, WithoutAnAdsManagerTheCompletePanelOpens) {
    build(1);
    ui->ShowLevelCompleteUI();
    EXPECT_TRUE(ui->win);
    frame();
    EXPECT_TRUE(shown(&complete->entity()));
}

TEST_F(UiTest, PausingInTheFrameOfACompletionKeepsTheCompletePanelForAfterTheResume) {
    build(1);
    frame();
    ui->ShowLevelCompleteUI();
    ui->PauseGame();
    // The panel's opening has been put off to a later frame, and frames at a time scale of 0 must
    // not bring it about.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(shown(ui->pauseUI));
    EXPECT_FALSE(shown(&complete->entity())) << "no result panel fills in under the pause panel";
    ui->ResumeGame();
    frame();
    EXPECT_TRUE(shown(&complete->entity()));
}

TEST_F(UiTest, RaceSceneHidesSprintUntilAFirstRaceIsWon) {
    for (int won : {0, 1}) {
        // Stored before the scene is loaded, because the sprint controls are checked straight
        // after the load, with no frame in between.
        if (won) Prefs::setInt(keys::levelsPlayedCh2, 1);
        Scenes::add("RaceScene", 2, [this](Scene&, std::any&) { build(2); });
        ASSERT_TRUE(Scenes::load("RaceScene"));
        EXPECT_EQ(shown(ui->sprintBTN), won == 1) << "won " << won;
        EXPECT_EQ(shown(ui->SprintBar), won == 1) << "won " << won;
    }
    // Elsewhere sprinting is always on offer.
    World::reset();
    // Back to no race won, so that the last check shows the scene, not a win, decides whether
    // sprinting is offered.
    Prefs::setInt(keys::levelsPlayedCh2, 0);
    build(1);
    EXPECT_TRUE(shown(ui->sprintBTN));
}

TEST_F(UiTest, RestartLoadsTheSameSceneOnceAndUnpauses) {
    int builds = 0;
    Scenes::add("PlayScene", 1, [&](Scene&, std::any&) {
        ++builds;
        build(1);
    });
    ASSERT_TRUE(Scenes::load("PlayScene"));
    auto* ads = Entity::create("Ads")->addComponent<AdsManager>();
    ui->PauseGame();
    ui->Restart();
    ui->Restart(); // a double tap
    EXPECT_EQ(ads->count("HideBanner"), 1);
    // Several rounds, so that a second load left over from the double tap would have time to run
    // and raise the build count.
    for (int i = 0; i < 5; ++i) {
        Scenes::waitForWorkers();
        Scenes::update();
        frame();
    }
    // One build from the first load and one from the restart.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Scenes::activeName(), "PlayScene");
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(Audio::paused());
}

TEST_F(UiTest, NextAsksHomeForTheLevelPanel) {
    Scenes::add("Home", 0, [](Scene&, std::any&) {});
    build(1);
    ui->Next();
    // The request is a static flag, set at once, so it is there before the home scene has loaded
    // and outlives the scene being left.
    EXPECT_TRUE(HomeReturn::selectLevel);
    Scenes::waitForWorkers();
    Scenes::update();
    frame();
    EXPECT_EQ(Scenes::activeName(), "Home");
}

TEST_F(UiTest, RewardedAdGoesToTheAdsManager) {
    build(1);
    ui->RewardedAdshow(); // none yet: nothing happens, nothing breaks
    auto* ads = Entity::create("Ads")->addComponent<AdsManager>();
    ui->RewardedAdshow();
    EXPECT_EQ(ads->count("ShowRewardedAd"), 1);
}

} // namespace gallop::game::test

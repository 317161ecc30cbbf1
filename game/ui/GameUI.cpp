/*
 * Fills the ride's readouts, opens the end and pause panels and leaves the scene. Ads and scene
 * changes are reached through UiLinks, and the answer to an ad call can decide what is left to do
 * here: when an interstitial is under way at the end of a ride, the panel is not opened from this
 * code. Home, Next and Restart all go through leaveFor, which lets one exit through.
 */
#include "game/ui/GameUI.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/ui/ClockText.h"
#include "game/ui/HomeReturn.h"
#include "game/ui/LevelCompleteUI.h"
#include "game/ui/LevelFailUI.h"
#include "game/ui/RaceCounts.h"
#include "game/ui/UiLinks.h"

namespace gallop::game {

GALLOP_REGISTER(GameUI, .method("ShowLevelCompleteUI", &GameUI::ShowLevelCompleteUI)
                            .method("ShowLevelFailedUI", &GameUI::ShowLevelFailedUI)
                            .method("PauseGame", &GameUI::PauseGame)
                            .method("ResumeGame", &GameUI::ResumeGame)
                            .method("Home", &GameUI::Home)
                            .method("Next", &GameUI::Next)
                            .method("Restart", &GameUI::Restart)
                            .method("RewardedAdshow", &GameUI::RewardedAdshow)
                            .property("fail", &GameUI::fail)
                            .property("win", &GameUI::win))

namespace {

// A label that is not set is skipped, so a layout may leave out some of the readouts.
void setText(const Ref<ui::Text>& label, const std::string& s) {
    if (ui::Text* t = label.get()) t->text = s;
}

void show(const Ref<Entity>& e, bool on) {
    if (Entity* x = e.get()) x->setActive(on);
}

// An index that is negative or past the end counts as 0 checkpoints, so a ride with one opponent
// shows 0 for the second.
int checkpointsOf(const std::vector<Ref<Entity>>& horses, int index, std::string_view controller) {
    if (index < 0 || size_t(index) >= horses.size()) return 0;
    return racecounts::checkpointsOf(horses[size_t(index)].get(), controller);
}

} // namespace

void GameUI::onCreate() {
    instance = this;
    // In some chapters sprinting is only offered once a first level has been won.
    const ChapterRecord* ridden = Chapters::ridden(Scenes::activeName());
    if (ridden && ridden->sprintAfterFirstWin && Chapters::levelsDone(ridden->number) <= 0) {
        show(sprintBTN, false);
        show(SprintBar, false);
    }
}

void GameUI::UpdateInfo(int cash, int penalties, int hurdles, int time) {
    GameManager* gm = GameManager::instance.get();
    // The same three labels carry different figures in each mode. The cash, penalties and hurdles
    // passed in are used by Course alone; Race and Scores read the game manager, and without one
    // they leave the three labels as they were. The clock is written in every case.
    switch (GameManager::rules().readouts) {
    case Readouts::Race:
        if (!gm) break;
        // Each checkpoint counts for ten, so 7 of them read "70M".
        setText(cashLabel, std::to_string(10 * checkpointsOf(gm->horses, RideSelection::horseIndex,
                                                             racecounts::player)) +
                               "M");
        setText(penaltiesLabel, std::to_string(checkpointsOf(gm->AIHorses, 0, racecounts::opponent)));
        setText(hurdlesLabel, std::to_string(checkpointsOf(gm->AIHorses, 1, racecounts::opponent)));
        break;
    case Readouts::Scores:
        if (!gm) break;
        setText(cashLabel, std::to_string(gm->MyScore));
        setText(penaltiesLabel, std::to_string(gm->StefenScore));
        setText(hurdlesLabel, std::to_string(gm->JasonScore));
        break;
    case Readouts::Course: {
        // Without a manager both totals are 0, so 2 penalties read "2/0".
        int allowed = gm ? gm->currentLevel().allowedPenalties : 0;
        int total = gm ? int(gm->currentLevel().hurdles.size()) : 0;
        setText(cashLabel, std::to_string(cash));
        setText(penaltiesLabel, std::to_string(penalties) + "/" + std::to_string(allowed));
        setText(hurdlesLabel, std::to_string(hurdles) + "/" + std::to_string(total));
        break;
    }
    }
    setText(timeLabel, ClockText::hud(time));
}

void GameUI::ShowLevelCompleteUI() {
    // Both tests must pass for the panel to be left to the ad. If no ad is ready or the call does
    // not go through, the panel opens here at once, so the ride still ends on one.
    win = true;
    // The ads manager opens the panel itself when its ad closes (or fails), seeing `win`.
    if (UiLinks::interstitialAvailable() && UiLinks::callAds("ShowIntersitial")) return;
    if (LevelCompleteUI* panel = levelCompleteUI.get())
        panel->Show();
    else
        Log::error("GameUI: no complete panel to show");
}

void GameUI::ShowLevelFailedUI() {
    fail = true;
    if (UiLinks::interstitialAvailable() && UiLinks::callAds("ShowIntersitial")) return;
    if (LevelFailUI* panel = levelFailUI.get())
        panel->Show();
    else
        Log::error("GameUI: no fail panel to show");
}

void GameUI::PauseGame() {
    Time::setScale(0.f);
    paused_ = true;
    show(pauseUI, true);
    // The answer is ignored, as the pause panel is already up and stays whether or not an ad
    // plays.
    UiLinks::callAds("ShowIntersitial");
    Audio::setPaused(true);
}

void GameUI::ResumeGame() {
    Audio::setPaused(false);
    Time::setScale(1.f);
    paused_ = false;
    show(pauseUI, false);
}

void GameUI::Home() {
    leaveFor("Home");
}

void GameUI::Next() {
    // Set before leaving, because this flag is all that tells Next from Home: both load the same
    // scene.
    HomeReturn::selectLevel = true;
    leaveFor("Home");
}

void GameUI::Restart() {
    leaveFor(Scenes::activeName());
}

void GameUI::RewardedAdshow() {
    // Without an ads manager nothing is watched, so nothing is doubled.
    if (!UiLinks::callAds("ShowRewardedAd")) Log::info("GameUI: no rewarded ad to show");
}

void GameUI::leaveFor(const std::string& scene) {
    // The first exit wins: after a press on Home, a press on Restart does nothing, and the banner
    // is hidden and the scene asked for just once.
    if (leaving_) return;
    leaving_ = true;
    UiLinks::callAds("HideBanner");
    UiLinks::loadScene(scene);
}

} // namespace gallop::game

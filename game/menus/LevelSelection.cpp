#include "game/menus/LevelSelection.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(LevelSelection, .method("SetLevel", &LevelSelection::SetLevel)
                                    .method("PlayLevel", &LevelSelection::PlayLevel)
                                    .method("NotifyOff", &LevelSelection::NotifyOff))

namespace {

struct Notice {
    int chapter;
    int progress;
    const char* text;
};

// Each shows while the progress sits exactly at its stage, so it greets the player on every visit
// until the next level of that chapter is done.
constexpr Notice kNotices[] = {
    {1, 12, "RaceMode & Challenge Mode Is Unlocked"},
    {2, 1, "Horse Stamina Unlocked"},
    {2, 2, "Your First Opponent Is Here"},
    {2, 3, "First Hurdle Is unlocked"},
    {2, 4, "Your Second Opponent Is Here"},
    {2, 5, "Second Hurdle Is unlocked"},
};

void showChild(ui::Button* b, size_t index, bool on) {
    if (!b) return;
    if (Entity* c = b->entity().child(index)) c->setActive(on);
}

} // namespace

std::optional<std::string> LevelSelection::progressKey(int chapter) {
    if (chapter == 1) return std::string(keys::levelsPlayed);
    if (chapter == 2) return std::string(keys::levelsPlayedCh2);
    return std::nullopt;
}

std::optional<std::string> LevelSelection::notice(int chapter, int progress) {
    for (const Notice& n : kNotices)
        if (n.chapter == chapter && n.progress == progress) return std::string(n.text);
    return std::nullopt;
}

void LevelSelection::onEnable() {
    if (auto* scroll = entity().getComponentInChildren<ui::ScrollView>(true)) scroll->scrollTo({0.f, 0.f});
    MenuLinks::callAds("HideBanner");
    if (std::optional<std::string> key = progressKey(GameManager::ChapterNo)) {
        const int progress = Progress::getInt(*key);
        unlockPass(progress);
        if (std::optional<std::string> text = notice(GameManager::ChapterNo, progress)) {
            if (ui::Image* img = NotifyImage.get()) img->entity().setActive(true);
            if (ui::Text* t = NotifyText.get()) t->text = *text;
            cancelCalls("NotifyOff");
            callLater("NotifyOff", kNoticeSeconds);
        }
    }
    showMarker(GameManager::LevelNo, true);
}

void LevelSelection::unlockPass(int progress) {
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        ui::Button* b = levelButtons[i].get();
        if (!b) continue;
        b->interactable = int(i) <= progress;
        if (b->interactable) GameManager::LevelNo = int(i) + 1;
        showChild(b, 0, false);
        showChild(b, 1, b->interactable);
        showChild(b, 2, !b->interactable);
    }
}

void LevelSelection::showMarker(int levelNumber, bool on) {
    const int i = levelNumber - 1;
    if (i >= 0 && size_t(i) < levelButtons.size()) showChild(levelButtons[size_t(i)].get(), 0, on);
}

void LevelSelection::SetLevel(int levelNumber) {
    showMarker(GameManager::LevelNo, false);
    GameManager::LevelNo = levelNumber;
    showMarker(levelNumber, true);
    if (GameManager::ChapterNo == 1) {
        Log::info("LevelPlayScene", levelNumber);
        MenuLinks::logEvent("LevelPlayScene", "LevelNoPlay", levelNumber);
        MenuLinks::loadScene("PlayScene", true);
    }
    if (GameManager::ChapterNo == 2) {
        Log::info("LevelRacePlayScene", levelNumber);
        MenuLinks::loadScene("RaceScene", true);
        MenuLinks::logEvent("LevelRaceScene", "LevelNoRace", levelNumber);
    }
    // The race set-up reads its waypoint budget from here.
    GameManager::Ch2Waypointcounter = 2 * levelNumber + 6;
}

void LevelSelection::PlayLevel() {
    MenuLinks::loadScene("PlayScene", true);
}

void LevelSelection::NotifyOff() {
    if (ui::Image* img = NotifyImage.get()) img->entity().setActive(false);
}

} // namespace gallop::game

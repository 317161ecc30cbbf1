/*
 * Sets up the level buttons of the chosen chapter each time the panel is enabled, and loads the
 * chapter's scene when a level is picked. The order in onEnable matters: unlockPass clears the
 * markers and chooses the open levels in turn, and only then is the marker drawn from
 * GameManager::LevelNo. Scene changes, ads and analytics go through MenuLinks.
 */
#include "game/menus/LevelSelection.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/MenuLinks.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"

namespace gallop::game {

GALLOP_REGISTER(LevelSelection, .method("SetLevel", &LevelSelection::SetLevel)
                                    .method("PlayLevel", &LevelSelection::PlayLevel)
                                    .method("NotifyOff", &LevelSelection::NotifyOff))

namespace {

void showChild(ui::Button* b, size_t index, bool on) {
    if (!b) return;
    if (Entity* c = b->entity().child(index)) c->setActive(on);
}

} // namespace

void LevelSelection::onEnable() {
    if (auto* scroll = entity().getComponentInChildren<ui::ScrollView>(true)) scroll->scrollTo({0.f, 0.f});
    MenuLinks::callAds("HideBanner");
    const ChapterRecord& chapter = RideChoice::chapter();
    // A chapter without a progress key skips the unlocking and the notice; its buttons stay as
    // they are and only the marker is drawn.
    if (chapter.progressKey) {
        const int progress = Chapters::levelsDone(chapter.number);
        unlockPass(chapter.number);
        if (const char* text = Chapters::notice(chapter.number, progress)) {
            if (ui::Image* img = NotifyImage.get()) img->entity().setActive(true);
            if (ui::Text* t = NotifyText.get()) t->text = text;
            // A timer still pending from an earlier notice would cut this one short: reopened
            // after 1.5 seconds, the panel would lose its new notice 0.5 seconds later.
            cancelCalls("NotifyOff");
            callLater("NotifyOff", kNoticeSeconds);
        }
    }
    showMarker(GameManager::LevelNo, true);
}

void LevelSelection::unlockPass(int chapter) {
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        ui::Button* b = levelButtons[i].get();
        if (!b) continue;
        b->interactable = Chapters::levelOpen(chapter, int(i) + 1);
        // Choosing each open level as the loop climbs leaves the highest as the choice: with 1 to
        // 3 open, the calls are 1, 2, 3.
        if (b->interactable) RideChoice::chooseLevel(int(i) + 1);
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
    const ChapterRecord& chapter = RideChoice::chapter();
    // The old marker goes off first, while LevelNo still names the earlier level.
    showMarker(GameManager::LevelNo, false);
    // A refused level logs no event and loads no scene.
    if (!RideChoice::chooseLevel(levelNumber)) return;
    showMarker(levelNumber, true);
    if (chapter.logLine) Log::info(chapter.logLine, levelNumber);
    if (chapter.event) MenuLinks::logEvent(chapter.event, chapter.eventParameter, levelNumber);
    MenuLinks::loadScene(chapter.scene, true);
}

void LevelSelection::PlayLevel() {
    // Rides with the level already chosen; no marker is moved and no event logged.
    MenuLinks::loadScene(RideChoice::chapter().scene, true);
}

void LevelSelection::NotifyOff() {
    if (ui::Image* img = NotifyImage.get()) img->entity().setActive(false);
}

} // namespace gallop::game

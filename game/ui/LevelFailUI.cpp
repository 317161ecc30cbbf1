/*
 * Fills in the fail panel from the ride manager and shows it. Show() queues ShowDelayed(), which
 * picks the labels to write by the chapter's kind of readouts; it only reads the ride's state, so
 * running it twice does no harm.
 */
#include "game/ui/LevelFailUI.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(LevelFailUI,
                .method("Show", &LevelFailUI::Show).method("ShowDelayed", &LevelFailUI::ShowDelayed))

namespace {
void setText(const Ref<ui::Text>& label, const std::string& s) {
    if (ui::Text* t = label.get()) t->text = s;
}
} // namespace

void LevelFailUI::Show() {
    callLater("ShowDelayed", 0.f);
}

void LevelFailUI::ShowDelayed() {
    GameManager* gm = GameManager::instance.get();
    // The panel still opens without a manager, so the player is not left with no way on.
    if (!gm) {
        Log::error("LevelFailUI: no ride manager; the panel shows no breakdown");
    } else {
        switch (GameManager::rules().readouts) {
        case Readouts::Scores:
            setText(yourPenaltiesLabel, std::to_string(gm->JasonScore));
            setText(allowedPenaltiesLabel, std::to_string(gm->StefenScore));
            setText(myscore, std::to_string(gm->MyScore));
            break;
        case Readouts::Course:
            setText(yourPenaltiesLabel, "0 " + std::to_string(gm->penalties));
            setText(allowedPenaltiesLabel, "0 " + std::to_string(gm->currentLevel().allowedPenalties));
            // The reason is only ever switched on here, so its object has to start hidden.
            if (gm->remainingTime <= 0)
                if (ui::Text* reason = ReasonTxt.get()) reason->entity().setActive(true);
            break;
        // A race has no breakdown, and the labels keep their authored text.
        case Readouts::Race:
            break;
        }
    }
    entity().setActive(true);
}

void LevelFailUI::onDestroy() {
    Audio::setPaused(false);
}

} // namespace gallop::game

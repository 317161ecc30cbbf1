/*
 * Fills in the win panel and moves its reward into the cash bank. Show() queues ShowDelayed(),
 * which reads the ride's counts and the chapter's rules, pays, and marks the panel as paid;
 * onUpdate() then waits for the static ad flag and pays the same total once more. The paid and
 * doubled marks are what keep repeated requests and callbacks from paying again.
 */
#include "game/ui/LevelCompleteUI.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "game/progress/CashBank.h"
#include "game/ride/GameManager.h"
#include "game/ui/ClockText.h"

namespace gallop::game {

GALLOP_REGISTER(LevelCompleteUI, .method("Show", &LevelCompleteUI::Show)
                                     .method("ShowDelayed", &LevelCompleteUI::ShowDelayed)
                                     .property("totalCash", &LevelCompleteUI::totalCash)
                                     .property("Bonus", &LevelCompleteUI::Bonus)
                                     .property("penalties", &LevelCompleteUI::penalties)
                                     .property("TotalReward", &LevelCompleteUI::TotalReward))

namespace {
void setText(const Ref<ui::Text>& label, const std::string& s) {
    if (ui::Text* t = label.get()) t->text = s;
}
} // namespace

void LevelCompleteUI::Show() {
    callLater("ShowDelayed", 0.f);
}

void LevelCompleteUI::ShowDelayed() {
    // The panel may be asked for twice (straight away and again by the ads manager after its
    // ad); the reward it showed is the one paid, once.
    if (paid_) {
        entity().setActive(true);
        return;
    }
    GameManager* gm = GameManager::instance.get();
    // Leaves the panel unpaid, so a later request with a manager present can still pay.
    if (!gm) {
        Log::error("LevelCompleteUI: no ride manager; the panel shows no reward");
        entity().setActive(true);
        return;
    }
    const ChapterRecord& rules = GameManager::rules();
    // With a limit of 90 and 30 left this is 60; chapters that don't show the time get 0.
    const int taken = rules.showsTimeTaken ? gm->timeLimit() - gm->remainingTime : 0;
    Bonus = 50 * Random::range(1, 4);
    setText(timeLabel, ClockText::panel(taken));
    setText(penaltiesLabel, std::to_string(gm->penalties));
    setText(bonus, std::to_string(Bonus));
    const Reward& pay = rules.reward;
    // With fixed 500, coins on and 30 collected, and 10 a point for 4 points, this is 570; a bonus
    // of 100 and 3 faults at 20 then make the total 610.
    totalCash = pay.fixed + (pay.coins ? gm->collectedCash : 0) + pay.perPoint * gm->MyScore;
    penalties = pay.perFault * gm->penalties;
    TotalReward = totalCash + Bonus - penalties;
    setText(totalreward, std::to_string(TotalReward));
    setText(cashLabel, std::to_string(totalCash));
    CashBank::AddCash(TotalReward);
    paid_ = true;
    entity().setActive(true);
    Audio::setPaused(true);
}

void LevelCompleteUI::onUpdate() {
    // A flag raised before the panel has paid stays up and is taken once it has.
    if (!RewaredAdwatched || !paid_) return;
    RewaredAdwatched = false;
    // A second payout from a late ad callback would pay a third share: one per panel.
    if (doubled_) return;
    doubled_ = true;
    // Only the text shows the doubled sum; TotalReward keeps the single share, which is what the
    // bank gets again.
    setText(totalreward, std::to_string(2 * TotalReward));
    CashBank::AddCash(TotalReward);
    if (Entity* b = rewardedbutton.get()) b->setActive(false);
}

void LevelCompleteUI::onDestroy() {
    // Undoes the pause made when the panel paid, so the next scene has sound.
    Audio::setPaused(false);
}

} // namespace gallop::game

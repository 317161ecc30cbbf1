// The complete panel: works out the level's reward (base cash, a random bonus, less the faults),
// pays it into the cash bank once, shows the breakdown, and pays it again when a rewarded ad is
// watched from here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class LevelCompleteUI : public Component {
    GALLOP_COMPONENT(LevelCompleteUI)
public:
    Ref<ui::Text> cashLabel;
    Ref<ui::Text> timeLabel;
    Ref<ui::Text> penaltiesLabel;
    Ref<ui::Text> bonus;
    Ref<ui::Text> totalreward;
    // Set by the ads manager when a rewarded ad has paid out; a shown panel consumes it.
    static inline bool RewaredAdwatched = false;
    int totalCash = 0;
    int Bonus = 0;
    int penalties = 0; // the deduction for faults, in cash
    int TotalReward = 0;
    Ref<Entity> rewardedbutton;

    // Fills the panel in at the next processing of timed calls, even while its object is hidden.
    void Show();
    void ShowDelayed();

    bool paid() const { return paid_; }
    bool doubled() const { return doubled_; }

    void onUpdate() override;
    void onDestroy() override;

private:
    bool paid_ = false;
    bool doubled_ = false;
};

} // namespace gallop::game

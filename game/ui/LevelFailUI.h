// The fail panel: why the ride failed (faults against the allowance, with the time-out reason when
// the clock ran out) or, after a free-roam race, the three final scores.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class LevelFailUI : public Component {
    GALLOP_COMPONENT(LevelFailUI)
public:
    Ref<ui::Text> allowedPenaltiesLabel; // chapter 3: Stefen's score
    Ref<ui::Text> yourPenaltiesLabel;    // chapter 3: Jason's score
    Ref<ui::Text> myscore;
    Ref<ui::Text> ReasonTxt; // its object is shown only when the clock ran out

    // Fills the panel in at the next processing of timed calls, even while its object is hidden.
    void Show();
    void ShowDelayed();

    void onDestroy() override;
};

} // namespace gallop::game

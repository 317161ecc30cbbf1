// The level panel: one button per level of the chosen chapter, opened one by one as the levels
// before them are completed. Each time it comes up it points at the highest open level and, when
// the progress has just reached a stage that brings something new, says so in a notice banner.
// A level button starts its ride.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace gallop::game {

class LevelSelection : public Component {
    GALLOP_COMPONENT(LevelSelection)
public:
    // Index i is level i + 1; child 0 marks the selected level, child 1 is the open look, child 2
    // the lock. Null entries are skipped.
    std::vector<Ref<ui::Button>> levelButtons;
    Ref<ui::Image> NotifyImage;
    Ref<ui::Text> NotifyText;

    // Seconds a notice stays up.
    static constexpr float kNoticeSeconds = 2.f;

    void SetLevel(int levelNumber);
    void PlayLevel();
    void NotifyOff();

    void onEnable() override;

private:
    void unlockPass(int chapter);
    void showMarker(int levelNumber, bool on);
};

} // namespace gallop::game

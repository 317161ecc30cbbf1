// Puts the keyboard and gamepad focus on a panel's first button whenever the panel comes up, so
// Enter or A acts at once without a first press to find it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace gallop::game {

class FocusOnShow : public Component {
    GALLOP_COMPONENT(FocusOnShow)
public:
    Ref<ui::Selectable> first;

    void onEnable() override;
};

} // namespace gallop::game

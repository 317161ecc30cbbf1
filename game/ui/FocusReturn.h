// Hands the keyboard and gamepad focus back when a dialog goes: whatever had it when the dialog
// came up gets it again, so a player on keys is never left with nothing focused. Put it on the
// dialog before the component that takes the focus for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace gallop::game {

class FocusReturn : public Component {
    GALLOP_COMPONENT(FocusReturn)
public:
    void onEnable() override;
    void onDisable() override;

private:
    Ref<ui::Selectable> before_;
};

} // namespace gallop::game

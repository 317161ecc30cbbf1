// The ride scenes' heads-up display, built in code: the readouts and clock, the riding controls'
// pictures (wheel, steering buttons, jump, the pace steps, sprint with its stamina bar), the mount button,
// the win and fail banners, the pause panel, the complete and fail panels and the first-hurdle tutorial card,
// all wired to one GameUI. The riding components attach themselves to the parts named in
// RideHudNames.h (MobileJoystick on the wheel, StartGame bound to the mount button).
#pragma once

#include "engine/core/Entity.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace gallop::game {
class GameUI;
}

namespace gallop::content {

struct RideHud {
    Ref<game::GameUI> gameUI;
    Ref<Entity> canvas;        // the HUD's canvas (keys steer here, not move focus)
    Ref<Entity> panels;        // the canvas of the pause and result panels, drawn above
    Ref<Entity> ridingButtons; // hidden until the rider mounts
    Ref<Entity> wheel, knob, leftButton, rightButton;
    Ref<Entity> sprintButton, sprintFocus;
    Ref<Entity> jumpButton, paceUp, paceDown;
    Ref<ui::Text> gaitLabel;
    Ref<ui::Slider> staminaBar; // for GameManager::Slider
    Ref<Entity> mountButton;
    Ref<Entity> cpTutorial; // for GameManager::CPTutorial
};

// Builds it in the active scene, with the captions and banners of the chapter chosen.
RideHud buildRideHud();

} // namespace gallop::content

// The riding controls and guidance of a ride scene, attached to what the scene and its HUD
// already hold: the steering control on the HUD's wheel with the steering and mount buttons, the jump, pace
// and sprint buttons, the
// horse steering, the ride camera on the ride manager's object with a marker on every horse, and
// in show jumping the navigation guide with its arrow, jump indicator and jump tutorial card; and
// the first-ride tutorial with the level intro banner (RideIntro.h).
#pragma once

#include "engine/core/Object.h"

namespace gallop::game {
class MobileJoystick;
class NavigationGuide;
class PaceControl;
class SmoothFollow;
} // namespace gallop::game

namespace gallop::content {

struct RideControls {
    Ref<game::MobileJoystick> joystick;
    Ref<game::PaceControl> pace; // jump, the speed steps and sprint on the HUD
    Ref<game::SmoothFollow> camera;
    Ref<game::NavigationGuide> guide; // show jumping only
};

// Call at the end of a ride scene's builder, once the HUD and the GameManager exist. Missing parts
// are logged and skipped.
RideControls setUpRideControls();

} // namespace gallop::content

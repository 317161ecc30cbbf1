// A spirit level in the wheel's place for tilt steering: a bead slides along a track with the
// turn the phone's lean publishes, so the player sees how hard the horse is being turned. It
// shows itself only while the steering control reads tilt.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::ui {
class Rect;
}

namespace gallop::game {

class MobileJoystick;

class TiltGauge : public Component {
    GALLOP_COMPONENT(TiltGauge)
public:
    Ref<MobileJoystick> joystick;
    Ref<ui::Rect> bead;  // slides sideways inside this component's rectangle
    Ref<Entity> display; // what is shown for tilt (the track and bead)

    void onUpdate() override;
    // Where the bead sits for a turn, from the track's centre, in its parent's units.
    float beadOffset(float turn) const;
};

} // namespace gallop::game

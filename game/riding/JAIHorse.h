// Follows its object along a chain of JWayPoint markers and completes the level when the chain is
// done. The scene moves the object; this only notices each marker reached and the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class JWayPoint;
class MobileJoystick;

class JAIHorse : public Component {
    GALLOP_COMPONENT(JAIHorse)
public:
    Ref<MobileJoystick> joystick; // held for the scene; nothing here steers through it
    Ref<JWayPoint> wayPoint;      // the marker being approached; authored with the first

    void onUpdate() override;
};

} // namespace gallop::game

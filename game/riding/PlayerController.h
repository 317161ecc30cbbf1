// Rolls its rigid body with the standard axes (a ball or a barrel pushed about by the player).
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class PlayerController : public Component {
    GALLOP_COMPONENT(PlayerController)
public:
    float Speed = 0.f;

    void onUpdate() override;
};

} // namespace gallop::game

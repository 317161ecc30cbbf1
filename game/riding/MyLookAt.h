// Turns its parent to face the ride camera twice a second: boards and name tags that should read
// from wherever the camera is, without turning every frame.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class MyLookAt : public Component {
    GALLOP_COMPONENT(MyLookAt)
public:
    static constexpr float every = 0.5f;

    void onEnable() override;
    void onDisable() override;

private:
    Routine lookAgain();
    RoutineId routine_ = 0;
};

} // namespace gallop::game

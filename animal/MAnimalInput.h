// Keyboard and gamepad for the player's horse: left/right (A/D, stick) turn, up/down (W/S, stick,
// D-pad) move a speed step up or down (up from a standstill sets off at a walk, down at a walk
// stops), holding up or down keeps stepping, Space or pad A jumps, Shift or a shoulder button sprints.
// While the game is frozen (time scale 0) the keys belong to its menus and the horse ignores them.
#pragma once

#include "engine/core/Component.h"

namespace gallop {

class MAnimal;

class MAnimalInput : public Component {
    GALLOP_COMPONENT(MAnimalInput)
public:
    float deadZone = 0.1f;
    // While up or down is held, another step follows after this many seconds.
    float repeatDelay = 0.6f;

    void onCreate() override;
    void onUpdate() override;

private:
    void stepFromVertical(MAnimal& a);
    void faster(MAnimal& a);
    void slower(MAnimal& a);

    Ref<MAnimal> animal_;
    int heldDirection_ = 0;
    float heldFor_ = 0.f;
    bool steeredLastFrame_ = false;
    bool sprintHeldLastFrame_ = false;
};

} // namespace gallop

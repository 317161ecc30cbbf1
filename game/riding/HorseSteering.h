// Hands the published steering axis to the ridden horse: turn and forward go into the animal
// controller's movement input every frame, so the horse stands until the ride starts publishing
// and then moves at its speed step. How fast that step is stays with the pace buttons and keys.
// Runs late in the frame so it has the last word over anything that set the turn directly.
#pragma once

#include "engine/core/Component.h"

namespace gallop {
class MAnimal;
}

namespace gallop::game {

class SharedVector2;

class HorseSteering : public Component {
    GALLOP_COMPONENT(HorseSteering)
public:
    Ref<SharedVector2> axis;
    // The horse steered; the ride manager's ridden horse when not set.
    Ref<MAnimal> animal;

    void onLateUpdate() override;

private:
    bool missingLogged_ = false;
};

} // namespace gallop::game

// Hands the published steering axis to the ridden horse: its turn goes into the animal
// controller's movement input every frame. The forward part stays with the horse's speed steps.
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

// Pulls a wagon with the standard axes: up/down drives it along its heading, left/right swings it
// about a pivot (its hitch), in the physics step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop {
class RigidBody;
}

namespace gallop::game {

class PullWagons : public Component {
    GALLOP_COMPONENT(PullWagons)
public:
    Ref<RigidBody> rb;
    Ref<Entity> rotationPivot; // its own object when not set
    float Pullforce = 5.f;
    float RotationA = 10.f;

    void onStart() override;
    void onFixedUpdate() override;
};

} // namespace gallop::game

/*
 * Every frame the horizontal axis becomes torque about x and the vertical axis torque about z,
 * scaled by Speed and frame time; without a rigid body nothing happens.
 */
#include "game/riding/PlayerController.h"

#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

namespace gallop::game {

GALLOP_REGISTER(PlayerController, .property("Speed", &PlayerController::Speed))

void PlayerController::onUpdate() {
    RigidBody* rb = getComponent<RigidBody>();
    if (!rb) return;
    const float h = Input::axis("Horizontal");
    const float v = Input::axis("Vertical");
    const float dt = Time::delta();
    rb->addTorque({h * Speed * dt, 0.f, v * Speed * dt});
}

} // namespace gallop::game

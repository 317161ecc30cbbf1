/*
 * Each physics step swings the wagon about its pivot and then sets its horizontal velocity from
 * the vertical axis. The body and pivot are settled once in onStart; without a body the wagon
 * still turns but is not driven.
 */
#include "game/riding/PullWagons.h"

#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"

namespace gallop::game {

GALLOP_REGISTER(PullWagons,
                .property("Pullforce", &PullWagons::Pullforce).property("RotationA", &PullWagons::RotationA))

void PullWagons::onStart() {
    rb = getComponent<RigidBody>();
    if (!rotationPivot) rotationPivot = &entity();
}

void PullWagons::onFixedUpdate() {
    const float v = Input::axis("Vertical");
    const float h = Input::axis("Horizontal");
    const Vec3 forward = transform().forward(); // before the turn below
    const Entity* pivot = rotationPivot.get();
    const Vec3 around = pivot ? pivot->transform().position() : transform().position();
    transform().rotateAround(around, {0.f, 1.f, 0.f}, h * RotationA);
    if (RigidBody* body = rb.get()) {
        const Vec3 now = body->velocity();
        // The body's own vertical speed is kept, so gravity and bumps still act on it.
        body->setVelocity({v * Pullforce * forward.x, now.y, v * Pullforce * forward.z});
    }
}

} // namespace gallop::game

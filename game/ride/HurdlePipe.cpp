#include "game/ride/HurdlePipe.h"

#include "engine/core/Register.h"
#include "engine/physics/RigidBody.h"
#include "game/ride/Hurdle.h"

namespace gallop::game {

GALLOP_REGISTER(HurdlePipe)

void HurdlePipe::onStart() {
    Entity* parent = entity().parent();
    hurdle = parent ? parent->getComponent<Hurdle>() : nullptr;
}

void HurdlePipe::onCollisionEnter(const Collision&) {
    // The hurdle may already be gone (a faulted one removes itself); the bar still flies.
    if (Hurdle* h = hurdle.get()) h->recordCollision();
    if (auto* body = getComponent<RigidBody>())
        body->addForce(transform().up() * knockImpulse, ForceMode::Impulse);
    destroy(this);
}

} // namespace gallop::game

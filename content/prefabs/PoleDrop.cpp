/*
 * At the first contact gravity is switched on and the body woken, as a sleeping body would not
 * start falling.
 */
#include "content/prefabs/PoleDrop.h"

#include "engine/core/Register.h"
#include "engine/physics/RigidBody.h"

namespace gallop::content {

GALLOP_REGISTER(PoleDrop, .property("dropped", &PoleDrop::dropped))

void PoleDrop::onCollisionEnter(const Collision&) {
    // Later contacts change nothing.
    if (dropped) return;
    dropped = true;
    if (auto* body = getComponent<RigidBody>()) {
        body->useGravity = true;
        body->wakeUp();
    }
}

} // namespace gallop::content

/*
 * Reaches the other side's entity through its collider, if set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace gallop {

Entity* Collision::entity() const {
    return collider ? &collider->entity() : nullptr;
}

} // namespace gallop

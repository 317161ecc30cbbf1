/*
 * Gives the entity that owns a hit's collider, null without one.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace gallop {

Entity* RaycastHit::entity() const {
    return collider ? &collider->entity() : nullptr;
}

} // namespace gallop

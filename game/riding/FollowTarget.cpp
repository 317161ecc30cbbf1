/*
 * Places the object at the target's position plus an unrotated offset; without a target it stays
 * put.
 */
#include "game/riding/FollowTarget.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(FollowTarget)

void FollowTarget::onLateUpdate() {
    if (Entity* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

} // namespace gallop::game

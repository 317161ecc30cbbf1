/*
 * Zeroes the locked coordinates on each update, undoing whatever moved the object along them
 * before.
 */
#include "game/riding/LockAxis.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(LockAxis, .property("LockX", &LockAxis::LockX)
                              .property("LockY", &LockAxis::LockY)
                              .property("LockZ", &LockAxis::LockZ))

void LockAxis::onUpdate() {
    // With only LockY set, (3, 2, 5) becomes (3, 0, 5).
    Vec3 p = transform().position();
    if (LockX) p.x = 0.f;
    if (LockY) p.y = 0.f;
    if (LockZ) p.z = 0.f;
    transform().setPosition(p);
}

} // namespace gallop::game

/*
 * The height is read once at start, replacing any authored y, and written back every frame while x
 * and z stay free.
 */
#include "game/riding/PositionHack.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(PositionHack, .property("y", &PositionHack::y))

void PositionHack::onStart() {
    y = transform().position().y;
}

void PositionHack::onUpdate() {
    Vec3 p = transform().position();
    transform().setPosition({p.x, y, p.z});
}

} // namespace gallop::game

/*
 * Sends the engine the level asked for, or the pinned one when that is zero or above.
 */
#include "game/menus/GraphicsQuality.h"

#include "engine/render/Graphics.h"

namespace gallop::game {

void GraphicsQuality::apply(int level) {
    Graphics::setQuality(pinned >= 0 ? pinned : level);
}

int GraphicsQuality::current() {
    return Graphics::quality();
}

} // namespace gallop::game

/*
 * Checks Escape on each update and asks the device layer to quit when Input reports it down.
 */
#include "game/menus/Quit.h"

#include "engine/core/Register.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"

namespace gallop::game {

GALLOP_REGISTER(Quit)

void Quit::onUpdate() {
    if (Input::keyDown(Key::Escape)) Device::quit();
}

} // namespace gallop::game

/*
 * Makes the flag's value and its change event reachable by name.
 */
#include "game/riding/SharedBool.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(SharedBool, .property("Value", &SharedBool::Value).event("changed", &SharedBool::changed))

} // namespace gallop::game

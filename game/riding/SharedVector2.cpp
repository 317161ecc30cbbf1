/*
 * Makes the change event reachable by name; Value is not registered.
 */
#include "game/riding/SharedVector2.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(SharedVector2, .event("changed", &SharedVector2::changed))

} // namespace gallop::game

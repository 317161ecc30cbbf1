/*
 * Registers the marker component and exposes its arrival distance as a property.
 */
#include "game/riding/JWayPoint.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(JWayPoint, .property("stopingDistance", &JWayPoint::stopingDistance))

} // namespace gallop::game

/*
 * Gives a camera the marker's angles and look point, read from the transform on each call.
 */
#include "game/riding/CameraTarget.h"

#include "engine/core/Register.h"

namespace gallop::game {

GALLOP_REGISTER(CameraTarget, .property("distance", &CameraTarget::distance)
                                  .property("height", &CameraTarget::height)
                                  .property("rotationDamping", &CameraTarget::rotationDamping)
                                  .property("heightDamping", &CameraTarget::heightDamping))

Vec3 CameraTarget::eulerAngles() const {
    return transform().euler();
}

Vec3 CameraTarget::position() const {
    // The offset is added unrotated, so it does not turn with the marker.
    return transform().position() + lookOffset;
}

} // namespace gallop::game

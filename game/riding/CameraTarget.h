// The point on a horse that the ride camera follows, with the framing the camera keeps from it:
// how far behind, how high, and how quickly it catches up with a turn or a change of height.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop::game {

class CameraTarget : public Component {
    GALLOP_COMPONENT(CameraTarget)
public:
    Vec3 lookOffset{0.f};
    float distance = 1.f;
    float height = 1.f;
    float rotationDamping = 2.f;
    float heightDamping = 2.f;

    Vec3 eulerAngles() const;
    Vec3 position() const;
};

} // namespace gallop::game

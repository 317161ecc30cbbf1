// A camera that rides along behind (or, turned by yawOffset, beside) a target, swinging round
// after its heading with some lag and looking at a point above it. For the sandbox and tools; the
// game's ride camera is its own.
#pragma once

#include "engine/core/Component.h"

namespace gallop {

class FollowCamera : public Component {
    GALLOP_COMPONENT(FollowCamera)
public:
    Ref<Entity> target;
    float distance = 7.f;
    float height = 2.8f;
    float lookHeight = 1.3f;
    float yawOffset = 0.f;  // degrees round from straight behind; 90 looks at the target's right side
    float followRate = 3.f; // per second

    // Puts the camera where it wants to be at once (a cut).
    void snap();

    void onStart() override;
    void onLateUpdate() override;

private:
    void place(float yaw);
    float yaw_ = 0.f;
};

} // namespace gallop

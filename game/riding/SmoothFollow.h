// The ride camera: follows a CameraTarget from behind and above, damped in heading and height,
// and once the ride has ended circles the horse instead. In the race it also opens the start doors.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

class CameraTarget;

class SmoothFollow : public Component {
    GALLOP_COMPONENT(SmoothFollow)
public:
    Ref<CameraTarget> target;
    float wantedRotationAngle = 0.f;
    // The ride has ended: orbit. The ride sets it through RideLinks; this is the same flag.
    static inline bool& Finishednow = RideLinks::Finishednow;
    std::vector<Ref<Entity>> doors;
    // Heading gained per step while orbiting, ahead of the camera's own.
    static constexpr float orbitLead = 35.f;

    void AnimateDoors();

    void onStart() override;
    void onFixedUpdate() override;
};

} // namespace gallop::game

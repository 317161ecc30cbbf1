// Lets a jump read from the ride camera. The camera looks at its marker on the horse, so a horse
// that rises over a fence carries the view up with it and seems hardly to leave the ground. While
// the horse is in the air the marker's look point keeps down near the take-off ground (it follows
// only part of the rise), so the horse climbs in the picture and the camera, which keeps its height
// over that point, sees the tucked forelegs and the gap over the ground; after the landing the look
// point eases back onto the horse. On the ground it leaves the framing as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop {
class MAnimal;
}

namespace gallop::game {

class CameraTarget;

class JumpFraming : public Component {
    GALLOP_COMPONENT(JumpFraming)
public:
    Ref<CameraTarget> target; // the marker on the same horse; found when empty
    Ref<MAnimal> animal;      // the horse's controller; found when empty
    float hold = 0.7f;        // the part of the horse's rise the look point does not follow
    float ease = 5.f;         // per second: how fast the look point comes back after landing

    // How far below the horse the look point stands now.
    float lowered() const { return lowered_; }

    void onFixedUpdate() override;

private:
    bool started_ = false;
    float baseY_ = 0.f;   // the marker's own look height
    float groundY_ = 0.f; // the horse's height when last on the ground
    float lowered_ = 0.f;
};

} // namespace gallop::game

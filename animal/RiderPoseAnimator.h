// Sits the rider the way the horse's pace asks: upright at the walk and trot, in a two-point seat
// at the canter and gallop, folded over the neck in a jump, standing when not mounted.
#pragma once

#include "animal/RiderLayout.h"
#include "engine/core/Component.h"

namespace gallop {

class Animator;
class MRider;

class RiderPoseAnimator : public Component {
    GALLOP_COMPONENT(RiderPoseAnimator)
public:
    float crossFade = 0.3f;

    // Gives the rider's root an Animator with the pose states and this component.
    static RiderPoseAnimator* addTo(Entity& root, float withersHeight = 1.6f);
    RiderPose pose() const;

    void onCreate() override;
    void onUpdate() override;

private:
    Ref<MRider> rider_;
    Ref<Animator> animator_;
};

} // namespace gallop

// Sits the rider the way the horse's pace asks: upright at the walk, rising and sitting with the
// trot's beats, in a two-point seat at the canter and gallop (the knees taking up the horse's
// bob), folded over the neck from take-off until the forelegs land and sitting up for the landing
// stride, standing when not mounted, and settling from standing into the saddle while it climbs on.
#pragma once

#include "animal/RiderLayout.h"
#include "engine/core/Component.h"

namespace gallop {

class Animator;
class HorseGaitAnimator;
class MRider;

class RiderPoseAnimator : public Component {
    GALLOP_COMPONENT(RiderPoseAnimator)
public:
    float crossFade = 0.3f;
    float withersHeight = 1.6f; // of the horse the rider is sized for
    // How high the seat rises out of the saddle at the rising trot, for a 1.6 m horse.
    float trotRise = 0.07f;
    // Share of the horse's bob the knees take up in the two-point seat.
    float absorb = 0.6f;

    // Gives the rider's root an Animator with the pose states and this component.
    static RiderPoseAnimator* addTo(Entity& root, float withersHeight = 1.6f);
    RiderPose pose() const;
    // How far the hips are out of the saddle now, beyond what the pose itself asks (the rising trot).
    float rise() const { return rise_; }

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    HorseGaitAnimator* gaitOf() const;

    Ref<MRider> rider_;
    Ref<Animator> animator_;
    Ref<Entity> hips_;
    Ref<Entity> torso_;
    float trotWeight_ = 0.f;
    float twoPointWeight_ = 0.f;
    float rise_ = 0.f;
};

} // namespace gallop

#include "animal/RiderPoseAnimator.h"

#include "animal/GaitClips.h"
#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(RiderPoseAnimator, .property("crossFade", &RiderPoseAnimator::crossFade))

RiderPoseAnimator* RiderPoseAnimator::addTo(Entity& root, float withersHeight) {
    auto* animator = root.addComponent<Animator>();
    for (RiderPose p : {RiderPose::Standing, RiderPose::Upright, RiderPose::TwoPoint, RiderPose::JumpFold})
        animator->addState(GaitClips::stateName(p), GaitClips::riderPose(p, withersHeight));
    animator->defaultState = GaitClips::stateName(RiderPose::Standing);
    return root.addComponent<RiderPoseAnimator>();
}

void RiderPoseAnimator::onCreate() {
    rider_ = entity().getComponent<MRider>();
    animator_ = entity().getComponent<Animator>();
    if (!animator_) Log::error("rider pose on '", entity().name(), "' has no Animator");
}

RiderPose RiderPoseAnimator::pose() const {
    MRider* r = rider_.get();
    MAnimal* a = r ? r->ridden() : nullptr;
    if (!a) return RiderPose::Standing;
    if (a->jumping()) return RiderPose::JumpFold;
    HorseGait g = a->gait();
    return (g == HorseGait::Canter || g == HorseGait::Gallop) ? RiderPose::TwoPoint : RiderPose::Upright;
}

void RiderPoseAnimator::onUpdate() {
    Animator* anim = animator_.get();
    if (!anim) return;
    RiderPose p = pose();
    const char* state = GaitClips::stateName(p);
    if (anim->currentState() != state) anim->crossFade(state, p == RiderPose::JumpFold ? 0.12f : crossFade);
}

} // namespace gallop

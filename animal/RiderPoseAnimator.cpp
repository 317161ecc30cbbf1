#include "animal/RiderPoseAnimator.h"

#include <algorithm>
#include <cmath>

#include "animal/GaitClips.h"
#include "animal/GaitCycle.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/JumpPhases.h"
#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {

GALLOP_REGISTER(RiderPoseAnimator, .property("crossFade", &RiderPoseAnimator::crossFade)
                                       .property("trotRise", &RiderPoseAnimator::trotRise)
                                       .property("absorb", &RiderPoseAnimator::absorb))

RiderPoseAnimator* RiderPoseAnimator::addTo(Entity& root, float withersHeight) {
    auto* animator = root.addComponent<Animator>();
    for (RiderPose p : {RiderPose::Standing, RiderPose::Upright, RiderPose::TwoPoint, RiderPose::JumpFold})
        animator->addState(GaitClips::stateName(p), GaitClips::riderPose(p, withersHeight));
    animator->defaultState = GaitClips::stateName(RiderPose::Standing);
    auto* r = root.addComponent<RiderPoseAnimator>();
    r->withersHeight = withersHeight;
    return r;
}

void RiderPoseAnimator::onCreate() {
    rider_ = entity().getComponent<MRider>();
    animator_ = entity().getComponent<Animator>();
    hips_ = entity().find("Hips");
    torso_ = entity().find("Hips/Torso");
    if (!animator_) Log::error("rider pose on '", entity().name(), "' has no Animator");
}

HorseGaitAnimator* RiderPoseAnimator::gaitOf() const {
    MRider* r = rider_.get();
    MAnimal* a = r ? r->ridden() : nullptr;
    return a ? a->entity().getComponent<HorseGaitAnimator>() : nullptr;
}

RiderPose RiderPoseAnimator::pose() const {
    MRider* r = rider_.get();
    MAnimal* a = r ? r->ridden() : nullptr;
    if (!a) return RiderPose::Standing;
    if (const HorseGaitAnimator* g = gaitOf(); g && g->jumping()) {
        // Folded from the hips as the forehand rises, over the neck in the air, sitting up as
        // the forelegs take the landing.
        const float u = g->jumpPhase();
        if (u >= JumpPhases::kFoldFrom && u < JumpPhases::kLeadLands) return RiderPose::JumpFold;
        return RiderPose::Upright;
    }
    if (a->jumping()) return RiderPose::JumpFold;
    HorseGait g = a->gait();
    return (g == HorseGait::Canter || g == HorseGait::Gallop) ? RiderPose::TwoPoint : RiderPose::Upright;
}

void RiderPoseAnimator::onUpdate() {
    Animator* anim = animator_.get();
    if (!anim) return;
    RiderPose p = pose();
    const char* state = GaitClips::stateName(p);
    if (anim->currentState() == state) return;
    // A jump is over in about half a second: the fold and the sitting up for the landing are
    // quick, or the rider is still folded when the hind legs come down.
    const bool jumpSeat =
        p == RiderPose::JumpFold || anim->currentState() == GaitClips::stateName(RiderPose::JumpFold);
    float fade = jumpSeat ? 0.12f : crossFade;
    // Into the saddle over the climb itself, so legs and back settle as the rider comes down.
    if (MRider* r = rider_.get(); r && r->climbing()) fade = std::max(fade, 0.7f * r->mountSeconds);
    anim->crossFade(state, fade);
}

void RiderPoseAnimator::onLateUpdate() {
    Entity* hips = hips_.get();
    if (!hips) return;
    const HorseGaitAnimator* g = gaitOf();
    const MRider* r = rider_.get();
    const bool seated = g && r && !r->climbing();
    const HorseGait gait = seated ? g->strideGait() : HorseGait::Stand;
    // Ease in and out of each way of moving with the seat, never a jump from one to the other.
    const float dt = Time::delta();
    const float k = std::min(1.f, dt * 5.f);
    trotWeight_ += ((gait == HorseGait::Trot ? 1.f : 0.f) - trotWeight_) * k;
    const bool twoPoint = gait == HorseGait::Canter || gait == HorseGait::Gallop;
    twoPointWeight_ += ((twoPoint ? 1.f : 0.f) - twoPointWeight_) * k;
    const float s = withersHeight / 1.6f;
    const float phase = g ? g->stridePhase() : 0.f;
    // The rising trot: up out of the saddle on one diagonal's beat, down on the other's, once a
    // stride, the body leaning a little forward as it rises.
    const float post = 0.5f - 0.5f * std::cos(2.f * kPi * (phase - 0.15f));
    rise_ = trotWeight_ * trotRise * s * post;
    // In the two-point seat the knees take up part of the horse's bob.
    const float bob = g ? GaitCycle::bodyBob(g->strideGait(), phase) : 0.f;
    const float give = -twoPointWeight_ * absorb * bob;
    hips->transform().setLocalPosition(hips->transform().localPosition() + Vec3(0.f, rise_ + give, 0.f));
    if (Entity* torso = torso_.get(); torso && rise_ > 0.f)
        torso->transform().setLocalRotation(glm::angleAxis(60.f * rise_ * kDeg2Rad / s, Vec3(1.f, 0.f, 0.f)) *
                                            torso->transform().localRotation());
}

} // namespace gallop

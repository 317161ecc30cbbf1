// Plays the horse's gait clips from what its MAnimal does: the gait of its actual speed (idle when
// it stands), played faster or slower to match that speed so the hooves do not slide, the jump
// clip stretched over the jump's air time and held through the landing stride, a lean into the
// turns, and a hoof beat for every footfall the clips play, placed where the hoof lands.
#pragma once

#include <memory>
#include <string>

#include "animal/HorseGait.h"
#include "animal/ModelLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace gallop {

class Animator;
class MAnimal;
class SoundSource;

class HorseGaitAnimator : public Component {
    GALLOP_COMPONENT(HorseGaitAnimator)
public:
    float crossFade = 0.25f;
    float minPlayback = 0.6f;
    float maxPlayback = 1.8f;
    bool hoofSounds = true;
    // How far the horse leans into a turn, as a share of the lean that balances it.
    float leanShare = 0.5f;
    float maxLean = 12.f; // degrees

    // A hoof touching the ground: which one and how hard (0..1). Raised as the clips play it.
    Event<int, float> onFootfall;

    // Gives `model` (the entity the horse's joints hang from) an Animator with the gait states,
    // and the horse's root this component and a hoof-beat source.
    static HorseGaitAnimator* addTo(Entity& root, Entity& model, const ModelLayout& horse);
    // Makes the clips of a horse of this layout's size now, on any thread (a scene's loading
    // worker), so that the first addTo for that size on the main thread finds them made.
    static void prepareClips(const ModelLayout& horse);

    // What the legs are doing: the gait whose stride plays (Stand when none does), and where in
    // the stride they are, 0..1. In a jump, jumping() is true and jumpPhase() runs from 0 at take-off
    // to 1 at landing and on through the landing stride (JumpPhases).
    HorseGait strideGait() const { return strideGait_; }
    float stridePhase() const { return stridePhase_; }
    bool jumping() const { return jumpPhase_ >= 0.f; }
    float jumpPhase() const { return jumpPhase_; }
    // The lean into the current turn, in degrees (positive: to the right).
    float lean() const { return lean_; }

    void onCreate() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    void followJump(MAnimal& a, Animator& anim);
    void followGait(MAnimal& a, Animator& anim);
    void strideFootfalls(float from, float to, float dt, float strength);
    void jumpFootfalls(float from, float to);
    void hoofBeat(int leg, float strength, float late);
    Vec3 hoofPosition(int leg) const;

    Ref<MAnimal> animal_;
    Ref<Animator> animator_;
    Ref<SoundSource> hooves_;
    Ref<Entity> model_;
    Ref<Entity> body_;
    // Each leg's lower joint below the horse's root, and the sole in that joint's space.
    std::string hoofJoint_[kLegCount];
    Vec3 sole_[kLegCount]{};
    Ref<Entity> lowerJoints_[kLegCount];
    HorseGait strideGait_ = HorseGait::Stand;
    float stridePhase_ = 0.f;
    float laps_ = 0.f; // the playing stride's unwrapped normalised time, last frame
    std::string lapsOf_;
    float jumpPhase_ = -1.f;
    float landedAt_ = 0.f; // jump phase at the moment the body came down
    float sinceLanding_ = 0.f;
    bool landed_ = false;
    float lean_ = 0.f;
    float turnRate_ = 0.f;
    float lastHeading_ = 0.f;
    bool headingKnown_ = false;
};

} // namespace gallop

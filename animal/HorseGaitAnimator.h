// Plays the horse's gait clips from what its MAnimal does: the gait of its actual speed (idle when
// it stands), played faster or slower to match that speed so the hooves do not slide, the jump
// clip stretched over the jump's air time, and the matching hoof-beat loop.
#pragma once

#include <memory>

#include "animal/ModelLayout.h"
#include "engine/core/Component.h"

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

    // Gives `model` (the entity the horse's joints hang from) an Animator with the gait states,
    // and the horse's root this component and a hoof-beat source.
    static HorseGaitAnimator* addTo(Entity& root, Entity& model, const ModelLayout& horse);

    void onCreate() override;
    void onUpdate() override;

private:
    void updateHooves(const char* state);

    Ref<MAnimal> animal_;
    Ref<Animator> animator_;
    Ref<SoundSource> hooves_;
    const char* playing_ = nullptr;
    int landingSeen_ = 0;
    int landings_ = 0;
};

} // namespace gallop

#include "animal/HorseGaitAnimator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "animal/GaitClips.h"
#include "animal/GaitCycle.h"
#include "animal/MAnimal.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"

namespace gallop {

GALLOP_REGISTER(HorseGaitAnimator, .property("crossFade", &HorseGaitAnimator::crossFade)
                                       .property("hoofSounds", &HorseGaitAnimator::hoofSounds))

namespace {

struct ClipSet {
    std::shared_ptr<const Clip> gaits[5];
    std::shared_ptr<const Clip> jump;
};

// Clips depend only on the horse's size; every horse of a size shares one set.
const ClipSet& clipsFor(const ModelLayout& horse) {
    static std::map<int, ClipSet> cache;
    int key = int(std::lround(horse.restPosition("Body").y * 1000.f));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    ClipSet set;
    for (int g = 0; g <= int(HorseGait::Gallop); ++g) set.gaits[g] = GaitClips::stride(HorseGait(g), horse);
    set.jump = GaitClips::jump(horse);
    return cache.emplace(key, std::move(set)).first->second;
}

const char* hoofLoop(const char* state) {
    static const std::map<std::string, const char*> loops = {
        {"Walk", "hoof_walk"}, {"Trot", "hoof_trot"}, {"Canter", "hoof_canter"}, {"Gallop", "hoof_gallop"}};
    auto it = loops.find(state);
    return it == loops.end() ? nullptr : it->second;
}

} // namespace

HorseGaitAnimator* HorseGaitAnimator::addTo(Entity& root, Entity& model, const ModelLayout& horse) {
    const ClipSet& clips = clipsFor(horse);
    auto* animator = model.addComponent<Animator>();
    for (int g = 0; g <= int(HorseGait::Gallop); ++g)
        animator->addState(GaitClips::stateName(HorseGait(g)), clips.gaits[g]);
    animator->addState(GaitClips::kJump, clips.jump, 1.f, false);
    animator->defaultState = GaitClips::stateName(HorseGait::Stand);
    auto* hooves = root.addComponent<SoundSource>();
    hooves->loop = true;
    hooves->spatialBlend = 1.f;
    hooves->minDistance = 4.f;
    hooves->maxDistance = 60.f;
    hooves->volume = 0.8f;
    return root.addComponent<HorseGaitAnimator>();
}

void HorseGaitAnimator::onCreate() {
    animal_ = entity().getComponent<MAnimal>();
    animator_ = entity().getComponentInChildren<Animator>(true);
    hooves_ = entity().getComponent<SoundSource>();
    if (!animal_ || !animator_)
        Log::error("gait animator on '", entity().name(), "' lacks its MAnimal or Animator");
    if (MAnimal* a = animal_.get()) a->onLand.connect([this] { ++landings_; });
}

void HorseGaitAnimator::onUpdate() {
    MAnimal* a = animal_.get();
    Animator* anim = animator_.get();
    if (!a || !anim) return;
    const char* state;
    if (a->jumping()) {
        state = GaitClips::kJump;
        anim->speed = a->jumpDuration() > 0.f ? 1.f / a->jumpDuration() : 1.f;
    } else {
        HorseGait g = a->gait();
        state = GaitClips::stateName(g);
        float nominal = GaitCycle::shape(g).nominalSpeed;
        anim->speed = nominal > 0.f ? std::clamp(a->currentSpeed() / nominal, minPlayback, maxPlayback) : 1.f;
    }
    if (anim->currentState() != state) {
        // Take-off is quick; between strides the legs need a moment to change their rhythm.
        if (state == GaitClips::kJump)
            anim->crossFade(state, 0.08f);
        else
            anim->crossFade(state, crossFade);
    }
    updateHooves(state);
}

void HorseGaitAnimator::updateHooves(const char* state) {
    SoundSource* s = hooves_.get();
    if (!s || !hoofSounds || !s->isActiveAndEnabled()) return;
    if (landings_ != landingSeen_) {
        landingSeen_ = landings_;
        s->playOneShot("hoof");
    }
    const char* loop = hoofLoop(state);
    if (loop == playing_) return;
    playing_ = loop;
    if (!loop) {
        s->stop();
        return;
    }
    s->clip = loop;
    s->play();
}

} // namespace gallop

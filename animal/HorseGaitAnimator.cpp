#include "animal/HorseGaitAnimator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "animal/GaitClips.h"
#include "animal/GaitCycle.h"
#include "animal/HorseLayout.h"
#include "animal/JumpPhases.h"
#include "animal/MAnimal.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {

GALLOP_REGISTER(HorseGaitAnimator, .property("crossFade", &HorseGaitAnimator::crossFade)
                                       .property("hoofSounds", &HorseGaitAnimator::hoofSounds)
                                       .property("leanShare", &HorseGaitAnimator::leanShare)
                                       .event("onFootfall", &HorseGaitAnimator::onFootfall))

namespace {

struct ClipSet {
    std::shared_ptr<const Clip> gaits[5];
    std::shared_ptr<const Clip> jump;
};

// Clips depend only on the horse's size; every horse of a size shares one set. A scene's loading
// worker may make a set while the main thread asks for another, so the cache is locked; a set once
// made never moves (map nodes stay put).
const ClipSet& clipsFor(const ModelLayout& horse) {
    static std::mutex mutex;
    static std::map<int, ClipSet> cache;
    std::lock_guard lock(mutex);
    int key = int(std::lround(horse.restPosition("Body").y * 1000.f));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    ClipSet set;
    for (int g = 0; g <= int(HorseGait::Gallop); ++g) set.gaits[g] = GaitClips::stride(HorseGait(g), horse);
    set.jump = GaitClips::jump(horse);
    return cache.emplace(key, std::move(set)).first->second;
}

// Each hoof has a voice of its own, so four beats never sound like one sample repeated.
const char* kHoofSounds[kLegCount] = {"hoof_a", "hoof_b", "hoof_c", "hoof_d"};

// How hard the hooves strike at each gait.
float strikeOf(HorseGait g) {
    switch (g) {
    case HorseGait::Walk:
        return 0.45f;
    case HorseGait::Trot:
        return 0.65f;
    case HorseGait::Canter:
        return 0.85f;
    case HorseGait::Gallop:
        return 1.f;
    case HorseGait::Stand:
        break;
    }
    return 0.f;
}

// Whether a playback moving from `from` to `to` (unwrapped laps) passed a point of phase `at`.
int crossings(float from, float to, float at, float& last) {
    int n = 0;
    for (float k = std::floor(from - at) + 1.f; k + at <= to; k += 1.f) {
        last = k + at;
        ++n;
    }
    return n;
}

} // namespace

void HorseGaitAnimator::prepareClips(const ModelLayout& horse) {
    clipsFor(horse);
}

HorseGaitAnimator* HorseGaitAnimator::addTo(Entity& root, Entity& model, const ModelLayout& horse) {
    const ClipSet& clips = clipsFor(horse);
    auto* animator = model.addComponent<Animator>();
    for (int g = 0; g <= int(HorseGait::Gallop); ++g)
        animator->addState(GaitClips::stateName(HorseGait(g)), clips.gaits[g]);
    animator->addState(GaitClips::kJump, clips.jump, 1.f, false);
    animator->defaultState = GaitClips::stateName(HorseGait::Stand);
    auto* hooves = root.addComponent<SoundSource>();
    hooves->spatialBlend = 1.f;
    hooves->minDistance = 4.f;
    hooves->maxDistance = 60.f;
    hooves->volume = 0.8f;
    auto* g = root.addComponent<HorseGaitAnimator>();
    static const char* kNames[kLegCount] = {"LH", "LF", "RH", "RF"};
    for (int i = 0; i < kLegCount; ++i) {
        g->hoofJoint_[i] = model.name() + "/" + horse.path(HorseLayout::lowerJoint(i));
        for (const ModelPart& p : horse.parts)
            if (p.name == std::string("Hoof") + kNames[i])
                g->sole_[i] = p.position - Vec3(0.f, 0.5f * p.size.y, 0.f);
    }
    return g;
}

void HorseGaitAnimator::onCreate() {
    animal_ = entity().getComponent<MAnimal>();
    animator_ = entity().getComponentInChildren<Animator>(true);
    hooves_ = entity().getComponent<SoundSource>();
    if (!animal_ || !animator_)
        Log::error("gait animator on '", entity().name(), "' lacks its MAnimal or Animator");
    if (Animator* anim = animator_.get()) {
        model_ = &anim->entity();
        body_ = anim->entity().find("Body");
    }
    for (int i = 0; i < kLegCount; ++i) lowerJoints_[i] = entity().find(hoofJoint_[i]);
    if (MAnimal* a = animal_.get()) {
        a->onLand.connect([this] {
            landed_ = true;
            sinceLanding_ = 0.f;
            landedAt_ = std::max(jumpPhase_, 0.f);
        });
        a->onJumpStart.connect([this] {
            // A take-off straight out of the last landing stride starts the clip again.
            if (Animator* anim = animator_.get(); anim && anim->currentState() == GaitClips::kJump)
                anim->play(GaitClips::kJump);
            jumpPhase_ = 0.f;
            landed_ = false;
        });
    }
}

void HorseGaitAnimator::onUpdate() {
    MAnimal* a = animal_.get();
    Animator* anim = animator_.get();
    if (!a || !anim) return;
    if (jumpPhase_ >= 0.f)
        followJump(*a, *anim);
    else
        followGait(*a, *anim);

    // The lean balances the turn: the faster and tighter, the more.
    const float dt = Time::delta();
    if (dt > 0.f) {
        const float heading = a->heading();
        float rate = headingKnown_ ? deltaAngle(lastHeading_, heading) / dt : 0.f;
        lastHeading_ = heading;
        headingKnown_ = true;
        turnRate_ += (rate - turnRate_) * std::min(1.f, dt / 0.25f);
        const float balance = std::atan(a->currentSpeed() * turnRate_ * kDeg2Rad / a->gravity) * kRad2Deg;
        const float want = std::clamp(leanShare * balance, -maxLean, maxLean);
        lean_ += (want - lean_) * std::min(1.f, dt / 0.3f);
    }
}

void HorseGaitAnimator::followJump(MAnimal& a, Animator& anim) {
    const float before = jumpPhase_;
    const float air = a.jumpDuration() > 0.f ? a.jumpDuration() : 1.f;
    if (!landed_) {
        jumpPhase_ = a.jumping() ? std::min(a.airTime() / air, 1.f) : 1.f;
    } else {
        // The body is down; the landing stride plays out at the same pace.
        sinceLanding_ += Time::delta();
        jumpPhase_ = std::max(1.f, landedAt_) + sinceLanding_ / air;
    }
    anim.speed = 1.f / air;
    if (anim.currentState() != GaitClips::kJump) anim.crossFade(GaitClips::kJump, 0.08f);
    jumpFootfalls(before, jumpPhase_);
    strideGait_ = HorseGait::Stand;
    if (jumpPhase_ >= JumpPhases::kEnd) {
        jumpPhase_ = -1.f;
        landed_ = false;
        lapsOf_.clear();
        followGait(a, anim);
    }
}

void HorseGaitAnimator::followGait(MAnimal& a, Animator& anim) {
    HorseGait g = a.gait();
    const char* state = GaitClips::stateName(g);
    float nominal = GaitCycle::shape(g).nominalSpeed;
    anim.speed = nominal > 0.f ? std::clamp(a.currentSpeed() / nominal, minPlayback, maxPlayback) : 1.f;
    // Between strides the legs need a moment to change their rhythm.
    if (anim.currentState() != state) anim.crossFade(state, crossFade);
    strideGait_ = g;
    const float laps = anim.normalizedTime();
    stridePhase_ = GaitCycle::wrap(laps);
    if (g != HorseGait::Stand && lapsOf_ == state && laps > laps_)
        strideFootfalls(laps_, laps, Time::delta(), strikeOf(g) * std::min(1.f, a.currentSpeed() / nominal));
    laps_ = laps;
    lapsOf_ = state;
}

void HorseGaitAnimator::strideFootfalls(float from, float to, float dt, float strength) {
    const GaitShape& s = GaitCycle::shape(strideGait_);
    for (int leg = 0; leg < kLegCount; ++leg) {
        float at = 0.f;
        if (crossings(from, to, s.footfall[size_t(leg)], at) == 0) continue;
        // How long ago, within this frame, the hoof came down.
        const float late = to > from ? (to - at) / (to - from) * dt : 0.f;
        hoofBeat(leg, strength, late);
    }
}

void HorseGaitAnimator::jumpFootfalls(float from, float to) {
    // Nothing in the air; the forelegs land hard, one after the other, then the hind legs.
    struct Beat {
        float at;
        int leg;
        float strength;
    };
    const Beat beats[] = {{JumpPhases::kLeadLands, int(Leg::LF), 1.f},
                          {JumpPhases::kOtherLands, int(Leg::RF), 0.95f},
                          {JumpPhases::kHindsLand, int(Leg::LH), 0.7f},
                          {JumpPhases::kHindsLand, int(Leg::RH), 0.7f}};
    for (const Beat& b : beats)
        if (from < b.at && to >= b.at) hoofBeat(b.leg, b.strength, 0.f);
}

Vec3 HorseGaitAnimator::hoofPosition(int leg) const {
    if (Entity* j = lowerJoints_[leg].get()) return j->transform().transformPoint(sole_[leg]);
    return transform().position();
}

void HorseGaitAnimator::hoofBeat(int leg, float strength, float late) {
    onFootfall(leg, strength);
    SoundSource* s = hooves_.get();
    if (!s || !hoofSounds || !s->isActiveAndEnabled() || strength <= 0.f) return;
    const bool landing = jumpPhase_ >= 0.f;
    s->playOneShotAt(landing ? "hoof_land" : kHoofSounds[leg], hoofPosition(leg), strength, late);
}

void HorseGaitAnimator::onLateUpdate() {
    Entity* model = model_.get();
    if (!model) return;
    // Leaning into a turn, about the line where the hooves meet the ground.
    model->transform().setLocalRotation(glm::angleAxis(-lean_ * kDeg2Rad, Vec3(0.f, 0.f, 1.f)));
    // Through a take-off and a landing the physics carries the horse's root up the arc while
    // hooves are still (or already) on the ground: the body gives that rise back, so the push
    // and the landing happen on the ground and the flight in between.
    MAnimal* a = animal_.get();
    Entity* body = body_.get();
    if (!a || !body || jumpPhase_ < 0.f || !a->jumping()) return;
    const float drop = a->jumpRise() * JumpPhases::grounding(jumpPhase_);
    if (drop <= 0.f) return;
    const Vec3 local = Vec3(model->transform().worldToLocal() * Vec4(0.f, -drop, 0.f, 0.f));
    body->transform().setLocalPosition(body->transform().localPosition() + local);
}

} // namespace gallop

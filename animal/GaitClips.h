// The horse's and rider's clips, sampled in code from the stride functions and the seat poses:
// looping idle, walk, trot, canter and gallop strides, a one-shot jump, and a held clip per rider
// pose. Clips address joints by their path below the model root. Built once per size and shared.
#pragma once

#include <memory>

#include "animal/HorseGait.h"
#include "animal/ModelLayout.h"
#include "animal/RiderLayout.h"
#include "engine/anim/Clip.h"

namespace gallop {

class GaitClips {
public:
    // Animator state names.
    static const char* stateName(HorseGait gait); // "Idle", "Walk", "Trot", "Canter", "Gallop"
    static constexpr const char* kJump = "Jump";
    static const char* stateName(RiderPose pose); // "Upright", "TwoPoint", "JumpFold", "Standing"

    // One stride, as long as the gait's stride time; Stand gives the idle loop.
    static std::shared_ptr<const Clip> stride(HorseGait gait, const ModelLayout& horse);
    // Standing at rest: weight shifts, ears, tail and now and then a lowered head.
    static std::shared_ptr<const Clip> idle(const ModelLayout& horse);
    static constexpr float kIdleSeconds = 16.f;
    // Take-off to the end of the landing stride, one second a unit of air time (JumpPhases); play
    // it at 1 / the jump's air time.
    static std::shared_ptr<const Clip> jump(const ModelLayout& horse);
    static std::shared_ptr<const Clip> riderPose(RiderPose pose, float withersHeight = 1.6f);
};

} // namespace gallop

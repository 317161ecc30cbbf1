// The frame's animation step: every enabled Animator advances once, after routines and before
// onLateUpdate. Animators sign on and off as they are enabled and disabled.
#pragma once

#include "engine/core/FrameSystem.h"

namespace gallop {

class Animator;

class AnimationSystem {
public:
    static FrameSystem<Animator>& animators();
};

} // namespace gallop

#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace gallop {

FrameSystem<Animator>& AnimationSystem::animators() {
    // Never destroyed: animators may sign off during static destruction at exit.
    static auto* system = new FrameSystem<Animator>(Phase::Animation, "animation", [](Animator& a) {
        a.advance(a.unscaledTime ? Time::unscaledDelta() : Time::delta());
    });
    return *system;
}

} // namespace gallop

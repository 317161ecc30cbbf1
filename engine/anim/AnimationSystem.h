// The frame's animation step: every enabled Animator advances once, after routines and before
// onLateUpdate. Animators sign on and off as they are enabled and disabled.
#pragma once

#include <cstddef>
#include <vector>

namespace gallop {

class Animator;

class AnimationSystem {
public:
    static void add(Animator& a);
    static void remove(Animator& a);
    static size_t count();
    static void step();

private:
    static void ensureInstalled();
    static inline std::vector<Animator*> animators_; // null where one left during a step
    static inline bool installed_ = false;
    static inline bool stepping_ = false;
};

} // namespace gallop

#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gallop {

void AnimationSystem::ensureInstalled() {
    // World::reset drops every system after running the scene-unload ones, so forgetting the
    // installation there keeps the flag honest. Re-adding while our own step runs would pull the
    // running function out from under itself; it is there anyway.
    if (installed_ || stepping_) return;
    installed_ = true;
    World::get().addSystem(Phase::Animation, "animation", step);
    World::get().addSystem(Phase::SceneUnload, "animation.unload", [] { installed_ = false; });
}

void AnimationSystem::add(Animator& a) {
    ensureInstalled();
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimationSystem::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    if (stepping_)
        *it = nullptr;
    else
        animators_.erase(it);
}

size_t AnimationSystem::count() {
    return size_t(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::step() {
    stepping_ = true;
    // Index walk: an animation event may enable or disable animators.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->advance(a->unscaledTime ? Time::unscaledDelta() : Time::delta());
    stepping_ = false;
    std::erase(animators_, nullptr);
}

} // namespace gallop

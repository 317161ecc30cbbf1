#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"

namespace gallop {

void AudioSystem::ensureInstalled() {
    // As with animation: World::reset runs the scene-unload systems before dropping them all, so
    // the flag follows; re-adding from inside our own step is never needed.
    if (installed_ || stepping_) return;
    installed_ = true;
    World::get().addSystem(Phase::Render, "audio", step);
    World::get().addSystem(Phase::SceneUnload, "audio.unload", [] { installed_ = false; });
}

void AudioSystem::add(SoundSource& s) {
    ensureInstalled();
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::remove(SoundSource& s) {
    auto it = std::find(sources_.begin(), sources_.end(), &s);
    if (it == sources_.end()) return;
    if (stepping_)
        *it = nullptr;
    else
        sources_.erase(it);
}

size_t AudioSystem::count() {
    return size_t(std::count_if(sources_.begin(), sources_.end(), [](SoundSource* s) { return s; }));
}

void AudioSystem::step() {
    stepping_ = true;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (SoundSource* s = sources_[i]) s->refresh();
    stepping_ = false;
    std::erase(sources_, nullptr);
}

} // namespace gallop
